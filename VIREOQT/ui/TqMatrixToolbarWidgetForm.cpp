/*
 * Builds the widget tree of an entry from top to bottom: header line, button grid, separator line
 * and group row, stacked in one vertical layout without gaps. The widgets are given Qt parents
 * that delete them, so the fields are plain pointers that do not own anything. The two button
 * containers are left without a layout here; the entry's constructor adds flow layouts to them,
 * and must call setupUi before it does.
 */
#include "ui/TqMatrixToolbarWidgetForm.h"

#include "ui/TqMatrixToolbarWidgetHeader.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

void Ui_CTqMatrixToolbarWidget::setupUi(QWidget* widget)
{
    // A name that was set beforehand is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CTqMatrixToolbarWidget"));
    widget->resize(161, 132);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The new policy replaces the old one, so its height-for-width flag is carried over.
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
    widget->setAutoFillBackground(true);

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    frame = new QFrame(widget);
    frame->setObjectName(QStringLiteral("frame"));
    // Maximum keeps the header from growing above its size hint, which leaves spare height to the
    // parts below.
    frame->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(1, 0, 1, 0);

    // The header class rather than a plain frame, because the entry connects to its click signal.
    textFrame = new CTqMatrixToolbarWidgetHeader(frame);
    textFrame->setObjectName(QStringLiteral("textFrame"));
    textFrame->setFrameShape(QFrame::NoFrame);
    textFrame->setFrameShadow(QFrame::Raised);
    horizontalLayout = new QHBoxLayout(textFrame);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    name = new QLabel(textFrame);
    name->setObjectName(QStringLiteral("name"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setWeight(QFont::Bold);
    name->setFont(bold);
    horizontalLayout->addWidget(name);
    // The expanding spacer takes the free width, so the name stays at the left and the expand
    // button at the right edge.
    horizontalSpacer = new QSpacerItem(27, 18, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    horizontalLayout_2->addWidget(textFrame);

    toolButton = new QToolButton(frame);
    toolButton->setObjectName(QStringLiteral("toolButton"));
    toolButton->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    toolButton->setMaximumSize(QSize(18, 18));
    toolButton->setAutoRaise(true);
    // Matches the expanded state that the entry's constructor ends up in.
    toolButton->setArrowType(Qt::UpArrow);
    horizontalLayout_2->addWidget(toolButton);
    verticalLayout->addWidget(frame);

    buttonWidget = new QWidget(widget);
    buttonWidget->setObjectName(QStringLiteral("buttonWidget"));
    buttonWidget->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    verticalLayout->addWidget(buttonWidget);

    separator = new QWidget(widget);
    separator->setObjectName(QStringLiteral("separator"));
    // No margin above or below, so the separator's size hint, which the entry reads for its
    // spacing, follows the height of the line.
    gridLayout = new QGridLayout(separator);
    gridLayout->setSpacing(0);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(1, 0, 1, 0);
    frame_2 = new QFrame(separator);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    // The line is decoration only and takes no input.
    frame_2->setEnabled(false);
    frame_2->setFrameShape(QFrame::HLine);
    frame_2->setFrameShadow(QFrame::Raised);
    frame_2->setLineWidth(1);
    gridLayout->addWidget(frame_2, 0, 0);
    verticalLayout->addWidget(separator);

    groupButtonWidget = new QWidget(widget);
    groupButtonWidget->setObjectName(QStringLiteral("groupButtonWidget"));
    groupButtonWidget->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    verticalLayout->addWidget(groupButtonWidget);

    retranslateUi(widget);
    // Matches slots by object name, so it has to come after all the names are set.
    QMetaObject::connectSlotsByName(widget);
}

// The label text is a placeholder until syncToolbar writes the item's name; another call later
// would put the placeholder back.
void Ui_CTqMatrixToolbarWidget::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(
        QCoreApplication::translate("CTqMatrixToolbarWidget", "CTqMatrixToolbarTreeWidget"));
    name->setText(QCoreApplication::translate("CTqMatrixToolbarWidget", "TextLabel"));
    // No text, so the button shows its arrow alone.
    toolButton->setText(QString());
}
