// Each saved record as one "action" element of a macro file: what is written, what
// reads back through the file's text, and how the reader treats missing, damaged and
// unknown parts.

#include "test_action_records_support.h"

#include "macros/TqActionSaver.h"
#include "macros/TqObjectModifiedImpl.h"
#include "macros/TqPropertyChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <QDomDocument>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace macrotest;

namespace
{
// Checks how action records travel through the XML text of a macro file. Most tests either build
// records, write them under a root element and read that text back, or hand the reader a body
// written by hand to see what it makes of odd input. The helpers go through real text instead of
// passing the DOM along, so escaping and parsing are part of what is tested. Lists hold base
// records, so the tests convert each one to its own type before looking at its details.
class ActionXml : public RecordFixture
{
protected:
    // The records written under a "macro" root, as the file's text.
    static QString write(const CTqActionRecordList& records)
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("macro"));
        document.appendChild(root);
        TqSaveActionElements(root, records);
        return document.toString(4);
    }
    // The records read from a file's text.
    static CTqActionRecordList read(const QString& xml)
    {
        QDomDocument document;
        // A parse failure is reported but does not end the helper, since the ASSERT macros cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(document.setContent(xml, true)) << xml.toStdString();
        CTqActionRecordList records;
        TqLoadActionElements(document.documentElement(), records);
        return records;
    }
    // Supplies the single root element XML demands, so a body may hold several sibling actions.
    static CTqActionRecordList readBody(const char* body)
    {
        return read(QStringLiteral("<macro name=\"M\">") + QString::fromUtf8(body) +
                    QStringLiteral("</macro>"));
    }
    static CTqActionRecordList list(std::initializer_list<OdSmartPtr<CTqActionRecord>> records)
    {
        CTqActionRecordList result;
        for (const auto& record : records)
            result.append(record);
        return result;
    }
    // Builds an answer as a recording leaves it. The status goes to the record and again with the
    // result; an omitted result is a null buffer, as for an input that ended without a value.
    static OdSmartPtr<CTqUserInteractionImpl> input(CTqUserInteraction::_Mode mode, int status,
                                                    OdSmartPtr<OdResBuf> result = {})
    {
        // Attaching takes over the reference the new object starts with; without the flag the
        // pointer would add a second one and the record would never be freed.
        OdSmartPtr<CTqUserInteractionImpl> record(new CTqUserInteractionImpl(mode), kOdRxObjAttach);
        record->SetReturnStatus(status);
        record->SetResult(result, status);
        return record;
    }
    static OdSmartPtr<CTqUserInteractionImpl> asInput(const OdSmartPtr<CTqActionRecord>& r)
    {
        return OdSmartPtr<CTqUserInteractionImpl>(r);
    }
    static OdSmartPtr<CTqUserSelectionImpl> asSelection(const OdSmartPtr<CTqActionRecord>& r)
    {
        return OdSmartPtr<CTqUserSelectionImpl>(r);
    }
    static OdSmartPtr<CTqUserCommandImpl> asCommand(const OdSmartPtr<CTqActionRecord>& r)
    {
        return OdSmartPtr<CTqUserCommandImpl>(r);
    }
    static QString name(const OdSmartPtr<OdResBuf>& node)
    {
        return CTqString(node->getString()).toQString();
    }
};

