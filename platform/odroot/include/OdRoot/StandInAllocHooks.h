#pragma once
// Test hook of the CAD library's heap: lets a test reach the program's
// std::bad_alloc paths. Program code never includes this header.

namespace standin::odroot
{
// The n-th next odrxAlloc/odrxRealloc (1 = the very next one) returns null;
// 0 switches the hook off. standin::resetAll() switches it off too.
void failNextAlloc(int n);
} // namespace standin::odroot
