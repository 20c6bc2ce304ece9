#pragma once
// The update check. This build never contacts an update server: starting the
// check only records the call, and the command window's "shown" event (1269) is
// taken and dropped. One object per process, from GetTqAutoUpdateManager().

#include <QObject>

class CTqAutoUpdateManager : public QObject
{
    Q_OBJECT

public:
    // The event type the command window posts each time it is shown.
    static constexpr int kCommandWindowShownEvent = 1269;

    void StartAppCast(int mode);

    bool event(QEvent* e) override;

private:
    friend CTqAutoUpdateManager* GetTqAutoUpdateManager();
    CTqAutoUpdateManager() = default;
};

CTqAutoUpdateManager* GetTqAutoUpdateManager();
