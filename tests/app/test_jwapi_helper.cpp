// The automation helper the command libraries reach through the kernel: its
// registration at start, temporary documents, the UCS history, shape names of
// shape-file styles, empty layouts, the default save-as format, the colour picker,
// dock widgets at start-up and the paper-space selection without a document.

#include "StartedServices.h"

#include "app/TqJWAPIHelperImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqUCSHistory.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqDockWidgetWin.h"

#include <Tq/CTqCCSInfo.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <TqCommandsBase/CTqQtColorPicker.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdGe/OdGeMatrix3d.h>

#include <QDialog>
#include <QStringList>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// One shape of a shape file: its number and name.
using JwapiTestShape = std::pair<int, const char*>;

// Compares element by element with an absolute tolerance of 1e-12, so rounding in a matrix built
// from axes and an origin does not count as a difference.
bool jwapiTestSameMatrix(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
    for (unsigned row = 0; row < 4; ++row)
    {
        for (unsigned column = 0; column < 4; ++column)
        {
            if (std::abs(a(row, column) - b(row, column)) > 1e-12)
                return false;
        }
    }
    return true;
}

// Each test gets freshly started services, the automation helper taken from them and a new drawing
// database. The helper methods build the input the tests need: shape files on disk, text styles
// that point to them, and a way into the drawing's UCS history.
class JWAPIHelper : public apptest::StartedServices
{
protected:
    void SetUp() override
    {
        // The base class has to start the services first, because every pointer fetched below
        // comes from m_services.
        apptest::StartedServices::SetUp();
        helper = m_services.GetJWAPIHelperImpl();
        ASSERT_NE(helper, nullptr);
        // A cast across to the kernel's host interface, which is the one that offers
        // createDatabase. The ASSERT after it stops the set-up before a null host is used.
        host = dynamic_cast<OdDbHostAppServices*>(m_services.GetHostAppServices());
        ASSERT_NE(host, nullptr);
        database = host->createDatabase(true, OdDb::kEnglish);
        ASSERT_FALSE(database.isNull());
    }
    void TearDown() override
    {
        // The database is released while the services still run. Left to the member's destructor,
        // it would outlive them, since the fixture is destroyed only after TearDown.
        database = OdDbDatabasePtr();
        apptest::StartedServices::TearDown();
    }

    // A shape file of the given shapes, each a one-byte definition after its name.
    QString writeShapeFile(const QString& name, const std::vector<JwapiTestShape>& shapes)
    {
        // The length is given explicitly: 21 characters of text, CR, LF and the 0x1A byte make 24,
        // and the literal's closing null stays out of the file.
        QByteArray data("AutoCAD-86 shapes 1.0\r\n\x1a", 24);
        // Appends a 16-bit value with the low byte first, so 300 becomes 0x2C 0x01.
        auto word = [&data](int value)
        {
            data.append(char(value & 0xFF));
            data.append(char((value >> 8) & 0xFF));
        };
        // The header holds the first number, the last number and the count. They come from the
        // ends of the vector, so the shapes must be passed in ascending order; BOX 1 and CIRCLE 2
        // give 1, 2, 2.
        word(shapes.empty() ? 0 : shapes.front().first);
        word(shapes.empty() ? 0 : shapes.back().first);
        word(int(shapes.size()));
        for (const auto& shape : shapes)
        {
            word(shape.first);
            // The size covers the name, its closing null and the single definition byte: BOX takes
            // 3 + 2 = 5. It has to agree with what the next loop appends.
            word(int(qstrlen(shape.second)) + 2);
        }
        for (const auto& shape : shapes)
        {
            data.append(shape.second);
            // The first null ends the name, which append copies without its terminator; the second
            // is the whole definition of the shape.
            data.append('\0');
            data.append('\0');
        }
        const QString path = folder(QStringLiteral("shapes")) + QLatin1Char('/') + name;
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void. The file is flushed and closed when the QFile goes out of scope.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    // Adds a text style record to the test database and returns its id. The flag is set
    // independently of the file name, so a test can make an ordinary text style that names a shape
    // file.
    OdDbObjectId addStyle(const QString& name, const QString& file, bool shapeFile)
    {
        OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(OdString(name.toStdWString().c_str()));
        record->setFileName(OdString(file.toStdWString().c_str()));
        record->setIsShapeFile(shapeFile);
        OdSmartPtr<OdDbSymbolTable> table =
            database->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        return table->add(record);
    }
    // Null when the database is not the program's own class, has no history object, or holds no
    // UCS history under the name CCS. Tests assert on it once before they push or read the depth.
    CTqUCSHistory* history()
    {
        auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get());
        return drawing != nullptr && drawing->GetDatabaseHistory() != nullptr
                   ? dynamic_cast<CTqUCSHistory*>(drawing->GetDatabaseHistory()->Get(CTqString(L"CCS")))
                   : nullptr;
    }

