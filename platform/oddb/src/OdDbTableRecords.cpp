#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdDbUCSTableRecord.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewportTableRecord.h>

#include "OdDbHeaderVarConv.h"

#include <cstdlib>

#define ODDB_SYMBOL_TABLE(Table, Record, dxfName)                                                  \
    ODDB_DEFINE_MEMBERS(Record, OdDbSymbolTableRecord, dxfName)
#include "SymbolTableClasses.def"
#undef ODDB_SYMBOL_TABLE

namespace
{
// Flag bits of one integer field.
bool bit(const OdDbObject* o, const OdDbFieldDef& f, OdInt64 mask)
{
    return (o->fieldInt(f) & mask) != 0;
}

void setBit(OdDbObject* o, const OdDbFieldDef& f, OdInt64 mask, bool on)
{
    const OdInt64 v = o->fieldInt(f);
    o->setFieldInt(f, on ? (v | mask) : (v & ~mask));
}

// Layer
const OdChar* const kLay = OdDbLayerTableRecord::kMarker;
const OdDbFieldDef kLayFlags{kLay, 70, 0};
const OdDbFieldDef kLayColor{kLay, 62, 7};
const OdDbFieldDef kLayTrue{kLay, 420, 0};
const OdDbFieldDef kLayLtype{kLay, 6, L"Continuous"};
const OdDbFieldDef kLayPlot{kLay, 290, 1};
const OdDbFieldDef kLayWeight{kLay, 370, -3};
const OdDbFieldTable
    s_layFields(kLay, {{kLay, 2, L""}, kLayFlags, kLayColor, kLayLtype, kLayPlot, kLayWeight});

// Line type
const OdChar* const kLt = OdDbLinetypeTableRecord::kMarker;
const OdDbFieldDef kLtText{kLt, 3, L""};
const OdDbFieldDef kLtAlign{kLt, 72, 65};
const OdDbFieldDef kLtCount{kLt, 73, 0};
const OdDbFieldDef kLtLength{kLt, 40, 0.0};
const OdDbFieldTable
    s_ltFields(kLt, {{kLt, 2, L""}, {kLt, 70, 0}, kLtText, kLtAlign, kLtCount, kLtLength});

// Text style
const OdChar* const kSt = OdDbTextStyleTableRecord::kMarker;
const OdDbFieldDef kStFlags{kSt, 70, 0};
const OdDbFieldDef kStSize{kSt, 40, 0.0};
const OdDbFieldDef kStWidth{kSt, 41, 1.0};
const OdDbFieldDef kStOblique{kSt, 50, 0.0};
const OdDbFieldDef kStGen{kSt, 71, 0};
const OdDbFieldDef kStPrior{kSt, 42, 0.2};
const OdDbFieldDef kStFile{kSt, 3, L"txt"};
const OdDbFieldDef kStBig{kSt, 4, L""};
const OdDbFieldTable s_stFields(
    kSt,
    {{kSt, 2, L""}, kStFlags, kStSize, kStWidth, kStOblique, kStGen, kStPrior, kStFile, kStBig});

// UCS
const OdChar* const kUcs = OdDbUCSTableRecord::kMarker;
const OdDbFieldDef kUcsOrg{kUcs, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kUcsX{kUcs, 11, 1.0, 0.0, 0.0};
const OdDbFieldDef kUcsY{kUcs, 12, 0.0, 1.0, 0.0};

// View
// The rows of the values both view records hold, under the record's own codes; the
// height (40), lens (42) and clip distances (43, 44) have the same codes in both.
OdDbAbstractViewTableRecord::ViewFields viewFieldsOf(const OdChar* marker, int centerCode,
                                                     int directionCode, int targetCode,
                                                     int twistCode, double defaultHeight)
{
    return {{marker, centerCode, 0.0, 0.0},
            {marker, 40, defaultHeight},
            {marker, targetCode, 0.0, 0.0, 0.0},
            {marker, directionCode, 0.0, 0.0, 1.0},
            {marker, twistCode, 0.0},
            {marker, 42, 50.0},
            {marker, 43, 0.0},
            {marker, 44, 0.0}};
}

const OdChar* const kVw = OdDbViewTableRecord::kMarker;
const OdDbFieldDef kVwWidth{kVw, 41, 1.0};
const OdDbAbstractViewTableRecord::ViewFields s_vwView = viewFieldsOf(kVw, 10, 11, 12, 50, 1.0);

// Viewport
const OdChar* const kVp = OdDbViewportTableRecord::kMarker;
const OdDbAbstractViewTableRecord::ViewFields s_vpView = viewFieldsOf(kVp, 12, 16, 17, 51, 9.0);
const OdDbFieldDef kVpLL{kVp, 10, 0.0, 0.0};
const OdDbFieldDef kVpUR{kVp, 11, 1.0, 1.0};
const OdDbFieldDef kVpSnapBase{kVp, 13, 0.0, 0.0};
const OdDbFieldDef kVpSnapUnit{kVp, 14, 0.5, 0.5};
const OdDbFieldDef kVpGridUnit{kVp, 15, 0.5, 0.5};
const OdDbFieldDef kVpAspect{kVp, 41, 1.0};
const OdDbFieldDef kVpSnapAng{kVp, 50, 0.0};
const OdDbFieldDef kVpMode{kVp, 71, 0};
const OdDbFieldDef kVpUcsIcon{kVp, 74, 3};
const OdDbFieldDef kVpSnap{kVp, 75, 0};
const OdDbFieldDef kVpGrid{kVp, 76, 0};
const OdDbFieldDef kVpSnapStyle{kVp, 77, 0};
const OdDbFieldDef kVpSnapPair{kVp, 78, 0};
const OdDbFieldDef kVpRender{kVp, 281, 0};
const OdDbFieldDef kVpUcsVp{kVp, 65, 1};
const OdDbFieldTable s_vpFields(kVp, {{kVp, 2, L""},   {kVp, 70, 0},    kVpLL,
                                      kVpUR,           s_vpView.center, kVpSnapBase,
                                      kVpSnapUnit,     kVpGridUnit,     s_vpView.direction,
                                      s_vpView.target, s_vpView.height, kVpAspect,
                                      kVpSnapAng,      s_vpView.twist,  kVpMode,
                                      kVpUcsIcon,      kVpSnap,         kVpGrid,
                                      kVpSnapStyle,    kVpSnapPair});
} // namespace

// Layer

OdDbLayerTableRecord::OdDbLayerTableRecord()
{
    appendSubclassMarker(kMarker);
}
bool OdDbLayerTableRecord::isFrozen() const
{
    return bit(this, kLayFlags, 1);
}
void OdDbLayerTableRecord::setIsFrozen(bool frozen)
{
    setBit(this, kLayFlags, 1, frozen);
}
bool OdDbLayerTableRecord::isLocked() const
{
    return bit(this, kLayFlags, 4);
}
void OdDbLayerTableRecord::setIsLocked(bool locked)
{
    setBit(this, kLayFlags, 4, locked);
}
bool OdDbLayerTableRecord::isOff() const
{
    return fieldInt(kLayColor) < 0;
}
void OdDbLayerTableRecord::setIsOff(bool off)
{
    const OdInt64 c = std::llabs(fieldInt(kLayColor));
    setFieldInt(kLayColor, off ? -c : c);
}
OdInt16 OdDbLayerTableRecord::colorIndex() const
{
    return OdInt16(std::llabs(fieldInt(kLayColor)));
}
void OdDbLayerTableRecord::setColorIndex(OdInt16 index)
{
    const bool off = isOff();
    assertWriteEnabled();
    removeField(kMarker, 420);
    setFieldInt(kLayColor, off ? -std::abs(index) : std::abs(index));
}
OdCmColor OdDbLayerTableRecord::color() const
{
    OdCmColor c;
    c.setColorIndex(colorIndex());
    if (const OdDbDxfItem* rgb = findField(kMarker, 420))
    {
        const OdUInt32 v = OdUInt32(rgb->integer()) & 0xFFFFFFu;
        // Some writers (dxflib) spell index 7 out as a true black or white beside it;
        // taken literally, the layer vanishes on a background of that colour.
        const bool indexSevenSpelledOut = colorIndex() == 7 && (v == 0u || v == 0xFFFFFFu);
        if (!indexSevenSpelledOut)
            c.setRGB(OdUInt8(v >> 16), OdUInt8(v >> 8), OdUInt8(v));
    }
    return c;
}
void OdDbLayerTableRecord::setColor(const OdCmColor& color)
{
    if (color.isByColor())
        setFieldInt(kLayTrue, color.rgb());
    else
        setColorIndex(color.colorIndex());
}
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const
{
    OdDbDatabase* pDb = database();
    return pDb ? pDb->tableRecordId(pDb->getLinetypeTableId(), fieldString(kLayLtype))
               : OdDbObjectId();
}
void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& id)
{
    setFieldString(kLayLtype, oddb::hvNameOf(id));
}
OdDb::LineWeight OdDbLayerTableRecord::lineWeight() const
{
    return OdDb::LineWeight(fieldInt(kLayWeight));
}
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight weight)
{
    setFieldInt(kLayWeight, weight);
}
bool OdDbLayerTableRecord::isPlottable() const
{
    return fieldBool(kLayPlot);
}
void OdDbLayerTableRecord::setIsPlottable(bool plottable)
{
    setFieldBool(kLayPlot, plottable);
}

