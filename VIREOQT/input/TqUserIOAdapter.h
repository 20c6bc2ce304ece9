#pragma once
// The CAD library's user input over a document's prompts: each OdDbUserIO call runs
// the matching prompt of the document's user-input object and turns its result code
// into a value, OdEdCancel, OdEdKeyword or OdError. The user-input object owns one and
// the document hands it out as its command context's userIO.

#include <OdDb/OdDbUserIO.h>

class CTqKeywordArray;
class CTqUserIOImpl;

class CTqUserIOAdapter : public OdDbUserIO
{
public:
    explicit CTqUserIOAdapter(CTqUserIOImpl* io) : m_io(io) {}

    int getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex = -1,
                   int options = 0, OdEdInputTracker* tracker = nullptr) override;
    int getInt(const OdString& prompt, int options = 0, int defaultValue = 0,
               const OdString& keywords = OdString::kEmpty,
               OdEdInputTracker* tracker = nullptr) override;
    double getReal(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                   const OdString& keywords = OdString::kEmpty,
                   OdEdInputTracker* tracker = nullptr) override;
    OdString getString(const OdString& prompt, int options = 0,
                       const OdString& defaultValue = OdString::kEmpty,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* tracker = nullptr) override;
    void putString(const OdString& text) override;

    OdSharedPtr<OdCmColor> getCmColor(const OdString& prompt, int options = 0,
                                      const OdCmColor* defaultValue = nullptr,
                                      const OdString& keywords = OdString::kEmpty,
                                      OdEdInputTracker* tracker = nullptr) override;
    // Bit 0 of options asks for a file to save; the filter's "|" reach the prompt
    // as "&".
    OdString getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                         const OdString& defaultExtension, const OdString& fileName,
                         const OdString& filter, const OdString& keywords = OdString::kEmpty,
                         OdEdInputTracker* tracker = nullptr) override;
    // The drawing's LASTPOINT (the origin without a drawing).
    OdGePoint3d getLASTPOINT() const override;
    void setLASTPOINT(const OdGePoint3d& point) override;
    // The document's main selection set: replaced by the given objects, and handed
    // out as a new set of the drawing.
    void setPickfirst(OdSelectionSet* selectionSet) override;
    OdSmartPtr<OdSelectionSet> pickfirst() override;
    // No rubber band or frame of the CAD library's own: null.
    OdEdInputTrackerPtr createRubberBand(const OdGePoint3d& base,
                                         OdGsModel* model = nullptr) const override;
    OdEdInputTrackerPtr createRectFrame(const OdGePoint3d& base,
                                        OdGsModel* model = nullptr) const override;
    OdGePoint3d getPoint(const OdString& prompt, int options = 0,
                         const OdGePoint3d* defaultValue = nullptr,
                         const OdString& keywords = OdString::kEmpty,
                         OdEdPointTracker* tracker = nullptr) override;
    double getAngle(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                    const OdString& keywords = OdString::kEmpty,
                    OdEdInputTracker* tracker = nullptr) override;
    double getDist(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                   const OdString& keywords = OdString::kEmpty,
                   OdEdInputTracker* tracker = nullptr) override;
    // Answers a default colour at once, without a prompt.
    OdCmColor getColor(const OdString& prompt, int options = 0,
                       const OdCmColor* defaultValue = nullptr,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* tracker = nullptr) override;
    // Object selection with every selection keyword but SUbobject and Object.
    OdSmartPtr<OdSelectionSet> select(const OdString& prompt, int options = 0,
                                      const OdSelectionSet* defaultValue = nullptr,
                                      const OdString& keywords = OdString::kEmpty,
                                      OdEdInputTracker* tracker = nullptr) override;

private:
    // Splits the keyword string and sets it, with flags, for the next prompt.
    CTqKeywordArray Prepare(int flags, const OdString& keywords) const;
    // A value on success; OdEdCancel, OdEdKeyword, or OdError(failure) otherwise.
    void Check(int code, const CTqKeywordArray& keywords, const wchar_t* failure) const;

    CTqUserIOImpl* m_io;
};
