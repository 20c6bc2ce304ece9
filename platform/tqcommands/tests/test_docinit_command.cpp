// The hidden command that fills a new document: the parser runs the document's start-up
// suite (and so a start-up script) only after a command whose flags ask for it.

#include "TqDocInitCommand.h"

#include <OdRoot/OdStaticRxObject.h>

#include <Tq/CTqCommand.h>

#include <gtest/gtest.h>

TEST(DocInitCommand, IsHiddenAndRunsTheDocumentStartupAfterwards)
{
    OdStaticRxObject<CTqDocInitCommand> command;
    const auto flags = static_cast<OdUInt32>(command.flags());
    EXPECT_NE(flags & static_cast<OdUInt32>(CTqCommand::kHidden), 0u);
    EXPECT_NE(flags & static_cast<OdUInt32>(OdEdCommand::kDocumentStartup), 0u);
    EXPECT_EQ(command.globalName(), OdString(L"DOCINIT"));
}
