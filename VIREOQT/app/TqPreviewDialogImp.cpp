#include "app/TqPreviewDialogImp.h"

#include <Tq/CTqDialog.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const char* const kPreviewDialogImpContext = "CTqDlgPlotPreview";
constexpr int kPrint = 1;
constexpr int kClose = 2;
} // namespace

int CTqPreviewDialogImp::Run(CTqPlPreviewEngine*) const
{
    CTqDialog dialog(nullptr, true, int(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    dialog.setObjectName(QStringLiteral("ctqdlgplotpreview"));
    dialog.setWindowTitle(QCoreApplication::translate(kPreviewDialogImpContext, "Print Preview"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print =
        buttons->addButton(QCoreApplication::translate(kPreviewDialogImpContext, "Print"), QDialogButtonBox::AcceptRole);
    QPushButton* close =
        buttons->addButton(QCoreApplication::translate(kPreviewDialogImpContext, "Close"), QDialogButtonBox::RejectRole);
    QObject::connect(print, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kPrint); });
    QObject::connect(close, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kClose); });
    layout->addWidget(buttons);
    return dialog.exec() == kPrint ? kPrint : kClose;
}
