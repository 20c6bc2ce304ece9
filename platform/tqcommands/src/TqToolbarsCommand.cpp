#include "TqToolbarsCommand.h"

#include "TqToolbarsDialog.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QString>
#include <QToolBar>

CTqToolbarsCommand::CTqToolbarsCommand(const wchar_t* name, const wchar_t* title)
    : CTqModuleCommand(name, kNoUndoAtStart), m_title(title)
{
}

QWidget* CTqToolbarsCommand::MainWindow()
{
    CTqSystemServices* services = GetTqSystemServices();
    if (CTqMainFrame* frame = services != nullptr ? services->GetMainFrame() : nullptr)
    {
        if (QWidget* widget = frame->GetQWidget())
            return widget;
        if (auto* widget = dynamic_cast<QWidget*>(frame))
            return widget;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) != nullptr)
            return widget;
    return nullptr;
}

std::vector<QToolBar*> CTqToolbarsCommand::ToolBarsOf(QWidget* window)
{
    std::vector<QToolBar*> found;
    if (window == nullptr)
        return found;
    // A bar without a title, or a pop-up one, is the program's own (the command options,
    // a button's fly-out): it comes and goes with what it serves.
    for (QToolBar* toolBar : window->findChildren<QToolBar*>())
        if (!toolBar->windowTitle().isEmpty() && toolBar->windowType() != Qt::Popup)
            found.push_back(toolBar);
    return found;
}

CTqString CTqToolbarsCommand::NameOf(const QToolBar* toolBar)
{
    const QString title = toolBar->windowTitle();
    return CTqString(title.isEmpty() ? toolBar->objectName() : title);
}

bool CTqToolbarsCommand::IsShown(QToolBar* toolBar)
{
    return toolBar->toggleViewAction()->isChecked();
}

void CTqToolbarsCommand::SetShown(QToolBar* toolBar, bool shown)
{
    QAction* toggle = toolBar->toggleViewAction();
    if (toggle->isChecked() != shown)
        toggle->trigger();
}

void CTqToolbarsCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    QWidget* window = MainWindow();
    const std::vector<QToolBar*> toolBars = ToolBarsOf(window);
    if (toolBars.empty())
    {
        io->Write(CTqString(L"\nThe program shows no tool bars."));
        return;
    }
    if (UseDialog(context))
    {
        CTqToolbarsDialog dialog(m_title, toolBars, window);
        if (dialog.exec() == QDialog::Accepted)
            dialog.Apply();
        return;
    }
    AskAtCommandLine(io, toolBars);
}

void CTqToolbarsCommand::AskAtCommandLine(CTqUserIO* io,
                                          const std::vector<QToolBar*>& toolBars) const
{
    io->Initget(0, CTqKeywordArray());
    CTqString name;
    const int code = io->GetString(true, io->GetPrompt(CTqString(L"Enter toolbar name or [ALL]")),
                                   CTqString(L""), &name);
    if (code == kKeyword)
        name = Keyword(io);
    else if (!Accept(code))
        return;
    name.trim();
    name.trimLeft(L"_");
    if (name.empty())
        return;
    const bool everyOne = name.equalNoCase(CTqString(L"ALL"));
    std::vector<QToolBar*> chosen;
    for (QToolBar* toolBar : toolBars)
        if (everyOne || NameOf(toolBar).equalNoCase(name) ||
            CTqString(toolBar->objectName()).equalNoCase(name))
            chosen.push_back(toolBar);
    if (chosen.empty())
    {
        io->Write(CTqString(QStringLiteral("\nNo tool bar is named %1.").arg(name.toQString())));
        return;
    }

    CTqKeywordArray choices;
    choices.push_back({CTqString(L"_Show"), CTqString(L"Show")});
    choices.push_back({CTqString(L"_Hide"), CTqString(L"Hide")});
    io->Initget(0, choices);
    const CTqString byDefault(L"Show");
    CTqString answer;
    const int chosenCode = io->GetKeyword(
        io->GetPromptKeyword(CTqString(L"Enter an option"), &byDefault), byDefault, &answer);
    if (chosenCode == kKeyword)
        answer = Keyword(io);
    else if (!Accept(chosenCode))
        answer = CTqString(L"");
    answer.trimLeft(L"_");
    const bool hide = answer.equalNoCase(CTqString(L"Hide")) || answer.equalNoCase(CTqString(L"H"));
    for (QToolBar* toolBar : chosen)
        SetShown(toolBar, !hide);
}
