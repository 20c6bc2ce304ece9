/*
 * Defines the destructor out of line, with the default member-wise cleanup.
 */
#include <OdDb/OdEdCancel.h>

OdEdCancel::~OdEdCancel() = default;
