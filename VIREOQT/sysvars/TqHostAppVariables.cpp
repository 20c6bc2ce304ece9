#include "TqHostAppVariables.h"

#include "TqHostAppComputedVariables.h"
#include "TqSysVarDefault.h"
#include "TqSysVarRules.h"
#include "TqSysVarSignedXML.h"
#include "TqVariableImpl.h"
#include "TqVariablesConversion.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIWorkspace.h"
#include "customization/TqUIWorkspaceIterator.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <iterator>
#include <limits>
#include <memory>

namespace
{
// The CAD library's registry variables are the table's registry rows: same ids in
// the same order, same names and value types.
struct RegVar
{
    int id;
    const wchar_t* name;
    const char* type;
};
constexpr RegVar kRegVars[] = {
#define ODDB_REGVAR(id_, name_, type_, start_) {id_, L"" #name_, #type_},
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR
};

constexpr bool sameBytes(const char* a, const char* b)
{
    for (; *a != 0 && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}

constexpr bool registryAgrees()
{
    std::size_t next = 0;
    for (const CTqSysVarData& row : TqSysVarTableDetail::kRows)
    {
        if (row.kind != TqSysVarKind::Registry)
            continue;
        if (next >= std::size(kRegVars))
            return false;
        const RegVar& reg = kRegVars[next++];
        if (reg.id != row.id || !TqSysVarTableDetail::sameText(reg.name, row.name) ||
            !sameBytes(reg.type, row.type))
            return false;
    }
    return next == std::size(kRegVars);
}
static_assert(registryAgrees(), "the CAD library's registry variables differ from the table");

template <int ID, class T, class Mirror = std::nullptr_t>
void setHost(CTqSysVariable<ID, T>& var, T value, const wchar_t* name, Mirror mirror = nullptr)
{
    const bool valid = TqSysVarAccepts<ID>(value);
    if (!CTqVariableImpl::set_impl(&var, std::move(value), name, valid, mirror))
        throw OdError_InvalidSysvarValue(OdString(name), TqSysVarRow<ID>().rule.limits());
}
} // namespace

// The registry values start as the CAD library's own start values, so member and
// field agree until the first profile load sets both.
CTqHostAppVariables::CTqHostAppVariables()
{
#define TQ_HOSTVAR_Registry(id, name, type) m_##name.m_value = OdDbHostAppServices::get##name();
#define TQ_HOSTVAR_App(id, name, type)
#define TQ_HOSTVAR_Drawing(id, name, type)
#define TQ_HOSTVAR_TakenOver(id, name, type)
#define TQ_HOSTVAR_MenuName(id, name, type)
#include "sysvars/TqHostVarRows.h"
    SetVariablesDefault();
}

template <int ID, class T>
bool CTqHostAppVariables::Set(CTqSysVariable<ID, T>& var, T value, const CTqString& name,
                              bool valid)
{
    return CTqVariableImpl::set_impl(&var, std::move(value), name, valid);
}

// TEXTED reads and writes DTEXTED; its own value keeps the common setter's steps.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4190, short>&) const
{
    return getDTEXTED();
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4190, short>& var, short value, const CTqString& name,
                              bool valid)
{
    if (!CTqVariableImpl::set_impl(&var, value, name, valid))
        return false;
    setDTEXTED(value);
    return true;
}

// LASTPROMPT mirrors the command line's last line and changes at every prompt. It
// records no undo: a record would end the redo list at each prompt, so REDO after U
// would find nothing to redo.
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4422, OdString>& var, OdString value,
                              const CTqString& name, bool valid)
{
    return CTqVariableImpl::set_impl(&var, std::move(value), name, valid, nullptr, false);
}

// OSNAPHATCH is OSOPTIONS's bit of value 1, inverted.
template <> int CTqHostAppVariables::Get(const CTqSysVariable<4269, int>&) const
{
    const int options = getOSOPTIONS();
    return options == 0 || options == 2 ? 1 : 0;
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4269, int>&, int value, const CTqString&, bool valid)
{
    if (!valid)
        return false;
    const int options = getOSOPTIONS();
    setOSOPTIONS(value == 1 ? (options & ~1) : (options | 1));
    return true;
}

