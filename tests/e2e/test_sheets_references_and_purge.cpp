// Sheets, what a drawing refers to outside itself, and PURGE, run by scripts in the
// program itself: each sheet command is its own undo step, a drawing's external
// references and unreadable images are told as it opens, PURGE removes unused blocks
// with what only they used, and numbers shown to the person follow the drawing's units.

#include "E2eSession.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayout.h>

#include <QDir>

using namespace e2etest;

namespace
{

QString fixture(const char* name)
{
    return QStringLiteral(TQ_INTERCHANGE_READER).section(QLatin1Char('/'), 0, -2) +
           QStringLiteral("/fixtures/") + QLatin1String(name);
}

class SheetsAndReferences : public ProgramRun
{
protected:
    // The names of the drawing's sheets (the model layout left out), sorted.
    QStringList sheetNames(const QString& file)
    {
        odInitialize(nullptr);
        QStringList names;
        {
            auto services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
            OdDbDatabasePtr database = services->readFile(OdString(file.toStdWString().c_str()));
            OdDbDictionaryPtr layouts =
                OdDbDictionary::cast(database->getLayoutDictionaryId().safeOpenObject().get());
            for (const auto& [key, id] : layouts->entries())
            {
                OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
                if (!layout.isNull() && layout->getBlockTableRecordId() != database->getModelSpaceId())
                    names << QString::fromWCharArray(layout->getLayoutName().c_str());
            }
        }
        odUninitialize();
        names.sort();
        return names;
    }
    // The saved drawing's text, its lines ended by line feeds alone.
    QString savedText(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'))
                   : QString();
    }
};

// UNDO 1 after a sheet command takes back that command alone: the line drawn before it
// stays, whichever sheet command it was.
TEST_F(SheetsAndReferences, EachSheetCommandIsItsOwnUndoStep)
{
    struct Case
    {
        const char* what;
        QStringList command;
        QStringList sheetsAfterUndo;
    };
    const QString control = QStringLiteral("_.SHEET_CONTROL");
    const Case cases[] = {
        {"new", {control, "_NEW", "S2"}, {"Layout1"}},
        {"rename", {control, "_RENAME", "Layout1", "Plan"}, {"Layout1"}},
        {"copy", {control, "_COPY", "Layout1", "Copy", "1"}, {"Layout1"}},
        {"activate", {control, "_ACTIVATE", "Layout1"}, {"Layout1"}},
    };
    for (const Case& c : cases)
    {
        const QString saved = path(QStringLiteral("undone %1.dxf").arg(QLatin1String(c.what)));
        writeScript(QStringLiteral("undo.scr"),
                    QStringList{"FILEDIA", "0", "LINE", "0,0", "10,0", ""} + c.command +
                        QStringList{"UNDO", "1", "_SAVEAS", saved, "QUIT"});
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("undo.scr"))})) << output();
        {
            Reader reader;
            expectShapes(reader.shapes(saved), {{"line", {0, 0, 10, 0}}});
        }
        EXPECT_EQ(sheetNames(saved), c.sheetsAfterUndo) << c.what << "\n" << output();
    }
}

// A sheet name is held to the rules of other symbol names, from a script as from the
// tab: the refusal says why and the drawing keeps its sheets.
TEST_F(SheetsAndReferences, SheetNamesAreRefusedWithTheReason)
{
    const QString saved = path(QStringLiteral("names.dxf"));
    writeScript(QStringLiteral("names.scr"),
                {"FILEDIA", "0", "_.SHEET_CONTROL", "_NEW", "A<B", "_.SHEET_CONTROL", "_NEW",
                 "Layout1", "_.SHEET_CONTROL", "_RENAME", "Layout1", "What?", "_SAVEAS", saved,
                 "QUIT"});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("names.scr"))})) << output();
    const std::string said = output();
    EXPECT_NE(said.find("may not hold any of the characters <>/"), std::string::npos) << said;
    EXPECT_NE(said.find("A sheet named \"Layout1\" already exists"), std::string::npos) << said;
    EXPECT_EQ(said.find("Duplicate Key"), std::string::npos) << said;
    EXPECT_EQ(sheetNames(saved), QStringList{"Layout1"});
}

