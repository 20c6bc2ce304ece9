#pragma once
// The CAD library's assertion handler. The program installs its own and keeps the
// previous one; a null handler ignores assertions.

using OdAssertFuncPtr = void (*)(const char* expression, const char* fileName, int lineNo);

// Installs fn and returns the handler it replaces.
OdAssertFuncPtr odSetAssertFunc(OdAssertFuncPtr fn);
OdAssertFuncPtr odGetAssertFunc();
// Calls the current handler, if any.
void odAssert(const char* expression, const char* fileName, int lineNo);

#define OD_ASSERT(expr) ((expr) ? (void)0 : ::odAssert(#expr, __FILE__, __LINE__))