// Line type

OdDbLinetypeTableRecord::OdDbLinetypeTableRecord()
{
    appendSubclassMarker(kMarker);
}
OdString OdDbLinetypeTableRecord::comments() const
{
    return fieldString(kLtText);
}
void OdDbLinetypeTableRecord::setComments(const OdString& text)
{
    setFieldString(kLtText, text);
}
int OdDbLinetypeTableRecord::numDashes() const
{
    return int(fieldInt(kLtCount));
}
double OdDbLinetypeTableRecord::patternLength() const
{
    return fieldReal(kLtLength);
}
void OdDbLinetypeTableRecord::setPatternLength(double length)
{
    setFieldReal(kLtLength, length);
}
double OdDbLinetypeTableRecord::dashLengthAt(int index) const
{
    const OdDbDxfItem* item = findField(kMarker, 49, index);
    return item ? item->real() : 0.0;
}
void OdDbLinetypeTableRecord::setDashes(const std::vector<double>& lengths)
{
    assertWriteEnabled();
    while (findField(kMarker, 49))
        removeField(kMarker, 49);
    putField(kMarker, OdDbDxfItem(73, OdInt64(lengths.size())));
    double total = 0.0;
    for (double l : lengths)
    {
        total += std::abs(l);
        size_t b = 0;
        size_t e = 0;
        sectionRange(kMarker, b, e);
        itemsForUpdate().insert(itemsForUpdate().begin() + long(e), OdDbDxfItem(49, l));
    }
    putField(kMarker, OdDbDxfItem(40, total));
}

