// Entities as LISP programs made for other CAD programs read them, evaluated by the
// real LISP engine of a document: the walk with entnext through an INSERT's
// attributes and a POLYLINE's vertices, the groups every entity list carries with
// their defaults, the extents the drawing reports while it grows, and nentsel's
// answer for an entity that is in no block.

#include "LispBridgeTestSupport.h"

#include <OdDb/OdDbLayerTableRecord.h>


namespace
{
// Makes entities with entmake in a document's LISP engine and compares the lists that entget gives
// back with what LISP programs expect to read. Most checks build their answer inside LISP as one
// string, left in r and fetched with textAfter. Symbols such as e and ed keep their values between
// evaluations, and several checks continue from what the one before left there, so their order
// matters. Some tests also open the entity in the drawing itself, to tell what is stored from what
// is added when a list is read.
class ApiLispEntityListsTest : public lispbridgetest::LispBridgeFixture
{
protected:
    // The text of symbol after evaluating program ("" when it holds no text).
    std::string textAfter(const std::wstring& program, const wchar_t* name)
    {
        EXPECT_EQ(evaluate(program.c_str()), 5100) << CTqString(program.c_str()).ansi_str();
        const std::vector<std::string> nodes = symbol(name);
        // A nil, a list or a number becomes "", which then fails the comparison in the calling
        // test. For a single node such as "5005:LINE" the five characters of the prefix are cut
        // off.
        if (nodes.size() != 1 || nodes.front().rfind("5005:", 0) != 0)
            return "";
        return nodes.front().substr(5);
    }
};

TEST_F(ApiLispEntityListsTest, EntnextWalksAttributesAndVerticesBeforeTheNextEntity)
{
    // The INSERT and the POLYLINE carry 66 . 1, which opens a sequence that lasts until its
    // SEQEND. ins is taken while its sequence is still open and pl after its SEQEND was made; both
    // name the header, because entlast passes over attributes, vertices and SEQEND.
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"BLOCK\") (2 . \"TAG\") (70 . 2) (10 0.0 0.0 0.0)))"
                       L"(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\")"
                       L"  (3 . \"P\") (2 . \"T1\") (70 . 0)))"
                       L"(entmake '((0 . \"ENDBLK\")))"
                       L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))"
                       L"(entmake '((0 . \"INSERT\") (2 . \"TAG\") (10 0.0 0.0 0.0) (66 . 1)))"
                       L"(setq ins (entlast))"
                       L"(entmake '((0 . \"ATTRIB\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"A\")"
                       L"  (2 . \"T1\") (70 . 0)))"
                       L"(entmake '((0 . \"ATTRIB\") (10 0.0 1.0 0.0) (40 . 1.0) (1 . \"B\")"
                       L"  (2 . \"T2\") (70 . 0)))"
                       L"(entmake '((0 . \"SEQEND\")))"
                       L"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0) (10 0.0 0.0 0.0)))"
                       L"(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))"
                       L"(entmake '((0 . \"VERTEX\") (10 5.0 0.0 0.0)))"
                       L"(entmake '((0 . \"SEQEND\")))"
                       L"(setq pl (entlast))"
                       L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))"),
              5100);
    // The whole walk, as a program that lists the drawing goes through it.
    EXPECT_EQ(textAfter(L"(setq e (entnext) r \"\")"
                        L"(while e (setq r (strcat r (cdr (assoc 0 (entget e))) \" \") e (entnext e)))",
                        L"r"),
              "LINE INSERT ATTRIB ATTRIB SEQEND POLYLINE VERTEX VERTEX SEQEND CIRCLE ");
    // The attribute loop of programs that read block attributes.
    EXPECT_EQ(textAfter(L"(setq e (entnext ins) r \"\")"
                        L"(while (/= \"SEQEND\" (cdr (assoc 0 (entget e))))"
                        L"  (setq r (strcat r (cdr (assoc 2 (entget e))) \"=\" (cdr (assoc 1 (entget e))) \" \")"
                        L"        e (entnext e)))",
                        L"r"),
              "T1=A T2=B ");
    // Takes the X of each vertex and prints it with one decimal, 0.0 and then 5.0. The loop ends
    // on the SEQEND and leaves e there, which the next check needs.
    EXPECT_EQ(textAfter(L"(setq e (entnext pl) r \"\")"
                        L"(while (= \"VERTEX\" (cdr (assoc 0 (entget e))))"
                        L"  (setq r (strcat r (rtos (cadr (assoc 10 (entget e))) 2 1) \" \") e (entnext e)))",
                        L"r"),
              "0.0 5.0 ");
    // From the SEQEND the walk goes on with the next main entity; entlast stays on
    // the last main entity.
    EXPECT_EQ(textAfter(L"(setq r (cdr (assoc 0 (entget (entnext e)))))", L"r"), "CIRCLE");
    EXPECT_EQ(textAfter(L"(setq r (cdr (assoc 0 (entget (entlast)))))", L"r"), "CIRCLE");
    // Without an argument the walk starts at the first entity of the drawing. That is the LINE,
    // not the ATTDEF inside the block.
    EXPECT_EQ(textAfter(L"(setq r (cdr (assoc 0 (entget (entnext)))))", L"r"), "LINE");
}

