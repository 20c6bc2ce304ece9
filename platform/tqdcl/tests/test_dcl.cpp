// Dialog files read (includes, the standard tiles, syntax errors and unknown tiles told
// with their file and line, files in a code page), tiles read and set before a dialog
// runs, lists and images filled, and headless runs played from a script with callbacks
// that see the dialog's values.

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>
#include <TqDCL/StandInHooks.h>
#include <TqDCL/TqDCL.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

#include <string>
#include <vector>

namespace
{
std::wstring dclTestFixture(const char* name)
{
    return QStringLiteral(TQDCL_FIXTURES "/%1").arg(QLatin1String(name)).toStdWString();
}

std::wstring dclTestTile(_dcl_hdlg dialog, const wchar_t* key)
{
    wchar_t buffer[64] = L"";
    return dlg_get_tile(dialog, key, buffer, 64) == 5100 ? std::wstring(buffer) : std::wstring(L"<failed>");
}

class DclTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standin::resetAll();
        ASSERT_EQ(dlg_load_dialog(dclTestFixture("sample.dcl").c_str(), &id), 5100);
        ASSERT_EQ(dlg_new_dialogW(L"sample", id, nullptr, &dialog), 5100);
    }
    void TearDown() override { standin::resetAll(); }

    int id = 0;
    _dcl_hdlg dialog = nullptr;
};

TEST(DclLoadTest, FilesThatDoNotReadAreRefused)
{
    standin::resetAll();
    const struct
    {
        const char* file;
        const char* logged;
    } cases[] = {
        {"broken.dcl", "broken.dcl\", line 3: syntax error"},
        {"loop.dcl", "a file includes itself"},
        {"missing.dcl", "cannot be read"},
    };
    for (const auto& c : cases)
    {
        int id = -1;
        EXPECT_EQ(dlg_load_dialog(dclTestFixture(c.file).c_str(), &id), -5001) << c.file;
        EXPECT_EQ(id, -1) << c.file;
        const std::vector<std::string> log = standin::CallLog::take("tqdcl");
        ASSERT_EQ(log.size(), 1u) << c.file;
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    }
    EXPECT_EQ(dlg_load_dialog(nullptr, nullptr), -5001);
}

TEST(DclLoadTest, TheStandardTilesMakeDialogsAndAnUnknownTileIsNamed)
{
    standin::resetAll();
    int id = -1;
    ASSERT_EQ(dlg_load_dialog(dclTestFixture("standard.dcl").c_str(), &id), 5100);
    _dcl_hdlg dialog = nullptr;
    ASSERT_EQ(dlg_new_dialogW(L"standard", id, nullptr, &dialog), 5100);
    const struct
    {
        const wchar_t* key;
        const wchar_t* attribute;
        const wchar_t* value;
    } attributes[] = {
        {L"short", L"edit_limit", L"12"},      {L"long", L"edit_width", L"32"},
        {L"accept", L"is_default", L"true"},   {L"cancel", L"is_cancel", L"true"},
        {L"info", L"label", L"Info"},          {L"help", L"label", L"Help"},
        {L"error", L"is_error_tile", L"true"}, {L"apply", L"is_default", L"true"},
        {L"later", L"fixed_width", L"true"},   {L"colour", L"width", L"4"},
    };
    for (const auto& a : attributes)
    {
        wchar_t buffer[16] = L"";
        EXPECT_EQ(dlg_get_attr(dialog, a.key, a.attribute, buffer, 16), 5100) << a.key;
        EXPECT_EQ(std::wstring(buffer), a.value) << a.key << " " << a.attribute;
    }
    short width = 0;
    short height = 0;
    EXPECT_EQ(dlg_dimensions_tile(dialog, L"colour", &width, &height), 5100)
        << "a swatch is an image";
    int status = -1;
    standin::dcl::script().push({standin::dcl::Step::Kind::Press, L"accept", L"", 0});
    EXPECT_EQ(dlg_start_dialog(dialog, &status), 5100);
    EXPECT_EQ(status, 1) << "the OK of ok_cancel_help_info accepts";
    ASSERT_EQ(dlg_new_dialogW(L"buttons", id, nullptr, &dialog), 5100);
    standin::CallLog::take("tqdcl");

    EXPECT_EQ(dlg_new_dialogW(L"unknown", id, nullptr, &dialog), -5001);
    std::vector<std::string> log = standin::CallLog::take("tqdcl");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("standard.dcl\", line 27: the tile \"edit64_box\" is not defined"),
              std::string::npos)
        << log[0];
    EXPECT_NE(log[0].find("The dialog \"unknown\" cannot be made: \""), std::string::npos)
        << log[0];
    EXPECT_EQ(dlg_new_dialogW(L"nosuch", id, nullptr, &dialog), -5001);
    log = standin::CallLog::take("tqdcl");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("The dialog \"nosuch\" cannot be made: \""), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("standard.dcl\" has no dialog of that name"), std::string::npos)
        << log[0];
    standin::resetAll();
}

