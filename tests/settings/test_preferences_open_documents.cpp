// Preferences and the recent drawings against real open documents: the output line count
// of every open document, the plot-settings group of the active layout, and the recent
// drawings as document-manager and editor reactor.

#include "../documents/DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqRecentFilesImpl.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/CTqFileData.h>

#include <OdDb/OdEditorImpl.h>

#include <QTextDocument>

#include <memory>

using namespace documentstest;

namespace
{

class OpenDocumentsTest : public DocInitFixture
{
protected:
    CTqDocumentImpl* open(const QString& name)
    {
        return dynamic_cast<CTqDocumentImpl*>(
            manager.OpenDocument(CTqString(writeDxf(name)), nullptr, 0UL, OdString()));
    }
    CTqDocumentImpl* newDocument()
    {
        return dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    }
    static CTqDatabaseImpl* drawingOf(CTqDocumentImpl* document)
    {
        return dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
    }
    static QStringList names(const CTqRecentFiles& recent)
    {
        QStringList list;
        for (const CTqString& name : recent.GetFileNames())
            list << QFileInfo(name.toQString()).fileName();
        return list;
    }

    CTqPreferencesImpl preferences;
};

// A manager whose fixed profile keeps its file in the test's folder.
class RecentFilesManager : public CTqProfileManagerImpl
{
public:
    using CTqProfileManagerImpl::RegisterRecentFiles;
    using CTqProfileManagerImpl::UnregisterRecentFiles;

    CTqRecentFilesImpl* MakeFixed(const QString& file)
    {
        QFile(file).open(QIODevice::WriteOnly);
        m_fixed = std::make_unique<CTqProfileImpl>(CTqString(file), true);
        return m_fixed->GetRecentFilesImpl();
    }
};

TEST_F(OpenDocumentsTest, OutputLineCountLimitsEveryOpenDocumentWithoutBounds)
{
    // With nothing open the value is only stored.
    preferences.System()->SetOutputMaxLineCount(70);
    EXPECT_EQ(preferences.System()->GetOutputMaxLineCount(), 70);

    std::vector<CTqDocumentImpl*> documents = {open(QStringLiteral("a.dxf")),
                                               open(QStringLiteral("b.dxf")), newDocument()};
    for (CTqDocumentImpl* document : documents)
        ASSERT_NE(document, nullptr);
    preferences.System()->SetOutputMaxLineCount(50);
    for (CTqDocumentImpl* document : documents)
        EXPECT_EQ(document->GetOutputContent()->maximumBlockCount(), 50);

    // Below the bounds a new document applies to itself.
    preferences.System()->SetOutputMaxLineCount(10);
    for (CTqDocumentImpl* document : documents)
        EXPECT_EQ(document->GetOutputContent()->maximumBlockCount(), 10);
}

TEST_F(OpenDocumentsTest, PlotSettingsFollowTheActiveLayout)
{
    CTqPreferencesPlotSettings* model = preferences.PlotSettings();
    CTqDocumentImpl* document = open(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(preferences.PlotSettings(), model);

    drawingOf(document)->setTILEMODE(false);
    CTqPreferencesPlotSettings* paper = preferences.PlotSettings();
    EXPECT_NE(paper, model);
    drawingOf(document)->setTILEMODE(true);
    EXPECT_EQ(preferences.PlotSettings(), model);

    // The two groups are the model-space and paper-space groups of the container.
    CTqSettingsImpl::OnCreate();
    CTqSettingsImpl store(QSettings::UserScope, CTqString(path(QStringLiteral("p.xml"))), false);
    paper->SetPlotCfgName(CTqString(L"paper device"));
    preferences.Save(&store);
    EXPECT_TRUE(store.HasGroup(CTqString(L"preferences_plotsettings_paper")));
    EXPECT_EQ(store.Read<QString>(CTqString(L"preferences_plotsettings_paper"),
                                  CTqString(L"PlotCfgName")),
              QStringLiteral("paper device"));
}

TEST_F(OpenDocumentsTest, OpenedDrawingsGoFirstAndNewUnsavedOnesAreNotListed)
{
    CTqRecentFilesImpl recent;
    manager.AddReactor(&recent);
    open(QStringLiteral("one.dxf"));
    open(QStringLiteral("two.dxf"));
    newDocument();
    EXPECT_EQ(names(recent), QStringList({"two.dxf", "one.dxf"}));

    // Opening a listed drawing again moves it to the front.
    open(QStringLiteral("one.dxf"));
    EXPECT_EQ(names(recent), QStringList({"one.dxf", "two.dxf"}));
    manager.RemoveReactor(&recent);
}

TEST_F(OpenDocumentsTest, SavesOfOpenDrawingsAreListedOthersAreNot)
{
    CTqRecentFilesImpl recent;
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    const QString saved = writeDxf(QStringLiteral("saved.dxf"));
    recent.saveComplete(drawingOf(document), OdString(CTqString(saved)));
    EXPECT_EQ(names(recent), QStringList({"saved.dxf"}));

    // A drawing without a document (read by a command, say) leaves the list alone.
    OdDbDatabasePtr loose = host.createDatabase(true);
    recent.saveComplete(loose.get(), OdString(CTqString(writeDxf(QStringLiteral("x.dxf")))));
    EXPECT_EQ(names(recent), QStringList({"saved.dxf"}));
}

TEST_F(OpenDocumentsTest, TheFixedProfileListHearsOpeningsAndSavesWhileRegistered)
{
    RecentFilesManager profiles;
    CTqRecentFilesImpl* recent = profiles.MakeFixed(path(QStringLiteral("profile_fixed.xml")));
    ASSERT_NE(recent, nullptr);
    profiles.RegisterRecentFiles();
    CTqDocumentImpl* document = open(QStringLiteral("opened.dxf"));
    ASSERT_NE(document, nullptr);
    const QString saved = writeDxf(QStringLiteral("saved.dxf"));
    odedEditor()->fire_saveComplete(drawingOf(document), OdString(CTqString(saved)));
    EXPECT_EQ(names(*recent), QStringList({"saved.dxf", "opened.dxf"}));

    profiles.UnregisterRecentFiles();
    open(QStringLiteral("later.dxf"));
    odedEditor()->fire_saveComplete(drawingOf(document), OdString(CTqString(path("x.dxf"))));
    EXPECT_EQ(names(*recent), QStringList({"saved.dxf", "opened.dxf"}));

    // The manager's end takes the list off both sources even without the stop.
    profiles.RegisterRecentFiles();
}

} // namespace
