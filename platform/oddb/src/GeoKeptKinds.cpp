#include "GeoKeptKinds.h"

#include "GeoEntityUtil.h"
#include "GeoItemTransform.h"

#include <array>
#include <cmath>
#include <functional>

namespace oddbgeo
{
namespace
{

bool hasSection(const OdDbEntity& entity, const OdChar* marker)
{
    size_t begin = 0;
    size_t end = 0;
    return entity.sectionRange(marker, begin, end);
}

// Moves the items of the section of marker, each as motionOf says by its code.
void moveSection(OdDbEntity& entity, const OdChar* marker, const OdGeMatrix3d& xform, double scale,
                 ItemMotion (*motionOf)(int code))
{
    size_t begin = 0;
    size_t end = 0;
    if (!entity.sectionRange(marker, begin, end))
        return;
    OdDbDxfItems& items = entity.itemsForUpdate();
    for (size_t i = begin; i < end; ++i)
        transformItem(items, i, motionOf(items[i].code()), xform, scale);
}

// A mesh is its vertices: any matrix moves it exactly.
OdResult transformMesh(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    if (!hasSection(entity, L"AcDbSubDMesh"))
        return eNotApplicable;
    entity.assertWriteEnabled();
    moveSection(entity, L"AcDbSubDMesh", xform, 1.0,
                [](int code) { return code == 10 ? ItemMotion::kPoint : ItemMotion::kKeep; });
    return eOk;
}

// A feature control frame's text takes its height from the dimension style: it
// follows a move or turn, not a scale or mirror.
OdResult transformTolerance(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale) || std::fabs(scale - 1.0) > 1e-9 || turnsHand(xform))
        return eInvalidInput;
    if (!hasSection(entity, L"AcDbFcf"))
        return eNotApplicable;
    entity.assertWriteEnabled();
    moveSection(entity, L"AcDbFcf", xform, 1.0,
                [](int code)
                {
                    return code == 10                  ? ItemMotion::kPoint
                           : code == 11 || code == 210 ? ItemMotion::kDirection
                                                       : ItemMotion::kKeep;
                });
    return eOk;
}

// A light's place and target; its limits are distances that a move or turn keeps.
OdResult transformLight(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale) || std::fabs(scale - 1.0) > 1e-9)
        return eInvalidInput;
    if (!hasSection(entity, L"AcDbLight"))
        return eNotApplicable;
    entity.assertWriteEnabled();
    moveSection(entity, L"AcDbLight", xform, 1.0,
                [](int code)
                { return code == 10 || code == 11 ? ItemMotion::kPoint : ItemMotion::kKeep; });
    return eOk;
}

// An underlay is placed like a block: insertion point, scale, rotation in degrees
// about its normal. Its clip boundary is in its own units and stays. It has no
// mirrored form.
OdResult transformUnderlay(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    const OdChar* const marker = L"AcDbUnderlayReference";
    double scale = 1.0;
    if (!uniformScale(xform, scale) || turnsHand(xform))
        return eInvalidInput;
    size_t begin = 0;
    size_t end = 0;
    if (!entity.sectionRange(marker, begin, end))
        return eNotApplicable;
    const OdDbDxfItem* normalItem = entity.findField(marker, 210);
    const OdGeVector3d normal =
        normalItem ? safeNormal(normalItem->vector()) : OdGeVector3d::kZAxis;
    entity.assertWriteEnabled();
    OdDbDxfItems& items = entity.itemsForUpdate();
    for (size_t i = begin; i < end; ++i)
    {
        const int code = items[i].code();
        if (code == 50 && items[i].kind() == OdDbDxfItem::kReal)
            items.set(i, OdDbDxfItem(50, toDegrees(normalizedAngle(transformedAngle(
                                             toRadians(items[i].real()), normal, xform)))));
        else
            transformItem(items, i,
                          code == 10                               ? ItemMotion::kPoint
                          : code == 210                            ? ItemMotion::kDirection
                          : code == 41 || code == 42 || code == 43 ? ItemMotion::kLength
                                                                   : ItemMotion::kKeep,
                          xform, scale);
    }
    return eOk;
}

