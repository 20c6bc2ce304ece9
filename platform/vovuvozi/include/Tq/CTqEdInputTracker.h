#pragma once
// A command's tracker for one input request: it is told each point the cursor
// gives (setValue) and the point the request settled on (setValueFinal), and may
// draw a preview of what the command would make. Commands own their trackers; the
// user input object and its wait trackers only call them.

#include <OdDb/OdEdPointTracker.h>

class CTqEdInputTracker : public OdEdPointTracker
{
public:
    int addDrawables(OdGsView*) override { return 0; }
    void removeDrawables(OdGsView*) override {}

    void setValue(const OdGePoint3d& value) override { m_value = value; }
    virtual void setValueFinal(const OdGePoint3d& value) { setValue(value); }

    virtual void EnablePreview(bool enable) { m_preview = enable; }
    virtual bool IsPreviewEnabled() const { return m_preview; }

protected:
    OdGePoint3d m_value;
    bool m_preview = false;
};
