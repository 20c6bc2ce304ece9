#pragma once
// Stands for an open note editor's tracker object in the shortcut tests: it keeps the
// key sequences a live shortcut hands it, in order.

#include <QKeySequence>
#include <QList>
#include <QObject>

class NoteEditorProbe : public QObject
{
    Q_OBJECT

public:
    QList<QKeySequence> received;

public slots:
    void executeShortcut(QKeySequence keys) { received.append(keys); }
};
