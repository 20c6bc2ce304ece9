#include "app/TqSystemServicesImpl.h"
#include "app/TqAccess.h"
#include "app/TqJWAPIHelperImpl.h"

#include "cadlib/TqDDExtensionImpl.h"
#include "cadlib/TqHostAppServicesImpl.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "app/TqGeomUtilsImpl.h"
#include "app/TqGeometryClipperImpl.h"
#include "api/TqMouseHookCommand.h"
#include "ui/TqCleanScreenCommand.h"
#include "customization/TqCUIImportCommand.h"
#include "customization/TqMenuLoadCommand.h"
#include "app/TqPreviewDialogImp.h"
#include "app/TqSystemFilesImpl.h"
#include "app/TqUserBreakPoll.h"
#include "api/TqBagFilerImpl.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqSendCommand.h"
#include "customization/TqUIImpl.h"
#include "commands/TqExecutionContextImpl.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqUIMenuMac.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqProfileImpl.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqAppInfo.h>
#include <Tq/CTqCommand.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqObjectManager.h>
#include <Tq/CTqRasterImage.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqTTFDatabase.h>
#include <Tq/CTqUtils.h>
#include <Tq/CTqVectorizeDevice.h>
#include <Tq/TqSHXUtils.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqScaleList.h>
#include <TqCommandsBase/CTqSetVarValidator.h>
#include <TqCommandsBase/TqCommandsBaseServices.h>
#include <TqExport/CTqPlPreviewEngine.h>
#include <TqExport/CTqPlotMain.h>
#include <TqExport/CTqPlotSettingsBase.h>
#include <TqFileDialogs/CTqFileDialog.h>
#include <TqRenderBase/CTqGiXForm.h>
#include <TqRenderBase/TqRenderBaseInit.h>
#include <TqLISP/TqLISPEntry.h>
#include <RxRasterServices/OdRxRasterServices.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbAbstractViewportData.h>
#include <OdDb/OdDbLayoutPaperPE.h>
#include <OdDb/OdDbPdfSnapshotPE.h>
#include <OdDb/OdDbUnderlayDefinition.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdGi/OdGsView.h>
#include <TqRenderBase/CTqGsViewGate.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEditorImpl.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdGi/OdGs.h>
#include <OdRoot/OdAssert.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxOverrule.h>
#include <OdRoot/OdRxThreadPoolService.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>

#include <array>
#include <algorithm>
#include <cstdio>
#include <future>
#include <system_error>
#include <utility>

int CTqSystemServicesImpl::s_disableUICount = 0;
void (*CTqSystemServicesImpl::g_pRegisterCOM)() = nullptr;
void (*CTqSystemServicesImpl::g_pUnRegisterCOM)() = nullptr;
void* (*CTqSystemServicesImpl::g_pGetIApplication)() = nullptr;

