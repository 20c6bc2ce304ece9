#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>

#include "RxInternals.h"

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

void odrxThrowNotThatKindOfClass(const OdRxClass* pObjectClass, const OdRxClass* pWantedClass)
{
    throw OdError_NotThatKindOfClass(pObjectClass, pWantedClass);
}
