#pragma once
// The iterator interface over customisation items, groups and workspaces.

#include <Tq/CTqUIIterator.h>
