#pragma once
// Running the program itself headless on scripts and drawings, and reading the
// drawings it saves with the CAD library as another program would.

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbText.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <grp.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace e2etest
{

// What one entity of the saved drawing is, in a form the tests compare.
struct Shape
{
    std::string kind;
    std::vector<double> numbers;
};

class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        ASSERT_TRUE(m_runtime.isValid());
    }

    QString path(const QString& name) const { return m_scratch.filePath(name); }

    void writeScript(const QString& name, const QStringList& lines) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (const QString& line : lines)
            out << line << '\n';
    }

    // DXF lines from pairs of group code and value.
    static QStringList dxf(std::initializer_list<std::pair<int, const char*>> pairs)
    {
        QStringList lines;
        for (const auto& [code, value] : pairs)
            lines << QString::number(code) << QString::fromUtf8(value);
        return lines;
    }
    // The DXF lines of an entities section holding the given entities, then the end
    // of the file.
    static QStringList dxfEntitiesToEnd(const QStringList& entities)
    {
        return dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + dxf({{0, "ENDSEC"}, {0, "EOF"}});
    }
    // The DXF lines of a line on layer 0 from 0,0 to 10,5.
    static QStringList dxfLine()
    {
        return dxf({{0, "LINE"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {11, "10.0"}, {21, "5.0"}});
    }

    // A drawing with nothing in it, to start the program on.
    void writeEmptyDrawing(const QString& name) const { writeScript(name, dxfEntitiesToEnd({})); }

    // A 40 by 20 pixel picture of one colour in the scratch folder, to attach.
    void writePicture(const QString& name, Qt::GlobalColor colour) const
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path(name)));
    }

    // Starts the program on the arguments in the process, with its per-user folders in
    // the scratch folder and the extra "NAME=value" settings, without waiting for it.
    void launch(QProcess& process, const QStringList& arguments, const QStringList& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_scratch.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("TMPDIR"), m_scratch.path());
        environment.remove(QStringLiteral("VireoArgs"));
        environment.remove(QStringLiteral("VIREOQT_EXIT_AFTER_START"));
        for (const QString& pair : extra)
            environment.insert(pair.section(QLatin1Char('='), 0, 0),
                               pair.section(QLatin1Char('='), 1));
        prepareEnvironment(environment);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_scratch.path());
        process.start(QStringLiteral(VIREOQT_EXECUTABLE), arguments);
    }

    // With the administrator's rights no file permission stops a write: the program's
    // runs become an ordinary user's, who owns the scratch folders and the files given.
    void runAsOrdinaryUserOwning(const QStringList& files = {})
    {
        if (::geteuid() != 0)
            return;
        for (const QString& owned : QStringList{m_scratch.path(), m_runtime.path()} + files)
            EXPECT_EQ(::chown(QFile::encodeName(owned).constData(), 65534, 65534), 0) << owned.toStdString();
        m_process.setChildProcessModifier(
            []
            {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    _exit(99);
            });
    }

    // Waits up to ms for the file to exist.
    static bool waitForFile(const QString& file, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(file) && waited.elapsed() < ms)
            QThread::msleep(50);
        return QFileInfo::exists(file);
    }

    // Runs the program on the arguments with its per-user folders in the scratch
    // folder; true when it ended by itself with code 0.
    bool run(const QStringList& arguments)
    {
        launch(m_process, arguments);
        if (!m_process.waitForFinished(30000))
        {
            m_process.kill();
            m_process.waitForFinished();
            ADD_FAILURE() << "the program did not end; output:\n" << output();
            return false;
        }
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // Lists a LISP file in the start-up suite of the profile, as the application
    // registry keeps it; a first run makes the profile.
    void addToStartupSuite(const QString& lispFile)
    {
        writeScript(QStringLiteral("make-profile.scr"), {QStringLiteral("QUIT")});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("make-profile.scr"))}))
            << output();
        QString profileFile;
        for (QDirIterator it(path(QStringLiteral("config")), {QStringLiteral("profile.xml")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            profileFile = it.next();
        ASSERT_FALSE(profileFile.isEmpty());
        QFile profile(profileFile);
        ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
        QString settings = QString::fromUtf8(profile.readAll());
        profile.close();
        settings.replace(
            QStringLiteral("</settings>"),
            QStringLiteral("<group name=\"Applications\"><group name=\"Item0\">"
                           "<setting name=\"Name\" type=\"QString\" value=\"%1\"/>"
                           "<setting name=\"Type\" type=\"QString\" value=\"LISP\"/>"
                           "<setting name=\"Reasons\" type=\"QString\" value=\"STARTUP\"/>"
                           "<setting name=\"File\" type=\"QString\" value=\"%1\"/>"
                           "</group></group></settings>")
                .arg(lispFile));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        profile.write(settings.toUtf8());
    }

    // Runs the program on the arguments with the window probe preloaded, carrying out
    // the steps (joined by ';'); true when it ended by itself with code 0. The probe adds
    // to its report file, which probeReport() reads.
    bool runProbed(const QString& steps, const QStringList& arguments)
    {
        qputenv("LD_PRELOAD", E2E_WINDOW_PROBE);
        qputenv("VIREOQT_PROBE_REPORT", probeReportPath().toLocal8Bit());
        qputenv("VIREOQT_PROBE_STEPS", steps.toLocal8Bit());
        const bool ended = run(arguments);
        qunsetenv("LD_PRELOAD");
        qunsetenv("VIREOQT_PROBE_REPORT");
        qunsetenv("VIREOQT_PROBE_STEPS");
        return ended;
    }

    QString probeReportPath() const { return path(QStringLiteral("probe.txt")); }

    // All the probe wrote so far; empty when it wrote nothing.
    QString probeReport() const
    {
        QFile report(probeReportPath());
        return report.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(report.readAll())
                                                                  : QString();
    }

    // A test's last word on the run's environment.
    virtual void prepareEnvironment(QProcessEnvironment&) {}

    std::string output()
    {
        return (m_process.readAllStandardOutput() + m_process.readAllStandardError()).toStdString();
    }

    QTemporaryDir m_scratch;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

// A virtual X display (Xvfb) of its own for the runs of one test; ended with the object.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { stop(); }

    // False when the machine has no Xvfb or none would start.
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // A number another server took meanwhile makes this one end: the next is tried.
        const int first = 300 + int(QCoreApplication::applicationPid() % 500);
        for (int number = first; number < first + 20; ++number)
        {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFileInfo::exists(socket) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_xvfb.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x900x24")});
            if (!m_xvfb.waitForStarted(10000))
                return false;
            QElapsedTimer waited;
            waited.start();
            while (!QFileInfo::exists(socket) && waited.elapsed() < 10000 &&
                   m_xvfb.state() == QProcess::Running)
                QThread::msleep(50);
            if (m_xvfb.state() == QProcess::Running && QFileInfo::exists(socket))
            {
                m_name = QStringLiteral(":%1").arg(number);
                return true;
            }
            stop();
        }
        return false;
    }

    void stop()
    {
        if (m_xvfb.state() == QProcess::NotRunning)
            return;
        m_xvfb.kill();
        m_xvfb.waitForFinished(10000);
    }

    // The value for DISPLAY; empty until started.
    const QString& name() const { return m_name; }

private:
    QProcess m_xvfb;
    QString m_name;
};

