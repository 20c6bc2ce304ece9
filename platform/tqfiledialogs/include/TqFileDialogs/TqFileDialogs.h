#pragma once
// Everything of the file-dialog library in one include.

#include <TqFileDialogs/CTqFileDialog.h>
