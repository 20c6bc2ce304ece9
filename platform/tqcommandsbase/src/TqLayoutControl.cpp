#include <TqCommandsBase/CTqLayoutControl.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdRoot/OdError.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>

#include <Tq/CTqUtils.h>

#include <QString>

#include <cwchar>

namespace
{
constexpr int kSheetNameMaxLength = 255;
} // namespace

OdDbObjectId CTqLayoutControl::FixEmptyLayout(const CTqString& name, OdDbDatabase* database, bool,
                                              int*)
{
    if (!database)
        return OdDbObjectId::kNull;
    const OdDbObjectId layoutId = database->findLayoutNamed(OdString(name));
    if (layoutId.isNull())
        return OdDbObjectId::kNull;
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    if (blockId.isNull() || blockId == database->getModelSpaceId())
        return OdDbObjectId::kNull;
    const OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
    {
        if (!OdDbViewport::cast(it->entity().get()).isNull())
            return OdDbObjectId::kNull;
    }
    double width = 0.0;
    double height = 0.0;
    layout->getPlotPaperSize(width, height);
    if (width <= 0.0 || height <= 0.0)
    {
        width = 12.0;
        height = 9.0;
    }
    const OdSmartPtr<OdDbViewport> viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database);
    viewport->setCenterPoint(OdGePoint3d(width / 2.0, height / 2.0, 0.0));
    viewport->setWidth(width);
    viewport->setHeight(height);
    // The layout is ready to be shown now: *result keeps its value, so a caller that
    // shows the layout goes on.
    return block->appendOdDbEntity(viewport.get());
}

CTqString CTqLayoutControl::SheetNameRefusal(OdDbDatabase* database, const CTqString& name,
                                             const OdDbObjectId& keeping)
{
    const QString text = name.toQString();
    if (text.isEmpty())
        return CTqString(L"Invalid sheet name: the name is empty.");
    if (std::wcslen(name.wide_str()) > std::size_t(kSheetNameMaxLength))
        return CTqString(QStringLiteral("Invalid sheet name: a name has at most %1 characters.")
                             .arg(kSheetNameMaxLength));
    if (!CTqUtils::IsValidBlockName(name))
        return CTqString(
            L"Invalid sheet name: a name may not hold any of the characters <>/\\\":;?*|,=`.");
    if (!CTqUtils::IsValidXRefName(name))
        return CTqString(L"Invalid sheet name: a name may not begin or end with a blank.");
    const OdDbObjectId other =
        database != nullptr ? database->findLayoutNamed(OdString(name)) : OdDbObjectId();
    if (!other.isNull() && other != keeping)
        return CTqString(QStringLiteral("A sheet named \"%1\" already exists.").arg(text));
    return CTqString();
}

bool CTqLayoutControl::Rename(OdDbDatabase* database, const CTqString& oldName,
                              const CTqString& newName, CTqString* reason)
{
    OdDbLayoutManager* manager = oddbLayoutManager();
    if (!database || !manager)
        return false;
    const CTqString refusal =
        SheetNameRefusal(database, newName, database->findLayoutNamed(OdString(oldName)));
    if (!refusal.empty())
    {
        if (reason != nullptr)
            *reason = refusal;
        return false;
    }
    try
    {
        manager->renameLayout(OdString(oldName), OdString(newName), database);
        return true;
    }
    catch (const OdError& error)
    {
        if (reason != nullptr)
            *reason = CTqString(error.description());
        return false;
    }
}