// Text style

OdDbTextStyleTableRecord::OdDbTextStyleTableRecord()
{
    appendSubclassMarker(kMarker);
}
bool OdDbTextStyleTableRecord::isShapeFile() const
{
    return bit(this, kStFlags, 1);
}
void OdDbTextStyleTableRecord::setIsShapeFile(bool v)
{
    setBit(this, kStFlags, 1, v);
}
bool OdDbTextStyleTableRecord::isVertical() const
{
    return bit(this, kStFlags, 4);
}
void OdDbTextStyleTableRecord::setIsVertical(bool v)
{
    setBit(this, kStFlags, 4, v);
}
double OdDbTextStyleTableRecord::textSize() const
{
    return fieldReal(kStSize);
}
void OdDbTextStyleTableRecord::setTextSize(double v)
{
    setFieldReal(kStSize, v);
}
double OdDbTextStyleTableRecord::xScale() const
{
    return fieldReal(kStWidth);
}
void OdDbTextStyleTableRecord::setXScale(double v)
{
    setFieldReal(kStWidth, v);
}
double OdDbTextStyleTableRecord::obliquingAngle() const
{
    return fieldReal(kStOblique);
}
void OdDbTextStyleTableRecord::setObliquingAngle(double v)
{
    setFieldReal(kStOblique, v);
}
bool OdDbTextStyleTableRecord::isBackwards() const
{
    return bit(this, kStGen, 2);
}
void OdDbTextStyleTableRecord::setIsBackwards(bool v)
{
    setBit(this, kStGen, 2, v);
}
bool OdDbTextStyleTableRecord::isUpsideDown() const
{
    return bit(this, kStGen, 4);
}
void OdDbTextStyleTableRecord::setIsUpsideDown(bool v)
{
    setBit(this, kStGen, 4, v);
}
double OdDbTextStyleTableRecord::priorSize() const
{
    return fieldReal(kStPrior);
}
void OdDbTextStyleTableRecord::setPriorSize(double v)
{
    setFieldReal(kStPrior, v);
}
OdString OdDbTextStyleTableRecord::fileName() const
{
    return fieldString(kStFile);
}
void OdDbTextStyleTableRecord::setFileName(const OdString& v)
{
    setFieldString(kStFile, v);
}
OdString OdDbTextStyleTableRecord::bigFontFileName() const
{
    return fieldString(kStBig);
}
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& v)
{
    setFieldString(kStBig, v);
}