    // The two raw pointers belong to the services and are valid only between SetUp and TearDown;
    // the database is the one object the fixture holds a reference to.
    CTqJWAPIHelperImpl* helper = nullptr;
    OdDbHostAppServices* host = nullptr;
    OdDbDatabasePtr database;
};

TEST_F(JWAPIHelper, IsRegisteredWithTheKernelAtStart)
{
    EXPECT_EQ(GetJWAPIHelper(), static_cast<CTqJWAPIHelper*>(helper));
    EXPECT_EQ(helper->GetTracker()->GetName().toQString(), QStringLiteral("JWAPIHelperTracker"));
}

TEST_F(JWAPIHelper, TemporaryDocumentHasItsOwnDrawingAndTheHelpersTracker)
{
    for (int measurement : {0, 1})
    {
        // This reference keeps the object alive past DestroyFakeDocument, which is why IsValid can
        // still be asked afterwards.
        OdSmartPtr<OdRxObject> document = helper->CreateFakeDocument(measurement);
        auto* impl = dynamic_cast<CTqDocumentImpl*>(document.get());
        ASSERT_NE(impl, nullptr);
        ASSERT_NE(impl->GetDatabase(), nullptr);
        EXPECT_EQ(int(impl->GetDatabase()->getMEASUREMENT()), measurement);
        EXPECT_EQ(impl->GetTqUserIOImpl()->GetDefaultTracker(), helper->GetTracker());
        // The temporary document must not show up among the open documents.
        EXPECT_EQ(m_services.GetTqDocumentManager()->GetDocumentCount(), 0);
        helper->DestroyFakeDocument(impl);
        EXPECT_FALSE(impl->IsValid());
    }
    // A null document is accepted; the check is simply that the call returns.
    helper->DestroyFakeDocument(nullptr);
}

