#pragma once
// Process-wide state of the file-dialog stand-in, shared by its sources.

#include <TqFileDialogs/StandInHooks.h>

namespace tqfiledialogs
{

struct State
{
    bool created = false;
    QString lastStartFolder;
    standin::Answers<standin::filedialogs::Answer> answers;
};

State& state();

// Name of this library in the call log.
inline constexpr const char* kLogName = "filedialogs";

} // namespace tqfiledialogs
