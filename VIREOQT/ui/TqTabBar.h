#pragma once
// The row of layout tabs at the bottom of a document window: "Model" and one tab per
// sheet of the drawing in tab order, each carrying its layout's object id. The
// document window makes it as its child and rebuilds it when the layouts change.

#include <QTabBar>

class CTqDocumentImpl;

class CTqTabBar : public QTabBar
{
    Q_OBJECT

public:
    CTqTabBar(CTqDocumentImpl* document, QWidget* parent);

    // Rebuilds the tabs from the drawing's layouts without sending anything, makes the
    // drawing's current layout the current tab and places the bar at the bottom left
    // of its document window.
    void CreateLayoutTabs();

    // Tab text of a layout name: names of 31 characters or more keep their first 31
    // followed by "...".
    static QString ShownLayoutName(const QString& name);

    CTqDocumentImpl* GetDocument() const { return m_document; }

    // Preferred size of one tab, as the bar lays its tabs out.
    QSize tabSizeHint(int index) const override;

private:
    // Width and height the bar wants: the sum of the tabs' preferred widths and the
    // height of the last tab.
    QSize PreferredSize() const;

    CTqDocumentImpl* m_document;
};
