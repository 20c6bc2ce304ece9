#pragma once
// Entry points of the LISP library, looked up by name (dlsym) after the program
// opens libTQLISP.so, and the unknown-command usage recorder it links directly.

class CTqCIPRecorder;
class CTqLISP;

extern "C" __attribute__((visibility("default"))) CTqLISP* CreateTqLISP();
extern "C" __attribute__((visibility("default"))) void DeleteTqLISP(CTqLISP* engine);

// The recorder of unknown command names, made at the first call; the library owns it.
CTqCIPRecorder* GetUnknownCommandRecorder();
