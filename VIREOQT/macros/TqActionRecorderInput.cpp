// The recorder's handling of the user input's prompt events: each Begin event opens
// an input or selection record, its End event fills it with the answer and files it;
// the steps of a selection prompt arrive through OnSelection and OnGetPointInternal.

#include "macros/TqActionRecorderImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOContext.h"
#include "input/TqUserIOImpl.h"
#include "macros/TqUserInteractionImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqKeywordsResolver.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace
{
// Turns the prompts of a running command into action records. Value prompts and object-picking
// prompts keep separate stacks, m_interactions and m_selections, and the handlers work on the top
// entry, so a prompt opened inside another is finished first. The value handlers go through
// OpenInteraction and ProcessEndInteraction, the pick handlers through BeginSelection and
// EndSelection. A Begin must come before its End, since an End or a selection step that finds its
// stack empty is ignored. A finished record goes to AddAction and then leaves its stack.
constexpr char kActionRecorderInputContext[] = "CTqActionRecordImpl";

// ProcessEndInteraction calls these four overloads by one name, so the C++ type of the prompt's
// value, not the type code, decides which one builds the buffer.
OdResBufPtr actionRecorderInputBuffer(int type, double value)
{
    return OdResBuf::newRb(type, value);
}
OdResBufPtr actionRecorderInputBuffer(int type, int value)
{
    return OdResBuf::newRb(type, OdInt32(value));
}
OdResBufPtr actionRecorderInputBuffer(int type, const CTqString& value)
{
    return OdResBuf::newRb(type, OdString(value));
}
OdResBufPtr actionRecorderInputBuffer(int type, const OdGePoint3d& value)
{
    return OdResBuf::newRb(type, value);
}
} // namespace

void CTqActionRecorderImpl::PushUserInteraction(CTqUserInteractionImpl* record)
{
    m_interactions.push_back(record);
}

void CTqActionRecorderImpl::PushSelection(CTqUserSelectionImpl* record)
{
    m_selections.push_back(record);
}

void CTqActionRecorderImpl::OpenInteraction(CTqUserInteraction::_Mode mode)
{
    PushUserInteraction(new CTqUserInteractionImpl(mode));
}

// True only when the user picks the value current at playback; any other outcome means the current
// default. exec() blocks, so ProcessEndInteraction waits here with its record still open.
bool CTqActionRecorderImpl::AskEnterQuestion() const
{
    // A script has nobody to ask: its Enter keeps the default the prompt took.
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    if (document != nullptr && document->IsScriptActive())
        return false;
    CTqMessageBox box(document != nullptr ? document->GetDocumentWindow() : nullptr);
    box.setIcon(QMessageBox::Warning);
    CTqHostAppServices* host = TqHostServices();
    if (host != nullptr)
        box.setWindowTitle(CTqString(host->program()).toQString());
    box.setText(QCoreApplication::translate(
        kActionRecorderInputContext,
        "No value was recorded when you pressed the Enter key. \nWhat do you want to do?"));
    QPushButton* atPlayback =
        box.addButton(QCoreApplication::translate(kActionRecorderInputContext,
                                                  "Use the value that is current at playback"),
                      QMessageBox::ActionRole);
    box.addButton(
        QCoreApplication::translate(kActionRecorderInputContext, "Use the current default value"),
        QMessageBox::ActionRole);
    // Reaches into the message box for its button row, to stack the two long captions one above
    // the other. If the row is not found, the box keeps its usual layout.
    if (auto* buttons = box.findChild<QDialogButtonBox*>())
    {
        buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        buttons->setOrientation(Qt::Vertical);
    }
    box.exec();
    return box.clickedButton() == atPlayback;
}

