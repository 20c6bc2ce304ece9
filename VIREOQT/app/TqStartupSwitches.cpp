#include "app/TqStartupSwitches.h"

#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqJWAPIManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <iterator>

namespace
{

struct SwitchName
{
    const wchar_t* name; // typed after one minus sign
    CTqStartupSwitches::Mode mode;
    bool takesValue;
};

// "-version" is typed after one more minus sign, so the switch reads "--version".
// Its value is taken by the construction loop itself (see there).
const SwitchName s_switchNames[] = {
    {L"b", CTqStartupSwitches::kScript, true},
    {L"m", CTqStartupSwitches::kScript, true},
    {L"t", CTqStartupSwitches::kTemplate, true},
    {L"c", CTqStartupSwitches::kHardwareConfiguration, true},
    {L"v", CTqStartupSwitches::kView, true},
    {L"s", CTqStartupSwitches::kSupportFolders, true},
    {L"r", CTqStartupSwitches::kDefaultPointingDevice, false},
    {L"nologo", CTqStartupSwitches::kNoLogo, false},
    {L"p", CTqStartupSwitches::kProfile, true},
    {L"nossm", CTqStartupSwitches::kNoSSM, false},
    {L"set", CTqStartupSwitches::kSheetSet, true},
    {L"w", CTqStartupSwitches::kWorkspace, true},
    {L"pl", CTqStartupSwitches::kPlotFile, true},
    {L"ia", CTqStartupSwitches::kIgnoreAllAsserts, false},
    {L"sa", CTqStartupSwitches::kShowAllAsserts, false},
    {L"d", CTqStartupSwitches::kDrawing, true},
    {L"i", CTqStartupSwitches::kMinimized, false},
    {L"embedding", CTqStartupSwitches::kEmbedding, false},
    {L"perfmon", CTqStartupSwitches::kPerformanceMonitor, false},
    {L"-version", CTqStartupSwitches::kVersion, true},
    {L"activex", CTqStartupSwitches::kActiveX, false},
    {L"h", CTqStartupSwitches::kHidden, false},
    {L"skipdriverwarnings", CTqStartupSwitches::kSkipDriverWarnings, false},
};

bool takesValue(CTqStartupSwitches::Mode mode)
{
    for (const SwitchName& entry : s_switchNames)
    {
        if (entry.mode == mode)
            return entry.takesValue;
    }
    return true;
}

// The "-activex" switch exists only while an automation interface is available.
bool isAutomationInterfaceAvailable()
{
    CTqJWAPIManager* manager = GetTqJWAPIManager();
    return manager && manager->IsAvailable();
}

CTqStartupSwitches::Mode startupSwitchMode(const CTqString& argument)
{
    for (const SwitchName& entry : s_switchNames)
    {
        if (!CTqStartupSwitches::CheckParameterByMode(argument, CTqString(entry.name)))
            continue;
        if (entry.mode == CTqStartupSwitches::kActiveX && !isAutomationInterfaceAvailable())
            return CTqStartupSwitches::kNone;
        return entry.mode;
    }
    return CTqStartupSwitches::kNone;
}

} // namespace

CTqStartupSwitches::CTqStartupSwitches(int& argc, char** argv, QStringList list)
{
    SetWorkingDirPath(CTqString(L""));

    // Qt's own reading of an argument wins where it has one, as for every other
    // consumer of the process arguments.
    const QStringList qtArguments =
        (argv && QCoreApplication::instance()) ? QCoreApplication::arguments() : QStringList();

    Mode mode = kNone;
    for (int i = 1; i < argc; ++i)
    {
        QString text;
        if (argv)
            text = qtArguments.size() > i ? qtArguments.at(i) : QString::fromLocal8Bit(argv[i]);
        else if (list.size() > i)
            text = list.at(i);
        const CTqString argument(text.isNull() ? QString(QLatin1String("")) : text);

        if (mode != kNone)
        {
            if (!GetValue(mode, argument))
            {
                m_argumentErrors.push_back(
                    CTqString(QStringLiteral("Invalid arguments for parameter %1")
                                  .arg(argument.toQString())));
            }
            continue;
        }

        mode = GetMode(argument);
        if (mode == kNone)
        {
            mode = kDrawing;
            GetValue(mode, argument);
        }
        else if (mode == kVersion)
        {
            SetShowVersionInformation();
        }
        else if (!takesValue(mode))
        {
            GetValue(mode, CTqString(L""));
        }
    }
}

