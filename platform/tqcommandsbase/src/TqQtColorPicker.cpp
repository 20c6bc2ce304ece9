#include <TqCommandsBase/CTqQtColorPicker.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
constexpr int kColorPickerByBlock = 0;
constexpr int kColorPickerByLayer = 256;
} // namespace

CTqQtColorPicker::CTqQtColorPicker(const QColor& color, bool indexColorsOnly, bool byLayerAndBlock,
                                   QWidget* parent)
    : QDialog(parent), m_color(color), m_indexColorsOnly(indexColorsOnly), m_byLayerAndBlock(byLayerAndBlock)
{
    setWindowTitle(tr("Select Color"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Index color:"), this));
    m_index = new QSpinBox(this);
    m_index->setRange(1, 255);
    m_index->setValue(m_chosen);
    row->addWidget(m_index);
    layout->addLayout(row);
    auto* logical = new QHBoxLayout;
    m_byLayer = new QPushButton(tr("ByLayer"), this);
    m_byBlock = new QPushButton(tr("ByBlock"), this);
    m_byLayer->setEnabled(byLayerAndBlock);
    m_byBlock->setEnabled(byLayerAndBlock);
    logical->addWidget(m_byLayer);
    logical->addWidget(m_byBlock);
    layout->addLayout(logical);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_index, &QSpinBox::valueChanged, this, [this](int index) { m_chosen = index; });
    connect(m_byLayer, &QPushButton::clicked, this, [this] { choose(kColorPickerByLayer); });
    connect(m_byBlock, &QPushButton::clicked, this, [this] { choose(kColorPickerByBlock); });
}

void CTqQtColorPicker::setColorIndex(int index)
{
    if (index < kColorPickerByBlock || index > kColorPickerByLayer)
        return;
    m_chosen = index;
    if (index >= 1 && index <= 255)
        m_index->setValue(index);
}

void CTqQtColorPicker::choose(int index)
{
    m_chosen = index;
    accept();
}

QString CTqQtColorPicker::colorText() const
{
    if (m_chosen == kColorPickerByLayer)
        return QStringLiteral("ByLayer");
    if (m_chosen == kColorPickerByBlock)
        return QStringLiteral("ByBlock");
    return QString::number(m_chosen);
}
