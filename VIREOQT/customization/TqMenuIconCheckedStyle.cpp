#include "customization/TqMenuIconCheckedStyle.h"

QMenuIconCheckedStyle::QMenuIconCheckedStyle(int width, int height, QObject* parent)
    : m_width(width), m_height(height)
{
    setParent(parent);
}

int QMenuIconCheckedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                       const QWidget* widget) const
{
    if (metric == PM_SmallIconSize)
        return m_width;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
