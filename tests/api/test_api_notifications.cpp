// Notifications to add-on applications: callbacks registered with the current
// document's LISP engine hear of opened drawings, commands and changed objects, a
// wide callback with the wide list, a narrow one with a narrow copy.

#include "LispBridgeTestSupport.h"

#include "documents/TqEditorReactorImpl.h"

#include <algorithm>
#include <Tq/CTqCommand.h>

#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QStringList>

#include <stdexcept>

namespace
{

// What the test add-on heard: "code" or "code:value", one entry per call.
QStringList g_notificationsWide;
QStringList g_notificationsNarrow;

QString notificationsEntry(int code, short type, const QString& value)
{
    if (type == 0)
        return QString::number(code);
    return QStringLiteral("%1:%2").arg(code).arg(value);
}

void notificationsWide(int code, const ksx_resbufW* list)
{
    QString value;
    if (list != nullptr)
        value = list->restype == 5005 ? QString::fromWCharArray(list->resval.rstring)
                                      : QString::number(list->resval.rint);
    g_notificationsWide << notificationsEntry(code, list != nullptr ? list->restype : 0, value);
}

void notificationsNarrow(int code, const ksx_resbufA* list)
{
    QString value;
    if (list != nullptr)
        value = list->restype == 5005 ? QString::fromLocal8Bit(list->resval.rstring)
                                      : QString::number(list->resval.rint);
    g_notificationsNarrow << notificationsEntry(code, list != nullptr ? list->restype : 0, value);
}

void notificationsThrows(int, const ksx_resbufW*)
{
    throw std::runtime_error("add-on failure");
}

// A command that the user cancels.
class NotificationsCancelled : public OdEdCommand
{
public:
    const OdString groupName() const override { return OdString(L"TQNOTIFY"); }
    const OdString globalName() const override { return OdString(L"TQCANCELLED"); }
    void execute(OdEdCommandContext*) override { throw OdEdCancel(); }
};

class NotificationsTest : public lispbridgetest::LispBridgeFixture
{
protected:
    void SetUp() override
    {
        LispBridgeFixture::SetUp();
        g_notificationsWide.clear();
        g_notificationsNarrow.clear();
        odedRegCmds()->addCommand(&cancelled);
        ASSERT_EQ(api->ksx_register_paramW(L"tqwide", L"NOTIFYW",
                                           reinterpret_cast<unsigned long>(&notificationsWide)),
                  5100);
        ASSERT_EQ(api->ksx_register_paramA("tqnarrow", "NOTIFY",
                                           reinterpret_cast<unsigned long>(&notificationsNarrow)),
                  5100);
    }
    void TearDown() override
    {
        odedRegCmds()->removeCmd(&cancelled);
        LispBridgeFixture::TearDown();
    }

