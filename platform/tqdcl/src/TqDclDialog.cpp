#include "TqDclDialog.h"

#include <StandIn/CallLog.h>
#include <TqDCL/StandInHooks.h>
#include <Tq/CTqMessageBox.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace
{
// Tells when the person leaves a widget for another tile (Tab, a click): not when the
// whole window loses the focus or a menu opens over it.
class DclFocusLeave : public QObject
{
public:
    DclFocusLeave(QObject* parent, std::function<void()> left) : QObject(parent), m_left(std::move(left)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
        {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_left();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
};

// Pixels of one character cell of a tile's width and height.
constexpr int kDclCellWidth = 8;
constexpr int kDclCellHeight = 16;

bool dclIsVertical(const QString& kind)
{
    return kind == QLatin1String("dialog") || kind.endsWith(QLatin1String("column")) ||
           kind == QLatin1String("paragraph");
}

bool dclIsContainer(const QString& kind)
{
    return dclIsVertical(kind) || kind.endsWith(QLatin1String("row")) || kind == QLatin1String("concatenation");
}

bool dclIsRadioCluster(const QString& kind)
{
    return kind.contains(QLatin1String("radio_")) && dclIsContainer(kind);
}

int dclCells(const CTqDclTile& tile, const char* attribute, int fallback)
{
    bool ok = false;
    const double cells = tile.attribute(QLatin1String(attribute)).toDouble(&ok);
    return ok && cells >= 0.0 ? static_cast<int>(cells + 0.5) : fallback;
}
} // namespace

CTqDclDialog::CTqDclDialog(const CTqDclTile& root, dlg_callbackW defaultW, dlg_callbackA defaultA,
                           bool positioned, int x, int y)
    : m_root(root), m_defaultW(defaultW), m_defaultA(defaultA), m_positioned(positioned), m_x(x), m_y(y)
{
    collect(m_root, nullptr);
}

CTqDclDialog::~CTqDclDialog() = default;

void CTqDclDialog::collect(const CTqDclTile& tile, Tile* cluster)
{
    Tile& state = m_tiles.emplace_back();
    state.tile = &tile;
    state.key = tile.attribute(QStringLiteral("key"));
    state.value = tile.attribute(QStringLiteral("value"));
    state.enabled = tile.attribute(QStringLiteral("is_enabled")).compare(QLatin1String("false"),
                                                                         Qt::CaseInsensitive) != 0;
    const QString list = tile.attribute(QStringLiteral("list"));
    if (!list.isEmpty())
        state.list = list.split(QLatin1Char('\n'));
    if (tile.kind == QLatin1String("image") || tile.kind == QLatin1String("image_button"))
    {
        state.image = QImage(pixelWidth(tile), pixelHeight(tile), QImage::Format_RGB32);
        state.image.fill(Qt::lightGray);
    }
    if (tile.kind == QLatin1String("radio_button"))
    {
        state.cluster = cluster;
        if (cluster != nullptr && state.value == QLatin1String("1"))
            cluster->value = state.key;
    }
    Tile* own = dclIsRadioCluster(tile.kind) ? &state : cluster;
    for (const CTqDclTile& child : tile.children)
        collect(child, own);
}

CTqDclDialog::Tile* CTqDclDialog::find(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    for (Tile& tile : m_tiles)
        if (tile.key == key)
            return &tile;
    return nullptr;
}

bool CTqDclDialog::owns(const void* tile) const
{
    for (const Tile& state : m_tiles)
        if (&state == tile)
            return true;
    return false;
}

int CTqDclDialog::pixelWidth(const CTqDclTile& tile)
{
    return dclCells(tile, "width", 10) * kDclCellWidth;
}

int CTqDclDialog::pixelHeight(const CTqDclTile& tile)
{
    return dclCells(tile, "height", 3) * kDclCellHeight;
}

QWidget* CTqDclDialog::build(const CTqDclTile& tile, QWidget* parent, QLayout* into)
{
    Tile* state = nullptr;
    for (Tile& candidate : m_tiles)
        if (candidate.tile == &tile)
            state = &candidate;
    const QString& kind = tile.kind;
    const QString label = tile.attribute(QStringLiteral("label"));
    QWidget* widget = nullptr;
    if (dclIsContainer(kind))
    {
        QWidget* box = kind.startsWith(QLatin1String("boxed_")) ? new QGroupBox(label, parent) : new QWidget(parent);
        QBoxLayout* layout = dclIsVertical(kind) ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                 : static_cast<QBoxLayout*>(new QHBoxLayout(box));
        if (!kind.startsWith(QLatin1String("boxed_")))
            layout->setContentsMargins(0, 0, 0, 0);
        for (const CTqDclTile& child : tile.children)
            build(child, box, layout);
        widget = box;
    }
    else if (kind == QLatin1String("button"))
    {
        auto* button = new QPushButton(label, parent);
        button->setDefault(tile.isTrue(QStringLiteral("is_default")));
        button->setAutoDefault(false);
        widget = button;
    }
    else if (kind == QLatin1String("edit_box"))
    {
        auto* row = new QWidget(parent);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        if (!label.isEmpty())
            layout->addWidget(new QLabel(label, row));
        auto* edit = new QLineEdit(state->value, row);
        const int limit = dclCells(tile, "edit_limit", 0);
        if (limit > 0)
            edit->setMaxLength(limit);
        // A password box shows its mask character for each one typed; the value is
        // what was typed.
        const QString mask = tile.attribute(QStringLiteral("password_char"));
        if (!mask.isEmpty())
        {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                    .arg(mask.at(0).unicode()));
        }
        layout->addWidget(edit);
        into->addWidget(row);
        wire(*state, edit);
        return row;
    }
    else if (kind == QLatin1String("list_box") || kind == QLatin1String("popup_list"))
    {
        auto* box = new QWidget(parent);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        if (!label.isEmpty())
            layout->addWidget(new QLabel(label, box));
        QWidget* list = kind == QLatin1String("list_box") ? static_cast<QWidget*>(new QListWidget(box))
                                                           : static_cast<QWidget*>(new QComboBox(box));
        layout->addWidget(list);
        into->addWidget(box);
        wire(*state, list);
        setList(*state, state->list);
        return box;
    }
    else if (kind == QLatin1String("toggle"))
        widget = new QCheckBox(label, parent);
    else if (kind == QLatin1String("radio_button"))
        widget = new QRadioButton(label, parent);
    else if (kind == QLatin1String("text") || kind == QLatin1String("text_part") ||
             kind == QLatin1String("image"))
        widget = new QLabel(label, parent);
    else if (kind == QLatin1String("image_button"))
        widget = new QPushButton(parent);
    else if (kind == QLatin1String("slider"))
    {
        auto* slider = new QSlider(tile.attribute(QStringLiteral("layout")) == QLatin1String("vertical")
                                       ? Qt::Vertical
                                       : Qt::Horizontal,
                                   parent);
        slider->setRange(dclCells(tile, "min_value", 0), dclCells(tile, "max_value", 10000));
        slider->setPageStep(qMax(1, dclCells(tile, "big_increment", 1)));
        slider->setSingleStep(qMax(1, dclCells(tile, "small_increment", 1)));
        widget = slider;
    }
    else
    {
        widget = new QWidget(parent);
        widget->setFixedSize(dclCells(tile, "width", 1) * kDclCellWidth, dclCells(tile, "height", 1) * kDclCellHeight / 2);
    }
    into->addWidget(widget);
    if (state != nullptr && !dclIsContainer(kind))
        wire(*state, widget);
    return widget;
}

void CTqDclDialog::wire(Tile& state, QWidget* widget)
{
    state.widget = widget;
    widget->setEnabled(state.enabled);
    Tile* tile = &state;
    if (auto* button = qobject_cast<QPushButton*>(widget))
    {
        if (!state.image.isNull())
        {
            button->setFixedSize(state.image.size() + QSize(4, 4));
            button->setIconSize(state.image.size());
        }
        QObject::connect(button, &QPushButton::clicked, button, [this, tile] { press(*tile, 1); });
    }
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
    {
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [tile](const QString& text)
                         {
                             tile->value = text;
                             tile->edited = true;
                         });
        QObject::connect(edit, &QLineEdit::returnPressed, edit,
                         [this, tile]
                         {
                             tile->edited = false;
                             press(*tile, 1);
                         });
        // Leaving a changed edit box runs its action with reason 2, before the tile
        // the person went to acts: OK's action then sees what the box's action kept.
        edit->installEventFilter(new DclFocusLeave(edit,
                                                   [this, tile]
                                                   {
                                                       // Not once the dialog is ending.
                                                       if (!m_running || m_dialog == nullptr ||
                                                           !m_dialog->isVisible())
                                                           return;
                                                       if (std::exchange(tile->edited, false))
                                                           press(*tile, 2);
                                                   }));
    }
    else if (auto* list = qobject_cast<QListWidget*>(widget))
    {
        QObject::connect(list, &QListWidget::currentRowChanged, list,
                         [this, tile](int row) { userSet(*tile, QString::number(row), 1); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, tile] { press(*tile, 4); });
    }
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        QObject::connect(combo, &QComboBox::activated, combo,
                         [this, tile](int index) { userSet(*tile, QString::number(index), 1); });
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        QObject::connect(check, &QCheckBox::clicked, check,
                         [this, tile](bool on) { userSet(*tile, on ? QStringLiteral("1") : QStringLiteral("0"), 1); });
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
        QObject::connect(radio, &QRadioButton::clicked, radio,
                         [this, tile] { userSet(*tile, QStringLiteral("1"), 1); });
    else if (auto* slider = qobject_cast<QSlider*>(widget))
    {
        QObject::connect(slider, &QSlider::sliderMoved, slider,
                         [this, tile](int value) { userSet(*tile, QString::number(value), 3); });
        QObject::connect(slider, &QSlider::sliderReleased, slider,
                         [this, tile, slider] { userSet(*tile, QString::number(slider->value()), 1); });
    }
    showValue(state);
    if (!state.image.isNull())
        showImage(state);
}

