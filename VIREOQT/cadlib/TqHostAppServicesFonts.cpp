// The font callbacks of the host services: which file the library loads for a font a
// drawing names, and what stands in for one that cannot be found.

#include "cadlib/TqHostAppServicesImpl.h"

#include "app/TqApplication.h"
#include "app/TqBatchRun.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqTTFDatabase.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqDlgFontStyle.h>

#include <OdDb/OdTtfDescriptor.h>

#include <QApplication>
#include <QFileInfo>
#include <QThread>

namespace
{
// The alternate-font variable of each font type; the others have none.
using FontAltGetter = OdString (CTqHostAppServicesImpl::*)() const;
struct HostFontAltRow
{
    OdFontType type;
    FontAltGetter getter;
};
const HostFontAltRow kHostFontAltRows[] = {
    {kFontTypeShx, &CTqHostAppServicesImpl::getFONTALT},
    {kFontTypeTrueType, &CTqHostAppServicesImpl::getFONTALT},
    {kFontTypeShape, &CTqHostAppServicesImpl::getSHAPEALT},
    {kFontTypeBig, &CTqHostAppServicesImpl::getBIGFONTALT},
};

CTqString hostFontUpper(const CTqString& name)
{
    CTqString upper = name;
    upper.makeUpper();
    return upper;
}

bool hostFontIsGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}
} // namespace

bool CTqHostAppServicesImpl::FontTypeKey::operator<(const FontTypeKey& other) const
{
    if (type != other.type)
        return type < other.type;
    return path.compare(other.path) < 0;
}

CTqString CTqHostAppServicesImpl::findFontFile(const CTqString& name)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr || name.empty())
        return CTqString();
    return services->FindFile(name, false, nullptr, int(kFontFile));
}

OdString CTqHostAppServicesImpl::mapFontFile(const CTqString& name, const CTqString& substitute)
{
    {
        const std::lock_guard<std::mutex> guard(m_fontLock);
        m_fontSubstitutes[hostFontUpper(name)] = substitute;
    }
    CTqSystemServices* services = GetTqSystemServices();
    if (services != nullptr && hostFontIsGuiThread() && !substitute.empty())
    {
        const QString text =
            QCoreApplication::translate("CTqHostAppServices", "Substituting [%1] for [%2]")
                .arg(substitute.toQString(), name.toQString());
        services->WriteLine(CTqString(text), nullptr);
    }
    return OdString(substitute);
}

bool CTqHostAppServicesImpl::getMappedFont(const CTqString& name, CTqString& mapped, bool probe)
{
    if (name.empty())
        return false;
    {
        const std::lock_guard<std::mutex> guard(m_fontLock);
        const auto found = m_fontSubstitutes.find(hostFontUpper(name));
        if (found != m_fontSubstitutes.end())
        {
            mapped = found->second;
            return true;
        }
    }
    if (!probe)
        return false;
    for (const OdFontType type : {kFontTypeTrueType, kFontTypeShx, kFontTypeBig})
    {
        const OdString answer = OdDbHostAppServices::getPreferableFont(OdString(name), type);
        if (!answer.isEmpty())
        {
            mapped = CTqString(answer);
            return true;
        }
    }
    return false;
}

CTqUtils::ErrorType::Type CTqHostAppServicesImpl::ValidateFontTypeCached(OdFontType type,
                                                                         const CTqString& path)
{
    const FontTypeKey key{int(type), path};
    {
        const std::lock_guard<std::mutex> guard(m_fontLock);
        const auto found = m_fontTypeChecks.find(key);
        if (found != m_fontTypeChecks.end())
            return found->second;
    }
    const CTqUtils::ErrorType::Type result = CTqUtils::ValidateFontType(int(type), path);
    const std::lock_guard<std::mutex> guard(m_fontLock);
    m_fontTypeChecks.emplace(key, result);
    return result;
}

bool CTqHostAppServicesImpl::fontDialogAllowed(bool& onGuiThread)
{
    onGuiThread = hostFontIsGuiThread();
    // A widget can only be made on the GUI thread of a widget application.
    if (!onGuiThread || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == QLatin1String("CTqDlgBatchPlot"))
        return false;
    // Nobody answers a hidden start or a batch run: the font stays unmapped.
    CTqApplication* application = GetApp();
    return application == nullptr ||
           (!application->GetStartupSwitches().IsHidden() && !CTqBatchRun::IsBatchRun());
}

