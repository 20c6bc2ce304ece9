#pragma once
// Cuts the text of the "VireoArgs" environment variable into a process argument
// vector. Called once by the program entry before the application object exists;
// the vector it builds replaces the process arguments for the whole run.

namespace TqEnvironmentArgs
{

// Builds a new argument vector: programName at index 0, then the arguments of text
// (double quotes group, backslash escapes, blanks separate). Writes its count and
// address to argc and argv. The vector and its elements stay allocated for the life
// of the process, as Qt and the start-up switches keep pointers into it.
void getArgumentsByEnv(const char* text, const char* programName, int& argc, char**& argv);

} // namespace TqEnvironmentArgs
