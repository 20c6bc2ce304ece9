#pragma once
// The input-activity monitor on Linux: an event filter on this application only that
// records mouse, wheel and key activity as bits. It grabs nothing and watches no other
// program; it sees input only while the GUI loop delivers events. Made by
// CreateEventHandler for the UI manager.

#include "customization/TqUIImplEventHandler.h"

#include <QObject>
#include <QPointer>

class QCoreApplication;

class CTqUIImplEventHandlerLinux : public QObject, public CTqUIImplEventHandler
{
    Q_OBJECT

public:
    CTqUIImplEventHandlerLinux();
    ~CTqUIImplEventHandlerLinux() override;

    void ResetEvents() override;
    bool CheckEvents(bool buttons, bool wheel, bool move, bool keys) override;

    // The activity bits an event of this application sets.
    static int ActivityOf(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The monitor can be made before the application object: it attaches on first use.
    void Attach();

    QPointer<QCoreApplication> m_application;
    int m_flags = 0;
};
