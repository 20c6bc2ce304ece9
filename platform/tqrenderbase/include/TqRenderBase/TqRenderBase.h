#pragma once
// Everything of the render-base library in one include.

#include <TqRenderBase/TqRenderBaseInit.h>
#include <TqRenderBase/CTqRenderBaseGate.h>
#include <TqRenderBase/CTqRenderBaseGateImpl.h>
#include <TqRenderBase/CTqDriverBlacklist.h>
#include <TqRenderBase/CTqKeywordsResolver.h>
