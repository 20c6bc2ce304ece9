#include "DxfFileReader.h"

#include "BareObjectConstruction.h"
#include "DimBlockMaker.h"
#include "DxfErrorContext.h"
#include "DxfLegacyForms.h"
#include "DxfOwnership.h"
#include "DxfPointOrder.h"
#include "DxfViewportXData.h"
#include "OdDbDatabaseImpl.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbFieldDef.h>
#include <OdDb/OdDbSequenceEnd.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdDb/OdDbPolygonMeshVertex.h>
#include <OdDb/OdDbVertexOwner.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbHostAppProgressMeter.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxDictionaryIterator.h>

#if __has_include(<OdDb/OdDbClassByItems.h>)
#include <OdDb/OdDbClassByItems.h>
#define TQ_DXF_CLASS_BY_ITEMS 1
#endif

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <limits>

namespace
{

// Class of each symbol table by the name after "0 TABLE".
const struct
{
    const OdChar* tableName;
    const OdChar* className;
} kTableClasses[] = {
    {L"VPORT", L"OdDbViewportTable"},     {L"LTYPE", L"OdDbLinetypeTable"},
    {L"LAYER", L"OdDbLayerTable"},        {L"STYLE", L"OdDbTextStyleTable"},
    {L"VIEW", L"OdDbViewTable"},          {L"UCS", L"OdDbUCSTable"},
    {L"APPID", L"OdDbRegAppTable"},       {L"DIMSTYLE", L"OdDbDimStyleTable"},
    {L"BLOCK_RECORD", L"OdDbBlockTable"},
};

// The symbol tables R12 has, and the head of each.
const OdChar* const kDxfReaderR12Tables[] = {L"TABLE", L"VPORT", L"LTYPE",  L"LAYER",   L"STYLE",
                                             L"VIEW",  L"UCS",   L"APPID", L"DIMSTYLE"};

// Groups of kinds unknown here that other readers cannot read an object without,
// each in its kind's part: such an object is kept as read, and written back the same.
const struct
{
    const OdChar* type;
    const OdChar* marker;
    int code;
} kDxfReaderNeededGroups[] = {
    // Others take what follows it for data of their own.
    {L"VISUALSTYLE", L"AcDbVisualStyle", 291},
};

// Equal texts; most differ in their first character, which is looked at before the
// whole comparison.
bool dxfReaderTextIs(const OdString& value, const OdChar* text)
{
    const OdChar* chars = value.c_str();
    return chars[0] == text[0] && (text[0] == 0 || std::wcscmp(chars + 1, text + 1) == 0);
}

bool isZeroPair(const DxfPair& pair, const OdChar* text)
{
    return pair.code == 0 && dxfReaderTextIs(pair.text, text);
}

// Where a section ends, properly or because the next one starts without ENDSEC.
bool isSectionEnd(const DxfPair& pair)
{
    return isZeroPair(pair, L"ENDSEC") || isZeroPair(pair, L"SECTION") || isZeroPair(pair, L"EOF");
}

int hexDigit(OdChar c)
{
    if (c >= L'0' && c <= L'9')
        return int(c - L'0');
    if (c >= L'A' && c <= L'F')
        return int(c - L'A' + 10);
    if (c >= L'a' && c <= L'f')
        return int(c - L'a' + 10);
    return -1;
}

bool hexToBinary(const OdString& text, OdDbBinaryChunk& out)
{
    const int length = text.getLength();
    if (length % 2 != 0)
        return false;
    out.resize(OdUInt32(length / 2));
    const OdChar* chars = text.c_str();
    for (int i = 0; i < length; i += 2)
    {
        const int high = hexDigit(chars[i]);
        const int low = hexDigit(chars[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out[OdUInt32(i / 2)] = OdUInt8(high * 16 + low);
    }
    return true;
}

std::wstring upper(const OdString& text)
{
    std::wstring out(text.c_str());
    for (wchar_t& c : out)
        c = wchar_t(std::towupper(wint_t(c)));
    return out;
}

// Type names come in upper case nearly always: those need no upper-case copy.
bool dxfReaderNeedsUpper(std::wstring_view text)
{
    for (wchar_t c : text)
        if ((c >= L'a' && c <= L'z') || c >= 0x80)
            return true;
    return false;
}

bool dxfReaderIsType(const OdString& type, const OdChar* name)
{
    return type.iCompare(name) == 0;
}

// The x of a point: 10–18, 110–118, 210–218, 1010–1018 (19 and its kin are no points).
bool isPointXCode(int code)
{
    return OdDxfCode::_getType(code) == OdDxfCode::Point && (code % 100) / 10 == 1;
}

// Codes whose value is a handle or a reference to one.
bool isHandleCode(int code)
{
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Handle:
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
        return true;
    default:
        return code == 5 || code == 105 || code == 1005;
    }
}

// Whether a hatch's boundary reads as the format gives it: each edge of a loop made
// of edges is a line, arc, elliptic arc or spline (72 = 1 to 4). A hatch whose
// boundary is damaged there has no shape to keep.
bool hatchEdgesReadable(const OdDbDxfItems& items)
{
    bool hatch = false;
    bool edges = false;
    // A hatch that lost its loop count, its loops and its style alike has no boundary
    // left to count.
    bool boundary = false;
    for (const OdDbDxfItem& item : items)
    {
        const int code = item.code();
        if (code == 100)
        {
            hatch = item.text() == L"AcDbHatch";
            edges = false;
        }
        else if (!hatch)
            continue;
        else if (code == 75)
            return true;
        else if (code == 91)
            boundary = true;
        else if (code == 92)
        {
            boundary = true;
            edges = (item.integer() & 2) == 0;
        }
        else if (edges && code == 72 && (item.kind() != OdDbDxfItem::kInteger ||
                                         item.integer() < 1 || item.integer() > 4))
            return false;
    }
    return boundary;
}

bool isHexText(const OdString& text)
{
    if (text.isEmpty() || text.getLength() > 16)
        return false;
    for (const OdChar* c = text.c_str(); *c; ++c)
        if (hexDigit(*c) < 0)
            return false;
    return true;
}

// The groups every entity has (layer, line type, colour, line weight, line type
// scale, visibility, true colour, transparency), which some writers (dxflib) put
// after the entity's own subclass marker. Where they stand there, nothing reads them.
bool dxfReaderIsCommonEntityCode(int code)
{
    switch (code)
    {
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 370:
    case 420:
    case 440:
        return true;
    default:
        return false;
    }
}

// The groups of an entity's common part: those above, and its space, layout, material,
// plot style, proxy graphics, shadows and the application groups.
bool dxfReaderIsEntityPartCode(int code)
{
    switch (code)
    {
    case 67:
    case 92:
    case 102:
    case 160:
    case 284:
    case 310:
    case 347:
    case 348:
    case 390:
    case 410:
    case 430:
        return true;
    default:
        return dxfReaderIsCommonEntityCode(code);
    }
}

// Whether the subclass part gives code a meaning of its own: multi-line text has its
// column width in 48 and its background colour in the 420s; a table's cell data are
// its own altogether.
bool dxfReaderPartOwnsCode(const OdString& marker, int code)
{
    if (dxfReaderTextIs(marker, L"AcDbTable"))
        return true;
    return dxfReaderTextIs(marker, L"AcDbMText") && (code == 48 || code == 420);
}

// Moves the common entity groups found in the later subclass parts of an entity into
// its AcDbEntity part, where its properties are read and a save writes them; a group
// given there as well takes the later value, as other readers take it. Embedded
// objects (from group 101 on) and application groups ({...}) are left as they are.
void dxfReaderGatherEntityGroups(OdDbDxfItems& items)
{
    // A record that names its own subclass but not the common one has its common groups
    // ahead of its first marker, where the common part belongs.
    // Nearly every record starts with that marker: the others are looked through.
    const auto isEntityMarker = [](const OdDbDxfItem& item)
    { return item.code() == 100 && dxfReaderTextIs(item.text(), L"AcDbEntity"); };
    const auto firstMarker = std::find_if(items.begin(), items.end(),
                                          [](const OdDbDxfItem& item) { return item.code() == 100; });
    if (firstMarker != items.end() && !isEntityMarker(*firstMarker) &&
        std::none_of(firstMarker, items.end(), isEntityMarker))
        items.insert(items.begin(), OdDbDxfItem(100, OdString(L"AcDbEntity")));
    const size_t none = size_t(-1);
    size_t entityPart = none;
    size_t entityEnd = none;
    // The groups to move, the later of one code kept, and where they stand.
    std::vector<OdDbDxfItem> moved;
    std::vector<size_t> from;
    {
        size_t i = 0;
        OdString marker;
        bool inApp = false;
        for (const OdDbDxfItem& item : items)
        {
            const int code = item.code();
            if (code == 101)
                break;
            if (code == 100)
            {
                marker = item.text();
                if (entityPart == none && dxfReaderTextIs(marker, L"AcDbEntity"))
                    entityPart = i;
                else if (entityPart != none && entityEnd == none)
                    entityEnd = i;
            }
            else if (code == 102)
                inApp = item.kind() == OdDbDxfItem::kString && item.text() != L"}";
            else if (entityEnd != none && !inApp && dxfReaderIsCommonEntityCode(code) &&
                     !dxfReaderPartOwnsCode(marker, code))
            {
                const auto same =
                    std::find_if(moved.begin(), moved.end(),
                                 [code](const OdDbDxfItem& m) { return m.code() == code; });
                if (same != moved.end())
                    *same = item;
                else
                    moved.push_back(item);
                from.push_back(i);
            }
            ++i;
        }
    }
    if (moved.empty())
        return;
    std::vector<bool> placed(moved.size(), false);
    const auto movedOf = [&moved](int code)
    {
        return size_t(std::find_if(moved.begin(), moved.end(),
                                   [code](const OdDbDxfItem& m) { return m.code() == code; }) -
                      moved.begin());
    };
    OdDbDxfItems gathered;
    gathered.reserve(items.size());
    size_t i = 0;
    size_t nextFrom = 0;
    for (const OdDbDxfItem& item : items)
    {
        if (nextFrom < from.size() && from[nextFrom] == i)
        {
            ++nextFrom;
            ++i;
            continue;
        }
        if (i == entityEnd)
            for (size_t k = 0; k < moved.size(); ++k)
                if (!placed[k])
                    gathered.push_back(moved[k]);
        const size_t own = i > entityPart && i < entityEnd ? movedOf(item.code()) : moved.size();
        if (own < moved.size())
        {
            gathered.push_back(moved[own]);
            placed[own] = true;
        }
        else
            gathered.push_back(item);
        ++i;
    }
    items = std::move(gathered);
}

} // namespace

DxfFileReader::DxfFileReader(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo)
    : m_pDb(pDb), m_pAudit(pAuditInfo), m_pReader(std::make_unique<DxfTextReader>(pStream))
{
    m_pReader->setTolerant(pAuditInfo != nullptr);
    // DXF name → class, once per read. Several classes can share a name: unless the
    // items decide, the one whose dictionary key sorts first answers, whatever the
    // order the classes were registered in.
    OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator(OdRx::kDictCollated);
    for (; !it->done(); it->next())
    {
        OdRxClass* pClass = static_cast<OdRxClass*>(it->object().get());
        if (!pClass || pClass->dxfName().isEmpty() || !pClass->isDerivedFrom(OdDbObject::desc()))
            continue;
        const auto [slot, added] =
            m_classes.try_emplace(upper(pClass->dxfName()), DxfClassEntry{pClass, it->getKey()});
        if (!added && it->getKey() < slot->second.key)
            slot->second = DxfClassEntry{pClass, it->getKey()};
    }
    // The handles the database gives while the file is read are the reader's own.
    m_pDb->impl()->seedLog = &m_madeHandles;
}

DxfFileReader::~DxfFileReader()
{
    m_pDb->impl()->seedLog = nullptr;
}

void DxfFileReader::setProgressMeter(OdDbHostAppProgressMeter* pMeter)
{
    m_pMeter = pMeter;
    m_steps = 0;
    m_nextStepAt = 0;
    if (!m_pMeter)
        return;
    m_pMeter->setLimit(100);
    m_nextStepAt = m_pReader->size() / 100 + 1;
}

void DxfFileReader::advanceMeter(size_t position)
{
    const size_t size = m_pReader->size();
    while (m_steps < 100 && position >= m_nextStepAt)
    {
        m_pMeter->meterProgress();
        ++m_steps;
        m_nextStepAt = size * size_t(m_steps + 1) / 100 + 1;
    }
}

bool DxfFileReader::nextPair()
{
    for (;;)
    {
        if (m_atEnd)
            return false;
        const bool read = m_pReader->next(m_pair);
        int firstSkipped = 0;
        if (const int skipped = m_pReader->takeSkipped(firstSkipped))
        {
            m_linesLost = true;
            OdString where;
            if (skipped == 1)
                where.format(L"line %d", firstSkipped);
            else
                where.format(L"lines %d to %d", firstSkipped, firstSkipped + skipped - 1);
            report(m_context, where,
                   L"no group code where one belongs; skipped to the next object");
        }
        if (!read)
        {
            m_atEnd = true;
            m_pair = DxfPair();
            m_pair.line = m_pReader->line();
            if (m_pMeter)
                advanceMeter(m_pReader->size() + 1);
            return false;
        }
        if (m_pMeter && m_pReader->position() >= m_nextStepAt)
            advanceMeter(m_pReader->position());
        if (!m_pair.damaged)
            return true;
        // A value that does not fit its group code is left out, so that the object
        // keeps the default of that field and a save writes a file that reads back.
        OdString where;
        where.format(L"line %d, group %d: %ls", m_pair.line, m_pair.code, m_pair.text.c_str());
        report(m_context, where, L"value does not fit its group code; left out");
        m_valueLost = true;
    }
}

void DxfFileReader::fail(const OdString& detail)
{
    m_pReader->fail(eBadDxfFile, m_pair.line ? m_pair.line : m_pReader->line(), detail);
}

void DxfFileReader::report(const OdString& name, const OdString& value, const OdString& validation)
{
    if (!m_pAudit)
        return;
    m_pAudit->errorsFound(1);
    m_pAudit->errorsFixed(1);
    m_pAudit->printError(name, value, validation, OdString(L"Fixed"));
}

void DxfFileReader::read()
{
    m_pDb->dxfKeptSections().clear();
    nextPair();
    while (!m_atEnd && m_pair.code == 999)
        nextPair();
    if (m_atEnd)
        m_pReader->fail(eUnknownDxfFileFormat, m_pReader->line(), L"the file holds no DXF data");
    if (!isZeroPair(m_pair, L"SECTION") && !isZeroPair(m_pair, L"EOF"))
        m_pReader->fail(eUnknownDxfFileFormat, m_pair.line, L"SECTION expected");

    while (!m_atEnd)
    {
        if (isZeroPair(m_pair, L"EOF"))
        {
            m_sawEof = true;
            break;
        }
        if (m_pair.code == 999)
        {
            nextPair();
            continue;
        }
        if (!isZeroPair(m_pair, L"SECTION"))
        {
            if (!m_pAudit)
                fail(L"SECTION expected");
            report(L"DXF", m_pair.text, L"skipped up to the next section");
            while (nextPair() && !isZeroPair(m_pair, L"SECTION") && !isZeroPair(m_pair, L"EOF"))
            {
            }
            continue;
        }
        if (!nextPair() || m_pair.code != 2)
        {
            if (m_atEnd)
                break;
            if (!m_pAudit)
                fail(L"section name expected");
            report(L"DXF", m_pair.text, L"section without a name; skipped");
            continue;
        }
        const OdString name = m_pair.text;
        m_context = name;
        nextPair();
        if (name == L"HEADER")
        {
            readHeader();
            // Objects the reader makes itself take handles no file object has.
            if (m_fileHandseed > OdUInt64(m_pDb->handseed()))
                m_pDb->setHandseed(OdDbHandle(m_fileHandseed));
        }
        else if (name == L"CLASSES")
            readClasses();
        else if (name == L"TABLES")
            readTables();
        else if (name == L"BLOCKS")
            readBlocks();
        else if (name == L"ENTITIES")
            readEntities();
        else if (name == L"OBJECTS")
            readObjects();
        else
            readKeptSection(name);
        if (m_atEnd)
            break;
        if (isZeroPair(m_pair, L"ENDSEC"))
            nextPair();
        else if (!m_pAudit)
            fail(L"ENDSEC expected");
        else
            report(name, m_pair.text, L"ENDSEC missing");
    }
    if (!m_sawEof)
    {
        if (!m_pAudit)
            m_pReader->fail(eBadDxfFile, m_pReader->line(), L"the file ends before EOF");
        report(L"DXF", L"EOF", L"the file was cut short; the objects read are kept");
    }
    finish();
    // Whatever follows EOF is not read, but the whole file is done.
    if (m_pMeter)
        advanceMeter(m_pReader->size() + 1);
}

void DxfFileReader::readHeader()
{
    OdString name;
    OdDbDxfItems items;
    auto flush = [&]()
    {
        if (name.isEmpty())
            return;
        if (name.iCompare(L"$ACADVER") == 0 && !items.empty() && items.front().code() == 1 &&
            items.front().kind() == OdDbDxfItem::kString)
            m_releaseNamed = true;
        if (name.iCompare(L"$HANDSEED") == 0)
        {
            if (!items.empty() && items.front().kind() == OdDbDxfItem::kHandle)
                m_fileHandseed = OdUInt64(items.front().handle());
        }
        else if (!items.empty())
        {
            repairItems(name, items);
            // A header variable has one value; what a damaged file adds after it is
            // no value of any variable.
            if (items.size() > 1)
            {
                OdString value;
                value.format(L"%d groups", int(items.size()));
                report(name, value, L"more than one value; the first kept");
                items.erase(items.begin() + 1, items.end());
            }
            if (!items.empty())
                m_pDb->setHeaderVar(name, items);
        }
        items.clear();
    };
    while (!m_atEnd && m_pair.code != 0)
    {
        if (m_pair.code == 9)
        {
            flush();
            name = m_pair.text;
            m_context = name;
        }
        else if (m_pair.code == 5 && name.iCompare(L"$HANDSEED") == 0 && m_pair.hexOk)
            items.push_back(OdDbDxfItem(5, OdDbHandle(OdUInt64(m_pair.integer))));
        else
            items.push_back(toItem(m_pair));
        nextPair();
    }
    flush();
}

void DxfFileReader::readKeptSection(const OdString& name)
{
    OdDbDxfItems items;
    while (!m_atEnd && !isSectionEnd(m_pair))
    {
        // Kept as text: handles of a foreign section are no references of ours.
        if (m_pair.isText() && m_pair.hexOk)
        {
            DxfPair copy = m_pair;
            copy.text = OdDbHandle(OdUInt64(m_pair.integer)).ascii();
            items.push_back(OdDbDxfItem(copy.code, copy.text));
        }
        else
            items.push_back(toItem(m_pair));
        nextPair();
    }
    m_pDb->dxfKeptSections().emplace_back(name, std::move(items));
}

void DxfFileReader::readClasses()
{
    OdDbDxfItems items;
    // The section is written back as it is read: what is no class record in it would
    // be written back as damage.
    bool inClass = false;
    while (!m_atEnd && !isSectionEnd(m_pair))
    {
        if (m_pair.code == 0)
        {
            inClass = dxfReaderTextIs(m_pair.text, L"CLASS");
            if (!inClass)
                report(L"CLASSES", m_pair.text, L"no class record; left out");
        }
        if (inClass)
            items.push_back(toItem(m_pair));
        nextPair();
    }
    m_pDb->dxfKeptSections().emplace_back(OdString(L"CLASSES"), std::move(items));
}

void DxfFileReader::readRecord(Record& record, bool dimStyle)
{
    record.type = m_pair.text;
    record.line = m_pair.line;
    m_context = record.type;
    record.handle = 0;
    record.owner = OdDbObjectId();
    record.hasOwner = false;
    record.reactors.clear();
    record.extDict = OdDbObjectId();
    // The lists keep their capacity from record to record; objects get exact copies.
    record.items.clear();
    record.xdata.clear();
    bool sawMarker = false;
    bool inXData = false;
    int group = 0; // 1 reactors, 2 extension dictionary
    const int handleCode = dimStyle ? 105 : 5;
    // A dimension style's group 5 names its arrow block (before R13, and in what
    // writers of later releases add): a name such as "0A" is no handle.
    record.fiveIsText = dimStyle;
    m_linesLost = false;
    m_valueLost = false;
    m_pReader->setFiveIsText(dimStyle);
    while (nextPair() && m_pair.code != 0)
    {
        const int code = m_pair.code;
        if (inXData || code == 1001)
        {
            inXData = true;
            record.xdata.push_back(toItem(m_pair));
            continue;
        }
        if (!sawMarker)
        {
            if (code == handleCode && record.handle == 0 && m_pair.hexOk)
            {
                record.handle = OdUInt64(m_pair.integer);
                continue;
            }
            if (code == handleCode && m_pair.hexOk)
            {
                // An object has one handle: a second one (a group code damage changed)
                // would be written as the handle others read.
                OdString where;
                where.format(L"line %d, group %d", m_pair.line, code);
                report(record.type, where, L"a second handle; left out");
                continue;
            }
            if (code == 102)
            {
                if (m_pair.text == L"{ACAD_REACTORS")
                {
                    group = 1;
                    continue;
                }
                if (m_pair.text == L"{ACAD_XDICTIONARY")
                {
                    group = 2;
                    continue;
                }
                if (m_pair.text == L"}" && group != 0)
                {
                    group = 0;
                    continue;
                }
            }
            if (group == 1 && code == 330 && m_pair.hexOk)
            {
                record.reactors.push_back(OdDbObjectId(stubFor(OdUInt64(m_pair.integer))));
                continue;
            }
            if (group == 2 && code == 360 && m_pair.hexOk)
            {
                record.extDict = OdDbObjectId(stubFor(OdUInt64(m_pair.integer)));
                continue;
            }
            if (group == 0 && code == 330 && !record.hasOwner && m_pair.hexOk)
            {
                record.hasOwner = true;
                record.owner = OdDbObjectId(stubFor(OdUInt64(m_pair.integer)));
                continue;
            }
            sawMarker = code == 100;
        }
        record.items.push_back(toItem(m_pair));
    }
    m_pReader->setFiveIsText(false);
    record.cut = m_linesLost || m_atEnd;
    record.damaged = m_valueLost;
}

void DxfFileReader::repairItems(const OdString& what, OdDbDxfItems& items, bool fiveIsText)
{
    const auto isHandle = [fiveIsText](int code)
    { return isHandleCode(code) && !(fiveIsText && code == 5); };
    bool damaged = false;
    for (const OdDbDxfItem& item : items)
    {
        const int code = item.code();
        const OdDbDxfItem::Kind kind = item.kind();
        if ((kind == OdDbDxfItem::kReal && isPointXCode(code)) ||
            (kind == OdDbDxfItem::kString && (code == 9 || isHandle(code))) ||
            (code == 100 && item.text() == L"AcDbHatch"))
        {
            damaged = true;
            break;
        }
    }
    if (!damaged)
        return;
    OdDbDxfItems kept;
    kept.reserve(items.size());
    bool hatch = false;
    size_t loopCount = size_t(-1);
    // Where the count belongs when the file left it out: before the first loop.
    size_t firstLoop = size_t(-1);
    int loops = 0;
    bool countingLoops = false;
    for (const OdDbDxfItem& item : items)
    {
        const int code = item.code();
        OdString value;
        if (item.kind() == OdDbDxfItem::kReal && isPointXCode(code))
        {
            value.format(L"group %d: %g", code, item.real());
            report(what, value, L"point without its y coordinate; y taken as 0");
            kept.push_back(OdDbDxfItem(code, item.real(), 0.0));
            continue;
        }
        if (item.kind() == OdDbDxfItem::kString && isHandle(code) && !isHexText(item.text()))
        {
            value.format(L"group %d: %ls", code, item.text().c_str());
            report(what, value, L"not a handle; left out");
            continue;
        }
        if (item.kind() == OdDbDxfItem::kString && code == 9)
        {
            report(what, item.text(), L"header variable among the groups of an object; left out");
            continue;
        }
        if (code == 100)
        {
            hatch = item.text() == L"AcDbHatch";
            countingLoops = hatch;
        }
        else if (countingLoops && code == 91 && loopCount == size_t(-1))
            loopCount = kept.size();
        else if (countingLoops && code == 92)
        {
            if (firstLoop == size_t(-1))
                firstLoop = kept.size();
            ++loops;
        }
        else if (countingLoops && (code == 75 || code == 76))
        {
            if (firstLoop == size_t(-1))
                firstLoop = kept.size();
            countingLoops = false;
        }
        kept.push_back(item);
    }
    if (loopCount == size_t(-1) && firstLoop != size_t(-1))
    {
        OdString value;
        value.format(L"%d loops", loops);
        report(what, value, L"hatch without its loop count; counted");
        kept.insert(kept.begin() + long(firstLoop), OdDbDxfItem(91, OdInt64(loops)));
    }
    else if (loopCount != size_t(-1) && (kept[loopCount].kind() != OdDbDxfItem::kInteger ||
                                         kept[loopCount].integer() != loops))
    {
        OdString value;
        value.format(L"group 91: %lld, %d loops", static_cast<long long>(kept[loopCount].integer()),
                     loops);
        report(what, value, L"hatch loop count does not match its loops; counted anew");
        kept.set(loopCount, OdDbDxfItem(91, OdInt64(loops)));
    }
    items = std::move(kept);
}

OdRxClass* DxfFileReader::classFor(const OdString& dxfName, const OdDbDxfItems& items) const
{
#ifdef TQ_DXF_CLASS_BY_ITEMS
    if (OdRxClass* pClass = oddbClassByItems(dxfName, items))
        return pClass;
#else
    (void)items;
#endif
    const std::wstring_view name(dxfName.c_str(), size_t(dxfName.getLength()));
    const auto it =
        dxfReaderNeedsUpper(name) ? m_classes.find(upper(dxfName)) : m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.pClass;
}

OdDbStub* DxfFileReader::stubFor(OdUInt64 handle)
{
    if (handle == 0)
        return nullptr;
    return m_pDb->getOdDbObjectId(OdDbHandle(handle), true);
}

OdDbDxfItem DxfFileReader::toItem(const DxfPair& pair)
{
    switch (pair.type)
    {
    case OdDxfCode::Point:
        if (pair.dims == 2)
            return OdDbDxfItem(pair.code, pair.x, pair.y);
        return OdDbDxfItem(pair.code, pair.x, pair.y, pair.z);
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        return OdDbDxfItem(pair.code, pair.x);
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        return OdDbDxfItem(pair.code, pair.integer);
    case OdDxfCode::Handle:
        if (pair.hexOk)
            return OdDbDxfItem(pair.code, OdDbHandle(OdUInt64(pair.integer)));
        return OdDbDxfItem(pair.code, pair.text);
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
        if (pair.hexOk)
            return OdDbDxfItem(pair.code, stubFor(OdUInt64(pair.integer)));
        return OdDbDxfItem(pair.code, pair.text);
    case OdDxfCode::BinaryChunk:
    {
        OdDbBinaryChunk data;
        if (hexToBinary(pair.text, data))
            return OdDbDxfItem(pair.code, data);
        return OdDbDxfItem(pair.code, pair.text);
    }
    default:
        return OdDbDxfItem(pair.code, pair.text);
    }
}

OdDbObjectId DxfFileReader::addObject(Record& record, OdRxClass* pClass,
                                      const OdDbObjectId& defaultOwner, bool entity)
{
    // From R13 on the file's items replace the object's whole: it is made without
    // the markers its constructor would add. Older files fill in what it adds. A
    // record with subclass markers is of the newer kind whatever release the header
    // names (a file whose header lost its release is taken as R12): placed by the
    // older rules, the groups of its entity part (colour, line type) would land
    // where nothing reads them.
    const bool itemsWhole = itemsAreWhole(record);
    if (!m_releaseNamed && !m_laterContent)
        noteLaterContent(record, itemsWhole);
    OdDbObjectPtr pObject;
    bool generic = false;
    if (pClass && itemsWhole)
    {
        const BareObjectConstruction bare;
        pObject = asObject(pClass->create().get());
    }
    else if (pClass)
        pObject = asObject(pClass->create().get());
    if (pObject.isNull())
    {
        // A class nobody here knows: a generated one of the right kind keeps the
        // items and the DXF name.
        pObject = entity ? dxfCreateGenericEntity() : OdDbObjectPtr(new OdDbObject, kOdRxObjAttach);
        pObject->setGeneratedDxfName(record.type);
        generic = true;
    }
    OdDbDxfItems items(std::make_move_iterator(record.items.begin()),
                       std::make_move_iterator(record.items.end()));
    // Coordinates given apart (10, 11, 20, 21) become whole points.
    dxfJoinSplitPoints(items);
    // An MTEXT's chunks are one text: a character code a writer split between two of
    // them is read whole.
    if (entity && dxfReaderIsType(record.type, L"MTEXT"))
        for (size_t i = 0; i + 1 < items.size(); ++i)
        {
            const int next = items[i + 1].code();
            if (items[i].code() != 3 || (next != 3 && next != 1) ||
                items[i].kind() != OdDbDxfItem::kString ||
                items[i + 1].kind() != OdDbDxfItem::kString)
                continue;
            OdString before = items[i].text();
            OdString after = items[i + 1].text();
            dxfJoinSplitEscape(before, after);
            if (after == items[i + 1].text())
                continue;
            items.set(i, OdDbDxfItem(3, before));
            items.set(i + 1, OdDbDxfItem(next, after));
        }
    repairItems(record.type, items, record.fiveIsText);
    // Of a kind unknown here, a later part may give these codes a meaning of its own.
    if (itemsWhole && entity && !generic)
        dxfReaderGatherEntityGroups(items);
    if (!itemsWhole)
        dxfPlaceLegacyItems(pObject.get(), std::move(items));
    else
        pObject->itemsForUpdate() = std::move(items);
    if (!record.xdata.empty())
    {
        OdDbDxfItems xdata(record.xdata.begin(), record.xdata.end());
        dxfJoinSplitPoints(xdata);
        repairItems(record.type, xdata);
        pObject->setXDataItems(std::move(xdata));
    }
    for (const OdDbObjectId& id : record.reactors)
        pObject->addPersistentReactor(id);
    if (!record.extDict.isNull())
        pObject->setExtensionDictionary(record.extDict);
    const OdDbObjectId owner = record.hasOwner ? record.owner : defaultOwner;
    pObject->setOwnerId(owner);

    OdDbHandle handle(record.handle);
    if (record.handle != 0)
    {
        OdDbObjectId existing = m_pDb->getOdDbObjectId(handle);
        if (!existing.isNull() && existing.openObject(OdDb::kForRead, true).get() &&
            !giveWay(record.handle))
        {
            if (!m_pAudit)
                m_pReader->fail(eBadDxfFile, record.line, L"duplicate handle " + handle.ascii());
            report(record.type, handle.ascii(), L"duplicate handle; the object gets a new one");
            handle = OdDbHandle();
        }
    }
    const OdDbObjectId id = m_pDb->addOdDbObject(pObject.get(), owner, handle);
    m_maxHandle = std::max<OdUInt64>(m_maxHandle, OdUInt64(id.getHandle()));
    if (owner.isNull() || (entity && attachToLastBlock(owner, pObject.get(), id, generic)))
        return id;
    // An owner further down the file takes its child when the file is read; a child
    // that cannot belong to its owner is placed then too.
    OdDbObjectPtr pOwner = owner.openObject(OdDb::kForRead, true);
    if (pOwner.isNull() || !dxfAttachToOwner(owner, id))
        m_pendingOwners.emplace_back(owner, id);
    else if (OdDbBlockTableRecord* pBlock = OdDbBlockTableRecord::cast(pOwner.get()).get();
             pBlock && pObject->isKindOf(OdDbEntity::desc()))
    {
        m_lastBlock = owner;
        m_pLastBlock = pBlock;
    }
    return id;
}

bool DxfFileReader::giveWay(OdUInt64 handle)
{
    // Runs of the handles the reader gave, newest last; a collision is rare, and few
    // runs are looked through.
    const auto found = std::find_if(m_madeHandles.rbegin(), m_madeHandles.rend(),
                                    [handle](const std::pair<OdUInt64, OdUInt64>& made)
                                    { return made.first <= handle && handle <= made.second; });
    if (found == m_madeHandles.rend())
        return false;
    // Kept as a place, not an iterator: the handle taken below is logged in the same
    // list, which may move it.
    const size_t index = size_t(std::prev(found.base()) - m_madeHandles.begin());
    OdDbDatabaseImpl& d = *m_pDb->impl();
    const OdUInt64 other = d.takeSeedHandle();
    if (!d.stubs.rehandle(handle, other))
        return false;
    const auto run = m_madeHandles.begin() + long(index);
    // The handle is the file's from now on.
    const std::pair<OdUInt64, OdUInt64> whole = *run;
    if (whole.first == handle && whole.second == handle)
        m_madeHandles.erase(run);
    else if (whole.first == handle)
        run->first = handle + 1;
    else if (whole.second == handle)
        run->second = handle - 1;
    else
    {
        run->second = handle - 1;
        m_madeHandles.insert(run + 1, std::make_pair(handle + 1, whole.second));
    }
    return true;
}

void DxfFileReader::noteLaterContent(const Record& record, bool itemsWhole)
{
    // Without a named release the items are whole only where the record has markers.
    if (itemsWhole)
    {
        m_laterContent = true;
        return;
    }
    const OdString& type = record.type;
    m_laterContent = !dxfLegacyHasType(type) &&
                     std::none_of(std::begin(kDxfReaderR12Tables), std::end(kDxfReaderR12Tables),
                                  [&type](const OdChar* name) { return type.iCompare(name) == 0; });
}

bool DxfFileReader::itemsAreWhole(const Record& record) const
{
    return m_pReader->version() >= 19 ||
           std::any_of(record.items.begin(), record.items.end(),
                       [](const OdDbDxfItem& item) { return item.code() == 100; });
}

void DxfFileReader::completeParts(Record& record, OdRxClass* pClass)
{
    const auto countMarkers = [](const OdDbDxfItems& list)
    {
        return size_t(std::count_if(list.begin(), list.end(),
                                    [](const OdDbDxfItem& item) { return item.code() == 100; }));
    };
    auto known = m_newItems.find(pClass);
    if (known == m_newItems.end())
    {
        OdDbObjectPtr pNew = asObject(pClass->create().get());
        NewParts parts;
        if (!pNew.isNull())
            parts.items = pNew->items();
        parts.markers = countMarkers(parts.items);
        known = m_newItems.emplace(pClass, std::move(parts)).first;
    }
    const OdDbDxfItems& whole = known->second.items;
    OdDbDxfItems& items = record.items;
    // Nearly every record has as many parts as its kind: those are left as they are.
    if (countMarkers(items) >= known->second.markers)
        return;
    if (countMarkers(items) == 0)
    {
        // Without any marker the groups of all its parts stand together, as in a file
        // before R13: each goes to the part that reads it, as there.
        for (const OdDbDxfItem& item : whole)
            if (item.code() == 100)
                report(record.type, OdDbHandle(record.handle).ascii(),
                       L"lacks its subclass part " + item.text() + L"; made as a new one has it");
        OdDbObjectPtr pNew = asObject(pClass->create().get());
        if (pNew.isNull())
            return;
        dxfPlaceLegacyItems(pNew.get(), std::move(items));
        items = pNew->items();
        return;
    }
    const auto hasMarker = [](const OdDbDxfItems& list, const OdString& name)
    {
        return std::any_of(list.begin(), list.end(), [&name](const OdDbDxfItem& item)
                           { return item.code() == 100 && item.text() == name; });
    };
    for (size_t w = 0; w < whole.size(); ++w)
    {
        if (whole[w].code() != 100 || hasMarker(items, whole[w].text()))
            continue;
        const OdString& name = whole[w].text();
        const OdString handle = OdDbHandle(record.handle).ascii();
        // A marker whose group code damage changed still names its part.
        const auto renamed =
            std::find_if(items.begin(), items.end(), [&name](const OdDbDxfItem& item)
                         { return item.kind() == OdDbDxfItem::kString && item.text() == name; });
        if (renamed != items.end())
        {
            report(record.type, handle,
                   L"subclass marker " + name + L" under another group code; made a marker again");
            items.set(size_t(renamed - items.begin()), OdDbDxfItem(100, name));
            continue;
        }
        // The part goes before the first later part of its kind the record has.
        size_t end = whole.size();
        for (size_t n = w + 1; n < whole.size(); ++n)
            if (whole[n].code() == 100)
            {
                end = n;
                break;
            }
        size_t at = items.size();
        for (size_t n = end; n < whole.size() && at == items.size(); ++n)
            if (whole[n].code() == 100)
                for (size_t k = 0; k < items.size(); ++k)
                    if (items[k].code() == 100 && items[k].text() == whole[n].text())
                    {
                        at = k;
                        break;
                    }
        // The groups of the part that stand where it belongs: ahead of the first
        // marker, all the record's groups there (dxflib leaves out the common marker and
        // writes the layer and colour first); after an earlier part, those that part has not
        // and this one has, or that an entity's common part has not (a circle's centre
        // where its marker was lost).
        size_t from = at;
        while (from > 0 && items[from - 1].code() != 100)
            --from;
        const OdString earlier = from > 0 ? items[from - 1].text() : OdString();
        const bool afterCommon = from > 0 && dxfReaderTextIs(earlier, L"AcDbEntity");
        const auto belongsHere = [&](int code)
        {
            if (afterCommon && !dxfReaderIsEntityPartCode(code))
                return true;
            return OdDbFieldTable::find(name.c_str(), code) != nullptr &&
                   OdDbFieldTable::find(earlier.c_str(), code) == nullptr;
        };
        std::vector<OdDbDxfItem> part;
        std::vector<size_t> taken;
        bool inApp = false;
        for (size_t k = from; k < at; ++k)
        {
            const int code = items[k].code();
            if (code == 102)
                inApp = items[k].kind() == OdDbDxfItem::kString && items[k].text() != L"}";
            if (from == 0 || (!inApp && belongsHere(code)))
            {
                part.push_back(items[k]);
                taken.push_back(k);
            }
        }
        // Groups given unmarked ahead of every part are the file's writing habit, no
        // damage: the marker alone was left out.
        if (from != 0 || taken.empty())
            report(record.type, handle,
                   L"lacks its subclass part " + name + L"; made as a new one has it");
        for (size_t n = w + 1; n < end; ++n)
            if (!std::any_of(part.begin(), part.end(),
                             [&whole, n](const OdDbDxfItem& item)
                             { return item.code() == whole[n].code(); }))
                part.push_back(whole[n]);
        part.insert(part.begin(), whole[w]);
        for (auto k = taken.rbegin(); k != taken.rend(); ++k)
            items.eraseAt(*k, *k + 1);
        const size_t place = from == 0 ? 0 : at - taken.size();
        items.insert(items.begin() + long(place), part.begin(), part.end());
    }
}

bool DxfFileReader::lacksNeededGroup(const Record& record)
{
    // Nothing here can make again what others need of such an object.
    for (const auto& needed : kDxfReaderNeededGroups)
    {
        if (record.type.iCompare(needed.type) != 0)
            continue;
        bool inPart = false;
        bool found = false;
        for (const OdDbDxfItem& item : record.items)
        {
            if (item.code() == 100)
                inPart = item.kind() == OdDbDxfItem::kString && item.text() == needed.marker;
            else if (inPart && item.code() == needed.code)
                found = true;
        }
        if (found)
            continue;
        const OdString handle = OdDbHandle(record.handle).ascii();
        OdString lacks;
        lacks.format(L"lacks group %d of its part %ls", needed.code, needed.marker);
        if (!m_pAudit)
            m_pReader->fail(eBadDxfFile, record.line, record.type + L" " + handle + L" " + lacks);
        report(record.type, handle, lacks + L", which others read it by; left out");
        return true;
    }
    return false;
}

bool DxfFileReader::leftOutCut(Record& record, OdRxClass* pClass)
{
    if (!itemsAreWhole(record))
        return false;
    if (!record.cut || !m_pAudit)
    {
        if (pClass)
            completeParts(record, pClass);
        else if (record.damaged && m_pAudit)
        {
            // Of a kind unknown here, the form others read it in is unknown too: a
            // value left out may be one they cannot do without.
            report(record.type, OdDbHandle(record.handle).ascii(),
                   L"a value damaged in an object of a kind unknown here; left out");
            return true;
        }
        return !pClass && lacksNeededGroup(record);
    }
    std::vector<OdString> markers;
    for (const OdDbDxfItem& item : record.items)
        if (item.code() == 100)
            markers.push_back(item.text());
    OdDbObjectPtr pWhole = pClass ? asObject(pClass->create().get()) : OdDbObjectPtr();
    if (!pWhole.isNull())
    {
        // What was cut off is the end of the record: from the first part it lacks on,
        // it takes the parts and values of a new object of its kind. The damage that
        // cut it is reported already. Groups ahead of any part are no record's start
        // but what a lost line left misread: such a record is beyond placing.
        if (!markers.empty() || record.items.empty())
        {
            const OdDbDxfItems& whole = pWhole->items();
            for (size_t i = 0; i < whole.size(); ++i)
                if (whole[i].code() == 100 &&
                    std::find(markers.begin(), markers.end(), whole[i].text()) == markers.end())
                {
                    record.items.insert(record.items.end(), whole.begin() + long(i), whole.end());
                    break;
                }
            return false;
        }
    }
    // Of a kind unknown here, what was cut off is beyond making again, and others that
    // know the kind refuse it without.
    report(record.type, OdDbHandle(record.handle).ascii(), L"cut short by damage; left out");
    return true;
}

OdDbObjectPtr DxfFileReader::asObject(OdRxObject* pMade)
{
    if (!pMade)
        return OdDbObjectPtr();
    // A class whose objects were found to be database objects as they are needs no
    // search through its protocol extensions again.
    const OdRxClass* pClass = pMade->isA();
    if (std::find(m_objectClasses.begin(), m_objectClasses.end(), pClass) != m_objectClasses.end())
        return OdDbObjectPtr(static_cast<OdDbObject*>(pMade));
    OdDbObjectPtr pObject = OdDbObject::cast(pMade);
    constexpr size_t kObjectClassesKept = 32;
    if (!pObject.isNull() && static_cast<OdRxObject*>(pObject.get()) == pMade &&
        m_objectClasses.size() < kObjectClassesKept)
        m_objectClasses.push_back(pClass);
    return pObject;
}

bool DxfFileReader::attachToLastBlock(const OdDbObjectId& owner, OdDbObject* pChild,
                                      const OdDbObjectId& id, bool generic)
{
    if (m_pLastBlock == nullptr || owner != m_lastBlock)
        return false;
    // Objects of one class answer alike, unless the file named them itself.
    const OdRxClass* pClass = pChild->isA();
    bool entity = m_attachEntity;
    bool mark = m_attachMark;
    if (generic || pClass != m_attachClass)
    {
        entity = pChild->isKindOf(OdDbEntity::desc());
        // As attaching an entity to its block does: the block's own begin and end marks
        // are not among its entities.
        const OdString type = entity ? pChild->dxfTypeName() : OdString();
        mark = dxfReaderTextIs(type, L"BLOCK") || dxfReaderTextIs(type, L"ENDBLK");
        if (!generic)
        {
            m_attachClass = pClass;
            m_attachEntity = entity;
            m_attachMark = mark;
        }
    }
    if (!entity)
        return false;
    if (!mark)
        m_pLastBlock->attachEntityId(id);
    return true;
}

const DxfFileReader::EntityType& DxfFileReader::entityType(const OdString& type)
{
    // Entities of a few types come in runs, and share their type's text.
    for (size_t i = m_entityTypes.size(); i-- > 0;)
        if (type.c_str() == m_entityTypes[i].name.c_str())
            return m_entityTypes[i];
    for (size_t i = m_entityTypes.size(); i-- > 0;)
        if (type == m_entityTypes[i].name)
        {
            // The reader may have decoded the name afresh: its text is kept instead, so
            // that the next record of this type is known by its address again.
            m_entityTypes[i].name = type;
            return m_entityTypes[i];
        }
    EntityType info;
    info.name = type;
    static const OdDbDxfItems kNoItems;
#ifdef TQ_DXF_CLASS_BY_ITEMS
    // Whether the items take part: the rule for the name answers for any items.
    info.byItems = oddbClassByItems(type, kNoItems) != nullptr;
#endif
    if (!info.byItems)
        info.pClass = classFor(type, kNoItems);
    // Vertices, attributes and the sequence end belong to the polyline or block
    // reference before them.
    info.seqEnd = dxfReaderIsType(type, L"SEQEND");
    info.sub = info.seqEnd || dxfReaderIsType(type, L"VERTEX") || dxfReaderIsType(type, L"ATTRIB");
    info.parent = dxfReaderIsType(type, L"POLYLINE") || dxfReaderIsType(type, L"INSERT");
    info.tablePart =
        dxfReaderIsType(type, L"ENDTAB") || dxfReaderIsType(type, L"BLOCK_RECORD") ||
        dxfReaderIsType(type, L"CLASS") ||
        std::any_of(std::begin(kDxfReaderR12Tables), std::end(kDxfReaderR12Tables),
                    [&type](const OdChar* name) { return dxfReaderIsType(type, name); });
    constexpr size_t kEntityTypesKept = 16;
    if (m_entityTypes.size() >= kEntityTypesKept)
        m_entityTypes.erase(m_entityTypes.begin());
    m_entityTypes.push_back(std::move(info));
    return m_entityTypes.back();
}

OdRxClass* DxfFileReader::vertexKindOfParent(const OdDbDxfItems& items, OdRxClass* pClass) const
{
    // A vertex whose flags name no kind (writers of the oldest release often leave
    // them out) is of the kind its polyline holds: read as a 2D vertex, a 3D
    // polyline or mesh would skip it when moved, and later releases would be
    // written with the wrong subclass for it.
    for (const OdDbDxfItem& item : items)
        if (item.code() == 100 && item.text() == OdDb2dVertex::kMarker)
            return pClass;
    if (m_parentClass == nullptr)
        return pClass;
    if (m_parentClass->isDerivedFrom(OdDb3dPolyline::desc()))
        return OdDb3dPolylineVertex::desc();
    if (m_parentClass->isDerivedFrom(OdDbPolygonMesh::desc()))
        return OdDbPolygonMeshVertex::desc();
    if (m_parentClass->isDerivedFrom(OdDbPolyFaceMesh::desc()))
        return OdDbPolyFaceMeshVertex::desc();
    return pClass;
}

OdDbObjectId DxfFileReader::addEntity(Record& record, const OdDbObjectId& defaultOwner,
                                      OdDbObjectId* pOwner)
{
    const EntityType& info = entityType(record.type);
    if (info.tablePart)
    {
        // Made an entity, it would be written where no reader takes it.
        if (!m_pAudit)
            m_pReader->fail(eBadDxfFile, record.line, record.type + L" among the entities");
        report(record.type, OdDbHandle(record.handle).ascii(),
               L"a table's part among the entities; left out");
        m_parent = OdDbObjectId();
        return OdDbObjectId();
    }
    OdRxClass* pClass = info.byItems ? classFor(record.type, record.items) : info.pClass;
    if (pClass && !pClass->isDerivedFrom(OdDbEntity::desc()))
        pClass = nullptr;
    const bool seqEnd = info.seqEnd;
    const bool sub = info.sub;
    const bool parent = info.parent;
    if (sub && pClass == OdDb2dVertex::desc() && !m_parent.isNull())
        pClass = vertexKindOfParent(record.items, pClass);
    OdDbObjectId owner = defaultOwner;
    if (sub && !m_parent.isNull())
    {
        // The vertices, attributes and end after a polyline or block reference are
        // its own, whatever owner a writer named for them (some name the block).
        owner = m_parent;
        if (record.hasOwner)
            record.owner = m_parent;
    }
    if (dxfReaderTextIs(record.type, L"HATCH") && !hatchEdgesReadable(record.items))
    {
        report(record.type, OdDbHandle(record.handle).ascii(),
               L"boundary edge of no known kind; left out");
        m_parent = OdDbObjectId();
        return OdDbObjectId();
    }
    if (leftOutCut(record, pClass))
    {
        // The vertices or attributes after a polyline or block reference left out
        // have no owner; after a vertex left out the others go on.
        if (!sub)
            m_parent = OdDbObjectId();
        return OdDbObjectId();
    }
    const OdDbObjectId id = addObject(record, pClass, owner, true);
    if (parent)
        m_sequenceParents.push_back(id);
    if (pClass != nullptr && pClass->isDerivedFrom(OdDbDimension::desc()))
        m_dimensions.push_back(id);
    else if (pClass != nullptr && !record.xdata.empty() && pClass->isDerivedFrom(OdDbViewport::desc()))
        m_viewportsWithXData.push_back(id);
    if (pOwner)
        *pOwner = record.hasOwner ? record.owner : owner;
    if (seqEnd)
        m_parent = OdDbObjectId();
    else if (parent)
    {
        m_parent = id;
        m_parentClass = pClass;
    }
    else if (!sub)
        m_parent = OdDbObjectId();
    return id;
}

void DxfFileReader::readTables()
{
    Record record;
    // The first record of a table, read before its head is added.
    Record ahead;
    while (!m_atEnd && !isSectionEnd(m_pair))
    {
        if (!isZeroPair(m_pair, L"TABLE"))
        {
            if (!m_pAudit)
                fail(L"TABLE expected");
            report(L"TABLES", m_pair.text, L"skipped");
            while (nextPair() && m_pair.code != 0)
            {
            }
            continue;
        }
        readRecord(record);
        OdString tableName;
        for (const OdDbDxfItem& item : record.items)
            if (item.code() == 2)
            {
                tableName = item.text();
                break;
            }
        if (tableName.isEmpty() && m_pair.code == 0)
        {
            // Damage took the table's name, alone or with the rest of its head: its
            // records, which follow, tell which table it is.
            for (const auto& t : kTableClasses)
                if (m_pair.text == t.tableName)
                    tableName = t.tableName;
            if (!tableName.isEmpty())
                report(L"TABLE", tableName, L"table without its name; named by its records");
        }
        OdRxClass* pTableClass = nullptr;
        for (const auto& t : kTableClasses)
            if (tableName == t.tableName)
                pTableClass =
                    static_cast<OdRxClass*>(odrxClassDictionary()->getAt(t.className).get());
        // A known table names itself by its class; its name item is written from it.
        if (pTableClass && !record.items.empty() && record.items.front().code() == 2)
            record.items.erase(record.items.begin());
        const bool dimStyle = tableName == L"DIMSTYLE";
        const auto recordsFollow = [this]()
        {
            return !m_atEnd && m_pair.code == 0 && !isZeroPair(m_pair, L"ENDTAB") &&
                   !isZeroPair(m_pair, L"TABLE") && !isSectionEnd(m_pair);
        };
        // A head that damage cut lost its handle as well: the owner its first record
        // names is the handle, which the other records and the drawing use.
        bool readAhead = false;
        if (record.cut && record.handle == 0 && m_pAudit && pTableClass && recordsFollow())
        {
            readRecord(ahead, dimStyle);
            readAhead = true;
            if (ahead.hasOwner && !ahead.owner.isNull() &&
                ahead.owner.openObject(OdDb::kForRead, true).isNull())
                record.handle = OdUInt64(ahead.owner.getHandle());
        }
        // A head that nothing names would be written as a table no reader can place.
        if (!pTableClass && tableName.isEmpty() && !m_pAudit)
            m_pReader->fail(eBadDxfFile, record.line, L"table without its name");
        OdDbObjectId tableId;
        if (!pTableClass && m_pAudit)
        {
            // Neither its name nor records tell which table it was: the table is
            // made again when the drawing lacks it.
            report(L"TABLE", tableName, tableName.isEmpty() ? L"table without its name; left out"
                                                            : L"table of no known name; left out");
        }
        else
            tableId = addObject(record, pTableClass, OdDbObjectId(), false);
        if (tableName == L"BLOCK_RECORD" && m_blockTable.isNull())
            m_blockTable = tableId;
        // A table that damage left without its end ends where the next one begins.
        while (readAhead || recordsFollow())
        {
            Record& current = readAhead ? ahead : record;
            if (!readAhead)
                readRecord(record, dimStyle);
            readAhead = false;
            // A record is found by its name: one without a name is nothing a drawing
            // can use or a file can hold.
            const auto name =
                std::find_if(current.items.begin(), current.items.end(),
                             [](const OdDbDxfItem& item) { return item.code() == 2; });
            if (name == current.items.end() || name->kind() != OdDbDxfItem::kString)
            {
                report(tableName, current.type, L"table record without a name; left out");
                continue;
            }
            // A record belongs to the table it stands in. Some writers give every record
            // one table's handle as its owner: the owner is mended, the record kept.
            if (!tableId.isNull() && current.hasOwner && current.owner != tableId)
            {
                report(current.type, OdDbHandle(current.handle).ascii(),
                       L"owner " + current.owner.getHandle().ascii() +
                           L" is not the table it stands in; the table is its owner");
                current.owner = tableId;
            }
            OdRxClass* pClass = classFor(current.type, current.items);
            if (!leftOutCut(current, pClass))
                addObject(current, pClass, tableId, false);
        }
        if (isZeroPair(m_pair, L"ENDTAB"))
            nextPair();
        else if (!m_atEnd && !m_pAudit)
            fail(L"ENDTAB expected");
        else if (!m_atEnd)
            report(L"TABLES", m_pair.text, L"ENDTAB missing");
    }
}

bool DxfFileReader::isViewport(const OdDbObjectId& id)
{
    OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
    return !pObject.isNull() && pObject->dxfTypeName().iCompare(L"VIEWPORT") == 0;
}

OdDbObjectId DxfFileReader::blockTableForBlocks()
{
    // The database learns its tables once the whole file is read: until then the
    // table read from this file is the one.
    if (!m_pDb->getBlockTableId().isNull())
        return m_pDb->getBlockTableId();
    if (m_blockTable.isNull())
    {
        OdDbObjectPtr pTable = OdDbObject::cast(OdDbBlockTable::desc()->create().get());
        m_blockTable = m_pDb->addOdDbObject(pTable.get());
    }
    return m_blockTable;
}

OdDbObjectId DxfFileReader::restoreBlockRecord(const OdDbObjectId& missing, const OdString& name)
{
    const OdDbObjectId blockTable = blockTableForBlocks();
    const OdDbObjectId named = m_pDb->tableRecordId(blockTable, name);
    if (!named.isNull())
    {
        // The table holds the block under another handle: what names the lost one
        // goes to that record.
        m_blockAliases[missing] = named;
        report(L"BLOCK", name, L"names a block record its table lacks; the record of its name takes it");
        return named;
    }
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    pBlock->setName(name);
    const OdDbObjectId id = m_pDb->addOdDbObject(pBlock.get(), blockTable, missing.getHandle());
    dxfAttachToOwner(blockTable, id);
    report(L"BLOCK_RECORD", name, L"missing from its table; made again");
    return id;
}

OdDbObjectId DxfFileReader::blockRecordNamed(const OdString& name)
{
    const OdDbObjectId blockTable = blockTableForBlocks();
    const OdDbObjectId id = m_pDb->tableRecordId(blockTable, name);
    if (!id.isNull())
        return id;
    // Files before block records name their blocks only in BLOCK groups.
    OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(blockTable.openObject(OdDb::kForWrite).get());
    if (pTable.isNull())
        return OdDbObjectId();
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    pBlock->setName(name);
    return pTable->add(pBlock.get());
}

void DxfFileReader::readBlocks()
{
    Record record;
    while (!m_atEnd && !isSectionEnd(m_pair))
    {
        if (!isZeroPair(m_pair, L"BLOCK"))
        {
            if (!m_pAudit)
                fail(L"BLOCK expected");
            report(L"BLOCKS", m_pair.text, L"skipped");
            while (nextPair() && m_pair.code != 0)
            {
            }
            continue;
        }
        readRecord(record);
        OdDbObjectId btr = record.owner;
        OdString name;
        for (const OdDbDxfItem& item : record.items)
            if (item.code() == 2)
            {
                name = item.text();
                break;
            }
        if ((!record.hasOwner || btr.isNull()) && name.isEmpty())
        {
            // Neither a name nor a record says which block it is: nothing can use it.
            if (!m_pAudit)
                m_pReader->fail(eBadDxfFile, record.line, L"block without a name");
            OdString where;
            where.format(L"line %d", record.line);
            report(L"BLOCK", where, L"block without a name; left out with its entities");
            while (!m_atEnd && m_pair.code == 0 && !isZeroPair(m_pair, L"ENDBLK") &&
                   !isZeroPair(m_pair, L"BLOCK") && !isSectionEnd(m_pair))
                readRecord(record);
            if (isZeroPair(m_pair, L"ENDBLK"))
                readRecord(record);
            continue;
        }
        if (!record.hasOwner || btr.isNull())
        {
            btr = blockRecordNamed(dxfBlockRecordName(name));
            record.hasOwner = true;
            record.owner = btr;
        }
        else if (btr.openObject(OdDb::kForRead, true).isNull() && !name.isEmpty())
        {
            // The block names a record its table lacks: the block, its entities (the
            // viewports of a paper space among them) and its layout keep to it.
            btr = restoreBlockRecord(btr, dxfBlockRecordName(name));
            record.owner = btr;
        }
        if (name.isEmpty())
        {
            // A block begins with its name: one the file lost is its record's.
            OdDbBlockTableRecordPtr pRecord =
                OdDbBlockTableRecord::cast(btr.openObject(OdDb::kForRead, true).get());
            if (!pRecord.isNull() && !pRecord->getName().isEmpty())
            {
                report(L"BLOCK", pRecord->getName(), L"block without its name; its record's taken");
                const auto marker = std::find_if(
                    record.items.begin(), record.items.end(), [](const OdDbDxfItem& item)
                    { return item.code() == 100 && item.text() == L"AcDbBlockBegin"; });
                const auto at = marker == record.items.end() ? record.items.end() : marker + 1;
                record.items.insert(at, OdDbDxfItem(2, pRecord->getName()));
            }
        }
        const OdDbObjectId beginId = addObject(record, classFor(L"BLOCK", record.items), btr, true);
        dxfSetBlockBegin(btr, beginId);
        m_parent = OdDbObjectId();
        while (!m_atEnd && m_pair.code == 0 && !isZeroPair(m_pair, L"ENDBLK") &&
               !isSectionEnd(m_pair))
        {
            readRecord(record);
            addEntity(record, btr);
        }
        if (isZeroPair(m_pair, L"ENDBLK"))
        {
            readRecord(record);
            const OdDbObjectId endId =
                addObject(record, classFor(L"ENDBLK", record.items), btr, true);
            dxfSetBlockEnd(btr, endId);
        }
        else if (!m_atEnd && !m_pAudit)
            fail(L"ENDBLK expected");
        else if (!m_atEnd)
            report(L"BLOCKS", m_pair.text, L"ENDBLK missing");
    }
}

void DxfFileReader::readEntities()
{
    Record record;
    m_parent = OdDbObjectId();
    // Entities are drawn in the order of the file: one that names no block joins its
    // space as it is read, beside those that name it, where the space is known by now.
    const OdDbObjectId blockTable = m_pDb->getBlockTableId().isNull() ? m_blockTable
                                                                      : m_pDb->getBlockTableId();
    const auto spaceNamed = [this, &blockTable](const OdString& name)
    {
        const OdDbObjectId id = m_pDb->tableRecordId(blockTable, name);
        return OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead, true).get()).isNull()
                   ? OdDbObjectId()
                   : id;
    };
    const OdDbObjectId modelSpace = spaceNamed(OdDbBlockTableRecord::modelSpaceStr());
    const OdDbObjectId paperSpace = spaceNamed(OdDbBlockTableRecord::paperSpaceStr());
    while (!m_atEnd && m_pair.code == 0 && !isSectionEnd(m_pair))
    {
        readRecord(record);
        bool paper = false;
        for (const OdDbDxfItem& item : record.items)
            if (item.code() == 67)
            {
                paper = item.integer() == 1;
                break;
            }
        // A viewport belongs on paper, whatever its paper-space flag says.
        const OdDbObjectId space =
            paper || dxfReaderIsType(record.type, L"VIEWPORT") ? paperSpace : modelSpace;
        OdDbObjectId owner;
        const OdDbObjectId id = addEntity(record, space, &owner);
        // Entities that do not name their block go to model or paper space once the
        // whole file is read and the standard blocks exist.
        if (owner.isNull() && !id.isNull())
            m_spaceless.emplace_back(id, paper);
    }
}