TEST(DclLoadTest, AFileThatIsNotUtf8KeepsItsCharacters)
{
    standin::resetAll();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char* what;
        QByteArray bytes;
        const wchar_t* label;
    } cases[] = {
        {"UTF-8", QByteArray("S\xc3\xa9lection"), L"S\u00e9lection"},
        {"UTF-8 with its mark", QByteArray("\xc3\xa9"), L"\u00e9"},
        // Without a code page that takes every byte, each byte stays one character.
        {"Windows Latin", QByteArray("S\xe9lection"), L"S\u00e9lection"},
    };
    for (const auto& c : cases)
    {
        const QString path = folder.filePath(QStringLiteral("coded.dcl"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (QByteArray(c.what).endsWith("mark"))
            file.write("\xef\xbb\xbf");
        file.write("d : dialog { : text { key = \"t\"; label = \"" + c.bytes + "\"; } ok_only; }");
        file.close();
        int id = -1;
        ASSERT_EQ(dlg_load_dialog(path.toStdWString().c_str(), &id), 5100) << c.what;
        _dcl_hdlg dialog = nullptr;
        ASSERT_EQ(dlg_new_dialogW(L"d", id, nullptr, &dialog), 5100) << c.what;
        wchar_t buffer[32] = L"";
        ASSERT_EQ(dlg_get_attr(dialog, L"t", L"label", buffer, 32), 5100) << c.what;
        EXPECT_EQ(std::wstring(buffer), c.label) << c.what;
        EXPECT_EQ(dlg_unload_dialog(id), 5100);
    }
    standin::resetAll();
}

TEST_F(DclTest, DialogsComeOnlyFromLoadedFilesAndTheirDialogDefinitions)
{
    _dcl_hdlg other = nullptr;
    EXPECT_EQ(dlg_new_dialogW(L"nosuch", id, nullptr, &other), -5001);
    EXPECT_EQ(dlg_new_dialogW(L"named_edit", id, nullptr, &other), -5001) << "not a dialog";
    EXPECT_EQ(dlg_new_dialogW(L"sample", id + 1, nullptr, &other), -5001);
    EXPECT_EQ(dlg_unload_dialog(id), 5100);
    EXPECT_EQ(dlg_new_dialogW(L"sample", id, nullptr, &other), -5001);
    EXPECT_EQ(dlg_unload_dialog(id), -5001);
}

TEST_F(DclTest, TilesHoldTheirDescribedValuesAndAttributes)
{
    const struct
    {
        const wchar_t* key;
        const wchar_t* value;
    } values[] = {{L"name", L"abc"}, {L"flag", L"1"}, {L"items", L"1"}, {L"pick", L"right"},
                  {L"right", L"1"},  {L"left", L""},  {L"error", L""}};
    for (const auto& v : values)
        EXPECT_EQ(dclTestTile(dialog, v.key), v.value);
    wchar_t buffer[16];
    EXPECT_EQ(dlg_get_attr(dialog, L"name", L"edit_limit", buffer, 16), 5100) << "inherited from the include";
    EXPECT_EQ(std::wstring(buffer), L"8");
    EXPECT_EQ(dlg_get_attr(dialog, L"accept", L"LABEL", buffer, 16), 5100) << "from the predefined tiles";
    EXPECT_EQ(std::wstring(buffer), L"OK");
    EXPECT_EQ(dlg_get_list_string(dialog, L"items", buffer, 3, 2), 5100);
    EXPECT_EQ(std::wstring(buffer), L"th") << "cut to the buffer";
    EXPECT_EQ(dlg_get_list_string(dialog, L"items", buffer, 16, 3), -5001);
    EXPECT_EQ(dlg_get_tile(dialog, L"nosuch", buffer, 16), -5001);
    EXPECT_EQ(dlg_get_tile(dialog, L"name", buffer, 0), -5001);
    EXPECT_EQ(dlg_get_tile(nullptr, L"name", buffer, 16), -5001);
    EXPECT_EQ(dlg_set_tile(dialog, L"name", L"xyz"), 5100);
    EXPECT_EQ(dclTestTile(dialog, L"name"), L"xyz");
    EXPECT_EQ(dlg_set_tile(dialog, L"pick", L"left"), 5100);
    EXPECT_EQ(dclTestTile(dialog, L"left"), L"1");
    EXPECT_EQ(dclTestTile(dialog, L"right"), L"0");
    short width = 0;
    short height = 0;
    EXPECT_EQ(dlg_dimensions_tile(dialog, L"pic", &width, &height), 5100);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(dlg_mode_tile(dialog, L"name", 1), 5100);
    EXPECT_EQ(dlg_mode_tile(dialog, L"name", 5), -5001);
}

TEST_F(DclTest, ListsAreReplacedAppendedAndChanged)
{
    auto fill = [&](short operation, short index, std::vector<const wchar_t*> items)
    {
        ASSERT_EQ(dlg_start_list(dialog, L"items", operation, index), 5100);
        for (const wchar_t* item : items)
            ASSERT_EQ(dlg_add_list(item), 5100);
        ASSERT_EQ(dlg_end_list(), 5100);
    };
    auto item = [&](int index)
    {
        wchar_t buffer[16] = L"";
        return dlg_get_list_string(dialog, L"items", buffer, 16, index) == 5100 ? std::wstring(buffer)
                                                                                : std::wstring(L"<none>");
    };
    fill(3, 0, {L"a", L"b"});
    EXPECT_EQ(item(0), L"a");
    EXPECT_EQ(item(2), L"<none>");
    fill(2, 0, {L"c"});
    EXPECT_EQ(item(2), L"c");
    fill(1, 1, {L"B"});
    EXPECT_EQ(item(1), L"B");
    EXPECT_EQ(item(0), L"a");
    EXPECT_EQ(dlg_add_list(L"x"), -5001) << "no list started";
    EXPECT_EQ(dlg_end_list(), -5001);
    EXPECT_EQ(dlg_start_list(dialog, L"items", 4, 0), -5001);
}

TEST_F(DclTest, ImagesAreDrawnOnlyIntoAStartedImageTile)
{
    EXPECT_EQ(dlg_fill_image(0, 0, 4, 4, 1), -5001);
    EXPECT_EQ(dlg_start_image(dialog, L"name"), -5001) << "not an image";
    ASSERT_EQ(dlg_start_image(dialog, L"pic"), 5100);
    EXPECT_EQ(dlg_fill_image(0, 0, 32, 32, -2), 5100);
    EXPECT_EQ(dlg_vector_image(0, 0, 31, 31, 1), 5100);
    EXPECT_EQ(dlg_slide_image(0, 0, 32, 32, L"house"), -5001);
    EXPECT_EQ(dlg_end_image(), 5100);
    EXPECT_EQ(dlg_end_image(), -5001);
}

std::vector<std::wstring> g_dclTestSeen;

void dclTestApply(dlg_callback_packetW* packet)
{
    wchar_t key[16] = L"";
    dlg_get_tile_key(packet->tile, key, 16);
    g_dclTestSeen.push_back(std::wstring(key) + L"=" + packet->value + L"/" + std::to_wstring(packet->reason) +
                            L" name=" + dclTestTile(packet->dialog, L"name"));
    if (std::wstring(key) == L"apply")
        dlg_done_dialog(packet->dialog, 7);
}

void dclTestNarrow(dlg_callback_packetA* packet)
{
    g_dclTestSeen.push_back(L"narrow " + std::wstring(packet->value, packet->value + std::strlen(packet->value)));
}

TEST_F(DclTest, ScriptedRunsCallTheCallbacksAndEndWithTheirStatus)
{
    using Step = standin::dcl::Step;
    g_dclTestSeen.clear();
    ASSERT_EQ(dlg_action_tileW(dialog, L"apply", dclTestApply), 5100);
    ASSERT_EQ(dlg_action_tileW(dialog, L"pick", dclTestApply), 5100);
    ASSERT_EQ(dlg_action_tileA(dialog, L"flag", dclTestNarrow), 5100);
    standin::dcl::script().push({Step::Kind::SetTile, L"name", L"hello", 0});
    standin::dcl::script().push({Step::Kind::SetTile, L"left", L"1", 0});
    standin::dcl::script().push({Step::Kind::SetTile, L"flag", L"0", 0});
    standin::dcl::script().push({Step::Kind::Press, L"apply", L"", 0});
    int status = -1;
    EXPECT_EQ(dlg_start_dialog(dialog, &status), 5100);
    EXPECT_EQ(status, 7);
    const std::vector<std::wstring> expected = {L"pick=left/1 name=hello", L"narrow 0", L"apply=/1 name=hello"};
    EXPECT_EQ(g_dclTestSeen, expected);
    EXPECT_EQ(dlg_get_tile(dialog, L"name", nullptr, 0), -5001) << "a dialog ends with its run";
    EXPECT_EQ(standin::CallLog::take("tqdcl"), std::vector<std::string>{"dlg_start_dialog sample 7"});
}

TEST_F(DclTest, AcceptCancelAndNoScriptEndTheDialog)
{
    using Step = standin::dcl::Step;
    const struct
    {
        const char* what;
        std::vector<Step> steps;
        int status;
    } cases[] = {
        {"accept", {{Step::Kind::Press, L"accept", L"", 0}}, 1},
        {"cancel", {{Step::Kind::Press, L"cancel", L"", 0}}, 0},
        {"done", {{Step::Kind::Done, L"", L"", 4}}, 4},
        {"no script", {}, 0},
        {"steps run out", {{Step::Kind::SetTile, L"name", L"x", 0}}, 0},
    };
    for (const auto& c : cases)
    {
        _dcl_hdlg run = nullptr;
        ASSERT_EQ(dlg_new_dialogW(L"sample", id, nullptr, &run), 5100);
        for (const Step& step : c.steps)
            standin::dcl::script().push(step);
        int status = -1;
        EXPECT_EQ(dlg_start_dialog(run, &status), 5100) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
    }
    int status = -1;
    EXPECT_EQ(dlg_done_dialog(dialog, 3), 5100);
    EXPECT_EQ(dlg_start_dialog(dialog, &status), 5100);
    EXPECT_EQ(status, 3) << "done before the run ends it at once";
    EXPECT_EQ(dlg_start_dialog(dialog, &status), -5001);
}

std::vector<std::wstring> g_dclTestActions;

void dclTestRecordAction(dlg_callback_packetW* packet)
{
    wchar_t key[16] = L"";
    dlg_get_tile_key(packet->tile, key, 16);
    g_dclTestActions.push_back(std::wstring(key) + L"=" + packet->value + L"/" + std::to_wstring(packet->reason));
}

// The running dialog of that name, its edit boxes in tile order, and its OK button.
struct DclTestWidgets
{
    QDialog* dialog = nullptr;
    QList<QLineEdit*> edits;
    QPushButton* ok = nullptr;
};

DclTestWidgets dclTestRunning(const QString& name)
{
    DclTestWidgets found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog != nullptr && dialog->objectName() == QStringLiteral("dcl_") + name && dialog->isVisible())
            found.dialog = dialog;
    if (found.dialog == nullptr)
        return found;
    found.edits = found.dialog->findChildren<QLineEdit*>();
    for (QPushButton* button : found.dialog->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("OK"))
            found.ok = button;
    return found;
}