namespace
{
const char* const kSystemServicesImplContext = "CTqSystemServicesImpl";

// The built-in product version: year, release, build.
const char* const kVersionText = "2014.4.28";

// System languages and the code page of their texts; every language not listed here
// but known to the old language list uses CP_ASCII, the rest none.
struct LanguageCodepage
{
    QLocale::Language language;
    OdCodePageId codepage;
};
constexpr LanguageCodepage kLanguageCodepages[] = {
    {QLocale::Albanian, CP_ANSI_1250},     {QLocale::Croatian, CP_ANSI_1250},
    {QLocale::Czech, CP_ANSI_1250},        {QLocale::Hungarian, CP_ANSI_1250},
    {QLocale::Polish, CP_ANSI_1250},       {QLocale::Romanian, CP_ANSI_1250},
    {QLocale::Slovak, CP_ANSI_1250},       {QLocale::Slovenian, CP_ANSI_1250},
    {QLocale::Bosnian, CP_ANSI_1250},      {QLocale::Bulgarian, CP_ANSI_1251},
    {QLocale::Byelorussian, CP_ANSI_1251}, {QLocale::Macedonian, CP_ANSI_1251},
    {QLocale::Russian, CP_ANSI_1251},      {QLocale::Serbian, CP_ANSI_1251},
    {QLocale::Tajik, CP_ANSI_1251},        {QLocale::Tatar, CP_ANSI_1251},
    {QLocale::Turkmen, CP_ANSI_1251},      {QLocale::Ukrainian, CP_ANSI_1251},
    {QLocale::Uzbek, CP_ANSI_1251},        {QLocale::C, CP_ANSI_1252},
    {QLocale::Afrikaans, CP_ANSI_1252},    {QLocale::Basque, CP_ANSI_1252},
    {QLocale::Breton, CP_ANSI_1252},       {QLocale::Catalan, CP_ANSI_1252},
    {QLocale::Corsican, CP_ANSI_1252},     {QLocale::Danish, CP_ANSI_1252},
    {QLocale::Dutch, CP_ANSI_1252},        {QLocale::English, CP_ANSI_1252},
    {QLocale::Esperanto, CP_ANSI_1252},    {QLocale::Estonian, CP_ANSI_1252},
    {QLocale::Faroese, CP_ANSI_1252},      {QLocale::Finnish, CP_ANSI_1252},
    {QLocale::French, CP_ANSI_1252},       {QLocale::WesternFrisian, CP_ANSI_1252},
    {QLocale::Gaelic, CP_ANSI_1252},       {QLocale::Galician, CP_ANSI_1252},
    {QLocale::German, CP_ANSI_1252},       {QLocale::Greenlandic, CP_ANSI_1252},
    {QLocale::Icelandic, CP_ANSI_1252},    {QLocale::Irish, CP_ANSI_1252},
    {QLocale::Italian, CP_ANSI_1252},      {QLocale::Latin, CP_ANSI_1252},
    {QLocale::Maltese, CP_ANSI_1252},      {QLocale::NorwegianBokmal, CP_ANSI_1252},
    {QLocale::Portuguese, CP_ANSI_1252},   {QLocale::Romansh, CP_ANSI_1252},
    {QLocale::Spanish, CP_ANSI_1252},      {QLocale::Swedish, CP_ANSI_1252},
    {QLocale::Welsh, CP_ANSI_1252},        {QLocale::NorwegianNynorsk, CP_ANSI_1252},
    {QLocale::Cornish, CP_ANSI_1252},      {QLocale::Friulian, CP_ANSI_1252},
    {QLocale::Greek, CP_ANSI_1253},        {QLocale::Azerbaijani, CP_ANSI_1254},
    {QLocale::Turkish, CP_ANSI_1254},      {QLocale::Hebrew, CP_ANSI_1255},
    {QLocale::Arabic, CP_ANSI_1256},       {QLocale::Persian, CP_ANSI_1256},
    {QLocale::Urdu, CP_ANSI_1256},         {QLocale::Latvian, CP_ANSI_1257},
    {QLocale::Lithuanian, CP_ANSI_1257},   {QLocale::Thai, CP_ANSI_874},
    {QLocale::Japanese, CP_ANSI_932},      {QLocale::Korean, CP_ANSI_949},
    {QLocale::Chinese, CP_ANSI_950},       {QLocale::Vietnamese, CP_ANSI_1258},
};

constexpr QLocale::Language kAsciiLanguages[] = {
    QLocale::Abkhazian,   QLocale::Oromo,         QLocale::Afar,
    QLocale::Amharic,     QLocale::Armenian,      QLocale::Assamese,
    QLocale::Aymara,      QLocale::Bashkir,       QLocale::Bengali,
    QLocale::Dzongkha,    QLocale::Bislama,       QLocale::Burmese,
    QLocale::Khmer,       QLocale::Fijian,        QLocale::Georgian,
    QLocale::Guarani,     QLocale::Gujarati,      QLocale::Hausa,
    QLocale::Hindi,       QLocale::Indonesian,    QLocale::Interlingua,
    QLocale::Interlingue, QLocale::Inuktitut,     QLocale::Inupiak,
    QLocale::Javanese,    QLocale::Kannada,       QLocale::Kashmiri,
    QLocale::Kazakh,      QLocale::Kinyarwanda,   QLocale::Kirghiz,
    QLocale::Kurdish,     QLocale::Rundi,         QLocale::Lao,
    QLocale::Lingala,     QLocale::Malagasy,      QLocale::Malay,
    QLocale::Malayalam,   QLocale::Maori,         QLocale::Marathi,
    QLocale::Mongolian,   QLocale::NauruLanguage, QLocale::Nepali,
    QLocale::Occitan,     QLocale::Oriya,         QLocale::Pashto,
    QLocale::Punjabi,     QLocale::Quechua,       QLocale::Samoan,
    QLocale::Sango,       QLocale::Sanskrit,      QLocale::SouthernSotho,
    QLocale::Tswana,      QLocale::Shona,         QLocale::Sindhi,
    QLocale::Sinhala,     QLocale::Swati,         QLocale::Somali,
    QLocale::Sundanese,   QLocale::Swahili,       QLocale::Filipino,
    QLocale::Tamil,       QLocale::Telugu,        QLocale::Tibetan,
    QLocale::Tigrinya,    QLocale::Tongan,        QLocale::Tsonga,
    QLocale::Akan,        QLocale::Uighur,        QLocale::Volapuk,
    QLocale::Wolof,       QLocale::Xhosa,         QLocale::Yiddish,
    QLocale::Yoruba,      QLocale::Zhuang,        QLocale::Zulu,
    QLocale::Divehi,      QLocale::Manx,          QLocale::Konkani,
    QLocale::Ga,          QLocale::Igbo,          QLocale::Kamba,
    QLocale::Syriac,      QLocale::Blin,          QLocale::Geez,
    QLocale::Koro,        QLocale::Sidamo,        QLocale::Atsam,
    QLocale::Tigre,       QLocale::Jju,           QLocale::Venda,
    QLocale::Ewe,         QLocale::Walamo,        QLocale::Hawaiian,
    QLocale::Tyap,        QLocale::Chewa,
};

// When a module of the start is loaded.
enum class LoadWhen
{
    Always,
    ConstraintsEnabled,
    EditionModule,
    CommandsProPresent,
    AutomationEnabled,
    DevOptionDgn,
    NotExiting
};

struct ModuleEntry
{
    const wchar_t* name;
    LoadWhen when;
    bool required;
};

// The command modules in load order.
constexpr std::array<ModuleEntry, 16> kModules = {{
    {L"TQGripPoints", LoadWhen::Always, true},
    {L"TQProperties", LoadWhen::Always, true},
    {L"TQCurves", LoadWhen::Always, true},
    {L"TQEvalWatcher", LoadWhen::Always, true},
    {L"TqCIP", LoadWhen::Always, false},
    {L"TqConstraints", LoadWhen::ConstraintsEnabled, false},
    {L"ExtCommands", LoadWhen::Always, false},
    {nullptr, LoadWhen::EditionModule, true},
    {L"TQCommandsPro", LoadWhen::CommandsProPresent, false},
    {L"TQCommands", LoadWhen::Always, true},
    {L"jwApi", LoadWhen::AutomationEnabled, true},
    {L"TQDimCommands", LoadWhen::Always, true},
    {L"DGNImport", LoadWhen::DevOptionDgn, false},
    {L"TqStandards", LoadWhen::Always, false},
    {L"TqDesignResources", LoadWhen::NotExiting, false},
    {L"TqCharMap", LoadWhen::Always, true},
}};

// When a module is unloaded at the stop.
enum class UnloadWhen
{
    Always,
    DevOptionDgn,
    AutomationEnabled
};

struct UnloadEntry
{
    const wchar_t* name;
    UnloadWhen when;
};

// The modules unloaded at the stop, in this order.
constexpr UnloadEntry kUnloads[] = {
    {L"DGNImport", UnloadWhen::DevOptionDgn},
    {L"TqStandards", UnloadWhen::Always},
    {L"TqDesignResources", UnloadWhen::Always},
    {L"TqConstraints", UnloadWhen::Always},
    {L"TQGripPoints", UnloadWhen::Always},
    {L"TQProperties", UnloadWhen::Always},
    {L"TQCurves", UnloadWhen::Always},
    {L"TD_DynBlocks", UnloadWhen::Always},
    {L"TQCIP", UnloadWhen::Always},
    {L"TqEvalWatcher", UnloadWhen::Always},
    {L"jwApi", UnloadWhen::AutomationEnabled},
    {L"TQCommands", UnloadWhen::Always},
    {L"TQDimCommands", UnloadWhen::Always},
    {L"TQCommandsPro", UnloadWhen::Always},
    {L"ExtCommands", UnloadWhen::Always},
    {L"TqCharMap", UnloadWhen::Always},
};

// Whether the start registered the editor reactor's class, so that the stop takes
// back only its own registration.
bool s_ownsEditorReactorClass = false;

// DEVOPTIONS bit that enables the DGN import module.
constexpr int kDevOptionDgnImport = 0x400;

bool constraintsEnabled()
{
    const CTqResources* resources = GetTqResources();
    return resources && resources->IsConstraintsModuleEnabled();
}

bool automationEnabled()
{
    const CTqResources* resources = GetTqResources();
    return resources && resources->IsAutomationModuleEnabled();
}

QString systemServicesImplApplicationFolder()
{
    const QString folder = CTqUtils::applicationDirPath().toQString();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString applicationName()
{
    return QCoreApplication::applicationName();
}

// Buttons and default button of a message box from the low four bits of its flags.
struct BoxButtons
{
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};
const std::array<BoxButtons, 16> kBoxButtons = {{
    {QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Retry},
    {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
    {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
    {QMessageBox::Ok, QMessageBox::NoButton},
}};

QMessageBox::Icon boxIcon(unsigned int flags)
{
    switch (flags & 0xF0)
    {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int boxAnswer(int button)
{
    switch (button)
    {
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return 6;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return 7;
    case QMessageBox::Retry:
        return 4;
    case QMessageBox::Cancel:
        return 2;
    default:
        return 1;
    }
}

// The document that Write and WriteLine write for when none is given.
const CTqDocument* outputDocument(const CTqDocument* document)
{
    if (document)
        return document;
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return nullptr;
    if (CTqCommandWindow* commandWindow = window->GetCommandWindow())
        return commandWindow->GetTqDocument();
    return ACTIVE_DOCUMENT();
}

bool outputSuppressed(const CTqDocument* document)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    return document && bridge && bridge->IsCommandOutputSuppressed(document);
}

// fontconfig reads its configuration files and font caches at its first use, several
// milliseconds of a start that need nothing else of the program: a start has it done
// on a thread meanwhile. Waiting for the result in the destructor of this static, an
// early exit still lets the thread finish first.
std::future<bool>& fontConfigLoading()
{
    static std::future<bool> loading;
    return loading;
}

// Whether fontconfig could be loaded; waits for a load started before.
bool fontConfigLoaded()
{
    std::future<bool>& loading = fontConfigLoading();
    if (loading.valid())
        return loading.get();
    return CTqTTFDatabase::loadFontConfig();
}

// One message on standard error, as plain text on lines of its own.
void echoToStandardError(const QString& plain)
{
    const QStringView trimmed = QStringView(plain).trimmed();
    if (!trimmed.isEmpty())
        std::fprintf(stderr, "%s\n", trimmed.toLocal8Bit().constData());
}

// Plain text on standard error as one message, trimmed, in blocks: a text of
// megabytes is not copied whole to be converted.
void echoPlainToStandardError(std::vector<std::wstring_view> parts)
{
    // The blanks around the whole text are left out, wherever its parts begin and end.
    const auto isSpace = [](wchar_t ch) { return QChar::isSpace(char32_t(ch)); };
    while (!parts.empty())
    {
        std::wstring_view& first = parts.front();
        std::size_t skipped = 0;
        while (skipped < first.size() && isSpace(first[skipped]))
            ++skipped;
        first.remove_prefix(skipped);
        if (!first.empty())
            break;
        parts.erase(parts.begin());
    }
    while (!parts.empty())
    {
        std::wstring_view& last = parts.back();
        std::size_t kept = last.size();
        while (kept > 0 && isSpace(last[kept - 1]))
            --kept;
        last.remove_suffix(last.size() - kept);
        if (!last.empty())
            break;
        parts.pop_back();
    }
    if (parts.empty())
        return;
    constexpr std::size_t kBlock = 1 << 16;
    for (const std::wstring_view part : parts)
    {
        for (std::size_t at = 0; at < part.size(); at += kBlock)
        {
            const std::size_t size = std::min(kBlock, part.size() - at);
            const QByteArray bytes = CTqString::toQString(part.substr(at, size)).toLocal8Bit();
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
        }
    }
    std::fputc('\n', stderr);
}

// The character a reference of command-line output stands for in the transcript: a
// no-break space is a plain one there, and a reference to a blank or control character
// is left to Qt's HTML reader.
QChar transcriptReferenced(QStringView name)
{
    const QChar referenced = CTqCommandWindow::HtmlReferencedCharacter(name);
    if (referenced == QChar(QChar::Nbsp))
        return QLatin1Char(' ');
    return referenced.unicode() > 0x20 ? referenced : QChar();
}

// The plain text of one line of command-line output, read in one pass as the command
// window lays it out: tags left out, a line break for "<br>", character references
// read, blanks in a row one blank and none at the start of a line. False for markup
// that the command line does not write (any other tag, another reference, a bare
// "<"), which the caller reads with Qt's own HTML reader.
bool transcriptLinePlain(QStringView html, QString& plain)
{
    plain.clear();
    plain.reserve(html.size());
    bool lineStart = true;
    bool blank = false;
    const auto put = [&](QChar ch)
    {
        if (blank && !lineStart)
            plain += QLatin1Char(' ');
        blank = false;
        lineStart = false;
        plain += ch;
    };
    const qsizetype size = html.size();
    for (qsizetype i = 0; i < size; ++i)
    {
        const QChar ch = html.at(i);
        if (ch == u'<')
        {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close < 0)
                return false;
            QStringView tag = html.mid(i + 1, close - i - 1).trimmed();
            if (tag.startsWith(u'/'))
                tag = tag.mid(1);
            if (tag.endsWith(u'/'))
                tag.chop(1);
            qsizetype nameEnd = 0;
            while (nameEnd < tag.size() && tag.at(nameEnd).isLetter())
                ++nameEnd;
            const QStringView name = tag.left(nameEnd);
            if (name.compare(u"br", Qt::CaseInsensitive) == 0)
            {
                if (blank && !lineStart)
                    plain += QLatin1Char(' ');
                plain += QLatin1Char('\n');
                blank = false;
                lineStart = true;
            }
            else if (name.compare(u"b", Qt::CaseInsensitive) != 0 &&
                     name.compare(u"i", Qt::CaseInsensitive) != 0 &&
                     name.compare(u"u", Qt::CaseInsensitive) != 0 &&
                     name.compare(u"font", Qt::CaseInsensitive) != 0 &&
                     name.compare(u"span", Qt::CaseInsensitive) != 0)
                return false;
            i = close;
            continue;
        }
        if (ch == u'&')
        {
            const qsizetype end = html.indexOf(u';', i + 1);
            const QChar referenced =
                end > i && end - i <= 9 ? transcriptReferenced(html.mid(i + 1, end - i - 1))
                                        : QChar();
            if (referenced.isNull())
                return false;
            put(referenced);
            i = end;
            continue;
        }
        if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\f')
        {
            blank = true;
            continue;
        }
        put(ch);
    }
    if (blank && !lineStart)
        plain += QLatin1Char(' ');
    return true;
}

// Command-line output is HTML (typed input and values are encoded before they are
// written): the plain text the command window shows, line by line, since HTML takes a
// line feed for a blank.
QString commandLinePlainText(const QString& html)
{
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html;
    QStringList lines = html.split(QLatin1Char('\n'));
    QString plain;
    for (QString& line : lines)
    {
        if (!line.contains(QLatin1Char('<')) && !line.contains(QLatin1Char('&')))
            continue;
        // A line too long to lay out is read as the command window reads it.
        if (line.size() > CTqCommandWindow::kLongLine)
        {
            line = CTqCommandWindow::HtmlPlainText(line);
            continue;
        }
        if (transcriptLinePlain(line, plain))
        {
            line.swap(plain);
            continue;
        }
        line = QTextDocumentFragment::fromHtml(line).toPlainText();
        line.replace(QChar::Nbsp, QLatin1Char(' '));
        line.replace(QChar::LineSeparator, QLatin1Char('\n'));
        line.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    return lines.join(QLatin1Char('\n'));
}

// A box's text is rich text or plain text as the box itself judges it.
QString boxPlainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}
} // namespace

void CTqSystemServicesImpl::StartLoadingFontConfig()
{
    std::future<bool>& loading = fontConfigLoading();
    if (loading.valid())
        return;
    try
    {
        loading = std::async(std::launch::async, &CTqTTFDatabase::loadFontConfig);
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the check loads it in place.
    }
}

CTqSystemServicesImpl::CTqSystemServicesImpl()
    : m_pUI(::GetTqUIImpl()), m_pPreviewDialog(std::make_unique<CTqPreviewDialogImp>()),
      m_systemCodepage(CodepageForLanguage(QLocale::system().language()))
{
}

CTqSystemServicesImpl::~CTqSystemServicesImpl()
{
    RemoveTemporaryFiles();
    if (m_pJWAPIHelper && GetJWAPIHelper() == m_pJWAPIHelper.get())
        SetJWAPIHelper(nullptr);
    if (GetTqSystemServices() == this)
        SetTqSystemServices(nullptr);
    delete m_pHostAppServices;
}

OdCodePageId CTqSystemServicesImpl::CodepageForLanguage(QLocale::Language language)
{
    int ansi = 0;
    bool listed = false;
    for (const LanguageCodepage& entry : kLanguageCodepages)
    {
        if (entry.language == language)
        {
            ansi = OdCharMapper::acadCpToAnsiCp(entry.codepage);
            listed = true;
            break;
        }
    }
    if (!listed)
    {
        for (const QLocale::Language ascii : kAsciiLanguages)
        {
            if (ascii == language)
            {
                ansi = OdCharMapper::acadCpToAnsiCp(CP_ASCII);
                break;
            }
        }
    }
    return OdCharMapper::ansiCpToAcadCp(ansi);
}

bool CTqSystemServicesImpl::GetPassword(const CTqString&, bool, OdString& password)
{
    password = OdString();
    return false;
}

void CTqSystemServicesImpl::AuditPrintReport(OdDbAuditInfo*, const CTqString& text)
{
    WriteLine(text, nullptr);
}

void CTqSystemServicesImpl::LockTempFolder(const CTqString& folder)
{
    const QString pattern = QDir::cleanPath(QDir::toNativeSeparators(folder.toQString()) +
                                            QDir::separator() + QStringLiteral("XXXXXX.tmp"));
    m_pLockFile.reset();
    m_pLockFile = std::make_unique<QTemporaryFile>(pattern);
    m_pLockFile->setAutoRemove(true);
    // A folder that cannot take the file is not reported: it only stays unmarked.
    // Asking for the name gives the file its place in the folder: on Linux Qt may
    // otherwise keep it unnamed, and other instances would not see the lock.
    if (m_pLockFile->open())
        (void)m_pLockFile->fileName();
}

void CTqSystemServicesImpl::RemoveTemporaryFiles()
{
    for (const auto& download : m_downloadMap)
        QFile::remove(download.second.toQString());
    m_downloadMap.clear();
    m_pLockFile.reset();
}

void CTqSystemServicesImpl::Write(const CTqString& text, const CTqDocument* document)
{
    const CTqDocument* target = outputDocument(document);
    if (!outputSuppressed(target))
        ExactWrite(text, target);
}

void CTqSystemServicesImpl::WriteLine(const CTqString& text, const CTqDocument* document)
{
    const CTqDocument* target = outputDocument(document);
    if (!outputSuppressed(target))
        ExactWriteLine(text, target);
}

void CTqSystemServicesImpl::ExactWrite(const CTqString& text, const CTqDocument* document) const
{
    const QString html = text.toQString();
    if (m_echoToStandardError)
        echoToStandardError(commandLinePlainText(html));
    CTqMainWindowImpl* window = TqMainWindow();
    CTqCommandWindow* commandWindow = window ? window->GetCommandWindow() : nullptr;
    if (commandWindow)
        commandWindow->AddPrompt(html, document);
}

bool CTqSystemServicesImpl::WritePlain(std::wstring_view text, const CTqDocument* document)
{
    return WritePlainParts({text}, document);
}

void CTqSystemServicesImpl::ExactWritePlain(std::wstring_view text, const CTqDocument* document) const
{
    ExactWritePlainParts({text}, document);
}

bool CTqSystemServicesImpl::WritePlainParts(const std::vector<std::wstring_view>& parts,
                                            const CTqDocument* document)
{
    const CTqDocument* target = outputDocument(document);
    if (outputSuppressed(target))
        return false;
    ExactWritePlainParts(parts, target);
    return m_echoToStandardError;
}

void CTqSystemServicesImpl::ExactWritePlainParts(const std::vector<std::wstring_view>& parts,
                                                 const CTqDocument* document) const
{
    if (m_echoToStandardError)
        echoPlainToStandardError(parts);
    CTqMainWindowImpl* window = TqMainWindow();
    CTqCommandWindow* commandWindow = window ? window->GetCommandWindow() : nullptr;
    if (commandWindow)
        commandWindow->AddPrompt(CTqCommandWindow::PlainTextHtml(parts), document);
}

void CTqSystemServicesImpl::ExactWriteLine(const CTqString& text, const CTqDocument* document) const
{
    ExactWrite(CTqString(L"\n") + text, document);
}

CTqMainFrame* CTqSystemServicesImpl::GetMainFrame() const
{
    return TqMainWindow();
}

CTqMainFrame* CTqSystemServicesImpl::RegisteredMainFrame()
{
    return TqMainFrame();
}

int CTqSystemServicesImpl::MessageBox(const CTqString& text, const CTqString& caption,
                                      unsigned int flags) const
{
    const QString title =
        caption.empty() ? QCoreApplication::translate(kSystemServicesImplContext, "Alert") : caption.toQString();
    const BoxButtons& buttons = kBoxButtons[flags & 0x0F];
    // An unattended box tells standard error itself.
    if (m_echoToStandardError && !CTqMessageBox::IsUnattended())
        echoToStandardError(title + QStringLiteral(": ") + boxPlainText(text.toQString()));

    CTqDocument* document = ACTIVE_DOCUMENT();
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    QWidget* parent = nullptr;
    if (document)
        parent = bridge ? bridge->GetDocumentWindow(document) : nullptr;
    else if (CTqMainWindowImpl* window = TqMainWindow())
        parent = window->GetQWidget();

    CTqMessageBox box(boxIcon(flags), title, text.toQString(), buttons.buttons, parent);
    if (buttons.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(buttons.defaultButton);

    // The drawing's own cursor (a cross hair, a pick box) is no use on a box.
    QPointer<QWidget> drawingWindow =
        document && bridge ? bridge->GetOverallWindow(document) : nullptr;
    const QCursor previousCursor = drawingWindow ? drawingWindow->cursor() : QCursor();
    if (drawingWindow)
        drawingWindow->setCursor(Qt::ArrowCursor);
    const int answer = boxAnswer(box.exec());
    if (drawingWindow && ACTIVE_DOCUMENT())
        drawingWindow->setCursor(previousCursor);
    return answer;
}

CTqDocumentManager* CTqSystemServicesImpl::GetTqDocumentManager()
{
    return m_pDocumentManager.get();
}

CTqHostAppServices* CTqSystemServicesImpl::GetHostAppServices()
{
    return m_pHostAppServices;
}

OdRxSystemServices* CTqSystemServicesImpl::GetSystemServices()
{
    return &m_systemServices;
}

OdSmartPtr<OdResBuf>
CTqSystemServicesImpl::SendStringToExecute(const CTqString& text,
                                           const CTqExpressionParserData* settings)
{
    const CTqExpressionParserData defaults;
    const CTqExpressionParserData& used = settings ? *settings : defaults;
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge)
        return OdSmartPtr<OdResBuf>();
    return bridge->SendCommand(used.m_bCommandParser, ACTIVE_DOCUMENT(), &used,
                               OdResBuf::newRb(1000, OdString(text)));
}

OdSmartPtr<OdResBuf>
CTqSystemServicesImpl::SendStringToExecute(const CTqExpressionParserData* settings, int type, ...)
{
    va_list args;
    va_start(args, type);
    OdSmartPtr<OdResBuf> answer = SendStringToExecute(settings, type, args);
    va_end(args);
    return answer;
}

OdSmartPtr<OdResBuf>
CTqSystemServicesImpl::SendStringToExecute(const CTqExpressionParserData* settings, int type,
                                           va_list args)
{
    va_list copy;
    va_copy(copy, args);
    OdResBufPtr chain = CreateRbCommandChain(type, copy);
    va_end(copy);
    return SendStringToExecute(settings, chain);
}

OdSmartPtr<OdResBuf>
CTqSystemServicesImpl::SendStringToExecute(const CTqExpressionParserData* settings,
                                           OdSmartPtr<OdResBuf> chain)
{
    return SendStringToExecute(ACTIVE_DOCUMENT(), settings, chain);
}

OdSmartPtr<OdResBuf> CTqSystemServicesImpl::SendStringToExecute(
    CTqDocument* document, const CTqExpressionParserData* settings, OdSmartPtr<OdResBuf> chain)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge)
        return OdSmartPtr<OdResBuf>();
    const CTqExpressionParserData defaults;
    return bridge->SendCommand(true, document, settings ? settings : &defaults, chain);
}

void CTqSystemServicesImpl::QueueExpr(const OdSmartPtr<OdResBuf>& chain)
{
    CTqApplication* application = GetApp();
    if (!application || chain.isNull())
        return;
    // One event runs the oldest expression; the command parser runs each later one
    // when the document next becomes quiescent.
    if (!application->AddPostedExpr(chain))
        return;
    if (CTqMainWindowImpl* window = TqMainWindow())
        QCoreApplication::postEvent(window->GetQWidget(),
                                    new QEvent(QEvent::Type(CTqCustomEvent::kRunPostedExpression)));
}

void CTqSystemServicesImpl::QueueExpr(int type, ...)
{
    va_list args;
    va_start(args, type);
    OdResBufPtr chain = CreateRbCommandChain(type, args);
    va_end(args);
    QueueExpr(chain);
}

OdSmartPtr<CTqVectorizeDevice> CTqSystemServicesImpl::GetTqGDIDevice()
{
    return CTqBitmapDeviceImpl::createObject();
}

OdSmartPtr<OdGiRasterImage> CTqSystemServicesImpl::CreateRasterImage() const
{
    const OdRxModulePtr module = odrxDynamicLinker()->loadApp(OdString(L"RxRasterServices"), false);
    auto* services = dynamic_cast<OdRxRasterServices*>(module.get());
    if (!services)
        return OdSmartPtr<OdGiRasterImage>();
    const OdRxObjectPtr image = services->createRasterImage();
    return OdSmartPtr<OdGiRasterImage>(dynamic_cast<OdGiRasterImage*>(image.get()));
}

CTqProfileManager* CTqSystemServicesImpl::GetTqProfileManager()
{
    return &m_profileManager;
}

CTqIO* CTqSystemServicesImpl::GetTqIO()
{
    return &m_io;
}

CTqApplications* CTqSystemServicesImpl::GetTqApplications()
{
    return &m_applications;
}

void CTqSystemServicesImpl::ActivateRibbon(const CTqString&) {}

void* CTqSystemServicesImpl::GetIApplication()
{
    return g_pGetIApplication ? g_pGetIApplication() : nullptr;
}

int CTqSystemServicesImpl::FileDialog(CTqUserIO::_FileNameRetVal* status, CTqString* fileName,
                                      int option, CTqUserIO::_FileNameType type,
                                      const CTqString& caption, const CTqString& extension,
                                      const CTqString& filter, const CTqString& text4,
                                      int* filterIndex, CTqString* extra,
                                      CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage)
{
    if (!fileName)
        return -5001;
    *fileName = CTqString(L"");
    return CTqFileDialog::GetFileName(status, fileName, option, type, caption, extension, filter,
                                      text4, filterIndex, extra, flags, codePage);
}

int CTqSystemServicesImpl::FileDialog(CTqUserIO::_FileNameRetVal* status,
                                      std::vector<CTqString>* fileNames, int option,
                                      CTqUserIO::_FileNameType type, const CTqString& caption,
                                      const CTqString& extension, const CTqString& filter,
                                      const CTqString& text4, int* filterIndex, CTqString* extra,
                                      CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage)
{
    if (!fileNames)
        return -5001;
    return CTqFileDialog::GetFileNames(status, fileNames, option, type, caption, extension, filter,
                                       text4, filterIndex, extra, flags, codePage);
}

CTqUI* CTqSystemServicesImpl::GetTqUI()
{
    return m_pUI;
}

void CTqSystemServicesImpl::Help(const CTqString&) const
{
    CTqCommand::OpenHelp();
}

bool CTqSystemServicesImpl::ShowErrorMessage(const CTqString& path) const
{
    static const QStringList kSilentMisses = {QStringLiteral("ACAD.RX"),
                                              QStringLiteral("STARTUP.RX"),
                                              QStringLiteral("ACAD.PAT"),
                                              QStringLiteral("ACADISO.PAT"),
                                              QStringLiteral("TXT.SHX")};
    const QString name = QFileInfo(path.toQString()).fileName().toUpper();
    return !kSilentMisses.contains(name);
}

void CTqSystemServicesImpl::ExitApplication(int code)
{
    // A failure already told is not turned into success by a later, ordinary exit.
    if (!m_bExiting || m_exitCode == 0)
        m_exitCode = code;
    QCoreApplication::exit(m_exitCode);
    m_bExiting = true;
}

bool CTqSystemServicesImpl::IsApplicationExiting() const
{
    return m_bExiting;
}

QObject* CTqSystemServicesImpl::GetQHttp()
{
    // No connection to the local machine's web port is made: nothing would read it.
    return nullptr;
}

CTqNetworkAccessManager* CTqSystemServicesImpl::GetTqNetworkAccessManager()
{
    return m_pNetworkAccessManager.get();
}

OdSmartPtr<CTqGeometryClipper> CTqSystemServicesImpl::CreateGeometryClipper()
{
    return CTqGeometryClipperImpl::createObject();
}

CTqObjectManager* CTqSystemServicesImpl::GetObjectManager()
{
    return m_pObjectManager.get();
}

OdSmartPtr<CTqBagFiler> CTqSystemServicesImpl::CreateBagFiler(OdDbDatabase* database,
                                                              int dwgVersion, ksx_resbufW* list,
                                                              bool includeDefaults)
{
    CTqBagFilerImplPtr filer = CTqBagFilerImpl::createObject();
    filer->init(database, static_cast<OdDb::DwgVersion>(dwgVersion), list);
    filer->setIncludesDefaultValues(includeDefaults);
    return filer;
}

bool CTqSystemServicesImpl::userBreak()
{
    // The platform's own break test never reports a break here: the keys and the
    // window's close are looked for among the events waiting meanwhile.
    if (!m_bUserBreak && CTqUserBreakPoll::BreakKeyPressed())
        m_bUserBreak = true;
    if (m_bUserBreak)
    {
        m_bUserBreak = false;
        return true;
    }
    return false;
}

void CTqSystemServicesImpl::SetUserBreak(bool set)
{
    m_bUserBreak = set;
}

CTqInferencePointManager* CTqSystemServicesImpl::GetInferencePointManager()
{
    return nullptr;
}

OdCodePageId CTqSystemServicesImpl::GetSystemCodepage() const
{
    return m_systemCodepage;
}

void CTqSystemServicesImpl::SetSystemCodepage(OdCodePageId codePage)
{
    m_systemCodepage = codePage;
}

int CTqSystemServicesImpl::DoVerb(const OdDbObjectId&, int)
{
    return 0;
}

int CTqSystemServicesImpl::AddOleDataToClipboard(void*)
{
    return 0;
}

CTqGeomUtils* CTqSystemServicesImpl::GetGeomUtils()
{
    return m_pGeomUtils.get();
}

bool CTqSystemServicesImpl::GetVersionImpl(int* major, int* minor, int* build)
{
    const QStringList parts = QString::fromLatin1(kVersionText).split(QLatin1Char('.'));
    int numbers[3] = {0, 0, 0};
    if (parts.size() == 3)
    {
        const QString year = parts[0].size() > 2 ? parts[0].right(2) : parts[0];
        numbers[0] = year.toInt();
        numbers[1] = parts[1].toInt();
        numbers[2] = parts[2].toInt();
    }
    if (major)
        *major = numbers[0];
    if (minor)
        *minor = numbers[1];
    if (build)
        *build = numbers[2];
    return true;
}

CTqString CTqSystemServicesImpl::GetVersionImpl()
{
    int major = 0;
    int minor = 0;
    int build = 0;
    GetVersionImpl(&major, &minor, &build);
    return CTqString(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build));
}