// A program that takes a group by assoc gets nil when it is absent, so the lists must hold these
// groups even when entmake was not given them.
TEST_F(ApiLispEntityListsTest, EveryEntityListCarriesItsMainGroupsWithTheirDefaults)
{
    // The INSERT rows refer to block B, which must exist first.
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"BLOCK\") (2 . \"B\") (70 . 0) (10 0.0 0.0 0.0)))"
                       L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
                       L"(entmake '((0 . \"ENDBLK\")))"),
              5100);
    const struct
    {
        // The list given to entmake, without the quote.
        const wchar_t* made;
        // Groups to look up, in the order in which they are printed.
        const wchar_t* codes;
        // The printed result. A group missing from the list would show as nil here. The first
        // INSERT row is given no scale or rotation and still reads 1.0 for 41, 42 and 43 and 0.0
        // for 50.
        const char* groups;
    } cases[] = {
        {L"((0 . \"LINE\") (10 1.0 2.0 0.0) (11 3.0 4.0 0.0))", L"(8 10 11 210)",
         "((8 . \"0\") (10 1.0 2.0 0.0) (11 3.0 4.0 0.0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"CIRCLE\") (10 1.0 1.0 0.0) (40 . 2.0))", L"(10 40 210)",
         "((10 1.0 1.0 0.0) (40 . 2.0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 1.0) (50 . 0.0) (51 . 1.0))", L"(40 50 51 210)",
         "((40 . 1.0) (50 . 0.0) (51 . 1.0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"TEXT\") (10 1.0 1.0 0.0) (40 . 2.5) (1 . \"x\"))", L"(40 1 50 41 51 71 72 210)",
         "((40 . 2.5) (1 . \"x\") (50 . 0.0) (41 . 1.0) (51 . 0.0) (71 . 0) (72 . 0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"POINT\") (10 1.0 2.0 3.0))", L"(10 210 50)",
         "((10 1.0 2.0 3.0) (210 0.0 0.0 1.0) (50 . 0.0))"},
        {L"((0 . \"SOLID\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (12 0.0 1.0 0.0) (13 1.0 1.0 0.0))",
         L"(13 210)", "((13 1.0 1.0 0.0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"INSERT\") (2 . \"B\") (10 5.0 5.0 0.0))", L"(2 10 41 42 43 50 210)",
         "((2 . \"B\") (10 5.0 5.0 0.0) (41 . 1.0) (42 . 1.0) (43 . 1.0) (50 . 0.0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"INSERT\") (2 . \"B\") (10 5.0 5.0 0.0) (41 . 2.0) (50 . 0.5))", L"(41 42 43 50)",
         "((41 . 2.0) (42 . 1.0) (43 . 1.0) (50 . 0.5))"},
        {L"((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0)"
         L" (10 0.0 0.0) (10 4.0 3.0))",
         L"(90 70 43 38 39 210)", "((90 . 2) (70 . 0) (43 . 0.0) (38 . 0.0) (39 . 0.0) (210 0.0 0.0 1.0))"},
        {L"((0 . \"ELLIPSE\") (100 . \"AcDbEntity\") (100 . \"AcDbEllipse\") (10 0.0 0.0 0.0)"
         L" (11 2.0 0.0 0.0) (40 . 0.5))",
         L"(210 40 41)", "((210 0.0 0.0 1.0) (40 . 0.5) (41 . 0.0))"},
        {L"((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 0.0 0.0 0.0) (40 . 1.0)"
         L" (1 . \"m\"))",
         L"(1 210)", "((1 . \"m\") (210 0.0 0.0 1.0))"},
    };
    for (const auto& c : cases)
    {
        const std::wstring made = std::wstring(L"(entmake '") + c.made + L")";
        ASSERT_EQ(evaluate(made.c_str()), 5100) << CTqString(c.made).ansi_str();
        const std::wstring codes = c.codes;
        // ed stays set after this program, and the entmod check that follows gives the same list
        // back.
        const std::wstring read = L"(setq ed (entget (entlast)))"
                                  L"(setq r (vl-prin1-to-string (mapcar '(lambda (g) (assoc g ed)) '" +
                                  codes + L")))";
        EXPECT_EQ(textAfter(read, L"r"), c.groups) << CTqString(c.made).ansi_str();
        // The whole list goes back through entmod unchanged.
        const std::wstring back = L"(setq r (if (entmod ed) (vl-prin1-to-string (mapcar '(lambda (g)"
                                  L" (assoc g (entget (entlast)))) '" +
                                  codes + L")) \"refused\"))";
        // The groups are fetched from the drawing again, not from ed, so a value that entmod
        // changed would show. A refused entmod prints "refused".
        EXPECT_EQ(textAfter(back, L"r"), c.groups) << "entmod of " << CTqString(c.made).ansi_str();
    }
    // What programs do with the extrusion: points of the entity into its system.
    EXPECT_EQ(textAfter(L"(setq ed (entget (entlast)))"
                        L"(setq r (vl-prin1-to-string (trans '(1.0 2.0 0.0) 0 (cdr (assoc 210 ed)))))",
                        L"r"),
              "(1.0 2.0 0.0)");
}

