#pragma once
// The dialog-description stand-in.

#include <TqDCL/TqDCLFunctions.h>
