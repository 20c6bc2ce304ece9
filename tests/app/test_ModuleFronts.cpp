// The module fronts and the start-up progress window.

#include "app/TqAppDataManager.h"
#include "app/TqExtendedApiModule.h"
#include "app/TqLISPModule.h"
#include "app/TqMFCUIImpl.h"

#include <OdRoot/OdRxDynamicLinker.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QSplashScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace
{

// The engine library opens by name from the module folder, engines come from its
// entry points, and an unloaded module makes none.
TEST(LISPModule, OpensTheEngineFromTheModuleFolder)
{
    // The calls keep a strict order: the engine comes from the loaded library, so it goes back
    // through ReleaseTqLISP before Unload takes that library away.
    CTqLISPModule module;
    ASSERT_TRUE(module.Load());
    CTqLISP* engine = module.CreateTqLISP();
    EXPECT_NE(engine, nullptr);
    module.ReleaseTqLISP(engine);
    module.Unload();
    // The second Unload checks that unloading twice does no harm. The create after it must answer
    // null, because the entry points went with the library.
    module.Unload();
    EXPECT_EQ(module.CreateTqLISP(), nullptr);
}

// LISP code names the libraries to open: only those of the module folder open,
// whatever path it gives.
TEST(LISPModule, OpensLibrariesOnlyFromTheModuleFolder)
{
    // VIREOQT_EXECUTABLE has to be a string literal, since QStringLiteral works on nothing else.
    // The folder of that executable is taken as the module folder, and the engine library is
    // expected beside it.
    const QString moduleFolder = QFileInfo(QStringLiteral(VIREOQT_EXECUTABLE)).absolutePath();
    const QString engineFile = moduleFolder + QStringLiteral("/libTQLISP.so");
    ASSERT_TRUE(QFileInfo::exists(engineFile));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // The copy keeps the name and content of the real library, so a refusal to open it comes from
    // its folder and not from a missing or broken file.
    const QString copy = elsewhere.filePath(QStringLiteral("libTQLISP.so"));
    ASSERT_TRUE(QFile::copy(engineFile, copy));

    // The wide string is a temporary that lives until the call returns, so its c_str() pointer
    // holds good for the call and no longer.
    auto open = [](const QString& name)
    { return CTqLISPModule::LoadLibraryInternal(name.toStdWString().c_str()); };
    EXPECT_EQ(open(copy), nullptr) << "a copy outside the module folder";
    EXPECT_EQ(open(QStringLiteral("/opt/x/liby.so")), nullptr);
    EXPECT_EQ(CTqLISPModule::LoadLibraryInternal(nullptr), nullptr);
    EXPECT_EQ(CTqLISPModule::LoadLibraryInternal(L""), nullptr);

    // Both spellings must open: the full path into the module folder and a bare name in small
    // letters. The file on disk is libTQLISP.so, so on a case-sensitive file system the lookup has
    // to bridge the difference in case.
    for (const QString& name : {engineFile, QStringLiteral("libtqlisp.so")})
    {
        void* handle = open(name);
        EXPECT_NE(handle, nullptr) << name.toStdString();
        // EXPECT_NE lets the loop run on after a failure, hence the null check. Each opened handle
        // is given back so that the library does not stay loaded for later tests.
        if (handle != nullptr)
            odrxDynamicLinker()->unloadLibrary(handle);
    }
}

TEST(ExtendedApiModule, AnswersAsAnInertModule)
{
    CTqExtendedApiModule module;
    EXPECT_TRUE(module.Load());
    EXPECT_FALSE(module.IsInitialized());
    module.Initialize();
    EXPECT_FALSE(module.IsInitialized()) << "Initialize does nothing";
    // The flag must follow SetIsInitialized in both directions, which shows that the false after
    // Initialize is a real answer and not a constant.
    module.SetIsInitialized(true);
    EXPECT_TRUE(module.IsInitialized());
    module.SetIsInitialized(false);
    EXPECT_FALSE(module.IsInitialized());
    EXPECT_EQ(module.GetTqExtendedApi(), nullptr);
}

TEST(MFCUIImpl, AnswersAsAnInertModule)
{
    CTqMFCUIImpl module;
    EXPECT_TRUE(module.Load());
    module.Initialize();
    EXPECT_FALSE(module.IsInitialized());
    int handle = 0;
    // The address of a local int serves as a non-null pointer for the handle and message calls.
    // The expected answers are null and 0 whatever it points to.
    void* message = &handle;
    EXPECT_EQ(module.SetResourceHandle(&handle), nullptr);
    EXPECT_EQ(module.PreTranslateMessage(&message), 0);
    EXPECT_EQ(module.OnIdle(3), 0);
    EXPECT_EQ(module.IsIdleMessage(&message), 0);
    EXPECT_EQ(module.GetTqMFCUI(), nullptr);
    // Initialize left the module uninitialized, so these two calls have nothing to undo. The test
    // asks no more than that they return.
    module.Uninitialize();
    module.Unload();
}

// Virtual-table slot of a member function (Itanium C++ ABI: a pointer to a virtual
// member holds 1 + the slot's byte offset).
template <class F> std::ptrdiff_t slotOf(F member)
{
    // Mirrors the two words of a member pointer. The bytes are copied with memcpy because reading
    // the pointer through a cast to this type would break the aliasing rules.
    struct Representation
    {
        std::ptrdiff_t pointer;
        std::ptrdiff_t adjustment;
    };
    // Stops the build on an ABI whose member pointers have another size, where the copy below
    // would read the wrong bytes.
    static_assert(sizeof(F) == sizeof(Representation));
    Representation r;
    std::memcpy(&r, &member, sizeof r);
    // With 8-byte pointers, the slot at byte offset 16 is stored as 17, and (17 - 1) / 8 gives
    // slot 2. The result means something only for virtual members; for others the word holds a
    // code address.
    return (r.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// The Itanium ABI gives a virtual destructor two slots, 0 and 1, so the first function after it
// has slot 2. Inserting, removing or reordering virtual functions shifts these numbers, and
// callers built against the old order would then reach the wrong function.
TEST(MFCUIImpl, KeepsItsSlotOrderAfterTheTwoDestructors)
{
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::Load), 2);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::Unload), 3);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::IsInitialized), 4);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::Initialize), 5);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::Uninitialize), 6);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::SetResourceHandle), 7);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::PreTranslateMessage), 8);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::OnIdle), 9);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::IsIdleMessage), 10);
    EXPECT_EQ(slotOf(&CTqMFCUIImpl::GetTqMFCUI), 11);
}

