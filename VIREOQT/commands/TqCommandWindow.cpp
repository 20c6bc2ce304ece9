#include "commands/TqCommandWindow.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "commands/TqCommandLine.h"
#include "commands/TqOptionToolBar.h"
#include "commands/TqOutputWindow.h"
#include "commands/TqSendCommand.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMenu.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqAutoUpdateManager.h>

#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QCursor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

const wchar_t* const CTqCommandWindow::s_CmdProfileNames[2] = {L"window",
                                                               L"second_cmdwnd_geometry"};

namespace
{
// LASTPROMPT holds at most this many characters.
const int kMaxLastPrompt = 32767;

// A script's output is painted at most this often; a screen shows no more.
const qint64 kScriptRepaintMs = 16;

// Commands whose output is written in batches rather than line by line.
const std::array<const wchar_t*, 4> kPostponedCommands = {L"_CHECK", L"_ROPEN", L"_REPLACERECOVER",
                                                          L"_DOCINIT"};

CTqProfileImpl* currentProfile()
{
    return dynamic_cast<CTqProfileImpl*>(TqCurrentProfile());
}

CTqSettingsImpl* profileSettings()
{
    CTqProfileImpl* profile = currentProfile();
    return profile ? profile->GetSettingsImpl() : nullptr;
}

CTqOptionToolBar* optionToolBar()
{
    CTqMainWindowImpl* frame = TqMainWindow();
    return frame ? frame->GetOptionToolBar() : nullptr;
}

OdEditorImplPtr editor()
{
    try
    {
        return odedEditor();
    }
    catch (const OdError&)
    {
        return OdEditorImplPtr();
    }
}

bool isQuiescent(const CTqDocument* document)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    return !bridge || bridge->IsQuiescent(document);
}

void chopTrailingBlanks(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
}

// Platforms without a screen: painting there is shown to nobody.
bool commandWindowWithoutScreen()
{
    static const bool withoutScreen = []
    {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    }();
    return withoutScreen;
}

bool commandWindowScriptRuns(const CTqDocument* document)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    return bridge != nullptr && bridge->IsScriptActive(document);
}

bool clipboardHasText()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() && !data->text().isEmpty();
}

// 0x00BBGGRR, made opaque.
QColor preferenceColor(unsigned int value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Lines of output longer than this (in characters of their HTML) are shown shortened:
// laying out a line of megabytes as one block takes the window minutes.
constexpr qsizetype kLongLine = CTqCommandWindow::kLongLine;
// What a shortened line keeps of its text, at its beginning and at its end.
constexpr qsizetype kShownHead = 1000;
constexpr qsizetype kShownTail = 200;
// A line no longer than this is shown whole, however long its HTML.
constexpr qsizetype kShownWhole = kShownHead + kShownTail + 100;

// Hands each character of the text of a line of output to sink: its tags left out,
// its character references read. One pass, however long the line.
template <typename Sink> void commandWindowForEachPlain(QStringView html, Sink&& sink)
{
    const qsizetype size = html.size();
    bool tagsEnded = false; // no ">" is left: every "<" from here is text
    for (qsizetype i = 0; i < size; ++i)
    {
        const QChar ch = html.at(i);
        if (ch == u'<' && !tagsEnded)
        {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close >= 0)
            {
                i = close;
                continue;
            }
            tagsEnded = true;
        }
        if (ch == u'&')
        {
            qsizetype end = i + 1;
            while (end < size && end - i <= 8 && html.at(end) != u';')
                ++end;
            if (end < size && html.at(end) == u';')
            {
                if (const QChar referenced =
                        CTqCommandWindow::HtmlReferencedCharacter(html.mid(i + 1, end - i - 1));
                    !referenced.isNull())
                {
                    sink(referenced);
                    i = end;
                    continue;
                }
            }
        }
        sink(ch);
    }
}

QString commandWindowPlainText(QStringView html)
{
    QString text;
    text.reserve(html.size());
    commandWindowForEachPlain(html, [&text](QChar ch) { text += ch; });
    return text;
}

// What stands in a shortened line for the characters left out.
QString commandWindowOmitted(qsizetype left)
{
    return QCoreApplication::translate("CTqCommandWindow", " \u2026 [%n characters not shown] \u2026 ",
                                       nullptr, int(std::min<qsizetype>(left, INT_MAX)));
}

// The plain text of a line of output as shown: whole when short enough, else its
// beginning, the count of characters left out and its end. Only what is shown is
// copied: the line is read twice, once to count its characters.
QString commandWindowShownPlain(QStringView html)
{
    qsizetype count = 0;
    commandWindowForEachPlain(html, [&count](QChar) { ++count; });
    if (count <= kShownWhole)
        return commandWindowPlainText(html);
    QString head;
    QString tail;
    head.reserve(kShownHead);
    tail.reserve(kShownTail);
    qsizetype index = 0;
    const qsizetype tailFrom = count - kShownTail;
    commandWindowForEachPlain(html,
                              [&](QChar ch)
                              {
                                  if (index < kShownHead)
                                      head += ch;
                                  else if (index >= tailFrom)
                                      tail += ch;
                                  ++index;
                              });
    // Never between the two halves of a surrogate pair.
    if (head.back().isHighSurrogate())
        head.chop(1);
    if (tail.front().isLowSurrogate())
        tail.remove(0, 1);
    return head + commandWindowOmitted(count - head.size() - tail.size()) + tail;
}

