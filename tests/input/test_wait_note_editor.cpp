// The note editor's wait: every event goes to the editor first, the editor decides
// when the wait ends and with what, and the trackers and pick set come back as they
// were, also when the editor throws.

#include "InputTestSupport.h"

#include <TqCommandsBase/CTqNoteEditorTracker.h>
#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbText.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

using namespace inputtest;

namespace
{

// Takes key presses; Return finishes (5100), Escape cancels, "T" throws. A left
// press ends the wait with the point (a click outside the editor) without taking the
// event from its receiver.
class ScriptedEditor : public CTqNoteEditorTracker
{
public:
    QStringList seen;

    bool eventFilter(QObject*, QEvent* event, bool* done, OdResBufPtr& result) override
    {
        if (event->type() == QEvent::MouseButtonPress)
        {
            seen << QStringLiteral("press");
            result = OdResBuf::newRb(5009, OdGePoint3d(1, 2, 0));
            *done = true;
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        seen << key->text();
        if (key->key() == Qt::Key_T)
            throw OdError(eInvalidInput);
        if (key->key() == Qt::Key_Return)
        {
            result = OdResBuf::newRb(5100);
            *done = true;
        }
        if (key->key() == Qt::Key_Escape)
        {
            result = OdResBuf::newRb(-5002);
            *done = true;
        }
        return true;
    }
};

void Type(QWidget* widget, Qt::Key key, const QString& text,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

class NoteEditorWait : public InputTest
{
protected:
    OdResBufPtr Edit(std::vector<CTqTracker*>* extras = nullptr)
    {
        OdResBufPtr result;
        IO()->MessageLoopEx(true, true, false, &editor, result, extras);
        return result;
    }

    ScriptedEditor editor;
};

} // namespace

TEST_F(NoteEditorWait, EditorDecidesTheAnswer)
{
    QWidget* view = document->GetOverallWindow();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        Qt::Key key;
        const char* text;
        int code;
    };
    for (const Case& c : {Case{Qt::Key_Return, "\r", 5100}, Case{Qt::Key_Escape, "\x1b", -5002}})
    {
        editor.seen.clear();
        Later(
            [&]
            {
                Type(view, Qt::Key_A, QStringLiteral("a"));
                Type(view, c.key, QString::fromLatin1(c.text));
            });
        EXPECT_EQ(code(Edit()), c.code) << c.text;
        EXPECT_EQ(editor.seen.first(), QStringLiteral("a"));
    }

    // A click the editor lets pass still ends the wait, with its point.
    Later([&] { Click(view, QEvent::MouseButtonPress, 3, 4); });
    const OdResBufPtr point = Edit();
    ASSERT_EQ(code(point), 5009);
    EXPECT_EQ(point->getPoint3d(), OdGePoint3d(1, 2, 0));
}

TEST_F(NoteEditorWait, TokensDoNotAnswerTheEditorsWait)
{
    QWidget* view = document->GetOverallWindow();
    Later(
        [&]
        {
            // A typed token is not taken while the editor has the input.
            parser->Deliver([] { return OdResBuf::newRb(5010, 3); });
            Type(view, Qt::Key_Return, QStringLiteral("\r"));
        });
    EXPECT_EQ(code(Edit()), 5100);
    EXPECT_EQ(parser->steps.size(), 1u);
    parser->steps.clear();
}

TEST_F(NoteEditorWait, ExitingApplicationCancelsWithoutWaiting)
{
    services.exiting = true;
    EXPECT_EQ(code(Edit()), -5002);
    EXPECT_TRUE(editor.seen.isEmpty());
}

TEST_F(NoteEditorWait, TrackersComeBackAlsoWhenTheEditorThrows)
{
    QWidget* view = document->GetOverallWindow();
    NamedTracker outer(L"outer");
    std::vector<CTqTracker*> outerExtras{&outer};
    std::vector<CTqTracker*> extras{&editor};
    IO()->PushTrackers(nullptr, &outerExtras);

    std::vector<CTqString> during;
    Later(
        [&]
        {
            for (CTqTracker* tracker : IO()->GetTrackers())
                during.push_back(tracker->GetName());
            Type(view, Qt::Key_T, QStringLiteral("T"));
        });
    EXPECT_THROW(Edit(&extras), OdError);
    const CTqString editorName(L"CTqNoteEditorTracker");
    const CTqString outerName(L"outer");
    auto shows = [](const std::vector<CTqString>& names, const CTqString& name)
    { return std::find(names.begin(), names.end(), name) != names.end(); };
    // Only the editor's level was on display while it waited.
    EXPECT_TRUE(shows(during, editorName));
    EXPECT_FALSE(shows(during, outerName));
    std::vector<CTqString> after;
    for (CTqTracker* tracker : IO()->GetTrackers())
        after.push_back(tracker->GetName());
    EXPECT_TRUE(shows(after, outerName));
    EXPECT_FALSE(shows(after, editorName));
    IO()->PopTrackers(nullptr, &outerExtras);
}

// The note-editor request on a drawing: typed text goes into the note on Return, a
// click outside the editor answers "none", Escape cancels and leaves the note as it
// was; without a drawing the request fails at once and closes its prompt level.
TEST_F(NoteEditorWait, TheNoteEditorRequestEditsTheNotesText)
{
    OdSmartPtr<OdDbEntity> none;
    EXPECT_EQ(IO()->GetNoteEditor(none, 0, 0, CTqString(L""), nullptr, nullptr, false), -5001);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);

