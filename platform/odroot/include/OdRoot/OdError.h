#pragma once
// The exception of the CAD library's world: a result code and a description,
// both answered by the shared error context. Also the named errors the program
// raises and catches: invalid system-variable value, invalid index, wrong class,
// file that cannot be opened.

#include <OdRoot/OdErrorContext.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdSmartPtr.h>
#include <OdRoot/OdString.h>

#include <cmath>
#include <vector>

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

// The values a system variable takes, as its refusal of another value tells them:
// whole numbers or reals within bounds (an infinite bound is none), one of a few
// numbers, or the path of an existing folder. Unknown when the refusal has no such
// rule to name.
struct OdSysVarLimits
{
    enum class Kind
    {
        kUnknown,
        kIntegers,
        kReals,
        kOneOf,
        kExistingFolder
    };
    Kind kind = Kind::kUnknown;
    double low = -HUGE_VAL;
    double high = HUGE_VAL;
    bool lowIncluded = true; // false: the values lie above low
    std::vector<double> values;

    static OdSysVarLimits integers(double low, double high);
    static OdSysVarLimits reals(double low, double high, bool lowIncluded = true);
    static OdSysVarLimits oneOf(std::vector<double> values);
    static OdSysVarLimits existingFolder();

    // Whether a number lies within the limits; true for the kinds that are no numbers.
    bool accepts(double value) const;
    // What the variable requires, in a sentence ("Requires an integer between 1 and
    // 5."); empty when unknown. The bounds are written as numbers; a caller that shows
    // them in other units builds its own sentence from the members.
    OdString requirement() const;
};

class OdError_InvalidSysvarValue : public OdError
{
public:
    // Code eInvalidInput; description: the message of eInvalidInput, ": " and
    // message 478 (System Variable "%ls") with the name.
    explicit OdError_InvalidSysvarValue(const OdString& name);
    // The same, naming the values the variable takes.
    OdError_InvalidSysvarValue(const OdString& name, const OdSysVarLimits& limits);
    const OdString& sysvarName() const { return m_name; }
    const OdSysVarLimits& limits() const { return m_limits; }

private:
    OdString m_name;
    OdSysVarLimits m_limits;
};