TEST_F(ActionXml, CommandWithItsAnswersReadsBackAsATree)
{
    OdSmartPtr<CTqUserCommandImpl> line(
        new CTqUserCommandImpl(CTqString(L"_LINE"), CTqString(L"LINE"), false), kOdRxObjAttach);
    line->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5100, point(0, 0, 0)));
    line->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5100, point(4, 2, 0)));
    line->GetNestedActions().append(input(CTqUserInteraction::kPoint, 5000));
    // Records without a saver are left out.
    line->GetNestedActions().append(
        OdSmartPtr<CTqActionRecord>(new CTqObjectModifiedImpl(nullptr), kOdRxObjAttach));
    // The second record stands beside the command, not inside it, to show that the reader keeps
    // the two levels apart.
    const QString xml =
        write(list({line, input(CTqUserInteraction::kDistance, 5100, real(5001, 2.5))}));

    // The text is first inspected as plain XML, because a round trip alone would not show which
    // attributes are left out.
    QDomDocument document;
    ASSERT_TRUE(document.setContent(xml));
    const QDomElement first = document.documentElement().firstChildElement();
    EXPECT_EQ(first.attribute("type"), QStringLiteral("command"));
    EXPECT_EQ(first.attribute("name"), QStringLiteral("_LINE"));
    // A flag that is off is written as no attribute at all. For action_macro this is essential, as
    // the reader takes its mere presence as true.
    EXPECT_FALSE(first.hasAttribute("action_macro"));
    EXPECT_FALSE(first.hasAttribute("restore_selection"));
    // This counts descendants at any depth: three answers were written, and the fourth nested
    // record left no element.
    EXPECT_EQ(first.elementsByTagName("action").size(), 3);
    const QDomElement last = first.lastChildElement();
    EXPECT_EQ(last.attribute("mode"), QStringLiteral("0"));
    EXPECT_EQ(last.attribute("return_status"), QStringLiteral("5000"));
    // An answer with neither result nor raw input has both attributes omitted, not written empty.
    EXPECT_FALSE(last.hasAttribute("result"));
    EXPECT_FALSE(last.hasAttribute("raw_input"));

    const CTqActionRecordList records = read(xml);
    ASSERT_EQ(records.size(), 2u);
    const OdSmartPtr<CTqUserCommandImpl> command = asCommand(records[0]);
    EXPECT_EQ(name(command->GetGlobalName()), QStringLiteral("_LINE"));
    // The local name is not stored: it reads back as the global name, in its own node.
    EXPECT_EQ(name(command->GetLocalName()), QStringLiteral("_LINE"));
    EXPECT_NE(command->GetGlobalName().get(), command->GetLocalName().get());
    // Executable data flattens the tree into one chain: the command name as text, then each
    // answer's result in order. The last answer has no result, so its status 5000 stands in as a
    // bare node.
    EXPECT_EQ(describe(command->GetExecutableData()),
              (QStringList{"5005:_LINE", "5009:0,0,0", "5009:4,2,0", "5000"}));
    EXPECT_EQ(describe(records[1]->GetExecutableData()), QStringList{"5001:2.5"});
    EXPECT_EQ(asInput(records[1])->GetMode(), CTqUserInteraction::kDistance);
}

TEST_F(ActionXml, CommandFlagsAreReadFromTheirAttributes)
{
    // The two flags follow different rules. action_macro is on whenever the attribute exists, even
    // as "0" or empty. restore_selection is read as a number and is on when that is not zero, so
    // "5" turns it on, while "yes" is no number and leaves it off.
    const struct
    {
        const char* attributes;
        bool actionMacro;
        bool restoreSelection;
    } cases[] = {{"", false, false},
                 {" action_macro=\"1\"", true, false},
                 {" action_macro=\"0\"", true, false},
                 {" action_macro=\"\"", true, false},
                 {" restore_selection=\"1\"", false, true},
                 {" restore_selection=\"0\"", false, false},
                 {" restore_selection=\"5\"", false, true},
                 {" restore_selection=\"yes\"", false, false}};
    for (const auto& c : cases)
    {
        const QByteArray body =
            QByteArray("<action type=\"command\" name=\"_MOVE\"") + c.attributes + "/>";
        const CTqActionRecordList records = readBody(body.constData());
        ASSERT_EQ(records.size(), 1u) << c.attributes;
        EXPECT_EQ(asCommand(records[0])->IsActionMacro(), c.actionMacro) << c.attributes;
        EXPECT_EQ(asCommand(records[0])->GetRestoreSelection(), c.restoreSelection) << c.attributes;
    }

    OdSmartPtr<CTqUserCommandImpl> both(
        new CTqUserCommandImpl(CTqString(L"M1"), CTqString(L"M1"), true), kOdRxObjAttach);
    both->SetRestoreSelection(true);
    const QString xml = write(list({both}));
    EXPECT_TRUE(xml.contains(QStringLiteral("action_macro=\"1\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("restore_selection=\"1\"")));
}