// Output text (HTML) with every run between line ends that is too long to show
// shortened at once, so that a text of megabytes is not copied from step to step.
QString commandWindowShortenedRuns(const QString& html)
{
    QString shortened;
    qsizetype start = 0;
    while (start <= html.size())
    {
        qsizetype end = start;
        while (end < html.size() && html.at(end) != u'\n' && html.at(end) != u'\r')
            ++end;
        const QStringView run = QStringView(html).mid(start, end - start);
        if (run.size() > kLongLine)
            shortened += commandWindowShownPlain(run).toHtmlEscaped();
        else
            shortened += run;
        if (end < html.size())
            shortened += html.at(end);
        start = end + 1;
    }
    return shortened;
}

// Plain text onto output HTML, escaped as the command line escapes typed text. HTML
// would fold blanks in a row into one: a table printed in columns keeps them, as
// non-breaking spaces after the first.
void commandWindowAppendHtml(std::wstring& html, std::wstring_view plain)
{
    bool blankBefore = true;
    for (const wchar_t ch : plain)
    {
        if (ch == L' ' && blankBefore)
            html += L"&nbsp;";
        else if (const wchar_t* entity = CTqString::HtmlEntity(ch))
            html += entity;
        else
            html += ch;
        blankBefore = ch == L' ';
    }
}

// Appends lines at the end of a pane in one edit and leaves its cursor there.
template <typename Lines> void commandWindowAppendLines(QTextEdit* pane, const Lines& lines)
{
    QTextCursor cursor = pane->textCursor();
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const CTqString& line : lines)
    {
        cursor.insertBlock();
        CTqCommandWindow::InsertShownLine(cursor, line.toQString());
    }
    cursor.endEditBlock();
    pane->setTextCursor(cursor);
}

} // namespace

CTqCommandWindow::CTqCommandWindow(bool secondWindow, QWidget* parent)
    : QWidget(parent), m_secondWindow(secondWindow), m_emptyOutput(new QTextDocument)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTqCommandWindow"));
    resize(607, 335);
    setMinimumSize(320, 70);
    setWindowTitle(QCoreApplication::translate("CTqCommandWindow", "Command Window"));

    m_input = new CTqCommandLine(this);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setGeometry(10, 293, 581, 31);
    m_input->setFrameShape(QFrame::NoFrame);
    m_input->setAcceptDrops(false);
    m_input->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_input->setUndoRedoEnabled(false);
    m_input->setAcceptRichText(false);
    m_input->SetSecondWindow(secondWindow);
    m_input->SetCommandWindow(this);

    m_output = new CTqOutputWindow(this);
    m_output->setObjectName(QStringLiteral("output"));
    m_output->setGeometry(10, 10, 581, 271);
    m_output->setFocusPolicy(Qt::ClickFocus);
    m_output->setAcceptDrops(false);
    m_output->setUndoRedoEnabled(false);
    m_output->setAcceptRichText(false);
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_output->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_output->SetCommandLine(m_input);
    m_output->setDocument(m_emptyOutput.get());

    // Enabled once a document's context is shown.
    setEnabled(false);

    m_input->setContextMenuPolicy(Qt::CustomContextMenu);
    m_output->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_input, &QWidget::customContextMenuRequested, this,
            &CTqCommandWindow::DisplayContextMenu);
    connect(m_output, &QWidget::customContextMenuRequested, this,
            &CTqCommandWindow::DisplayContextMenu);
    connect(m_input->document(), &QTextDocument::contentsChanged, this,
            &CTqCommandWindow::OnInputChanged);

    if (m_secondWindow)
    {
        setFocusProxy(m_input);
        // A window of its own: Qt shortcuts of the main window do not reach it.
        GetTqUIImpl()->CreateShortcutsForWidget(this);
    }
    else
    {
        if (CTqDocumentManager* manager = TqDocumentManager())
        {
            manager->AddReactor(this);
            m_registered = true;
        }
        if (OdEditorImplPtr libraryEditor = editor(); !libraryEditor.isNull())
        {
            libraryEditor->addReactor(static_cast<OdEditorReactor*>(this));
            m_editorRegistered = true;
        }
        if (CTqSettingsImpl* settings = profileSettings())
            m_secondWindowGeometry =
                settings->Read<QByteArray>(s_CmdProfileNames[0], s_CmdProfileNames[1]);
    }

    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this,
            [this]
            {
                FlushUnwritten();
                ShowWaitingLine();
            });

    m_output->SetLineWidth(80);
    setAttribute(Qt::WA_QuitOnClose, false);
    UpdatePreferences();
    m_inputHeight = 0;
}

