#pragma once
// The command road with the action-record classes registered, and the action recorder
// and user input of its document; shared by the action-recorder tests.

#include "../commands/CommandRoadTestSupport.h"
#include "test_action_records_support.h"

#include "input/TqUserIOImpl.h"
#include "macros/TqActionRecorderImpl.h"

#include <memory>

namespace macrotest
{

class RecorderRoadTest : public commandroad::CommandRoadTest
{
protected:
    void SetUp() override
    {
        commandroad::CommandRoadTest::SetUp();
        classes = std::make_unique<RecordClasses>();
    }
    void TearDown() override
    {
        document.reset();
        classes.reset();
        commandroad::CommandRoadTest::TearDown();
    }

    CTqActionRecorderImpl* recorder() { return document->GetActionRecorder(); }
    CTqUserIOImpl* io() { return document->GetTqUserIOImpl(); }

    std::unique_ptr<RecordClasses> classes;
};

} // namespace macrotest