bool CTqSystemServicesImpl::GetVersion(int* major, int* minor, int* build) const
{
    return GetVersionImpl(major, minor, build);
}

CTqString CTqSystemServicesImpl::GetVersion() const
{
    return GetVersionImpl();
}

void CTqSystemServicesImpl::DisableUI(bool disable, bool alsoCommandWindowAndMenus, bool)
{
    // An enable without a disable before it is ignored: letting the counter go below
    // zero would leave the interface enabled during the next modal operation.
    if (!disable && s_disableUICount == 0)
        return;
    bool act = false;
    if (disable)
        act = s_disableUICount++ == 0;
    else
        act = --s_disableUICount == 0;
    if (!act)
        return;

    const bool enable = !disable;
    if (CTqMainWindowImpl* window = TqMainWindow())
    {
        for (QDockWidget* dock : window->GetQDockWidgets())
        {
            if (dock->objectName() == QLatin1String("CommandWindow") && !alsoCommandWindowAndMenus)
                continue;
            dock->setEnabled(enable);
            auto* commandWindow = qobject_cast<CTqCommandWindow*>(dock->widget());
            if (commandWindow && commandWindow->GetSecondCommandWindow())
                commandWindow->GetSecondCommandWindow()->GetCommandLine()->setEnabled(enable);
        }
        // The customisation model's visible tool bars are the window's tool bars.
        for (QToolBar* bar : window->GetToolBars())
            bar->setEnabled(enable);
    }

    CTqUIMenuMac* menus = CTqUIMenuMac::instance();
    if (disable && alsoCommandWindowAndMenus)
    {
        menus->setBlockAppleMenuActions(true);
        menus->setMenusDisabled(true);
    }
    else
    {
        menus->setMenusDisabled(false);
        menus->setBlockAppleMenuActions(false);
    }

    CTqDocument* document = ACTIVE_DOCUMENT();
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (document && bridge)
    {
        if (QTabBar* tabs = bridge->GetTabBar(document))
            tabs->setEnabled(enable);
    }
}