CTqCommandWindow::~CTqCommandWindow()
{
    FlushUnwritten();
    disconnect(m_input->document(), nullptr, this, nullptr);
    m_output->setDocument(m_emptyOutput.get());
    if (m_registered)
    {
        if (CTqDocumentManager* manager = TqDocumentManager())
            manager->RemoveReactor(this);
    }
    if (m_editorRegistered)
    {
        if (OdEditorImplPtr libraryEditor = editor(); !libraryEditor.isNull())
            libraryEditor->removeReactor(static_cast<OdEditorReactor*>(this));
    }
    if (m_secondWindowPtr)
    {
        m_secondWindowPtr->hide();
        delete m_secondWindowPtr.data();
    }
    if (m_secondWindow)
    {
        if (m_mainWindow)
            m_mainWindow->m_secondWindowGeometry = saveGeometry();
        return;
    }
    if (CTqSettingsImpl* settings = profileSettings())
        settings->Write<QByteArray>(s_CmdProfileNames[0], s_CmdProfileNames[1],
                                    m_secondWindowGeometry);
}

CTqCommandWindowContext* CTqCommandWindow::GetContext()
{
    return m_document ? GetContext(m_document) : nullptr;
}

CTqCommandWindowContext* CTqCommandWindow::GetContext(const CTqDocument* document)
{
    return document ? &m_contexts[document] : nullptr;
}

QWidget* CTqCommandWindow::GetCommandLine() const
{
    return m_input;
}

QTextEdit* CTqCommandWindow::GetOutputPane() const
{
    // The second window's pane shows the main window's text.
    if (m_secondWindow && m_mainWindow)
        m_mainWindow->FlushUnwritten();
    FlushUnwritten();
    return m_output;
}

std::size_t CTqCommandWindow::GetUnwrittenLineCount() const
{
    return m_unwritten.size();
}

bool CTqCommandWindow::IsSeen() const
{
    return isVisible() && m_output->isVisible() && !commandWindowWithoutScreen();
}

bool CTqCommandWindow::DefersOutput() const
{
    return !IsSeen() || commandWindowScriptRuns(m_document);
}

bool CTqCommandWindow::PaintsAtOnce() const
{
    if (!IsSeen())
        return false;
    return !commandWindowScriptRuns(m_document) || !m_sinceRepaint.isValid() ||
           m_sinceRepaint.elapsed() >= kScriptRepaintMs;
}

void CTqCommandWindow::FlushUnwritten() const
{
    if (m_unwritten.empty())
        return;
    // The lines are the shown document's, whose text the pane shows.
    std::deque<CTqString> lines;
    lines.swap(m_unwritten);
    commandWindowAppendLines(m_output, lines);
    const auto toEnd = [](QTextEdit* pane)
    {
        if (QScrollBar* bar = pane->verticalScrollBar(); bar && bar->isVisible())
            bar->setValue(bar->maximum());
    };
    // Lays the pane out once for all the lines, so that its end is known.
    if (m_output->isVisible())
        m_output->ensureCursorVisible();
    toEnd(m_output);
    if (m_secondWindowPtr)
        toEnd(m_secondWindowPtr->m_output);
}

void CTqCommandWindow::InsertShownLine(QTextCursor& cursor, const QString& html)
{
    if (html.size() <= kLongLine)
    {
        cursor.insertHtml(html);
        return;
    }
    cursor.insertText(commandWindowShownPlain(html));
}

QChar CTqCommandWindow::HtmlReferencedCharacter(QStringView name)
{
    static const std::pair<const char16_t*, char16_t> kNamed[] = {
        {u"lt", u'<'},        {u"gt", u'>'},        {u"amp", u'&'},       {u"quot", u'"'},
        {u"apos", u'\''},     {u"nbsp", u'\u00A0'}, {u"raquo", u'\u00BB'}, {u"laquo", u'\u00AB'},
    };
    for (const auto& [text, character] : kNamed)
        if (name == QStringView(text))
            return QChar(character);
    if (name.size() > 1 && name.front() == u'#')
    {
        bool ok = false;
        const bool hex = name.size() > 2 && (name.at(1) == u'x' || name.at(1) == u'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code < 0xD800)
            return QChar(char16_t(code));
    }
    return QChar();
}

QString CTqCommandWindow::HtmlPlainText(QStringView html)
{
    return commandWindowPlainText(html);
}

namespace
{
// A text given in parts, read as one: only the pieces a line of output is shown by
// are copied out, never the whole.
class CommandWindowJoinedText
{
public:
    explicit CommandWindowJoinedText(const std::vector<std::wstring_view>& parts) : m_parts(parts)
    {
        for (const std::wstring_view part : parts)
            m_size += part.size();
    }
    std::size_t size() const { return m_size; }
    // The first line end ("\r" or "\n") at or after start; size() when none.
    std::size_t lineEnd(std::size_t start) const
    {
        std::size_t base = 0;
        for (const std::wstring_view part : m_parts)
        {
            if (start < base + part.size())
            {
                const std::size_t at = part.find_first_of(L"\r\n", start > base ? start - base : 0);
                if (at != std::wstring_view::npos)
                    return base + at;
            }
            base += part.size();
        }
        return m_size;
    }
    std::wstring slice(std::size_t from, std::size_t count) const
    {
        std::wstring out;
        std::size_t base = 0;
        for (const std::wstring_view part : m_parts)
        {
            if (count == 0)
                break;
            if (from < base + part.size())
            {
                const std::size_t offset = from > base ? from - base : 0;
                const std::size_t taken = std::min(count, part.size() - offset);
                out.append(part.substr(offset, taken));
                count -= taken;
                from += taken;
            }
            base += part.size();
        }
        return out;
    }

private:
    const std::vector<std::wstring_view>& m_parts;
    std::size_t m_size = 0;
};
} // namespace

QString CTqCommandWindow::PlainTextHtml(std::wstring_view text)
{
    return PlainTextHtml(std::vector<std::wstring_view>{text});
}

QString CTqCommandWindow::PlainTextHtml(const std::vector<std::wstring_view>& parts)
{
    const CommandWindowJoinedText text(parts);
    std::wstring html;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = text.lineEnd(start);
        const std::size_t length = end - start;
        // A run longer than a line is shown is never escaped whole.
        const std::size_t mark = html.size();
        if (length <= std::size_t(kLongLine))
            commandWindowAppendHtml(html, text.slice(start, length));
        if (length > std::size_t(kShownWhole) &&
            (length > std::size_t(kLongLine) || html.size() - mark > std::size_t(kLongLine)))
        {
            html.resize(mark);
            commandWindowAppendHtml(html, text.slice(start, std::size_t(kShownHead)));
            html += commandWindowOmitted(qsizetype(length) - kShownHead - kShownTail)
                        .toHtmlEscaped()
                        .toStdWString();
            commandWindowAppendHtml(html, text.slice(end - std::size_t(kShownTail),
                                                     std::size_t(kShownTail)));
        }
        if (end < text.size())
            html += text.slice(end, 1);
        start = end + 1;
    }
    return CTqString::toQString(html);
}

