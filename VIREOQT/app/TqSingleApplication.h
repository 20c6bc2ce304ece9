#pragma once
// The Qt application base of the program's application object: the activation
// window and the class-wide "open a file on start-up" flag. The hand-over of
// arguments to a running instance joins it with [M4]. Only CTqApplication derives
// from it.

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QString>

class CTqSingleApplication : public QApplication
{
    Q_OBJECT

public:
    CTqSingleApplication(const QString& id, int& argc, char** argv, bool gui = true);
    ~CTqSingleApplication() override;

    const QString& id() const { return m_id; }

    void setActivationWindow(QWidget* window);
    QWidget* activationWindow() const { return m_activationWindow; }

    bool event(QEvent* event) override;

    // Set when the system asked to open a file; the application's Startup reads and
    // clears it.
    static bool m_bOpenFileOnStartUp;

public slots:
    // Brings the activation window to the front; nothing without one.
    virtual void activateWindow();

private:
    QString m_id;
    QPointer<QWidget> m_activationWindow;
};
