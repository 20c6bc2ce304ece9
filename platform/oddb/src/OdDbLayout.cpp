#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbPlotSettings.h>
#include <OdDb/OdDbObjectIterator.h>

#include <algorithm>
#include <utility>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject, L"PLOTSETTINGS")
ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings, L"LAYOUT")

namespace
{
const OdChar* const kPs = OdDbPlotSettings::kMarker;
const OdDbFieldDef kPsName{kPs, 1, L""};
const OdDbFieldDef kPsCfg{kPs, 2, L"None"};
const OdDbFieldDef kPsMedia{kPs, 4, L""};
const OdDbFieldDef kPsView{kPs, 6, L""};
const OdDbFieldDef kPsLeft{kPs, 40, 0.0};
const OdDbFieldDef kPsBottom{kPs, 41, 0.0};
const OdDbFieldDef kPsRight{kPs, 42, 0.0};
const OdDbFieldDef kPsTop{kPs, 43, 0.0};
const OdDbFieldDef kPsWidth{kPs, 44, 0.0};
const OdDbFieldDef kPsHeight{kPs, 45, 0.0};
const OdDbFieldDef kPsFlags{kPs, 70, 688};
const OdDbFieldDef kPsStyle{kPs, 7, L""};
const OdDbFieldTable s_psFields(kPs, {kPsName, kPsCfg, kPsMedia, kPsView, kPsLeft, kPsBottom,
                                      kPsRight, kPsTop, kPsWidth, kPsHeight, kPsFlags, kPsStyle});

const OdChar* const kLo = OdDbLayout::kMarker;
const OdDbFieldDef kLoName{kLo, 1, L""};
const OdDbFieldDef kLoFlags{kLo, 70, 1};
const OdDbFieldDef kLoTab{kLo, 71, 0};
const OdDbFieldDef kLoLimMin{kLo, 10, 0.0, 0.0};
const OdDbFieldDef kLoLimMax{kLo, 11, 12.0, 9.0};
const OdDbFieldDef kLoBtr{kLo, 330, 0};
const OdDbFieldDef kLoVport{kLo, 331, 0};
const OdDbFieldTable s_loFields(kLo, {kLoName, kLoFlags, kLoTab, kLoLimMin, kLoLimMax});
} // namespace

OdDbPlotSettings::OdDbPlotSettings()
{
    appendSubclassMarker(kMarker);
}
OdString OdDbPlotSettings::getPlotSettingsName() const
{
    return fieldString(kPsName);
}
void OdDbPlotSettings::setPlotSettingsName(const OdString& v)
{
    setFieldString(kPsName, v);
}
OdString OdDbPlotSettings::getPlotCfgName() const
{
    return fieldString(kPsCfg);
}
void OdDbPlotSettings::setPlotCfgName(const OdString& v)
{
    setFieldString(kPsCfg, v);
}
OdString OdDbPlotSettings::getCanonicalMediaName() const
{
    return fieldString(kPsMedia);
}
void OdDbPlotSettings::setCanonicalMediaName(const OdString& v)
{
    setFieldString(kPsMedia, v);
}
OdString OdDbPlotSettings::getCurrentStyleSheet() const
{
    return fieldString(kPsStyle);
}
void OdDbPlotSettings::setCurrentStyleSheet(const OdString& v)
{
    setFieldString(kPsStyle, v);
}
bool OdDbPlotSettings::modelType() const
{
    return (fieldInt(kPsFlags) & 1024) != 0;
}
void OdDbPlotSettings::setModelType(bool model)
{
    const OdInt64 v = fieldInt(kPsFlags);
    setFieldInt(kPsFlags, model ? (v | 1024) : (v & ~OdInt64(1024)));
}
void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right,
                                           double& top) const
{
    left = fieldReal(kPsLeft);
    bottom = fieldReal(kPsBottom);
    right = fieldReal(kPsRight);
    top = fieldReal(kPsTop);
}
void OdDbPlotSettings::setPlotPaperMargins(double left, double bottom, double right, double top)
{
    setFieldReal(kPsLeft, left);
    setFieldReal(kPsBottom, bottom);
    setFieldReal(kPsRight, right);
    setFieldReal(kPsTop, top);
}
void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
    width = fieldReal(kPsWidth);
    height = fieldReal(kPsHeight);
}
void OdDbPlotSettings::setPlotPaperSize(double width, double height)
{
    setFieldReal(kPsWidth, width);
    setFieldReal(kPsHeight, height);
}
OdDbObjectId OdDbPlotSettings::plotViewId() const
{
    return fieldId(OdDbFieldDef(kPs, 6, 0));
}
void OdDbPlotSettings::setPlotViewId(const OdDbObjectId&)
{
    // Views are named by group 6 in the file; the id form keeps no extra state.
}

OdDbLayout::OdDbLayout()
{
    appendSubclassMarker(kMarker);
}
OdString OdDbLayout::getLayoutName() const
{
    return fieldString(kLoName);
}
void OdDbLayout::setLayoutName(const OdString& v)
{
    setFieldString(kLoName, v);
}
int OdDbLayout::getTabOrder() const
{
    return int(fieldInt(kLoTab));
}
void OdDbLayout::setTabOrder(int v)
{
    setFieldInt(kLoTab, v);
}
OdDbObjectId OdDbLayout::getBlockTableRecordId() const
{
    return fieldId(kLoBtr);
}
void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& id)
{
    setFieldId(kLoBtr, id);
}
OdDbObjectId OdDbLayout::activeViewportId() const
{
    return fieldId(kLoVport);
}
void OdDbLayout::setActiveViewportId(const OdDbObjectId& id)
{
    setFieldId(kLoVport, id);
}
OdDbObjectIdArray OdDbLayout::getViewportArray() const
{
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr btr =
        OdDbBlockTableRecord::cast(getBlockTableRecordId().openObject().get());
    if (btr.isNull())
        return ids;
    for (const OdDbObjectId& id : btr->entityIds())
    {
        OdDbObjectPtr obj = id.openObject();
        if (!obj.isNull() && obj->dxfTypeName() == L"VIEWPORT")
            ids.append(id);
    }
    return ids;
}
OdDbObjectId OdDbLayout::overallVportId() const
{
    const OdDbObjectIdArray ids = getViewportArray();
    return ids.isEmpty() ? OdDbObjectId() : ids[0];
}
OdGePoint2d OdDbLayout::getLimMin() const
{
    return fieldPoint2d(kLoLimMin);
}
OdGePoint2d OdDbLayout::getLimMax() const
{
    return fieldPoint2d(kLoLimMax);
}

OdDbObjectIteratorPtr oddbNewViewportsActivityIterator(const OdDbLayout* pLayout)
{
    std::vector<std::pair<OdInt64, OdDbObjectId>> on;
    std::vector<OdDbObjectId> others;
    if (pLayout)
        for (const OdDbObjectId& id : pLayout->getViewportArray())
        {
            OdDbObjectPtr viewport = id.openObject();
            const OdDbDxfItem* status =
                viewport.isNull() ? nullptr : viewport->findField(L"AcDbViewport", 68);
            if (status && status->integer() > 0)
                on.emplace_back(status->integer(), id);
            else
                others.push_back(id);
        }
    std::stable_sort(on.begin(), on.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OdDbObjectId> ids;
    for (const auto& [order, id] : on)
        ids.push_back(id);
    ids.insert(ids.end(), others.begin(), others.end());
    OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
    it->setIds(std::move(ids), true);
    return it;
}