CTqActionMacroManager* CTqSystemServicesImpl::GetTqActionMacroManager()
{
    return &m_macroManager;
}

const CTqActionMacroManager* CTqSystemServicesImpl::GetTqActionMacroManager() const
{
    return &m_macroManager;
}

void CTqSystemServicesImpl::ShowPropertiesWindow(bool show)
{
    if (CTqMainWindowImpl* window = TqMainWindow())
        window->ShowPropertiesWindow(show);
}

CTqExtendedApi* CTqSystemServicesImpl::GetTqExtendedApi()
{
    return nullptr;
}

CTqMFCUIImpl* CTqSystemServicesImpl::GetTqMFCUIImpl()
{
    return m_pMFCUIImpl;
}

CTqLISPModule* CTqSystemServicesImpl::GetTqLISPModule()
{
    return m_pLISPModule;
}

CTqApplicationsImpl* CTqSystemServicesImpl::GetTqApplicationsImpl()
{
    return &m_applications;
}

void* CTqSystemServicesImpl::GetVSTA()
{
    return nullptr;
}

void CTqSystemServicesImpl::OnIdle()
{
    if (m_pDocumentManager)
        m_pDocumentManager->OnIdle();
}

void CTqSystemServicesImpl::OnMainFrameCreated()
{
    if (CTqMainWindowImpl* window = TqMainWindow())
    {
        if (CTqDocumentWindowManager* windows = window->GetDocumentWindowManager())
            windows->LoadSettings();
    }
    if (CTqUIImpl* ui = GetTqUIImpl())
    {
        ui->LoadInterface();
        // The workspace the start switch names, before the menus and tool bars are
        // made from the current one.
        if (CTqApplication* application = GetApp())
            ui->UseStartUpSwitchWorkspace(application->GetStartupSwitches().GetWorkspace());
        if (CTqMainWindowImpl* window = TqMainWindow())
        {
            ui->CreateMenu(window->GetMenuBarImpl());
            ui->CreateToolBars(window);
        }
        ui->SwitchUILayout(true);
        ui->RestoreState();
    }
    const OdEditorImplPtr editor = odedEditor();
    if (editor.isNull())
        return;
    for (const wchar_t* name : {L"DYNASNAP", L"OSMODE", L"DYNMODE"})
    {
        editor->fire_sysVarWillChange(nullptr, OdString(name));
        editor->fire_sysVarChanged(nullptr, OdString(name));
    }
    editor->fire_sysVarChanged(nullptr, OdString(L"LOCKUI"));
}