TEST_F(ActionXml, SelectionStepsKeepTheirOwnPoints)
{
    // Three steps with two, one and no points: if the points were pooled, the counts read back per
    // step would no longer match.
    OdSmartPtr<CTqUserSelectionImpl> record(
        new CTqUserSelectionImpl(CTqUserSelection::kSelectionSet), kOdRxObjAttach);
    record->SetReturnStatus(5000);
    record->AddData(CTqUserSelection::kWindow, points({{0, 0, 0}, {10, 5, 0}}));
    record->AddData(CTqUserSelection::kSinglePick, points({{3, 3, 0}}));
    record->AddData(CTqUserSelection::kPrevious, points({}));
    const QString xml = write(list({record}));
    // A step without points is still written, since its method alone carries the meaning; here the
    // element has a mode and no children.
    EXPECT_TRUE(xml.contains(QStringLiteral("<interaction mode=\"10\"/>"))) << xml.toStdString();

    const CTqActionRecordList records = read(xml);
    ASSERT_EQ(records.size(), 1u);
    const OdSmartPtr<CTqUserSelectionImpl> back = asSelection(records[0]);
    EXPECT_EQ(back->GetSelectionType(), CTqUserSelection::kSelectionSet);
    EXPECT_EQ(back->GetReturnStatus(), 5000);
    EXPECT_TRUE(back->GetResult().isNull());
    ASSERT_EQ(back->GetSelectionCount(), 3);
    EXPECT_EQ(back->GetSelectionMethod(0), CTqUserSelection::kWindow);
    EXPECT_EQ(back->GetSelectionPoints(0).size(), 2u);
    EXPECT_EQ(back->GetSelectionMethod(1), CTqUserSelection::kSinglePick);
    EXPECT_EQ(back->GetSelectionPoints(1).size(), 1u);
    EXPECT_TRUE(back->GetSelectionPoints(2).isEmpty());
    // Each step gives its option word and then its own points. A single pick has no option word
    // and gives an empty text, so the point 3,3,0 is not taken as a third point of the window.
    EXPECT_EQ(describe(back->GetExecutableData()),
              (QStringList{"5005:_WINDOW", "5009:0,0,0", "5009:10,5,0", "5005:", "5009:3,3,0",
                           "5005:_PREVIOUS"}));
}

TEST_F(ActionXml, UnreadablePointsAreSkipped)
{
    // The local variable hides the helper of the same name from its own initializer onwards, so
    // the call needs the namespace.
    const QString real = CTqActionSaver::ToText(
        CTqUserInteractionImpl().ResBuf2ByteArray(macrotest::real(5001, 1.0)));
    const QString good =
        CTqActionSaver::ToText(CTqUserInteractionImpl().ResBuf2ByteArray(point(7, 8, 9)));
    // Of the four points in the first step only the last can be used: the others hold a real, no
    // data attribute, and characters outside the Base64 alphabet. The empty second step must still
    // count as a step.
    const QString body =
        QStringLiteral("<action type=\"selection\" mode=\"2\" return_status=\"5100\">"
                       "<interaction mode=\"6\">"
                       "<point data=\"%1\"/><point/><point data=\"@@\"/>"
                       "<point data=\"%2\"/></interaction>"
                       "<interaction/></action>")
            .arg(real, good);
    const CTqActionRecordList records = readBody(body.toUtf8().constData());
    ASSERT_EQ(records.size(), 1u);
    const OdSmartPtr<CTqUserSelectionImpl> back = asSelection(records[0]);
    ASSERT_EQ(back->GetSelectionCount(), 2);
    ASSERT_EQ(back->GetSelectionPoints(0).size(), 1u);
    // The good point comes last, so this also shows that a bad point does not end the reading of
    // its step.
    EXPECT_EQ(back->GetSelectionPoints(0)[0], OdGePoint3d(7, 8, 9));
    // A step without mode is method 0.
    EXPECT_EQ(back->GetSelectionMethod(1), CTqUserSelection::kSinglePick);
}

