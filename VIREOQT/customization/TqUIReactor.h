#pragma once
// The observer interface of the UI manager.

#include <Tq/CTqUIReactor.h>