QTextDocument* CTqCommandWindow::OutputContent(const CTqDocument* document)
{
    // The second window shows the main window's text.
    if (m_secondWindow && m_mainWindow)
        return m_mainWindow->OutputContent(document);
    if (CTqDocumentBridge* bridge = GetTqDocumentBridge())
    {
        if (QTextDocument* content = bridge->GetOutputContent(document))
            return content;
    }
    std::unique_ptr<QTextDocument>& own = m_outputs[document];
    if (!own)
        own = std::make_unique<QTextDocument>();
    return own.get();
}

void CTqCommandWindow::AddPrompt(const CTqString& text, const CTqDocument* document)
{
    if (document)
        AddPrompt(text.toQString(), document);
}

void CTqCommandWindow::AddPrompt(const QString& text, const CTqDocument* document)
{
    if (!document)
        return;
    CTqCommandWindowContext& context = *GetContext(document);
    CTqInputLineData& line = context.GetLineData();
    const auto clearLine = [&line]
    {
        line.m_prefix = CTqString(L"");
        line.m_pendingInput = CTqString(L"");
        line.m_userInput = CTqString(L"");
        line.m_suffix = CTqString(L"");
    };

    QString pass = text;
    if (pass.size() > kLongLine)
        pass = commandWindowShortenedRuns(pass);
    bool idlePromptAdded = false;
    bool noOutputLine = true;
    for (;;)
    {
        QString working;
        noOutputLine = true;
        QChar previous;
        for (const QChar ch : std::as_const(pass))
        {
            const bool repeatedLineFeed = ch == QLatin1Char('\n') && previous == QLatin1Char('\n');
            previous = ch;
            if (repeatedLineFeed)
                continue;
            if (ch == QLatin1Char('\r'))
            {
                context.IsCarriageReturn() = true;
                continue;
            }
            if (ch == QLatin1Char('\n'))
            {
                line.m_pendingInput = line.m_pendingInput.EncodeHTML();
                line.m_userInput = line.m_userInput.EncodeHTML();
                working = line.m_prefix.toQString() + line.m_pendingInput.toQString() +
                          line.m_userInput.toQString() + line.m_suffix.toQString() + working;
                chopTrailingBlanks(working);
                if (!working.isEmpty())
                {
                    WriteToOutput(CTqString(working), document);
                    working.clear();
                    clearLine();
                    noOutputLine = false;
                }
                context.IsCarriageReturn() = false;
                continue;
            }
            if (context.IsCarriageReturn())
            {
                working.clear();
                clearLine();
            }
            working += ch;
            context.IsCarriageReturn() = false;
        }

        // A message arriving while the user types shows after the typed text.
        const bool noInput = line.m_userInput.empty() && line.m_pendingInput.empty();
        if (noInput)
            line.m_prefix += CTqString(working);
        else
            line.m_suffix += CTqString(working);

        if (idlePromptAdded || !isQuiescent(document))
            break;
        if (!line.m_prefix.empty() && (text.isEmpty() || !noInput))
            break;
        // Idle: finish the line being built and show the command prompt.
        CTqHostAppServices* host = TqHostServices();
        const QString promptText = host ? CTqString(host->getCMDLNTEXT()).toQString() : QString();
        pass = QStringLiteral("\n%1: ").arg(promptText);
        idlePromptAdded = true;
    }

    if (!context.IsPostponed() && document == m_document && LineCanWait())
    {
        LetLineWait();
        return;
    }
    UpdateCommandLine();
    if (!context.IsPostponed())
    {
        const int inputHeight = m_inputHeight;
        ArrangeCommandWindows();
        if (CTqOptionToolBar* toolBar = optionToolBar())
            toolBar->Update();
        // A prompt that wrote no output line repaints only the input line.
        QWidget* changed = noOutputLine && inputHeight == m_inputHeight
                               ? static_cast<QWidget*>(m_input)
                               : static_cast<QWidget*>(this);
        if (PaintsAtOnce())
        {
            FlushUnwritten();
            RepaintSingleWidget(changed);
            m_sinceRepaint.start();
        }
        else if (IsSeen())
            changed->update();
    }
}