// SELECTBOX is PICKBOX. A value outside PICKBOX's type is refused under SELECTBOX's
// name instead of being cut to its low 16 bits (65541 would otherwise set 5).
template <> int CTqHostAppVariables::Get(const CTqSysVariable<4310, int>&) const
{
    return getPICKBOX();
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4310, int>&, int value, const CTqString&, bool)
{
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        return false;
    setPICKBOX(static_cast<short>(value));
    return true;
}

// WSCURRENT is the UI manager's current workspace; its own stored value is not used and
// a change writes no events or undo records.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4465, OdString>&) const
{
    const CTqUIWorkspace* workspace =
        GetTqSystemServices() ? GetTqUIImpl()->GetCurrentWorkspace() : nullptr;
    return workspace ? OdString(workspace->GetName()) : OdString();
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4465, OdString>&, OdString value, const CTqString&,
                              bool)
{
    if (!GetTqSystemServices())
        return false;
    CTqUIImpl* ui = GetTqUIImpl();
    const QString wanted = CTqString(value).toQString();
    const auto named = [&wanted](const CTqUIWorkspace* workspace) {
        return workspace &&
               workspace->GetName().toQString().compare(wanted, Qt::CaseInsensitive) == 0;
    };
    if (named(ui->GetCurrentWorkspace()))
        return true;
    std::unique_ptr<CTqUIWorkspaceIterator> it(ui->CreateWorkspaceIterator());
    for (; !it->Done(); it->Next())
    {
        if (named(it->GetItem()))
        {
            ui->SetCurrentWorkspace(it->GetItem());
            ui->Update(false);
            return true;
        }
    }
    return false;
}

// UOSNAP stands for PDFOSNAP, DWFOSNAP and DGNOSNAP together: 2 when they differ.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4403, short>&) const
{
    const bool pdf = getPDFOSNAP();
    if (pdf != getDWFOSNAP() || pdf != getDGNOSNAP())
        return 2;
    return pdf ? 1 : 0;
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4403, short>& var, short value, const CTqString& name,
                              bool valid)
{
    if (!CTqVariableImpl::set_impl(&var, value, name, valid))
        return false;
    setPDFOSNAP(value != 0);
    setDWFOSNAP(value != 0);
    setDGNOSNAP(value != 0);
    return true;
}

