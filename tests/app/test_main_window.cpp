// The main window within the application: registration with the application object,
// event 1279 and hiding palettes around a modal operation.

#include "ApplicationTestSupport.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <cstdint>
#include <memory>

namespace
{

class MainWindowTest : public ApplicationFixture
{
};

TEST_F(MainWindowTest, RegistersItselfForItsLifetime)
{
    auto window = std::make_unique<CTqMainWindowImpl>();
    EXPECT_EQ(GetApp()->GetMainFrameImpl(), window.get());
    EXPECT_EQ(window->GetQWidget(), window.get());
    EXPECT_FALSE(window->GetInitialized());
    window->SetInitialized(true);
    EXPECT_TRUE(window->GetInitialized());
    window.reset();
    EXPECT_EQ(GetApp()->GetMainFrameImpl(), nullptr);
}

TEST_F(MainWindowTest, StartupEventCreatesTheFirstDrawing)
{
    CTqMainWindowImpl window;
    QEvent startup(QEvent::Type(CTqCustomEvent::kStartup));
    EXPECT_TRUE(QCoreApplication::sendEvent(&window, &startup));
    // The test run names no drawing: a new drawing from the default template.
    EXPECT_TRUE(m_services.documents.opened.empty());
    EXPECT_EQ(m_services.documents.newTemplates, QStringList{QString()});
}

TEST_F(MainWindowTest, InterfaceCloseLeavesTheDocumentUntilTheEventRuns)
{
    CTqMainWindowImpl window;
    m_services.frame = &window;
    auto document = std::make_unique<CTqDocumentImpl>(1);
    CTqAPIImpl api;
    api.SetDatabase(document.get());
    // Closing concerns the active document: without one there is nothing to close.
    EXPECT_EQ(api.ksx_qvxclose(0), -5001);
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_TRUE(m_services.documents.closed.empty());

    m_services.documents.active = document.get();
    m_services.documents.documents = {document.get()};
    EXPECT_EQ(api.ksx_qvxclose(0), 5100);
    EXPECT_TRUE(m_services.documents.closed.empty());
    QCoreApplication::sendPostedEvents(&window);
    ASSERT_EQ(m_services.documents.closed.size(), 1u);
    EXPECT_EQ(m_services.documents.closed[0], document.get());
    m_services.documents.documents.clear();
    m_services.documents.active = nullptr;
    m_services.frame = nullptr;
}

TEST_F(MainWindowTest, ACloseAskedForEarlierSparesALaterDocumentAtTheSameAddress)
{
    CTqMainWindowImpl window;
    auto document = std::make_unique<CTqDocumentImpl>(1);
    auto later = std::make_unique<CTqDocumentImpl>(2);
    ASSERT_NE(document->GetSerial(), later->GetSerial());
    m_services.documents.documents = {later.get()};
    // The event names the later document's address with the earlier one's serial, as
    // when the earlier one went and the later one was made where it was.
    struct Case
    {
        CTqDocumentImpl* serialOf;
        bool closed;
    };
    for (const Case c : {Case{document.get(), false}, Case{later.get(), true}})
    {
        m_services.documents.closed.clear();
        QCoreApplication::postEvent(&window,
                                    new CTqCustomEvent(CTqCustomEvent::kCloseDocument, later.get(),
                                                       new std::uint64_t(c.serialOf->GetSerial())));
        QCoreApplication::sendPostedEvents(&window);
        EXPECT_EQ(m_services.documents.closed.size(), c.closed ? 1u : 0u);
    }
    m_services.documents.documents.clear();
}

} // namespace

namespace
{

TEST(MainWindowHiding, LeavesWindowsThatAreNotItsPalettesAlone)
{
    CTqMainWindowImpl window;
    QWidget other;
    other.show();
    window.hideApplicationWindows(true);
    EXPECT_TRUE(other.isVisible());
    window.hideApplicationWindows(false);
    EXPECT_TRUE(other.isVisible());
}

} // namespace