// UCS

OdDbUCSTableRecord::OdDbUCSTableRecord()
{
    appendSubclassMarker(kMarker);
}
OdGePoint3d OdDbUCSTableRecord::origin() const
{
    return fieldPoint(kUcsOrg);
}
void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& v)
{
    setFieldPoint(kUcsOrg, v);
}
OdGeVector3d OdDbUCSTableRecord::xAxis() const
{
    return fieldVector(kUcsX);
}
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& v)
{
    setFieldVector(kUcsX, v);
}
OdGeVector3d OdDbUCSTableRecord::yAxis() const
{
    return fieldVector(kUcsY);
}
void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& v)
{
    setFieldVector(kUcsY, v);
}

// View

OdDbViewTableRecord::OdDbViewTableRecord() : OdDbAbstractViewTableRecord(kMarker, s_vwView) {}
double OdDbViewTableRecord::width() const
{
    return fieldReal(kVwWidth);
}
void OdDbViewTableRecord::setWidth(double v)
{
    setFieldReal(kVwWidth, v);
}

// Viewport

OdDbViewportTableRecord::OdDbViewportTableRecord() : OdDbAbstractViewTableRecord(kMarker, s_vpView)
{
}
OdGePoint2d OdDbViewportTableRecord::lowerLeftCorner() const
{
    return fieldPoint2d(kVpLL);
}
void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& v)
{
    setFieldPoint2d(kVpLL, v);
}
OdGePoint2d OdDbViewportTableRecord::upperRightCorner() const
{
    return fieldPoint2d(kVpUR);
}
void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& v)
{
    setFieldPoint2d(kVpUR, v);
}
double OdDbViewportTableRecord::width() const
{
    return fieldReal(s_vpView.height) * fieldReal(kVpAspect);
}
void OdDbViewportTableRecord::setWidth(double v)
{
    const double h = height();
    setFieldReal(kVpAspect, h != 0.0 ? v / h : 1.0);
}
OdInt16 OdDbViewportTableRecord::viewMode() const
{
    return OdInt16(fieldInt(kVpMode));
}
OdInt16 OdDbViewportTableRecord::renderMode() const
{
    return OdInt16(fieldInt(kVpRender));
}
void OdDbViewportTableRecord::setRenderMode(OdInt16 mode)
{
    setFieldInt(kVpRender, mode);
}
bool OdDbViewportTableRecord::gridEnabled() const
{
    return fieldBool(kVpGrid);
}
void OdDbViewportTableRecord::setGridEnabled(bool on)
{
    setFieldBool(kVpGrid, on);
}
OdGePoint2d OdDbViewportTableRecord::gridIncrements() const
{
    return fieldPoint2d(kVpGridUnit);
}
void OdDbViewportTableRecord::setGridIncrements(const OdGePoint2d& v)
{
    setFieldPoint2d(kVpGridUnit, v);
}
bool OdDbViewportTableRecord::snapEnabled() const
{
    return fieldBool(kVpSnap);
}
void OdDbViewportTableRecord::setSnapEnabled(bool on)
{
    setFieldBool(kVpSnap, on);
}
OdGePoint2d OdDbViewportTableRecord::snapIncrements() const
{
    return fieldPoint2d(kVpSnapUnit);
}
void OdDbViewportTableRecord::setSnapIncrements(const OdGePoint2d& v)
{
    setFieldPoint2d(kVpSnapUnit, v);
}
OdGePoint2d OdDbViewportTableRecord::snapBase() const
{
    return fieldPoint2d(kVpSnapBase);
}
void OdDbViewportTableRecord::setSnapBase(const OdGePoint2d& v)
{
    setFieldPoint2d(kVpSnapBase, v);
}
double OdDbViewportTableRecord::snapAngle() const
{
    return fieldReal(kVpSnapAng);
}
void OdDbViewportTableRecord::setSnapAngle(double v)
{
    setFieldReal(kVpSnapAng, v);
}
bool OdDbViewportTableRecord::isometricSnapEnabled() const
{
    return fieldBool(kVpSnapStyle);
}
void OdDbViewportTableRecord::setIsometricSnapEnabled(bool on)
{
    setFieldBool(kVpSnapStyle, on);
}
OdInt16 OdDbViewportTableRecord::snapPair() const
{
    return OdInt16(fieldInt(kVpSnapPair));
}
void OdDbViewportTableRecord::setSnapPair(OdInt16 v)
{
    setFieldInt(kVpSnapPair, v);
}
OdInt16 OdDbViewportTableRecord::ucsIcon() const
{
    return OdInt16(fieldInt(kVpUcsIcon));
}
void OdDbViewportTableRecord::setUcsIcon(OdInt16 v)
{
    setFieldInt(kVpUcsIcon, v);
}
bool OdDbViewportTableRecord::ucsFollow() const
{
    return bit(this, kVpMode, 4);
}
void OdDbViewportTableRecord::setUcsFollow(bool on)
{
    setBit(this, kVpMode, 4, on);
}
bool OdDbViewportTableRecord::isUcsSavedWithViewport() const
{
    return fieldBool(kVpUcsVp);
}
void OdDbViewportTableRecord::setUcsPerViewport(bool on)
{
    setFieldBool(kVpUcsVp, on);
}
bool OdDbViewportTableRecord::perspectiveEnabled() const
{
    return bit(this, kVpMode, 1);
}
void OdDbViewportTableRecord::setPerspectiveEnabled(bool on)
{
    setBit(this, kVpMode, 1, on);
}

