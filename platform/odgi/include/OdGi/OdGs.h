#pragma once
// Start and stop of the graphics system: odgsInitialize registers the graphics
// classes (device, view, model, cache node) after odInitialize; odgsUninitialize
// (or, when forgotten, odUninitialize) unregisters them. Both may be called again.

void odgsInitialize();
void odgsUninitialize();