void DxfFileReader::readObjects()
{
    Record record;
    // Whether the section's first dictionary was read (kept or not).
    bool firstDictionaryRead = !m_rootDictionary.isNull();
    while (!m_atEnd && m_pair.code == 0 && !isSectionEnd(m_pair))
    {
        readRecord(record);
        const bool dictionary = dxfReaderTextIs(record.type, L"DICTIONARY");
        // The section's first dictionary is the root, whatever owner it names: the
        // owner is cleared, so that no second root is made beside it and its entries
        // stay reachable.
        const bool root = dictionary && !firstDictionaryRead;
        firstDictionaryRead = firstDictionaryRead || dictionary;
        OdRxClass* pClass = classFor(record.type, record.items);
        if (leftOutCut(record, pClass))
            continue;
        if (root && !record.owner.isNull())
        {
            report(record.type, OdDbHandle(record.handle).ascii(),
                   L"root dictionary names owner " + record.owner.getHandle().ascii() +
                       L"; the owner is cleared");
            record.owner = OdDbObjectId();
        }
        const bool ownerless = record.owner.isNull();
        const OdDbObjectId id = addObject(record, pClass, OdDbObjectId(), false);
        if (id.isNull())
            continue;
        if (dictionary)
            m_dictionaries.push_back(id);
        if (root)
            m_rootDictionary = id;
        else if (ownerless)
            m_ownerlessObjects.push_back(id);
    }
}

