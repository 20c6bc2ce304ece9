// The shared tool-button measure: it answers what a fresh tool button of that icon size
// asks for, for every icon size and menu arrow asked before, and after the application
// style changes.

#include <gtest/gtest.h>

#include "ui/TqToolButtonSize.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

namespace
{
QSize freshToolButtonHint(const QSize& iconSize, bool withMenu)
{
    QToolButton button;
    button.setIconSize(iconSize);
    if (withMenu)
        button.setPopupMode(QToolButton::MenuButtonPopup);
    return button.sizeHint();
}

void expectMeasuresOfFreshButtons(const char* where)
{
    // Asked twice so that the second round comes from what was remembered.
    for (int round = 0; round < 2; ++round)
        for (const QSize& icon : {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(16, 24)})
            for (bool withMenu : {false, true})
                EXPECT_EQ(TqToolButtonSizeHint(icon, withMenu), freshToolButtonHint(icon, withMenu))
                    << where << " icon " << icon.width() << "x" << icon.height() << " menu "
                    << withMenu << " round " << round;
}
} // namespace

TEST(ToolButtonSize, FollowsIconSizeMenuArrowAndStyle)
{
    const QString former = QApplication::style()->name();
    expectMeasuresOfFreshButtons("first style");
    for (const QString& name : QStyleFactory::keys())
    {
        QApplication::setStyle(name);
        expectMeasuresOfFreshButtons(qPrintable(name));
    }
    QApplication::setStyle(former);
    expectMeasuresOfFreshButtons("style put back");
}