// An OLE frame is an upright box given by two corners: it follows a move and a
// uniform scale, not a turn or mirror.
OdResult transformOleFrame(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    const OdGeVector3d x = xform * OdGeVector3d::kXAxis;
    const OdGeVector3d y = xform * OdGeVector3d::kYAxis;
    if (!uniformScale(xform, scale) || (x.normal() - OdGeVector3d::kXAxis).length() > 1e-9 ||
        (y.normal() - OdGeVector3d::kYAxis).length() > 1e-9)
        return eInvalidInput;
    if (!hasSection(entity, L"AcDbOle2Frame"))
        return eNotApplicable;
    entity.assertWriteEnabled();
    moveSection(entity, L"AcDbOle2Frame", xform, scale,
                [](int code)
                { return code == 10 || code == 11 ? ItemMotion::kPoint : ItemMotion::kKeep; });
    return eOk;
}

// A helix is a spline with its axis: both parts follow a matrix that keeps shapes,
// and a mirror turns its hand.
OdResult transformHelix(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    if (!hasSection(entity, L"AcDbHelix"))
        return eNotApplicable;
    entity.assertWriteEnabled();
    moveSection(entity, L"AcDbSpline", xform, scale,
                [](int code)
                {
                    return code == 10 || code == 11   ? ItemMotion::kPoint
                           : code == 12 || code == 13 ? ItemMotion::kVector
                           : code == 210              ? ItemMotion::kDirection
                                                      : ItemMotion::kKeep;
                });
    moveSection(entity, L"AcDbHelix", xform, scale,
                [](int code)
                {
                    return code == 10 || code == 11   ? ItemMotion::kPoint
                           : code == 12               ? ItemMotion::kVector
                           : code == 40 || code == 42 ? ItemMotion::kLength
                                                      : ItemMotion::kKeep;
                });
    if (turnsHand(xform))
    {
        OdDbDxfItems& items = entity.itemsForUpdate();
        size_t begin = 0;
        size_t end = 0;
        entity.sectionRange(L"AcDbHelix", begin, end);
        for (size_t i = begin; i < end; ++i)
            if (items[i].code() == 290)
                items.set(i, OdDbDxfItem(290, OdInt64(items[i].integer() == 0 ? 1 : 0)));
    }
    return eOk;
}

// An image's outline drawn as a mask: origin and the pixel's u and v vectors follow
// any matrix that keeps them apart; the clip boundary is in pixels and stays.
OdResult transformWipeout(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    const OdChar* const marker = L"AcDbWipeout";
    if (!hasSection(entity, marker))
        return eNotApplicable;
    const OdDbDxfItem* u = entity.findField(marker, 11);
    const OdDbDxfItem* v = entity.findField(marker, 12);
    if (u != nullptr && v != nullptr)
    {
        const OdGeVector3d movedU = xform * u->vector();
        const OdGeVector3d movedV = xform * v->vector();
        if (movedU.isZeroLength() || movedV.isZeroLength() || movedU.isParallelTo(movedV))
            return eInvalidInput;
    }
    entity.assertWriteEnabled();
    moveSection(entity, marker, xform, 1.0,
                [](int code)
                {
                    return code == 10                 ? ItemMotion::kPoint
                           : code == 11 || code == 12 ? ItemMotion::kVector
                                                      : ItemMotion::kKeep;
                });
    return eOk;
}

// Where a MULTILEADER item lies: its own part, the context data, a leader of it, or
// one of that leader's lines. The same codes mean different things in each.
OdGeVector3d itemVector(const OdDbDxfItems& items, size_t pos, const OdGeVector3d& otherwise)
{
    return items[pos].kind() == OdDbDxfItem::kPoint ? items[pos].vector() : otherwise;
}