void CTqSystemServicesImpl::OnMainFrameAboutToDestroy()
{
    CTqMainWindowImpl* window = TqMainWindow();
    CTqDocumentWindowManager* windows = window ? window->GetDocumentWindowManager() : nullptr;
    if (m_pDocumentManager)
        m_pDocumentManager->Destroy();
    // Saved after the documents closed: the window manager takes the geometry of the
    // last separate document window when that window goes.
    if (windows)
        windows->SaveSettings();
    if (CTqUIImpl* ui = GetTqUIImpl())
    {
        ui->SaveState();
        ui->SaveXMLFile();
        ui->ClearInterface();
    }
}

void CTqSystemServicesImpl::OnArxDllInitialized()
{
    m_applications.Initialize();
}

void CTqSystemServicesImpl::OnArxDllUninitialized()
{
    m_applications.Uninitialize();
}

void CTqSystemServicesImpl::AssertFunc(const char* expression, const char* fileName, int line)
{
    VireoAssertFuncA(fileName, line, expression, "", "");
}

// ---- CAD-library start and stop ------------------------------------------------------------

void CTqSystemServicesImpl::InitializeDWGDirect(CTqExtendedApiModule* extendedApi,
                                                CTqMFCUIImpl* mfcUi, CTqLISPModule* lisp)
{
    m_pExtendedApiModule = extendedApi;
    m_pMFCUIImpl = mfcUi;
    m_pLISPModule = lisp;
    if (m_startCount == 0)
    {
        try
        {
            SetTqSystemServices(this);
            odInitialize(&m_systemServices);
            odgsInitialize();
            InitializeTqRenderBase();
            OnDWGDirectInitialized();
            qputenv("TEMP", QDir::tempPath().toLocal8Bit());
            OdRxModulePtr module = odrxDynamicLinker()->loadApp(OdString(L"PdfModuleVI"), true);
            odedRegCmds()->removeGroup(OdString(L"PdfUnderlay"));
            module = odrxDynamicLinker()->loadApp(OdString(L"TD_DgnUnderlay"), true);
            module.release();
        }
        catch (const OdError&)
        {
            // The start ends where the library refused; what ran so far stays.
        }
    }
    ++m_startCount;
}

