// Application services: the output recorder, the application gate, the last new
// drawing template and the default scale list written as XML.

#include <TqCommandsBase/StandInHooks.h>
#include <TqCommandsBase/TqCommandsBase.h>

#include <Tq/CTqCIPRecorder.h>

#include <StandIn/Reset.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace
{

// The reset after each test drops scripted answers such as the last template. It does not clear
// the registered gate, so a test that sets one has to unset it.
class AppServices : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

// Keeps a single file name whatever workspace is passed, so a null workspace will do, and answers
// the note editor call with a fixed code without touching its arguments.
class FakeGate : public CTqVIREOQTGate
{
public:
    int GetNoteEditor(OdEdCommandContext*, OdSmartPtr<OdDbEntity>&, int, int, const CTqString&,
                      std::vector<CTqTracker*>*, const OdGePlane*, bool) override
    {
        return 5100;
    }
    void SetWorkspaceFileName(CTqUIWorkspace*, const CTqString& fileName) override
    {
        m_fileName = fileName;
    }
    CTqString GetWorkspaceFileName(CTqUIWorkspace*) override { return m_fileName; }

private:
    CTqString m_fileName;
};

// The attributes stay as text so that tests compare exactly what was written, not a parsed number.
struct ReadScale
{
    QString name;
    QString paper;
    QString drawing;
};

// Reads the scales back in file order. The checks are EXPECT ones because gtest's ASSERT macros
// return without a value and cannot be used in a function that returns one.
std::vector<ReadScale> readScaleList(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<ReadScale> scales;
    while (xml.readNextStartElement())
    {
        // Going on without skipping leaves the reader inside the root, so the next call finds its
        // first child.
        if (xml.name() == QLatin1String("ScaleList"))
            continue;
        EXPECT_EQ(xml.name(), QLatin1String("Scale"));
        const auto a = xml.attributes();
        scales.push_back({a.value(QLatin1String("name")).toString(),
                          a.value(QLatin1String("paperUnits")).toString(),
                          a.value(QLatin1String("drawingUnits")).toString()});
        // Moves to the end of this scale so that the next call finds its sibling. At the root's
        // end tag the call returns false and the loop stops.
        xml.skipCurrentElement();
    }
    // The loop also ends on malformed XML, so only this check tells a broken file from a complete
    // one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return scales;
}

TEST_F(AppServices, OutputRecorderIsOnePerProcess)
{
    CTqCIPRecorder* recorder = GetCIPOutputRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(GetCIPOutputRecorder(), recorder);
}

TEST_F(AppServices, GateIsKeptAcrossResets)
{
    FakeGate gate;
    SetTqVIREOQTGate(&gate);
    standin::resetAll();
    // The gate lives in a static that only SetTqVIREOQTGate writes, so the reset above leaves it
    // in place.
    ASSERT_EQ(standin::commandsbase::vireoqtGate(), &gate);
    CTqVIREOQTGate* reached = standin::commandsbase::vireoqtGate();
    reached->SetWorkspaceFileName(nullptr, CTqString("/ws/main.cuix"));
    EXPECT_EQ(reached->GetWorkspaceFileName(nullptr).toQString(), QStringLiteral("/ws/main.cuix"));
    // The registry holds a plain pointer to a local object, so it must be cleared before the gate
    // goes out of scope.
    SetTqVIREOQTGate(nullptr);
    EXPECT_EQ(standin::commandsbase::vireoqtGate(), nullptr);
}

TEST_F(AppServices, LastTemplateIsEmptyUntilScripted)
{
    // Both strings start out filled, so finding them empty shows that the call overwrote them.
    CTqString folder("x");
    CTqString name("y");
    GetLastNewFileTemplatePath(CTqString("Default"), folder, name);
    EXPECT_TRUE(folder.empty());
    EXPECT_TRUE(name.empty());

    // The hook returns a reference, and the assignment scripts what the next call answers.
    standin::commandsbase::lastTemplate() = {QStringLiteral("/t"), QStringLiteral("a.dwt")};
    GetLastNewFileTemplatePath(CTqString("Default"), folder, name);
    EXPECT_EQ(folder.toQString(), QStringLiteral("/t"));
    EXPECT_EQ(name.toQString(), QStringLiteral("a.dwt"));
}

TEST_F(AppServices, DefaultScaleListIsWrittenAsXml)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The support folder does not exist yet on a first start.
    const QString path = scratch.path() + QStringLiteral("/26/Support/scalelist.xml");
    const CTqScaleList list;
    // Saving has to create the missing parent folders itself, as nothing here makes them.
    ASSERT_TRUE(list.SaveScaleList(CTqString(path)));

    const std::vector<ReadScale> scales = readScaleList(path);
    ASSERT_EQ(scales.size(), list.GetScales().size());
    // Guards the front() call below, which is undefined on an empty vector.
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales.front().name, QStringLiteral("1:1"));
    for (const ReadScale& s : scales)
    {
        if (s.name == QLatin1String("1:100"))
        {
            // The name splits into its two sides: 1 paper unit for 100 drawing units.
            EXPECT_EQ(s.paper, QStringLiteral("1"));
            EXPECT_EQ(s.drawing, QStringLiteral("100"));
        }
    }
}

// Covers three targets that must fail: a folder at the file's own path, a plain file where a
// parent folder is needed, and an empty path.
TEST_F(AppServices, ScaleListThatCannotBeWrittenLeavesTheTargetAlone)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // A folder in the way of the file.
    const QString blocked = scratch.path() + QStringLiteral("/scalelist.xml");
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(CTqScaleList().SaveScaleList(CTqString(blocked)));
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // A file in the way of the folder.
    QFile plain(scratch.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("keep");
    plain.close();
    EXPECT_FALSE(
        CTqScaleList().SaveScaleList(CTqString(plain.fileName() + QStringLiteral("/s.xml"))));
    EXPECT_FALSE(CTqScaleList().SaveScaleList(CTqString("")));
    // Reopened only after the failed saves, to show that the file in the way still has its
    // content.
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("keep"));
}

} // namespace
