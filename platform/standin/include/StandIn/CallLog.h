#pragma once
// Ordered log of the calls whose effect lies outside the program (modules loaded,
// dialogs shown, commands run). Stand-ins write to it; tests read and clear it.
// Process-wide; reset between tests by standin::resetAll().

#include <string>
#include <vector>

namespace standin
{

class CallLog
{
public:
    // Appends line under the stand-in name lib (e.g. "odroot"); lines come back as
    // given, without the name.
    static void add(const std::string& lib, const std::string& line);

    // Returns and removes the lines of one stand-in, or all lines when lib is empty.
    static std::vector<std::string> take(const std::string& lib = std::string());

    // Lines of one stand-in (or all) without removing them.
    static std::vector<std::string> peek(const std::string& lib = std::string());

    static void clear();
};

} // namespace standin
