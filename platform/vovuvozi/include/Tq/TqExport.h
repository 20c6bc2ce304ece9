#pragma once
// Symbol visibility of the kernel library's public classes and functions.

#define VOVUVOZI_EXPORT __attribute__((visibility("default")))
