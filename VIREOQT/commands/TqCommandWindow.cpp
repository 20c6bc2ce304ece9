#include "commands/TqCommandWindow.h"

#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqAutoUpdateManager.h>

#include <OdRoot/OdError.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace
{

// LASTPROMPT holds at most this many characters.
const int kMaxLastPrompt = 32767;

CTqDocumentManager* documentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetTqDocumentManager() : nullptr;
}

CTqHostAppServices* hostServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetHostAppServices() : nullptr;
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

} // namespace

CTqCommandWindow::CTqCommandWindow(bool secondWindow, QWidget* parent)
    : QWidget(parent), m_secondWindow(secondWindow), m_emptyOutput(new QTextDocument)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTqCommandWindow"));
    setWindowTitle(QCoreApplication::translate("CTqCommandWindow", "Command Window"));
    setMinimumSize(320, 70);

    m_output = new QTextEdit(this);
    m_output->setObjectName(QStringLiteral("output"));
    m_output->setAcceptRichText(false);
    m_output->setUndoRedoEnabled(false);
    m_output->setLineWrapMode(QTextEdit::NoWrap);
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_output->setFocusPolicy(Qt::ClickFocus);
    m_output->setDocument(m_emptyOutput.get());

    m_input = new QTextEdit(this);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setFrameShape(QFrame::NoFrame);
    m_input->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_input->setUndoRedoEnabled(false);
    m_input->setAcceptRichText(false);

    // Enabled once a document's context is shown.
    setEnabled(false);

    if (!m_secondWindow)
    {
        if (CTqDocumentManager* manager = documentManager())
        {
            manager->AddReactor(this);
            m_registered = true;
        }
    }
    ArrangeCommandWindows();
}

CTqCommandWindow::~CTqCommandWindow()
{
    m_output->setDocument(m_emptyOutput.get());
    if (m_registered)
    {
        if (CTqDocumentManager* manager = documentManager())
            manager->RemoveReactor(this);
    }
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

QTextDocument* CTqCommandWindow::OutputContent(const CTqDocument* document)
{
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

    QString pass = text.toQString();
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
        if (!line.m_prefix.empty() && (text.empty() || !noInput))
            break;
        // Idle: finish the line being built and show the command prompt.
        CTqHostAppServices* host = hostServices();
        const QString promptText = host ? CTqString(host->getCMDLNTEXT()).toQString() : QString();
        pass = QStringLiteral("\n%1: ").arg(promptText);
        idlePromptAdded = true;
    }

    UpdateCommandLine();
    if (!context.IsPostponed())
    {
        ArrangeCommandWindows();
        if (noOutputLine)
            m_input->update();
        else
            update();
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
        return;
    }
    QTextCursor cursor(OutputContent(document));
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertHtml(line.toQString());
}

void CTqCommandWindow::WriteToOutputImpl(const CTqString& line)
{
    if (!m_document)
        return;
    if (!GetContext()->IsPostponed())
    {
        if (CTqHostAppServices* host = hostServices())
        {
            const QString text = line.toQString();
            try
            {
                host->setLASTPROMPT(OdString(
                    CTqString(text.size() >= kMaxLastPrompt ? text.left(kMaxLastPrompt) : text)));
            }
            catch (const OdError&)
            {
                // LASTPROMPT only mirrors the output; a refused value changes nothing shown.
            }
        }
    }
    QTextCursor cursor = m_output->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertHtml(line.toQString());
    m_output->setTextCursor(cursor);
    m_output->ensureCursorVisible();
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
    for (const CTqString& line : lines)
        WriteToOutputImpl(line);
    UpdateCommandLine();
    ArrangeCommandWindows();
    context->IsPostponed() = postponed;
}

void CTqCommandWindow::SwitchDocumentContext(const CTqDocument* document)
{
    if (document == m_document)
        return;
    m_document = document;
    if (document && GetContext(document)->IsPostponed())
        FlushPostponedTexts();
    if (!document)
    {
        m_output->setDocument(m_emptyOutput.get());
        m_emptyOutput->clear();
        UpdateCommandLine();
        setEnabled(false);
        return;
    }
    QTextDocument* content = OutputContent(document);
    content->setDefaultFont(font());
    m_output->setDocument(content);
    m_output->moveCursor(QTextCursor::End);
    UpdateCommandLine();
    ArrangeCommandWindows();
    setEnabled(true);
}

void CTqCommandWindow::UpdateCommandLine()
{
    const CTqCommandWindowContext* context = GetContext();
    if (!context)
    {
        m_input->clear();
        return;
    }
    const CTqInputLineData& line = context->GetLineData();
    m_input->setHtml(line.m_prefix.toQString() + line.m_pendingInput.toQString() +
                     line.m_userInput.toQString() + line.m_suffix.toQString());
    m_input->moveCursor(QTextCursor::End);
}

void CTqCommandWindow::ArrangeCommandWindows()
{
    const int height = this->height();
    const int inputHeight = std::min(height, m_input->fontMetrics().lineSpacing() + 8);
    m_input->setGeometry(0, height - inputHeight, width(), inputHeight);
    m_output->setGeometry(0, 0, width(), height - inputHeight);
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
    CTqDocumentManager* manager = documentManager();
    if (!manager || manager->GetDocumentCount() == 0)
        SwitchDocumentContext(nullptr);
    else
        SwitchDocumentContext(manager->GetActiveDocument());
}

void CTqCommandWindow::showEvent(QShowEvent* event)
{
    QCoreApplication::postEvent(GetTqAutoUpdateManager(),
                                new QEvent(QEvent::Type(CTqCustomEvent::kCommandWindowShown)));
    QWidget::showEvent(event);
}

void CTqCommandWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeCommandWindows();
}