TEST_F(ActionXml, InputAttributesReadAsTheTableSays)
{
    // Each element breaks one expectation: no status, a mode that is no number and so reads as 0,
    // which is kPoint, and a result that is too short. "AAAT" decodes to the three bytes 00 00 13,
    // one less than the type of a buffer needs.
    const CTqActionRecordList records =
        readBody("<action type=\"input\" mode=\"1\"/>"
                 "<action type=\"input\" mode=\"x\" return_status=\"-5002\" raw_input=\"\"/>"
                 "<action type=\"input\" mode=\"6\" return_status=\"5100\" result=\"AAAT\"/>");
    ASSERT_EQ(records.size(), 3u);
    // A missing status reads 0, not 5100.
    EXPECT_EQ(asInput(records[0])->GetReturnStatus(), 0);
    EXPECT_EQ(asInput(records[0])->GetMode(), CTqUserInteraction::kAngle);
    EXPECT_EQ(asInput(records[1])->GetMode(), CTqUserInteraction::kPoint);
    EXPECT_EQ(asInput(records[1])->GetReturnStatus(), -5002);
    // A result that decodes to no buffer leaves the record without one.
    EXPECT_TRUE(asInput(records[2])->GetResult().isNull());
}

TEST_F(ActionXml, KeywordResultKeepsOnlyItsType)
{
    // The record is made with kPoint, but a keyword status and result lead to kKeyword after
    // reading, so the mode given at construction does not survive.
    OdSmartPtr<CTqUserInteractionImpl> record =
        input(CTqUserInteraction::kPoint, -5005, text(-5005, L"Close"));
    record->SetRawInput(CTqString(L"C"));
    const CTqActionRecordList records = read(write(list({record})));
    ASSERT_EQ(records.size(), 1u);
    const OdSmartPtr<CTqUserInteractionImpl> back = asInput(records[0]);
    EXPECT_EQ(back->GetMode(), CTqUserInteraction::kKeyword);
    EXPECT_EQ(back->GetReturnStatus(), -5005);
    // The keyword's text "Close" is lost with the result's bytes; what was typed survives because
    // raw input has an attribute of its own.
    EXPECT_EQ(back->GetRawInput().toQString(), QStringLiteral("C"));
    EXPECT_EQ(describe(back->GetResult()), QStringList{"-5005"});
}

TEST_F(ActionXml, TextsWithLineFeedsAndAmpersandsSurviveTheFile)
{
    // XML parsers turn a literal tab or line break inside an attribute into a space, so these must
    // be written as character references to come back unchanged. The quotes, ampersand and angle
    // brackets would otherwise break the markup.
    const wchar_t* tricky = L"A & B\nC \"D\" <E>\tF\r";
    OdSmartPtr<CTqUserCommandImpl> command(
        new CTqUserCommandImpl(CTqString(tricky), CTqString(tricky), false), kOdRxObjAttach);
    OdSmartPtr<CTqUserInteractionImpl> answer =
        input(CTqUserInteraction::kString, 5100, text(5005, tricky));
    answer->SetRawInput(CTqString(tricky));
    command->GetNestedActions().append(answer);
    const CTqActionRecordList records = read(write(list({command})));
    ASSERT_EQ(records.size(), 1u);
    const OdSmartPtr<CTqUserCommandImpl> back = asCommand(records[0]);
    EXPECT_EQ(CTqString(back->GetGlobalName()->getString()).std_wstr(), std::wstring(tricky));
    ASSERT_EQ(back->GetNestedActions().size(), 1u);
    const OdSmartPtr<CTqUserInteractionImpl> backAnswer = asInput(back->GetNestedActions()[0]);
    EXPECT_EQ(backAnswer->GetRawInput().std_wstr(), std::wstring(tricky));
    // This copy takes another route than the name and raw input: it is stored as Base64 of its
    // UTF-16 bytes, so XML escaping does not touch it.
    EXPECT_EQ(CTqString(backAnswer->GetResult()->getString()).std_wstr(), std::wstring(tricky));
}

