// System variables by name for add-ons and the LISP engine: read into and written
// from one interface node, through the variable dictionary of the CAD library.

#include "api/KSXWrapper.h"
#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqSetVarValidator.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdDbUnitsFormatter.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdSysVarInfo.h>

#include <QCoreApplication>

namespace
{
constexpr int kReadOnly = tqres::kRtNil;
constexpr int kColor = 5011;

OdSmartPtr<OdSysVarInfo> dictionaryEntry(const CTqString& name)
{
    OdRxDictionaryPtr dictionary =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    if (dictionary.isNull())
        return OdSmartPtr<OdSysVarInfo>();
    return OdSmartPtr<OdSysVarInfo>(dictionary->getAt(OdString(name)).get());
}

CTqString aPISysVarsUpperName(const wchar_t* name)
{
    CTqString upper(name);
    upper.makeUpper();
    return upper;
}

// The name of the table record id refers to; empty when it is none.
OdString recordName(const OdResBuf& value)
{
    const OdDbObjectId id = value.getObjectId();
    if (id.isNull())
        return OdString();
    OdSmartPtr<OdDbSymbolTableRecord> record =
        OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead).get());
    return record.isNull() ? OdString() : record->getName();
}

// The colour variables, read as the colours the drawing keeps, whatever form the
// variable's own reading gives them in (CECOLOR reads as text for LISP and DIESEL).
const struct
{
    const wchar_t* name;
    OdCmColor (OdDbDatabase::*read)() const;
} kColourVariables[] = {{L"CECOLOR", &OdDbDatabase::getCECOLOR}};

// The colour of a colour variable as a library colour node; null for other variables.
OdResBufPtr colourVariable(const OdDbDatabase& database, const CTqString& name)
{
    for (const auto& variable : kColourVariables)
    {
        if (name != CTqString(variable.name))
            continue;
        OdResBufPtr value = OdResBuf::newRb(kColor);
        value->setInt64(OdInt64((database.*variable.read)().color()));
        return value;
    }
    return OdResBufPtr();
}

// A colour value as the interface shows it: by layer 5003 256, by block 5003 0, an
// index as 5003 itself, a true colour as 5010 holding the packed value; false for any
// other method. The library's colour nodes hold the packed colour value.
bool colourValue(const OdResBuf& value, ksx_resbufW& node)
{
    OdCmColor colour;
    colour.setColor(static_cast<OdUInt32>(value.getInt64()));
    switch (colour.colorMethod())
    {
    case OdCmEntityColor::kByLayer:
        node.restype = tqres::kRtShort;
        node.resval.rint = OdCmEntityColor::kACIbyLayer;
        return true;
    case OdCmEntityColor::kByBlock:
        node.restype = tqres::kRtShort;
        node.resval.rint = OdCmEntityColor::kACIbyBlock;
        return true;
    case OdCmEntityColor::kByACI:
        node.restype = tqres::kRtShort;
        node.resval.rint = colour.colorIndex();
        return true;
    case OdCmEntityColor::kByColor:
        node.restype = tqres::kRtLong;
        node.resval.rlong = static_cast<int>(colour.color());
        return true;
    default:
        return false;
    }
}

// A colour index given for a colour variable becomes the colour's text, the form the
// variable's own conversion reads.
void colourIndexAsText(OdResBuf& value)
{
    OdCmColor colour;
    colour.setColorIndex(value.getInt16());
    value.setRestype(tqres::kRtString);
    value.setString(OdDbUnitsFormatter::formatColor(colour));
}
} // namespace

