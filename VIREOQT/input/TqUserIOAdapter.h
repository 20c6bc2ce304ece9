#pragma once
// The CAD library's prompts over a document's own: each call runs the matching
// prompt of the document's user-input object and turns its result code into a
// value, OdEdCancel, OdEdKeyword or OdError. The user-input object owns one and
// forwards its OdDbUserIO prompts to it.

#include <OdDb/OdDbUserIO.h>
#include <OdDb/OdCmColor.h>

class CTqKeywordArray;
class CTqUserIOImpl;

class CTqUserIOAdapter
{
public:
    explicit CTqUserIOAdapter(CTqUserIOImpl* io) : m_io(io) {}

    int getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex = -1,
                   int options = 0, OdEdInputTracker* tracker = nullptr);
    int getInt(const OdString& prompt, int options = 0, int defaultValue = 0,
               const OdString& keywords = OdString::kEmpty,
               OdEdInputTracker* tracker = nullptr);
    double getReal(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                   const OdString& keywords = OdString::kEmpty,
                   OdEdInputTracker* tracker = nullptr);
    OdString getString(const OdString& prompt, int options = 0,
                       const OdString& defaultValue = OdString::kEmpty,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* tracker = nullptr);

    OdSharedPtr<OdCmColor> getCmColor(const OdString& prompt, int options = 0,
                                      const OdCmColor* defaultValue = nullptr,
                                      const OdString& keywords = OdString::kEmpty,
                                      OdEdInputTracker* tracker = nullptr);
    // Bit 0 of options asks for a file to save; the filter's "|" reach the prompt
    // as "&".
    OdString getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                         const OdString& defaultExtension, const OdString& fileName,
                         const OdString& filter, const OdString& keywords = OdString::kEmpty,
                         OdEdInputTracker* tracker = nullptr);
    OdGePoint3d getPoint(const OdString& prompt, int options = 0,
                         const OdGePoint3d* defaultValue = nullptr,
                         const OdString& keywords = OdString::kEmpty,
                         OdEdPointTracker* tracker = nullptr);
    double getAngle(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                    const OdString& keywords = OdString::kEmpty,
                    OdEdInputTracker* tracker = nullptr);
    double getDist(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                   const OdString& keywords = OdString::kEmpty,
                   OdEdInputTracker* tracker = nullptr);
    // Answers a default colour at once, without a prompt.
    OdCmColor getColor(const OdString& prompt, int options = 0,
                       const OdCmColor* defaultValue = nullptr,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* tracker = nullptr);
    // Object selection with every selection keyword but SUbobject and Object.
    OdSmartPtr<OdSelectionSet> select(const OdString& prompt, int options = 0,
                                      const OdSelectionSet* defaultValue = nullptr,
                                      const OdString& keywords = OdString::kEmpty,
                                      OdEdInputTracker* tracker = nullptr);

private:
    // Splits the keyword string and sets it, with flags, for the next prompt.
    CTqKeywordArray Prepare(int flags, const OdString& keywords) const;
    // A value on success; OdEdCancel, OdEdKeyword, or OdError(failure) otherwise.
    void Check(int code, const CTqKeywordArray& keywords, const wchar_t* failure) const;
    // An angle or distance through input, a pointer to the user-input object's GetAngle or
    // GetDist (the two take the same arguments).
    template <class Input>
    double GetMeasure(Input input, const OdString& prompt, double defaultValue,
                      const OdString& keywords, OdEdInputTracker* tracker,
                      const wchar_t* failure);

    CTqUserIOImpl* m_io;
};