// Completes the innermost open record and files it. A keyword stores the resolved keyword; kOk
// stores the value, or an empty string that stands for the value current at playback. With any
// other code the record gets no result here but is still filed, with its status and prompt.
template <class Value>
void CTqActionRecorderImpl::ProcessEndInteraction(CTqUserIO* io, int code, int type,
                                                  const Value& value)
{
    if (m_interactions.empty() || m_interactions.back() == nullptr)
        return;
    CTqUserInteractionImpl* record = m_interactions.back();
    record->SetReturnStatus(code);
    auto* ioImpl = dynamic_cast<CTqUserIOImpl*>(io);
    const CTqString rawInput = ioImpl != nullptr ? ioImpl->GetUserInput() : CTqString();
    const CTqString activePrompt = ioImpl != nullptr ? ioImpl->GetActivePrompt() : CTqString();
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    // The keywords come from the document's own input object, while the typed text and the prompt
    // come from io. If either is missing, the lists stay unset or the texts stay empty.
    CTqKeywordsResolver* keywords =
        document != nullptr ? &document->GetTqUserIOImpl()->GetKeywordsResolver() : nullptr;
    auto giveKeywordLists = [&]
    {
        if (keywords == nullptr)
            return;
        std::vector<CTqString> local = keywords->GetKeywordsLocal();
        std::vector<CTqString> global = keywords->GetKeywords();
        record->SetKeywordArrays(local, global);
    };

    if (code == tqres::kKeyword)
    {
        giveKeywordLists();
        // The typed text remains the result unless exactly one keyword matches. With matches {2}
        // and five abbreviations, abbreviations[2] is stored; with matches {0, 3} the typed text
        // is kept.
        CTqString keyword = rawInput;
        if (keywords != nullptr)
        {
            CTqString found;
            OdArray<int> matches;
            keywords->FindKeyword(rawInput, found, matches);
            const std::vector<CTqString> abbreviations = keywords->GetAbbreviations();
            // A position the resolver reports outside its list counts as no match, so
            // that the record is still finished and later records nest as they should.
            if (matches.size() == 1 && matches[0] >= 0 && size_t(matches[0]) < abbreviations.size())
                keyword = abbreviations[size_t(matches[0])];
        }
        record->SetResult(OdResBuf::newRb(tqres::kRtString, OdString(keyword)),
                          tqres::kKeyword);
    }
    else if (code == tqres::kOk)
    {
        // The order of the tests matters: the question comes last, so the box appears only for an
        // empty answer while m_primaryInteractionResult is kRtString.
        if (rawInput.empty() && m_primaryInteractionResult == tqres::kRtString &&
            AskEnterQuestion())
            record->SetResult(OdResBuf::newRb(tqres::kRtString, OdString()),
                              tqres::kOk);
        else
        {
            // The type code labels the buffer and value fills it: EndGetDistance with 2.5 gives a
            // 5001 buffer made from 2.5.
            record->SetResult(actionRecorderInputBuffer(type, value), tqres::kOk);
            record->SetRawInput(rawInput);
        }
        // EndGetKeyword passes kKeyword as its type, so a keyword prompt that ends with kOk gets
        // its keyword lists too.
        if (type == tqres::kKeyword)
            giveKeywordLists();
    }
    record->SetActivePrompt(activePrompt);
    AddAction(record);
    m_interactions.pop_back();
    // Reset so that a kRtString left from this prompt cannot bring up the Enter question at the
    // next one.
    m_primaryInteractionResult = tqres::kOk;
}