// Programs work in radians: an entity list carries its angles so both ways, and the
// drawing keeps them as a drawing file holds them (degrees, but where the file itself
// holds radians).
TEST_F(ApiLispEntityListsTest, AnglesOfEntityListsAreRadiansWhereTheDrawingKeepsDegrees)
{
    // Block B is needed by the INSERT rows.
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"BLOCK\") (2 . \"B\") (70 . 0) (10 0.0 0.0 0.0)))"
                       L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
                       L"(entmake '((0 . \"ENDBLK\")))"),
              5100);
    // Each row gives an angle in radians and the number the drawing must then hold:
    // 0.785398163397448 * 180 / pi = 45. For MTEXT and ELLIPSE both numbers are the same. The two
    // INSERT rows differ in whether the list names its subclasses, which must not change the
    // conversion.
    const struct
    {
        const wchar_t* made;
        // Subclass under which the stored field is looked up.
        const OdChar* marker;
        int code;
        // The angle as LISP passes it and must read it back.
        double given;
        // The number found in the stored field itself.
        double kept;
    } cases[] = {
        {L"((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"t\") (50 . 0.785398163397448))",
         L"AcDbText", 50, 0.785398163397448, 45.0},
        {L"((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"t\") (51 . 0.261799387799149))",
         L"AcDbText", 51, 0.261799387799149, 15.0},
        {L"((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"P\") (2 . \"T\") (70 . 0)"
         L" (50 . 1.5707963267949))",
         L"AcDbText", 50, 1.5707963267949, 90.0},
        {L"((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 5.0) (50 . 0.0) (51 . 1.5707963267949))",
         L"AcDbArc", 51, 1.5707963267949, 90.0},
        {L"((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 5.0) (50 . 3.14159265358979) (51 . 0.0))",
         L"AcDbArc", 50, 3.14159265358979, 180.0},
        {L"((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0) (50 . 0.523598775598299))",
         L"AcDbBlockReference", 50, 0.523598775598299, 30.0},
        {L"((0 . \"INSERT\") (100 . \"AcDbEntity\") (100 . \"AcDbBlockReference\") (2 . \"B\")"
         L" (10 0.0 0.0 0.0) (50 . 0.523598775598299))",
         L"AcDbBlockReference", 50, 0.523598775598299, 30.0},
        // Held in radians by the file too.
        {L"((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 0.0 0.0 0.0) (40 . 1.0)"
         L" (1 . \"m\") (50 . 0.5))",
         L"AcDbMText", 50, 0.5, 0.5},
        {L"((0 . \"ELLIPSE\") (100 . \"AcDbEntity\") (100 . \"AcDbEllipse\") (10 0.0 0.0 0.0)"
         L" (11 2.0 0.0 0.0) (40 . 0.5) (41 . 0.5) (42 . 2.5))",
         L"AcDbEllipse", 42, 2.5, 2.5},
    };
    for (const auto& c : cases)
    {
        const std::string label = CTqString(c.made).ansi_str();
        const std::wstring made = std::wstring(L"(entmake '") + c.made + L")";
        ASSERT_EQ(evaluate(made.c_str()), 5100) << label;
        OdDbObjectPtr last;
        // Walks the whole model space and keeps the final entity, which is the one just made.
        OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            last = it->entity();
        ASSERT_FALSE(last.isNull()) << label;
        // The field belongs to the opened entity, so it is read before last is let go.
        const OdDbDxfItem* kept = last->findField(c.marker, c.code);
        ASSERT_NE(kept, nullptr) << label;
        EXPECT_NEAR(kept->real(), c.kept, 1e-9) << label;
        // The id is kept to find the entity again later. Both smart pointers are emptied first, so
        // that the entity is not still open here when LISP reads and modifies it.
        const OdDbObjectId id = last->objectId();
        last = OdDbObjectPtr();
        space = OdDbBlockTableRecordPtr();

        const std::wstring read = L"(setq r (cdr (assoc " + std::to_wstring(c.code) + L" (entget (entlast)))))";
        ASSERT_EQ(evaluate(read.c_str()), 5100) << label;
        // Fetched as a number, not as printed text, so that it can be compared within 1e-9; the
        // angles in the table are rounded decimals.
        ksx_resbufW* value = nullptr;
        ASSERT_EQ(api->ksx_getsymW(L"r", &value), 5100);
        ASSERT_NE(value, nullptr) << label;
        EXPECT_EQ(value->restype, 5001) << label;
        EXPECT_NEAR(value->resval.rreal, c.given, 1e-9) << label;
        api->ksx_relrbW(value);

        // A list read and given back leaves the angle as it was.
        ASSERT_EQ(evaluate(L"(setq r (entmod (entget (entlast))))"), 5100) << label;
        // Opened afresh by its id, so the check sees what entmod wrote. A conversion made in one
        // direction only would show here, with 45 turned into another number.
        const OdDbObjectPtr again = id.safeOpenObject();
        EXPECT_NEAR(again->findField(c.marker, c.code)->real(), c.kept, 1e-9) << label;
    }
    // A filter compares with the list's value.
    EXPECT_EQ(textAfter(L"(setq r (itoa (sslength (ssget \"_X\" '((0 . \"ARC\") (-4 . \">\")"
                        L" (50 . 3.0))))))",
                        L"r"),
              "1");
}

