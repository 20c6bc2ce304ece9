#pragma once
// A recorded object selection: its kind and its steps, each a selection method with
// the points given; after the prompt, the handles and classes of the selected
// objects. Implemented by the program's CTqUserSelectionImpl.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqString.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdDbHandle.h>

class OdRxClass;

class VOVUVOZI_EXPORT CTqUserSelection : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqUserSelection);

    enum Type : OdInt32
    {
        kSingleObjectPick = 0, // entsel
        kNestedObjectPick = 1, // nentsel
        kSelectionSet = 2      // ssget
    };

    // The values are what macro files store; 1 to 12 are the keywords
    // "_BOX" ... "_REMOVE" in this order.
    enum SelectionMethod : OdInt32
    {
        kSinglePick = 0,
        kBox = 1,
        kWindow = 2,
        kCrossingWindow = 3,
        kWindowPolygon = 4,
        kCrossingPolygon = 5,
        kFence = 6,
        kAll = 7,
        kLast = 8,
        kGroup = 9,
        kPrevious = 10,
        kAdd = 11,
        kRemove = 12
    };

    // Virtual slots after those of CTqActionRecord, in this order. The step
    // operations raise OdError_InvalidIndex for an index outside the steps.
    virtual Type GetSelectionType() const = 0;
    virtual int GetSelectionCount() const = 0;
    virtual SelectionMethod GetSelectionMethod(int index) const = 0;
    virtual CTqString GetSelectionKeyword(int index) const = 0;
    virtual const OdArray<OdGePoint3d>& GetSelectionPoints(int index) const = 0;
    virtual const OdArray<OdDbHandle>& GetHandles() const = 0;
    virtual const OdArray<const OdRxClass*>& GetClasses() const = 0;
};

using CTqUserSelectionPtr = OdSmartPtr<CTqUserSelection>;
