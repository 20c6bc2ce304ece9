/*
 * Sorts a pair's value into number or text by its type alone.
 */
#include "DxfPair.h"

bool DxfPair::isText() const
{
    switch (type)
    {
    case OdDxfCode::Point:
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        return false;
    // Handles and pointers land here even when hexOk is set and text is empty.
    default:
        return true;
    }
}
