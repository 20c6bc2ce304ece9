#pragma once
// Registration point for the libraries above the root (the database library): their
// start function runs at the end of odInitialize (registering classes, "OdEditor",
// "OdRxEvent", variable entries), their stop function at the start of odUninitialize,
// after the modules are unloaded. Not for program code.

using OdrxInitHookFn = void (*)();

// Hooks run in registration order at start and in reverse order at stop; a pair
// registered twice runs once.
void odrxAddInitHook(OdrxInitHookFn init, OdrxInitHookFn uninit);
