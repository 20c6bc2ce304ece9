#pragma once
// Whether the quick-group commands can act on the active drawing's pick-first set:
// grouping needs two or more objects, ungrouping a member of a group. The program's
// menus ask it when they decide the state of those entries.

class CTqGroupHandler
{
public:
    static bool canGroup();
    static bool canUngroup();
};