void CTqDclDialog::setValue(Tile& tile, const QString& value)
{
    // A cluster's value is the key of its chosen button; choosing a button sets it.
    if (dclIsRadioCluster(tile.tile->kind))
    {
        tile.value = value;
        for (Tile& member : m_tiles)
            if (member.cluster == &tile)
            {
                member.value = member.key == value ? QStringLiteral("1") : QStringLiteral("0");
                showValue(member);
            }
        return;
    }
    if (tile.cluster != nullptr && value == QLatin1String("1"))
    {
        setValue(*tile.cluster, tile.key);
        return;
    }
    tile.value = value;
    showValue(tile);
}

void CTqDclDialog::showValue(Tile& tile)
{
    QWidget* widget = tile.widget;
    if (widget == nullptr)
        return;
    const QString& value = tile.value;
    const QSignalBlocker quiet(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* list = qobject_cast<QListWidget*>(widget))
        list->setCurrentRow(value.isEmpty() ? -1 : value.toInt());
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(value.isEmpty() ? -1 : value.toInt());
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setChecked(value == QLatin1String("1"));
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
        radio->setChecked(value == QLatin1String("1"));
    else if (auto* slider = qobject_cast<QSlider*>(widget))
        slider->setValue(value.toInt());
    else if (auto* text = qobject_cast<QLabel*>(widget); text != nullptr && tile.image.isNull())
        text->setText(value.isEmpty() ? tile.tile->attribute(QStringLiteral("label")) : value);
}