// Application

OdDbRegAppTableRecord::OdDbRegAppTableRecord()
{
    appendSubclassMarker(kMarker);
}

// Dimension style

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord()
{
    appendSubclassMarker(kMarker);
}

namespace
{
constexpr bool isIdKind(OdDbHvKind k)
{
    return k == OdDbHvKind::StyleId || k == OdDbHvKind::BlockId || k == OdDbHvKind::LtypeId;
}

template <class Tr, class D> typename Tr::T dimGet(const OdDbObject* o, int code, const D& d)
{
    const OdDbDxfItem* item = o->findField(OdDbDimStyleTableRecord::kMarker, code);
    // A style that names no record of its own uses the record of the default name
    // (the text style "Standard"), as the drawing's variable does.
    if constexpr (isIdKind(Tr::kind))
        return item ? OdDbObjectId(item->id()) : oddb::hvLookup(o->database(), Tr::kind, OdString(d));
    else
        return oddb::hvFromItem<Tr>(o->database(), item ? *item : oddb::hvDefaultItem<Tr>(code, d));
}

template <class Tr> void dimSet(OdDbObject* o, int code, const typename Tr::T& value)
{
    o->assertWriteEnabled();
    if constexpr (isIdKind(Tr::kind))
        o->putField(OdDbDimStyleTableRecord::kMarker,
                    OdDbDxfItem(code, static_cast<OdDbStub*>(value)));
    else
        o->putField(OdDbDimStyleTableRecord::kMarker,
                    oddb::hvToItem<Tr>(o->database(), code, value));
}
} // namespace