void CTqCommandWindow::WriteToOutput(const CTqString& line, const CTqDocument* document)
{
    if (line.empty() || !document)
        return;
    CTqCommandWindowContext& context = *GetContext(document);
    if (context.IsPostponed())
    {
        context.GetPostponedOutput().push_back(line);
        update();
        return;
    }
    if (document == m_document)
    {
        WriteToOutputImpl(line);
        if (m_secondWindowPtr)
            m_secondWindowPtr->WriteToOutputImpl(line);
        return;
    }
    QTextCursor cursor(OutputContent(document));
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    InsertShownLine(cursor, line.toQString());
}

void CTqCommandWindow::SetLastPrompt(const CTqString& line)
{
    CTqHostAppServices* host = TqHostServices();
    if (!host)
        return;
    const QString text = line.toQString();
    try
    {
        host->setLASTPROMPT(OdString(CTqString(text.left(kMaxLastPrompt))));
    }
    catch (const OdError&)
    {
        // LASTPROMPT only mirrors the output; a refused value changes nothing shown.
    }
}

void CTqCommandWindow::WriteToOutputImpl(const CTqString& line)
{
    if (!m_document)
        return;
    if (!GetContext()->IsPostponed())
        SetLastPrompt(line);
    // The second window's pane shows the main window's text document: the main one writes.
    if (!m_secondWindow)
    {
        if (DefersOutput())
        {
            m_unwritten.push_back(line);
            // More lines than the document keeps would only be dropped again.
            const int kept = m_output->document()->maximumBlockCount();
            while (kept > 0 && m_unwritten.size() > std::size_t(kept))
                m_unwritten.pop_front();
            if (!m_flushTimer.isActive())
                m_flushTimer.start();
            return;
        }
        FlushUnwritten();
        commandWindowAppendLines(m_output, std::initializer_list<CTqString>{line});
        m_output->ensureCursorVisible();
    }
    if (QScrollBar* bar = m_output->verticalScrollBar(); bar && bar->isVisible())
        bar->setValue(bar->maximum());
}

void CTqCommandWindow::WriteArrayToOutputImpl(const std::vector<CTqString>& lines)
{
    if (lines.empty() || !m_document)
        return;
    SetLastPrompt(lines.back());
    if (!m_secondWindow)
    {
        FlushUnwritten();
        commandWindowAppendLines(m_output, lines);
        m_output->ensureCursorVisible();
    }
    if (QScrollBar* bar = m_output->verticalScrollBar(); bar && bar->isVisible())
        bar->setValue(bar->maximum());
}

void CTqCommandWindow::EnablePostponedOutput(bool enable)
{
    CTqCommandWindowContext* context = GetContext();
    if (!context)
        return;
    context->IsPostponed() = enable;
    if (!enable)
        FlushPostponedTexts();
}

void CTqCommandWindow::FlushPostponedTexts()
{
    CTqCommandWindowContext* context = GetContext();
    if (!context)
        return;
    const bool postponed = context->IsPostponed();
    context->IsPostponed() = false;
    std::vector<CTqString> lines;
    lines.swap(context->GetPostponedOutput());
    WriteArrayToOutputImpl(lines);
    if (m_secondWindowPtr)
        m_secondWindowPtr->WriteArrayToOutputImpl(lines);
    if (LineCanWait())
        LetLineWait();
    else
    {
        UpdateCommandLine();
        ArrangeCommandWindows();
    }
    context->IsPostponed() = postponed;
}

void CTqCommandWindow::ProcessUIInput(const CTqString& text)
{
    if (!m_document)
        return;
    auto* document = dynamic_cast<CTqDocumentImpl*>(const_cast<CTqDocument*>(m_document));
    CTqSystemServices::CTqExpressionParserData settings;
    CTqUserIOImpl* userIO = document ? document->GetTqUserIOImpl() : nullptr;
    if (const CTqExpressionParser* parser = userIO ? userIO->GetParameterParser() : nullptr)
    {
        settings.m_bIgnoreDoubleQuotes = parser->IsDoubleQuotesIgnored();
        settings.m_bSuppressSystemOutput = parser->IsSystemOutputSuppressed();
        settings.m_bSuppressCommandOutput = parser->IsCommandOutputSuppressed();
        settings.m_bSuppressCommandNames = parser->IsCommandNamesSuppressed();
        settings.m_bIgnoreLISP = parser->IsLISPIgnored();
        settings.m_bIgnoreWhiteSpace = parser->IsWhiteSpaceIgnored();
    }
    const CTqString candidate = (document ? document->GetExecutionString() : CTqString(L"")) + text;
    CTqString rest = candidate;
    const CTqString token = CTqExpressionParser::ExtractToken(rest, settings.m_bIgnoreWhiteSpace,
                                                              true, settings.m_bIgnoreDoubleQuotes,
                                                              true, settings.m_bIgnoreLISP);
    if (token.empty())
    {
        // Enter on a LISP expression whose parentheses or string are still open: the
        // expression goes on on the next line, the line break a blank in it.
        int depth = 0;
        bool inString = false;
        const std::wstring_view whole(candidate.wide_str(), std::size_t(candidate.length()));
        if (document && !settings.m_bIgnoreLISP && !text.empty() && text[text.length() - 1] == L'\n' &&
            CTqExpressionParser::IsLISPOpen(whole, &depth, &inString))
            ContinueLISP(document, candidate, depth, inString);
        return;
    }
    if (document)
        document->GetExecutionString() = CTqString(L"");
    TqSendCommand(true, const_cast<CTqDocument*>(m_document), &settings, 1000, candidate.wide_str(),
                  5000);
}

