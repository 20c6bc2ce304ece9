#pragma once
// One page of a settings command (OPTIONS, DRAFTINGOPTIONS): its title and the
// system variables it shows, in order. The commands hold their pages as constant
// tables; the settings dialog and the command-line form read them.

#include <vector>

struct CTqSettingsPage
{
    const wchar_t* title;
    std::vector<const wchar_t*> variables;
};
