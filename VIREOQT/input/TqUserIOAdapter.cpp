/*
 * Lets code of the CAD library ask the user for input through the application's own prompts. A
 * typical call splits and registers its keywords, wraps the library's tracker, runs the matching
 * prompt of m_io and turns the result code into a return value or an exception. The keyword array
 * ties the steps together: the list registered before the prompt must also be the one its result
 * is judged by. The file dialog, colour and selection prompts follow the same path with their own
 * set-up, and a selection is finally copied into a set of the library's own type.
 */
#include "input/TqUserIOAdapter.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqDDPointTracker.h"
#include "input/TqDDUserTracker.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/TqColorPrompt.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbSelectionSet.h>
#include <OdDb/OdEdKeyword.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdStaticRxObject.h>

#include <memory>

namespace
{
// Every selection keyword but SUbobject and Object.
constexpr int kSelectKeywords = 0x7F1FF;
// Objects a command of the CAD library may not select.
constexpr int kSelectRemoveFlags = 121;
// Keyword flag of the selection prompt: any other text ends the selection.
constexpr int kSelectInitgetFlags = 8;

// The CAD library's prompts are plain text; the command window shows HTML.
CTqString html(const OdString& prompt)
{
    // Without the encoding a prompt such as "Scale <1>:" would lose its "<1>", because the window
    // would take it for a tag.
    return CTqString(prompt).EncodeHTML();
}
} // namespace

// Registers the keywords for the next prompt, so it has to run before the m_io call it belongs to.
// The array is returned because the caller needs it again to judge the result; its order matters
// too, since getKeyword looks up the default by position.
CTqKeywordArray CTqUserIOAdapter::Prepare(int flags, const OdString& keywords) const
{
    CTqKeywordArray array;
    CTqUserIOImpl::SplitKeywords(keywords, array);
    m_io->Initget(flags, array);
    return array;
}

// A false from ProcessResult becomes an OdError with the caller's message. Exceptions that
// ProcessResult throws itself pass through unchanged, so an OdEdKeyword raised during, say, getInt
// reaches the code that asked for the number.
void CTqUserIOAdapter::Check(int code, const CTqKeywordArray& keywords, const wchar_t* failure) const
{
    if (!m_io->ProcessResult(code, keywords))
        throw OdError(OdString(failure));
}

int CTqUserIOAdapter::getKeyword(const OdString& prompt, const OdString& keywords,
                                 int defaultIndex, int, OdEdInputTracker* tracker)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    // The range check turns an index outside the list into an empty default. With three keywords,
    // 2 picks the last one, while -1 and 3 both give the empty string.
    const CTqString defaultKeyword = defaultIndex >= 0 && std::size_t(defaultIndex) < array.size()
                                         ? array[std::size_t(defaultIndex)].first
                                         : CTqString(L"");
    // The wrapper lives on the stack and is handed over by address, so it must stay in scope until
    // the prompt returns. The other prompts that take a tracker rely on the same.
    OdStaticRxObject<CTqDDUserTracker> wrapped(tracker);
    CTqString answer;
    const int code = m_io->GetKeyword(html(prompt), defaultKeyword, &answer, &wrapped);
    if (code == tqres::kOk)
    {
        // The keyword's index comes from an exception, not from the answer string: ProcessResult
        // is called with kKeyword instead of the kOk just received, so that it throws the
        // OdEdKeyword caught below.
        try
        {
            m_io->ProcessResult(tqres::kKeyword, array);
        }
        catch (const OdEdKeyword& keyword)
        {
            return keyword.keywordIndex();
        }
        // Reached when ProcessResult returned without throwing a keyword, which leaves no index to
        // report.
        throw OdError(OdString(L"error in getKeyword()"));
    }
    Check(code, array, L"error in getKeyword()");
    return -1;
}