void dclTestLeave(QLineEdit* edit, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(edit, &out);
}

TEST_F(DclTest, AnEditBoxActsWhenThePersonLeavesItChanged)
{
    const struct
    {
        const char* what;
        std::function<void(QLineEdit*)> act;
        std::vector<std::wstring> actions;
        const wchar_t* value; // the tile's value afterwards
    } cases[] = {
        {"typed, then Tab",
         [](QLineEdit* edit)
         {
             QTest::keyClicks(edit, QStringLiteral("P-1"));
             dclTestLeave(edit, Qt::TabFocusReason);
         },
         {L"name=abcP-1/2"},
         L"abcP-1"},
        {"typed, then a click elsewhere",
         [](QLineEdit* edit)
         {
             QTest::keyClicks(edit, QStringLiteral("5"));
             dclTestLeave(edit, Qt::MouseFocusReason);
         },
         {L"name=abc5/2"},
         L"abc5"},
        {"left unchanged", [](QLineEdit* edit) { dclTestLeave(edit, Qt::TabFocusReason); }, {}, L"abc"},
        {"Enter, then left without a change",
         [](QLineEdit* edit)
         {
             QTest::keyClicks(edit, QStringLiteral("x"));
             QTest::keyClick(edit, Qt::Key_Return);
             dclTestLeave(edit, Qt::TabFocusReason);
         },
         {L"name=abcx/1"},
         L"abcx"},
        {"another window taken up meanwhile",
         [](QLineEdit* edit)
         {
             QTest::keyClicks(edit, QStringLiteral("y"));
             dclTestLeave(edit, Qt::ActiveWindowFocusReason);
         },
         {},
         L"abcy"},
    };
    for (const auto& c : cases)
    {
        _dcl_hdlg run = nullptr;
        ASSERT_EQ(dlg_new_dialogW(L"sample", id, nullptr, &run), 5100) << c.what;
        ASSERT_EQ(dlg_action_tileW(run, L"name", dclTestRecordAction), 5100);
        g_dclTestActions.clear();
        std::wstring kept;
        QTimer::singleShot(0,
                           [&]
                           {
                               const DclTestWidgets widgets = dclTestRunning(QStringLiteral("sample"));
                               ASSERT_NE(widgets.dialog, nullptr);
                               ASSERT_FALSE(widgets.edits.isEmpty());
                               QLineEdit* edit = widgets.edits.first();
                               edit->setCursorPosition(edit->text().size());
                               c.act(edit);
                               kept = dclTestTile(run, L"name");
                               widgets.dialog->done(1);
                           });
        int status = -1;
        EXPECT_EQ(dlg_start_dialog(run, &status), 5100) << c.what;
        EXPECT_EQ(g_dclTestActions, c.actions) << c.what;
        EXPECT_EQ(kept, c.value) << c.what;
    }
}

