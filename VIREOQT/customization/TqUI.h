#pragma once
// The UI manager interface; CTqUIImpl implements it.

#include <Tq/CTqUI.h>