// A layer tool reads the colour, line type and flags of every layer, whatever made it;
// an entity list always names the entity's layer, also when the list that made or
// changed the entity had none.
TEST_F(ApiLispEntityListsTest, ListsOfRecordsAndEntitiesCarryTheirCommonGroups)
{
    // The layers are made through the database, not by entmake, so no LISP list has ever supplied
    // their groups.
    for (const OdChar* name : {L"MUROS", L"HIDDEN"})
    {
        // Opened for writing within the loop body, so the table is released before LISP reads the
        // layers.
        OdDbObjectPtr table = drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
        layer->setName(name);
        if (OdString(name) == L"HIDDEN")
        {
            layer->setIsFrozen(true);
            layer->setIsOff(true);
        }
        OdDbSymbolTable::cast(table.get())->add(layer.get());
    }
    // Builds a program that finds the layer by name and prints its groups 70, 62 and 6. It also
    // leaves the whole list in ed.
    const auto groups = [](const wchar_t* name)
    {
        return std::wstring(L"(setq ed (entget (tblobjname \"LAYER\" \"") + name +
               L"\")))(setq r (vl-prin1-to-string (mapcar '(lambda (g) (assoc g ed)) '(70 62 6))))";
    };
    EXPECT_EQ(textAfter(groups(L"MUROS"), L"r"), "((70 . 0) (62 . 7) (6 . \"Continuous\"))");
    // Uses the ed that the MUROS program just left, so it has to stay ahead of the HIDDEN check.
    // The colour is 7, not below 0, so the layer counts as on.
    EXPECT_EQ(textAfter(L"(setq r (if (< (cdr (assoc 62 ed)) 0) \"off\" \"on\"))", L"r"), "on");
    // Frozen shows as 1 in group 70, and off as a negative colour: 7 becomes -7.
    EXPECT_EQ(textAfter(groups(L"HIDDEN"), L"r"), "((70 . 1) (62 . -7) (6 . \"Continuous\"))");

    // None of these lists has a group 8. The LINE does have another common group, 62, so a list
    // that gives some of them is covered too.
    const wchar_t* const made[] = {
        L"((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0)"
        L" (10 0.0 0.0) (10 4.0 3.0))",
        L"((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 0.0 0.0 0.0) (40 . 1.0)"
        L" (1 . \"m\"))",
        L"((0 . \"LINE\") (100 . \"AcDbEntity\") (62 . 1) (100 . \"AcDbLine\") (10 0.0 0.0 0.0)"
        L" (11 1.0 0.0 0.0))",
    };
    for (const wchar_t* list : made)
    {
        const std::string label = CTqString(list).ansi_str();
        // e takes the list that entmake returns. The check after the next one puts the entity name
        // in front of it and passes it to entmod.
        const std::wstring make = std::wstring(L"(setq e (entmake '") + list + L"))";
        ASSERT_EQ(evaluate(make.c_str()), 5100) << label;
        EXPECT_EQ(textAfter(L"(setq r (vl-prin1-to-string (assoc 8 (entget (entlast)))))", L"r"),
                  "(8 . \"0\")")
            << label;
        // Given back without its layer, the entity stays on it.
        EXPECT_EQ(textAfter(L"(entmod (cons (cons -1 (entlast)) e))"
                            L"(setq r (vl-prin1-to-string (assoc 8 (entget (entlast)))))",
                            L"r"),
                  "(8 . \"0\")")
            << label;
        // Reads the entity in the drawing itself. This shows that the layer is stored with it and
        // not just filled in when entget builds the list.
        OdDbObjectPtr last;
        OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            last = it->entity();
        ASSERT_FALSE(last.isNull()) << label;
        EXPECT_NE(last->findField(L"AcDbEntity", 8), nullptr) << label;
    }
}