TEST_F(DclTest, APasswordBoxHidesWhatIsTypedAndGivesItBack)
{
    _dcl_hdlg run = nullptr;
    ASSERT_EQ(dlg_new_dialogW(L"secret", id, nullptr, &run), 5100);
    ASSERT_EQ(dlg_action_tileW(run, L"word", dclTestRecordAction), 5100);
    ASSERT_EQ(dlg_action_tileW(run, L"user", dclTestRecordAction), 5100);
    g_dclTestActions.clear();
    std::wstring word;
    QLineEdit::EchoMode userEcho = QLineEdit::NoEcho;
    QLineEdit::EchoMode wordEcho = QLineEdit::Normal;
    QString shown;
    QTimer::singleShot(0,
                       [&]
                       {
                           const DclTestWidgets widgets = dclTestRunning(QStringLiteral("secret"));
                           ASSERT_EQ(widgets.edits.size(), 2);
                           ASSERT_NE(widgets.ok, nullptr);
                           userEcho = widgets.edits[0]->echoMode();
                           wordEcho = widgets.edits[1]->echoMode();
                           QTest::keyClicks(widgets.edits[1], QStringLiteral("s3cret"));
                           shown = widgets.edits[1]->displayText();
                           // OK clicked: the box is left first, then OK acts.
                           dclTestLeave(widgets.edits[1], Qt::MouseFocusReason);
                           word = dclTestTile(run, L"word");
                           widgets.ok->click();
                       });
    int status = -1;
    EXPECT_EQ(dlg_start_dialog(run, &status), 5100);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(userEcho, QLineEdit::Normal);
    EXPECT_EQ(wordEcho, QLineEdit::Password);
    EXPECT_FALSE(shown.contains(QLatin1String("s3cret"))) << shown.toStdString();
    EXPECT_EQ(shown.size(), 6);
    EXPECT_EQ(word, L"s3cret");
    EXPECT_EQ(g_dclTestActions, std::vector<std::wstring>{L"word=s3cret/2"});
}

TEST_F(DclTest, TermDropsEveryDialog)
{
    EXPECT_EQ(dlg_term_dialog(), 5100);
    int status = 0;
    EXPECT_EQ(dlg_start_dialog(dialog, &status), -5001);
    EXPECT_EQ(dlg_set_tile(dialog, L"name", L"x"), -5001);
}
} // namespace
