#include <TqCommandsBase/CTqDlgFontStyle.h>

#include "CommandsBaseState.h"

#include <TqCommandsBase/CTqQtDialogButtonBox.h>

#include <Tq/StandInHooks.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTqDlgFontStyle::CTqDlgFontStyle(int fontType, const QString& fontName, QWidget* parent)
    : CTqDialog(parent), m_fontType(fontType), m_fontName(fontName), m_file(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FontStyle"));
    setWindowTitle(tr("Missing Font"));
    auto* prompt = new QLabel(tr("The font \"%1\" cannot be found. Choose a font file to use "
                                 "in its place:")
                                  .arg(fontName),
                              this);
    prompt->setWordWrap(true);
    auto* browseButton = new QPushButton(tr("Browse..."), this);
    connect(browseButton, &QPushButton::clicked, this, &CTqDlgFontStyle::browse);

    auto* row = new QHBoxLayout;
    row->addWidget(m_file);
    row->addWidget(browseButton);

    auto* buttons = new CTqQtDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString CTqDlgFontStyle::GetFontFileName() const
{
    return m_file->text().trimmed();
}

void CTqDlgFontStyle::SetFontFileName(const QString& fileName)
{
    m_file->setText(fileName);
}

void CTqDlgFontStyle::browse()
{
    const QString filter =
        m_fontType == 2 ? tr("TrueType fonts (*.ttf *.ttc)") : tr("Shape fonts (*.shx)");
    const QString chosen = QFileDialog::getOpenFileName(this, windowTitle(), QString(), filter);
    // The host looks the name up in its search path, so the folder is not kept.
    if (!chosen.isEmpty())
        m_file->setText(QFileInfo(chosen).fileName());
}

int CTqDlgFontStyle::exec()
{
    if (standin::kernel::isScriptedMode())
        if (const auto& fill = tqcommandsbase::state().fontStyleInput)
            fill(*this);
    return CTqDialog::exec();
}
