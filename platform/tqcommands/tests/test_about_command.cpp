// ABOUT names the program, with its version when it has one, and may run inside
// another command.

#include "CommandTestSupport.h"

#include "TqAboutCommand.h"

#include <QCoreApplication>

using namespace commandtest;

namespace
{
using AboutCommandTest = CommandTest;

TEST_F(AboutCommandTest, NamesTheProgramAndItsVersion)
{
    // The name and version belong to the whole process, so they are kept here and put back at the
    // end for the tests that run afterwards.
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    OdStaticRxObject<CTqAboutCommand> about;
    EXPECT_NE(about.flags() & OdEdCommand::kTransparent, 0) << "'_ABOUT runs inside commands";

    // With an empty version the name stands alone, without a trailing space; with "2.1" one space
    // separates the two.
    const struct
    {
        const char* version;
        const char* written;
    } cases[] = {{"", "\nVireo"}, {"2.1", "\nVireo 2.1"}};
    QCoreApplication::setApplicationName(QStringLiteral("Vireo"));
    for (const auto& c : cases)
    {
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.version));
        // Emptied for each case, so the size check below counts the messages of a single run.
        io().written.clear();
        about.execute(&document);
        ASSERT_EQ(io().written.size(), 1u) << c.version;
        EXPECT_EQ(io().written[0].toQString(), QString::fromLatin1(c.written));
    }
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}
} // namespace