TEST_F(ActionXml, UnknownTypeWordsAreSkippedWithTheirContent)
{
    // Type words are matched with their case, so "Command" is as unknown as a missing type. The
    // inputs inside such elements must vanish with them and not move up a level. Inside _ERASE, an
    // unknown child is dropped while its sibling _ZOOM stays.
    const CTqActionRecordList records = readBody(
        "<action type=\"Command\" name=\"_LINE\"><action type=\"input\" mode=\"0\"/></action>"
        "<action name=\"_CIRCLE\"><action type=\"input\" mode=\"1\"/></action>"
        "<action type=\"object\"/>"
        "<action type=\"input\" mode=\"2\" return_status=\"5000\"/>"
        "<action type=\"command\" name=\"_ERASE\">"
        "<action type=\"variable\"/>"
        "<action type=\"command\" name=\"_ZOOM\"><action type=\"input\" mode=\"4\"/></action>"
        "</action>");
    // Five elements stand at the top, but just the input and _ERASE have a known type.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(asInput(records[0])->GetMode(), CTqUserInteraction::kDistance);
    const OdSmartPtr<CTqUserCommandImpl> erase = asCommand(records[1]);
    ASSERT_EQ(erase->GetNestedActions().size(), 1u);
    // Commands nest to any depth.
    const OdSmartPtr<CTqUserCommandImpl> zoom = asCommand(erase->GetNestedActions()[0]);
    EXPECT_EQ(name(zoom->GetGlobalName()), QStringLiteral("_ZOOM"));
    ASSERT_EQ(zoom->GetNestedActions().size(), 1u);
    EXPECT_EQ(asInput(zoom->GetNestedActions()[0])->GetMode(), CTqUserInteraction::kCorner);
}

TEST_F(ActionXml, CommandWithoutNameReadsAnEmptyName)
{
    const CTqActionRecordList records = readBody("<action type=\"command\"/>");
    ASSERT_EQ(records.size(), 1u);
    // A missing name still gives a text node, so code that reads the name's string does not meet a
    // null buffer.
    EXPECT_EQ(describe(asCommand(records[0])->GetGlobalName()), QStringList{"5005:"});
    EXPECT_EQ(describe(asCommand(records[0])->GetExecutableData()), QStringList{"5005:"});
    // Copying must cope with the empty name as well and keep a local name node.
    const OdSmartPtr<CTqUserCommandImpl> copy = asCommand(records[0])->clone();
    EXPECT_EQ(describe(copy->GetLocalName()), QStringList{"5005:"});
}

TEST_F(ActionXml, PropertyRecordCarriesItsVariantBytes)
{
    // The key takes the category first and the name second; the two checks after reading would
    // catch a swap.
    const CTqPropertyKey key(CTqString(L"General"), CTqString(L"Color"));
    // Value and tag have different types, an integer and a text, so mixing up their attributes
    // would show.
    OdSmartPtr<CTqPropertyChangedImpl> record(
        new CTqPropertyChangedImpl(nullptr, &key, CTqVariant(3), CTqVariant(L"ByLayer")),
        kOdRxObjAttach);
    const QString xml = write(list({record}));
    const CTqActionRecordList records = read(xml);
    ASSERT_EQ(records.size(), 1u);
    const OdSmartPtr<CTqPropertyChanged> back(records[0]);
    EXPECT_EQ(back->GetName().toQString(), QStringLiteral("Color"));
    EXPECT_EQ(back->GetCategory().toQString(), QStringLiteral("General"));
    EXPECT_EQ(back->GetValue(nullptr), CTqVariant(3));
    EXPECT_EQ(back->GetTag(nullptr), CTqVariant(L"ByLayer"));
    // No class was given to the record, so none comes back, and the handle reads as 0.
    EXPECT_EQ(back->GetClass(), nullptr);
    EXPECT_EQ(OdUInt64(back->GetHandle()), 0u);

    // A property element without attributes still makes a record, with empty names and no value
    // bytes; its tag then reads as the empty variant.
    const CTqActionRecordList bare = readBody("<action type=\"property\"/>");
    ASSERT_EQ(bare.size(), 1u);
    const OdSmartPtr<CTqPropertyChangedImpl> empty(bare[0]);
    EXPECT_TRUE(empty->GetName().empty());
    EXPECT_TRUE(empty->GetValueBytes().isEmpty());
    EXPECT_TRUE(empty->GetTag(nullptr).IsEmpty());
}

TEST_F(ActionXml, ReadingAppendsBehindWhatIsHeld)
{
    // The list already holds one record of another mode, so a reader that cleared it or inserted
    // at the front would fail the checks below.
    CTqActionRecordList records = list({input(CTqUserInteraction::kReal, 5100)});
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<anything><action type=\"input\" mode=\"9\"/></anything>")));
    // The reader looks at the children of whatever element it is given; the root's own name does
    // not matter.
    TqLoadActionElements(document.documentElement(), records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(asInput(records[1])->GetMode(), CTqUserInteraction::kInteger);
}

} // namespace