// A drawing's external references are named once as it opens and kept on save; images
// whose files cannot be found or read say why, and those given by a path relative to
// the drawing (also with Windows separators) are found beside it.
TEST_F(SheetsAndReferences, OpeningTellsWhatIsNotLoadedOrShown)
{
    // The drawing and its files are in a folder of their own, not the one the run
    // starts in: only the drawing's folder finds the pictures.
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("work/pics")));
    const QString drawing = path(QStringLiteral("work/outside_references.dxf"));
    ASSERT_TRUE(QFile::copy(fixture("outside_references.dxf"), drawing));
    ASSERT_TRUE(QFile::copy(fixture("huge.png"), path(QStringLiteral("work/huge.png"))));
    writePicture(QStringLiteral("work/site.png"), Qt::darkBlue);
    writePicture(QStringLiteral("work/pics/plan.png"), Qt::darkGreen);
    writeScript(QStringLiteral("work/notes.png"), {QStringLiteral("not a picture")});
    writeEmptyDrawing(QStringLiteral("work/beside.dxf"));
    const QString saved = path(QStringLiteral("kept.dxf"));
    writeScript(QStringLiteral("open.scr"), {"FILEDIA", "0", "_SAVEAS", saved, "QUIT"});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("open.scr")), drawing})) << output();
    const std::string said = output();

    const std::string references = "External references are not loaded or drawn: ";
    const std::size_t at = said.find(references);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(references, at + 1), std::string::npos) << "said once\n" << said;
    const std::string line = said.substr(at, said.find('\n', at) - at);
    for (const char* named :
         {"Beside (beside.dxf)", "Missing (/nowhere/missing.dxf)", "Itself (outside_references.dxf)"})
        EXPECT_NE(line.find(named), std::string::npos) << line;

    struct Case
    {
        const char* image;
        const char* reason; // nullptr: shown
    };
    for (const Case& c : {Case{"\"Site\"", nullptr}, Case{"\"Plan\"", nullptr},
                          Case{"\"Gone\"", "the file is not found"},
                          Case{"\"Text\"", "not an image"},
                          Case{"\"Huge\"", "too large (10000 x 10000 pixels)"}})
    {
        const std::size_t told = said.find(std::string("Image ") + c.image);
        if (c.reason == nullptr)
        {
            EXPECT_EQ(told, std::string::npos) << c.image << "\n" << said;
            continue;
        }
        ASSERT_NE(told, std::string::npos) << c.image << "\n" << said;
        EXPECT_NE(said.substr(told, said.find('\n', told) - told).find(c.reason), std::string::npos)
            << said;
    }
    EXPECT_EQ(said.find("File not found"), std::string::npos) << "one reason per image\n" << said;

    // What the file holds of its references goes back as it was.
    const QString text = savedText(QStringLiteral("kept.dxf"));
    for (const char* kept : {"/nowhere/missing.dxf", "beside.dxf", "pics\\plan.png", "gone.png"})
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
}

// An image attached with EDITIMAGE is saved shown (display flags 1), as other DXF
// readers need to show more than its frame; its rotation is echoed as typed.
TEST_F(SheetsAndReferences, AnAttachedImageIsSavedShown)
{
    writePicture(QStringLiteral("site.png"), Qt::darkBlue);
    const QString saved = path(QStringLiteral("attached.dxf"));
    writeScript(QStringLiteral("attach.scr"),
                {"FILEDIA", "0", "_EDITIMAGE", "_Attach", path(QStringLiteral("site.png")), "0,0",
                 "8", "45", "_SAVEAS", saved, "QUIT"});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("attach.scr"))})) << output();
    const std::string said = output();
    EXPECT_EQ(said.find("0.785398"), std::string::npos) << said;
    QStringList lines = savedText(QStringLiteral("attached.dxf")).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    int flags = -1;
    bool inImage = false;
    for (int i = 0; i + 1 < lines.size(); i += 2)
    {
        if (lines[i] == QLatin1String("0"))
            inImage = lines[i + 1] == QLatin1String("IMAGE");
        else if (inImage && lines[i] == QLatin1String("70"))
            flags = lines[i + 1].toInt();
    }
    EXPECT_EQ(flags & 1, 1) << "display flags " << flags;
}

