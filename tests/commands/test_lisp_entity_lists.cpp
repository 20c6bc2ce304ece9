// Drawing objects, tables and dictionaries as LISP programs reach them through the
// document's real engine: entmake, entget, entmod, entdel, entlast and handent, the
// BLOCK sequence, and tblsearch, tblobjname, namedobjdict and dictsearch.

#include "LispRoadTestSupport.h"

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbRegAppTableRecord.h>

#include <set>

using namespace commandroad;

namespace
{

class LispEntityTest : public RealLispFilerTest
{
protected:
    std::vector<OdDbObjectId> entitiesOf(const OdDbObjectId& block)
    {
        std::vector<OdDbObjectId> ids;
        OdDbObjectPtr object = block.safeOpenObject();
        for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(object.get())->newIterator();
             !it->done(); it->step())
            ids.push_back(it->objectId());
        return ids;
    }
};

TEST_F(LispEntityTest, ObjectsMadeReadChangedAndErased)
{
    OdDbDatabase* drawing = document->GetDatabase();
    send(L"(entmake '((0 . \"LINE\") (8 . \"0\") (10 1.0 2.0 0.0) (11 4.0 6.0 0.0)))\n");
    const std::vector<OdDbObjectId> made = entitiesOf(drawing->getModelSpaceId());
    ASSERT_EQ(made.size(), 1u);
    OdSmartPtr<OdDbLine> line = OdDbLine::cast(made[0].safeOpenObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 6, 0));
    line = OdSmartPtr<OdDbLine>();

    send(L"(setq e (entlast))\n");
    EXPECT_TRUE(output(L"(princ (cdr (assoc 0 (entget e))))\n").contains(QStringLiteral("LINE")));
    EXPECT_TRUE(output(L"(princ (cadr (assoc 10 (entget e))))\n").contains(QStringLiteral("1")));
    EXPECT_TRUE(output(L"(prin1 e)\n").contains(QStringLiteral("<Entity name: ")));

    send(L"(entmod (list (cons -1 e) '(10 9.0 8.0 0.0)))\n");
    EXPECT_EQ(OdDbLine::cast(made[0].safeOpenObject().get())->startPoint(), OdGePoint3d(9, 8, 0));

    const OdString handle = made[0].getHandle().ascii();
    const std::wstring byHandle =
        L"(princ (eq (handent \"" + std::wstring(handle.c_str()) + L"\") e))\n";
    EXPECT_TRUE(output(byHandle.c_str()).contains(QStringLiteral("T")));

    send(L"(entdel e)\n");
    EXPECT_TRUE(made[0].isErased());
    EXPECT_TRUE(output(L"(princ (entget e))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (entmake '((0 . \"SEQEND\"))))\n").contains(QStringLiteral("nil")));
}

TEST_F(LispEntityTest, CirclesAndArcsWithoutAPositiveRadiusAreRefused)
{
    OdDbDatabase* drawing = document->GetDatabase();
    const wchar_t* refused[] = {
        L"(princ (entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . -1.0))))\n",
        L"(princ (entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0))))\n",
        L"(princ (entmake '((0 . \"CIRCLE\"))))\n",
        L"(princ (entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 0.0) (50 . 0.0) (51 . 1.0))))\n",
    };
    for (const wchar_t* expression : refused)
        EXPECT_TRUE(output(expression).contains(QStringLiteral("nil"))) << QString::fromWCharArray(expression).toStdString();
    EXPECT_TRUE(entitiesOf(drawing->getModelSpaceId()).empty());

    send(L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 2.0)))\n");
    ASSERT_EQ(entitiesOf(drawing->getModelSpaceId()).size(), 1u);
    // A change to a radius of zero or less is refused and leaves the circle as it was.
    send(L"(setq c (entlast))\n");
    EXPECT_TRUE(output(L"(princ (entmod (subst '(40 . -3.0) (assoc 40 (entget c)) (entget c))))\n")
                    .contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 40 (entget c))))\n").contains(QStringLiteral("2")));
}

