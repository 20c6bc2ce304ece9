#pragma once
// The image-library stand-in.

#include <TqImages/CTqImages.h>