// PURGE removes blocks nothing inserts, empty, full or made by entmake, and in the
// same run the layers and line types only they used.
TEST_F(SheetsAndReferences, PurgeRemovesUnusedBlocksAndWhatOnlyTheyUsed)
{
    const QString saved = path(QStringLiteral("purged.dxf"));
    writeScript(
        QStringLiteral("purge.scr"),
        {"FILEDIA", "0",
         "(entmake '((0 . \"LTYPE\") (100 . \"AcDbSymbolTableRecord\") "
         "(100 . \"AcDbLinetypeTableRecord\") (2 . \"DOTS\") (70 . 0) (3 . \"\") (72 . 65) "
         "(73 . 0) (40 . 0.0)))",
         "(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") "
         "(100 . \"AcDbLayerTableRecord\") (2 . \"INNER\") (70 . 0) (62 . 1) (6 . \"DOTS\")))",
         "(entmake '((0 . \"BLOCK\") (2 . \"MADE\") (10 0.0 0.0 0.0) (70 . 0)))",
         "(entmake '((0 . \"LINE\") (8 . \"INNER\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))",
         "(entmake '((0 . \"ENDBLK\")))",
         "(entmake '((0 . \"BLOCK\") (2 . \"EMPTY\") (10 0.0 0.0 0.0) (70 . 0)))",
         "(entmake '((0 . \"ENDBLK\")))",
         "(entmake '((0 . \"BLOCK\") (2 . \"KEPT\") (10 0.0 0.0 0.0) (70 . 0)))",
         "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))",
         "(entmake '((0 . \"ENDBLK\")))",
         "(entmake '((0 . \"INSERT\") (2 . \"KEPT\") (10 5.0 5.0 0.0)))",
         "PURGE",
         "(setvar \"USERI1\" (if (or (tblsearch \"BLOCK\" \"MADE\") (tblsearch \"BLOCK\" \"EMPTY\") "
         "(tblsearch \"LAYER\" \"INNER\") (tblsearch \"LTYPE\" \"DOTS\")) 1 0))",
         "(setvar \"USERI2\" (if (tblsearch \"BLOCK\" \"KEPT\") 1 0))",
         "_SAVEAS", saved, "QUIT"});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("purge.scr"))})) << output();
    const std::string said = output();
    for (const char* gone : {"Deleting \"MADE\"", "Deleting \"EMPTY\"", "Deleting \"INNER\"",
                             "Deleting \"DOTS\""})
        EXPECT_NE(said.find(gone), std::string::npos) << gone << "\n" << said;
    EXPECT_NE(said.find("4 items purged"), std::string::npos) << said;
    const QString text = savedText(QStringLiteral("purged.dxf"));
    EXPECT_TRUE(text.contains(QLatin1String("\n$USERI1\n 70\n0"))) << "all four gone";
    EXPECT_TRUE(text.contains(QLatin1String("\n$USERI2\n 70\n1"))) << "the inserted block stays";
}

// LIST writes lengths as the drawing's units say and names an insert's block.
TEST_F(SheetsAndReferences, ListFollowsTheDrawingsUnits)
{
    writeScript(
        QStringLiteral("list.scr"),
        {"FILEDIA", "0", "LUNITS", "4", "LUPREC", "2", "LINE", "0,0", "18,0", "",
         "LIST", "L", "",
         "(entmake '((0 . \"BLOCK\") (2 . \"DOOR\") (10 0.0 0.0 0.0) (70 . 0)))",
         "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))",
         "(entmake '((0 . \"ENDBLK\")))",
         "(entmake '((0 . \"INSERT\") (2 . \"DOOR\") (10 5.0 5.0 0.0)))", "LIST", "L", "",
         "_SAVEAS", path(QStringLiteral("listed.dxf")), "QUIT"});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("list.scr"))})) << output();
    const std::string said = output();
    EXPECT_NE(said.find("Length = 1'-6\""), std::string::npos) << said;
    EXPECT_EQ(said.find("Length = 18.0000"), std::string::npos) << said;
    EXPECT_NE(said.find("Block name: \"DOOR\""), std::string::npos) << said;
}

} // namespace