    OdStaticRxObject<NotificationsCancelled> cancelled;
};

TEST_F(NotificationsTest, EachCallbackGetsTheListInItsOwnForm)
{
    EXPECT_EQ(api->ksxi_notify(4, L"/d/plan.dwg"), 5100);
    EXPECT_EQ(api->ksxi_notify_short(11, -5002), 5100);
    EXPECT_EQ(api->ksxi_notify(9, nullptr), 5100);
    EXPECT_EQ(api->ksxi_notify(16, L""), 5100);
    const QStringList heard{QStringLiteral("4:/d/plan.dwg"), QStringLiteral("11:-5002"),
                            QStringLiteral("9"), QStringLiteral("16:")};
    EXPECT_EQ(g_notificationsWide, heard);
    EXPECT_EQ(g_notificationsNarrow, heard);

    // An application with both callbacks is called only in the narrow form.
    g_notificationsWide.clear();
    g_notificationsNarrow.clear();
    ASSERT_EQ(api->ksx_register_paramW(L"tqnarrow", L"NOTIFYW",
                                       reinterpret_cast<unsigned long>(&notificationsWide)),
              5100);
    api->ksxi_notify(5, L"x");
    EXPECT_EQ(g_notificationsWide, QStringList{QStringLiteral("5:x")});
    EXPECT_EQ(g_notificationsNarrow, QStringList{QStringLiteral("5:x")});
}

TEST_F(NotificationsTest, CommandsAreAnnouncedAndTheirEndReported)
{
    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {1.0, 0.0, 0.0};
    EXPECT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    EXPECT_EQ(api->ksx_commandW(5005, L"TQCANCELLED", 0), -5002);
    // The line drawn is a changed object (9) in between.
    const QString line =
        CTqString(odedRegCmds()->lookupCmd(OdString(L"LINE"))->globalName()).toQString();
    const QStringList heard{QStringLiteral("10:") + line, QStringLiteral("9"),
                            QStringLiteral("11:5000"), QStringLiteral("10:TQCANCELLED"),
                            QStringLiteral("11:-5002")};
    EXPECT_EQ(g_notificationsWide, heard);
    EXPECT_EQ(g_notificationsNarrow, heard);
}

TEST_F(NotificationsTest, OpeningADrawingIsAnnouncedBeforeAndAfter)
{
    const QString file = writeDxf(QStringLiteral("tqopened.dxf"));
    ASSERT_NE(manager.OpenDocument(CTqString(file), nullptr, 0UL, OdString()), nullptr);
    // Binding the drawing registers the add-on data dictionary: a changed object (9).
    g_notificationsWide.removeAll(QStringLiteral("9"));
    ASSERT_GE(g_notificationsWide.size(), 2);
    EXPECT_EQ(g_notificationsWide[0], QStringLiteral("2:") + file);
    EXPECT_TRUE(g_notificationsWide[1].startsWith(QStringLiteral("3:")))
        << g_notificationsWide[1].toStdString();
    EXPECT_TRUE(g_notificationsWide[1].endsWith(QStringLiteral("tqopened.dxf")));
}

TEST_F(NotificationsTest, ChangedObjectsAreAnnouncedWithoutAList)
{
    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {1.0, 0.0, 0.0};
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    EXPECT_TRUE(g_notificationsWide.contains(QStringLiteral("9")));
}

TEST_F(NotificationsTest, AnAddOnOpenedWithXloadHearsTheCommands)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    ksx_resbufW* apps = api->ksx_loadedW();
    EXPECT_EQ(lispbridgetest::describeList(apps),
              (std::vector<std::string>{"5005:TQWIDE", "5005:TQNARROW", "5005:TQTESTADDON"}));
    api->ksx_relrbW(apps);

    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {1.0, 0.0, 0.0};
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    // The add-on's own LISP function hands back what it heard.
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-heard))"), 5100);
    const std::string line =
        CTqString(odedRegCmds()->lookupCmd(OdString(L"LINE"))->globalName()).ansi_str();
    EXPECT_EQ(symbol(L"r"), (std::vector<std::string>{"5016", "5005:10:" + line, "5005:9",
                                                      "5005:11:5000", "5017"}));

    // Unloaded, it hears nothing and its function is gone.
    ASSERT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
    EXPECT_EQ(evaluate(L"(tqaddon-heard)"), -5001);
    apps = api->ksx_loadedW();
    EXPECT_EQ(lispbridgetest::describeList(apps),
              (std::vector<std::string>{"5005:TQWIDE", "5005:TQNARROW"}));
    api->ksx_relrbW(apps);
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
}

TEST_F(NotificationsTest, SavesAndAttachesAreAnnouncedWithTheirFileNames)
{
    OdStaticRxObject<CTqEditorReactorImpl> editor;
    editor.beginSave(drawing, OdString(L"/d/plan.dwg"));
    editor.saveComplete(drawing, OdString(L"/d/plan.dwg"));
    editor.beginAttach(drawing, OdString(L"/d/other.dwg"), nullptr);
    editor.endAttach(drawing);
    // The end of an attach comes with an empty text, not without a list.
    const QStringList heard{QStringLiteral("4:/d/plan.dwg"), QStringLiteral("5:/d/plan.dwg"),
                            QStringLiteral("15:/d/other.dwg"), QStringLiteral("16:")};
    EXPECT_EQ(g_notificationsWide, heard);
    EXPECT_EQ(g_notificationsNarrow, heard);
}

