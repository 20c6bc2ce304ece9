#pragma once
// Start and stop of the render-base library, called by the application right after
// the CAD library and its graphics system start and just before they stop.

void InitializeTqRenderBase();
void UninitializeTqRenderBase();