void DxfFileReader::takeRootDictionary()
{
    if (!m_ownerlessObjects.empty())
    {
        std::sort(m_ownerlessObjects.begin(), m_ownerlessObjects.end());
        for (const OdDbObjectId& dictionaryId : m_dictionaries)
        {
            OdDbDictionaryPtr dictionary =
                OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead, true).get());
            if (dictionary.isNull())
                continue;
            for (const auto& entry : dictionary->entries())
            {
                if (!std::binary_search(m_ownerlessObjects.begin(), m_ownerlessObjects.end(),
                                        entry.second))
                    continue;
                OdDbObjectPtr pEntry = entry.second.openObject(OdDb::kForWrite, true);
                if (!pEntry.isNull() && pEntry->ownerId().isNull())
                    pEntry->setOwnerId(dictionaryId);
            }
        }
    }
    // The standard objects are found or made once this is known: the root is the
    // file's, not a dictionary found by what it holds or made beside it.
    if (!OdDbDictionary::cast(m_rootDictionary.openObject().get()).isNull())
        m_pDb->impl()->namedObjects = m_rootDictionary;
}

void DxfFileReader::closeSequences()
{
    for (const OdDbObjectId& id : m_sequenceParents)
    {
        OdDbObjectPtr pParent = id.openObject(OdDb::kForRead, true);
        if (pParent.isNull())
            continue;
        bool needsEnd = false;
        if (const auto* pPolyline = dynamic_cast<OdDbVertexOwner*>(pParent.get()))
            needsEnd = pPolyline->sequenceEndId().isNull();
        else if (OdDbBlockReference* pInsert = OdDbBlockReference::cast(pParent.get()).get())
        {
            needsEnd = !pInsert->attributeIds().empty() && pInsert->sequenceEndId().isNull();
            const OdDbDxfItems& items = pParent->items();
            for (size_t i = 0; i < items.size() && pInsert->attributeIds().empty(); ++i)
                if (items[i].code() == 66 && items[i].integer() != 0)
                {
                    report(pParent->dxfTypeName(), id.getHandle().ascii(),
                           L"announces attributes and has none; the announcement is taken back");
                    pParent->upgradeOpen();
                    pParent->itemsForUpdate().set(i, OdDbDxfItem(66, OdInt64(0)));
                }
            // The end of a list that holds no attributes would be saved as a SEQEND
            // that nothing before it opens.
            const OdDbObjectId end = pInsert->sequenceEndId();
            if (pInsert->attributeIds().empty() && !end.isNull())
            {
                OdDbObjectPtr pEnd = end.openObject(OdDb::kForWrite, true);
                if (!pEnd.isNull() && !pEnd->isErased())
                    pEnd->erase();
                pParent->upgradeOpen();
                pInsert->setSequenceEndId(OdDbObjectId());
                report(pParent->dxfTypeName(), id.getHandle().ascii(),
                       L"sequence end without attributes; left out");
            }
        }
        if (!needsEnd)
            continue;
        OdDbSequenceEndPtr pEnd = OdDbSequenceEnd::createObject();
        if (OdDbEntity* pEntity = OdDbEntity::cast(pParent.get()).get())
            pEnd->itemsForUpdate().push_back(OdDbDxfItem(8, pEntity->layer()));
        const OdDbObjectId endId = m_pDb->addOdDbObject(pEnd.get(), id);
        dxfAttachToOwner(id, endId);
        report(pParent->dxfTypeName(), id.getHandle().ascii(),
               L"sequence without its end; the end is made");
    }
}

