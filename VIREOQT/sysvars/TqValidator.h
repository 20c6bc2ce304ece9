#pragma once
// Small value objects that test one value against a rule that needs the drawing:
// CTqValidator<OdDbObjectId> tells whether an id opens, as CTAB's setter requires;
// CTqValidator<OdString> whether a folder exists, as SAVEFILEPATH's and LOGFILEPATH's
// do. Made on the stack by the setter that needs the verdict.

#include "TqVariableImpl.h"

#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdString.h>

#include <QDir>
#include <QString>

#include <string>

template <class T> class CTqValidator;

template <> class CTqValidator<OdDbObjectId>
{
public:
    explicit CTqValidator(const OdDbObjectId& id) : m_id(id) {}

    // True when the id opens for read, erased objects included; the class is not
    // looked at.
    bool ValidateLayout() const
    {
        if (m_id.isNull())
            return false;
        OdSmartPtr<OdDbObject> object = m_id.openObject(OdDb::kForRead, true);
        return !object.isNull();
    }

private:
    OdDbObjectId m_id;
};

template <> class CTqValidator<OdString>
{
public:
    explicit CTqValidator(const OdString& path) : m_path(path) {}

    // True when a folder exists at the path: a relative path is taken from the
    // working directory, the empty path names it; a file is no folder.
    bool ValidateDirPath() const
    {
        return CTqVariableImpl::IsDirExists(CTqString(m_path));
    }

private:
    OdString m_path;
};
