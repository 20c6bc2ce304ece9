#pragma once
// User input as the CAD library's commands ask for it: keywords, numbers, text and
// output. Keyword strings are blank-separated words, "_" dividing the local words
// from the global ones. Cancel raises OdEdCancel, a keyword answer OdEdKeyword. The
// program's user-input adapter implements it.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdEdInputTracker;

class OdEdUserIO : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdUserIO);

public:
    // Slots in this order.
    // The index of the chosen keyword (-1 for an empty answer).
    virtual int getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex = -1,
                           int options = 0, OdEdInputTracker* pTracker = nullptr) = 0;
    virtual int getInt(const OdString& prompt, int options = 0, int defaultValue = 0,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* pTracker = nullptr) = 0;
    virtual double getReal(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                           const OdString& keywords = OdString::kEmpty,
                           OdEdInputTracker* pTracker = nullptr) = 0;
    virtual OdString getString(const OdString& prompt, int options = 0,
                               const OdString& defaultValue = OdString::kEmpty,
                               const OdString& keywords = OdString::kEmpty,
                               OdEdInputTracker* pTracker = nullptr) = 0;
    virtual void putString(const OdString& text) = 0;
};

using OdEdUserIOPtr = OdSmartPtr<OdEdUserIO>;
