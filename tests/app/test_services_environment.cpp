// The services object's answers about the environment once the CAD library runs: the
// extension open dialogs propose, the font names of the profile's font folders and
// of the TrueType database, and the solid modeller's identification.

#include "StartedServices.h"

#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqTTFDatabase.h>
#include <Tq/StandInHooks.h>
#include <TqCommandsBase/CTqDlgFontStyle.h>

#include <OdDb/OdModelerGeometryCreator.h>
#include <OdRoot/OdRxDictionary.h>

#include <QStringList>

namespace
{

// Each test runs against services the base fixture has started and asks them through these
// helpers. The helpers turn the answers into Qt lists, so a whole listing, its order and its
// repeats included, is compared in one expectation.
class ServicesEnvironment : public apptest::StartedServices
{
protected:
    // The resource values and the font configuration switch are shared by the whole process, so
    // they go back to their defaults here. Otherwise a case that set oldFormatOffered would change
    // the answers seen by the next test.
    void TearDown() override
    {
        standin::kernel::resources() = standin::kernel::ResourceValues();
        standin::kernel::setFontConfigFails(false);
        apptest::StartedServices::TearDown();
    }

    // Null when the profile manager is not the program's own implementation or has no current
    // profile, so callers assert the result before they set font paths on it.
    CTqSystemFilesImpl* systemFiles()
    {
        auto* manager = dynamic_cast<CTqProfileManagerImpl*>(m_services.GetTqProfileManager());
        CTqProfileImpl* profile = manager != nullptr ? manager->GetCurrentProfile() : nullptr;
        return profile != nullptr ? profile->GetSystemFilesImpl() : nullptr;
    }
    // Makes an empty file, enough for a listing that goes by name. Opening does not create
    // directories, so the parent folder must exist first. A failed assertion here leaves only this
    // helper, not the calling test.
    void touch(const QString& relative)
    {
        QFile file(m_scratch.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    }
    QStringList fonts(CTqSystemServices::_FontType kind)
    {
        QStringList names;
        for (const CTqString& name : m_services.GetAvailableFonts(kind))
            names << name.toQString();
        return names;
    }
    // Without a database the list is empty, so it can serve as the expected value whether or not
    // the font configuration loaded.
    QStringList trueTypeFamilies()
    {
        QStringList names;
        if (CTqTTFDatabase* database = CTqTTFDatabase::instance())
        {
            for (const OdString& family : database->getFamilyNames())
                names << CTqString(family).toQString();
        }
        return names;
    }
};

TEST_F(ServicesEnvironment, OpenDialogsProposeTheExtensionOfTheFilterIndex)
{
    CTqHostAppServices* host = m_services.GetHostAppServices();
    // Index 5 is the one row pair where the flag matters: ".qvx" when the old format is offered,
    // ".dwg" when it is not. Index 6 gives ".dwg" either way.
    const struct
    {
        int index;
        bool oldFormatOffered;
        const char* extension;
    } cases[] = {
        {0, false, ".dwg"}, {1, false, ".dxf"}, {2, false, ".dwf"}, {3, false, ".dws"},
        {4, false, ".dwt"}, {5, false, ".dwg"}, {5, true, ".qvx"},  {6, false, ".dwg"},
        {6, true, ".dwg"},
    };
    for (const auto& c : cases)
    {
        standin::kernel::resources().oldFormatOffered = c.oldFormatOffered;
        host->setOPENFILTERINDEX(c.index);
        EXPECT_EQ(m_services.GetOpenDefaultExtension().toQString(), QLatin1String(c.extension))
            << "index " << c.index << " offered " << c.oldFormatOffered;
    }
}

TEST_F(ServicesEnvironment, ShapeFontsComeFromEveryFontFolderSortedAndRepeated)
{
    CTqSystemFilesImpl* files = systemFiles();
    ASSERT_NE(files, nullptr);
    // A directory whose name ends in ".shx"; the expected list leaves it out, so the extension
    // alone does not make a font.
    folder(QStringLiteral("fonts1/sub.shx"));
    folder(QStringLiteral("fonts2"));
    for (const char* name : {"fonts1/txt.shx", "fonts1/ROMANS.SHX", "fonts1/arial.ttf",
                             "fonts1/simplex.shx", "fonts2/txt.shx", "fonts2/gdt.shx"})
        touch(QString::fromLatin1(name));
    // The missing folder stands between two real ones to show that it is skipped without ending
    // the search.
    files->SetFontsPath({CTqString(folder(QStringLiteral("fonts1"))),
                         CTqString(m_scratch.filePath(QStringLiteral("missing"))),
                         CTqString(folder(QStringLiteral("fonts2")))});

    // Sorting is done within each folder, not over the whole list: "gdt.shx" of the second folder
    // follows "txt.shx" of the first, and "txt.shx" appears twice.
    const QStringList shapes = {QStringLiteral("ROMANS.SHX"), QStringLiteral("simplex.shx"),
                                QStringLiteral("txt.shx"), QStringLiteral("gdt.shx"),
                                QStringLiteral("txt.shx")};
    EXPECT_EQ(fonts(CTqSystemServices::kShapeFonts), shapes);
    EXPECT_EQ(fonts(CTqSystemServices::kShapeAndTrueTypeFonts), shapes + trueTypeFamilies());
    EXPECT_EQ(fonts(CTqSystemServices::kTrueTypeFonts), trueTypeFamilies());
    // A kind outside the three used above gives an empty list, not an error.
    EXPECT_TRUE(fonts(static_cast<CTqSystemServices::_FontType>(3)).isEmpty());
}

// The missing-font dialog offers the shape fonts found, each once, and still takes a
// typed name.
TEST_F(ServicesEnvironment, TheMissingFontDialogOffersTheFontsFound)
{
    CTqSystemFilesImpl* files = systemFiles();
    ASSERT_NE(files, nullptr);
    const QString first = folder(QStringLiteral("offered1"));
    const QString second = folder(QStringLiteral("offered2"));
    for (const char* name : {"offered1/txt.shx", "offered1/romans.shx", "offered2/txt.shx"})
        touch(QString::fromLatin1(name));
    files->SetFontsPath({CTqString(first), CTqString(second)});

    CTqDlgFontStyle dialog(1, QStringLiteral("gone.shx"));
    // "txt.shx" lies in both folders but is offered once, and the merged list is sorted, unlike
    // the raw listing of the services.
    EXPECT_EQ(dialog.GetOfferedFonts(),
              (QStringList{QStringLiteral("romans.shx"), QStringLiteral("txt.shx")}));
    EXPECT_TRUE(dialog.GetFontFileName().isEmpty()) << "nothing is chosen for the user";
    dialog.SetFontFileName(QStringLiteral("other.shx"));
    EXPECT_EQ(dialog.GetFontFileName(), QStringLiteral("other.shx"));
}

TEST_F(ServicesEnvironment, WithoutTrueTypeDatabaseOnlyShapeFontsAreListed)
{
    CTqSystemFilesImpl* files = systemFiles();
    ASSERT_NE(files, nullptr);
    touch(QStringLiteral("install/txt.shx"));
    files->SetFontsPath({CTqString(folder(QStringLiteral("install")))});
    // The switch is thrown after the library has started, so the listing has to cope with a
    // database that is absent at the time of the call.
    standin::kernel::setFontConfigFails(true);
    EXPECT_EQ(fonts(CTqSystemServices::kShapeAndTrueTypeFonts), QStringList{"txt.shx"});
    EXPECT_TRUE(fonts(CTqSystemServices::kTrueTypeFonts).isEmpty());
}

TEST_F(ServicesEnvironment, TrueTypeFamiliesAreListedOnceEach)
{
    const QStringList families = trueTypeFamilies();
    EXPECT_EQ(families.size(), QSet<QString>(families.begin(), families.end()).size());
}

TEST_F(ServicesEnvironment, ModellerIsIdentifiedByItsClassName)
{
    EXPECT_EQ(m_services.GetModelerManufacture(), 0);
    const struct
    {
        const wchar_t* className;
        int identification;
    } cases[] = {{L"OdModelerGeometryCreatorABImpl", 1},
                 {L"OdSpaModelerCreatorImpl", 2},
                 {L"SomeOtherModelerCreator", 3}};
    for (const auto& c : cases)
    {
        OdRxClass* service = newOdRxClass(OdString(c.className), OdRxObject::desc());
        // The modeller is recognised from the class registered under this name. The entry is
        // removed before the class is deleted, as the registry would otherwise keep a pointer to a
        // destroyed class.
        odrxSysRegistry()->putAt(OdString(L"OdModelerGeometryCreator"), service);
        EXPECT_EQ(m_services.GetModelerManufacture(), c.identification);
        odrxSysRegistry()->remove(OdString(L"OdModelerGeometryCreator"));
        deleteOdRxClass(service);
    }
    EXPECT_EQ(m_services.GetModelerManufacture(), 0);
}

} // namespace
