#pragma once
// A menu entry of the open-drawings list: brings its drawing's window forward and makes
// the drawing the active one. Made without parent by the menus of the UI manager; the
// menu that shows it takes it.

#include <Tq/CTqString.h>

#include <QAction>

class CTqDocument;

class CTqOpenedDocumentAction : public QAction
{
    Q_OBJECT

public:
    CTqOpenedDocumentAction(const CTqString& text, CTqDocument* document);

    CTqDocument* GetDocument() const { return m_document; }

public slots:
    void OnTriggered(bool checked);

private:
    CTqDocument* m_document;
};
