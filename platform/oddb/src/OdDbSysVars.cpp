// System-variable dictionary entries of the library ("ODDB_SYSVARDICT"): header
// variables marked dictEntry and the taken-over variables; getSysVar/setSysVar;
// the dictionary-entry mapping of CTAB.

#include "DxfActiveView.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarConv.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdDb/OdDbUnitsFormatter.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdSysVarInfo.h>
#include <OdRoot/OdTimeStamp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace
{
void sysVarCheckRange(const OdString& name, OdDbHvKind kind, const OdResBuf* rb,
                      bool wholeNumbersOnly = false);

OdRxDictionaryPtr sysVarDict()
{
    return OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
}

OdDbViewportTableRecordPtr activeVport(const OdDbDatabase* pDb,
                                       OdDb::OpenMode mode = OdDb::kForRead)
{
    const OdDbObjectId id = pDb->tableRecordId(pDb->getViewportTableId(), OdString(L"*Active"));
    return OdDbViewportTableRecord::cast(id.openObject(mode).get());
}

// The active viewport as the host shows it: the view variables follow what is on the
// screen, which changes no record; the record itself where nothing is shown.
OdDbViewportTableRecordPtr shownVport(const OdDbDatabase* pDb)
{
    OdDbObjectId id;
    OdDbViewportTableRecordPtr shown =
        dxfShownActiveViewport(const_cast<OdDbDatabase*>(pDb), id);
    return shown.isNull() ? activeVport(pDb) : shown;
}

OdDbViewportTableRecordPtr vportForWrite(OdDbDatabase* pDb)
{
    OdDbViewportTableRecordPtr vp = activeVport(pDb, OdDb::kForWrite);
    if (vp.isNull())
        throw OdError(eNotApplicable);
    return vp;
}

OdResBufPtr rbShort(OdInt64 v)
{
    return OdResBuf::newRb(OdResBuf::kRtShort, int(v));
}
OdResBufPtr rbReal(double v)
{
    return OdResBuf::newRb(OdResBuf::kRtDouble, v);
}
OdResBufPtr rbText(const OdString& v)
{
    return OdResBuf::newRb(OdResBuf::kRtString, v);
}
OdResBufPtr rbPoint2d(const OdGePoint2d& p)
{
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtPoint);
    rb->setCoords(p.x, p.y, 0.0);
    return rb;
}
OdResBufPtr rbPoint3d(double x, double y, double z)
{
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRt3dPoint);
    rb->setCoords(x, y, z);
    return rb;
}

OdInt64 asInt(const OdResBuf* rb, const OdChar* name)
{
    if (!rb)
        throw OdError_InvalidSysvarValue(OdString(name));
    if (rb->storage() == OdResBuf::Storage::Integer)
        return rb->getInt64();
    if (rb->storage() == OdResBuf::Storage::Double)
        return oddb::hvWholeNumber(OdString(name), rb->getDouble());
    throw OdError_InvalidSysvarValue(OdString(name));
}

bool asFlag(const OdResBuf* rb, const OdChar* name)
{
    sysVarCheckRange(OdString(name), OdDbHvKind::Bool, rb);
    return asInt(rb, name) != 0;
}

OdInt16 asShort(const OdResBuf* rb, const OdChar* name)
{
    sysVarCheckRange(OdString(name), OdDbHvKind::Int16, rb);
    return OdInt16(asInt(rb, name));
}

double asReal(const OdResBuf* rb, const OdChar* name)
{
    if (rb && rb->storage() == OdResBuf::Storage::Double)
    {
        if (!std::isfinite(rb->getDouble()))
            throw OdError_InvalidSysvarValue(OdString(name));
        return rb->getDouble();
    }
    return double(asInt(rb, name));
}

OdGePoint2d asPoint2d(const OdResBuf* rb, const OdChar* name)
{
    if (!rb || rb->storage() != OdResBuf::Storage::Point || !std::isfinite(rb->coords()[0]) ||
        !std::isfinite(rb->coords()[1]))
        throw OdError_InvalidSysvarValue(OdString(name));
    return OdGePoint2d(rb->coords()[0], rb->coords()[1]);
}

OdString fileOf(const OdDbDatabase* pDb)
{
    return pDb->getFilename();
}

int lastSlash(const OdString& path)
{
    int pos = -1;
    for (int i = 0; i < path.getLength(); ++i)
    {
        if (path[i] == L'/' || path[i] == L'\\')
            pos = i;
    }
    return pos;
}

// Taken-over variables: get and set functions. Those kept on the active viewport come from
// one table; the fallback answers when the drawing has none.
#define ODDB_VPORT_GET(name, rbFn, getter, fallback)                                               \
    OdResBufPtr get_##name(const OdDbDatabase* db)                                                 \
    {                                                                                              \
        auto vp = activeVport(db);                                                                 \
        return rbFn(vp.isNull() ? fallback : vp->getter());                                        \
    }
