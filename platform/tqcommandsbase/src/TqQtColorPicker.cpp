#include <TqCommandsBase/CTqQtColorPicker.h>

#include <OdDb/OdCmColor.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
constexpr int kColorPickerByBlock = 0;
constexpr int kColorPickerByLayer = 256;
} // namespace

CTqQtColorPicker::CTqQtColorPicker(QWidget* parent, const OdCmColor& initial,
                                   bool indexColorsOnly, bool byLayerAndBlock)
    : CTqDialog(parent), m_indexColorsOnly(indexColorsOnly), m_byLayerAndBlock(byLayerAndBlock)
{
    setObjectName(QStringLiteral("ColorPicker"));
    setWindowTitle(QStringLiteral("Select Color"));
    setModal(true);
    auto* layout = new QFormLayout(this);
    m_index = new QSpinBox(this);
    m_index->setRange(1, 255);
    m_index->setValue(7);
    layout->addRow(QStringLiteral("Index color:"), m_index);
    m_text = new QLineEdit(this);
    layout->addRow(QStringLiteral("Color:"), m_text);
    auto* logical = new QHBoxLayout;
    m_byLayer = new QPushButton(QStringLiteral("ByLayer"), this);
    m_byBlock = new QPushButton(QStringLiteral("ByBlock"), this);
    m_byLayer->setEnabled(byLayerAndBlock);
    m_byBlock->setEnabled(byLayerAndBlock);
    logical->addWidget(m_byLayer);
    logical->addWidget(m_byBlock);
    layout->addRow(logical);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    connect(m_index, &QSpinBox::valueChanged, this,
            [this](int index) { m_text->setText(QString::number(index)); });
    connect(m_byLayer, &QPushButton::clicked, this,
            [this] { choose(QStringLiteral("ByLayer")); });
    connect(m_byBlock, &QPushButton::clicked, this,
            [this] { choose(QStringLiteral("ByBlock")); });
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

void CTqQtColorPicker::setColorIndex(int index)
{
    if (index == kColorPickerByLayer)
        m_text->setText(QStringLiteral("ByLayer"));
    else if (index == kColorPickerByBlock)
        m_text->setText(QStringLiteral("ByBlock"));
    else if (index > kColorPickerByBlock && index < kColorPickerByLayer)
    {
        const QSignalBlocker blocker(m_index);
        m_index->setValue(index);
        m_text->setText(QString::number(index));
    }
}

void CTqQtColorPicker::choose(const QString& text)
{
    m_text->setText(text);
    accept();
}