int CTqAPIImpl::ksx_getvarW(const wchar_t* name, ksx_resbufW* result)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || name == nullptr || result == nullptr)
        return tqres::kFailed;
    try
    {
        const CTqString upper = aPISysVarsUpperName(name);
        OdResBufPtr value = database->getSysVar(OdString(upper));
        OdSmartPtr<OdSysVarInfo> entry = dictionaryEntry(upper);
        if (value.isNull() || entry.isNull())
            return tqres::kFailed;
        if (OdResBufPtr colour = colourVariable(*database, upper); !colour.isNull())
            value = colour;
        else if (entry->setFn != nullptr && entry->mapTypeFn != nullptr)
            entry->mapTypeFn(database, value.get(), 0);

        const int code = value->restype();
        switch (code)
        {
        case 280:
            result->restype = tqres::kRtShort;
            result->resval.rint = value->getInt8();
            break;
        case 290:
            result->restype = tqres::kRtShort;
            result->resval.rint = value->getBool() ? 1 : 0;
            break;
        case 330:
        {
            wchar_t* text = string_duplicateW(OdString(recordName(*value)).c_str());
            if (text == nullptr)
                return tqres::kFailed;
            result->restype = tqres::kRtString;
            result->resval.rstring = text;
            break;
        }
        case 5001:
        case 5004:
        case 5008:
            result->restype = tqres::kRtReal;
            result->resval.rreal = value->getDouble();
            break;
        case tqres::kRtPoint2d:
        {
            const double* point = value->coords();
            result->restype = tqres::kRtPoint2d;
            result->resval.rpoint[0] = point[0];
            result->resval.rpoint[1] = point[1];
            result->resval.rpoint[2] = 0.0;
            break;
        }
        case tqres::kRtShort:
            result->restype = tqres::kRtShort;
            result->resval.rint = value->getInt16();
            break;
        case tqres::kRtString:
        {
            wchar_t* text = string_duplicateW(value->getString().c_str());
            if (text == nullptr)
                return tqres::kFailed;
            result->restype = tqres::kRtString;
            result->resval.rstring = text;
            break;
        }
        case tqres::kRtPoint3d:
        {
            const double* point = value->coords();
            result->restype = tqres::kRtPoint3d;
            for (int i = 0; i < 3; ++i)
                result->resval.rpoint[i] = point[i];
            break;
        }
        case tqres::kRtLong:
            result->restype = tqres::kRtLong;
            result->resval.rlong = value->getInt32();
            break;
        case kColor:
            if (!colourValue(*value, *result))
                return tqres::kFailed;
            break;
        default:
            return tqres::kFailed;
        }
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
    result->rbnext = nullptr;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_setvarW(const wchar_t* name, const ksx_resbufW* value)
{
    ResetZVERRNO();
    if (name == nullptr || value == nullptr)
        return tqres::kFailed;
    OdResBufPtr wanted;
    const int converted = GetResBufDDW(value, wanted, 1);
    if (converted != tqres::kOk)
        return converted;
    const CTqString upper = aPISysVarsUpperName(name);
    OdSmartPtr<OdSysVarInfo> entry = dictionaryEntry(upper);
    OdDbDatabase* database = GetTqDatabase();
    if (entry.isNull() || database == nullptr || wanted.isNull())
        return tqres::kFailed;
    try
    {
        OdResBufPtr current = database->getSysVar(OdString(upper));
        if (current.isNull())
            return tqres::kFailed;
        if (entry->setFn == nullptr)
        {
            if (CTqSystemServices* services = GetTqSystemServices())
                services->WriteLine(
                    CTqString(QCoreApplication::translate("CTqAPIImpl", "%1 is read only.\n")
                                  .arg(upper.toQString())),
                    nullptr);
            return kReadOnly;
        }
        const CTqSetVarValidator* validator = CTqSetVarValidator::GetValidator();
        if (validator != nullptr && !validator->IsValid(upper, wanted.get(), database))
            return tqres::kFailed;
        // Both values are compared as the interface sees them, before the dictionary
        // maps the new one into its stored form.
        if (*wanted == *current)
            return tqres::kOk;
        if (entry->mapTypeFn != nullptr)
        {
            if (current->restype() == kColor && wanted->restype() == tqres::kRtShort)
                colourIndexAsText(*wanted);
            entry->mapTypeFn(database, wanted.get(), 1);
        }
        if (auto* wrapper = dynamic_cast<CKSXWrapper*>(this))
            wrapper->StartUndo();
        database->setSysVar(OdString(upper), wanted.get());
    }
    catch (const OdError&)
    {
        // A value the variable refuses, reported to the caller instead of escaping
        // into the engine.
        return tqres::kFailed;
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_getvarA(const char* name, ksx_resbufA* result)
{
    if (result == nullptr)
        return tqres::kFailed;
    ksx_resbufW wide{};
    const int status = KsxForwardNarrow(this, &CTqAPIImpl::ksx_getvarW, name, &wide);
    if (status == tqres::kOk && ConvertToA(wide, *result) != tqres::kOk)
    {
        if (wide.restype == tqres::kRtString)
            ksx_strfreeW(wide.resval.rstring);
        return tqres::kFailed;
    }
    if (status == tqres::kOk)
        result->rbnext = nullptr;
    if (wide.restype == tqres::kRtString)
        ksx_strfreeW(wide.resval.rstring);
    return status;
}

int CTqAPIImpl::ksx_setvarA(const char* name, const ksx_resbufA* value)
{
    if (value == nullptr)
        return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setvarW, name,
                                static_cast<const ksx_resbufA*>(nullptr));
    // Only the first node counts; the rest of the caller's list is not converted.
    ksx_resbufA first = *value;
    first.rbnext = nullptr;
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setvarW, name,
                            static_cast<const ksx_resbufA*>(&first));
}
