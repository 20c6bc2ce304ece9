// A recorded object selection.

#include "macros/TqUserSelectionImpl.h"

#include "macros/TqActionChain.h"

#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbObject.h>
#include <OdRoot/OdError.h>
#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <QDomDocument>
#include <QDomElement>

#include <set>

namespace
{

// The keywords of methods 1 to 12, in method order.
const OdString s_setSelectionKeywords_data[] = {
    OdString(L"_BOX"),      OdString(L"_WINDOW"),   OdString(L"_CWINDOW"), OdString(L"_WPOLYGON"),
    OdString(L"_CPOLYGON"), OdString(L"_FENCE"),    OdString(L"_ALL"),     OdString(L"_LAST"),
    OdString(L"_GROUP"),    OdString(L"_PREVIOUS"), OdString(L"_ADD"),     OdString(L"_REMOVE")};
// Counted from the array, 12 at present. The order of the array matters as well, because
// EnumToKeyword indexes it by method.
const int kKeywordCount = int(sizeof(s_setSelectionKeywords_data) / sizeof(OdString));

// Methods whose steps send their points, and those that close them with an empty
// text (the window and polygon forms and the fence).
bool sendsPoints(int method)
{
    // This relies on the order of the enum values: kBox to kFence are methods 1 to 6.
    return method >= CTqUserSelection::kBox && method <= CTqUserSelection::kFence;
}
bool closesWithEmptyText(int method)
{
    // The range starts one later than in sendsPoints, so a box sends its points but no closing
    // text.
    return method >= CTqUserSelection::kWindow && method <= CTqUserSelection::kFence;
}

// Used both for playback and for the file, so a point takes the same node form in each.
OdSmartPtr<OdResBuf> pointNode(const OdGePoint3d& point)
{
    return OdResBuf::newRb(OdResBuf::kRt3dPoint, point);
}
} // namespace

CTqUserSelectionImpl::CTqUserSelectionImpl() = default;

CTqUserSelectionImpl::CTqUserSelectionImpl(CTqUserSelection::Type type, CTqSelectionSet* watchedSet)
    : m_type(type), m_watchedSet(watchedSet)
{
}

CTqUserSelectionImpl::~CTqUserSelectionImpl() = default;

OdRxObjectPtr CTqUserSelectionImpl::clone() const
{
    // The watched set is not passed on; the handles and classes already gathered are copied below.
    auto* copy = new CTqUserSelectionImpl(m_type);
    copy->m_handles = m_handles;
    copy->m_classes = m_classes;
    copy->m_stepPoints = m_stepPoints;
    copy->m_stepMethods = m_stepMethods;
    copy->m_returnStatus = m_returnStatus;
    copy->m_result = TqCopyResBuf(m_result);
    return OdRxObjectPtr(copy, kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> CTqUserSelectionImpl::GetExecutableData() const
{
    // A cancelled selection replays as the cancel alone, and the steps made before it are not
    // sent.
    if (m_returnStatus == tqres::kCancel)
        return OdResBuf::newRb(tqres::kCancel);
    // A failed selection gives a null chain, so it contributes no node to playback.
    if (m_returnStatus == tqres::kFailed)
        return OdSmartPtr<OdResBuf>();
    // Each step adds its keyword, then its points, then a closing empty text, as far as its method
    // calls for them. A window step with points A and B gives _WINDOW, A, B and an empty text,
    // four nodes in all, while a step for the last object gives only _LAST.
    OdSmartPtr<OdResBuf> chain;
    for (int i = 0; i < GetSelectionCount(); ++i)
    {
        const int method = m_stepMethods[i];
        const OdArray<OdGePoint3d>& points = m_stepPoints[i];
        // A pick is sent as its first point alone, with no keyword before it and no closing text
        // after it.
        if (method == kSinglePick)
        {
            // A pick without a point raises OdError_InvalidIndex; the chain built so
            // far goes with the smart pointer.
            TqAppendChain(chain, pointNode(points.first()));
            continue;
        }
        TqAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtString,
                                             OdString(EnumToKeyword(SelectionMethod(method)))));
        if (sendsPoints(method))
        {
            for (const OdGePoint3d& point : points)
                TqAppendChain(chain, pointNode(point));
        }
        if (closesWithEmptyText(method))
            TqAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtString, OdString(L"")));
    }
    // The keyword that ended the prompt comes after the steps, in the order the user gave them.
    if (m_returnStatus == tqres::kKeyword)
        TqAppendChain(chain, TqCopyResBuf(m_result));
    return chain;
}

