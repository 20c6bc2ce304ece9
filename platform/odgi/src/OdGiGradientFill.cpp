/*
 * Looks up a gradient kind by its name in a fixed table, ignoring case, outer blanks and a GR_
 * prefix.
 */
#include <OdGi/OdGiGradientFill.h>

namespace
{
struct GiGradientName
{
    const wchar_t* name;
    OdGiGradientFill::Kind kind;
};

const GiGradientName kGiGradientNames[] = {
    {L"LINEAR", OdGiGradientFill::kLinear},
    {L"CYLINDER", OdGiGradientFill::kCylinder},
    {L"INVCYLINDER", OdGiGradientFill::kInvCylinder},
    {L"SPHERICAL", OdGiGradientFill::kSpherical},
    {L"INVSPHERICAL", OdGiGradientFill::kInvSpherical},
    {L"HEMISPHERICAL", OdGiGradientFill::kHemispherical},
    {L"INVHEMISPHERICAL", OdGiGradientFill::kInvHemispherical},
    {L"CURVED", OdGiGradientFill::kCurved},
    {L"INVCURVED", OdGiGradientFill::kInvCurved},
};
} // namespace

bool OdGiGradientFill::kindFromName(const OdString& name, Kind& kind)
{
    OdString bare = name;
    bare.trimLeft();
    bare.trimRight();
    // Upper case has to come before the prefix test: " gr_linear " becomes GR_LINEAR, then LINEAR,
    // and matches the first entry.
    bare.makeUpper();
    if (bare.left(3) == OdString(L"GR_"))
        bare = bare.mid(3);
    for (const GiGradientName& entry : kGiGradientNames)
        if (bare == OdString(entry.name))
        {
            kind = entry.kind;
            return true;
        }
    // An unknown name leaves kind as the caller set it.
    return false;
}