void CTqDclDialog::setList(Tile& tile, const QStringList& list)
{
    tile.list = list;
    QWidget* widget = tile.widget;
    if (widget == nullptr)
        return;
    {
        const QSignalBlocker quiet(widget);
        if (auto* listWidget = qobject_cast<QListWidget*>(widget))
        {
            listWidget->clear();
            listWidget->addItems(list);
        }
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
        {
            combo->clear();
            combo->addItems(list);
        }
    }
    showValue(tile);
}

void CTqDclDialog::setMode(Tile& tile, short mode)
{
    if (mode == 0 || mode == 1)
        tile.enabled = mode == 0;
    QWidget* widget = tile.widget;
    if (widget == nullptr)
        return;
    switch (mode)
    {
    case 0:
    case 1:
        widget->setEnabled(tile.enabled);
        break;
    case 2:
        widget->setFocus();
        break;
    case 3:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        break;
    case 4:
        if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setDown(!button->isDown());
        break;
    default:
        break;
    }
}

void CTqDclDialog::showImage(Tile& tile)
{
    if (auto* label = qobject_cast<QLabel*>(tile.widget.data()))
        label->setPixmap(QPixmap::fromImage(tile.image));
    else if (auto* button = qobject_cast<QPushButton*>(tile.widget.data()))
        button->setIcon(QIcon(QPixmap::fromImage(tile.image)));
}