#define ODDB_VPORT_VAR(name, rbFn, getter, fallback, setter, asFn)                                 \
    ODDB_VPORT_GET(name, rbFn, getter, fallback)                                                   \
    void set_##name(OdDbDatabase* db, const OdResBuf* rb)                                          \
    {                                                                                              \
        /* Listeners follow these by name as they follow header variables. */                     \
        const auto value = asFn(rb, L"" #name);                                                    \
        db->fireHeaderSysVarWillChange(OdString(L"" #name));                                       \
        vportForWrite(db)->setter(value);                                                          \
        db->fireHeaderSysVarChanged(OdString(L"" #name));                                          \
    }
ODDB_VPORT_GET(BACKZ, rbReal, backClipDistance, 0.0)
ODDB_VPORT_GET(FRONTZ, rbReal, frontClipDistance, 0.0)
ODDB_VPORT_VAR(GRIDMODE, rbShort, gridEnabled, false, setGridEnabled, asFlag)
ODDB_VPORT_VAR(GRIDUNIT, rbPoint2d, gridIncrements, OdGePoint2d(0.5, 0.5), setGridIncrements,
               asPoint2d)
ODDB_VPORT_VAR(PERSPECTIVE, rbShort, perspectiveEnabled, false, setPerspectiveEnabled, asFlag)
ODDB_VPORT_VAR(SNAPANG, rbReal, snapAngle, 0.0, setSnapAngle, asReal)
ODDB_VPORT_VAR(SNAPBASE, rbPoint2d, snapBase, OdGePoint2d(), setSnapBase, asPoint2d)
ODDB_VPORT_VAR(SNAPISOPAIR, rbShort, snapPair, 0, setSnapPair, asShort)
ODDB_VPORT_VAR(SNAPMODE, rbShort, snapEnabled, false, setSnapEnabled, asFlag)
ODDB_VPORT_VAR(SNAPSTYL, rbShort, isometricSnapEnabled, false, setIsometricSnapEnabled, asFlag)
ODDB_VPORT_VAR(SNAPUNIT, rbPoint2d, snapIncrements, OdGePoint2d(0.5, 0.5), setSnapIncrements,
               asPoint2d)
ODDB_VPORT_VAR(UCSFOLLOW, rbShort, ucsFollow, false, setUcsFollow, asFlag)
ODDB_VPORT_VAR(UCSICON, rbShort, ucsIcon, 3, setUcsIcon, asShort)
ODDB_VPORT_VAR(UCSVP, rbShort, isUcsSavedWithViewport, true, setUcsPerViewport, asFlag)
ODDB_VPORT_GET(VIEWMODE, rbShort, viewMode, 0)
OdResBufPtr get_VIEWSIZE(const OdDbDatabase* db)
{
    auto vp = shownVport(db);
    return rbReal(vp.isNull() ? 9.0 : vp->height());
}
ODDB_VPORT_GET(VIEWTWIST, rbReal, viewTwist, 0.0)
#undef ODDB_VPORT_VAR
#undef ODDB_VPORT_GET

OdResBufPtr get_CTAB(const OdDbDatabase* db)
{
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtEntName);
    rb->setObjectId(db->currentLayoutId());
    return rb;
}
void set_CTAB(OdDbDatabase* db, const OdResBuf* rb)
{
    if (!rb)
        throw OdError_InvalidSysvarValue(OdString(L"CTAB"));
    if (rb->storage() == OdResBuf::Storage::String)
        oddbLayoutManager()->setCurrentLayout(rb->getString(), db);
    else if (rb->storage() == OdResBuf::Storage::ObjectId)
        oddbLayoutManager()->setCurrentLayoutId(OdDbObjectId(rb->stub()));
    else
        throw OdError_InvalidSysvarValue(OdString(L"CTAB"));
}
void map_CTAB(OdDbDatabase* db, OdResBuf* rb, int direction)
{
    map_type_DICT_ITEM_ID(db, db->getLayoutDictionaryId(false), rb, direction, L"Model");
}
OdResBufPtr get_CPLOTSTYLE(const OdDbDatabase* db)
{
    return rbText(db->impl()->cplotstyle);
}
void set_CPLOTSTYLE(OdDbDatabase* db, const OdResBuf* rb)
{
    if (!rb || rb->storage() != OdResBuf::Storage::String)
        throw OdError_InvalidSysvarValue(OdString(L"CPLOTSTYLE"));
    db->impl()->cplotstyle = rb->getString();
}
OdResBufPtr get_CVPORT(const OdDbDatabase* db)
{
    // The header value itself: a host that overrides getCVPORT reads its value through
    // this getter, so a virtual call here would come straight back.
    return rbShort(db->OdDbDatabase::getCVPORT());
}
void set_CVPORT(OdDbDatabase* db, const OdResBuf* rb)
{
    const int value = asShort(rb, L"CVPORT");
    db->fireHeaderSysVarWillChange(OdString(L"CVPORT"));
    db->setHeaderVar(OdString(L"CVPORT"), {OdDbDxfItem(70, value)});
    db->fireHeaderSysVarChanged(OdString(L"CVPORT"));
}
OdResBufPtr get_DWGNAME(const OdDbDatabase* db)
{
    const OdString path = fileOf(db);
    if (path.isEmpty())
        return rbText(OdString(L"Drawing1.dwg"));
    return rbText(path.mid(lastSlash(path) + 1));
}
OdResBufPtr get_DWGPREFIX(const OdDbDatabase* db)
{
    const OdString path = fileOf(db);
    const int slash = lastSlash(path);
    return rbText(slash < 0 ? OdString() : path.left(slash + 1));
}
OdResBufPtr get_DWGTITLED(const OdDbDatabase* db)
{
    return rbShort(fileOf(db).isEmpty() ? 0 : 1);
}
OdResBufPtr get_SYSCODEPAGE(const OdDbDatabase*)
{
    OdCodePageId cp = CP_ANSI_1252;
    if (OdRxSystemServices* services = odSystemServices())
        cp = services->systemCodePage();
    OdString desc;
    OdCharMapper::codepageIdToDesc(cp, desc);
    return rbText(desc);
}
OdResBufPtr get_TARGET(const OdDbDatabase* db)
{
    auto vp = shownVport(db);
    const OdGePoint3d t = vp.isNull() ? OdGePoint3d() : vp->target();
    return rbPoint3d(t.x, t.y, t.z);
}
OdResBufPtr get_VIEWCTR(const OdDbDatabase* db)
{
    auto vp = shownVport(db);
    const OdGePoint2d c = vp.isNull() ? OdGePoint2d() : vp->centerPoint();
    return rbPoint3d(c.x, c.y, 0.0);
}
OdResBufPtr get_VIEWDIR(const OdDbDatabase* db)
{
    auto vp = shownVport(db);
    const OdGeVector3d d = vp.isNull() ? OdGeVector3d(0, 0, 1) : vp->viewDirection();
    return rbPoint3d(d.x, d.y, d.z);
}
OdResBufPtr get_WORLDUCS(const OdDbDatabase* db)
{
    const bool world = db->getUCSXDIR() == OdGeVector3d(1, 0, 0) &&
                       db->getUCSYDIR() == OdGeVector3d(0, 1, 0) &&
                       db->getUCSORG() == OdGePoint3d(0, 0, 0);
    return rbShort(world ? 1 : 0);
}
OdResBufPtr get_LOGINNAME(const OdDbDatabase*)
{
    const char* user = std::getenv("USER");
    return rbText(OdString(user ? user : "user"));
}
double julianNow()
{
    OdTimeStamp now(OdTimeStamp::kInitLocalTime);
    return now.julianFraction();
}
OdResBufPtr get_DATE(const OdDbDatabase*)
{
    return rbReal(julianNow());
}
OdResBufPtr get_CDATE(const OdDbDatabase*)
{
    OdTimeStamp now(OdTimeStamp::kInitLocalTime);
    short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
    now.getDate(month, day, year);
    now.getTime(hour, minute, second, msec);
    // yyyymmdd.hhmmsscc
    const double date = year * 10000.0 + month * 100.0 + day;
    const double time =
        hour / 100.0 + minute / 10000.0 + second / 1000000.0 + (msec / 10) / 100000000.0;
    return rbReal(date + time);
}
OdResBufPtr get_IMAGEFRAME(const OdDbDatabase* db)
{
    return rbShort(db->impl()->imageFrame);
}
void set_IMAGEFRAME(OdDbDatabase* db, const OdResBuf* rb)
{
    db->impl()->imageFrame = asShort(rb, L"IMAGEFRAME");
}
OdResBufPtr get_OLEFRAME(const OdDbDatabase* db)
{
    return OdResBuf::newRb(280, int(db->impl()->oleFrame));
}
void set_OLEFRAME(OdDbDatabase* db, const OdResBuf* rb)
{
    sysVarCheckRange(OdString(L"OLEFRAME"), OdDbHvKind::Int8, rb);
    db->impl()->oleFrame = OdInt8(asInt(rb, L"OLEFRAME"));
}

// Header entries marked dictEntry: read the item, write through the typed setter;
// the entries without typed accessors write the header item themselves.
#define ODDB_HEADER_VAR_GET(name, code, type, dflt)                                                \
    OdResBufPtr hget_##name(const OdDbDatabase* db)                                                \
    {                                                                                              \
        const OdDbDxfItems* items = db->headerVar(OdString(L"" #name));                            \
        return oddb::hvItemToRb(OdDbHv_##type::kind,                                               \
                                items && !items->empty()                                           \
                                    ? items->front()                                               \
                                    : oddb::hvDefaultItem<OdDbHv_##type>(code, dflt));             \
    }
#define ODDB_HEADER_VAR(name, code, type, dflt, dict)                                              \
    ODDB_HEADER_VAR_GET(name, code, type, dflt)                                                    \
    void hset_##name(OdDbDatabase* db, const OdResBuf* rb)                                         \
    {                                                                                              \
        sysVarCheckRange(OdString(L"" #name), OdDbHv_##type::kind, rb);                            \
        db->set##name(oddb::hvFromRb<OdDbHv_##type>(db, OdString(L"" #name), rb));                 \
    }
#define ODDB_HEADER_VAR_BY_NAME(name, code, type, dflt, dict)                                      \
    ODDB_HEADER_VAR_GET(name, code, type, dflt)                                                    \
    void hset_##name(OdDbDatabase* db, const OdResBuf* rb)                                         \
    {                                                                                              \
        sysVarCheckRange(OdString(L"" #name), OdDbHv_##type::kind, rb);                            \
        db->setHeaderItem(OdString(L"" #name),                                                     \
                          oddb::hvToItem<OdDbHv_##type>(                                           \
                              db, code, oddb::hvFromRb<OdDbHv_##type>(db, OdString(L"" #name), rb))); \
    }
#include <OdDb/OdDbHeaderVarDefs.def>
#undef ODDB_HEADER_VAR_BY_NAME
#undef ODDB_HEADER_VAR
#undef ODDB_HEADER_VAR_GET

// The values the header, dimension and view variables take when they are set by name:
// each variable's row, else what its kind holds (an on/off value 0 or 1, an integer
// of its width, a colour index, a lineweight code); a variable of a kind without a row
// takes any value of the kind. Values read from a drawing file are not checked here.
constexpr double kNoLimit = HUGE_VAL;
constexpr double kPdModes[] = {0, 1, 2, 3, 4, 32, 33, 34, 35, 36, 64, 65, 66, 67, 68,
                               96, 97, 98, 99, 100};
constexpr double kSplineTypes[] = {5, 6};
constexpr double kSurfaceTypes[] = {5, 6, 8};
constexpr double kLineWeights[] = {-3, -2, -1, 0,  5,  9,   13,  15,  18,  20,  25,  30,
                                   35, 40, 50, 53, 60, 70,  80,  90,  100, 106, 120, 140,
                                   158, 200, 211};
constexpr double kTwoPi = 6.283185307179586;

struct SysVarRange
{
    const OdChar* name;
    double low;
    double high;
    bool lowIncluded = true;
    const double* list = nullptr;
    std::size_t listSize = 0;
};
template <std::size_t N> constexpr SysVarRange oneOf(const OdChar* name, const double (&list)[N])
{
    return {name, 0, 0, true, list, N};
}
constexpr SysVarRange kSysVarRanges[] = {
    // Header variables: units, drawing aids, sizes and scales.
    {L"ATTMODE", 0, 2},         {L"LUNITS", 1, 5},          {L"LUPREC", 0, 8},
    {L"AUNITS", 0, 4},          {L"AUPREC", 0, 8},          oneOf(L"PDMODE", kPdModes),
    oneOf(L"SPLINETYPE", kSplineTypes), {L"SURFTAB1", 2, 32766}, {L"SURFTAB2", 2, 32766},
    oneOf(L"SURFTYPE", kSurfaceTypes), {L"SURFU", 0, 200}, {L"SURFV", 0, 200},
    {L"SHADEDGE", 0, 3},        {L"SHADEDIF", 0, 100},      {L"MAXACTVP", 2, 64},
    {L"UNITMODE", 0, 1},        {L"CMLJUST", 0, 2},         {L"PROXYGRAPHICS", 0, 1},
    {L"ENDCAPS", 0, 3},         {L"JOINSTYLE", 0, 3},       {L"INSUNITS", 0, 24},
    {L"SORTENTS", 0, 127},      {L"INDEXCTL", 0, 3},        {L"HIDETEXT", 0, 1},
    {L"XCLIPFRAME", 0, 2},      {L"HALOGAP", 0, 100},       {L"OBSCOLOR", 0, 257},
    {L"OBSLTYPE", 0, 11},       {L"INTERSECTIONDISPLAY", 0, 1},
    {L"INTERSECTIONCOLOR", 0, 257}, {L"DIMASSOC", 0, 2},    {L"BINDTYPE", 0, 1},
    {L"LTSCALE", 0, kNoLimit, false}, {L"TEXTSIZE", 0, kNoLimit, false},
    {L"CELTSCALE", 0, kNoLimit, false}, {L"SKETCHINC", 0, kNoLimit, false},
    {L"TRACEWID", 0, kNoLimit}, {L"FILLETRAD", 0, kNoLimit}, {L"CHAMFERA", 0, kNoLimit},
    {L"CHAMFERB", 0, kNoLimit}, {L"CHAMFERC", 0, kNoLimit}, {L"CHAMFERD", 0, kTwoPi},
    {L"PLINEWID", 0, kNoLimit}, {L"PSVPSCALE", 0, kNoLimit},
    // View variables kept on the active viewport, and the current viewport's number.
    {L"SNAPISOPAIR", 0, 2},     {L"UCSICON", 0, 3},         {L"CVPORT", 1, 32767},
    {L"IMAGEFRAME", 0, 2},      {L"OLEFRAME", 0, 2},
    // Dimension variables.
    {L"DIMSCALE", 0, kNoLimit}, {L"DIMASZ", 0, kNoLimit},   {L"DIMEXO", 0, kNoLimit},
    {L"DIMDLI", 0, kNoLimit},   {L"DIMEXE", 0, kNoLimit},   {L"DIMRND", 0, kNoLimit},
    {L"DIMDLE", 0, kNoLimit},   {L"DIMFXL", 0, kNoLimit},
    {L"DIMJOGANG", 0.08726646259971647, 1.5707963267948966},
    {L"DIMTXT", 0, kNoLimit, false}, {L"DIMTSZ", 0, kNoLimit},
    {L"DIMALTF", 0, kNoLimit, false}, {L"DIMTFAC", 0, kNoLimit, false},
    {L"DIMALTRND", 0, kNoLimit}, {L"DIMMZF", 0, kNoLimit, false},
    {L"DIMALTMZF", 0, kNoLimit, false},
    {L"DIMTFILL", 0, 2},        {L"DIMTFILLCLR", 0, 256},   {L"DIMTAD", 0, 4},
    {L"DIMZIN", 0, 15},         {L"DIMAZIN", 0, 3},         {L"DIMARCSYM", 0, 2},
    {L"DIMALTD", 0, 8},         {L"DIMADEC", -1, 8},        {L"DIMUNIT", 1, 8},
    {L"DIMDEC", 0, 8},          {L"DIMTDEC", 0, 8},         {L"DIMALTU", 1, 8},
    {L"DIMALTTD", 0, 8},        {L"DIMAUNIT", 0, 4},        {L"DIMFRAC", 0, 2},
    {L"DIMLUNIT", 1, 6},        {L"DIMTMOVE", 0, 2},        {L"DIMJUST", 0, 4},
    {L"DIMTOLJ", 0, 2},         {L"DIMTZIN", 0, 15},        {L"DIMALTZ", 0, 15},
    {L"DIMALTTZ", 0, 15},       {L"DIMFIT", 0, 5},          {L"DIMATFIT", 0, 3},
};

// The number a value carries; the error for a value of another kind.
double sysVarNumber(const OdString& name, const OdResBuf* rb)
{
    if (rb == nullptr)
        throw OdError_InvalidSysvarValue(name);
    if (rb->storage() == OdResBuf::Storage::Double)
        return rb->getDouble();
    if (rb->storage() == OdResBuf::Storage::Integer)
        return double(rb->getInt64());
    throw OdError_InvalidSysvarValue(name);
}

// The values a variable of the kind takes: its row's, else the kind's own; unknown for
// a kind that is no number.
OdSysVarLimits sysVarLimits(const OdString& name, OdDbHvKind kind)
{
    const bool integral = kind != OdDbHvKind::Real;
    for (const SysVarRange& range : kSysVarRanges)
    {
        if (name != range.name)
            continue;
        if (range.list != nullptr)
            return OdSysVarLimits::oneOf(std::vector<double>(range.list, range.list + range.listSize));
        return integral ? OdSysVarLimits::integers(range.low, range.high)
                        : OdSysVarLimits::reals(range.low, range.high, range.lowIncluded);
    }
    switch (kind)
    {
    case OdDbHvKind::Bool:
    case OdDbHvKind::Measure:
        return OdSysVarLimits::integers(0, 1);
    case OdDbHvKind::Int8:
        return OdSysVarLimits::integers(-128, 127);
    case OdDbHvKind::Int16:
        return OdSysVarLimits::integers(-32768, 32767);
    case OdDbHvKind::Int32:
        return OdSysVarLimits::integers(-2147483648.0, 2147483647.0);
    case OdDbHvKind::Color:
        return OdSysVarLimits::integers(0, 256);
    case OdDbHvKind::LWeight:
        return OdSysVarLimits::oneOf(std::vector<double>(std::begin(kLineWeights), std::end(kLineWeights)));
    case OdDbHvKind::Real:
        return OdSysVarLimits::reals(-kNoLimit, kNoLimit);
    default:
        return OdSysVarLimits();
    }
}

// Refuses a number outside the variable's limits, naming them. A real given for an
// integer variable counts by its whole part, as the setter takes it; a dimension
// variable takes whole numbers only.
void sysVarCheckRange(const OdString& name, OdDbHvKind kind, const OdResBuf* rb,
                      bool wholeNumbersOnly)
{
    const OdSysVarLimits limits = sysVarLimits(name, kind);
    if (limits.kind == OdSysVarLimits::Kind::kUnknown)
        return;
    double value = sysVarNumber(name, rb);
    const bool integral = kind != OdDbHvKind::Real;
    if (integral && !wholeNumbersOnly)
        value = std::trunc(value);
    if (!std::isfinite(value) || (integral && value != std::floor(value)) || !limits.accepts(value))
        throw OdError_InvalidSysvarValue(name, limits);
}

// The arrowheads every drawing knows by name, whether or not their blocks exist yet.
bool dimVarStandardArrow(const OdString& text)
{
    static const OdChar* const kArrows[] = {
        L"_CLOSEDFILLED", L"_CLOSEDBLANK", L"_CLOSED",    L"_DOT",       L"_ARCHTICK",
        L"_OBLIQUE",      L"_OPEN",        L"_ORIGIN",    L"_ORIGIN2",   L"_OPEN90",
        L"_OPEN30",       L"_DOTSMALL",    L"_DOTBLANK",  L"_SMALL",     L"_BOXBLANK",
        L"_BOXFILLED",    L"_DATUMBLANK",  L"_DATUMFILLED", L"_INTEGRAL", L"_NONE"};
    const OdString underscored = text.getLength() > 0 && text[0] == L'_' ? text : OdString(L"_") + text;
    for (const OdChar* arrow : kArrows)
        if (underscored.iCompare(arrow) == 0)
            return true;
    return false;
}

template <class Tr> void dimVarSet(OdDbDatabase* db, const OdString& name, const OdResBuf* rb,
                                   void (OdDbDatabase::*setter)(const typename Tr::T&))
{
    constexpr OdDbHvKind kind = Tr::kind;
    if constexpr (kind == OdDbHvKind::BlockId || kind == OdDbHvKind::LtypeId)
    {
        // No arrowhead or line type is written as an empty name ("." for an arrowhead);
        // a standard arrowhead is kept by its name, its block made when it is drawn.
        if (rb != nullptr && rb->storage() == OdResBuf::Storage::String)
        {
            const OdString text = rb->getString();
            const bool none = text.isEmpty() || (kind == OdDbHvKind::BlockId && text == L".");
            if (none || (kind == OdDbHvKind::BlockId && dimVarStandardArrow(text) &&
                         oddb::hvLookup(db, kind, text).isNull()))
            {
                db->setHeaderItem(name, OdDbDxfItem(oddb::hvHeaderCode(kind), none ? OdString() : text));
                return;
            }
        }
    }
    sysVarCheckRange(name, kind, rb, true);
    (db->*setter)(oddb::hvFromRb<Tr>(db, name, rb));
}

#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    OdResBufPtr dget_##NAME(const OdDbDatabase* db)                                                \
    {                                                                                              \
        const OdDbDxfItems* items = db->headerVar(OdString(L"" #NAME));                            \
        return oddb::hvItemToRb(                                                                   \
            OdDbHv_##type::kind,                                                                   \
            items && !items->empty()                                                               \
                ? items->front()                                                                   \
                : oddb::hvDefaultItem<OdDbHv_##type>(oddb::hvHeaderCode(OdDbHv_##type::kind), dflt)); \
    }                                                                                              \
    void dset_##NAME(OdDbDatabase* db, const OdResBuf* rb)                                         \
    {                                                                                              \
        dimVarSet<OdDbHv_##type>(db, OdString(L"" #NAME), rb, &OdDbDatabase::set##NAME);           \
    }
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR

// DIMDSEP, the decimal separator, is kept as a character code and read and set as
// the one-character text it stands for.
OdResBufPtr dget_DIMDSEP_text(const OdDbDatabase* db)
{
    const OdChar text[2] = {OdChar(std::max<OdInt16>(db->getDIMDSEP(), 0)), 0};
    return rbText(OdString(text));
}
void dset_DIMDSEP_text(OdDbDatabase* db, const OdResBuf* rb)
{
    if (rb == nullptr || rb->storage() != OdResBuf::Storage::String || rb->getString().getLength() != 1)
        throw OdError_InvalidSysvarValue(OdString(L"DIMDSEP"));
    db->setDIMDSEP(OdInt16(rb->getString()[0]));
}

// An object id read from a drawing (a selected object's layer or style) turns into the
// name of that record, the form the variable is typed in; other values stay as they are.
void map_RECORD_NAME(OdDbDatabase*, OdResBuf* rb, int direction)
{
    if (direction != 0 || rb == nullptr || rb->restype() != 330)
        return;
    const OdDbObjectId id = rb->getObjectId(nullptr);
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
        return;
    OdString name;
    if (OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::cast(object).get())
        name = record->getName();
    else if (OdDbDictionary* owner =
                 OdDbDictionary::cast(object->ownerId().openObject().get()).get())
        name = owner->nameAt(id);
    if (name.isEmpty())
        return;
    rb->setRestype(OdResBuf::kRtString);
    rb->setString(name);
}

// A colour value (5011) turns into the text a colour is typed as: BYLAYER, BYBLOCK, the
// colour number or red,green,blue (the formatter's text without its true-colour mark,
// which the colour prompt does not read).
void map_COLOR(OdDbDatabase*, OdResBuf* rb, int direction)
{
    if (direction != 0 || rb == nullptr || rb->restype() != 5011)
        return;
    OdCmColor color;
    color.setColor(OdUInt32(rb->getInt64()));
    OdString text = OdDbUnitsFormatter::formatColor(color);
    const OdString trueColorMark(L"RGB:");
    if (color.isByColor() && text.left(trueColorMark.getLength()) == trueColorMark)
        text = text.mid(trueColorMark.getLength());
    rb->setRestype(OdResBuf::kRtString);
    rb->setString(text);
}

// CECOLOR as programs read and write it: text, "BYLAYER", "BYBLOCK", the colour number
// or "RGB:r,g,b" for a true colour.
OdResBufPtr get_CECOLOR_text(const OdDbDatabase* db)
{
    return OdResBuf::newRb(OdResBuf::kRtString, OdDbUnitsFormatter::formatColor(db->getCECOLOR()));
}

// The number written in text, one to three digits, at most limit; -1 for any other text.
int cecolorNumber(const std::wstring& text, int limit)
{
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return -1;
    const int number = std::stoi(text);
    return number <= limit ? number : -1;
}

// The true colour of "RGB:r,g,b" (text in upper case), each part 0 to 255.
bool cecolorTrueColorOfText(const std::wstring& text, OdCmColor& color)
{
    const std::wstring mark(L"RGB:");
    if (text.compare(0, mark.size(), mark) != 0)
        return false;
    int parts[3] = {-1, -1, -1};
    std::size_t start = mark.size();
    for (int& part : parts)
    {
        if (start > text.size())
            return false;
        const std::size_t end = std::min(text.find(L',', start), text.size());
        part = cecolorNumber(text.substr(start, end - start), 255);
        if (part < 0)
            return false;
        start = end + 1;
    }
    if (start <= text.size())
        return false;
    color.setRGB(OdUInt8(parts[0]), OdUInt8(parts[1]), OdUInt8(parts[2]));
    return true;
}

// The colour a CECOLOR text stands for: BYLAYER (256), BYBLOCK (0), a number, the name
// of one of the first seven colours, in any case, or RGB:r,g,b; false for any other text.
bool cecolorOfText(const OdString& typed, OdCmColor& color)
{
    std::wstring text(typed.c_str());
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    text.erase(0, first);
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = wchar_t(c - L'a' + L'A');
    static const struct
    {
        const wchar_t* name;
        int index;
    } kNamed[] = {{L"BYLAYER", 256}, {L"BYBLOCK", 0},  {L"RED", 1},     {L"YELLOW", 2},
                  {L"GREEN", 3},     {L"CYAN", 4},     {L"BLUE", 5},    {L"MAGENTA", 6},
                  {L"WHITE", 7}};
    int index = cecolorNumber(text, 256);
    for (const auto& named : kNamed)
        if (text == named.name)
            index = named.index;
    if (index >= 0)
    {
        color.setColorIndex(OdInt16(index));
        return true;
    }
    return cecolorTrueColorOfText(text, color);
}

// Takes such a text, or, as it always has, a colour number from 0 to 256.
void set_CECOLOR_text(OdDbDatabase* db, const OdResBuf* rb)
{
    const OdString name(L"CECOLOR");
    if (rb == nullptr)
        throw OdError_InvalidSysvarValue(name);
    int index = -1;
    OdCmColor color;
    switch (rb->storage())
    {
    case OdResBuf::Storage::String:
        if (!cecolorOfText(rb->getString(), color))
            throw OdError_InvalidSysvarValue(name);
        db->setCECOLOR(color);
        return;
    case OdResBuf::Storage::Integer:
        if (rb->getInt64() >= 0 && rb->getInt64() <= 256)
            index = int(rb->getInt64());
        break;
    case OdResBuf::Storage::Double:
        if (rb->getDouble() >= 0 && rb->getDouble() <= 256 &&
            rb->getDouble() == std::floor(rb->getDouble()))
            index = int(rb->getDouble());
        break;
    default:
        break;
    }
    if (index < 0)
        throw OdError_InvalidSysvarValue(name);
    color.setColorIndex(OdInt16(index));
    db->setCECOLOR(color);
}

void putEntry(OdRxDictionary* dict, const OdChar* name, OdResBufPtr (*getFn)(const OdDbDatabase*),
              void (*setFn)(OdDbDatabase*, const OdResBuf*),
              void (*mapFn)(OdDbDatabase*, OdResBuf*, int) = nullptr)
{
    OdSysVarInfoPtr info = OdRxObjectImpl<OdSysVarInfo>::createObject();
    info->getFn = getFn;
    info->setFn = setFn;
    info->mapTypeFn = mapFn;
    dict->putAt(OdString(name), info.get());
}

#define ODDB_SETTER_1(name) &set_##name
#define ODDB_SETTER_0(name) nullptr
} // namespace

namespace oddb
{
void registerSysVars()
{
    OdRxDictionaryPtr dict = sysVarDict();
    if (dict.isNull())
        return;
#define ODDB_HEADER_VAR(name, code, type, dflt, dict_)                                             \
    if (dict_)                                                                                     \
        putEntry(dict.get(), L"" #name, &hget_##name, dict_ == 1 ? &hset_##name : nullptr);
#include <OdDb/OdDbHeaderVarDefs.def>
#undef ODDB_HEADER_VAR
#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    putEntry(dict.get(), L"" #NAME, &dget_##NAME, &dset_##NAME);
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR
    putEntry(dict.get(), L"DIMDSEP", &dget_DIMDSEP_text, &dset_DIMDSEP_text);
#define ODDB_TAKEN_OVER_VAR(name, settable)                                                        \
    putEntry(dict.get(), L"" #name, &get_##name, ODDB_SETTER_##settable(name));
#include <OdDb/OdTakenOverVars.def>
#undef ODDB_TAKEN_OVER_VAR
    // The header's other variables answer as well, each as the header holds it, so that
    // every variable a drawing carries can be read; of those only the user timer and
    // the base of orthographic UCSs are set this way. A name registered already keeps
    // its entry, and ACADVER is the program's (its version, not the file's).
    static const OdChar* const kSettableHeaderVars[] = {L"USRTIMER", L"UCSBASE"};
    const auto settable = [](const OdChar* name)
    {
        return std::any_of(std::begin(kSettableHeaderVars), std::end(kSettableHeaderVars),
                           [name](const OdChar* known) { return OdString(name) == known; });
    };
#define ODDB_HEADER_VAR(name, code, type, dflt, dict_)                                             \
    if (!dict_ && OdString(L"" #name) != L"ACADVER" && dict->getAt(OdString(L"" #name)).isNull())  \
        putEntry(dict.get(), L"" #name, &hget_##name, settable(L"" #name) ? &hset_##name : nullptr);
#define ODDB_HEADER_VAR_BY_NAME(name, code, type, dflt, dict_)
#include <OdDb/OdDbHeaderVarDefs.def>
#undef ODDB_HEADER_VAR_BY_NAME
#undef ODDB_HEADER_VAR
    // CTAB answers with the layout name; the program maps it back itself.
    OdSysVarInfoPtr ctab = OdSysVarInfo::cast(dict->getAt(OdString(L"CTAB")).get());
    ctab->mapTypeFn = &map_CTAB;
    for (const wchar_t* named : {L"CLAYER", L"CELTYPE", L"TEXTSTYLE", L"DIMSTYLE", L"CMLSTYLE",
                                 L"CTABLESTYLE"})
    {
        // The program registers the variables the library does not keep (CMLSTYLE).
        OdSysVarInfoPtr entry = OdSysVarInfo::cast(dict->getAt(OdString(named)).get());
        if (!entry.isNull())
            entry->mapTypeFn = &map_RECORD_NAME;
    }
    // CECOLOR is text, as programs keep it; the map still turns a colour value, as the
    // action recorder reads one from an object, into that text.
    putEntry(dict.get(), L"CECOLOR", &get_CECOLOR_text, &set_CECOLOR_text, &map_COLOR);
}
} // namespace oddb

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const
{
    OdRxDictionaryPtr dict = sysVarDict();
    OdSmartPtr<OdSysVarInfo> info;
    if (!dict.isNull())
        info = OdSysVarInfo::cast(dict->getAt(name).get());
    if (info.isNull() || !info->getFn)
        throw OdError(eKeyNotFound);
    OdResBufPtr rb = info->getFn(this);
    if (info->mapTypeFn && !rb.isNull())
        info->mapTypeFn(const_cast<OdDbDatabase*>(this), rb.get(), 0);
    return rb;
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* pValue)
{
    OdRxDictionaryPtr dict = sysVarDict();
    OdSmartPtr<OdSysVarInfo> info;
    if (!dict.isNull())
        info = OdSysVarInfo::cast(dict->getAt(name).get());
    if (info.isNull())
        throw OdError(eKeyNotFound);
    if (!info->setFn)
        throw OdError_InvalidSysvarValue(name);
    // No variable holds an infinite real or one that is no number: a drawing could
    // not be saved with it and read again.
    if (pValue && pValue->storage() == OdResBuf::Storage::Double && !std::isfinite(pValue->getDouble()))
        throw OdError_InvalidSysvarValue(name);
    if (pValue && pValue->storage() == OdResBuf::Storage::Point &&
        !(std::isfinite(pValue->coords()[0]) && std::isfinite(pValue->coords()[1]) &&
          std::isfinite(pValue->coords()[2])))
        throw OdError_InvalidSysvarValue(name);
    if (info->mapTypeFn && pValue)
    {
        OdResBufPtr copy = OdResBuf::newRb(pValue->restype());
        copy->copyFrom(pValue);
        info->mapTypeFn(this, copy.get(), 1);
        info->setFn(this, copy.get());
        return;
    }
    info->setFn(this, pValue);
}

void map_type_DICT_ITEM_ID(const OdDbObjectId& dictId, OdResBuf* pRb, int direction,
                           const wchar_t* defaultName)
{
    if (!pRb)
        return;
    OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject().get());
    if (dict.isNull())
        return;
    if (direction == 0)
    {
        if (pRb->storage() != OdResBuf::Storage::ObjectId)
            return;
        OdString name = dict->nameAt(OdDbObjectId(pRb->stub()));
        if (name.isEmpty())
        {
            if (!defaultName)
                return;
            name = OdString(defaultName);
        }
        pRb->setRestype(OdResBuf::kRtString);
        pRb->setString(name);
        return;
    }
    if (pRb->storage() != OdResBuf::Storage::String)
        return;
    const OdDbObjectId id = dict->getAt(pRb->getString());
    if (id.isNull())
        return;
    pRb->setRestype(OdResBuf::kRtEntName);
    pRb->setObjectId(id);
}

void map_type_DICT_ITEM_ID(OdDbDatabase*, const OdDbObjectId& dictId, OdResBuf* pRb, int direction,
                           const wchar_t* defaultName)
{
    map_type_DICT_ITEM_ID(dictId, pRb, direction, defaultName);
}
