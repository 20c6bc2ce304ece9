// Table records, dictionary entries and entity checks as LISP programs reach them
// through the document's real engine: entmake of a table list, tblmod, tblset, tblren,
// tbldel, tblcheckref, tblpurge, snvalid, record lists from tblsearch, dictadd,
// dictrename, dictremove, entupd, entpos, entcheck and nentsel.

#include "LispRoadTestSupport.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbXrecord.h>

using namespace commandroad;

namespace
{

// Runs LISP expressions and checks them in two ways: by the text they print, through output, and
// by looking into the drawing itself, through layerId, so that a wrong LISP answer cannot confirm
// itself.
class LispTableOpsTest : public RealLispFilerTest
{
protected:
    // Everything written, as written (character entities kept).
    QString output(const wchar_t* expression)
    {
        // Text left from earlier calls would otherwise satisfy a later contains check.
        services.lines.clear();
        send(expression);
        QString all;
        // The pieces are joined without a separator, so a value written in several parts is still
        // found as one text.
        for (const QString& line : services.lines)
            all += line;
        return all;
    }
    // Gives a null id when the table has no such name, so the tests use it both for a layer that
    // must exist and for one that must be gone.
    OdDbObjectId layerId(const OdChar* name)
    {
        OdDbObjectPtr table = document->GetDatabase()->getLayerTableId().safeOpenObject();
        return OdDbSymbolTable::cast(table.get())->getAt(name);
    }
};

// One layer goes through the whole test, and each step needs the one before: made with colour 3,
// changed to 5, made current, renamed, then deleted under its new name.
TEST_F(LispTableOpsTest, LayerRecordsMadeChangedAndRemoved)
{
    send(L"(entmake '((0 . \"LAYER\") (2 . \"TQ_LISP_L\") (70 . 0) (62 . 3) (6 . "
         L"\"Continuous\")))\n");
    ASSERT_FALSE(layerId(L"TQ_LISP_L").isNull());
    EXPECT_TRUE(output(L"(princ (assoc 62 (tblsearch \"LAYER\" \"TQ_LISP_L\")))\n")
                    .contains(QStringLiteral("(62 . 3)")));
    // The record is found by its name in group 2; the list carries only the group to change
    // besides the type and the name.
    send(L"(tblmod '((0 . \"LAYER\") (2 . \"TQ_LISP_L\") (62 . 5)))\n");
    EXPECT_TRUE(output(L"(princ (assoc 62 (tblsearch \"LAYER\" \"TQ_LISP_L\")))\n")
                    .contains(QStringLiteral("(62 . 5)")));

    EXPECT_TRUE(
        output(L"(princ (tblset \"LAYER\" \"TQ_LISP_L\"))\n").contains(QStringLiteral("T")));
    EXPECT_EQ(document->GetDatabase()->getCLAYER(), layerId(L"TQ_LISP_L"));
    // Layer "0" becomes current again, so that the test layer is not the current one when it is
    // renamed and deleted below.
    send(L"(tblset \"LAYER\" \"0\")\n");

    EXPECT_TRUE(output(L"(princ (tblcheckref \"LAYER\" \"TQ_LISP_L\"))\n")
                    .contains(QStringLiteral("5000")));
    EXPECT_TRUE(
        output(L"(princ (tblren \"LAYER\" \"TQ_LISP_L\" \"0\"))\n").contains(QStringLiteral("nil")))
        << "a name that is taken";
    // This works only because the refused rename above left the layer under its old name.
    EXPECT_TRUE(output(L"(princ (tblren \"LAYER\" \"TQ_LISP_L\" \"TQ_LISP_M\"))\n")
                    .contains(QStringLiteral("T")));
    EXPECT_TRUE(
        output(L"(princ (tbldel \"LAYER\" \"TQ_LISP_M\"))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(layerId(L"TQ_LISP_M").isNull());
    EXPECT_TRUE(output(L"(princ (tblpurge \"LAYER\" 0))\n").contains(QStringLiteral("nil")));
    // The three verdicts are printed as one list, so a single text checks them all: a plain name
    // passes, a name with a vertical bar fails, and the plain name fails once 2 is given as second
    // argument.
    EXPECT_TRUE(
        output(L"(princ (list (snvalid \"WALLS\") (snvalid \"A|B\") (snvalid \"WALLS\" 2)))\n")
            .contains(QStringLiteral("(T nil nil)")));
}

// Follows one record, x, from the APPDATA dictionary a to the named object dictionary d, through a
// rename there, and out again. The eq checks show that it stays the same object throughout.
TEST_F(LispTableOpsTest, DictionaryEntriesAddedRenamedAndRemoved)
{
    send(L"(setq d (namedobjdict))\n");
    // dictsearch gives the entry's data list; the pair with -1 holds the object's name, and cdr
    // takes it out as the dictionary to work on.
    send(L"(setq a (cdr (assoc -1 (dictsearch d \"APPDATA\"))))\n");
    send(L"(entmake '((0 . \"APPDATA\") (2 . \"TQ_LISP_REC\") (1 . \"payload\")))\n");
    // Removal takes the entry out of a but hands back the object's name, so x can still be read
    // and put into another dictionary.
    send(L"(setq x (dictremove a \"TQ_LISP_REC\"))\n");
    EXPECT_TRUE(
        output(L"(princ (cdr (assoc 0 (entget x))))\n").contains(QStringLiteral("XRECORD")));
    EXPECT_TRUE(
        output(L"(princ (eq (dictadd d \"TQ_LISP_KEY\" x) x))\n").contains(QStringLiteral("T")));
    // The key is already in use, so the second dictadd gives nil instead of the object's name.
    EXPECT_TRUE(output(L"(princ (dictadd d \"TQ_LISP_KEY\" x))\n").contains(QStringLiteral("nil")));
    // The answer is the new key, not T.
    EXPECT_TRUE(output(L"(princ (dictrename d \"TQ_LISP_KEY\" \"TQ_LISP_NEW\"))\n")
                    .contains(QStringLiteral("TQ_LISP_NEW")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 0 (dictsearch d \"TQ_LISP_NEW\"))))\n")
                    .contains(QStringLiteral("XRECORD")));
    EXPECT_TRUE(
        output(L"(princ (eq (dictremove d \"TQ_LISP_NEW\") x))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(
        output(L"(princ (dictsearch d \"TQ_LISP_NEW\"))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (cdr (assoc 0 (entget x))))\n").contains(QStringLiteral("XRECORD")))
        << "the removed object stays readable";
}

// Two lines are made so that position 0 and position 1 name different entities; e is the second.
TEST_F(LispTableOpsTest, EntityChecksAndPositions)
{
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n");
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 2.0 0.0 0.0)))\n");
    send(L"(setq e (entlast))\n");
    EXPECT_TRUE(output(L"(princ (eq (entupd e) e))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(output(L"(princ (entcheck e))\n").contains(QStringLiteral("T")));
    // tblobjname gives the name of a layer record, which is a valid object but not a drawn entity,
    // so the answer is nil.
    EXPECT_TRUE(output(L"(princ (entcheck (tblobjname \"LAYER\" \"0\")))\n")
                    .contains(QStringLiteral("nil")));
    // Positions count from 0, and entnext without an argument gives the first entity. Position 9
    // lies past the two lines and gives nil.
    EXPECT_TRUE(output(L"(princ (eq (entpos 0) (entnext)))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(output(L"(princ (eq (entpos 1) e))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(output(L"(princ (entpos 9))\n").contains(QStringLiteral("nil")));
}
} // namespace