void CTqSystemServicesImpl::UninitializeDWGDirect()
{
    if (m_startCount == 0)
        return;
    if (--m_startCount != 0)
        return;
    try
    {
        OnDWGDirectUninitialized();
        UninitializeTqRenderBase();
        odgsUninitialize();
        odUninitialize();
        m_pEditor.release();
        if (CTqApplication* application = GetApp())
            application->SetTranslators({});
    }
    catch (const OdError&)
    {
        // As at the start: the stop ends at the library's refusal.
    }
}

bool CTqSystemServicesImpl::IsDevOption(int bit) const
{
    return m_pHostAppServices && (m_pHostAppServices->getDEVOPTIONS() & bit) != 0;
}

void CTqSystemServicesImpl::LoadModules(int first, int last, bool& failed)
{
    OdRxDynamicLinker* linker = odrxDynamicLinker();
    for (int order = first; order <= last; ++order)
    {
        const ModuleEntry& entry = kModules[std::size_t(order - 1)];
        OdString name(entry.name ? entry.name : L"");
        switch (entry.when)
        {
        case LoadWhen::Always:
            break;
        case LoadWhen::ConstraintsEnabled:
            if (!constraintsEnabled())
                continue;
            break;
        case LoadWhen::AutomationEnabled:
            if (!automationEnabled())
                continue;
            break;
        case LoadWhen::DevOptionDgn:
            if (!IsDevOption(kDevOptionDgnImport))
                continue;
            break;
        case LoadWhen::NotExiting:
            if (IsApplicationExiting())
                continue;
            break;
        case LoadWhen::CommandsProPresent:
            if (IsApplicationExiting() ||
                !QFileInfo::exists(QStringLiteral("%1/TQCommandsPro.tx").arg(systemServicesImplApplicationFolder())))
                continue;
            break;
        case LoadWhen::EditionModule:
        {
            const CTqResources* resources = GetTqResources();
            const QString file =
                resources ? resources->GetEditionModuleFileName().toQString() : QString();
            if (file.isEmpty())
                continue;
            if (!QFileInfo::exists(QDir(systemServicesImplApplicationFolder()).filePath(file)))
            {
                failed = true;
                continue;
            }
            QString base = file;
            if (base.endsWith(QLatin1String(".tx"), Qt::CaseInsensitive))
                base.chop(3);
            name = CTqString(base);
            break;
        }
        }
        const OdRxModulePtr module = linker->loadApp(name, true);
        if (module.isNull() && entry.required)
            failed = true;
    }
}

