// System variables by name for add-ons and the LISP engine: read into and written
// from one interface node, through the variable dictionary of the CAD library.

#include "api/KSXWrapper.h"
#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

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
constexpr int kAPISysVarsOk = 5100;
constexpr int kAPISysVarsFailed = -5001;
constexpr int kReadOnly = 5019;
constexpr int kAPISysVarsReal = 5001;
constexpr int kPoint2d = 5002;
constexpr int kShort = 5003;
constexpr int kString = 5005;
constexpr int kPoint3d = 5009;
constexpr int kLong = 5010;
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
        node.restype = kShort;
        node.resval.rint = OdCmEntityColor::kACIbyLayer;
        return true;
    case OdCmEntityColor::kByBlock:
        node.restype = kShort;
        node.resval.rint = OdCmEntityColor::kACIbyBlock;
        return true;
    case OdCmEntityColor::kByACI:
        node.restype = kShort;
        node.resval.rint = colour.colorIndex();
        return true;
    case OdCmEntityColor::kByColor:
        node.restype = kLong;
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
    value.setRestype(kString);
    value.setString(OdDbUnitsFormatter::formatColor(colour));
}
} // namespace

int CTqAPIImpl::ksx_getvarW(const wchar_t* name, ksx_resbufW* result)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || name == nullptr || result == nullptr)
        return kAPISysVarsFailed;
    try
    {
        const CTqString upper = aPISysVarsUpperName(name);
        OdResBufPtr value = database->getSysVar(OdString(upper));
        OdSmartPtr<OdSysVarInfo> entry = dictionaryEntry(upper);
        if (value.isNull() || entry.isNull())
            return kAPISysVarsFailed;
        if (entry->setFn != nullptr && entry->mapTypeFn != nullptr)
            entry->mapTypeFn(database, value.get(), 0);

        const int code = value->restype();
        switch (code)
        {
        case 280:
            result->restype = kShort;
            result->resval.rint = value->getInt8();
            break;
        case 290:
            result->restype = kShort;
            result->resval.rint = value->getBool() ? 1 : 0;
            break;
        case 330:
        {
            wchar_t* text = string_duplicateW(OdString(recordName(*value)).c_str());
            if (text == nullptr)
                return kAPISysVarsFailed;
            result->restype = kString;
            result->resval.rstring = text;
            break;
        }
        case 5001:
        case 5004:
        case 5008:
            result->restype = kAPISysVarsReal;
            result->resval.rreal = value->getDouble();
            break;
        case kPoint2d:
        {
            const double* point = value->coords();
            result->restype = kPoint2d;
            result->resval.rpoint[0] = point[0];
            result->resval.rpoint[1] = point[1];
            result->resval.rpoint[2] = 0.0;
            break;
        }
        case kShort:
            result->restype = kShort;
            result->resval.rint = value->getInt16();
            break;
        case kString:
        {
            wchar_t* text = string_duplicateW(value->getString().c_str());
            if (text == nullptr)
                return kAPISysVarsFailed;
            result->restype = kString;
            result->resval.rstring = text;
            break;
        }
        case kPoint3d:
        {
            const double* point = value->coords();
            result->restype = kPoint3d;
            for (int i = 0; i < 3; ++i)
                result->resval.rpoint[i] = point[i];
            break;
        }
        case kLong:
            result->restype = kLong;
            result->resval.rlong = value->getInt32();
            break;
        case kColor:
            if (!colourValue(*value, *result))
                return kAPISysVarsFailed;
            break;
        default:
            return kAPISysVarsFailed;
        }
    }
    catch (const OdError&)
    {
        return kAPISysVarsFailed;
    }
    result->rbnext = nullptr;
    return kAPISysVarsOk;
}

int CTqAPIImpl::ksx_setvarW(const wchar_t* name, const ksx_resbufW* value)
{
    ResetZVERRNO();
    if (name == nullptr || value == nullptr)
        return kAPISysVarsFailed;
    OdResBufPtr wanted;
    const int converted = GetResBufDDW(value, wanted, 1);
    if (converted != kAPISysVarsOk)
        return converted;
    const CTqString upper = aPISysVarsUpperName(name);
    OdSmartPtr<OdSysVarInfo> entry = dictionaryEntry(upper);
    OdDbDatabase* database = GetTqDatabase();
    if (entry.isNull() || database == nullptr || wanted.isNull())
        return kAPISysVarsFailed;
    try
    {
        OdResBufPtr current = database->getSysVar(OdString(upper));
        if (current.isNull())
            return kAPISysVarsFailed;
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
            return kAPISysVarsFailed;
        // Both values are compared as the interface sees them, before the dictionary
        // maps the new one into its stored form.
        if (*wanted == *current)
            return kAPISysVarsOk;
        if (entry->mapTypeFn != nullptr)
        {
            if (current->restype() == kColor && wanted->restype() == kShort)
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
        return kAPISysVarsFailed;
    }
    return kAPISysVarsOk;
}

int CTqAPIImpl::ksx_getvarA(const char* name, ksx_resbufA* result)
{
    if (result == nullptr)
        return kAPISysVarsFailed;
    ksx_resbufW wide{};
    const int status = KsxForwardNarrow(this, &CTqAPIImpl::ksx_getvarW, name, &wide);
    if (status == kAPISysVarsOk && ConvertToA(wide, *result) != kAPISysVarsOk)
    {
        if (wide.restype == kString)
            ksx_strfreeW(wide.resval.rstring);
        return kAPISysVarsFailed;
    }
    if (status == kAPISysVarsOk)
        result->rbnext = nullptr;
    if (wide.restype == kString)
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
