#pragma once
// Test hooks of the dialog-description stand-in (namespace standin::dcl). Program
// code never includes this header; standin::resetAll() empties the script.

#include <StandIn/Answers.h>

#include <string>

namespace standin::dcl
{

// One step a person would take in a running dialog: set a tile's value (as if typed
// or picked, its callback runs), press a tile, or end the dialog with a status.
struct Step
{
    enum class Kind
    {
        SetTile,
        Press,
        Done
    };
    Kind kind = Kind::Done;
    std::wstring key;
    std::wstring value;
    int status = 0;
};

// The steps played, first in first out, once the next dialog shows. Without steps
// under the offscreen platform a dialog ends at once with status 0.
standin::Answers<Step>& script();

} // namespace standin::dcl
