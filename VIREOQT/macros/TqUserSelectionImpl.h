#pragma once
// A recorded object selection: its kind, its steps (a selection method with its
// points each), its result code and keyword answer, and, once the prompt ended, the
// handles and classes of the selected objects. Made by the recorder when a selection
// prompt begins, watching the prompt's selection set (not owned), or by the
// macro-file reader; held by record lists.

#include "macros/TqActionSaver.h"

#include <Tq/CTqUserSelection.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdString.h>

class CTqSelectionSet;

class CTqUserSelectionImpl : public OdRxObjectImpl<CTqUserSelection>, public CTqActionSaver
{
public:
    // Single object pick, status 5100, no steps, no result, no watched set (the file
    // reader's start; it sets type and status).
    CTqUserSelectionImpl();
    // An empty record of that type, status 5100, watching the prompt's set.
    explicit CTqUserSelectionImpl(CTqUserSelection::Type type,
                                  CTqSelectionSet* watchedSet = nullptr);
    ~CTqUserSelectionImpl() override;

    // Same type, steps, handles, classes, status and a copy of the result; no
    // watched set.
    OdRxObjectPtr clone() const override;

    bool IsExecutable() const override { return true; }
    // A cancel gives one -5002 node, an error nothing; otherwise each step's keyword
    // and points, then for a keyword answer a copy of the result. Raises
    // OdError_InvalidIndex for a single-pick step without a point.
    OdSmartPtr<OdResBuf> GetExecutableData() const override;

    Type GetSelectionType() const override { return m_type; }
    int GetSelectionCount() const override { return int(m_stepMethods.size()); }
    SelectionMethod GetSelectionMethod(int index) const override;
    CTqString GetSelectionKeyword(int index) const override;
    const OdArray<OdGePoint3d>& GetSelectionPoints(int index) const override;
    const OdArray<OdDbHandle>& GetHandles() const override { return m_handles; }
    const OdArray<const OdRxClass*>& GetClasses() const override { return m_classes; }

    bool SaveXML(QDomElement& element) override;
    bool LoadXML(QDomElement& element) override;

    void SetSelectionType(CTqUserSelection::Type type) { m_type = type; }
    int GetReturnStatus() const { return m_returnStatus; }
    void SetReturnStatus(int status) { m_returnStatus = status; }
    OdSmartPtr<OdResBuf> GetResult() const { return m_result; }
    // Replaces the stored keyword answer; the status is not changed.
    void SetResult(OdSmartPtr<OdResBuf> result);
    // Appends one step: the method and a copy of the points (the id is not kept).
    void AddData(CTqUserSelection::SelectionMethod method, const OdArray<OdGePoint3d>& points,
                 OdDbObjectId id = OdDbObjectId());
    CTqSelectionSet* GetWatchedSelectionSet() const { return m_watchedSet; }
    void SetWatchedSelectionSet(CTqSelectionSet* set) { m_watchedSet = set; }
    // Fills the handles and classes from the watched set's objects, in its order;
    // nothing without a watched set.
    void SelectionEnded();

    // The keyword of a method ("_BOX" for 1 ... "_REMOVE" for 12); empty for 0 and
    // any value outside 1 to 12.
    static CTqString EnumToKeyword(CTqUserSelection::SelectionMethod method);
    // Whether text is one of the twelve method keywords, ignoring case.
    static bool IsSelectionKeyword(const OdString& text);

private:
    void checkStep(int index) const;

    Type m_type = kSingleObjectPick;
    OdArray<OdDbHandle> m_handles;
    OdArray<const OdRxClass*> m_classes;
    OdArray<OdArray<OdGePoint3d>> m_stepPoints;
    OdArray<SelectionMethod> m_stepMethods;
    CTqSelectionSet* m_watchedSet = nullptr;
    int m_returnStatus = 5100;
    OdSmartPtr<OdResBuf> m_result;
};

using CTqUserSelectionImplPtr = OdSmartPtr<CTqUserSelectionImpl>;
