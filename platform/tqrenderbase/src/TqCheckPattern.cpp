#include <TqRenderBase/TqCheckPattern.h>

#include <cmath>

namespace
{
bool checkPatternLineDrawable(const OdHatchPatternLine& line, double scale)
{
    const double values[] = {line.m_dLineAngle, line.m_basePoint.x, line.m_basePoint.y,
                             line.m_patternOffset.x, line.m_patternOffset.y};
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    for (unsigned int i = 0; i < line.m_dashes.size(); ++i)
        if (!std::isfinite(line.m_dashes[i]))
            return false;
    // An offset along the lines' own direction puts every line on the first one.
    const double across = -line.m_patternOffset.x * std::sin(line.m_dLineAngle) +
                          line.m_patternOffset.y * std::cos(line.m_dLineAngle);
    return std::fabs(across * scale) > 1e-12;
}
} // namespace

bool CheckPatternImpl(OdHatchPattern* pLines, double scale)
{
    if (pLines == nullptr || pLines->empty() || !std::isfinite(scale) || !(scale > 0.0))
        return false;
    for (unsigned int i = 0; i < pLines->size(); ++i)
        if (!checkPatternLineDrawable((*pLines)[i], scale))
            return false;
    return true;
}
