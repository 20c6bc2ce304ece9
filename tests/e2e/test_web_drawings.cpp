// Drawings named by a web address, served on this machine: the work done on one is
// saved into a file of its own, never only into the temporary download the program
// removes when it ends; a download that fails says why; OPEN, which takes files, says
// so of an address.

#include "E2eSession.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTcpServer>

#include <memory>

#include <string>

using namespace e2etest;

namespace
{

// A web server on 127.0.0.1 that serves the files of one folder, for as long as the
// object lives.
class LocalFolderServer
{
public:
    explicit LocalFolderServer(const QString& folder)
    {
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral(TQ_PYTHON3),
                       {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                        QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--directory"), folder});
        if (!m_server.waitForStarted(10000))
            return;
        static const QRegularExpression served(QStringLiteral("port (\\d+)"));
        QByteArray said;
        while (m_port == 0 && m_server.waitForReadyRead(10000))
        {
            said += m_server.readAll();
            const QRegularExpressionMatch match = served.match(QString::fromUtf8(said));
            if (match.hasMatch())
                m_port = match.captured(1).toUShort();
        }
    }
    ~LocalFolderServer()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    quint16 port() const { return m_port; }
    QString url(const QString& name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name);
    }

private:
    QProcess m_server;
    quint16 m_port = 0;
};

class WebDrawings : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        ASSERT_TRUE(QDir(m_scratch.path()).mkdir(QStringLiteral("web")));
        writeScript(QStringLiteral("web/a.dxf"), dxfEntitiesToEnd(dxfLine()));
        m_web = std::make_unique<LocalFolderServer>(path(QStringLiteral("web")));
        if (m_web->port() == 0)
            GTEST_SKIP() << "no web server could be started with " << TQ_PYTHON3;
    }

    static int circles(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly | QIODevice::Text) ? int(in.readAll().count("\nCIRCLE\n"))
                                                              : -1;
    }

    // Every file below the scratch folder whose name matches, the served folder aside.
    QStringList filesNamed(const QString& pattern) const
    {
        QStringList found;
        QDirIterator it(m_scratch.path(), {pattern}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString file = it.next();
            if (!file.startsWith(path(QStringLiteral("web/"))))
                found << file;
        }
        return found;
    }

    std::unique_ptr<LocalFolderServer> m_web;
};

// QSAVE in a batch run saves the drawing as a new one is saved: under its name, in the
// drawings folder, saying where; the next QSAVE saves there again. The served file and
// the program's temporary folder keep nothing of the work.
TEST_F(WebDrawings, QsaveInABatchRunSavesIntoAFileOfItsOwn)
{
    writeScript(QStringLiteral("s.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("0,0"), QStringLiteral("1"),
                 QStringLiteral("_QSAVE"), QStringLiteral("CIRCLE"), QStringLiteral("5,5"),
                 QStringLiteral("1"), QStringLiteral("_QSAVE")});
    EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("s.scr")),
                     m_web->url(QStringLiteral("a.dxf"))}))
        << output();
    const std::string said = output();
    const QStringList saved = filesNamed(QStringLiteral("a.dxf"));
    ASSERT_EQ(saved.size(), 1) << said;
    EXPECT_NE(said.find(QDir::toNativeSeparators(saved.first()).toStdString()), std::string::npos)
        << said;
    EXPECT_EQ(circles(saved.first()), 2) << said;
    EXPECT_EQ(circles(path(QStringLiteral("web/a.dxf"))), 0);
    // Nothing was written beside the download, which is gone with the program.
    EXPECT_TRUE(filesNamed(QStringLiteral("a_*")).isEmpty())
        << filesNamed(QStringLiteral("a_*")).join(QLatin1Char(' ')).toStdString();
    EXPECT_NE(said.find("The drawing from " + m_web->url(QStringLiteral("a.dxf")).toStdString() +
                        " is saved in"),
              std::string::npos)
        << said;
}

// A file of the drawing's name already where it would go is never replaced: QSAVE fails,
// the run ends with code 1 and the work is kept in a recovery copy it names.
TEST_F(WebDrawings, QsaveInABatchRunNeverReplacesAnotherFile)
{
    // The drawings folder of the profile a first start makes.
    const QString drawings = QStringLiteral("Documents/My Drawings");
    ASSERT_TRUE(QDir(m_scratch.path()).mkpath(drawings));
    writeScript(drawings + QStringLiteral("/a.dxf"), {QStringLiteral("somebody's work")});
    writeScript(QStringLiteral("s.scr"), {QStringLiteral("CIRCLE"), QStringLiteral("0,0"),
                                          QStringLiteral("1"), QStringLiteral("_QSAVE")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("s.scr")),
                      m_web->url(QStringLiteral("a.dxf"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("was not saved over it"), std::string::npos) << said;
    QFile other(path(drawings + QStringLiteral("/a.dxf")));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("somebody's work\n"));
    const QStringList copies = filesNamed(QStringLiteral("a_recover_*"));
    ASSERT_EQ(copies.size(), 1) << said;
    EXPECT_NE(said.find("were saved in " + QDir::toNativeSeparators(copies.first()).toStdString()),
              std::string::npos)
        << said;
    EXPECT_EQ(circles(copies.first()), 1);
}

// At the screen QSAVE asks for a name, as for a new drawing.
TEST_F(WebDrawings, QsaveAtTheScreenAsksForAName)
{
    const QString kept = path(QStringLiteral("kept.dxf"));
    EXPECT_TRUE(runProbed(QStringLiteral("type:FILEDIA;type:0;type:CIRCLE;type:0,0;type:1;"
                                         "type:QSAVE;type:%1;wait;report;type:QUIT")
                              .arg(kept),
                          {m_web->url(QStringLiteral("a.dxf"))}))
        << output();
    EXPECT_TRUE(probeReport().contains(QStringLiteral("Save drawing as")))
        << probeReport().toStdString();
    EXPECT_EQ(circles(kept), 1) << probeReport().toStdString();
}

// A download that fails names its cause, and the batch run ends with code 1.
TEST_F(WebDrawings, AFailedDownloadSaysWhy)
{
    quint16 closedPort = 0;
    {
        QTcpServer taken;
        ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
        closedPort = taken.serverPort();
    }
    const struct
    {
        QString address;
        const char* cause;
    } cases[] = {
        {m_web->url(QStringLiteral("missing.dxf")), "the server answered 404"},
        {QStringLiteral("http://127.0.0.1:%1/a.dxf").arg(closedPort), "Connection refused"},
    };
    writeScript(QStringLiteral("s.scr"), {QStringLiteral("QUIT")});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("s.scr")), c.address}));
        const std::string said = output();
        EXPECT_EQ(m_process.exitCode(), 1) << said;
        EXPECT_NE(said.find("Cannot find drawing " + c.address.toStdString() +
                            ". The download failed: " + c.cause),
                  std::string::npos)
            << said;
    }
}

// OPEN takes files: an address typed to it is named as given, never turned into a path.
TEST_F(WebDrawings, OpenGivenAWebAddressSaysItTakesFiles)
{
    const QString address = m_web->url(QStringLiteral("a.dxf"));
    writeScript(QStringLiteral("s.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("OPEN"), address,
                 QStringLiteral("QUIT")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("s.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("OPEN takes files, not web addresses: " + address.toStdString()),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("http:/127"), std::string::npos) << said;
}

} // namespace