#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    OdDbHv_##type::T OdDbDimStyleTableRecord::name() const                                         \
    {                                                                                              \
        return dimGet<OdDbHv_##type>(this, code, dflt);                                            \
    }                                                                                              \
    void OdDbDimStyleTableRecord::set##Name(const OdDbHv_##type::T& value)                         \
    {                                                                                              \
        dimSet<OdDbHv_##type>(this, code, value);                                                  \
    }
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR

OdString OdDmUtil::arrowName(const OdDbObjectId& blockId)
{
    return blockId.isNull() ? OdString() : oddb::hvNameOf(blockId);
}

int OdDmUtil::dimfit(int atfit, int tmove)
{
    if (tmove == 1)
        return 4;
    if (tmove == 2)
        return 5;
    return atfit;
}

// View and viewport values read by the interface's record lists.

namespace
{
const OdDbFieldDef kVwFlags{kVw, 70, 0};
const OdDbFieldDef kVwUcsSaved{kVw, 72, 0};
const OdDbFieldDef kVwUcsName{kVw, 345, 0};
const OdDbFieldDef kVpCircle{kVp, 72, 1000};
const OdDbFieldDef kVpFastZoom{kVp, 73, 1};
const OdDbFieldDef kVpUcsName{kVp, 345, 0};
const OdDbFieldDef kVpOrtho{kVp, 79, 0};
const OdDbFieldDef kVpElevation{kVp, 146, 0.0};
} // namespace

void OdDbViewTableRecord::setFrontClipDistance(double v)
{
    setFieldReal(s_vwView.front, v);
}
void OdDbViewTableRecord::setBackClipDistance(double v)
{
    setFieldReal(s_vwView.back, v);
}
bool OdDbViewTableRecord::isPaperspaceView() const
{
    return (fieldInt(kVwFlags) & 1) != 0;
}
void OdDbViewTableRecord::setIsPaperspaceView(bool paperspace)
{
    setFieldInt(kVwFlags, paperspace ? (fieldInt(kVwFlags) | 1) : (fieldInt(kVwFlags) & ~OdInt64(1)));
}
bool OdDbViewTableRecord::isUcsAssociatedToView() const
{
    return fieldBool(kVwUcsSaved);
}
OdDbObjectId OdDbViewTableRecord::ucsName() const
{
    return fieldId(kVwUcsName);
}
void OdDbViewTableRecord::setUcs(const OdDbObjectId& ucsId)
{
    setFieldBool(kVwUcsSaved, true);
    setFieldId(kVwUcsName, ucsId);
}
void OdDbViewTableRecord::disassociateUcsFromView()
{
    setFieldBool(kVwUcsSaved, false);
    setFieldId(kVwUcsName, OdDbObjectId());
}

OdInt16 OdDbViewportTableRecord::circleSides() const
{
    return OdInt16(fieldInt(kVpCircle));
}
void OdDbViewportTableRecord::setCircleSides(OdInt16 sides)
{
    setFieldInt(kVpCircle, sides);
}
bool OdDbViewportTableRecord::fastZoomsEnabled() const
{
    return fieldBool(kVpFastZoom);
}
void OdDbViewportTableRecord::setFastZoomsEnabled(bool on)
{
    setFieldBool(kVpFastZoom, on);
}
OdDbObjectId OdDbViewportTableRecord::ucsName() const
{
    return fieldId(kVpUcsName);
}
void OdDbViewportTableRecord::setUcsName(const OdDbObjectId& ucsId)
{
    setFieldId(kVpUcsName, ucsId);
}
OdInt16 OdDbViewportTableRecord::orthographicUcs() const
{
    return OdInt16(fieldInt(kVpOrtho));
}
void OdDbViewportTableRecord::setOrthographicUcs(OdInt16 kind)
{
    setFieldInt(kVpOrtho, kind);
}
double OdDbViewportTableRecord::elevation() const
{
    return fieldReal(kVpElevation);
}
void OdDbViewportTableRecord::setElevation(double v)
{
    setFieldReal(kVpElevation, v);
}