void CTqSystemServicesImpl::InstallViewExtensions()
{
    CTqGsViewGate::rxInit();
    CTqAbstractViewPE::rxInit();
    CTqAbstractViewportPE::rxInit();
    CTqAbstractViewportTableRecordPE::rxInit();
    CTqAbstractViewTableRecordPE::rxInit();
    const struct
    {
        OdRxClass* viewClass;
        OdRxObject* extension;
    } views[] = {{OdDbViewport::desc(), &m_viewportPE},
                 {OdDbViewportTableRecord::desc(), &m_viewportTableRecordPE},
                 {OdDbViewTableRecord::desc(), &m_viewTableRecordPE}};
    OdGsView::desc()->delX(OdAbstractViewPE::desc());
    for (const auto& view : views)
    {
        view.viewClass->delX(OdAbstractViewPE::desc());
        view.viewClass->delX(OdDbAbstractViewportData::desc());
    }
    OdGsView::desc()->addX(OdAbstractViewPE::desc(), &m_viewPE);
    for (const auto& view : views)
        view.viewClass->addX(OdAbstractViewPE::desc(), view.extension);
    for (const auto& view : views)
        view.viewClass->addX(OdDbAbstractViewportData::desc(), view.extension);
}

void CTqSystemServicesImpl::RemoveViewExtensions()
{
    if (CTqGsViewGate::desc() == nullptr)
        return;
    OdGsView::desc()->delX(OdAbstractViewPE::desc());
    for (OdRxClass* viewClass :
         {OdDbViewport::desc(), OdDbViewportTableRecord::desc(), OdDbViewTableRecord::desc()})
    {
        viewClass->delX(OdAbstractViewPE::desc());
        viewClass->delX(OdDbAbstractViewportData::desc());
    }
    CTqAbstractViewTableRecordPE::rxUninit();
    CTqAbstractViewportTableRecordPE::rxUninit();
    CTqAbstractViewportPE::rxUninit();
    CTqAbstractViewPE::rxUninit();
    CTqGsViewGate::rxUninit();
}

void CTqSystemServicesImpl::UnloadModules()
{
    // A call a module queued (a deferred close, a deleteLater) must not outlive its
    // code: deliver what is still queued while the modules are loaded, and drop what
    // that delivery queues in turn, before any module goes.
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::removePostedEvents(nullptr, 0);
    OdRxDynamicLinker* linker = odrxDynamicLinker();
    for (const UnloadEntry& entry : kUnloads)
    {
        if (entry.when == UnloadWhen::DevOptionDgn && !IsDevOption(kDevOptionDgnImport))
            continue;
        if (entry.when == UnloadWhen::AutomationEnabled && !automationEnabled())
            continue;
        linker->unloadModule(OdString(entry.name));
    }
}

void CTqSystemServicesImpl::WriteDefaultScaleList()
{
    // Without a user version there is no Support folder of this version to write into.
    const QString version = m_profileManager.GetUserVersion().toQString();
    if (version.isEmpty())
        return;
    const QString root =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
            .toQString();
    if (root.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(
        root + QLatin1Char('/') + version + QStringLiteral("/Support/scalelist.xml")));
    if (!QFileInfo::exists(path))
        CTqScaleList().SaveScaleList(CTqString(path));
}

