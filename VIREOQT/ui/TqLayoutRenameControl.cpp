/*
 * Lays a line edit over a sheet tab, mirrors the typing in the tab, and ends by sending a rename
 * command or by putting the tab's text back. Typing runs through OnTextChanged into ArrangeTabBar,
 * which refits editor and bar to the new tab width. Return, loss of focus and a change of the
 * current tab can each lead through renameSheet to Finish, while Escape skips the rename. The
 * flags m_finished, m_sending and m_inContextMenu keep focus changes caused by these steps from
 * ending the edit again.
 */
#include "ui/TqLayoutRenameControl.h"

#include "app/TqAccess.h"
#include "app/TqDocumentBridge.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqTabBar.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QKeyEvent>

namespace
{
// The tab follows the field only this far; the field itself has no limit.
constexpr int kLayoutRenameLiveLength = 30;

// Scroll bars show unless the profile's display preferences say otherwise.
bool layoutRenameScrollBarsShown()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
    return !display || display->GetDisplayScrollBars();
}

} // namespace

CTqLayoutRenameControl::CTqLayoutRenameControl(const CTqString& text, int index, QWidget* parent)
    : QLineEdit(text.toQString(), parent), m_startText(text), m_index(index)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (CTqTabBar* bar = TabBar())
        connect(bar, &QTabBar::currentChanged, this, &CTqLayoutRenameControl::Destroy);
    // The starting text was set by the base constructor before this connection, so m_textChanged
    // stays false until the text is edited.
    connect(this, &QLineEdit::textChanged, this, &CTqLayoutRenameControl::OnTextChanged);
}

CTqTabBar* CTqLayoutRenameControl::TabBar() const
{
    return qobject_cast<CTqTabBar*>(parentWidget());
}

void CTqLayoutRenameControl::OnTextChanged(const QString& text)
{
    // Text beyond the limit leaves the tab at its last shown form, but still counts as a change,
    // and renameSheet sends the whole field.
    if (text.size() <= kLayoutRenameLiveLength)
    {
        if (CTqTabBar* bar = TabBar())
            bar->setTabText(m_index, text);
        ArrangeTabBar();
    }
    m_textChanged = true;
}

void CTqLayoutRenameControl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QLineEdit::keyPressEvent(event);
        renameSheet();
        event->accept();
        Finish();
        return;
    case Qt::Key_Escape:
        // The tab has been following the typing, so the starting text must be written back.
        if (CTqTabBar* bar = TabBar())
            bar->setTabText(m_index, m_startText.toQString());
        ArrangeTabBar();
        event->accept();
        Finish();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CTqLayoutRenameControl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Focus also goes while the context menu is open or the command is being sent, and neither
    // means that the user has left the field.
    if (m_finished || m_inContextMenu || m_sending)
        return;
    // Qt reports OtherFocusReason when code moves the focus, as clearFocus does; the editor then
    // closes without renaming.
    if (event->reason() != Qt::OtherFocusReason)
        renameSheet();
    Finish();
}

void CTqLayoutRenameControl::Finish()
{
    // Closing moves the focus away; the editor has already done its work by then.
    m_finished = true;
    clearFocus();
    close();
}

void CTqLayoutRenameControl::contextMenuEvent(QContextMenuEvent* event)
{
    m_inContextMenu = true;
    QLineEdit::contextMenuEvent(event);
    m_inContextMenu = false;
}

void CTqLayoutRenameControl::Destroy(int)
{
    if (m_finished)
        return;
    // Choosing another tab without having edited the text sends no command.
    if (m_textChanged)
        renameSheet();
    Finish();
}

void CTqLayoutRenameControl::renameSheet()
{
    CTqTabBar* bar = TabBar();
    if (bar == nullptr || m_sending)
        return;
    // The old name comes from the layout behind the tab, because the tab's own text already shows
    // what was typed.
    const QString oldName = bar->LayoutName(bar->LayoutOfTab(m_index));
    const QString newName = text();
    if (oldName.isEmpty())
        return;
    if (newName.isEmpty() || newName == oldName)
    {
        bar->setTabText(m_index, CTqTabBar::ShownLayoutName(oldName));
        ArrangeTabBar();
        return;
    }
    // The flag spans the call, so a focus loss during the command neither closes the editor nor
    // sends a second rename.
    m_sending = true;
    CTqTabBar::SendSheetControl(ACTIVE_DOCUMENT(),
                                {QStringLiteral("_RENAME"), oldName, newName});
    m_sending = false;
}

void CTqLayoutRenameControl::ArrangeTabBar()
{
    CTqTabBar* bar = TabBar();
    if (bar == nullptr || m_index < 0 || m_index >= bar->count())
        return;
    const int height = bar->tabRect(m_index).height();
    int before = 0;
    for (int i = 0; i < m_index; ++i)
        before += bar->tabSizeHint(i).width();
    // The inset leaves the tab's slanted or rounded ends uncovered in proportion to its height: a
    // height of 24 gives 10, so a tab 100 wide gets an editor 80 wide.
    const int inset = height / 3 + 2;
    setGeometry(before + inset, bar->tabRect(m_index).top(),
                bar->tabSizeHint(m_index).width() - 2 * inset, height - 1);

    int total = 0;
    for (int i = 0; i < bar->count(); ++i)
        total += bar->tabSizeHint(i).width();
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    QWidget* overall = bridge ? bridge->GetOverallWindow(ACTIVE_DOCUMENT()) : nullptr;
    int width = total;
    if (overall != nullptr)
    {
        const int overallWidth = overall->width();
        // The bar is never wider than its tabs or the window, and with scroll bars shown it keeps
        // to two thirds of the window. Tabs of 900 in a window of 1000 give 900 first, then 666.
        width = std::min(overallWidth, total);
        if (layoutRenameScrollBarsShown() && width > 2 * overallWidth / 3)
            width = 2 * overallWidth / 3;
    }
    const int barHeight = bar->count() > 0 ? bar->tabRect(bar->count() - 1).height() : bar->height();
    bar->resize(width, barHeight);
}