void CTqCommandWindow::ContinueLISP(CTqDocumentImpl* document, const CTqString& text, int depth,
                                    bool inString)
{
    CTqInputLineData& line = GetContext(document)->GetLineData();
    // The line typed so far goes to the history as any entered line does.
    QString shown = line.m_prefix.toQString() + line.m_pendingInput.EncodeHTML().toQString() +
                    line.m_userInput.EncodeHTML().toQString();
    chopTrailingBlanks(shown);
    WriteToOutput(CTqString(shown), document);
    document->GetExecutionString() = text;
    // The prompt tells that the expression goes on, and how many parentheses (and
    // whether a string) it still waits for.
    line.m_prefix = CTqString(QString(std::max(depth, 1), QLatin1Char('(')) +
                              (inString ? QStringLiteral("\"") : QString()) + QStringLiteral("_> "));
    line.m_pendingInput = CTqString(L"");
    line.m_userInput = CTqString(L"");
    line.m_suffix = CTqString(L"");
    UpdateCommandLine();
    ArrangeCommandWindows();
}

bool CTqCommandWindow::DropLISPContinuation(CTqDocumentImpl* document)
{
    if (document == nullptr)
        return false;
    CTqInputLineData& line = GetContext(document)->GetLineData();
    CTqString& waiting = document->GetExecutionString();
    // Only an expression this window left open waits with nothing shown before the
    // typed text.
    if (waiting.empty() || !line.m_pendingInput.empty() ||
        !CTqExpressionParser::IsLISPOpen(std::wstring_view(waiting.wide_str(), std::size_t(waiting.length()))))
        return false;
    waiting = CTqString(L"");
    line.m_prefix = CTqString(L"");
    line.m_userInput = CTqString(L"");
    return true;
}

void CTqCommandWindow::WriteToCommandLine(const CTqString& text, bool append)
{
    m_input->SetUserInput(append ? m_input->GetUserInput() + text : text, false);
}

bool CTqCommandWindow::HasLiteralInput(const CTqDocument* document)
{
    if (!document)
        return false;
    const CTqInputLineData& line = GetContext(document)->GetLineData();
    return !line.m_userInput.empty() || !line.m_pendingInput.empty();
}

void CTqCommandWindow::OnInputChanged()
{
    ArrangeCommandWindows();
    if (!m_document)
        return;
    try
    {
        m_input->InvalidateInput();
        ProcessUIInput(m_input->GetUserInput());
    }
    catch (...)
    {
        // Typing must not unwind through Qt's signal delivery; command processing
        // reports its own failures on the command line.
    }
}

void CTqCommandWindow::SwitchDocumentContext(const CTqDocument* document)
{
    if (document == m_document)
        return;
    // The waiting lines belong to the document shown until now.
    FlushUnwritten();
    m_document = document;
    if (document && GetContext(document)->IsPostponed())
        FlushPostponedTexts();
    if (m_secondWindowPtr)
        m_secondWindowPtr->SwitchDocumentContext(document);
    if (!document)
    {
        m_output->setDocument(m_emptyOutput.get());
        m_emptyOutput->clear();
        if (!m_secondWindow)
            m_input->clear();
        setEnabled(false);
        return;
    }
    QTextDocument* content = OutputContent(document);
    content->setDefaultFont(font());
    m_output->setDocument(content);
    m_output->moveCursor(QTextCursor::End);
    if (QScrollBar* bar = m_output->verticalScrollBar())
        bar->setValue(bar->maximum());
    UpdateCommandLine();
    ArrangeCommandWindows();
    setEnabled(true);
}

void CTqCommandWindow::UpdateCommandLine()
{
    m_lineWaits = false;
    // The second window's line shows the main line's text: the main one rebuilds it.
    if (!m_secondWindow)
        m_input->UpdateCommandLine(true);
}

bool CTqCommandWindow::LineCanWait() const
{
    return m_document != nullptr && commandWindowScriptRuns(m_document) && !PaintsAtOnce();
}