void CTqDclDialog::userSet(Tile& tile, const QString& value, int reason)
{
    setValue(tile, value);
    press(tile, reason);
}

void CTqDclDialog::press(Tile& tile, int reason, int x, int y)
{
    // A radio button without its own callback reports through its cluster's.
    Tile* target = &tile;
    if (tile.callbackW == nullptr && tile.callbackA == nullptr && tile.cluster != nullptr &&
        (tile.cluster->callbackW != nullptr || tile.cluster->callbackA != nullptr))
        target = tile.cluster;
    dlg_callbackW callbackW = target->callbackW;
    dlg_callbackA callbackA = target->callbackA;
    if (callbackW == nullptr && callbackA == nullptr)
    {
        const bool accept = tile.key == QLatin1String("accept") || tile.tile->isTrue(QStringLiteral("is_default"));
        const bool cancel = tile.key == QLatin1String("cancel") || tile.tile->isTrue(QStringLiteral("is_cancel"));
        if (accept || cancel)
        {
            done(accept ? 1 : 0, nullptr, nullptr);
            return;
        }
        callbackW = m_defaultW;
        callbackA = m_defaultA;
    }
    if (callbackW != nullptr)
    {
        const std::wstring value = target->value.toStdWString();
        dlg_callback_packetW packet{this, target, value.c_str(), target->clientData, reason, x, y};
        callbackW(&packet);
    }
    else if (callbackA != nullptr)
    {
        const QByteArray value = target->value.toLocal8Bit();
        dlg_callback_packetA packet{this, target, value.constData(), target->clientData, reason, x, y};
        callbackA(&packet);
    }
}

void CTqDclDialog::done(int status, int* x, int* y)
{
    if (x != nullptr && y != nullptr)
    {
        const QPoint at = m_dialog != nullptr ? m_dialog->pos() : QPoint(m_x, m_y);
        *x = at.x();
        *y = at.y();
    }
    m_status = status;
    if (m_running && m_dialog != nullptr)
        m_dialog->done(status);
    else if (!m_started)
        m_doneEarly = true;
}

namespace
{
// A dialog on no screen, or in a run nobody watches, must end by itself.
bool dclNobodyAnswers()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           CTqMessageBox::IsUnattended();
}
} // namespace

void CTqDclDialog::playScript()
{
    while (m_running && m_dialog != nullptr && m_dialog->isVisible())
    {
        const std::optional<standin::dcl::Step> step = standin::dcl::script().next();
        if (!step)
            break;
        Tile* tile = find(QString::fromStdWString(step->key));
        switch (step->kind)
        {
        case standin::dcl::Step::Kind::SetTile:
            if (tile != nullptr)
                userSet(*tile, QString::fromStdWString(step->value), 1);
            break;
        case standin::dcl::Step::Kind::Press:
            if (tile != nullptr)
                press(*tile, 1);
            break;
        case standin::dcl::Step::Kind::Done:
            done(step->status, nullptr, nullptr);
            break;
        }
    }
    // Headless or unattended and out of steps: nobody could end it.
    if (m_running && m_dialog != nullptr && m_dialog->isVisible() && dclNobodyAnswers())
        m_dialog->done(0);
}

int CTqDclDialog::start(int& status)
{
    if (m_started || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return -5001;
    m_started = true;
    const QString name = m_root.name;
    if (m_doneEarly)
    {
        status = m_status;
        standin::CallLog::add("tqdcl", "dlg_start_dialog " + name.toStdString() + " " + std::to_string(status));
        return 5100;
    }
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dcl_") + name);
    dialog.setWindowTitle(m_root.attribute(QStringLiteral("label")));
    auto* layout = new QVBoxLayout(&dialog);
    for (const CTqDclTile& child : m_root.children)
        build(child, &dialog, layout);
    if (m_positioned && m_x >= 0 && m_y >= 0)
        dialog.move(m_x, m_y);
    m_dialog = &dialog;
    m_running = true;
    if (!standin::dcl::script().isEmpty() || dclNobodyAnswers())
        QTimer::singleShot(0, &dialog, [this] { playScript(); });
    m_status = dialog.exec();
    m_running = false;
    m_x = dialog.pos().x();
    m_y = dialog.pos().y();
    status = m_status;
    standin::CallLog::add("tqdcl", "dlg_start_dialog " + name.toStdString() + " " + std::to_string(status));
    return 5100;
}
