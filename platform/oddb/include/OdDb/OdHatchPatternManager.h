#pragma once
// Hatch pattern manager that the host services make in their constructor and hand
// out with patternManager(); hatches without pattern lines of their own take their
// pattern from it. createObject raises OdError(eNotInitializedYet) while the class
// is not registered (before odInitialize).

#include <OdDb/OdHatchPatternLine.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

#include <map>
#include <string>

class OdHatchPatternManager : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdHatchPatternManager);

public:
    // The pattern of that name (case ignored) in a pattern file: a line "*NAME" (a
    // description may follow a comma) and one line family per following line,
    // "angle, x, y, dx, dy[, dash ...]" with the angle in degrees (handed out in
    // radians) and the offset along (dx) and across (dy) the line; ';' starts a
    // comment. Each file is read once. eCantOpenFile when the file cannot be read,
    // eKeyNotFound when it holds no such pattern.
    virtual OdResult retrievePattern(const OdString& patternFile, const OdString& name,
                                     OdHatchPattern& pattern);

private:
    std::map<std::wstring, std::map<std::wstring, OdHatchPattern>> m_files;
};

using OdHatchPatternManagerPtr = OdSmartPtr<OdHatchPatternManager>;
