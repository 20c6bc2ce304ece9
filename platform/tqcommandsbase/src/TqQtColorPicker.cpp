#include <TqCommandsBase/CTqQtColorPicker.h>

#include <OdDb/OdCmColor.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

CTqQtColorPicker::CTqQtColorPicker(QWidget* parent, const OdCmColor& initial,
                                   bool showByLayerAndByBlock, bool trueColors)
    : CTqDialog(parent), m_text(new QLineEdit(this)), m_showLogical(showByLayerAndByBlock),
      m_trueColors(trueColors)
{
    setObjectName(QStringLiteral("ColorPicker"));
    setWindowTitle(QStringLiteral("Select Color"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Color:"), m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    setColor(initial);
}

CTqString CTqQtColorPicker::getColor() const
{
    return CTqString(m_text->text().trimmed());
}

void CTqQtColorPicker::setColor(const OdCmColor& color)
{
    QString text;
    if (color.isByLayer())
        text = QStringLiteral("ByLayer");
    else if (color.isByBlock())
        text = QStringLiteral("ByBlock");
    else if (color.isByColor())
        text = QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    else
        text = QString::number(color.colorIndex());
    m_text->setText(text);
}
