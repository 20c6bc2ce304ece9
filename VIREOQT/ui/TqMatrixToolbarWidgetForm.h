#pragma once
// The widgets of one tool-matrix entry, built in code: the header line (name and expand
// button), the full button grid, the separator line and the row of group buttons. Owned
// by CTqMatrixToolbarWidget, which sets it up once on itself.

class CTqMatrixToolbarWidgetHeader;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QWidget;

class Ui_CTqMatrixToolbarWidget
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    CTqMatrixToolbarWidgetHeader* textFrame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* name = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QToolButton* toolButton = nullptr;
    QWidget* buttonWidget = nullptr;
    QWidget* separator = nullptr;
    QGridLayout* gridLayout = nullptr;
    QFrame* frame_2 = nullptr;
    QWidget* groupButtonWidget = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