// A program walking from a SEQEND back to its header reads -2, whatever made the
// sequence; given back through entmod, the group changes nothing.
TEST_F(ApiLispEntityListsTest, SeqendNamesItsHeader)
{
    // The INSERT sequence below needs block TAG.
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"BLOCK\") (2 . \"TAG\") (70 . 2) (10 0.0 0.0 0.0)))"
                       L"(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\")"
                       L"  (3 . \"P\") (2 . \"T1\") (70 . 0)))"
                       L"(entmake '((0 . \"ENDBLK\")))"),
              5100);
    // A 3D polyline, a plain one and an INSERT with an attribute: three kinds of header that each
    // end in a SEQEND.
    const wchar_t* const sequences[] = {
        L"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 8) (10 0.0 0.0 0.0)))"
        L"(entmake '((0 . \"VERTEX\") (70 . 32) (10 0.0 0.0 0.0)))"
        L"(entmake '((0 . \"VERTEX\") (70 . 32) (10 5.0 5.0 5.0)))"
        L"(entmake '((0 . \"SEQEND\")))",
        L"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0) (10 0.0 0.0 0.0)))"
        L"(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))"
        L"(entmake '((0 . \"VERTEX\") (10 5.0 0.0 0.0)))"
        L"(entmake '((0 . \"SEQEND\")))",
        L"(entmake '((0 . \"INSERT\") (2 . \"TAG\") (10 0.0 0.0 0.0) (66 . 1)))"
        L"(entmake '((0 . \"ATTRIB\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"A\") (2 . \"T1\") (70 . 0)))"
        L"(entmake '((0 . \"SEQEND\")))",
    };
    for (const wchar_t* sequence : sequences)
    {
        const std::string label = CTqString(sequence).ansi_str();
        ASSERT_EQ(evaluate(sequence), 5100) << label;
        // h is the header; the walk goes on until e is the SEQEND, whose group -2 must name h. e
        // is kept for the two steps after this.
        EXPECT_EQ(textAfter(L"(setq h (entlast) e (entnext h))"
                            L"(while (/= \"SEQEND\" (cdr (assoc 0 (entget e)))) (setq e (entnext e)))"
                            L"(setq r (if (eq (cdr (assoc -2 (entget e))) h) \"header\" \"other\"))",
                            L"r"),
                  "header")
            << label;
        // The list still contains -2 when it is given back, and entmod must accept it.
        EXPECT_EQ(textAfter(L"(setq r (if (entmod (entget e)) \"taken\" \"refused\"))", L"r"), "taken")
            << label;
        // LISP's name for the SEQEND is turned into an object id, so that its stored fields can be
        // examined.
        ksx_resbufW* name = nullptr;
        ASSERT_EQ(api->ksx_getsymW(L"e", &name), 5100);
        ASSERT_NE(name, nullptr);
        OdDbObjectId id;
        CTqAPI::GetObjectId(id, name->resval.rlname);
        api->ksx_relrbW(name);
        const OdDbObjectPtr seqEnd = id.safeOpenObject();
        // Group -2 belongs to the list LISP reads. Finding it among the stored items would mean
        // that entmod had written it into the drawing.
        for (const OdDbDxfItem& item : seqEnd->items())
            EXPECT_NE(item.code(), -2) << label;
    }
}