// A value request's Begin opens an interaction record of its mode; its End files
// the answer as a result buffer of type. Begin's extra parameters come last.
#define TQ_RECORDED_VALUE_REQUEST(Name, Value, type, ...)                                   \
    void CTqActionRecorderImpl::BeginGet##Name(__VA_ARGS__ CTqUserIO*)                      \
    {                                                                                       \
        OpenInteraction(CTqUserInteraction::k##Name);                                       \
    }                                                                                       \
    void CTqActionRecorderImpl::EndGet##Name(int code, CTqUserIO* io, Value value)          \
    {                                                                                       \
        ProcessEndInteraction(io, code, type, value);                                       \
    }

// Point expands to BeginGetPoint(CTqUserIO*) and an EndGetPoint that passes 5009. For Integer,
// Color and Real the trailing comma belongs to the extra parameter and separates it from
// CTqUserIO*; without it the parameter list would not compile.
TQ_RECORDED_VALUE_REQUEST(Point, const OdGePoint3d&, 5009)
TQ_RECORDED_VALUE_REQUEST(Angle, double, 5004)
TQ_RECORDED_VALUE_REQUEST(Distance, double, 5001)
TQ_RECORDED_VALUE_REQUEST(Orientation, double, 5004)
TQ_RECORDED_VALUE_REQUEST(Corner, const OdGePoint3d&, 5009)
TQ_RECORDED_VALUE_REQUEST(ScaleFactor, double, 5001)
TQ_RECORDED_VALUE_REQUEST(String, const CTqString&, tqres::kRtString)
TQ_RECORDED_VALUE_REQUEST(Keyword, const CTqString&, tqres::kKeyword)
TQ_RECORDED_VALUE_REQUEST(Integer, int, 5010, const int*, )
TQ_RECORDED_VALUE_REQUEST(Color, int, 5010, const int*, )
TQ_RECORDED_VALUE_REQUEST(Real, double, 5001, const double*, )

#undef TQ_RECORDED_VALUE_REQUEST

void CTqActionRecorderImpl::BeginSelection(CTqUserIO* io, CTqUserSelection::Type type)
{
    auto* ioImpl = dynamic_cast<CTqUserIOImpl*>(io);
    // The set that is current now goes to the new record, and OnSelection later compares incoming
    // sets with the one the record watches. Without an input object or a context the record is
    // given null.
    CTqUserIOContext* context = ioImpl != nullptr ? ioImpl->GetCurrentIOContext() : nullptr;
    PushSelection(new CTqUserSelectionImpl(type, context != nullptr ? context->m_currentSelectionSet
                                                                    : nullptr));
}

void CTqActionRecorderImpl::EndSelection()
{
    if (m_selections.empty() || m_selections.back() == nullptr)
        return;
    CTqUserSelectionImpl* record = m_selections.back();
    // Must run before AddAction, so that the record is filed with its ending already handled.
    record->SelectionEnded();
    AddAction(record);
    m_selections.pop_back();
}

void CTqActionRecorderImpl::BeginEntsel(CTqUserIO* io)
{
    BeginSelection(io, CTqUserSelection::kSingleObjectPick);
}
// The arguments of this End and of the two below are ignored: a selection record gets its contents
// from OnSelection and OnGetPointInternal.
void CTqActionRecorderImpl::EndEntsel(int, CTqUserIO*, const OdDbObjectId&)
{
    EndSelection();
}
void CTqActionRecorderImpl::BeginNentsel(CTqUserIO* io)
{
    BeginSelection(io, CTqUserSelection::kNestedObjectPick);
}
void CTqActionRecorderImpl::EndNentsel(int, CTqUserIO*, const OdDbFullSubentPath&,
                                       const OdGePoint3d&)
{
    EndSelection();
}
void CTqActionRecorderImpl::BeginSSGet(CTqUserIO* io)
{
    BeginSelection(io, CTqUserSelection::kSelectionSet);
}
void CTqActionRecorderImpl::EndSSGet(int, CTqUserIO*, const OdArray<OdDbObjectId>&)
{
    EndSelection();
}

void CTqActionRecorderImpl::OnSelection(CTqSelectionSet* set,
                                        CTqUserSelection::SelectionMethod method,
                                        const OdArray<OdGePoint3d>& points, OdDbObjectId object)
{
    if (m_selections.empty() || m_selections.back() == nullptr)
        return;
    CTqUserSelectionImpl* record = m_selections.back();
    // A single pick is recorded whatever set it reports. Other methods count only for the watched
    // set, so that changes to another set stay out of this record.
    if (set == record->GetWatchedSelectionSet() || method == CTqUserSelection::kSinglePick)
        record->AddData(method, points, object);
}

void CTqActionRecorderImpl::OnGetPointInternal(int code, CTqUserIOImpl* io, const OdGePoint3d&)
{
    if (m_selections.empty() || m_selections.back() == nullptr)
        return;
    CTqUserSelectionImpl* record = m_selections.back();
    // An accepted point adds nothing here; only a keyword or another status changes the record.
    if (code == tqres::kOk)
        return;
    if (code != tqres::kKeyword)
    {
        record->SetReturnStatus(code);
        return;
    }
    OdString text = io != nullptr ? OdString(io->GetUserInput()) : OdString();
    // A selection keyword is a step, so it sets neither result nor status. A recognized "_add"
    // becomes "_ADD" and is recorded as kAdd without points; one that is neither _ADD nor _REMOVE
    // adds no data.
    if (CTqUserSelectionImpl::IsSelectionKeyword(text))
    {
        text.makeUpper();
        if (text == OdString(L"_ADD"))
            record->AddData(CTqUserSelection::kAdd, OdArray<OdGePoint3d>());
        else if (text == OdString(L"_REMOVE"))
            record->AddData(CTqUserSelection::kRemove, OdArray<OdGePoint3d>());
        return;
    }
    // Any other keyword is the answer to the selection prompt. It keeps its typed case, because
    // makeUpper() runs only in the branch above.
    record->SetResult(OdResBuf::newRb(tqres::kRtString, text));
    record->SetReturnStatus(tqres::kKeyword);
}