    DrawingWithNote drawing(*document);
    QWidget* view = document->GetOverallWindow();
    OdDbTextPtr& text = drawing.text;
    OdSmartPtr<OdDbEntity>& note = drawing.note;
    auto edit = [&](std::function<void()> keys)
    {
        Later(std::move(keys));
        return IO()->GetNoteEditor(note, 0, 0, CTqString(L""), nullptr, nullptr, false);
    };

    EXPECT_EQ(edit(
                  [&]
                  {
                      Type(view, Qt::Key_C, QStringLiteral("c"));
                      Type(view, Qt::Key_Escape, QStringLiteral("\x1b"));
                  }),
              -5002);
    EXPECT_EQ(CTqString(text->textString()), CTqString(L"ab"));
    EXPECT_EQ(edit(
                  [&]
                  {
                      Type(view, Qt::Key_Backspace, QString());
                      Type(view, Qt::Key_X, QStringLiteral("x"));
                      Type(view, Qt::Key_Return, QStringLiteral("\r"));
                  }),
              5100);
    EXPECT_EQ(CTqString(text->textString()), CTqString(L"ax"));
    EXPECT_EQ(edit([&] { Click(view, QEvent::MouseButtonPress, 3, 4); }), 5000);

    // Keys held with Ctrl type no control characters; Ctrl+A selects the whole text,
    // which what is typed next replaces, and Backspace then empties.
    struct KeyCase
    {
        std::vector<std::tuple<Qt::Key, const char*, Qt::KeyboardModifiers>> keys;
        const wchar_t* expected;
    };
    const KeyCase keyCases[] = {
        {{{Qt::Key_A, "\x01", Qt::ControlModifier}, {Qt::Key_B, "B", Qt::ShiftModifier}},
         L"B"},
        {{{Qt::Key_B, "\x02", Qt::ControlModifier},
          {Qt::Key_E, "\x05", Qt::ControlModifier | Qt::ShiftModifier},
          {Qt::Key_Tab, "\t", Qt::NoModifier},
          {Qt::Key_1, "1", Qt::ControlModifier},
          {Qt::Key_Z, "z", Qt::NoModifier}},
         L"Bz"},
        {{{Qt::Key_A, "\x01", Qt::ControlModifier},
          {Qt::Key_Shift, "", Qt::ShiftModifier},
          {Qt::Key_Backspace, "\b", Qt::NoModifier},
          {Qt::Key_Q, "q", Qt::NoModifier}},
         L"q"},
        {{{Qt::Key_A, "\x01", Qt::ControlModifier},
          {Qt::Key_End, "", Qt::NoModifier},
          {Qt::Key_R, "r", Qt::NoModifier}},
         L"qr"},
    };
    for (const KeyCase& c : keyCases)
    {
        EXPECT_EQ(edit(
                      [&]
                      {
                          for (const auto& [code, typed, modifiers] : c.keys)
                              Type(view, code, QString::fromLatin1(typed), modifiers);
                          Type(view, Qt::Key_Return, QStringLiteral("\r"));
                      }),
                  5100);
        EXPECT_EQ(CTqString(text->textString()), CTqString(c.expected));
    }
    EXPECT_EQ(IO()->GetInputContextCount(), 1);

    // While it runs the document names its open editor, so shortcut keys leave it
    // alone; once it ends there is none.
    bool named = false;
    EXPECT_EQ(edit(
                  [&]
                  {
                      named = qobject_cast<CTqNoteEditorTracker*>(
                                  NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(
                                      document.get())) != nullptr;
                      Type(view, Qt::Key_Return, QStringLiteral("\r"));
                  }),
              5100);
    EXPECT_TRUE(named);
    EXPECT_EQ(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document.get()), nullptr);
    EXPECT_FALSE(IO()->IsPending());
}