#define TQ_HOSTVAR_App(id, name, type)                                                             \
    type CTqHostAppVariables::get##name() const                                                    \
    {                                                                                              \
        return Get(m_##name);                                                                      \
    }                                                                                              \
    void CTqHostAppVariables::set##name(type value)                                                \
    {                                                                                              \
        const CTqString name_(L"" #name);                                                          \
        const bool valid = TqSysVarAccepts<id>(value);                                             \
        if (!Set(m_##name, std::move(value), name_, valid))                                        \
            throw OdError_InvalidSysvarValue(OdString(name_), TqSysVarRow<id>().rule.limits());    \
    }
#define TQ_HOSTVAR_Registry(id, name, type)                                                        \
    type CTqHostAppVariables::get##name() const                                                    \
    {                                                                                              \
        return m_##name.m_value;                                                                   \
    }                                                                                              \
    void CTqHostAppVariables::set##name(OdRegVarArg<type> value)                                   \
    {                                                                                              \
        setHost(m_##name, static_cast<type>(value), L"" #name,                                     \
                [this](const type& accepted) { OdDbHostAppServices::set##name(accepted); });       \
    }
#define TQ_HOSTVAR_Drawing(id, name, type)
#define TQ_HOSTVAR_TakenOver(id, name, type)
#define TQ_HOSTVAR_MenuName(id, name, type)
#include "sysvars/TqHostVarRows.h"

namespace
{
const CTqString kGroup(L"variables");
const CTqString kFirstRunKey(L"firstrun");
const CTqString kNoOp(L"NoOp");
const char* const kHostAppVariablesContext = "CTqHostAppServicesImpl";

// The converter of a registry variable's stored text: by type, with the table's
// choice among those that behave alike (ConvertTobool for SAVEROUNDTRIP 4543,
// DxfTextAdjustAlignment 4578 and RecomputeDimBlocksRequired 4579; LWDISPSCALE 4539
// and R12SaveDeviation 4556 have their own real converters).
template <int ID, class T> constexpr auto registryConverter()
{
    if constexpr (std::is_same_v<T, bool>)
        return ID == 4543 || ID == 4578 || ID == 4579 ? &CTqVariablesConversion::ConvertTobool
                                                      : &CTqVariablesConversion::ConvertToODTBOOL;
    else if constexpr (std::is_same_v<T, double>)
        return ID == 4539   ? &CTqVariablesConversion::ConvertToODTUNITLESS4
               : ID == 4556 ? &CTqVariablesConversion::ConvertToODTDIST
                            : &CTqVariablesConversion::ConvertTodouble;
    else if constexpr (std::is_same_v<T, short>)
        return &CTqVariablesConversion::ConvertToOdInt16;
    else if constexpr (std::is_same_v<T, signed char>)
        return &CTqVariablesConversion::ConvertToOdInt8;
    else if constexpr (std::is_same_v<T, unsigned int>)
        return &CTqVariablesConversion::ConvertToOdUInt32;
    else if constexpr (std::is_same_v<T, OdDb::LineWeight>)
        return &CTqVariablesConversion::ConvertToODTDB_LINEWEIGHT;
    else if constexpr (std::is_same_v<T, OdDb::ProxyImage>)
        return &CTqVariablesConversion::ConvertToODTDB_PROXYIMAGE;
    else
        return &CTqVariablesConversion::ConvertToOdString;
}

// The text form of a registry value whose result buffer is not an integer: reals with
// every digit they need to read back bit for bit, texts as they are.
QString hostAppVariablesTextOf(const OdResBuf& buffer)
{
    if (OdResBuf::storageOf(buffer.restype()) == OdResBuf::Storage::Double)
        return QString::number(buffer.getDouble(), 'g', 17);
    return CTqString(buffer.getString()).toQString();
}

// Whether a value kept in a profile reads as a value of the type, whole and within the
// type's width: a text that does not would load as a number the user never chose
// (an unreadable object-snap setting as 0, "every snap off").
template <class T> bool readableAs(const QString& stored)
{
    const QString text = stored.trimmed();
    if constexpr (std::is_same_v<T, bool>)
    {
        for (const char* word : {"0", "1", "true", "false", "on", "off"})
            if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        bool ok = false;
        text.toDouble(&ok);
        return ok;
    }
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    {
        using Number = std::conditional_t<std::is_enum_v<T>, int, T>;
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        return ok && value >= qlonglong(std::numeric_limits<Number>::min()) &&
               value <= qlonglong(std::numeric_limits<Number>::max());
    }
    else
        return true;
}

// The profile's text of a variable, for the note that names it.
QString storedText(CTqSettingsImpl& settings, const CTqString& key)
{
    return settings.Read<QString>(kGroup, key);
}
} // namespace

CTqHostAppVariables* CTqHostAppVariables::FromServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? dynamic_cast<CTqHostAppVariables*>(services->GetHostAppServices()) : nullptr;
}

CTqString CTqHostAppVariables::getRawName(const CTqString& name)
{
    return name;
}

CTqString CTqHostAppVariables::getJwName(const CTqString& name)
{
    return name;
}

CTqString CTqHostAppVariables::translateAlias(const CTqString& name)
{
    return name;
}

void CTqHostAppVariables::SetVariablesDefault()
{
#define TQ_HOSTVAR_App(id, name, type) m_##name.m_value = TqSysVarDefault<id, type>();
#define TQ_HOSTVAR_Registry(id, name, type)
#define TQ_HOSTVAR_Drawing(id, name, type)
#define TQ_HOSTVAR_TakenOver(id, name, type)
#define TQ_HOSTVAR_MenuName(id, name, type)
#include "sysvars/TqHostVarRows.h"
}

CTqString CTqHostAppVariables::LoadKey(const CTqString& name, CTqSettingsImpl& settings)
{
    const CTqString mapped = getJwName(name);
    if (settings.HasKey(kGroup, mapped))
        return mapped;
    if (settings.HasKey(kGroup, name))
        return name;
    return CTqString();
}

CTqString CTqHostAppVariables::SaveKey(const CTqString& name)
{
    const CTqString mapped = getJwName(name);
    return mapped.equalNoCase(kNoOp) ? name : mapped;
}

template <class T>
void CTqHostAppVariables::Load(bool useDefault, T& member, const CTqString& name,
                               CTqSettingsImpl& settings, const T& defaultValue)
{
    if (useDefault)
    {
        member = defaultValue;
        return;
    }
    const CTqString key = LoadKey(name, settings);
    // A point has no stored form: the one point variable is never written.
    if constexpr (std::is_same_v<T, OdGePoint2d>)
        member = defaultValue;
    else
        member = key.isNull() ? defaultValue : settings.Read<T>(kGroup, key);
}

template <class T, class Setter>
void CTqHostAppVariables::LoadODA(const CTqString& name, CTqSettingsImpl& settings,
                                  T (*convert)(const CTqString&), Setter setter,
                                  const T& defaultValue)
{
    const CTqString key = LoadKey(name, settings);
    const T value =
        key.isNull() ? defaultValue : convert(CTqString(settings.Read<QString>(kGroup, key)));
    (this->*setter)(value);
}

template <class T>
void CTqHostAppVariables::Save(const CTqString& name, CTqSettingsImpl& settings, const T& value)
{
    settings.Write<T>(kGroup, SaveKey(name), value);
}

template <class T>
void CTqHostAppVariables::SaveODA(const CTqString& name, CTqSettingsImpl& settings,
                                  T (OdDbHostAppServices::*getter)() const)
{
    const T value = (this->*getter)();
    const CTqResBufVariant variant(value);
    const OdSmartPtr<OdResBuf> buffer = variant.GetResBuf();
    const int type = buffer->restype();
    if (type == 5003 || type == 5010 || type == 280)
        settings.Write<T>(kGroup, SaveKey(name), static_cast<T>(variant));
    else
        settings.Write<QString>(kGroup, SaveKey(name), hostAppVariablesTextOf(*buffer));
}

template <int ID, class T>
void CTqHostAppVariables::LoadOwn(CTqSysVariable<ID, T>& var, const CTqString& name,
                                  CTqSettingsImpl& settings, std::vector<Refusal>& refused)
{
    constexpr bool useDefault = TqSysVarRow<ID>().persistence == TqSysVarPersistence::DefaultOnly;
    const T defaultValue = TqSysVarDefault<ID, T>();
    T value = defaultValue;
    Load<T>(useDefault, value, name, settings, defaultValue);
    if (!useDefault)
    {
        // The default always stands, even where the rule asks for more (an empty
        // folder the support paths fill in later).
        const CTqString key = LoadKey(name, settings);
        const bool readable = key.isNull() || readableAs<T>(storedText(settings, key));
        if (!readable ||
            (!TqVariableDetail::sameValue(value, defaultValue) && !TqSysVarAccepts<ID>(value)))
        {
            value = defaultValue;
            refused.push_back({name, storedText(settings, key)});
        }
    }
    var.m_value = std::move(value);
}

template <int ID, class T, class Setter>
void CTqHostAppVariables::LoadRegistry(const CTqString& name, CTqSettingsImpl& settings,
                                       Setter setter, std::vector<Refusal>& refused)
{
    const T defaultValue = TqSysVarDefault<ID, T>();
    const CTqString key = LoadKey(name, settings);
    if (!key.isNull() && !readableAs<T>(storedText(settings, key)))
    {
        refused.push_back({name, storedText(settings, key)});
        (this->*setter)(defaultValue);
        return;
    }
    try
    {
        LoadODA<T>(name, settings, registryConverter<ID, T>(), setter, defaultValue);
    }
    catch (const OdError_InvalidSysvarValue&)
    {
        refused.push_back({name, storedText(settings, key)});
        (this->*setter)(defaultValue);
    }
}

void CTqHostAppVariables::ReportRefused(const std::vector<Refusal>& refused)
{
    // Each value is told about once: a later load of the same profile (a copy, a switch
    // back) finds it again until the next save writes the default in its place.
    QStringList named;
    for (const Refusal& refusal : refused)
    {
        const QString entry = QStringLiteral("%1 (\"%2\")").arg(refusal.name.toQString(), refusal.text);
        if (m_reportedRefusals.insert(entry).second)
            named << entry;
    }
    if (named.isEmpty())
        return;
    CTqMessageBox::warning(
        nullptr, QCoreApplication::translate(kHostAppVariablesContext, "Profile"),
        QCoreApplication::translate(kHostAppVariablesContext,
                                    "The profile holds values that cannot be read or lie "
                                    "outside what their variables take: %1. Those variables "
                                    "keep their defaults.")
            .arg(named.join(QStringLiteral(", "))));
}

void CTqHostAppVariables::LoadVariables(CTqSettings* settings)
{
    auto* store = dynamic_cast<CTqSettingsImpl*>(settings);
    if (store == nullptr)
        return;
    std::vector<Refusal> refused;
#define TQ_HOSTVAR_App(id, name, type) LoadOwn(m_##name, CTqString(L"" #name), *store, refused);
#define TQ_HOSTVAR_Registry(id, name, type)                                                        \
    LoadRegistry<id, type>(CTqString(L"" #name), *store, &OdDbHostAppServices::set##name, refused);
#define TQ_HOSTVAR_Drawing(id, name, type)
#define TQ_HOSTVAR_TakenOver(id, name, type)
#define TQ_HOSTVAR_MenuName(id, name, type)
#include "sysvars/TqHostVarRows.h"
    ReportRefused(refused);
    if (firstRun(store))
    {
        ChooseZVTEMPLATE(store);
        resetThumbnailDiskCache();
    }
}

void CTqHostAppVariables::SaveVariables(CTqSettings* settings)
{
    auto* store = dynamic_cast<CTqSettingsImpl*>(settings);
    if (store == nullptr)
        return;
#define TQ_HOSTVAR_App(id, name, type)                                                             \
    if constexpr (TqSysVarRow<id>().persistence == TqSysVarPersistence::Saved)                     \
        Save<type>(CTqString(L"" #name), *store, m_##name.m_value);
#define TQ_HOSTVAR_Registry(id, name, type)                                                        \
    SaveODA<type>(CTqString(L"" #name), *store, &OdDbHostAppServices::get##name);
#define TQ_HOSTVAR_Drawing(id, name, type)
#define TQ_HOSTVAR_TakenOver(id, name, type)
#define TQ_HOSTVAR_MenuName(id, name, type)
#include "sysvars/TqHostVarRows.h"
}

bool CTqHostAppVariables::firstRun(CTqSettingsImpl* settings)
{
    if (!settings->HasKey(kGroup, kFirstRunKey))
        return false;
    settings->RemoveKey(kGroup, kFirstRunKey);
    return true;
}

void CTqHostAppVariables::ChooseZVTEMPLATE(CTqSettingsImpl* settings)
{
    const CTqString group(L"preferences_opensave");
    const CTqString metricKey(L"metrictemplate");
    const CTqString imperialKey(L"imperialtemplate");
    QString metric = QStringLiteral("standardiso.dwt");
    QString imperial = QStringLiteral("standard.dwt");
    if (settings->HasKey(group, metricKey))
        metric = settings->Read<QString>(group, metricKey);
    if (settings->HasKey(group, imperialKey))
        imperial = settings->Read<QString>(group, imperialKey);
    const bool isImperial = QLocale::system().measurementSystem() == QLocale::ImperialSystem;
    setZVTEMPLATE(OdString(CTqString(isImperial ? imperial : metric)));
}

void CTqHostAppVariables::resetThumbnailDiskCache() {}

void CTqHostAppVariables::addSysVarAlias(const CTqString& name, const CTqString& mappedName)
{
    CTqString upperName = name;
    upperName.makeUpper();
    CTqString upperMapped = mappedName;
    upperMapped.makeUpper();
    if (!upperName.equalNoCase(CTqString(L"NOOP")))
        m_forwardAliases.emplace(upperName, upperMapped);
    m_reverseAliases.emplace(upperMapped, upperName);
}

bool CTqHostAppVariables::loadSysVarAliases()
{
    const CTqString path(CTqUtils::applicationDirPath().toQString() + QLatin1Char('/') +
                         QStringLiteral("JwCommandVarsDict.xml"));
    const std::unique_ptr<QByteArray> file(TqSysVarSignedXML::tqLoadFile(path));
    if (!file)
        return false;
    QByteArray plain;
    if (!TqSysVarSignedXML::open(*file, plain))
        return false;
    return TqSysVarSignedXML::readAliases(plain, m_aliasDictionary);
}