void CTqCommandWindow::LetLineWait()
{
    m_lineWaits = true;
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void CTqCommandWindow::RefreshInputLine()
{
    if (LineCanWait())
        LetLineWait();
    else
        m_input->UpdateCommandLine(true);
}

void CTqCommandWindow::ShowWaitingLine()
{
    if (!m_lineWaits)
        return;
    UpdateCommandLine();
    ArrangeCommandWindows();
    if (CTqOptionToolBar* toolBar = optionToolBar())
        toolBar->Update();
    if (IsSeen())
        update();
}

void CTqCommandWindow::ArrangeCommandWindows()
{
    const int height = this->height();
    const int inputHeight = std::min(height, m_input->CalculateHeight());
    if (inputHeight != m_inputHeight)
    {
        m_inputHeight = inputHeight;
        m_input->setGeometry(0, height - inputHeight, width(), inputHeight);
        m_output->setGeometry(0, 0, width(), height - inputHeight);
        m_input->ensureCursorVisible();
    }
    if (m_secondWindowPtr)
        m_secondWindowPtr->ArrangeCommandWindows();
}

void CTqCommandWindow::ClearCommandWindow()
{
    m_unwritten.clear();
    m_output->clear();
}

void CTqCommandWindow::UpdatePreferences()
{
    CTqProfileImpl* profile = currentProfile();
    CTqPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    CTqPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
    if (!display)
        return;
    const QColor background = preferenceColor(display->GetTextWinBackgrndColor());
    const QColor text = preferenceColor(display->GetTextWinTextColor());
    QFont textFont(display->GetTextFont().toQString(), display->GetTextFontSize(), QFont::Normal,
                   false);
    textFont.setUnderline(false);
    textFont.setStrikeOut(false);
    QPalette colours = palette();
    // Text in the colour of its background cannot be read, and the factory profile gives
    // both as black: such a pair leaves the panes in the application's colours.
    const bool readable = background != text;
    const QPalette standard = QApplication::palette(m_output);
    colours.setColor(QPalette::All, QPalette::Base,
                     readable ? background : standard.color(QPalette::Base));
    colours.setColor(QPalette::All, QPalette::Text,
                     readable ? text : standard.color(QPalette::Text));
    setFont(textFont);
    m_input->setFont(textFont);
    m_output->setFont(textFont);
    setPalette(colours);
    if (m_secondWindowPtr)
    {
        m_secondWindowPtr->m_input->setPalette(colours);
        m_secondWindowPtr->m_output->setPalette(colours);
        m_secondWindowPtr->setFont(textFont);
    }
}

int CTqCommandWindow::GetInfo(CTqCommandWindowInfo& info) const
{
    info.visible = isVisible();
    info.secondVisible = m_secondWindowPtr && m_secondWindowPtr->isVisible();
    info.lines = m_output->GetLinesCount();
    info.secondLines = m_secondWindowPtr ? m_secondWindowPtr->m_output->GetLinesCount() : -1;
    return 5100;
}

void CTqCommandWindow::ShowSecondWindow(bool show)
{
    if (!m_secondWindowPtr)
    {
        if (!show)
            return;
        auto* second = new CTqCommandWindow(true, nullptr);
        second->m_mainWindow = this;
        second->m_input->SetCommandWindow(this);
        second->SwitchDocumentContext(m_document);
        second->m_input->setDocument(m_input->document());
        second->m_input->moveCursor(QTextCursor::End);
        second->ArrangeCommandWindows();
        m_secondWindowPtr = second;
        second->UpdatePreferences();
    }
    CTqCommandWindow* second = m_secondWindowPtr.data();
    if (!show)
    {
        second->hide();
        return;
    }
    if (!m_secondWindowGeometry.isEmpty() && second->isHidden())
        second->restoreGeometry(m_secondWindowGeometry);
    if (second->isMaximized())
        second->showMaximized();
    else
        second->showNormal();
    second->activateWindow();
    second->setEnabled(true);
    second->m_input->setEnabled(m_input->isEnabled());
    second->setFocus();
    if (QScrollBar* bar = second->m_output->verticalScrollBar())
        bar->setValue(bar->maximum());
}

bool CTqCommandWindow::IsTextWindowVisible() const
{
    return m_secondWindowPtr && m_secondWindowPtr->isVisible() &&
           m_secondWindowPtr->isActiveWindow();
}

void CTqCommandWindow::DisplayContextMenu(QPoint pos)
{
    auto* source = qobject_cast<QWidget*>(sender());
    if (!source)
        return;
    CTqMainWindowImpl* frame = TqMainWindow();
    auto* menu = new CTqMenu(frame ? static_cast<QWidget*>(frame) : this);
    // Freed once it closes, so a menu per right click does not pile up.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const auto add = [this, menu](const char* text, bool enabled, void (CTqCommandWindow::*slot)())
    {
        const QString label = QCoreApplication::translate("CTqCommandWindow", text);
        QAction* action = menu->addAction(label);
        action->setToolTip(label);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool selection = m_output->textCursor().hasSelection();
    add("Copy", selection, &CTqCommandWindow::OnCopy);
    add("Copy History", !m_output->document()->isEmpty() || !m_unwritten.empty(),
        &CTqCommandWindow::OnCopyHistory);
    add("Paste", clipboardHasText(), &CTqCommandWindow::OnPaste);
    add("Paste into command", selection, &CTqCommandWindow::OnPasteToCmd);
    menu->addSeparator();
    add("Options...", true, &CTqCommandWindow::OnOptions);
    add("Drafting Options...", true, &CTqCommandWindow::OnDSettings);
    menu->popup(source->mapToGlobal(pos));
}

void CTqCommandWindow::RepaintSingleWidget(QWidget* widget)
{
    widget->update();
    if (!widget->isVisible())
        return;
    const QBackingStore* store = widget->window()->backingStore();
    if (store != nullptr && !store->size().isEmpty())
        widget->repaint();
    _BlitSW(widget);
}

void CTqCommandWindow::_BlitSW(QWidget* widget)
{
    QWidget* top = widget->window();
    QBackingStore* store = top->backingStore();
    QWindow* handle = top->windowHandle();
    if (store == nullptr || handle == nullptr)
        return;
    store->flush(QRegion(QRect(widget->mapTo(top, QPoint(0, 0)), widget->size())), handle);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            _BlitSW(child);
}

void CTqCommandWindow::OnAcceleratorAction()
{
    RunAcceleratorAction(qobject_cast<QAction*>(sender()));
}

void CTqCommandWindow::RunAcceleratorAction(QAction* action)
{
    if (action == nullptr)
        return;
    // A tool button released by the command it starts would otherwise stay drawn down.
    if (QApplication::mouseButtons() != Qt::NoButton)
        if (auto* button = qobject_cast<QToolButton*>(QApplication::widgetAt(QCursor::pos())))
            button->setDown(false);
    if (auto* item = static_cast<CTqUIItemDefinitionImpl*>(action->data().value<void*>()))
        if (!item->IsObsolete())
            item->Run();
}

void CTqCommandWindow::OnAcceleratorCommandString(QString strCommand)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->SendStringToExecute(CTqString(strCommand), nullptr);
}

void CTqCommandWindow::OnCopy()
{
    m_output->copy();
}

void CTqCommandWindow::OnCopyHistory()
{
    FlushUnwritten();
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(m_output->toPlainText());
}

void CTqCommandWindow::OnPaste()
{
    if (QClipboard* clipboard = QApplication::clipboard(); clipboard && clipboardHasText())
        WriteToCommandLine(CTqString(clipboard->text()), true);
}

void CTqCommandWindow::OnPasteToCmd()
{
    const QString selection = m_output->textCursor().selection().toPlainText();
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(selection);
    WriteToCommandLine(CTqString(selection), true);
}

void CTqCommandWindow::SendTransparent(const wchar_t* command)
{
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (!active)
        return;
    const CTqSystemServices::CTqExpressionParserData settings;
    TqSendCommand(true, active, &settings, -5002, -5002, 5005, command, 5000);
}

void CTqCommandWindow::OnOptions()
{
    SendTransparent(L"'_OPTIONS");
}

void CTqCommandWindow::OnDSettings()
{
    SendTransparent(L"'_DRAFTINGOPTIONS");
}

void CTqCommandWindow::DocumentCreateStarted(CTqDocument* document)
{
    SwitchDocumentContext(document);
}

void CTqCommandWindow::DocumentActivated(CTqDocument* document)
{
    SwitchDocumentContext(document);
}

void CTqCommandWindow::DocumentDestroyed(CTqDocument* document, const CTqString&)
{
    if (m_document == document)
        SwitchDocumentContext(nullptr);
    m_contexts.erase(document);
    m_outputs.erase(document);
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager || manager->GetDocumentCount() == 0)
        SwitchDocumentContext(nullptr);
    else
        SwitchDocumentContext(manager->GetActiveDocument());
}