// Guards the step getters before they index the arrays. With three steps, 0 to 2 pass, while -1
// and 3 raise the error.
void CTqUserSelectionImpl::checkStep(int index) const
{
    if (index < 0 || index >= GetSelectionCount())
        throw OdError_InvalidIndex();
}

CTqUserSelection::SelectionMethod CTqUserSelectionImpl::GetSelectionMethod(int index) const
{
    checkStep(index);
    return m_stepMethods[index];
}

CTqString CTqUserSelectionImpl::GetSelectionKeyword(int index) const
{
    checkStep(index);
    return EnumToKeyword(m_stepMethods[index]);
}

// The reference leads into the record's own array, so it should be used before another AddData,
// which may move the elements.
const OdArray<OdGePoint3d>& CTqUserSelectionImpl::GetSelectionPoints(int index) const
{
    checkStep(index);
    return m_stepPoints[index];
}

// Keeps the node itself; copies are made later, in clone and GetExecutableData.
void CTqUserSelectionImpl::SetResult(OdSmartPtr<OdResBuf> result)
{
    m_result = std::move(result);
}

// Methods and points live in two parallel arrays, so each call must append to both. A step without
// points still adds an empty list, or the points of later steps would shift to the wrong method.
void CTqUserSelectionImpl::AddData(CTqUserSelection::SelectionMethod method,
                                   const OdArray<OdGePoint3d>& points, OdDbObjectId)
{
    m_stepMethods.append(method);
    OdArray<OdGePoint3d> copy;
    for (const OdGePoint3d& point : points)
        copy.append(point);
    m_stepPoints.append(copy);
}

void CTqUserSelectionImpl::SelectionEnded()
{
    // Without a watched set the handles and classes stay as they are.
    if (!m_watchedSet)
        return;
    const CTqSelectionSetImplPrivate* set = ss_impl(m_watchedSet);
    if (!set)
        return;
    const OdArray<OdDbObjectId> ids = set->GetIdArray();
    // Both lists are built locally and stored together at the end, so an exception on the way
    // leaves the record's earlier lists as they were.
    OdArray<OdDbHandle> handles;
    OdArray<const OdRxClass*> classes;
    for (const OdDbObjectId& id : ids)
    {
        handles.append(id.getHandle());
        // An object that no longer opens (erased meanwhile) keeps a null class.
        const OdRxClass* cls = nullptr;
        // The error is caught for each object, so one that fails to open does not stop the rest.
        try
        {
            OdSmartPtr<OdDbObject> object = id.openObject(OdDb::kForRead, false);
            if (!object.isNull())
                cls = object->isA();
        }
        catch (const OdError&)
        {
        }
        // Appended outside the try block so that each id gets an entry even when opening failed.
        // For three ids whose second is erased, there are three handles, and the classes are set,
        // null, set; index i means the same object in both lists.
        classes.append(cls);
    }
    m_handles = handles;
    m_classes = classes;
}

CTqString CTqUserSelectionImpl::EnumToKeyword(CTqUserSelection::SelectionMethod method)
{
    // The check keeps the array index between 0 and 11. kFence, method 6, gives index 5 and so
    // _FENCE; a method outside the range gives empty text.
    if (method < kBox || method > kRemove)
        return CTqString(L"");
    return CTqString(s_setSelectionKeywords_data[method - kBox]);
}