void DxfFileReader::makeDimensionBlocks()
{
    // Those without a block are known before any block is made: a block made for one
    // may take the name another names but the file lacks.
    std::vector<OdDbObjectId> blockless;
    for (const OdDbObjectId& id : m_dimensions)
    {
        OdDbObjectPtr object = id.openObject();
        const auto* pDimension = dynamic_cast<const OdDbDimension*>(object.get());
        if (pDimension != nullptr && pDimension->dimBlockId().isNull())
            blockless.push_back(id);
    }
    DimBlockMaker maker(m_pDb);
    for (const OdDbObjectId& id : blockless)
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        try
        {
            if (auto* pDimension = dynamic_cast<OdDbDimension*>(object.get()))
                maker.make(pDimension);
        }
        catch (const OdError&)
        {
            // The drawing is read all the same: the dimension stays as the file gave it,
            // undrawn as before.
        }
    }
}

void DxfFileReader::linkLayoutsToTheirBlocks()
{
    // A block record and its layout name each other. Some writers leave the records
    // without handles while their layouts name the handles the records had, which the
    // reader may have given to other records: a layout that names a record naming
    // another layout takes the record that names it instead.
    OdDbBlockTablePtr blocks =
        OdDbBlockTable::cast(blockTableForBlocks().openObject(OdDb::kForRead, true).get());
    if (blocks.isNull())
        return;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
    {
        const OdDbObjectId blockId = it->getRecordId();
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead).get());
        if (block.isNull() || block->getLayoutId().isNull())
            continue;
        const OdDbObjectId layoutId = block->getLayoutId();
        OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
        if (layout.isNull() || layout->getBlockTableRecordId() == blockId)
            continue;
        OdDbBlockTableRecordPtr named = OdDbBlockTableRecord::cast(
            layout->getBlockTableRecordId().openObject(OdDb::kForRead).get());
        if (named.isNull() || named->getLayoutId() == layoutId)
            continue;
        layout->setBlockTableRecordId(blockId);
        report(L"LAYOUT", layoutId.getHandle().ascii(),
               L"names the block record of another layout; the record that names it takes it");
    }
}

