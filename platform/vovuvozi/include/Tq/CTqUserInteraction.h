#pragma once
// A recorded answer to one prompt: the kind of prompt, its result code and the
// answer as one result-buffer node. Implemented by the program's
// CTqUserInteractionImpl.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqString.h>

#include <vector>

class VOVUVOZI_EXPORT CTqUserInteraction : public CTqActionRecord
{
public:
    ODRX_DECLARE_MEMBERS(CTqUserInteraction);

    // The kind of prompt; the values are what macro files store.
    enum _Mode : OdInt32
    {
        kPoint = 0,
        kAngle = 1,
        kDistance = 2,
        kOrientation = 3,
        kCorner = 4,
        kScaleFactor = 5,
        kString = 6,
        kKeyword = 7,
        kColor = 8,
        kInteger = 9,
        kReal = 10
    };

    // Virtual slots after those of CTqActionRecord, in this order.
    virtual _Mode GetMode() const = 0;
    virtual int GetReturnStatus() const = 0;
    // The stored answer node (shared); null when none.
    virtual OdSmartPtr<OdResBuf> GetResult() const = 0;
    // Replaces the caller's lists with copies of the prompt's keyword lists.
    virtual void GetKeyWordArrays(std::vector<CTqString>& local,
                                  std::vector<CTqString>& global) const = 0;
    virtual CTqString GetActivePrompt() const = 0;
};

using CTqUserInteractionPtr = OdSmartPtr<CTqUserInteraction>;
