#pragma once
// The style of a menu that shows a checked entry as its icon in a frame: it reports the
// framed icon's width as the small-icon size, so that Qt draws the frame at full size
// instead of shrinking it. The live menus give it to the menu they fill; the menu owns it.

#include <QProxyStyle>

class QMenuIconCheckedStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QMenuIconCheckedStyle(int width, int height, QObject* parent);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    int m_width = -1;
    int m_height = -1;
};
