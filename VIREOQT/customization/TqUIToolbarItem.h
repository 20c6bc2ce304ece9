#pragma once
// The tool bar item's interface is the kernel's, so that add-ons build against it too.
#include <Tq/CTqUIToolbarItem.h>
