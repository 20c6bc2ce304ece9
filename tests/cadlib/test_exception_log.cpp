// The root hook's exception log: one appended line per error the CAD library reports
// while DEBUGMODE has bit 0x40, in the user's own data folder, never through a link.

#include "CadLibTestSupport.h"

#include "cadlib/TqRootExtensionImpl.h"

#include <OdRoot/OdError.h>

#include <QDateTime>
#include <QRegularExpression>

#include <unistd.h>

using namespace cadlibtest;

namespace
{

class ExceptionLog : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
        host.setDEBUGMODE(0x40);
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        CadLibFixture::TearDown();
    }
    QString log() const
    {
        QFile file(CTqRootExtensionImpl::LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    bool logExists() const { return QFile::exists(CTqRootExtensionImpl::LogPath()); }

    CTqRootExtensionImpl hook;
    QByteArray m_oldDataHome;
};

TEST_F(ExceptionLog, TheLogSitsInTheUsersDataFolder)
{
    EXPECT_TRUE(CTqRootExtensionImpl::LogPath().startsWith(path(QStringLiteral("data"))));
    EXPECT_TRUE(CTqRootExtensionImpl::LogPath().endsWith(QStringLiteral("/kelp_exceptions.log")));
}

TEST_F(ExceptionLog, LineFormsByWhatIsGiven)
{
    const OdString description(L"x");
    const OdString file(L"a.cpp");
    const OdString empty;
    const OdString line(L"12");
    struct Case
    {
        const OdString* file;
        const OdString* line;
        const char* tail;
    };
    const Case cases[] = {{nullptr, nullptr, "\tx\n"},
                          {&file, &line, "\tFile a.cpp\tLine 12\tx\n"},
                          {&empty, nullptr, "\tFile \tx\n"},
                          {nullptr, &empty, "\tLine \tx\n"}};
    for (const Case& c : cases)
    {
        QFile::remove(CTqRootExtensionImpl::LogPath());
        hook.ExceptionCallback(&description, c.file, c.line);
        const QString text = log();
        ASSERT_TRUE(text.endsWith(QString::fromLatin1(c.tail))) << text.toStdString();
        const QString date = text.left(text.size() - int(qstrlen(c.tail)));
        EXPECT_TRUE(QDateTime::fromString(date, Qt::TextDate).isValid()) << date.toStdString();
    }
}

TEST_F(ExceptionLog, NothingWithoutTheBitADescriptionAnErrorCodeOrHostServices)
{
    const OdString description(L"x");
    host.setDEBUGMODE(0x3F);
    hook.ExceptionCallback(&description, nullptr, nullptr);
    const OdError failure(eInvalidInput);
    hook.ExceptionCallback(&failure, nullptr, nullptr);
    EXPECT_FALSE(logExists());

    host.setDEBUGMODE(0x40);
    hook.ExceptionCallback(static_cast<const OdString*>(nullptr), nullptr, nullptr);
    hook.ExceptionCallback(static_cast<const OdError*>(nullptr), nullptr, nullptr);
    const OdError none(eOk);
    hook.ExceptionCallback(&none, nullptr, nullptr);
    EXPECT_FALSE(logExists());

    services.host = nullptr;
    hook.ExceptionCallback(&description, nullptr, nullptr);
    services.host = &host;
    EXPECT_FALSE(logExists()) << "without host services DEBUGMODE cannot be read";
}

TEST_F(ExceptionLog, ErrorsAppendTheirDescriptionLineAfterLine)
{
    const OdError first(eInvalidInput);
    const OdError second(eNotApplicable);
    hook.ExceptionCallback(&first, nullptr, nullptr);
    hook.ExceptionCallback(&second, nullptr, nullptr);
    const QStringList lines = log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char('\t') +
                                  QString::fromStdWString(first.description().c_str())));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tNot Applicable")));
}

TEST_F(ExceptionLog, TextOutsideLatin1BecomesQuestionMarks)
{
    const OdString description(L"\x0416x\x00e9");
    hook.ExceptionCallback(&description, nullptr, nullptr);
    EXPECT_TRUE(log().endsWith(QStringLiteral("\t?x\u00e9\n")));
}

TEST_F(ExceptionLog, ALinkInThePlaceOfTheLogIsNotFollowed)
{
    const QString target = path(QStringLiteral("victim.txt"));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep");
    victim.close();
    QDir().mkpath(QFileInfo(CTqRootExtensionImpl::LogPath()).absolutePath());
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                        QFile::encodeName(CTqRootExtensionImpl::LogPath()).constData()),
              0);
    const OdString description(L"x");
    hook.ExceptionCallback(&description, nullptr, nullptr);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep"));
}

TEST_F(ExceptionLog, ALogPastItsSizeMovesAsideAndANewOneStarts)
{
    QDir().mkpath(QFileInfo(CTqRootExtensionImpl::LogPath()).absolutePath());
    QFile full(CTqRootExtensionImpl::LogPath());
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    full.write(QByteArray(4 * 1024 * 1024, 'a'));
    full.close();
    const OdString description(L"x");
    hook.ExceptionCallback(&description, nullptr, nullptr);
    EXPECT_EQ(QFileInfo(CTqRootExtensionImpl::LogPath() + QStringLiteral(".1")).size(),
              4 * 1024 * 1024);
    EXPECT_TRUE(log().endsWith(QStringLiteral("\tx\n")));
    EXPECT_LT(log().size(), 100);
}

TEST_F(ExceptionLog, ErrorsTheLibraryCatchesReachTheLogWithTheirPlace)
{
    SetTqRootExtension(&hook);
    const OdDbDatabasePtr none = host.OdDbBaseHostAppServices::recoverFile(nullptr, nullptr, OdString());
    SetTqRootExtension(nullptr);
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(log().contains(QStringLiteral("\tFile ")));
    EXPECT_TRUE(log().contains(QStringLiteral("\tLine ")));
}

} // namespace