void CTqCommandWindow::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    if (!command || !m_document)
        return;
    const OdString name = command->globalName();
    const bool postponed =
        std::any_of(kPostponedCommands.begin(), kPostponedCommands.end(),
                    [&name](const wchar_t* postponedName) { return name == postponedName; });
    if (postponed)
        GetContext()->IsPostponed() = true;
}

void CTqCommandWindow::EndPostponedCommand()
{
    if (!m_document)
        return;
    GetContext()->IsPostponed() = false;
    FlushPostponedTexts();
}

void CTqCommandWindow::commandEnded(OdEdCommand*, OdEdCommandContext*)
{
    EndPostponedCommand();
}

void CTqCommandWindow::commandCancelled(OdEdCommand*, OdEdCommandContext*)
{
    EndPostponedCommand();
}

void CTqCommandWindow::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
    EndPostponedCommand();
}

bool CTqCommandWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Hide && m_secondWindow && m_mainWindow)
        m_mainWindow->m_secondWindowGeometry = saveGeometry();
    return QWidget::event(event);
}

void CTqCommandWindow::paintEvent(QPaintEvent* event)
{
    FlushUnwritten();
    if (const CTqCommandWindowContext* context = GetContext(); context && context->IsPostponed())
        FlushPostponedTexts();
    QWidget::paintEvent(event);
}

void CTqCommandWindow::showEvent(QShowEvent* event)
{
    FlushUnwritten();
    QCoreApplication::postEvent(GetTqAutoUpdateManager(),
                                new QEvent(QEvent::Type(CTqCustomEvent::kCommandWindowShown)));
    QWidget::showEvent(event);
}

void CTqCommandWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_inputHeight = -1;
    ArrangeCommandWindows();
}
