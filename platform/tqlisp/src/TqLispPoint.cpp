#include "TqLispPoint.h"

#include "TqLispError.h"

bool TqLispPointOf(const CTqLispValue& value, double (&xyz)[3], int& dimension)
{
    xyz[0] = xyz[1] = xyz[2] = 0.0;
    dimension = 0;
    const CTqLispValue* item = &value;
    for (; item->isPair() && dimension < 3; item = &item->cdr())
    {
        if (!item->car().isNumber())
            return false;
        xyz[dimension++] = item->car().realValue();
    }
    return item->isNil() && dimension >= 2;
}

void TqLispReadPoint(const CTqLispValue& value, double (&xyz)[3])
{
    int dimension = 0;
    if (!TqLispPointOf(value, xyz, dimension))
        throw CTqLispError::badArgument(L"pointp", value);
}

CTqLispValue TqLispPointValue(const double* xyz)
{
    return CTqLispValue::list({CTqLispValue::real(xyz[0]), CTqLispValue::real(xyz[1]), CTqLispValue::real(xyz[2])});
}