// Values no drawing may hold are refused, whether an object is made or changed, and
// leave the drawing as it was; a layer the drawing lacks is made, as drawing on it does.
TEST_F(LispEntityTest, ValuesNoDrawingMayHoldAreRefused)
{
    OdDbDatabase* drawing = document->GetDatabase();
    const QString refusedItems[] = {
        QStringLiteral("(62 . 99999)"),      QStringLiteral("(62 . -1)"),
        QStringLiteral("(62 . 257)"),        QStringLiteral("(8 . \"\")"),
        // Past 16 bits: 65543 would wrap to colour 7, -65535 to colour 1.
        QStringLiteral("(62 . 65543)"),      QStringLiteral("(62 . -65535)"),
        QStringLiteral("(6 . \"NOSUCHTYPE\")"), QStringLiteral("(-3 (\"NOSUCHAPP\" (1000 . \"x\")))"),
    };
    for (const QString& item : refusedItems)
    {
        const QString made =
            QStringLiteral("(princ (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0) %1)))\n")
                .arg(item);
        EXPECT_TRUE(output(made.toStdWString().c_str()).contains(QStringLiteral("nil"))) << item.toStdString();
    }
    EXPECT_TRUE(entitiesOf(drawing->getModelSpaceId()).empty());

    send(L"(entmake '((0 . \"LINE\") (8 . \"0\") (62 . 1) (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n");
    send(L"(setq e (entlast))\n");
    for (const QString& item : refusedItems)
    {
        const QString changed =
            QStringLiteral("(princ (entmod (append (entget e) '(%1))))\n").arg(item);
        EXPECT_TRUE(output(changed.toStdWString().c_str()).contains(QStringLiteral("nil"))) << item.toStdString();
    }
    EXPECT_TRUE(output(L"(princ (entmod (subst '(5 . \"ABCDE\") (assoc 5 (entget e)) (entget e))))\n")
                    .contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (list (cdr (assoc 62 (entget e))) (cdr (assoc 8 (entget e)))))\n")
                    .contains(QStringLiteral("(1 0)")));

    // What a drawing may hold: the colours by layer and by block, its line types, a new layer.
    for (const wchar_t* accepted :
         {L"(princ (entmod (subst '(62 . 256) (assoc 62 (entget e)) (entget e))))\n",
          L"(princ (entmod (append (entget e) '((62 . 0)))))\n",
          L"(princ (entmod (append (entget e) '((6 . \"ByLayer\")))))\n",
          L"(princ (entmod (subst '(8 . \"Walls\") (assoc 8 (entget e)) (entget e))))\n"})
        EXPECT_FALSE(output(accepted).contains(QStringLiteral("nil"))) << QString::fromWCharArray(accepted).toStdString();
    OdDbObjectPtr layers = drawing->getLayerTableId().safeOpenObject();
    EXPECT_FALSE(OdDbSymbolTable::cast(layers.get())->getAt(L"Walls").isNull());
}

