// Start folders of the program's file dialogs: what a confirmed dialog leaves in the
// LAST...FOLDER variables, SAVENAME and the last-used folder, where the next dialog of
// each kind opens, the current folder under REMEMBERFOLDERS 1 until the first
// confirmation, the profile's folders standing in for empty variables, and the save
// dialog's own rule.

#include "StartedServices.h"

#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemFiles.h>

#include <QDir>

namespace
{

using Kind = CTqSystemServices::InitialDir;

class InitialDirs : public apptest::StartedServices
{
protected:
    void SetUp() override
    {
        StartedServices::SetUp();
        m_host = m_services.GetHostAppServices();
        m_profile = m_services.GetTqProfileManager()->ProfileGetCurrent();
        ASSERT_NE(m_profile, nullptr);
        CTqSystemFiles* files = m_profile->GetSystemFiles();
        files->SetDrawingsPath({CTqString(folder(QStringLiteral("drawings"))),
                                CTqString(folder(QStringLiteral("drawings2")))});
        files->SetSupportPath({CTqString(folder(QStringLiteral("support"))),
                               CTqString(folder(QStringLiteral("support2")))});
        files->SetXRefPath(CTqString(folder(QStringLiteral("xrefs"))));
        m_host->setREMEMBERFOLDERS(0);
    }

    QString startFolder(Kind kind, const CTqFileData* fileData = nullptr,
                        const CTqString& given = CTqString(L"given")) const
    {
        CTqString folder = given;
        m_services.GetInitialDirPath(kind, folder, fileData);
        return folder.toQString();
    }

    static QString text(const OdString& value) { return CTqString(value).toQString(); }
    static void writeTemplate(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("  0\nEOF\n");
    }

