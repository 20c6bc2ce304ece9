// Font look-up and substitution of the host services: recorded substitutes in any
// letter case, alternate fonts per font type, the font style dialog asked once per
// missing font, and the bare file names handed back to the CAD library.

#include "CadLibTestSupport.h"

#include <TqCommandsBase/CTqDlgFontStyle.h>
#include <TqCommandsBase/StandInHooks.h>

#include <Tq/CTqTTFDatabase.h>
#include <Tq/StandInHooks.h>

#include <OdDb/OdTtfDescriptor.h>

#include <QApplication>
#include <QDialog>

#include <thread>

using namespace cadlibtest;

namespace
{
class FontSubstitutionTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        standin::commandsbase::fontStyleInput() = [this](CTqDlgFontStyle& dialog)
        {
            ++dialogs;
            dialog.SetFontFileName(dialogChoice);
        };
    }

    // A shape font file the kernel's type check accepts, found under its name.
    QString addShapeFont(const QString& name)
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("AutoCAD-86 shapes 1.0\r\n\x1a");
        services.found.insert(name, file);
        return file;
    }
    void answerDialog(int answer, const QString& choice = QString())
    {
        standin::kernel::dialogAnswers(QStringLiteral("FontStyle")).push(answer);
        dialogChoice = choice;
    }
    QStringList lines() const { return services.events.filter(QStringLiteral("line:")); }

    int dialogs = 0;
    QString dialogChoice;
};

OdString fontSubstText(const char* text)
{
    return OdString(CTqString(QString::fromUtf8(text)));
}
} // namespace

TEST_F(FontSubstitutionTest, AlternateFontIsRecordedAndAnnouncedOnce)
{
    addShapeFont(QStringLiteral("simplex.shx"));
    EXPECT_EQ(host.getSubstituteFont(fontSubstText("Foo"), kFontTypeShx),
              fontSubstText("simplex.shx"));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("line:Substituting [simplex.shx] for [Foo]")});

    // Any letter case finds the record: no second message, no dialog.
    EXPECT_EQ(host.getSubstituteFont(fontSubstText("FOO"), kFontTypeBig),
              fontSubstText("simplex.shx"));
    EXPECT_EQ(host.getPreferableFont(fontSubstText("foo"), kFontTypeTrueType),
              fontSubstText("simplex.shx"));
    CTqString mapped;
    EXPECT_TRUE(host.getMappedFont(CTqString(L"fOo"), mapped, false));
    EXPECT_EQ(mapped.toQString(), QStringLiteral("simplex.shx"));
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(dialogs, 0);
}

// A missing TrueType font takes FONTALT, a shape font, like a missing shape font
// does, and is told once.
TEST_F(FontSubstitutionTest, MissingTrueTypeFontTakesTheShapeAlternate)
{
    addShapeFont(QStringLiteral("simplex.shx"));
    EXPECT_EQ(host.getSubstituteFont(fontSubstText("zzmissing.ttf"), kFontTypeTrueType),
              fontSubstText("simplex.shx"));
    EXPECT_EQ(host.getSubstituteFont(fontSubstText("ZZMISSING.TTF"), kFontTypeTrueType),
              fontSubstText("simplex.shx"));
    EXPECT_EQ(lines(),
              QStringList{QStringLiteral("line:Substituting [simplex.shx] for [zzmissing.ttf]")});
    EXPECT_EQ(dialogs, 0);
}

