#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>

#include "RxInternals.h"

#include <cstdarg>
#include <cmath>

namespace
{
// Context whose description is the message of its code.
class CodeContext : public OdErrorContext
{
public:
    explicit CodeContext(OdResult code) : m_code(code) {}
    OdString description() const override { return odrxFormatMessage(m_code); }
    OdResult code() const override { return m_code; }

private:
    OdResult m_code;
};

// Context with a text of its own.
class TextContext : public OdErrorContext
{
public:
    TextContext(OdResult code, const OdString& text) : m_code(code), m_text(text) {}
    OdString description() const override { return m_text; }
    OdResult code() const override { return m_code; }

private:
    OdResult m_code;
    OdString m_text;
};

// Contexts with constructor arguments, counted like createObject's.
template <class C, class... Args> OdErrorContextPtr makeContext(Args&&... args)
{
    return OdErrorContextPtr(new OdRxObjectImpl<C, OdErrorContext>(std::forward<Args>(args)...),
                             kOdRxObjAttach);
}

OdString sysvarDescription(const OdString& name)
{
    OdString text = odrxFormatMessage(eInvalidInput);
    text += L": ";
    if (OdRxSystemServices* services = odSystemServices())
        text += services->formatMsg(478, name.c_str());
    else
    {
        OdString with;
        with.format(L"System Variable \"%ls\"", name.c_str());
        text += with;
    }
    return text;
}
} // namespace

OdString odrxFormatMessage(unsigned int code)
{
    if (OdRxSystemServices* services = odSystemServices())
        return services->formatMessage(code);
    return odroot::internal::builtinMessage(code, nullptr);
}

OdError::OdError(OdResult code) : m_pContext(makeContext<CodeContext>(code)) {}

OdError::OdError(const OdString& description)
    : m_pContext(makeContext<TextContext>(eExtendedError, description))
{
}

OdError::OdError(OdErrorContext* pContext) : m_pContext(pContext) {}

OdError::OdError(const OdError& other) = default;
OdError& OdError::operator=(const OdError& other) = default;
OdError::~OdError() = default;

OdResult OdError::code() const
{
    return m_pContext.isNull() ? eOk : m_pContext->code();
}

OdString OdError::description() const
{
    return m_pContext.isNull() ? OdString() : m_pContext->description();
}

OdErrorContext* OdError::context() const
{
    return m_pContext.get();
}

OdError_InvalidIndex::OdError_InvalidIndex() : OdError(eInvalidIndex) {}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass*, const OdRxClass*)
    : OdError(eNotThatKindOfClass)
{
}

OdError_CantOpenFile::OdError_CantOpenFile(const OdString& fileName)
    : OdError(makeContext<TextContext>(eCantOpenFile,
                                       odrxFormatMessage(eCantOpenFile) + L": " + fileName)),
      m_fileName(fileName)
{
}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name)
    : OdError(makeContext<TextContext>(eInvalidInput, sysvarDescription(name))), m_name(name)
{
}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name,
                                                       const OdSysVarLimits& limits)
    : OdError_InvalidSysvarValue(name)
{
    m_limits = limits;
}

OdSysVarLimits OdSysVarLimits::integers(double low, double high)
{
    OdSysVarLimits limits;
    limits.kind = Kind::kIntegers;
    limits.low = low;
    limits.high = high;
    return limits;
}

OdSysVarLimits OdSysVarLimits::reals(double low, double high, bool lowIncluded)
{
    OdSysVarLimits limits;
    limits.kind = Kind::kReals;
    limits.low = low;
    limits.high = high;
    limits.lowIncluded = lowIncluded;
    return limits;
}

OdSysVarLimits OdSysVarLimits::oneOf(std::vector<double> values)
{
    OdSysVarLimits limits;
    limits.kind = Kind::kOneOf;
    limits.values = std::move(values);
    return limits;
}

OdSysVarLimits OdSysVarLimits::existingFolder()
{
    OdSysVarLimits limits;
    limits.kind = Kind::kExistingFolder;
    return limits;
}

bool OdSysVarLimits::accepts(double value) const
{
    switch (kind)
    {
    case Kind::kIntegers:
        if (value != std::floor(value))
            return false;
        [[fallthrough]];
    case Kind::kReals:
        return std::isfinite(value) && value <= high && (lowIncluded ? value >= low : value > low);
    case Kind::kOneOf:
        for (double allowed : values)
            if (allowed == value)
                return true;
        return false;
    default:
        return true;
    }
}

namespace
{
// A message of the library's table with its fill-ins, from the system services when
// there are some.
OdString limitsMessage(unsigned int code, ...)
{
    va_list args;
    va_start(args, code);
    OdString text;
    if (OdRxSystemServices* services = odSystemServices())
        text = services->formatMessage(code, &args);
    else
        text = odroot::internal::builtinMessage(code, &args);
    va_end(args);
    return text;
}

OdString limitsNumber(double value)
{
    OdString text;
    text.format(L"%g", value);
    return text;
}
} // namespace

OdString OdSysVarLimits::requirement() const
{
    OdString text;
    const bool bounded = std::isfinite(low) && std::isfinite(high);
    switch (kind)
    {
    case Kind::kIntegers:
        if (bounded && high - low == 1)
            return limitsMessage(809, int(low), int(high));
        if (bounded)
            return limitsMessage(807, int(low), int(high));
        if (std::isfinite(low))
            text.format(L"Requires an integer of at least %d.", int(low));
        else if (std::isfinite(high))
            text.format(L"Requires an integer of at most %d.", int(high));
        return text;
    case Kind::kReals:
        if (bounded && lowIncluded)
            return limitsMessage(808, low, high);
        if (std::isfinite(low))
            text.format(lowIncluded ? L"Requires a real of at least %g."
                                    : L"Requires a real greater than %g.",
                        low);
        else if (std::isfinite(high))
            text.format(L"Requires a real of at most %g.", high);
        return text;
    case Kind::kOneOf:
    {
        OdString list;
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            if (i > 0)
                list += i + 1 == values.size() ? L" or " : L", ";
            list += limitsNumber(values[i]);
        }
        text.format(L"Requires %ls.", list.c_str());
        return text;
    }
    case Kind::kExistingFolder:
        return OdString(L"Requires the path of an existing folder.");
    default:
        return text;
    }
}

void odrxThrowNotThatKindOfClass(const OdRxClass* pObjectClass, const OdRxClass* pWantedClass)
{
    throw OdError_NotThatKindOfClass(pObjectClass, pWantedClass);
}