namespace
{
// The paper of a sheet: its layout's limits, else the box of its viewports' frames.
bool dxfReaderSheetPaper(const OdDbBlockTableRecord& block,
                         const std::vector<OdDbObjectId>& viewports, OdGePoint2d& low,
                         OdGePoint2d& high)
{
    OdDbLayoutPtr layout = OdDbLayout::cast(block.getLayoutId().openObject().get());
    if (!layout.isNull())
    {
        low = layout->getLimMin();
        high = layout->getLimMax();
        if (high.x > low.x && high.y > low.y && std::isfinite(high.x - low.x) &&
            std::isfinite(high.y - low.y))
            return true;
    }
    bool any = false;
    for (const OdDbObjectId& id : viewports)
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
        const OdGePoint3d c = viewport->centerPoint();
        const double w = viewport->width() / 2.0;
        const double h = viewport->height() / 2.0;
        if (!(w > 0.0 && h > 0.0 && std::isfinite(c.x + w) && std::isfinite(c.y + h)))
            continue;
        low = any ? OdGePoint2d(std::min(low.x, c.x - w), std::min(low.y, c.y - h))
                  : OdGePoint2d(c.x - w, c.y - h);
        high = any ? OdGePoint2d(std::max(high.x, c.x + w), std::max(high.y, c.y + h))
                   : OdGePoint2d(c.x + w, c.y + h);
        any = true;
    }
    return any;
}
} // namespace