OdResult transformMLeader(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    const OdChar* const marker = L"AcDbMLeader";
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    size_t begin = 0;
    size_t end = 0;
    if (!entity.sectionRange(marker, begin, end))
        return eNotApplicable;
    entity.assertWriteEnabled();
    OdDbDxfItems& items = entity.itemsForUpdate();
    const bool mirror = turnsHand(xform);

    // The text's and the block's normals as they were: their angles are measured in
    // the object systems of these.
    OdGeVector3d textNormal = OdGeVector3d::kZAxis;
    OdGeVector3d blockNormal = OdGeVector3d::kZAxis;
    auto walk = [&](const std::function<void(size_t, MLeaderPart)>& visit)
    { walkMLeaderSection(items, begin, end, [](MLeaderPart) {}, visit); };
    walk(
        [&](size_t i, MLeaderPart part)
        {
            if (part != MLeaderPart::kContext)
                return;
            if (items[i].code() == 11)
                textNormal = itemVector(items, i, textNormal);
            else if (items[i].code() == 14)
                blockNormal = itemVector(items, i, blockNormal);
        });

    bool hasBlockScale = false;
    OdDbDxfItem blockScale;
    bool hasBlockRotation = false;
    OdDbDxfItem blockRotation;
    std::array<double, 16> blockMatrix{};
    size_t matrixEntries = 0;
    size_t firstMatrixEntry = 0;
    auto rotate = [&](size_t i, const OdGeVector3d& normal)
    {
        if (items[i].kind() == OdDbDxfItem::kReal)
            items.set(
                i, OdDbDxfItem(items[i].code(), transformedAngle(items[i].real(), normal, xform)));
    };
    walk(
        [&](size_t i, MLeaderPart part)
        {
            const int code = items[i].code();
            ItemMotion motion = ItemMotion::kKeep;
            switch (part)
            {
            case MLeaderPart::kOwn:
                // Copies of the context's sizes (dogleg, arrow, overall scale); the block
                // scale and rotation take the context's values once it is done.
                if (code == 41 || code == 42 || code == 45)
                    motion = ItemMotion::kLength;
                break;
            case MLeaderPart::kContext:
                switch (code)
                {
                case 10:  // content base point
                case 12:  // text location
                case 15:  // block position
                case 110: // plane origin
                    motion = ItemMotion::kPoint;
                    break;
                case 11:  // text normal
                case 13:  // text direction
                case 14:  // block normal
                case 111: // plane x axis
                case 112: // plane y axis
                    motion = ItemMotion::kDirection;
                    break;
                case 40:  // overall scale
                case 41:  // text height
                case 43:  // text width
                case 44:  // text defined height
                case 140: // arrow size
                case 142: // column width
                case 143: // column gutter
                case 144: // column heights
                case 145: // landing gap
                    motion = ItemMotion::kLength;
                    break;
                case 42:
                    rotate(i, textNormal);
                    break;
                case 46:
                    rotate(i, blockNormal);
                    blockRotation = items[i];
                    hasBlockRotation = true;
                    break;
                case 16:
                    if (items[i].kind() == OdDbDxfItem::kPoint)
                    {
                        // The block's own y axis turns over with a mirror.
                        const OdGePoint3d f = items[i].point();
                        items.set(i, OdDbDxfItem(16, OdGeVector3d(f.x * scale,
                                                                  f.y * scale * (mirror ? -1 : 1),
                                                                  f.z * scale)));
                        blockScale = items[i];
                        hasBlockScale = true;
                    }
                    break;
                case 47:
                    if (matrixEntries == 0)
                        firstMatrixEntry = i;
                    if (matrixEntries < blockMatrix.size() && i == firstMatrixEntry + matrixEntries)
                        blockMatrix[matrixEntries++] = items[i].real();
                    break;
                case 297:
                    // The plane's axes were turned over with it: its normal's sense
                    // turns the other way round.
                    if (mirror)
                        items.set(i, OdDbDxfItem(297, OdInt64(items[i].integer() == 0 ? 1 : 0)));
                    break;
                default:
                    break;
                }
                break;
            case MLeaderPart::kLeader:
                if (code == 10 || code == 12 || code == 13) // landing point, break ends
                    motion = ItemMotion::kPoint;
                else if (code == 11) // dogleg direction
                    motion = ItemMotion::kDirection;
                else if (code == 40) // dogleg length
                    motion = ItemMotion::kLength;
                break;
            case MLeaderPart::kLeaderLine:
                if (code == 10 || code == 11 || code == 12) // vertices, break ends
                    motion = ItemMotion::kPoint;
                break;
            }
            transformItem(items, i, motion, xform, scale);
        });

    // The block's matrix (row by row, translation in the last column) is followed by
    // the transform.
    if (matrixEntries == blockMatrix.size())
    {
        OdGeMatrix3d block;
        for (size_t k = 0; k < blockMatrix.size(); ++k)
            block(unsigned(k / 4), unsigned(k % 4)) = blockMatrix[k];
        const OdGeMatrix3d moved = xform * block;
        for (size_t k = 0; k < blockMatrix.size(); ++k)
            items.set(firstMatrixEntry + k,
                      OdDbDxfItem(47, moved(unsigned(k / 4), unsigned(k % 4))));
    }
    if (hasBlockScale || hasBlockRotation)
        walk(
            [&](size_t i, MLeaderPart part)
            {
                if (part != MLeaderPart::kOwn)
                    return;
                if (items[i].code() == 10 && hasBlockScale)
                    items.set(i, OdDbDxfItem(10, blockScale.vector()));
                else if (items[i].code() == 43 && hasBlockRotation)
                    items.set(i, OdDbDxfItem(43, blockRotation.real()));
            });
    return eOk;
}

