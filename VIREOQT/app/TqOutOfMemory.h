#pragma once
// Memory that ran out during optional work (the command history, settings and recent
// files written on the way out): the work is given up, the user is told, and the run
// remembers it so that its exit code says it did not end cleanly. Reporting allocates
// nothing that could fail again.

class CTqOutOfMemory
{
public:
    // Writes "Out of memory: <what>." on standard error and, where it can, on the
    // command line; what is a fixed text.
    static void Report(const char* what);
    // Whether Report was called in this process.
    static bool HasRunOut();
};
