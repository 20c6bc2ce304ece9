#pragma once
// Points as the language writes them: a list of two or three numbers, z 0 for two.

#include "TqLispValue.h"

// The coordinates and how many were written (2 or 3); false for any other value, an
// improper list included.
bool TqLispPointOf(const CTqLispValue& value, double (&xyz)[3], int& dimension);
// The same for an argument: any other value raises the bad-argument error "pointp".
void TqLispReadPoint(const CTqLispValue& value, double (&xyz)[3]);
// A 3D point: a list of three reals.
CTqLispValue TqLispPointValue(const double* xyz);
