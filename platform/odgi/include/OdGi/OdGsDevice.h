#pragma once
// A graphics device: an ordered list of views drawn onto one output rectangle with
// a background colour and the 256-entry logical palette (index colours).

#include <OdGi/OdColorRef.h>
#include <OdGi/OdGsView.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>

class OdRxDictionary;

// Device rectangle in pixels.
struct OdGsDCRect
{
    long left = 0;
    long right = 0;
    long bottom = 0;
    long top = 0;
};

class OdGsDevice : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGsDevice);

public:
    // Slots in this order.
    virtual OdSmartPtr<OdRxDictionary> properties() = 0;
    virtual void addView(OdGsView* pView) = 0;
    virtual int numViews() const = 0;
    virtual OdGsView* viewAt(int viewIndex) = 0;
    virtual bool eraseView(OdGsView* pView) = 0;
    virtual void onSize(const OdGsDCRect& outputRect) = 0;
    virtual void getSize(OdGsDCRect& outputRect) const = 0;
    virtual void update(OdGsDCRect* pUpdatedRect = nullptr) = 0;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    virtual bool setBackgroundColor(ODCOLORREF backgroundColor) = 0;
    virtual ODCOLORREF getBackgroundColor() = 0;
    virtual void setLogicalPalette(const ODCOLORREF* logicalPalette, int numColors) = 0;
    virtual const ODCOLORREF* getLogicalPalette(int& numColors) const = 0;
};

using OdGsDevicePtr = OdSmartPtr<OdGsDevice>;
