#include "app/TqAppInfoImpl.h"

#include "app/TqAddOnApi.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/TqResultCodes.h>

#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdResBuf.h>

#include <QFileInfo>
#include <QStringList>

namespace
{
struct NamedValue
{
    int value;
    const wchar_t* text;
};

constexpr NamedValue kTypeTexts[] = {
    {CTqAppInfo::kTypeLisp, L"LISP"},
    {CTqAppInfo::kTypeDll, L"DLL"},
    {CTqAppInfo::kTypeTx, L"TX"},
};

constexpr NamedValue kReasonTexts[] = {
    {CTqAppInfo::kReasonProxy, L"PROXY"},     {CTqAppInfo::kReasonStartup, L"STARTUP"},
    {CTqAppInfo::kReasonCommand, L"COMMAND"}, {CTqAppInfo::kReasonLoad, L"LOAD"},
    {CTqAppInfo::kReasonDisable, L"DISABLE"}, {CTqAppInfo::kReasonTransparent, L"TRANSPARENT"},
};

constexpr int kAppInfoImplAllReasons = 63;


struct SuffixType
{
    const char* suffix;
    int type;
};

constexpr SuffixType kSuffixTypes[] = {
    {"lsp", CTqAppInfo::kTypeLisp},
    {"mnl", CTqAppInfo::kTypeLisp},
    {"dylib", CTqAppInfo::kTypeDll},
    {"tx", CTqAppInfo::kTypeTx},
};

void writeText(CTqSettings* settings, const CTqString& group, const CTqString& key,
               const CTqString& text)
{
    if (auto* store = dynamic_cast<CTqSettingsImpl*>(settings))
    {
        store->Write<QString>(group, key, text.toQString());
        return;
    }
    const OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
    settings->Write(group, key, value.get());
}
} // namespace

CTqString CTqAppInfoImpl::ReadText(CTqSettings* settings, const CTqString& group,
                                   const CTqString& key)
{
    if (auto* store = dynamic_cast<CTqSettingsImpl*>(settings))
        return CTqString(store->Read<QString>(group, key));
    const OdResBufPtr value = settings->Read(group, key, CTqSettings::kTypeText);
    if (value.isNull() || OdDxfCode::_getType(value->restype()) != OdDxfCode::String)
        return CTqString(L"");
    return CTqString(value->getString());
}

CTqAppInfoImpl::CTqAppInfoImpl(const CTqString& fileName)
    : m_type(TypeFromFileName(fileName)), m_appName(MakeAppName(fileName)), m_fileName(fileName)
{
}

CTqString CTqAppInfoImpl::MakeAppName(const CTqString& fileName)
{
    const QFileInfo file(fileName.toQString());
    QString name = file.completeBaseName();
    if (!file.suffix().isEmpty())
        name += QLatin1Char('.') + file.suffix();
    return CTqString(name.toUpper());
}

int CTqAppInfoImpl::TypeFromFileName(const CTqString& fileName)
{
    const QString suffix = QFileInfo(fileName.toQString()).suffix();
    for (const SuffixType& entry : kSuffixTypes)
    {
        if (suffix.compare(QLatin1String(entry.suffix), Qt::CaseInsensitive) == 0)
            return entry.type;
    }
    return kTypeUnknown;
}

int CTqAppInfoImpl::ConvertApplicationType(const CTqString& text)
{
    for (const NamedValue& entry : kTypeTexts)
    {
        if (text == entry.text)
            return entry.value;
    }
    return kTypeUnknown;
}

CTqString CTqAppInfoImpl::ConvertApplicationType(int type)
{
    for (const NamedValue& entry : kTypeTexts)
    {
        if (entry.value == type)
            return CTqString(entry.text);
    }
    return CTqString(L"");
}

int CTqAppInfoImpl::ConvertLoadReasons(const CTqString& text)
{
    int reasons = 0;
    for (const QString& part : text.toQString().split(QLatin1Char('|')))
    {
        int value = kReasonDisable;
        for (const NamedValue& entry : kReasonTexts)
        {
            if (part == QString::fromWCharArray(entry.text))
                value = entry.value;
        }
        reasons |= value;
    }
    return reasons;
}

CTqString CTqAppInfoImpl::ConvertLoadReasons(int reasons)
{
    // A combination is stored whole: written as one empty text it would read back as
    // DISABLE and the entry would stop loading.
    if (reasons <= 0 || (reasons & ~kAppInfoImplAllReasons) != 0)
        return CTqString(L"");
    QStringList parts;
    for (const NamedValue& entry : kReasonTexts)
    {
        if (reasons & entry.value)
            parts << QString::fromWCharArray(entry.text);
    }
    return CTqString(parts.join(QLatin1Char('|')));
}

bool CTqAppInfoImpl::Load(CTqSettings* settings, const CTqString& key)
{
    if (!settings)
        return false;
    m_type = ConvertApplicationType(ReadText(settings, key, GetTypeKey()));
    m_reasons = ConvertLoadReasons(ReadText(settings, key, GetReasonsKey()));
    m_fileName = ReadText(settings, key, GetFileNameKey());
    m_description = ReadText(settings, key, GetAppDescKey());
    return true;
}

bool CTqAppInfoImpl::Save(CTqSettings* settings, const CTqString& key)
{
    if (!settings)
        return false;
    writeText(settings, key, GetAppNameKey(), m_fileName);
    writeText(settings, key, GetTypeKey(), ConvertApplicationType(m_type));
    writeText(settings, key, GetReasonsKey(), ConvertLoadReasons(m_reasons));
    writeText(settings, key, GetFileNameKey(), m_fileName);
    if (!m_description.empty())
        writeText(settings, key, GetAppDescKey(), m_description);
    return true;
}

void CTqAppInfoImpl::SetGlobalCommandNames(const std::vector<CTqString>& names)
{
    m_globalCommandNames = names;
}

void CTqAppInfoImpl::GetGlobalCommandNames(std::vector<CTqString>& names) const
{
    names = m_globalCommandNames;
}

void CTqAppInfoImpl::SetLocalCommandNames(const std::vector<CTqString>& names)
{
    m_localCommandNames = names;
}

void CTqAppInfoImpl::GetLocalCommandNames(std::vector<CTqString>& names) const
{
    names = m_localCommandNames;
}

void CTqAppInfoImpl::SetGroupNames(const std::vector<CTqString>& names)
{
    m_groupNames = names;
}

void CTqAppInfoImpl::GetGroupNames(std::vector<CTqString>& names) const
{
    names = m_groupNames;
}

bool CTqAppInfoImpl::Load(CTqDocument* document)
{
    // TX and dylib add-ons have no loader in this program.
    if (m_type != kTypeLisp)
    {
        m_status = kStatusFailed;
        return false;
    }
    CTqAddOnApi api(document);
    if (!api.IsValid())
    {
        m_status = kStatusLoaded;
        return true;
    }
    const bool loaded = api.LoadLisp(m_fileName) == tqres::kOk;
    m_status = loaded ? kStatusLoaded : kStatusFailed;
    return loaded;
}

bool CTqAppInfoImpl::Unload(CTqDocument*)
{
    if (m_status != kStatusLoaded)
        return true;
    if (m_type != kTypeLisp)
        return false;
    m_status = kStatusNotLoaded;
    return true;
}