// The CAD library as another program would use it to read the saved file.
class Reader
{
public:
    Reader()
    {
        odInitialize(nullptr);
        m_services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    }
    ~Reader()
    {
        m_services.release();
        odUninitialize();
    }

    // The model-space entities of the drawing, in drawing order.
    std::vector<Shape> shapes(const QString& fileName)
    {
        std::vector<Shape> found;
        OdDbDatabasePtr database = m_services->readFile(OdString(fileName.toStdWString().c_str()));
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        {
            OdDbEntityPtr entity = it->entity();
            if (OdDbLinePtr line = OdDbLine::cast(entity.get()); !line.isNull())
                found.push_back({"line",
                                 {line->startPoint().x, line->startPoint().y, line->endPoint().x,
                                  line->endPoint().y}});
            else if (OdDbCirclePtr circle = OdDbCircle::cast(entity.get()); !circle.isNull())
                found.push_back(
                    {"circle", {circle->center().x, circle->center().y, circle->radius()}});
            else if (OdDbPolylinePtr polyline = OdDbPolyline::cast(entity.get());
                     !polyline.isNull())
                found.push_back({"polyline", {double(polyline->numVerts())}});
            else if (OdDbRasterImagePtr image = OdDbRasterImage::cast(entity.get());
                     !image.isNull())
            {
                OdGePoint3d origin;
                OdGeVector3d u;
                OdGeVector3d v;
                image->getOrientation(origin, u, v);
                found.push_back({"image", {origin.x, origin.y, u.x, u.y, v.x, v.y}});
            }
            else if (OdDbTextPtr text = OdDbText::cast(entity.get()); !text.isNull())
                found.push_back(
                    {"text:" +
                         std::string(
                             QString::fromStdWString(text->textString().c_str()).toStdString()),
                     {text->position().x, text->position().y, text->height()}});
            else
                found.push_back({"other", {}});
        }
        return found;
    }

private:
    OdDbHostAppServicesPtr m_services;
};

inline void expectShapes(const std::vector<Shape>& actual, const std::vector<Shape>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].kind);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        ASSERT_EQ(actual[i].numbers.size(), expected[i].numbers.size());
        for (std::size_t k = 0; k < expected[i].numbers.size(); ++k)
            EXPECT_NEAR(actual[i].numbers[k], expected[i].numbers[k], 1e-9);
    }
}

} // namespace e2etest