OdString CTqHostAppServicesImpl::getSubstituteFont(const OdString& fontName, OdFontType fontType)
{
    const CTqString name(fontName);
    CTqString mapped;
    if (getMappedFont(name, mapped, false))
        return OdString(mapped);

    if (CTqTTFDatabase* fonts = CTqTTFDatabase::instance())
        if (fonts->getFamily(fontName) != nullptr)
            return OdString();

    if (fontType == kFontTypeShx &&
        (name.compareNoCaseA("gdt") == 0 || name.compareNoCaseA("gdt.shx") == 0))
        return OdString();

    for (const HostFontAltRow& row : kHostFontAltRows)
    {
        if (row.type != fontType)
            continue;
        CTqString alternate((this->*row.getter)());
        if (alternate.empty())
            break;
        CTqString path = findFontFile(alternate);
        if (path.empty() && (fontType == kFontTypeShx || fontType == kFontTypeTrueType))
        {
            const CTqTTFStyle* style = nullptr;
            CTqString fileName;
            if (CTqUtils::ResolveFontName(alternate, style, fileName, nullptr))
            {
                alternate = fileName;
                path = style != nullptr ? CTqString(style->fullPath) : fileName;
            }
        }
        // FONTALT stands in for TrueType fonts too, and is mostly a shape font: it is
        // checked as the kind of font file it is.
        const OdFontType alternateType =
            fontType == kFontTypeTrueType &&
                    QFileInfo(path.toQString()).suffix().compare(QLatin1String("shx"),
                                                                 Qt::CaseInsensitive) == 0
                ? kFontTypeShx
                : fontType;
        if (!path.empty() &&
            ValidateFontTypeCached(alternateType, path) == CTqUtils::ErrorType::kOk)
            return mapFontFile(name, alternate);
        break;
    }

    if (fontType == kFontTypeUnknown)
        return OdString();

    bool onGuiThread = false;
    if (fontDialogAllowed(onGuiThread))
    {
        CTqMainFrame* frame = nullptr;
        if (CTqSystemServices* services = GetTqSystemServices())
            frame = services->GetMainFrame();
        CTqDlgFontStyle dialog(int(fontType), name.toQString(),
                               frame != nullptr ? frame->GetQWidget() : nullptr);
        if (dialog.exec() == 1 && !dialog.GetFontFileName().isEmpty())
            return mapFontFile(name, CTqString(dialog.GetFontFileName()));
    }
    else if (!onGuiThread)
    {
        // Left unrecorded, so that a later request on the GUI thread still asks.
        return OdString();
    }
    return mapFontFile(name, CTqString());
}

OdString CTqHostAppServicesImpl::getPreferableFont(const OdString& fontName, OdFontType fontType)
{
    if (fontName.isEmpty())
        return getSubstituteFont(fontName, fontType);
    CTqString mapped;
    if (getMappedFont(CTqString(fontName), mapped, false))
        return OdString(mapped);
    if (fontType == kFontTypeTrueType)
        return OdString();

    const QFileInfo requested(CTqString(fontName).toQString());
    QString fileName = requested.completeBaseName();
    if (!requested.suffix().isEmpty())
        fileName += QLatin1Char('.') + requested.suffix();

    QString result = findFontFile(CTqString(fileName)).toQString();
    if (result.isEmpty())
    {
        const OdString answer =
            OdDbHostAppServices::getPreferableFont(OdString(CTqString(fileName)), fontType);
        result = CTqString(answer).toQString();
        if (fontType == kFontTypeShx || fontType == kFontTypeBig)
        {
            const CTqString found = findFontFile(CTqString(answer));
            if (found.empty() ||
                ValidateFontTypeCached(fontType, found) != CTqUtils::ErrorType::kOk)
                result.clear();
        }
    }
    else if (fontType == kFontTypeShx &&
             (requested.suffix().compare(QLatin1String("ttf"), Qt::CaseInsensitive) == 0 ||
              requested.suffix().compare(QLatin1String("ttc"), Qt::CaseInsensitive) == 0))
    {
        result.clear();
    }
    return result.isEmpty() ? OdString() : OdString(CTqString(QFileInfo(result).fileName()));
}

OdString CTqHostAppServicesImpl::getAlternateFontName() const
{
    return getFONTALT();
}

OdString CTqHostAppServicesImpl::getFontMapFileName() const
{
    const OdString value = getFONTMAP();
    if (value.isEmpty())
        return OdString();
    return const_cast<CTqHostAppServicesImpl*>(this)->findFile(value, nullptr, kFontMapFile);
}

bool CTqHostAppServicesImpl::ttfFileNameByDescriptor(const OdTtfDescriptor& descriptor,
                                                     OdString& fileName)
{
    CTqTTFDatabase* fonts = CTqTTFDatabase::instance();
    if (fonts == nullptr)
        return false;
    const CTqTTFStyle* style = fonts->findByDescriptor(descriptor, false);
    if (style == nullptr)
        return false;
    fileName = style->fullPath;
    return true;
}
