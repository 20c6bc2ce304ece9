#include "app/TqEnvironmentArgs.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

char* copyOf(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// One pass over the text. A closing quote and the end of the text each end an
// argument even when it is empty, so a text ending in a blank or a closing quote
// ends with an empty argument.
std::vector<std::string> splitArguments(const char* text)
{
    std::vector<std::string> arguments;
    std::string current;
    bool insideQuotes = false;
    bool escaped = false;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        const char ch = *p;
        if (escaped)
        {
            current += ch;
            escaped = false;
        }
        else if (ch == '\\')
        {
            escaped = true;
        }
        else if (ch == '"')
        {
            if (insideQuotes)
            {
                arguments.push_back(current);
                current.clear();
            }
            insideQuotes = !insideQuotes;
        }
        else if (ch == ' ' && !insideQuotes)
        {
            if (!current.empty())
            {
                arguments.push_back(current);
                current.clear();
            }
        }
        else
        {
            current += ch;
        }
    }
    arguments.push_back(current);
    return arguments;
}

} // namespace

namespace TqEnvironmentArgs
{

void getArgumentsByEnv(const char* text, const char* programName, int& argc, char**& argv)
{
    const std::vector<std::string> arguments = splitArguments(text);
    const int count = static_cast<int>(arguments.size()) + 1;
    char** vector = new char*[count + 1];
    vector[0] = copyOf(programName ? programName : "");
    for (int i = 1; i < count; ++i)
        vector[i] = copyOf(arguments[i - 1]);
    vector[count] = nullptr;
    argc = count;
    argv = vector;
}

} // namespace TqEnvironmentArgs