int CTqUserIOAdapter::getInt(const OdString& prompt, int, int defaultValue,
                             const OdString& keywords, OdEdInputTracker* tracker)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    OdStaticRxObject<CTqDDUserTracker> wrapped(tracker);
    // Starts at the default, so a prompt that is accepted without writing a value still yields the
    // default. getReal and GetMeasure do the same.
    int value = defaultValue;
    const int code =
        m_io->GetInt(html(prompt), &defaultValue, &value, nullptr, &wrapped, CTqString(), nullptr);
    Check(code, array, L"error in getInt()");
    return value;
}

double CTqUserIOAdapter::getReal(const OdString& prompt, int, double defaultValue,
                                 const OdString& keywords, OdEdInputTracker* tracker)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    OdStaticRxObject<CTqDDUserTracker> wrapped(tracker);
    double value = defaultValue;
    const int code = m_io->GetDouble(html(prompt), &defaultValue, &value, nullptr, &wrapped,
                                     CTqString(), nullptr);
    Check(code, array, L"error in getReal()");
    return value;
}

OdString CTqUserIOAdapter::getString(const OdString& prompt, int, const OdString& defaultValue,
                                     const OdString& keywords, OdEdInputTracker* tracker)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    OdStaticRxObject<CTqDDUserTracker> wrapped(tracker);
    CTqString value(L"");
    const int code =
        m_io->GetString(false, html(prompt), CTqString(defaultValue), &value, &wrapped, nullptr);
    Check(code, array, L"error in getString()");
    return OdString(value);
}

OdSharedPtr<OdCmColor> CTqUserIOAdapter::getCmColor(const OdString& prompt, int,
                                                    const OdCmColor*, const OdString&,
                                                    OdEdInputTracker*)
{
    OdCmColor color;
    const int code = GetColor(m_io, color, true, true, CTqString(prompt), true);
    Check(code, CTqKeywordArray(), L"error in getCmColor()");
    return std::make_shared<OdCmColor>(color);
}

OdString CTqUserIOAdapter::getFilePath(const OdString& prompt, int options,
                                       const OdString& dialogCaption,
                                       const OdString& defaultExtension, const OdString& fileName,
                                       const OdString& filter, const OdString& keywords,
                                       OdEdInputTracker*)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    CTqHostAppServices* host = TqHostServices();
    // Without host services the dialog stays off, whatever FILEDIA would say.
    bool useDialog = host != nullptr && host->getFILEDIA();
    QString dialogFilter = CTqString(filter).toQString();
    // The library separates the filter's parts with a bar, the prompt with an ampersand:
    // "Drawing|*.dwg" is passed on as "Drawing&*.dwg".
    dialogFilter.replace(QLatin1Char('|'), QLatin1Char('&'));
    // Only the lowest bit of options decides: 1 or 3 asks for a file to save, 0 or 2 for one to
    // open.
    const CTqUserIO::_FileNameType type =
        (options & 1) != 0 ? CTqUserIO::kFileSave : CTqUserIO::kFileOpen;
    CTqString path(L"");
    const int code = m_io->GetFileName(useDialog, CTqString(prompt), CTqString(fileName), nullptr,
                                       &path, 0, type, CTqString(dialogCaption),
                                       CTqString(defaultExtension), CTqString(dialogFilter),
                                       CTqString(L""), nullptr, nullptr,
                                       CTqUserIO::kFileFlagsNone, nullptr);
    Check(code, array, L"error in getFilePath()");
    return OdString(path);
}

OdGePoint3d CTqUserIOAdapter::getPoint(const OdString& prompt, int, const OdGePoint3d* defaultValue,
                                       const OdString& keywords, OdEdPointTracker* tracker)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    OdStaticRxObject<CTqDDPointTracker> wrapped(tracker);
    // Not seeded from the default, unlike the numeric prompts; the default goes to GetPoint as a
    // pointer, and GetPoint has to fill in the result.
    OdGePoint3d point;
    const int code = m_io->GetPoint(html(prompt), defaultValue, nullptr, &point, &wrapped,
                                    CTqString(), false, nullptr, nullptr);
    Check(code, array, L"error in getPoint()");
    return point;
}

