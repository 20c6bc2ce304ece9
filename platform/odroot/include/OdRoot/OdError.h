#pragma once
// The exception of the CAD library's world: a result code and a description,
// both answered by the shared error context. Also the named errors the program
// raises and catches: invalid system-variable value, invalid index, wrong class,
// file that cannot be opened.

#include <OdRoot/OdErrorContext.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdSmartPtr.h>
#include <OdRoot/OdString.h>

class OdError
{
public:
    // Description: the system services' message for the code.
    explicit OdError(OdResult code);
    // An error with a text of its own; its code is eExtendedError.
    explicit OdError(const OdString& description);
    // Code and description come from the context; the error holds a reference.
    explicit OdError(OdErrorContext* pContext);
    OdError(const OdError& other);
    OdError& operator=(const OdError& other);
    virtual ~OdError();

    OdResult code() const;
    OdString description() const;
    OdErrorContext* context() const;

protected:
    OdErrorContextPtr m_pContext;
};

class OdError_InvalidIndex : public OdError
{
public:
    OdError_InvalidIndex();
};

class OdError_NotThatKindOfClass : public OdError
{
public:
    OdError_NotThatKindOfClass();
    OdError_NotThatKindOfClass(const OdRxClass* pObjectClass, const OdRxClass* pWantedClass);
};

class OdError_CantOpenFile : public OdError
{
public:
    // Description: the message of eCantOpenFile, ": " and the path.
    explicit OdError_CantOpenFile(const OdString& fileName);
    const OdString& fileName() const { return m_fileName; }

private:
    OdString m_fileName;
};

class OdError_InvalidSysvarValue : public OdError
{
public:
    // Code eInvalidInput; description: the message of eInvalidInput, ": " and
    // message 478 (System Variable "%ls") with the name.
    explicit OdError_InvalidSysvarValue(const OdString& name);
    const OdString& sysvarName() const { return m_name; }

private:
    OdString m_name;
};