bool CTqUserSelectionImpl::IsSelectionKeyword(const OdString& text)
{
    // The set is built on the first call and reused after that.
    static const std::set<OdString> s_setSelectionKeywords(
        s_setSelectionKeywords_data, s_setSelectionKeywords_data + kKeywordCount);
    // Works on an upper-case copy, so case does not matter but the underscore does: _window
    // matches, while WINDOW and the shortened _W do not.
    OdString upper(text);
    upper.makeUpper();
    return s_setSelectionKeywords.count(upper) != 0;
}

// Handles and classes are not written; the file carries only the type, status, result and steps.
bool CTqUserSelectionImpl::SaveXML(QDomElement& element)
{
    element.setAttribute(QStringLiteral("type"), QStringLiteral("selection"));
    element.setAttribute(QStringLiteral("mode"), qlonglong(m_type));
    element.setAttribute(QStringLiteral("return_status"), qlonglong(m_returnStatus));
    if (!m_result.isNull())
        element.setAttribute(QStringLiteral("result"), ToText(ResBuf2ByteArray(m_result)));
    // New elements have to be created by the document that owns the parent element.
    QDomDocument document = element.ownerDocument();
    for (int i = 0; i < GetSelectionCount(); ++i)
    {
        // Each step becomes one interaction element, with a point child for each of its points in
        // order.
        QDomElement step = document.createElement(QStringLiteral("interaction"));
        step.setAttribute(QStringLiteral("mode"), qlonglong(GetSelectionMethod(i)));
        for (const OdGePoint3d& point : GetSelectionPoints(i))
        {
            QDomElement pointElement = document.createElement(QStringLiteral("point"));
            pointElement.setAttribute(QStringLiteral("data"),
                                      ToText(ResBuf2ByteArray(pointNode(point))));
            step.appendChild(pointElement);
        }
        element.appendChild(step);
    }
    return true;
}

bool CTqUserSelectionImpl::LoadXML(QDomElement& element)
{
    // As toInt gives 0 on failure, a missing or unreadable mode or status reads as 0.
    m_type = Type(element.attribute(QStringLiteral("mode")).toInt(nullptr, 10));
    m_returnStatus = element.attribute(QStringLiteral("return_status")).toInt(nullptr, 10);
    if (element.hasAttribute(QStringLiteral("result")))
    {
        QByteArray bytes = FromText(element.attribute(QStringLiteral("result")));
        // Bytes that give no node leave m_result untouched.
        if (OdSmartPtr<OdResBuf> result = ByteArray2ResBuf(bytes); !result.isNull())
            m_result = result;
    }
    // Steps are added to those already present, in the order of the elements, so loading is meant
    // for a fresh record.
    TqForEachChildElement(
        element, QStringLiteral("interaction"),
        [this](const QDomElement& step)
        {
            const auto method =
                SelectionMethod(step.attribute(QStringLiteral("mode")).toInt(nullptr, 10));
            OdArray<OdGePoint3d> points;
            TqForEachChildElement(step, QStringLiteral("point"),
                                  [this, &points](const QDomElement& p)
                                  {
                                      if (!p.hasAttribute(QStringLiteral("data")))
                                          return;
                                      QByteArray bytes =
                                          FromText(p.attribute(QStringLiteral("data")));
                                      OdSmartPtr<OdResBuf> node = ByteArray2ResBuf(bytes);
                                      // The type is tested before the point is read. A node that
                                      // is null or of another type is dropped and the rest are
                                      // kept, so three point elements with one unreadable load as
                                      // two points.
                                      if (!node.isNull() && node->restype() == OdResBuf::kRt3dPoint)
                                          points.append(node->getPoint3d());
                                  });
            // The step is added even when it has no points, as steps such as _ALL or _LAST consist
            // of the keyword alone.
            AddData(method, points);
        });
    return true;
}