// A list that names something the drawing does not hold, or that would make a block
// insert itself, is refused as a whole: nil, nothing made, nothing changed, for
// entmake and entmod alike; a reference that leads somewhere is taken.
TEST_F(LispEntityTest, ReferencesToNothingAreRefused)
{
    OdDbDatabase* drawing = document->GetDatabase();
    send(L"(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))\n");
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n");
    send(L"(entmake '((0 . \"ENDBLK\")))\n");
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n");
    send(L"(setq ln (entlast))\n");
    send(L"(entmake '((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 0.0 0.0 0.0) "
         L"(40 . 1.0) (1 . \"note\")))\n");
    send(L"(setq gone (entlast))\n");
    send(L"(entdel gone)\n");
    const std::size_t before = entitiesOf(drawing->getModelSpaceId()).size();

    const auto leader = [](const QString& more)
    {
        return QStringLiteral("(list '(0 . \"LEADER\") '(100 . \"AcDbEntity\") '(100 . \"AcDbLeader\") %1 "
                              "'(71 . 1) '(72 . 0) '(76 . 2) '(10 0.0 0.0 0.0) '(10 5.0 5.0 0.0))")
            .arg(more);
    };
    const QString mline = QStringLiteral(
        "'((0 . \"MLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbMline\") (2 . \"%1\") (40 . 1.0) "
        "(70 . 0) (71 . 1) (72 . 2) (73 . 2) (10 0.0 0.0 0.0) (210 0.0 0.0 1.0) "
        "(11 0.0 0.0 0.0) (12 1.0 0.0 0.0) (13 0.0 1.0 0.0) (74 . 2) (41 . 0.0) (41 . 0.0) (75 . 0) "
        "(74 . 2) (41 . 0.0) (41 . 0.0) (75 . 0) (11 5.0 0.0 0.0) (12 1.0 0.0 0.0) (13 0.0 1.0 0.0) "
        "(74 . 2) (41 . 0.0) (41 . 0.0) (75 . 0) (74 . 2) (41 . 0.0) (41 . 0.0) (75 . 0))");
    const struct
    {
        const char* what;
        QString list;
        bool made;
    } cases[] = {
        {"an insert of a block that is not defined",
         QStringLiteral("'((0 . \"INSERT\") (2 . \"NOSUCHBLOCK\") (10 0.0 0.0 0.0))"), false},
        {"an insert of model space", QStringLiteral("'((0 . \"INSERT\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0))"),
         false},
        {"an insert of a defined block", QStringLiteral("'((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0))"), true},
        {"a dimension of a style that does not exist",
         QStringLiteral("'((0 . \"DIMENSION\") (100 . \"AcDbEntity\") (100 . \"AcDbDimension\") (10 0.0 0.0 0.0) "
                        "(11 5.0 1.0 0.0) (70 . 32) (3 . \"NOSUCHSTYLE\") (100 . \"AcDbAlignedDimension\") "
                        "(13 0.0 0.0 0.0) (14 10.0 0.0 0.0))"),
         false},
        {"a leader of a style that does not exist", leader(QStringLiteral("'(3 . \"NOSUCHSTYLE\")")), false},
        {"a leader whose annotation is erased", leader(QStringLiteral("'(3 . \"Standard\") (cons 340 gone)")),
         false},
        {"a leader of the standard style", leader(QStringLiteral("'(3 . \"Standard\")")), true},
        {"a multiline of a style that does not exist", mline.arg(QStringLiteral("NOSUCHSTYLE")), false},
        {"a multiline of the standard style", mline.arg(QStringLiteral("STANDARD")), true},
        {"a table whose style is a line",
         QStringLiteral("(list '(0 . \"ACAD_TABLE\") '(100 . \"AcDbEntity\") '(100 . \"AcDbBlockReference\") "
                        "'(2 . \"B\") '(10 0.0 0.0 0.0) '(100 . \"AcDbTable\") (cons 342 ln) '(91 . 1) '(92 . 1))"),
         false},
        {"a table of no style",
         QStringLiteral("(list '(0 . \"ACAD_TABLE\") '(100 . \"AcDbEntity\") '(100 . \"AcDbBlockReference\") "
                        "'(2 . \"B\") '(10 0.0 0.0 0.0) '(100 . \"AcDbTable\") '(91 . 1) '(92 . 1))"),
         true},
        {"an image whose definition is a line",
         QStringLiteral("(list '(0 . \"IMAGE\") '(100 . \"AcDbEntity\") '(100 . \"AcDbRasterImage\") "
                        "'(10 0.0 0.0 0.0) '(11 1.0 0.0 0.0) '(12 0.0 1.0 0.0) '(13 10.0 10.0 0.0) (cons 340 ln))"),
         false},
    };
    std::size_t made = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QString shown = output(QStringLiteral("(princ (if (entmake %1) \"MADE\" \"REFUSED\"))\n")
                                         .arg(c.list)
                                         .toStdWString()
                                         .c_str());
        EXPECT_TRUE(shown.contains(QLatin1String(c.made ? "MADE" : "REFUSED"))) << shown.toStdString();
        made += c.made ? 1 : 0;
    }
    EXPECT_EQ(entitiesOf(drawing->getModelSpaceId()).size(), before + made);

    // entmod: an insert made to name a block that is not there, or that inserts itself
    // (the block's own member made to insert it), is refused and stays as it was.
    send(L"(entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0)))\n");
    send(L"(setq i (entlast))\n");
    EXPECT_TRUE(output(L"(princ (entmod (subst '(2 . \"NOSUCHBLOCK\") (assoc 2 (entget i)) (entget i))))\n")
                    .contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 2 (entget i))))\n").contains(QStringLiteral("B")));
    send(L"(entmake '((0 . \"BLOCK\") (2 . \"OUTER\") (10 0.0 0.0 0.0) (70 . 0)))\n");
    send(L"(entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0)))\n");
    send(L"(entmake '((0 . \"ENDBLK\")))\n");
    send(L"(setq inner (cdr (assoc -2 (tblsearch \"BLOCK\" \"OUTER\"))))\n");
    EXPECT_TRUE(output(L"(princ (entmod (subst '(2 . \"OUTER\") (assoc 2 (entget inner)) (entget inner))))\n")
                    .contains(QStringLiteral("nil")));
    // Nor one nested deeper: B redefined to insert OUTER, which inserts B.
    send(L"(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))\n");
    send(L"(entmake '((0 . \"INSERT\") (2 . \"OUTER\") (10 0.0 0.0 0.0)))\n");
    EXPECT_TRUE(output(L"(princ (entmake '((0 . \"ENDBLK\"))))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 0 (entget (cdr (assoc -2 (tblsearch \"BLOCK\" \"B\")))))))\n")
                    .contains(QStringLiteral("LINE")));
    // A definition whose member inserts the block being defined makes no block.
    send(L"(entmake '((0 . \"BLOCK\") (2 . \"SELF\") (10 0.0 0.0 0.0) (70 . 0)))\n");
    send(L"(entmake '((0 . \"INSERT\") (2 . \"SELF\") (10 0.0 0.0 0.0)))\n");
    EXPECT_TRUE(output(L"(princ (entmake '((0 . \"ENDBLK\"))))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (tblsearch \"BLOCK\" \"SELF\"))\n").contains(QStringLiteral("nil")));

    // A layer record naming a line type the drawing does not have: entmake makes no
    // record, entmod changes none; entmakex answers the record it makes.
    const wchar_t* layerList = L"'((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") "
                               L"(100 . \"AcDbLayerTableRecord\") (2 . \"%1\") (70 . 0) (62 . 3) (6 . \"%2\"))";
    const auto layerMade = [&](const char* name, const char* linetype)
    {
        return output(QStringLiteral("(princ (entmakex %1))\n")
                          .arg(QString::fromWCharArray(layerList).arg(QLatin1String(name), QLatin1String(linetype)))
                          .toStdWString()
                          .c_str());
    };
    EXPECT_TRUE(layerMade("NOLT", "NOSUCHTYPE").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (tblsearch \"LAYER\" \"NOLT\"))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(layerMade("WITHLT", "Continuous").contains(QStringLiteral("<Entity name: ")));
    send(L"(setq l (tblobjname \"LAYER\" \"WITHLT\"))\n");
    EXPECT_TRUE(output(L"(princ (entmod (subst '(6 . \"NOSUCHTYPE\") (assoc 6 (entget l)) (entget l))))\n")
                    .contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 6 (tblsearch \"LAYER\" \"WITHLT\"))))\n")
                    .contains(QStringLiteral("Continuous")));
}

TEST_F(LispEntityTest, ExtendedDataTravelsInSectionsOfItsApplication)
{
    {
        OdDbObjectPtr table =
            document->GetDatabase()->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbRegAppTableRecord> app = OdDbRegAppTableRecord::createObject();
        app->setName(L"TQ_LISP_APP");
        OdDbSymbolTable::cast(table.get())->add(app.get());
    }
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n");
    send(L"(setq e (entlast))\n");
    send(L"(entmod (list (cons -1 e) '(-3 (\"TQ_LISP_APP\" (1000 . \"note\") (1070 . 7)))))\n");
    std::vector<OdDbObjectId> made = entitiesOf(document->GetDatabase()->getModelSpaceId());
    ASSERT_EQ(made.size(), 1u);
    OdResBufPtr data = made[0].safeOpenObject()->xData(L"TQ_LISP_APP");
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(data->next()->getString(), OdString(L"note"));
    EXPECT_EQ(data->next()->next()->getInt16(), 7);

    EXPECT_TRUE(output(L"(princ (assoc -3 (entget e)))\n").contains(QStringLiteral("nil")));
    const QString sections = output(L"(princ (cdr (assoc -3 (entget e '(\"tq_lisp_*\")))))\n");
    EXPECT_TRUE(sections.contains(QStringLiteral("((TQ_LISP_APP (1000 . note) (1070 . 7)))")))
        << sections.toStdString();
}

TEST_F(LispEntityTest, BlocksDefinedBySequences)
{
    send(L"(entmake '((0 . \"BLOCK\") (2 . \"TQ_LISP\") (10 0.0 0.0 0.0)))\n");
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n");
    send(L"(entmake '((0 . \"ENDBLK\")))\n");
    OdDbObjectPtr table = document->GetDatabase()->getBlockTableId().safeOpenObject();
    const OdDbObjectId block = OdDbSymbolTable::cast(table.get())->getAt(L"TQ_LISP");
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(entitiesOf(block).size(), 1u);
    EXPECT_TRUE(entitiesOf(document->GetDatabase()->getModelSpaceId()).empty());
}

// Sequences a LISP program ends with a list that is refused, or whose collected lists
// are: the last call answers nil, and the drawing holds what it held before.
TEST_F(LispEntityTest, ARefusedSequenceAnswersNilAndChangesNothing)
{
    OdDbDatabase* drawing = document->GetDatabase();
    const auto blockNamed = [drawing](const OdChar* name)
    {
        OdDbObjectPtr table = drawing->getBlockTableId().safeOpenObject();
        return OdDbSymbolTable::cast(table.get())->getAt(name);
    };
    const auto liveObjects = [drawing]
    {
        std::set<OdDbObjectId> live;
        for (const OdDbObjectId& id : drawing->allObjectIds())
            if (!id.isErased())
                live.insert(id);
        return live;
    };
    send(L"(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))\n");
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n");
    send(L"(entmake '((0 . \"LINE\") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))\n");
    send(L"(entmake '((0 . \"ENDBLK\")))\n");
    const OdDbObjectId blockB = blockNamed(L"B");
    ASSERT_FALSE(blockB.isNull());
    const std::vector<OdDbObjectId> membersOfB = entitiesOf(blockB);
    ASSERT_EQ(membersOfB.size(), 2u);

    const struct
    {
        const char* what;
        std::vector<const wchar_t*> collected;
        const wchar_t* last;
    } cases[] = {
        {"B redefined, its ENDBLK refused",
         {L"(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))\n",
          L"(entmake '((0 . \"LINE\") (10 0.0 2.0 0.0) (11 1.0 2.0 0.0)))\n"},
         L"(princ (entmake '((0 . \"ENDBLK\") (62 . 300))))\n"},
        {"C with a refused BLOCK list",
         {L"(entmake '((0 . \"BLOCK\") (2 . \"C\") (10 0.0 0.0 0.0) (70 . 0) (62 . 300)))\n",
          L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"},
         L"(princ (entmake '((0 . \"ENDBLK\"))))\n"},
        {"D with a refused member",
         {L"(entmake '((0 . \"BLOCK\") (2 . \"D\") (10 0.0 0.0 0.0) (70 . 0)))\n",
          L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (62 . 300)))\n"},
         L"(princ (entmake '((0 . \"ENDBLK\"))))\n"},
        {"a polyline with a 3D vertex",
         {L"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0)))\n",
          L"(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))\n",
          L"(entmake '((0 . \"VERTEX\") (70 . 32) (10 5.0 5.0 0.0)))\n",
          L"(entmake '((0 . \"VERTEX\") (10 9.0 9.0 0.0)))\n"},
         L"(princ (entmake '((0 . \"SEQEND\"))))\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::set<OdDbObjectId> before = liveObjects();
        for (const wchar_t* expression : c.collected)
            send(expression);
        EXPECT_TRUE(output(c.last).contains(QStringLiteral("nil")));
        EXPECT_EQ(liveObjects(), before);
        EXPECT_EQ(entitiesOf(blockB), membersOfB);
        EXPECT_TRUE(blockNamed(L"C").isNull());
        EXPECT_TRUE(blockNamed(L"D").isNull());
    }

    // An attribute refused inside INSERT ... SEQEND: SEQEND answers nil and nothing of
    // the insert is left.
    send(L"(entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0) (66 . 1)))\n");
    send(L"(setq i (entlast))\n");
    send(L"(entmake '((0 . \"ATTRIB\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"v\") (2 . \"T\") "
         L"(62 . 300)))\n");
    EXPECT_TRUE(output(L"(princ (entmake '((0 . \"SEQEND\"))))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (entget i))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(entitiesOf(drawing->getModelSpaceId()).empty());
}

TEST_F(LispEntityTest, TablesAndDictionariesByName)
{
    EXPECT_TRUE(output(L"(princ (cdr (assoc 2 (tblsearch \"layer\" \"0\"))))\n")
                    .contains(QStringLiteral("0")));
    EXPECT_TRUE(output(L"(prin1 (tblobjname \"LAYER\" \"0\"))\n")
                    .contains(QStringLiteral("<Entity name: ")));
    EXPECT_TRUE(
        output(L"(princ (tblobjname \"LAYER\" \"TQ_NONE\"))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 0 (dictsearch (namedobjdict) \"APPDATA\"))))\n")
                    .contains(QStringLiteral("DICTIONARY")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 0 (tblnext \"LAYER\" T))))\n")
                    .contains(QStringLiteral("LAYER")));
}
} // namespace