// Common body of getAngle and getDist. The prompt is passed as a pointer to member, so both m_io
// methods must accept this same argument list; a change to one signature breaks the call below.
template <class Input>
double CTqUserIOAdapter::GetMeasure(Input input, const OdString& prompt, double defaultValue,
                                    const OdString& keywords, OdEdInputTracker* tracker,
                                    const wchar_t* failure)
{
    const CTqKeywordArray array = Prepare(0, keywords);
    OdStaticRxObject<CTqDDUserTracker> wrapped(tracker);
    double value = defaultValue;
    const int code = (m_io->*input)(html(prompt), &defaultValue, nullptr, &value, nullptr,
                                    &wrapped, CTqString(), false, nullptr, nullptr);
    Check(code, array, failure);
    return value;
}

double CTqUserIOAdapter::getAngle(const OdString& prompt, int, double defaultValue,
                                  const OdString& keywords, OdEdInputTracker* tracker)
{
    return GetMeasure(&CTqUserIOImpl::GetAngle, prompt, defaultValue, keywords, tracker,
                      L"error in getAngle()");
}

double CTqUserIOAdapter::getDist(const OdString& prompt, int, double defaultValue,
                                 const OdString& keywords, OdEdInputTracker* tracker)
{
    return GetMeasure(&CTqUserIOImpl::GetDist, prompt, defaultValue, keywords, tracker,
                      L"error in getDist()");
}

OdCmColor CTqUserIOAdapter::getColor(const OdString&, int, const OdCmColor*, const OdString&,
                                     OdEdInputTracker*)
{
    return OdCmColor();
}

OdSmartPtr<OdSelectionSet> CTqUserIOAdapter::select(const OdString& prompt, int,
                                                    const OdSelectionSet*,
                                                    const OdString& keywords, OdEdInputTracker*)
{
    const CTqKeywordArray array = Prepare(kSelectInitgetFlags, keywords);
    CTqDocumentImpl* document = m_io->GetTqDocumentImpl();
    OdDbDatabase* drawing = document->GetDatabase();
    if (drawing == nullptr)
        throw OdError(OdString(L"error in select()"));
    // This set is the one handed back. The set the prompt fills is a separate object of the
    // application's type, used only within this call.
    OdDbSelectionSetPtr result = OdDbSelectionSet::createObject(drawing);
    // kOdRxObjAttach takes over the reference that comes with the new object instead of adding
    // another; without it the set would never be freed.
    OdSmartPtr<CTqSelectionSet> picked(document->CreateSelectionSet(false, false),
                                       kOdRxObjAttach);
    if (picked.isNull())
        picked = OdSmartPtr<CTqSelectionSet>(new CTqSelectionSetImplPrivate(document, false, true),
                                             kOdRxObjAttach);
    OdArray<OdGePoint3d> points;
    const int code =
        m_io->DoSSGet(CTqUserIO::kSelectInteractive, picked.get(), kSelectKeywords, html(prompt),
                      CTqString(L""), nullptr, &points, false, kSelectRemoveFlags, nullptr);
    // kRtNone is tested first and skips ProcessResult, so ending the prompt that way is no error
    // and whatever was picked, possibly nothing, is returned.
    if (code != tqres::kRtNone && !m_io->ProcessResult(code, array))
        throw OdError(OdString(L"error in select()"));
    // Only object ids are carried over, so the result holds whole objects and no other detail of
    // the pick.
    for (const OdDbObjectId& id : ss_impl(picked.get())->GetIdArray())
        result->append(id);
    // Built from the raw pointer, the returned smart pointer adds its own reference, which keeps
    // the set alive when result goes out of scope.
    return OdSmartPtr<OdSelectionSet>(result.get());
}
