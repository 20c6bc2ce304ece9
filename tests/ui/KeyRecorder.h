#pragma once
// An event filter that keeps the text of every key pressed on what it watches.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QStringList>

class KeyRecorder : public QObject
{
public:
    QStringList texts;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            texts << static_cast<QKeyEvent*>(event)->text();
        return false;
    }
};
