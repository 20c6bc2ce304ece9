#pragma once
// The UI manager, as far as the command window and its option tool bar use it: the
// keyword buttons of the current prompt. One process-wide instance (GetTqUIImpl);
// the customisation groups, workspaces and menus join with the UI manager's issue.

#include <QList>

class QAction;

class CTqUIImpl
{
public:
    // Appends one keyword action per keyword of the active document's current prompt,
    // in prompt order; false (nothing appended) without an active document or
    // keywords. The caller owns the actions.
    bool AddKeywords(QList<QAction*>& list, bool forToolBar);
};

CTqUIImpl* GetTqUIImpl();
