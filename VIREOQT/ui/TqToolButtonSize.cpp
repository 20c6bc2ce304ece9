/*
 * Answers tool-button size requests from one process-wide cache. A request first drops the
 * measures taken under another style or style sheet, then searches the remaining entries, and on a
 * miss measures a probe button that is never shown and stores the result.
 */
#include "ui/TqToolButtonSize.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QToolButton>

#include <vector>

namespace
{
struct ToolButtonSizeEntry
{
    QSize iconSize;
    bool withMenu = false;
    QSize hint;
};

// The measures hold for one style and style sheet; another one forgets them all.
struct ToolButtonSizeCache
{
    // Goes null when the style is deleted, so a new style created at the same address is not taken
    // for the old one.
    QPointer<QStyle> style;
    QString styleSheet;
    std::vector<ToolButtonSizeEntry> entries;
};

ToolButtonSizeCache& toolButtonSizeCache()
{
    static ToolButtonSizeCache cache;
    return cache;
}
} // namespace

QSize TqToolButtonSizeHint(const QSize& iconSize, bool withMenu)
{
    ToolButtonSizeCache& cache = toolButtonSizeCache();
    QStyle* style = QApplication::style();
    const QString styleSheet = qApp != nullptr ? qApp->styleSheet() : QString();
    if (cache.style.isNull() || cache.style != style || cache.styleSheet != styleSheet)
    {
        cache.entries.clear();
        cache.style = style;
        cache.styleSheet = styleSheet;
    }
    for (const ToolButtonSizeEntry& entry : cache.entries)
        if (entry.iconSize == iconSize && entry.withMenu == withMenu)
            return entry.hint;
    QToolButton probe;
    probe.setIconSize(iconSize);
    if (withMenu)
        probe.setPopupMode(QToolButton::MenuButtonPopup);
    const QSize hint = probe.sizeHint();
    cache.entries.push_back({iconSize, withMenu, hint});
    return hint;
}
