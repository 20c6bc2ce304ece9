#pragma once
// TOOLBARS and CUSTOMIZE: show or hide the main window's tool bars, in a dialog with
// a check box per tool bar, or, with FILEDIA 0 or in a script, at the command line
// (a tool bar's name or ALL, then Show or Hide). Registered by the command module.

#include "TqModuleCommand.h"

#include <vector>

class QToolBar;
class QWidget;

class CTqToolbarsCommand : public CTqModuleCommand
{
public:
    CTqToolbarsCommand(const wchar_t* name, const wchar_t* title);
    void execute(OdEdCommandContext* context) override;

    // The program's main window: the main frame's widget, else the first top-level
    // main window; null without one.
    static QWidget* MainWindow();
    // The window's tool bars that a person shows and hides by name, in creation order.
    static std::vector<QToolBar*> ToolBarsOf(QWidget* window);
    // The name a tool bar is known by: its title, else its object name.
    static CTqString NameOf(const QToolBar* toolBar);
    // Whether the person sees the tool bar: its toggle action tells, also for a bar the
    // window shows elsewhere than in its own widget (the program's tool matrix).
    static bool IsShown(QToolBar* toolBar);
    // Shows or hides the tool bar as its toggle action does, so that the window keeps
    // the choice where it keeps the person's (the program's current workspace).
    static void SetShown(QToolBar* toolBar, bool shown);

private:
    void AskAtCommandLine(CTqUserIO* io, const std::vector<QToolBar*>& toolBars) const;

    CTqString m_title;
};