    CTqHostAppServices* m_host = nullptr;
    CTqProfile* m_profile = nullptr;
};

// Each kind writes its own variable; only open and save move the last-used folder,
// and only save sets SAVENAME, to the path unchanged.
TEST_F(InitialDirs, ConfirmedDialogStoresTheFolderOfTheChosenFile)
{
    const struct
    {
        Kind kind;
        OdString (CTqHostAppServices::*variable)() const;
        bool lastUsed;
    } cases[] = {
        {CTqSystemServices::kOpenDrawing, &CTqHostAppServices::getLASTOPENFOLDER, true},
        {CTqSystemServices::kAttachXref, &CTqHostAppServices::getLASTATTACHFOLDER, false},
        {CTqSystemServices::kInsertDrawing, &CTqHostAppServices::getLASTINSERTFOLDER, false},
        {CTqSystemServices::kLoadShape, &CTqHostAppServices::getLASTSHAPEFOLDER, false},
        {CTqSystemServices::kRunScript, &CTqHostAppServices::getLASTSCRIPTFOLDER, false},
        {CTqSystemServices::kLoadLISP, &CTqHostAppServices::getLASTLISPFOLDER, false},
        {CTqSystemServices::kSaveDrawing, &CTqHostAppServices::getLASTOPENFOLDER, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        m_services.SetInitialDirPath(CTqSystemServices::kOpenDrawing, CTqString(L"/before/x.dwg"));
        m_host->setSAVENAME(OdString(L"unchanged"));
        m_services.SetInitialDirPath(c.kind, CTqString(L"/a/b/c.dwg"));
        EXPECT_EQ(text((m_host->*c.variable)()), QStringLiteral("/a/b/"));
        EXPECT_EQ(m_services.GetLastUsedFolder().toQString(),
                  c.lastUsed ? QStringLiteral("/a/b/") : QStringLiteral("/before/"));
        EXPECT_EQ(text(m_host->getSAVENAME()), c.kind == CTqSystemServices::kSaveDrawing
                                                   ? QStringLiteral("/a/b/c.dwg")
                                                   : QStringLiteral("unchanged"));
    }
}

TEST_F(InitialDirs, ChosenFolderRootRelativeAndEmptyPaths)
{
    const struct
    {
        const char* chosen;
        QString folder;
    } cases[] = {
        // A chosen folder is remembered by the folder that holds it.
        {"/a/b/", QStringLiteral("/a/")},
        {"/a/./b/../c.dwg", QStringLiteral("/a/")},
        {"/c.dwg", QStringLiteral("/")},
        {"c.dwg", QDir::currentPath() + QLatin1Char('/')},
        // Nothing chosen clears the folders.
        {"", QString()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        m_services.SetInitialDirPath(CTqSystemServices::kSaveDrawing, CTqString(L"/x/y.dwg"));
        m_services.SetInitialDirPath(CTqSystemServices::kOpenDrawing,
                                     CTqString(QString::fromLatin1(c.chosen)));
        EXPECT_EQ(text(m_host->getLASTOPENFOLDER()), c.folder);
        EXPECT_EQ(m_services.GetLastUsedFolder().toQString(), c.folder);
    }
}

// A kind the program does not know only counts as a confirmed dialog.
TEST_F(InitialDirs, UnknownKindOnlySetsTheFlagAndLeavesTheCallersFolder)
{
    const auto unknown = static_cast<Kind>(8);
    EXPECT_FALSE(m_services.IsInitialDirSet());
    m_services.SetInitialDirPath(unknown, CTqString(L"/a/b/c.dwg"));
    EXPECT_TRUE(m_services.IsInitialDirSet());
    EXPECT_TRUE(m_services.GetLastUsedFolder().empty());
    EXPECT_EQ(text(m_host->getLASTOPENFOLDER()), QString());
    EXPECT_EQ(startFolder(unknown), QStringLiteral("given"));
    // A save dialog without the drawing's file data leaves it too.
    EXPECT_EQ(startFolder(CTqSystemServices::kSaveDrawing), QStringLiteral("given"));
}

// Empty variables: open and insert start in the first drawings folder, attach in the
// external-reference folder, shape, script and LISP in the first support folder.
TEST_F(InitialDirs, EmptyVariablesFallBackToTheProfilesFolders)
{
    const QString drawings = folder(QStringLiteral("drawings")) + QLatin1Char('/');
    const QString support = folder(QStringLiteral("support")) + QLatin1Char('/');
    const struct
    {
        Kind kind;
        QString folder;
    } cases[] = {
        {CTqSystemServices::kOpenDrawing, drawings},
        {CTqSystemServices::kAttachXref, folder(QStringLiteral("xrefs")) + QLatin1Char('/')},
        {CTqSystemServices::kInsertDrawing, drawings},
        {CTqSystemServices::kLoadShape, support},
        {CTqSystemServices::kRunScript, support},
        {CTqSystemServices::kLoadLISP, support},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(startFolder(c.kind), c.folder);
        m_services.SetInitialDirPath(c.kind, CTqString(L"/kept/s.scr"));
        EXPECT_EQ(startFolder(c.kind), QStringLiteral("/kept/"));
    }
}

// REMEMBERFOLDERS 1: the current folder until any dialog has been confirmed, then the
// remembered folders, whatever the kind confirmed.
TEST_F(InitialDirs, RememberFoldersStartsInTheCurrentFolderUntilTheFirstConfirmation)
{
    m_host->setLASTSCRIPTFOLDER(OdString(L"/scripts/"));
    m_host->setLASTOPENFOLDER(OdString(L"/drawings/"));
    m_host->setREMEMBERFOLDERS(1);
    const QString current = QDir::currentPath() + QLatin1Char('/');
    EXPECT_EQ(startFolder(CTqSystemServices::kRunScript), current);
    EXPECT_EQ(startFolder(CTqSystemServices::kOpenDrawing), current);

    m_services.SetInitialDirPath(CTqSystemServices::kLoadShape, CTqString(L"/shapes/a.shx"));
    EXPECT_EQ(startFolder(CTqSystemServices::kRunScript), QStringLiteral("/scripts/"));
    EXPECT_EQ(startFolder(CTqSystemServices::kOpenDrawing), QStringLiteral("/drawings/"));
}

TEST_F(InitialDirs, SaveDialogOfANeverSavedDrawing)
{
    const QString drawings = folder(QStringLiteral("drawings")) + QLatin1Char('/');
    CTqFileDataPtr untitled = CTqFileData::Create(CTqFileData::GetAutoName());
    ASSERT_TRUE(untitled->IsUntitled());
    // No last-used folder yet.
    EXPECT_EQ(startFolder(CTqSystemServices::kSaveDrawing, untitled.get()), drawings);

    // REMEMBERFOLDERS plays no part in a save dialog.
    m_host->setREMEMBERFOLDERS(1);
    m_services.SetInitialDirPath(CTqSystemServices::kOpenDrawing, CTqString(L"/last/a.dxf"));
    EXPECT_EQ(startFolder(CTqSystemServices::kSaveDrawing, untitled.get()),
              QStringLiteral("/last/"));
    // Other kinds do not move the last-used folder.
    m_services.SetInitialDirPath(CTqSystemServices::kRunScript, CTqString(L"/scripts/a.scr"));
    EXPECT_EQ(startFolder(CTqSystemServices::kSaveDrawing, untitled.get()),
              QStringLiteral("/last/"));

    // The system preference sends it to the drawings folder.
    m_profile->GetPreferences()->System()->SetUseDefaultFileLocationSetting(1);
    EXPECT_EQ(startFolder(CTqSystemServices::kSaveDrawing, untitled.get()), drawings);
}

// A drawing with a file of its own: the dialog opens beside it, and a folder deleted
// since is made again.
TEST_F(InitialDirs, SaveDialogOfASavedDrawingStartsInItsFolder)
{
    m_services.SetInitialDirPath(CTqSystemServices::kOpenDrawing, CTqString(L"/last/a.dxf"));
    const QString gone = m_scratch.filePath(QStringLiteral("gone/deeper"));
    CTqFileDataPtr saved = CTqFileData::Create(CTqString(gone + QStringLiteral("/plan.dxf")));
    saved->SetFileType(CTqFileData::kDXF);
    ASSERT_FALSE(saved->IsUntitled());
    EXPECT_EQ(startFolder(CTqSystemServices::kSaveDrawing, saved.get()), gone + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(gone).isDir());
}

} // namespace

// The template dialog of a new drawing opens in the profile's template folder, on the
// default template when that file is there; it remembers nothing.
TEST_F(InitialDirs, NewDrawingTemplateDialogStartsOnTheDefaultTemplate)
{
    CTqSystemFiles* files = m_profile->GetSystemFiles();
    const QString templates = folder(QStringLiteral("templates"));
    files->SetTemplateDWGPath(CTqString(templates));
    files->SetSmartNewTemplateFile(CTqString());
    m_host->setZVTEMPLATE(OdString(L"metric.dwt"));
    const QString inFolder = QDir::toNativeSeparators(templates + QStringLiteral("/metric.dwt"));
    const struct
    {
        const char* name;
        bool templateThere;
        const char* startUpName;
        QString expected;
    } cases[] = {
        {"no template", false, "metric.dwt", QDir::toNativeSeparators(templates) + QDir::separator()},
        {"the start-up template", true, "metric.dwt", inFolder},
        {"a name that leaves the folder", true, "../templates/metric.dwt", inFolder},
        {"another start-up name", true, "other.dwt",
         QDir::toNativeSeparators(templates) + QDir::separator()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(templates + QStringLiteral("/metric.dwt"));
        if (c.templateThere)
            writeTemplate(templates + QStringLiteral("/metric.dwt"));
        m_host->setZVTEMPLATE(OdString(CTqString(QString::fromLatin1(c.startUpName))));
        EXPECT_EQ(startFolder(CTqSystemServices::kNewDrawingTemplate), c.expected);
    }
    // The default template the profile names wins where it is.
    const QString chosen = folder(QStringLiteral("elsewhere")) + QStringLiteral("/house.dwt");
    writeTemplate(chosen);
    files->SetSmartNewTemplateFile(CTqString(chosen));
    EXPECT_EQ(startFolder(CTqSystemServices::kNewDrawingTemplate), QDir::toNativeSeparators(chosen));
    m_services.SetInitialDirPath(CTqSystemServices::kNewDrawingTemplate, CTqString(L"/a/b/c.dwt"));
    EXPECT_EQ(text(m_host->getLASTOPENFOLDER()), QString());
}
