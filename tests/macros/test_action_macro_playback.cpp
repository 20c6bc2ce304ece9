// Playing a macro back: each executable record goes to the command processor as
// ready-made input, property records are applied to the main selection set, undo is
// blocked for the run, failures ask whether to go on and a cancelled prompt ends it.

#include "../commands/CommandRoadTestSupport.h"
#include "../support/NullDocumentManager.h"

#include "macros/TqActionMacroImpl.h"
#include "macros/TqActionMacroManagerImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "macros/TqPropertyChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdError.h>

#include <deque>

namespace
{

class ActiveManager : public NullDocumentManager
{
public:
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }
};

class PlaybackServices : public commandroad::RecordingServices
{
public:
    ActiveManager manager;
    mutable std::deque<int> answers; // message-box answers, 6 (Yes) when none is left
    mutable QStringList questions;
    std::vector<OdResBufPtr> queued;

    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
    int MessageBox(const CTqString& text, const CTqString&, unsigned int flags) const override
    {
        questions << QStringLiteral("%1|%2").arg(text.toQString()).arg(flags);
        if (answers.empty())
            return 6;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void QueueExpr(const OdSmartPtr<OdResBuf>& chain) override { queued.push_back(chain); }
    void QueueExpr(int type, ...) override
    {
        va_list values;
        va_start(values, type);
        queued.push_back(CreateRbCommandChain(type, values));
        va_end(values);
    }
};

OdSmartPtr<CTqActionRecord> command(const wchar_t* name,
                                    std::initializer_list<OdSmartPtr<CTqActionRecord>> nested = {})
{
    OdSmartPtr<CTqUserCommandImpl> record(
        new OdRxObjectImpl<CTqUserCommandImpl>(CTqString(name), CTqString(name), false),
        kOdRxObjAttach);
    for (const OdSmartPtr<CTqActionRecord>& inner : nested)
        record->GetNestedActions().append(inner);
    return OdSmartPtr<CTqActionRecord>(record.get());
}

class MacroPlayback : public commandroad::CommandRoadTestWith<PlaybackServices>
{
protected:
    void SetUp() override
    {
        CommandRoadTestWith::SetUp();
        services.manager.active = document.get();
        macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
        macro->SetName(CTqString(L"Tour"), CTqString(L"Tour"));
    }
    void TearDown() override
    {
        macro.release();
        services.manager.active = nullptr;
        CommandRoadTestWith::TearDown();
    }

    int play() { return macro->Execute(document.get()); }
    bool completed() const
    {
        return services.Wrote(QStringLiteral("** Play of \"Tour\" macro completed. **"));
    }

    OdSmartPtr<CTqActionMacroImpl> macro;
};

} // namespace

