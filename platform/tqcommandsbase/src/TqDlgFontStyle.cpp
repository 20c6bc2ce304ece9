/*
 * Asks for a replacement for a font that cannot be found. A typed, listed or browsed name ends up
 * as the text of one editable combo box, and that text, trimmed, is the answer. The list is filled
 * once, at the first show or the first request for the offered fonts. In scripted mode a hook may
 * fill in the dialog before it runs.
 */
#include <TqCommandsBase/CTqDlgFontStyle.h>

#include "CommandsBaseState.h"

#include <TqCommandsBase/CTqQtDialogButtonBox.h>

#include <Tq/CTqSystemServices.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTqDlgFontStyle::CTqDlgFontStyle(int fontType, const QString& fontName, QWidget* parent)
    : CTqDialog(parent), m_fontType(fontType), m_fontName(fontName), m_file(new QComboBox(this))
{
    // Any file name may be typed; the list holds the fonts the program can find.
    m_file->setEditable(true);
    setObjectName(QStringLiteral("FontStyle"));
    setWindowTitle(tr("Missing Font"));
    auto* prompt = new QLabel(tr("The font \"%1\" cannot be found. Choose a font to use "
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
    return m_file->currentText().trimmed();
}

void CTqDlgFontStyle::SetFontFileName(const QString& fileName)
{
    // Changes only the text, so a name that is not in the list is accepted and no entry is added.
    m_file->setEditText(fileName);
}

void CTqDlgFontStyle::FillOfferedFonts() const
{
    // Asked when the dialog is about to be seen: listing font folders is work a
    // dialog answered without showing does not need.
    if (m_offeredFilled)
        return;
    // Set before the services are looked up: the filling is tried once, and without services the
    // list stays as it is.
    m_offeredFilled = true;
    const CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return;
    // Adding the first item to an empty combo box selects it and overwrites the text, so the typed
    // name is saved here and put back at the end.
    const QString typed = m_file->currentText();
    // Type 2 means TrueType; any other value lists shape fonts, as the filter in browse() does.
    const auto kind =
        m_fontType == 2 ? CTqSystemServices::kTrueTypeFonts : CTqSystemServices::kShapeFonts;
    for (const CTqString& font : services->GetAvailableFonts(kind))
        if (m_file->findText(font.toQString()) < 0)
            m_file->addItem(font.toQString());
    // Clearing the selection also clears the text, so this must come before the typed name is
    // restored.
    m_file->setCurrentIndex(-1);
    m_file->setEditText(typed);
}

void CTqDlgFontStyle::showEvent(QShowEvent* event)
{
    FillOfferedFonts();
    CTqDialog::showEvent(event);
}

QStringList CTqDlgFontStyle::GetOfferedFonts() const
{
    // Filling here gives the same list whether or not the dialog was shown.
    FillOfferedFonts();
    QStringList fonts;
    for (int i = 0; i < m_file->count(); ++i)
        fonts << m_file->itemText(i);
    return fonts;
}

void CTqDlgFontStyle::browse()
{
    const QString filter =
        m_fontType == 2 ? tr("TrueType fonts (*.ttf *.ttc)") : tr("Shape fonts (*.shx)");
    // A cancelled picker returns an empty string and leaves the text alone; "C:/fonts/a.shx"
    // becomes "a.shx".
    const QString chosen = QFileDialog::getOpenFileName(this, windowTitle(), QString(), filter);
    // The host looks the name up in its search path, so the folder is not kept.
    if (!chosen.isEmpty())
        m_file->setEditText(QFileInfo(chosen).fileName());
}

int CTqDlgFontStyle::exec()
{
    // The hook must run before the base class's exec, so that its input is in place when the
    // dialog is answered.
    if (standin::kernel::isScriptedMode())
        if (const auto& fill = tqcommandsbase::state().fontStyleInput)
            fill(*this);
    return CTqDialog::exec();
}