void DxfFileReader::giveSheetsTheirWindows()
{
    // A sheet's floating viewports without the sheet's own window (a file that lost it
    // or never held it): the window is made, first of the sheet's entities, over its
    // paper, so that what is on the sheet stays objects on it.
    OdDbBlockTablePtr blocks =
        OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject(OdDb::kForRead).get());
    if (blocks.isNull())
        return;
    const OdDbObjectId modelSpace = m_pDb->getModelSpaceId();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
    {
        const OdDbObjectId blockId = it->getRecordId();
        if (blockId == modelSpace)
            continue;
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
        if (block.isNull() || !block->isLayout())
            continue;
        std::vector<OdDbObjectId> viewports;
        bool hasWindow = false;
        for (const OdDbObjectId& id : block->entityIds())
        {
            OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
            if (viewport.isNull())
                continue;
            viewports.push_back(id);
            hasWindow = hasWindow || viewport->isOverallViewport();
        }
        OdGePoint2d low;
        OdGePoint2d high;
        if (viewports.empty() || hasWindow || !dxfReaderSheetPaper(*block, viewports, low, high))
            continue;
        OdDbViewportPtr window = OdDbViewport::createObject();
        const OdGePoint3d center((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0);
        window->setCenterPoint(center);
        window->setWidth(high.x - low.x);
        window->setHeight(high.y - low.y);
        window->setViewCenter(OdGePoint2d(center.x, center.y));
        window->setViewHeight(high.y - low.y);
        window->setOn();
        window->putField(L"AcDbViewport", OdDbDxfItem(69, 1));
        const std::vector<OdDbObjectId> before = block->entityIds();
        const OdDbObjectId made = block->appendOdDbEntity(window.get());
        // First of the sheet: the others follow it in their order.
        for (const OdDbObjectId& id : before)
        {
            block->detachEntityId(id);
            block->attachEntityId(id);
        }
        if (m_pAudit)
            report(L"VIEWPORT", made.getHandle().ascii(),
                   L"the sheet's own viewport was missing; made over its paper");
    }
}

