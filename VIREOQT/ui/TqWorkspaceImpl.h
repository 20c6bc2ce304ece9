#pragma once
// The multiple-document area of the workspace mode: the main window's central widget,
// made by the document window manager. Placing document windows joins with [M18].

#include <QMdiArea>

class CTqWorkspaceImpl : public QMdiArea
{
    Q_OBJECT

public:
    explicit CTqWorkspaceImpl(QWidget* parent = nullptr);
};
