// Dragging a selection set for add-ons and the LISP engine: the document's user input
// asks for a point while a drag tracker runs the add-on's scan function on every
// pointer movement and draws the set under the transformation it answers.

#include "api/TqKSXDragGenTracker.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqPickboxCursor.h>
#include <TqRenderBase/CTqKeywordsResolver.h>

#include <OdGe/OdGePoint3d.h>

#include <vector>

namespace
{
// Cursor kinds: 1 hides the cursor, 2 shows the pickbox.
constexpr int kDragGenNoCursor = 1;
constexpr int kDragGenPickbox = 2;
} // namespace

int CTqAPIImpl::ksx_draggenW(const unsigned long* name, const wchar_t* prompt, int cursor,
                             int (*scan)(double*, double (*)[4]), double* point)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    CTqSelectionSet* set = m_selectionSets.GetSS(name);
    CTqUserIOImpl* io = m_document->GetTqUserIOImpl();
    if (set == nullptr || io == nullptr)
        return tqres::kFailed;

    CTqKSXDragGenTracker tracker(set, scan);
    CTqPickboxCursor pickbox;
    std::vector<CTqTracker*> trackers{&tracker};
    if (cursor == kDragGenPickbox)
        trackers.push_back(&pickbox);
    else if (cursor == kDragGenNoCursor)
        tracker.DisableCursor();

    // The prompt's keywords, kept: the user input forgets them when the prompt ends.
    const CTqKeywordsResolver keywords = io->GetKeywordsResolver();
    OdGePoint3d answer;
    int result = io->GetPoint(CTqString(prompt != nullptr ? prompt : L""), nullptr, nullptr, &answer, nullptr,
                              CTqString(), false, &trackers, nullptr);
    if (point != nullptr)
        GetPointKSX(answer, point);

    if (tracker.GetScanFunctionResult() == tqres::kFailed)
        return tqres::kCancel;
    if (result == tqres::kKeyword)
    {
        const CTqString typed = io->GetUserInput();
        if (typed.empty())
            return tqres::kFailed;
        CTqString found;
        OdArray<int> matches;
        if (keywords.FindKeyword(typed, found, matches) == 0)
            result = tqres::kRtString;
    }
    switch (result)
    {
    case tqres::kOk:
    case tqres::kFailed:
    case tqres::kCancel:
    case tqres::kKeyword:
    case tqres::kRtString:
        return result;
    default:
        return tqres::kFailed;
    }
}