TEST_F(NotificationsTest, AFailingCallbackStopsNeitherTheOthersNorTheSender)
{
    ASSERT_EQ(api->ksx_register_paramW(L"tqthrows", L"NOTIFYW",
                                       reinterpret_cast<unsigned long>(&notificationsThrows)),
              5100);
    ASSERT_EQ(api->ksx_register_paramW(L"tqlast", L"NOTIFYW",
                                       reinterpret_cast<unsigned long>(&notificationsWide)),
              5100);
    EXPECT_EQ(api->ksxi_notify(4, L"x"), 5100);
    EXPECT_EQ(g_notificationsWide, (QStringList{QStringLiteral("4:x"), QStringLiteral("4:x")}));
    EXPECT_EQ(g_notificationsNarrow, QStringList{QStringLiteral("4:x")});
}

TEST_F(NotificationsTest, NothingIsSentWithoutAnEngine)
{
    CTqAPIImpl loose;
    EXPECT_EQ(loose.ksxi_notify(4, L"x"), 5100);
    EXPECT_EQ(loose.ksxi_notify_short(11, 5000), 5100);
    ksx_resbufW* out = nullptr;
    EXPECT_EQ(loose.GetKSXDllInfo(&out), -5001);
    EXPECT_EQ(loose.CallNotify(4, nullptr), 5100);
    EXPECT_TRUE(g_notificationsWide.isEmpty());
}

} // namespace

TEST_F(NotificationsTest, AnAddOnsDatabaseHookHearsChangesUntilItIsUnloaded)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    ASSERT_EQ(evaluate(L"(tqaddon-watch)"), 5100);
    EXPECT_EQ(api->ksx_isdbmodhook(), 5100);
    ASSERT_EQ(evaluate(L"(tqaddon-heard)"), 5100);
    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {1.0, 0.0, 0.0};
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-heard))"), 5100);
    const std::vector<std::string> heard = symbol(L"r");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "5005:hook:4"), heard.end());

    // Unloading takes the hook out with the library.
    ASSERT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
    EXPECT_EQ(api->ksx_isdbmodhook(), -5001);
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
}

TEST_F(NotificationsTest, AnAddOnReachesTheProgramsHelpersForModules)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    // The timer: switch off then on, an hour not passed, a millisecond passed.
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-timer))"), 5100);
    EXPECT_EQ(symbol(L"r"), (std::vector<std::string>{"5016", "5003:0", "5003:1", "5003:0",
                                                      "5003:1", "5017"}));
    // No point modifier runs outside a point prompt.
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-modifier))"), 5100);
    EXPECT_EQ(symbol(L"r"), std::vector<std::string>{"5019"});
    // An image tracker of the active drawing sizes a rectangle in its view: too small to
    // draw, or held to the largest size (two numbers read back as a point).
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-image 0.0 0.0 0.001 0.001))"), 5100);
    EXPECT_EQ(symbol(L"r"), std::vector<std::string>{"5002:-1,-1,0"});
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-image 0.0 0.0 1000000.0 1000000.0))"), 5100);
    EXPECT_EQ(symbol(L"r"), std::vector<std::string>{"5002:2048,2048,0"});
    // The document's input manager and the shared command log, outside any prompt.
    ASSERT_EQ(evaluate(L"(setq r (tqaddon-document))"), 5100);
    EXPECT_EQ(symbol(L"r"), (std::vector<std::string>{"5016", "5003:1", "5003:1", "5003:0",
                                                      "5003:0", "5003:0", "5017"}));
    ASSERT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
}