// Each step builds on the drawing the previous one left, from empty through growing to shrinking
// again.
TEST_F(ApiLispEntityListsTest, ExtentsFollowWhatProgramsMake)
{
    // With nothing drawn the maximum is a huge negative number, so the first entity replaces it
    // whatever its position.
    EXPECT_EQ(textAfter(L"(setq r (vl-prin1-to-string (getvar \"EXTMAX\")))", L"r"),
              "(-1.0e+20 -1.0e+20 -1.0e+20)");
    EXPECT_EQ(textAfter(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 20.0 20.0 0.0)))"
                        L"(setq r (vl-prin1-to-string (list (getvar \"EXTMIN\") (getvar \"EXTMAX\"))))",
                        L"r"),
              "((0.0 0.0 0.0) (20.0 20.0 0.0))");
    // Centre 30 plus radius 5 gives X 35. The circle's top is at Y 5, below the line's 20, so Y
    // stays 20. c is kept for the next two steps.
    EXPECT_EQ(textAfter(L"(entmake '((0 . \"CIRCLE\") (10 30.0 0.0 0.0) (40 . 5.0)))"
                        L"(setq c (entlast))"
                        L"(setq r (vl-prin1-to-string (getvar \"EXTMAX\")))",
                        L"r"),
              "(35.0 20.0 0.0)");
    // With the radius cut to 1 the maximum must come back to 30 + 1 = 31; extents that only grew
    // would still say 35. subst replaces the pair that equals (40 . 5.0), so the radius has to
    // read back as made.
    EXPECT_EQ(textAfter(L"(entmod (subst '(40 . 1.0) '(40 . 5.0) (entget c)))"
                        L"(setq r (vl-prin1-to-string (getvar \"EXTMAX\")))",
                        L"r"),
              "(31.0 20.0 0.0)");
    // With the circle deleted the line alone decides, and the maximum returns to (20 20 0).
    EXPECT_EQ(textAfter(L"(entdel c)(setq r (vl-prin1-to-string (getvar \"EXTMAX\")))", L"r"),
              "(20.0 20.0 0.0)");
}

} // namespace
