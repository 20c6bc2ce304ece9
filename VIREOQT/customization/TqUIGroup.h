#pragma once
// The customisation group interface; CTqUIGroupImpl implements it.

#include <Tq/CTqUIGroup.h>