TEST_F(FontSubstitutionTest, MissingFontWithoutUsableAlternate)
{
    struct Row
    {
        const char* what;
        OdFontType type;
        const char* name;
        const char* fontAlt; // FONTALT; the alternate is not found unless "simplex.shx"
        const char* bigFontAlt;
        int dialogAnswer; // -1: the dialog must not be shown
        const char* chosen;
        const char* expected;
        bool recorded;
    };
    const Row rows[] = {
        {"gdt is never substituted", kFontTypeShx, "GDT.SHX", "simplex.shx", "", -1, "", "", false},
        {"gdt without extension", kFontTypeShx, "gdt", "simplex.shx", "", -1, "", "", false},
        {"unspecified type", kFontTypeUnknown, "foo", "simplex.shx", "", -1, "", "", false},
        {"big font, no alternate, dialog cancelled", kFontTypeBig, "FOO", "simplex.shx", "", 0, "",
         "", true},
        {"alternate not found, dialog accepted", kFontTypeShx, "bar.shx", "nothere.shx", "", 1,
         "romans.shx", "romans.shx", true},
        {"dialog accepted with no file", kFontTypeShx, "baz", "nothere.shx", "", 1, "", "", true},
        {"alternate of the wrong type", kFontTypeBig, "qux", "", "simplex.ttf", 0, "", "", true},
    };
    QFile wrongType(path(QStringLiteral("simplex.ttf")));
    ASSERT_TRUE(wrongType.open(QIODevice::WriteOnly));
    wrongType.write("not a shape font");
    wrongType.close();
    services.found.insert(QStringLiteral("simplex.ttf"), wrongType.fileName());
    addShapeFont(QStringLiteral("simplex.shx"));

    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        OdStaticRxObject<CTqHostAppServicesImpl> fresh;
        services.host = &fresh;
        fresh.setFONTALT(fontSubstText(row.fontAlt));
        fresh.setBIGFONTALT(fontSubstText(row.bigFontAlt));
        dialogs = 0;
        standin::kernel::dialogAnswers(QStringLiteral("FontStyle")).clear();
        if (row.dialogAnswer >= 0)
            answerDialog(row.dialogAnswer, QString::fromUtf8(row.chosen));
        services.events.clear();

        EXPECT_EQ(fresh.getSubstituteFont(fontSubstText(row.name), row.type),
                  fontSubstText(row.expected));
        EXPECT_EQ(dialogs, row.dialogAnswer >= 0 ? 1 : 0);
        CTqString mapped;
        EXPECT_EQ(fresh.getMappedFont(CTqString(QString::fromUtf8(row.name)), mapped, false),
                  row.recorded);
        // A refused font is not asked about again.
        EXPECT_EQ(fresh.getSubstituteFont(fontSubstText(row.name), row.type),
                  fontSubstText(row.expected));
        EXPECT_EQ(dialogs, row.dialogAnswer >= 0 ? 1 : 0);
        const bool announced = row.recorded && *row.expected != '\0';
        EXPECT_EQ(lines().size(), announced ? 1 : 0);
    }
    services.host = &host;
}

TEST_F(FontSubstitutionTest, TrueTypeFamilyGetsAnEmptyUnrecordedSubstitute)
{
    CTqTTFDatabase* fonts = CTqTTFDatabase::instance();
    if (fonts == nullptr || fonts->getFamily(fontSubstText("DejaVu Sans")) == nullptr)
        GTEST_SKIP() << "no DejaVu Sans in the font configuration";
    EXPECT_TRUE(host.getSubstituteFont(fontSubstText("dejavu sans"), kFontTypeTrueType).isEmpty());
    CTqString mapped;
    EXPECT_FALSE(host.getMappedFont(CTqString(L"DEJAVU SANS"), mapped, false));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(FontSubstitutionTest, NoDialogWhileTheBatchPlotDialogIsModal)
{
    QDialog batchPlot;
    batchPlot.setObjectName(QStringLiteral("CTqDlgBatchPlot"));
    batchPlot.setModal(true);
    batchPlot.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &batchPlot);
    answerDialog(1, QStringLiteral("romans.shx"));
    host.setFONTALT(OdString());

    EXPECT_TRUE(host.getSubstituteFont(fontSubstText("FOO"), kFontTypeShx).isEmpty());
    EXPECT_EQ(dialogs, 0);
    CTqString mapped(L"x");
    EXPECT_TRUE(host.getMappedFont(CTqString(L"foo"), mapped, false));
    EXPECT_TRUE(mapped.empty());
}