struct KeptKind
{
    const wchar_t* dxfName;
    OdResult (*transform)(OdDbEntity&, const OdGeMatrix3d&);
};

const KeptKind s_keptKinds[] = {
    {L"WIPEOUT", &transformWipeout},      {L"MULTILEADER", &transformMLeader},
    {L"MLEADER", &transformMLeader},      {L"MESH", &transformMesh},
    {L"TOLERANCE", &transformTolerance},  {L"LIGHT", &transformLight},
    {L"PDFUNDERLAY", &transformUnderlay}, {L"DWFUNDERLAY", &transformUnderlay},
    {L"DGNUNDERLAY", &transformUnderlay}, {L"OLE2FRAME", &transformOleFrame},
    {L"HELIX", &transformHelix},
};

} // namespace

OdResult transformKeptKind(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    const OdString name = entity.dxfTypeName();
    for (const KeptKind& kind : s_keptKinds)
        if (name.iCompare(kind.dxfName) == 0)
            return kind.transform(entity, xform);
    return eNotApplicable;
}

void walkMLeaderSection(const OdDbDxfItems& items, size_t begin, size_t end,
                        const std::function<void(MLeaderPart)>& opened,
                        const std::function<void(size_t, MLeaderPart)>& visit)
{
    MLeaderPart part = MLeaderPart::kOwn;
    bool contextDone = false;
    const auto open = [&](MLeaderPart next)
    {
        part = next;
        opened(next);
    };
    for (size_t i = begin; i < end; ++i)
    {
        const OdDbDxfItem& item = items[i];
        const int code = item.code();
        const OdString& text = item.text();
        if (code == 300 && text == L"CONTEXT_DATA{" && part == MLeaderPart::kOwn && !contextDone)
            open(MLeaderPart::kContext);
        else if (code == 301 && text == L"}" && part == MLeaderPart::kContext)
        {
            part = MLeaderPart::kOwn;
            contextDone = true;
        }
        else if (code == 302 && text == L"LEADER{" && part == MLeaderPart::kContext)
            open(MLeaderPart::kLeader);
        else if (code == 303 && text == L"}" && part == MLeaderPart::kLeader)
            part = MLeaderPart::kContext;
        else if (code == 304 && text == L"LEADER_LINE{" && part == MLeaderPart::kLeader)
            open(MLeaderPart::kLeaderLine);
        else if (code == 305 && text == L"}" && part == MLeaderPart::kLeaderLine)
            part = MLeaderPart::kLeader;
        else
            visit(i, part);
    }
}

} // namespace oddbgeo