void CTqSystemServicesImpl::OnDWGDirectInitialized()
{
    bool failed = false;
    CTqDDExtensionImpl::OnDWGDirectInitialized();
    odSetAssertFunc(&CTqSystemServicesImpl::AssertFunc);

    delete m_pHostAppServices;
    m_pHostAppServices = new OdStaticRxObject<CTqHostAppServicesImpl>;
    CTqVariableImpl::Initialize();
    CTqVectorizeDevice::rxInit();
    CTqBitmapDeviceImpl::rxInit();
    OdRxOverrule::setIsOverruling(true);
    OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &m_rasterImageExplodeOverrule, false);
    CTqGeometryClipper::rxInit();
    CTqGeometryClipperImpl::rxInit();
    if (!CTqAppInfo::desc())
        CTqAppInfo::rxInit();

    // Every editor event of the library goes through the program's editor from now on.
    s_ownsEditorReactorClass = CTqEditorReactor::desc() == nullptr;
    if (s_ownsEditorReactorClass)
        CTqEditorReactor::rxInit();
    CTqEditor::rxInit();
    m_pEditor = CTqEditor::createObject();
    m_pLibEditor = odedEditor();
    if (!m_pLibEditor.isNull())
        m_pEditor->CopyFrom(m_pLibEditor.get());
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), m_pEditor.get());
    odrxSysRegistry()->putAt(OdString(L"OdRxEvent"), m_pEditor.get());
    OdDbLayout::desc()->addX(OdDbLayoutPaperPE::desc(), &m_layoutPaper);
    OdDbUnderlayDefinition::desc()->addX(OdDbPdfSnapshotPE::desc(), &m_pdfSnapshot);
    InstallViewExtensions();
    CTqBagFiler::rxInit();
    CTqBagFilerImpl::rxInit();

    // Documents can be registered from here on; the profiles' start below already
    // finds the document manager.
    m_pDocumentManager = CTqDocumentManagerImpl::Create();

    LoadModules(1, 4, failed);
    // The profiles load now: the variables, support paths and aliases of the current one,
    // and with them the add-on list.
    m_profileManager.addReactor(&m_applications);
    m_profileManager.OnDWGDirectInitialized();
    CTqPlotMain::init();
    m_pNetworkAccessManager = std::make_unique<CTqNetworkAccessManagerImpl>();
    m_pNetworkAccessManager->loadSettings();
    LoadModules(5, 5, failed);
    GetCIPOutputRecorder();
    GetUnknownCommandRecorder();
    WriteDefaultScaleList();
    m_pEditor->addReactor(&m_editorReactor);
    m_pDocumentManager->AddReactor(&m_documentManagerReactor);
    m_pDocumentManager->AddReactor(&m_xrefSymbolsReactor);

    // Language: a changed system language makes the profile's menu file be found anew.
    CTqProfileImpl* profile = m_profileManager.GetCurrentProfile();
    const int language = int(QLocale::system().language());
    if (profile && profile->GetPreferencesImpl()->System()->GetSavedSystemLanguage() != language)
    {
        profile->GetSystemFilesImpl()->SetMenuFile(CTqString(L""));
        profile->GetSystemFilesImpl()->SetHelpFile(CTqString(L""));
        try
        {
            m_pHostAppServices->setLANGUAGE(m_pHostAppServices->getLANGUAGE());
        }
        catch (const OdError&)
        {
            // A language no longer supported keeps its value; the start goes on.
        }
    }
    if (const OdEditorImplPtr editor = odedEditor(); !editor.isNull())
    {
        editor->fire_sysVarWillChange(nullptr, OdString(L"LANGUAGE"));
        editor->fire_sysVarChanged(nullptr, OdString(L"LANGUAGE"));
    }

    LoadModules(6, 6, failed);
    CTqSetVarValidator::CreateValidator();
    LoadModules(7, 8, failed);
    LoadModules(9, 9, failed);
    LoadModules(10, 11, failed);
    LoadModules(12, 16, failed);
    // Registered whether or not the automation module loaded: the command modules
    // reach the helper through the kernel too.
    if (!m_pJWAPIHelper)
        m_pJWAPIHelper = std::make_unique<CTqJWAPIHelperImpl>();
    SetJWAPIHelper(m_pJWAPIHelper.get());
    if (CTqProfileImpl* current = m_profileManager.GetCurrentProfile())
        current->GetSystemFilesImpl()->OnDWGDirectInitialized();
    CTqFileDialog::Create();
    CTqPlPreviewEngine::SetPreviewDialog(m_pPreviewDialog.get());
    if (g_pRegisterCOM)
        g_pRegisterCOM();
    if (CTqUIImpl* ui = GetTqUIImpl())
        m_pDocumentManager->AddReactor(ui->GetDocumentManagerReactor());
    m_pDocumentManager->AddReactor(&m_applications);

    m_pObjectManager = std::make_unique<CTqObjectManager>();
    CTqGiXForm::rxInit();
    m_pGeomUtils = std::make_unique<CTqGeomUtilsImpl>();

    if (failed)
    {
        const QString text =
            QCoreApplication::translate(kSystemServicesImplContext,
                                        "Failed to load modules. The application will close.") +
            QLatin1Char('\n') +
            QCoreApplication::translate(kSystemServicesImplContext, "Please reinstall the application.");
        // Also where nobody may see the box: the run ends before its window shows.
        if (!CTqMessageBox::IsUnattended())
            echoToStandardError(text);
        CTqMessageBox::critical(QApplication::activeWindow(), applicationName(), text,
                                QMessageBox::Ok);
        // A non-zero code, so a batch run can tell that nothing was done.
        ExitApplication(1);
    }

    if (!fontConfigLoaded())
    {
        const QString text =
            QCoreApplication::translate(kSystemServicesImplContext, "Failed to load the \"fontconfig\" module.") +
            QLatin1Char('\n') +
            QCoreApplication::translate(kSystemServicesImplContext,
                                        "The consequence is that some fonts are not available.") +
            QLatin1Char('\n');
        CTqMessageBox::warning(QApplication::activeWindow(), applicationName(), text,
                               QMessageBox::Ok);
    }
    TqSHXUtils::LoadBigFontsCodepages();
    m_pEditor->addReactor(&m_gripUpdateReactor);
    CTqMouseHookCommand::Create();
    odrxDynamicLinker()->addReactor(&m_libraryReactor);
    CTqCleanScreenCommand::Create();
    CTqCUIImportCommand::Create();
    CTqMenuLoadCommand::Create();
    m_macroManager.Initialize();

    odrxDynamicLinker()->loadModule(OdString(L"TD_Mgd.dll"), true);
    m_pExecutionContext = std::make_unique<CTqExecutionContextImpl>();
    if (m_pHostAppServices->getMtMode() & 0x1)
        LoadThreadPool();
    odrxDynamicLinker()->loadApp(OdString(L"RxRasterServices"), true);
}

void CTqSystemServicesImpl::LoadThreadPool()
{
    const OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"ThreadPool"), true);
    if (const OdRxThreadPoolServicePtr service = OdRxThreadPoolService::cast(module);
        !service.isNull())
        service->startup();
}

void CTqSystemServicesImpl::OnDWGDirectUninitialized()
{
    m_pExecutionContext.reset();
    CTqPlotSettingsBase_deleteGlobal();
    m_macroManager.Uninitialize();
    odrxDynamicLinker()->removeReactor(&m_libraryReactor);
    CTqMouseHookCommand::Destroy();
    CTqCleanScreenCommand::Destroy();
    CTqCUIImportCommand::Destroy();
    CTqMenuLoadCommand::Destroy();
    m_pGeomUtils.reset();
    if (CTqGiXForm::desc())
        CTqGiXForm::rxUninit();
    CTqSetVarValidator::DestroyValidator();
    m_pObjectManager.reset();
    if (CTqProfileImpl* profile = m_profileManager.GetCurrentProfile())
        profile->GetPreferencesImpl()->System()->SetSavedSystemLanguage(
            int(QLocale::system().language()));
    CTqPlotMain::uninit();
    m_profileManager.OnDWGDirectUninitialized();
    m_profileManager.removeReactor(&m_applications);
    if (m_pDocumentManager)
    {
        m_pDocumentManager->RemoveReactor(&m_applications);
        if (CTqUIImpl* ui = GetTqUIImpl())
            m_pDocumentManager->RemoveReactor(ui->GetDocumentManagerReactor());
    }
    if (g_pUnRegisterCOM)
        g_pUnRegisterCOM();
    if (!m_pEditor.isNull())
    {
        m_pEditor->removeReactor(&m_editorReactor);
        // Added to the program's editor at the start, so taken off it before the
        // library's editor comes back.
        m_pEditor->removeReactor(&m_gripUpdateReactor);
        if (!m_pLibEditor.isNull())
            m_pEditor->CopyTo(m_pLibEditor.get());
        m_pEditor->Clear();
        m_pEditor.release();
        if (!m_pLibEditor.isNull())
            odrxSysRegistry()->putAt(OdString(L"OdEditor"), m_pLibEditor.get());
        m_pLibEditor.release();
    }
    if (m_pDocumentManager)
    {
        m_pDocumentManager->RemoveReactor(&m_xrefSymbolsReactor);
        m_pDocumentManager->RemoveReactor(&m_documentManagerReactor);
        m_pDocumentManager.reset();
    }
    if (m_pNetworkAccessManager)
    {
        m_pNetworkAccessManager->saveSettings();
        m_pNetworkAccessManager.reset();
    }
    UnloadModules();
    CTqFileDialog::Destroy();
    CTqPlPreviewEngine::SetPreviewDialog(nullptr);
    if (CTqBagFilerImpl::desc())
        CTqBagFilerImpl::rxUninit();
    if (CTqBagFiler::desc())
        CTqBagFiler::rxUninit();
    RemoveViewExtensions();
    if (OdDbLayout::desc() && OdDbLayoutPaperPE::desc())
        OdDbLayout::desc()->delX(OdDbLayoutPaperPE::desc());
    if (OdDbUnderlayDefinition::desc() && OdDbPdfSnapshotPE::desc())
        OdDbUnderlayDefinition::desc()->delX(OdDbPdfSnapshotPE::desc());
    CTqAppInfo::rxUninit();
    if (CTqGeometryClipperImpl::desc())
        CTqGeometryClipperImpl::rxUninit();
    if (CTqGeometryClipper::desc())
        CTqGeometryClipper::rxUninit();
    CTqEditor::rxUninit();
    if (s_ownsEditorReactorClass)
        CTqEditorReactor::rxUninit();
    s_ownsEditorReactorClass = false;
    OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &m_rasterImageExplodeOverrule);
    CTqBitmapDeviceImpl::rxUninit();
    CTqVectorizeDevice::rxUninit();
    delete m_pHostAppServices;
    m_pHostAppServices = nullptr;
    SetTqSystemServices(nullptr);
    CTqDDExtensionImpl::OnDWGDirectUninitialized();
}