TEST_F(JWAPIHelper, PreviousUCSReadsTheTopOfTheHistoryWithoutRemovingIt)
{
    OdGeMatrix3d matrix;
    // A translation instead of the identity, and 7 for the orthographic value, so that a failing
    // call that wrote to its outputs would be noticed.
    matrix.setToTranslation(OdGeVector3d(1.0, 2.0, 3.0));
    const OdGeMatrix3d untouched = matrix;
    OdDbObjectId named;
    int ortho = 7;
    EXPECT_FALSE(helper->GetPreviousUCS(database.get(), matrix, named, ortho));
    EXPECT_TRUE(jwapiTestSameMatrix(matrix, untouched));
    EXPECT_EQ(ortho, 7);
    EXPECT_FALSE(helper->GetPreviousUCS(nullptr, matrix, named, ortho));
    EXPECT_FALSE(helper->SaveCurrentUCS(nullptr));

    // The world UCS without a named UCS gives the identity.
    ASSERT_TRUE(helper->SaveCurrentUCS(database.get()));
    // Saving the same UCS twice leaves one entry, as the depth of 1 below shows.
    ASSERT_TRUE(helper->SaveCurrentUCS(database.get()));
    ASSERT_NE(history(), nullptr);
    EXPECT_EQ(history()->GetStackDepth(), 1);
    EXPECT_TRUE(helper->GetPreviousUCS(database.get(), matrix, named, ortho));
    EXPECT_TRUE(jwapiTestSameMatrix(matrix, OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(named.isNull());
    EXPECT_EQ(ortho, 0);
    // The depth is still 1 after the read, so the call looked at the top entry without popping it.
    EXPECT_EQ(history()->GetStackDepth(), 1);

    // A named orthographic UCS gives its coordinate system.
    const OdDbObjectId someNamed = database->getTextStyleTableId();
    // Origin (5,6,0), X axis along world Y, Y axis along negative world X, orthographic value 2.
    // The text style table's id merely serves as a non-null id that must come back unchanged.
    CTqCCSInfo record(OdGePoint3d(5.0, 6.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0),
                      OdGeVector3d(-1.0, 0.0, 0.0), someNamed, 2);
    history()->Push(record);
    EXPECT_TRUE(helper->GetPreviousUCS(database.get(), matrix, named, ortho));
    EXPECT_EQ(named, someNamed);
    EXPECT_EQ(ortho, 2);
    // One unit along the UCS X axis is one unit along world Y from the origin: (5,6,0) + (0,1,0) =
    // (5,7,0).
    const OdGePoint3d moved = matrix * OdGePoint3d(1.0, 0.0, 0.0);
    EXPECT_NEAR(moved.x, 5.0, 1e-12);
    EXPECT_NEAR(moved.y, 7.0, 1e-12);

    // A named UCS without an orthographic view keeps the identity.
    CTqCCSInfo unnamedView(OdGePoint3d(5.0, 6.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0),
                           OdGeVector3d(-1.0, 0.0, 0.0), someNamed, 0);
    // The same axes and origin as before with orthographic value 0, now on top of the history. The
    // identity is expected although the entry carries a real coordinate system.
    history()->Push(unnamedView);
    EXPECT_TRUE(helper->GetPreviousUCS(database.get(), matrix, named, ortho));
    EXPECT_TRUE(jwapiTestSameMatrix(matrix, OdGeMatrix3d::kIdentity));
}

TEST_F(JWAPIHelper, ShapesOfEveryShapeFileStyleAreFoundByName)
{
    const QString first = writeShapeFile(QStringLiteral("first.shx"),
                                         {{1, "BOX"}, {2, "CIRCLE"}});
    const QString second = writeShapeFile(QStringLiteral("second.shx"), {{5, "TRI"}, {7, "box"}});
    // The stale entry shows that the list is cleared. A database without shape-file styles still
    // counts as success, with an empty list.
    std::vector<CTqString> names{CTqString(L"stale")};
    EXPECT_TRUE(helper->GetAvailableShapes(database.get(), &names));
    EXPECT_TRUE(names.empty());

    const OdDbObjectId firstStyle = addStyle(QStringLiteral("S1"), first, true);
    // Names the same file as S1 but is not marked as a shape file, so no lookup below may return
    // this style.
    addStyle(QStringLiteral("TEXT"), first, false);
    const OdDbObjectId secondStyle = addStyle(QStringLiteral("S2"), second, true);

    // Ignoring case, "box" fits both BOX, number 1 in S1, and box, number 7 in S2; the expected
    // answer is the one in S2. "Circle" finds CIRCLE although the spelling differs.
    const struct
    {
        const wchar_t* name;
        OdDbObjectId style;
        unsigned short number;
    } cases[] = {{L"box", secondStyle, 7},
                 {L"Circle", firstStyle, 2},
                 {L"TRI", secondStyle, 5},
                 {L"none", OdDbObjectId(), 0}};
    for (const auto& c : cases)
    {
        // Both outputs start with values that would be wrong for "none", which proves that a
        // failed search resets them to a null id and 0.
        OdDbObjectId style = firstStyle;
        unsigned short number = 99;
        EXPECT_EQ(helper->GetShapeDefinition(CTqString(c.name), database.get(), &style, &number),
                  !c.style.isNull());
        EXPECT_EQ(style, c.style);
        EXPECT_EQ(number, c.number);
    }

    ASSERT_TRUE(helper->GetAvailableShapes(database.get(), &names));
    QStringList listed;
    for (const CTqString& name : names)
        listed << name.toQString();
    // The listing, unlike the lookup, keeps BOX and box apart. The order is by character code, so
    // upper-case names come before lower-case ones.
    EXPECT_EQ(listed, (QStringList{"BOX", "CIRCLE", "TRI", "box"}));

    OdDbObjectId style = firstStyle;
    unsigned short number = 3;
    // Without a database the outputs are reset as well, not left at S1 and 3.
    EXPECT_FALSE(helper->GetShapeDefinition(CTqString(L"box"), nullptr, &style, &number));
    EXPECT_TRUE(style.isNull());
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(helper->GetAvailableShapes(nullptr, &names));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(helper->IsShapeFile(CTqString(L"ltypeshp.SHX")));
    EXPECT_FALSE(helper->IsShapeFile(CTqString(L"arial.ttf")));
}

TEST_F(JWAPIHelper, EmptyLayoutsGetAViewport)
{
    const OdDbObjectId layoutId = database->findLayoutNamed(OdString(L"Layout1"));
    ASSERT_FALSE(layoutId.isNull());
    const OdDbLayoutPtr before = OdDbLayout::cast(layoutId.openObject().get());
    ASSERT_FALSE(before.isNull());
    // The count is copied out before the call, because the layout object itself may change.
    const unsigned int viewports = before->getViewportArray().size();
    OdArray<OdDbObjectId> ids;
    ids.push_back(layoutId);
    ids.push_back(database->findLayoutNamed(OdString(L"Model")));
    helper->FixEmptyLayouts(ids, database.get());
    const OdDbLayoutPtr after = OdDbLayout::cast(layoutId.openObject().get());
    // A layout that had no viewport must now have at least one; a layout that already had some
    // must not lose any.
    EXPECT_GE(after->getViewportArray().size(), viewports == 0 ? 1u : viewports);
    // A second pass finds the viewport and adds nothing.
    const unsigned int fixed = after->getViewportArray().size();
    helper->FixEmptyLayouts(ids, database.get());
    EXPECT_EQ(OdDbLayout::cast(layoutId.openObject().get())->getViewportArray().size(), fixed);
}

TEST_F(JWAPIHelper, DefaultSaveAsFormatFollowsTheSaveFilter)
{
    CTqHostAppServices* variables = m_services.GetHostAppServices();
    const struct
    {
        int filter;
        int type;
        int version;
    } cases[] = {{0, CTqFileData::kDWG, OdDb::kDHL_1027},
                 {5, CTqFileData::kDWG, OdDb::kDHL_1014},
                 {6, CTqFileData::kDXF, OdDb::kDHL_1027},
                 {12, CTqFileData::kDWT, OdDb::kDHL_1027},
                 {29, CTqFileData::kDWG, OdDb::kDHL_CURRENT}};
    for (const auto& c : cases)
    {
        variables->setSAVEFILTERINDEX(c.filter);
        // Starts at -5, a value no row expects, so an output that was never written fails the
        // comparison.
        int type = -5;
        int version = -5;
        helper->GetDefaultSaveAsData(type, version);
        EXPECT_EQ(type, c.type) << c.filter;
        EXPECT_EQ(version, c.version) << c.filter;
    }
    // Puts the variable back to 0 instead of leaving the 29 of the last row.
    variables->setSAVEFILTERINDEX(0);
}

TEST_F(JWAPIHelper, ColourPickerTextsGiveTheirColours)
{
    std::unique_ptr<QDialog> dialog(helper->CreateColorPicker(true, true));
    auto* picker = qobject_cast<CTqQtColorPicker*>(dialog.get());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->ShowsByLayerAndByBlock()) << "the second flag is inverted";
    EXPECT_FALSE(picker->AllowsTrueColors());
    EXPECT_EQ(picker->getColor().toQString(), QStringLiteral("0,0,0"));

    // Colour index 3 is the starting colour of every row. Texts that are not understood, such as
    // "1,2", "bylayer" in lower case or four numbers, must leave it as it was.
    OdCmColor start(OdCmEntityColor::kByACI);
    start.setColorIndex(3);
    const struct
    {
        const char* text;
        OdCmEntityColor::ColorMethod method;
        int index;
        int red, green, blue;
    } cases[] = {
        {"ByLayer", OdCmEntityColor::kByLayer, -1, 0, 0, 0},
        {"ByBlock", OdCmEntityColor::kByBlock, -1, 0, 0, 0},
        {"7", OdCmEntityColor::kByACI, 7, 0, 0, 0},
        {"255,128,0", OdCmEntityColor::kByColor, -1, 255, 128, 0},
        {"300,2,260", OdCmEntityColor::kByColor, -1, 300 & 0xFF, 2, 260 & 0xFF},
        {"1,2", OdCmEntityColor::kByACI, 3, 0, 0, 0},
        {"bylayer", OdCmEntityColor::kByACI, 3, 0, 0, 0},
        {"1,2,3,4", OdCmEntityColor::kByACI, 3, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        OdCmColor color = start;
        CTqJWAPIHelperImpl::ApplyColorText(CTqString(QString::fromLatin1(c.text)), color);
        EXPECT_EQ(color.colorMethod(), c.method) << c.text;
        // A row with index -1 makes no claim about the colour index.
        if (c.index >= 0)
            EXPECT_EQ(color.colorIndex(), c.index) << c.text;
        if (c.method == OdCmEntityColor::kByColor)
        {
            // Components are cut to their low byte: "300,2,260" gives 44, 2, 4.
            EXPECT_EQ(color.red(), c.red) << c.text;
            EXPECT_EQ(color.green(), c.green) << c.text;
            EXPECT_EQ(color.blue(), c.blue) << c.text;
        }
    }

    // The picker's text travels both ways; another dialog is ignored.
    OdCmColor trueColor(OdCmEntityColor::kByColor);
    trueColor.setRGB(10, 20, 30);
    helper->setColorPickerColor(picker, trueColor);
    OdCmColor read = start;
    helper->getColorPickerColor(picker, read);
    EXPECT_EQ(read, trueColor);
    // A dialog that is not the program's colour picker: reading must leave the colour at index 3,
    // and writing must simply return.
    QDialog other;
    read = start;
    helper->getColorPickerColor(&other, read);
    helper->setColorPickerColor(&other, trueColor);
    EXPECT_EQ(read, start);
}

TEST_F(JWAPIHelper, DockWidgetsAreForcedVisibleBeforeTheMainWindowIsReady)
{
    CTqDockWidgetWin dock;
    helper->SetVisibleOnStartup(&dock);
    EXPECT_TRUE(dock.GetForceVisible());
    // An ordinary widget and a null pointer are passed only to show that the call copes with them.
    QWidget plain;
    helper->SetVisibleOnStartup(&plain);
    helper->SetVisibleOnStartup(nullptr);
}

TEST_F(JWAPIHelper, PaperSpaceSelectionWithoutDocumentDoesNothing)
{
    // The test relies on there being no active document, so this is checked first.
    ASSERT_EQ(ACTIVE_DOCUMENT(), nullptr);
    // Attaches to the new object without adding a reference, so the smart pointer becomes its
    // owner and frees it at the end of the test.
    OdSmartPtr<CTqSelectionSet> set(new CTqSelectionSetImplPrivate, kOdRxObjAttach);
    OdArray<OdGePoint3d> points;
    EXPECT_EQ(helper->DoPaperSpaceSelection(*set, CTqString(L"Select:"), nullptr, points, {}, 0),
              5100);
    EXPECT_TRUE(ss_impl(set.get())->IsEmpty());
    helper->UpdateLayoutTabs(nullptr);
    // Without a document the caller's name has to stay as it was.
    CTqString name(L"kept");
    helper->GetLISPFuncName(nullptr, name);
    EXPECT_EQ(name.toQString(), QStringLiteral("kept"));
}

} // namespace
