#pragma once
// The command context interface; CTqUIContextImpl is the default context.

#include <Tq/CTqUIContext.h>