TEST_F(FontSubstitutionTest, OffTheGuiThreadNothingIsAskedOrRecorded)
{
    host.setFONTALT(OdString());
    answerDialog(1, QStringLiteral("romans.shx"));
    OdString answer(L"unset");
    std::thread loader([this, &answer]
                       { answer = host.getSubstituteFont(fontSubstText("FOO"), kFontTypeShx); });
    loader.join();
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(dialogs, 0);
    CTqString mapped;
    EXPECT_FALSE(host.getMappedFont(CTqString(L"FOO"), mapped, false));
    // The next request on the GUI thread still asks.
    EXPECT_EQ(host.getSubstituteFont(fontSubstText("FOO"), kFontTypeShx),
              fontSubstText("romans.shx"));
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FontSubstitutionTest, PreferableFontIsTheBareFileNameFound)
{
    addShapeFont(QStringLiteral("txt.shx"));
    const QString ttf = path(QStringLiteral("arial.ttf"));
    QFile(ttf).open(QIODevice::WriteOnly);
    services.found.insert(QStringLiteral("arial.ttf"), ttf);

    struct Row
    {
        const char* name;
        OdFontType type;
        const char* expected;
    };
    const Row rows[] = {
        {"/drawings/fonts/txt.shx", kFontTypeShx, "txt.shx"},
        {"txt.shx", kFontTypeBig, "txt.shx"},
        {"txt.shx", kFontTypeTrueType, ""},
        {"arial.ttf", kFontTypeShx, ""},
        {"nothere.shx", kFontTypeShx, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(host.getPreferableFont(fontSubstText(row.name), row.type),
                  fontSubstText(row.expected));
    }
    EXPECT_EQ(services.searches.filter(QStringLiteral("/")).size(), 0);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(dialogs, 0);
    CTqString mapped;
    EXPECT_FALSE(host.getMappedFont(CTqString(L"nothere.shx"), mapped, false));
}

TEST_F(FontSubstitutionTest, EmptyNameIsAMissingFont)
{
    answerDialog(0);
    host.setFONTALT(OdString());
    EXPECT_TRUE(host.getPreferableFont(OdString(), kFontTypeShx).isEmpty());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FontSubstitutionTest, ProbeRecordsNothing)
{
    addShapeFont(QStringLiteral("txt.shx"));
    CTqString mapped;
    EXPECT_TRUE(host.getMappedFont(CTqString(L"txt.shx"), mapped, true));
    EXPECT_FALSE(host.getMappedFont(CTqString(L"txt.shx"), mapped, false));
    // A font nowhere is no answer of the probe: the alternate stands in only where a
    // substitution is recorded and told.
    EXPECT_FALSE(host.getMappedFont(CTqString(L"nowhere.shx"), mapped, true));
    EXPECT_FALSE(host.getMappedFont(CTqString(), mapped, true));
}

TEST_F(FontSubstitutionTest, FontTypeCheckIsCachedPerTypeAndExactPath)
{
    const QString file = addShapeFont(QStringLiteral("cached.shx"));
    EXPECT_EQ(host.ValidateFontTypeCached(kFontTypeShx, CTqString(file)), CTqUtils::ErrorType::kOk);
    QFile::remove(file);
    EXPECT_EQ(host.ValidateFontTypeCached(kFontTypeShx, CTqString(file)), CTqUtils::ErrorType::kOk);
    EXPECT_NE(host.ValidateFontTypeCached(kFontTypeBig, CTqString(file)), CTqUtils::ErrorType::kOk);
    EXPECT_NE(host.ValidateFontTypeCached(kFontTypeShx, CTqString(file.toUpper())),
              CTqUtils::ErrorType::kOk);
}

TEST_F(FontSubstitutionTest, FontMapFileAndTrueTypeDescriptor)
{
    EXPECT_TRUE(host.getFontMapFileName().isEmpty());
    EXPECT_EQ(host.getAlternateFontName(), host.getFONTALT());
    OdString untouched(L"keep");
    const OdTtfDescriptor nothing(fontSubstText("No Such Typeface Anywhere"), OdString());
    CTqTTFDatabase* fonts = CTqTTFDatabase::instance();
    if (fonts == nullptr || fonts->findByDescriptor(nothing, false) == nullptr)
    {
        EXPECT_FALSE(host.ttfFileNameByDescriptor(nothing, untouched));
        EXPECT_EQ(untouched, OdString(L"keep"));
    }
}