void DxfFileReader::finish()
{
    // A file that names no release is one of R12 unless it holds what R12 lacks: then
    // it is kept in the release drawings are written in, which holds it.
    int version = m_pReader->version();
    if (!m_releaseNamed && m_laterContent)
        version = std::max(version, int(OdDb::kDHL_CURRENT));
    m_pDb->setOriginalFileVersion(OdDb::DwgVersion(version));
    takeRootDictionary();
    // Files before R13 may leave out every table and hold no objects section: what
    // they lack is made, but is no repair to report.
    // Layouts that name a block record by a handle its table lacks take the record of
    // the block's name, before dead layouts are dropped.
    if (!m_blockAliases.empty())
    {
        OdDbDictionaryPtr layouts =
            OdDbDictionary::cast(m_pDb->getLayoutDictionaryId(false).openObject().get());
        if (!layouts.isNull())
            for (const auto& [name, id] : layouts->entries())
            {
                OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
                if (layout.isNull())
                    continue;
                const auto alias = m_blockAliases.find(layout->getBlockTableRecordId());
                if (alias != m_blockAliases.end())
                    layout->setBlockTableRecordId(alias->second);
            }
    }
    linkLayoutsToTheirBlocks();
    m_pDb->ensureStandardObjects(m_pReader->version() >= 19 ? m_pAudit : nullptr);
    closeSequences();
    for (const auto& [id, paper] : m_spaceless)
    {
        // A viewport belongs on paper, whatever its paper-space flag says.
        const OdDbObjectId space = paper || isViewport(id) ? m_pDb->getPaperSpaceId()
                                                           : m_pDb->getModelSpaceId();
        OdDbObjectPtr pEntity = id.openObject(OdDb::kForWrite, true);
        if (pEntity.isNull() || space.isNull())
            continue;
        pEntity->setOwnerId(space);
        dxfAttachToOwner(space, id);
    }
    for (auto [owner, child] : m_pendingOwners)
    {
        if (const auto alias = m_blockAliases.find(owner); alias != m_blockAliases.end())
        {
            OdDbObjectPtr pChild = child.openObject(OdDb::kForWrite, true);
            if (!pChild.isNull())
                pChild->setOwnerId(alias->second);
            owner = alias->second;
        }
        const bool ownerFound = !owner.openObject(OdDb::kForRead, true).isNull();
        if (ownerFound && dxfAttachToOwner(owner, child))
            continue;
        OdDbObjectPtr pChild = child.openObject(OdDb::kForWrite, true);
        if (pChild.isNull())
            continue;
        const OdString problem = L"owner " + owner.getHandle().ascii() +
                                 (ownerFound ? L" cannot hold it" : L" is missing");
        if (!pChild->isKindOf(OdDbEntity::desc()))
        {
            // A record filed under another table: nothing reaches it there.
            if (ownerFound)
                report(pChild->dxfTypeName(), child.getHandle().ascii(), problem + L"; left out");
            continue;
        }
        // An entity whose block is missing would be lost on saving: model space takes
        // it, or paper space when it is a viewport (which model space cannot hold) or
        // says it is on paper.
        bool paper = isViewport(child);
        for (const OdDbDxfItem& item : pChild->items())
            if (item.code() == 67)
            {
                paper = paper || item.integer() == 1;
                break;
            }
        const OdDbObjectId space = paper ? m_pDb->getPaperSpaceId() : m_pDb->getModelSpaceId();
        report(pChild->dxfTypeName(), child.getHandle().ascii(),
               problem + (paper ? L"; moved to paper space" : L"; moved to model space"));
        pChild->setOwnerId(space);
        dxfAttachToOwner(space, child);
    }
    // Past the last handle there is, the database's seed starts again low by itself.
    const OdUInt64 pastMax =
        m_maxHandle == std::numeric_limits<OdUInt64>::max() ? 0 : m_maxHandle + 1;
    const OdUInt64 seed = std::max<OdUInt64>(m_fileHandseed, pastMax);
    if (seed > OdUInt64(m_pDb->handseed()))
        m_pDb->setHandseed(OdDbHandle(seed));
    makeDimensionBlocks();
    for (const OdDbObjectId& id : m_viewportsWithXData)
        dxfViewportViewFromXData(m_pDb, id);
    giveSheetsTheirWindows();
    if (!m_pAudit)
        return;
    // References to handles that no object took.
    for (const OdDbObjectId& id : m_pDb->allObjectIds())
    {
        OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
        if (pObject.isNull())
            continue;
        for (const OdDbDxfItem& item : pObject->items())
        {
            if (item.kind() != OdDbDxfItem::kObjectId || !item.id())
                continue;
            const OdDbObjectId target(item.id());
            if (target.openObject(OdDb::kForRead, true).isNull())
            {
                OdString value;
                value.format(L"group %d: handle %ls", item.code(),
                             target.getHandle().ascii().c_str());
                m_pAudit->errorsFound(1);
                m_pAudit->printError(pObject.get(), value, OdString(L"no object has this handle"),
                                     OdString(L"kept"));
            }
        }
    }
}