CTqStartupSwitches::~CTqStartupSwitches() = default;

CTqStartupSwitches::Preview CTqStartupSwitches::Peek(int argc, char** argv)
{
    Preview preview;
    Mode mode = kNone;
    for (int i = 1; argv != nullptr && i < argc; ++i)
    {
        const CTqString argument(QString::fromLocal8Bit(argv[i]));
        if (mode != kNone)
        {
            // A switch is refused as a value: the pending switch waits for the next.
            if (!argument.empty() && startupSwitchMode(argument) != kNone)
                continue;
            if (mode == kScript && !argument.empty())
                preview.script = true;
            mode = kNone;
            continue;
        }
        mode = startupSwitchMode(argument);
        if (mode == kVersion)
            preview.version = true;
        else if (mode != kNone && !takesValue(mode))
            mode = kNone;
    }
    return preview;
}

CTqStartupSwitches::Mode CTqStartupSwitches::GetMode(const CTqString& argument) const
{
    return startupSwitchMode(argument);
}

bool CTqStartupSwitches::CheckParameterByMode(const CTqString& argument, const CTqString& name)
{
    return argument.equalNoCase(CTqString(L"-") + name);
}

bool CTqStartupSwitches::GetValue(Mode& mode, const CTqString& value)
{
    if (!value.empty() && GetMode(value) != kNone)
        return false;

    typedef void (*Store)(CTqStartupSwitches&, const CTqString&);
    static const Store s_store[] = {
        /* kNone */ [](CTqStartupSwitches&, const CTqString&) {},
        /* kScript */
        [](CTqStartupSwitches& s, const CTqString& v)
        {
            s.SetScript(v);
            s.m_scriptAsGiven = v;
        },
        /* kTemplate */ [](CTqStartupSwitches& s, const CTqString& v) { s.SetTemplate(v); },
        /* kHardwareConfiguration */
        [](CTqStartupSwitches& s, const CTqString& v) { s.SetHardwareConfiguration(v); },
        /* kView */ [](CTqStartupSwitches& s, const CTqString& v) { s.SetView(v); },
        /* kSupportFolders */
        [](CTqStartupSwitches& s, const CTqString& v) { s.SetSupportFolders(v); },
        /* kDefaultPointingDevice */
        [](CTqStartupSwitches& s, const CTqString&) { s.SetIsDefaultPointingDevice(); },
        /* kNoLogo */ [](CTqStartupSwitches& s, const CTqString&) { s.SetIsNoLogo(); },
        /* kProfile */ [](CTqStartupSwitches& s, const CTqString& v) { s.SetProfile(v); },
        /* kNoSSM */ [](CTqStartupSwitches& s, const CTqString&) { s.SetIsNoSSM(); },
        /* kSheetSet */ [](CTqStartupSwitches& s, const CTqString& v) { s.SetSheetSet(v); },
        /* kWorkspace */ [](CTqStartupSwitches& s, const CTqString& v) { s.SetWorkspace(v); },
        /* kPlotFile */ [](CTqStartupSwitches& s, const CTqString& v) { s.SetPlotFile(v); },
        /* kIgnoreAllAsserts */
        [](CTqStartupSwitches& s, const CTqString&) { s.SetIsIgnoreAllAsserts(true); },
        /* kShowAllAsserts */
        [](CTqStartupSwitches& s, const CTqString&) { s.SetIsIgnoreAllAsserts(false); },
        /* kDrawing */ [](CTqStartupSwitches& s, const CTqString& v) { s.storeDrawing(v); },
        /* kMinimized */ [](CTqStartupSwitches& s, const CTqString&) { s.SetIsMinimized(); },
        /* kEmbedding */ [](CTqStartupSwitches& s, const CTqString&) { s.SetIsAutomation(); },
        /* kPerformanceMonitor */
        [](CTqStartupSwitches& s, const CTqString&) { s.SetIsPerformanceMonitor(); },
        /* kVersion */ [](CTqStartupSwitches& s, const CTqString& v) { s.storeDrawing(v); },
        /* kActiveX */
        [](CTqStartupSwitches&, const CTqString&)
        {
            if (CTqJWAPIManager* manager = GetTqJWAPIManager())
                manager->StartServer();
        },
        /* kHidden */ [](CTqStartupSwitches& s, const CTqString&) { s.SetIsHidden(); },
        /* kSkipDriverWarnings */
        [](CTqStartupSwitches& s, const CTqString&) { s.SetIsIgnoreBlacklist(true); },
    };
    static_assert(std::size(s_store) == kSkipDriverWarnings + 1, "one entry per mode");

    if (mode >= 0 && mode < static_cast<Mode>(std::size(s_store)))
        s_store[mode](*this, value);
    mode = kNone;
    return true;
}