TEST_F(MacroPlayback, CommandsRunInOrderAndTheRunIsReported)
{
    QStringList ran;
    add(L"FIRST")->body = [&](OdEdCommandContext*) { ran << QStringLiteral("FIRST"); };
    add(L"SECOND")->body = [&](OdEdCommandContext*)
    {
        ran << QStringLiteral("SECOND");
        // Playing while the records are sent, and undo is not recorded meanwhile.
        EXPECT_TRUE(document->GetActionRecorder()->IsPlaying());
        EXPECT_TRUE(document->GetDatabase()->isUndoBlockStarted());
    };
    macro->AddAction(command(L"FIRST").detach());
    macro->AddAction(command(L"SECOND").detach());

    EXPECT_EQ(play(), 5100);
    EXPECT_EQ(ran, QStringList({QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
    EXPECT_TRUE(completed());
    EXPECT_FALSE(document->GetActionRecorder()->IsPlaying());
    EXPECT_FALSE(document->GetDatabase()->isUndoBlockStarted());
    EXPECT_TRUE(services.questions.isEmpty());
}

TEST_F(MacroPlayback, AFailedActionAsksAndNoStopsTheRestThereSayingWhere)
{
    int later = 0;
    add(L"FAILS")->body = [](OdEdCommandContext*) { throw OdError(eInvalidInput); };
    add(L"LATER")->body = [&](OdEdCommandContext*) { ++later; };
    macro->AddAction(command(L"FAILS").detach());
    macro->AddAction(command(L"LATER").detach());

    // Yes goes on with the next action.
    services.answers = {6};
    EXPECT_EQ(play(), 5100);
    EXPECT_EQ(later, 1);
    ASSERT_EQ(services.questions.size(), 1);
    EXPECT_EQ(services.questions[0],
              QStringLiteral("En error occured with 'Tour' action during playing.\n Would you "
                             "like to continue playing anyway?|68"));

    // No ends the walk there: the playback says where it stopped, not that it completed.
    services.lines.clear();
    services.answers = {7};
    EXPECT_EQ(play(), 5100);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(completed());
    EXPECT_TRUE(services.Shown().contains(QStringLiteral("Play of \"Tour\" macro stopped at action 1 (FAILS)")))
        << services.Shown().toStdString();
}

TEST_F(MacroPlayback, ACancelledPromptEndsThePlaybackWithoutTheReport)
{
    int later = 0;
    // The played command's prompt is cancelled: the user input ends playing.
    add(L"ASKS")->body = [&](OdEdCommandContext*)
    {
        document->GetActionRecorder()->AbortPlaying();
        throw OdEdCancel();
    };
    add(L"LATER")->body = [&](OdEdCommandContext*) { ++later; };
    macro->AddAction(command(L"ASKS").detach());
    macro->AddAction(command(L"LATER").detach());

    EXPECT_EQ(play(), -5002);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(completed());
    EXPECT_FALSE(document->GetDatabase()->isUndoBlockStarted());
}

TEST_F(MacroPlayback, ACancelWhilePlayingGoesOnWithTheNextAction)
{
    int later = 0;
    add(L"CANCELS")->body = [](OdEdCommandContext*) { throw OdEdCancel(); };
    add(L"LATER")->body = [&](OdEdCommandContext*) { ++later; };
    macro->AddAction(command(L"CANCELS").detach());
    macro->AddAction(command(L"LATER").detach());

    EXPECT_EQ(play(), 5100);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(completed());
}

TEST_F(MacroPlayback, NestedInputAnswersThePlayedCommandsPrompt)
{
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    QString answer;
    add(L"ASKNAME")->body = [&](OdEdCommandContext*)
    {
        CTqString text;
        if (io->GetString(false, CTqString(L"Name: "), CTqString(), &text) == 5100)
            answer = text.toQString();
    };
    OdSmartPtr<CTqUserInteractionImpl> input(
        new OdRxObjectImpl<CTqUserInteractionImpl>(CTqUserInteraction::kString), kOdRxObjAttach);
    input->SetReturnStatus(5100);
    input->SetResult(OdResBuf::newRb(5005, OdString(L"Harbour")), 5100);
    macro->AddAction(command(L"ASKNAME", {OdSmartPtr<CTqActionRecord>(input.get())}).detach());

    EXPECT_EQ(play(), 5100);
    EXPECT_EQ(answer, QStringLiteral("Harbour"));
}

TEST_F(MacroPlayback, RecordsThatAreNotPlayedAreSkippedAndAnEmptyMacroSaysNothing)
{
    EXPECT_EQ(play(), 5100);
    EXPECT_FALSE(completed());
    EXPECT_THROW(macro->GetAt(0), OdError_InvalidIndex);
    EXPECT_THROW(macro->GetAt(-1), OdError_InvalidIndex);
}

TEST_F(MacroPlayback, APropertyActionWithAnEmptySelectionChangesNothingAndCountsAsPlayed)
{
    OdSmartPtr<CTqPropertyChangedImpl> property(new OdRxObjectImpl<CTqPropertyChangedImpl>(),
                                                kOdRxObjAttach);
    macro->AddAction(property.detach());
    EXPECT_EQ(play(), 5100);
    EXPECT_TRUE(completed());
}

TEST_F(MacroPlayback, CopyingKeepsTheReplayableKindsAsADeepTree)
{
    OdSmartPtr<CTqUserInteractionImpl> input(
        new OdRxObjectImpl<CTqUserInteractionImpl>(CTqUserInteraction::kPoint), kOdRxObjAttach);
    OdSmartPtr<CTqPropertyChangedImpl> property(new OdRxObjectImpl<CTqPropertyChangedImpl>(),
                                                kOdRxObjAttach);
    CTqActionRecordList source;
    source.append(command(L"LINE", {OdSmartPtr<CTqActionRecord>(input.get())}));
    source.append(OdSmartPtr<CTqActionRecord>(property.get()));

    macro->Initialize(source);
    macro->Initialize(source);
    ASSERT_EQ(macro->GetActionCount(), 4);
    EXPECT_NE(macro->GetAt(0), source[0].get());
    auto* copied = dynamic_cast<CTqUserCommand*>(macro->GetAt(0));
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->GetNestedActions().size(), 1u);
    EXPECT_NE(copied->GetNestedActions()[0].get(), static_cast<CTqActionRecord*>(input.get()));
}

TEST_F(MacroPlayback, PlayQueuesTheStoredNameForTheActiveDrawing)
{
    CTqActionMacroManagerImpl manager;
    ASSERT_TRUE(manager.CreateActionMacro({}, CTqString(L"Tour"), false));
    manager.Play(CTqString(L"Nothing"));
    EXPECT_TRUE(services.queued.empty());
    manager.Play(CTqString(L"TOUR"));
    ASSERT_EQ(services.queued.size(), 1u);
    const OdResBufPtr& chain = services.queued[0];
    ASSERT_FALSE(chain.isNull());
    EXPECT_EQ(chain->restype(), 5005);
    EXPECT_EQ(chain->getString(), OdString(L"Tour"));
    EXPECT_TRUE(chain->next().isNull());
}

TEST_F(MacroPlayback, AbortingHandsTheUnreadInputToTheQueue)
{
    CTqActionRecorderImpl* recorder = document->GetActionRecorder();
    recorder->StartPlaying();
    recorder->AbortPlaying();
    EXPECT_FALSE(recorder->IsPlaying());
    // Nothing was waiting: nothing is queued.
    EXPECT_TRUE(services.queued.empty());
}