// Counts the paint events that arrive, so a test can tell a repaint from none without looking at
// pixels.
class CountingSplash : public QSplashScreen
{
public:
    CountingSplash()
    {
        // The picture gives the splash window its size. It is filled because a new QPixmap of a
        // given size starts with undefined content.
        QPixmap picture(40, 20);
        picture.fill(Qt::white);
        setPixmap(picture);
    }

    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QSplashScreen::paintEvent(event);
    }
};

// The tests share the manager that get() answers, so each must leave it finished for the next.
// TearDown also runs after a failed ASSERT, and it calls finishManager a second time where the
// test has already done so.
class AppDataManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { CTqAppDataManager::get()->finishManager(); }
};

TEST_F(AppDataManagerTest, ThreeStepsShowThirdsThenCapAtHundred)
{
    CTqAppDataManager* manager = CTqAppDataManager::get();
    manager->setShowProgressbar(true);
    manager->setSteps(3);
    manager->startManager();
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(manager->windowType(), Qt::SplashScreen);
    // Without this, closing the progress window while no other window is open could end the
    // application during start-up.
    EXPECT_FALSE(manager->testAttribute(Qt::WA_QuitOnClose));

    QProgressBar* bar = manager->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GE(bar->minimumWidth(), 400);
    QLabel* label = manager->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(),
              QStringLiteral("Application data is being updated. This can take some time."));

    // The values fit a whole-number step of 100 / 3 = 33 times the count: 33, 66, 99. A fourth
    // step would give 132 and must stop at 100. Multiplying before dividing would already show 100
    // at the third step.
    for (int expected : {33, 66, 99, 100})
    {
        manager->updateProgressbar();
        EXPECT_EQ(bar->value(), expected);
    }

    manager->finishManager();
    EXPECT_FALSE(manager->isVisible());
}

TEST_F(AppDataManagerTest, StartsAgainFromACleanStateAfterFinish)
{
    CTqAppDataManager* manager = CTqAppDataManager::get();
    manager->setShowProgressbar(true);
    // The first run stops after one of its two steps, so the second run has a half-filled bar and
    // an old step count to get rid of.
    manager->setSteps(2);
    manager->startManager();
    manager->updateProgressbar();
    manager->finishManager();

    manager->setShowProgressbar(true);
    manager->setSteps(4);
    manager->startManager();
    QProgressBar* bar = manager->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // A restart must not leave a second bar beside the first, or findChild could answer the stale
    // one.
    EXPECT_EQ(manager->findChildren<QProgressBar*>().size(), 1);
    EXPECT_EQ(bar->value(), 0);
    manager->updateProgressbar();
    EXPECT_EQ(bar->value(), 25) << "the current step was reset to 1";
}

TEST_F(AppDataManagerTest, WithoutShowFlagNothingShowsOrMoves)
{
    CTqAppDataManager* manager = CTqAppDataManager::get();
    // The show flag is deliberately not set here. When the whole suite runs, the test relies on an
    // earlier finishManager having cleared it.
    manager->setSteps(3);
    manager->startManager();
    EXPECT_FALSE(manager->isVisible());
    QProgressBar* bar = manager->findChild<QProgressBar*>();
    // The bar may not exist when nothing was shown. The value -1 lies outside the bar's range of 0
    // to 100 and marks that case in both readings.
    const int before = bar ? bar->value() : -1;
    manager->updateProgressbar();
    EXPECT_EQ(bar ? bar->value() : -1, before);
}

TEST_F(AppDataManagerTest, ZeroStepsDoNotDivideByZero)
{
    CTqAppDataManager* manager = CTqAppDataManager::get();
    manager->setShowProgressbar(true);
    manager->setSteps(0);
    manager->startManager();
    // With no steps to count, a single update must fill the bar at once.
    manager->updateProgressbar();
    QProgressBar* bar = manager->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(AppDataManagerTest, FinishWithoutStartRepaintsAndForgetsTheSplash)
{
    CountingSplash splash;
    splash.show();
    QCoreApplication::processEvents(); // the window must be exposed before it paints
    CTqAppDataManager* manager = CTqAppDataManager::get();
    manager->setSplashScreen(&splash);

    // The counts are compared with "greater than" because the window system may deliver more than
    // one paint event for a repaint.
    const int before = splash.paints;
    manager->repaintSplash();
    EXPECT_GT(splash.paints, before);

    const int beforeFinish = splash.paints;
    // The splash lives on this test's stack while TearDown finishes the shared manager later, so
    // the manager must have let go of it by then.
    manager->finishManager();
    EXPECT_FALSE(manager->isVisible());
    EXPECT_GT(splash.paints, beforeFinish);

    const int afterFinish = splash.paints;
    manager->repaintSplash();
    EXPECT_EQ(splash.paints, afterFinish) << "the splash screen is forgotten";
    splash.close();
}

} // namespace