void CTqStartupSwitches::storeDrawing(const CTqString& name)
{
    SetDrawingFile(name);
    m_drawingAsGiven = m_drawing;
    const QFileInfo file(m_drawing.toQString());
    if (!m_drawing.empty() && file.exists())
        SetWorkingDirPath(CTqString(file.absolutePath()));
}

const CTqString& CTqStartupSwitches::GetTemplate() const
{
    SetHasValid(&m_template);
    return m_template;
}

const CTqString& CTqStartupSwitches::GetHardwareConfiguration() const
{
    SetHasValid(&m_hardwareConfiguration);
    return m_hardwareConfiguration;
}

const CTqString& CTqStartupSwitches::GetView() const
{
    SetHasValid(&m_view);
    return m_view;
}

const std::vector<CTqString>& CTqStartupSwitches::GetSupportFolders() const
{
    SetHasValid(&m_supportFolders);
    return m_supportFolders;
}

void CTqStartupSwitches::SetSupportFolders(const CTqString& folders)
{
    m_supportFolders = folders.SplitW(CTqString(L";"));
}

const CTqString& CTqStartupSwitches::GetSheetSet() const
{
    SetHasValid(&m_sheetSet);
    return m_sheetSet;
}

const CTqString& CTqStartupSwitches::GetWorkspace() const
{
    SetHasValid(&m_workspace);
    return m_workspace;
}

const CTqString& CTqStartupSwitches::GetPlotFile() const
{
    SetHasValid(&m_plotFile);
    return m_plotFile;
}

const CTqString& CTqStartupSwitches::GetDrawingFile()
{
    return resolve(m_drawing, QT_TRANSLATE_NOOP("CTqStartupSwitches", "Cannot find drawing %1."));
}

void CTqStartupSwitches::SetDrawingFile(const CTqString& name)
{
    m_drawing = name;
    m_drawing.trimRight();
}

const CTqString& CTqStartupSwitches::GetScript()
{
    return resolve(m_script, QT_TRANSLATE_NOOP("CTqStartupSwitches", "Cannot find script %1"));
}

bool CTqStartupSwitches::HasValid(const void* member) const
{
    return m_handedOut.count(member) != 0;
}

void CTqStartupSwitches::SetHasValid(const void* member) const
{
    m_handedOut.insert(member);
}

const CTqString& CTqStartupSwitches::resolve(CTqString& member, const char* notFoundText)
{
    if (HasValid(&member) || member.empty())
        return member;
    // Before the services object exists the raw text is answered and left unmarked,
    // so that the first read after the CAD library has started resolves it.
    CTqSystemServices* services = GetTqSystemServices();
    if (!services)
        return member;

    const CTqString found = services->FindFile(member, false, nullptr, 0);
    if (found.empty())
    {
        QString text =
            QCoreApplication::translate("CTqStartupSwitches", notFoundText).arg(member.toQString());
        // A web address names why its download failed.
        if (const auto* impl = dynamic_cast<const CTqSystemServicesImpl*>(services))
            if (const QString cause = impl->DownloadFailure(member); !cause.isEmpty())
                text += QLatin1Char(' ') +
                        QCoreApplication::translate("CTqStartupSwitches", "The download failed: %1.")
                            .arg(cause);
        services->MessageBox(CTqString(text),
                             CTqString(QCoreApplication::translate("CTqStartupSwitches", "Error")),
                             0);
    }
    member = found;
    SetHasValid(&member);
    return member;
}
