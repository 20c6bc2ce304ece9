// Breaking off a regeneration: the input-point manager asks its trackers, the main
// tracker asks the UI manager's input-activity monitor as the display device's state
// flag says; the user input's answer to a finished device update.

#include "PromptTestSupport.h"

#include "customization/TqUIImpl.h"
#include "input/TqMainTracker.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

using namespace inputtest;

namespace
{

class AbortingTracker : public NamedTracker
{
public:
    AbortingTracker() : NamedTracker(L"Aborting") {}
    bool abort = false;
    mutable int asked = 0;
    bool CheckRegenAbort(const CTqInputPointManagerImpl*) const override
    {
        ++asked;
        return abort;
    }
};

void Key()
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QObject receiver;
    QCoreApplication::sendEvent(&receiver, &key);
}

void Wheel()
{
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QObject receiver;
    QCoreApplication::sendEvent(&receiver, &wheel);
}

} // namespace

TEST_F(PromptTest, TheTrackersOnDisplayAndTheDefaultTrackerDecide)
{
    AbortingTracker shown;
    AbortingTracker fallback;
    CTqTracker* previous = IO()->GetDefaultTracker();
    IO()->SetDefaultTracker(&fallback);
    EXPECT_FALSE(IO()->IsRegenAborted());
    EXPECT_EQ(fallback.asked, 1) << "the default tracker is asked while nothing is shown";

    IO()->AddTracker(&shown, false);
    shown.abort = true;
    const CTqRegenAbortController* controller = IO();
    EXPECT_TRUE(controller->IsRegenAborted());
    shown.abort = false;
    fallback.abort = true;
    EXPECT_TRUE(controller->IsRegenAborted());
    IO()->RemoveTracker(&shown);
    IO()->SetDefaultTracker(previous);
}

TEST_F(PromptTest, TheMainTrackerAbortsOnActivityAsTheStateFlagSays)
{
    CTqMainTracker tracker;
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    ASSERT_NE(device, nullptr);
    CTqUIImpl* ui = GetTqUIImpl();

    const struct
    {
        bool state;
        void (*activity)();
        bool aborts;
    } cases[] = {
        {false, nullptr, false},
        {false, &Key, true},
        {true, &Key, false},
        {true, &Wheel, true},
    };
    for (const auto& c : cases)
    {
        device->SetStateFlag(c.state);
        ui->ResetEvents();
        if (c.activity != nullptr)
            c.activity();
        EXPECT_EQ(tracker.CheckRegenAbort(IO()), c.aborts)
            << "state " << c.state << (c.activity == &Key ? " key" : " wheel/none");
    }
    device->SetStateFlag(false);

    // Without an active document nothing aborts.
    ui->ResetEvents();
    Key();
    services.manager.active = nullptr;
    EXPECT_FALSE(tracker.CheckRegenAbort(IO()));
    services.manager.active = document.get();
}
