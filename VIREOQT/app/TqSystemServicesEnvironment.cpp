// The services object's answers about the environment: the file type open dialogs
// propose first, the font names a style dialog can offer and which solid modeller
// the CAD library uses.

#include "app/TqSystemServicesImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqTTFDatabase.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdModelerGeometryCreator.h>

#include <QDir>

#include <algorithm>
#include <iterator>

namespace
{
// The geometry creators the CAD library can be built with, by class name.
struct SysEnvModelerName
{
    const wchar_t* className;
    int identification;
};
constexpr SysEnvModelerName kSysEnvModelers[] = {
    {L"OdModelerGeometryCreatorABImpl", 1},
    {L"OdSpaModelerCreatorImpl", 2},
};
// Extensions of the open dialog's filters by OPENFILTERINDEX; the older format's
// filter (5) depends on the resources and any other index proposes a drawing.
constexpr const wchar_t* kSysEnvOpenExtensions[] = {L".dwg", L".dxf", L".dwf", L".dws", L".dwt"};
constexpr int kSysEnvOldFormatFilter = 5;
constexpr const wchar_t* kSysEnvDrawingExtension = L".dwg";

constexpr int kSysEnvNoModeler = 0;
constexpr int kSysEnvOtherModeler = 3;

// The shape-font files of one folder, sorted by name; nothing for a missing folder.
void sysEnvAppendShapeFonts(const CTqString& folder, std::vector<CTqString>& names)
{
    const QDir dir(folder.toQString());
    if (folder.empty() || !dir.exists())
        return;
    QDir listing(dir);
    listing.setNameFilters({QStringLiteral("*.shx")});
    listing.setFilter(QDir::Files);
    listing.setSorting(QDir::Name);
    for (const QString& name : listing.entryList())
        names.emplace_back(name);
}
} // namespace

CTqString CTqSystemServicesImpl::GetOpenDefaultExtension() const
{
    auto* self = const_cast<CTqSystemServicesImpl*>(this);
    const CTqHostAppServices* host = self->GetHostAppServices();
    const int index = host != nullptr ? host->getOPENFILTERINDEX() : 0;
    if (index >= 0 && index < int(std::size(kSysEnvOpenExtensions)))
        return CTqString(kSysEnvOpenExtensions[index]);
    if (index == kSysEnvOldFormatFilter)
    {
        const CTqResources* resources = GetTqResources();
        if (resources != nullptr && resources->IsOldFormatOffered())
            return resources->GetOldFormatExtension();
    }
    return CTqString(kSysEnvDrawingExtension);
}

std::vector<CTqString> CTqSystemServicesImpl::GetAvailableFonts(_FontType kind) const
{
    std::vector<CTqString> names;
    if (kind != kShapeAndTrueTypeFonts && kind != kShapeFonts && kind != kTrueTypeFonts)
        return names;
    if (kind != kTrueTypeFonts)
    {
        auto* profiles = const_cast<CTqSystemServicesImpl*>(this)->GetTqProfileManager();
        CTqProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
        const CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
        if (files != nullptr)
        {
            for (const CTqString& folder : files->GetFontsPath())
                sysEnvAppendShapeFonts(folder, names);
        }
    }
    if (kind != kShapeFonts)
    {
        if (CTqTTFDatabase* database = CTqTTFDatabase::instance())
        {
            const std::vector<OdString> families = database->getFamilyNames();
            std::transform(families.begin(), families.end(), std::back_inserter(names),
                           [](const OdString& family) { return CTqString(family); });
        }
    }
    return names;
}

int CTqSystemServicesImpl::GetModelerManufacture() const
{
    const OdRxClassPtr service = odrxGetModelerGeometryCreatorService();
    if (service.isNull())
        return kSysEnvNoModeler;
    const CTqString name(service->name());
    for (const SysEnvModelerName& known : kSysEnvModelers)
    {
        if (name.compare(CTqString(known.className)) == 0)
            return known.identification;
    }
    return kSysEnvOtherModeler;
}
