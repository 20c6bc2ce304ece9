#pragma once
// Everything of the LISP library in one include.

#include <TqLISP/CTqLISP.h>
#include <TqLISP/TqLISPEntry.h>
