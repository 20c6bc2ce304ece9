#include <TqCommandsBase/CTqQtDetailedLayerComboBox.h>

#include <TqCommandsBase/TqLayerSwitch.h>

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqDocument.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdRoot/OdError.h>

#include <QAbstractItemView>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace
{
constexpr int kLayerComboMark = 14;

// The three marks of a layer: a lamp (lit when on), a sun or a snow flake (frozen),
// a padlock (closed when locked).
QIcon layerComboIcon(bool on, bool frozen, bool locked)
{
    QPixmap pixmap(3 * kLayerComboMark, kLayerComboMark);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(on ? QColor(255, 220, 0) : QColor(90, 90, 90));
    painter.drawEllipse(QRectF(2, 2, 10, 10));
    painter.setBrush(frozen ? QColor(120, 180, 255) : QColor(255, 150, 0));
    if (frozen)
        painter.drawRect(QRectF(kLayerComboMark + 3, 3, 8, 8));
    else
        painter.drawEllipse(QRectF(kLayerComboMark + 3, 3, 8, 8));
    painter.setBrush(locked ? QColor(200, 160, 0) : Qt::transparent);
    painter.drawRect(QRectF(2 * kLayerComboMark + 3, 6, 8, 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(2 * kLayerComboMark + (locked ? 4 : 7), 2, 6, 7), 0, 180 * 16);
    painter.end();
    return QIcon(pixmap);
}

// The keyword of the layer command that puts a layer in the state a click gives.
const wchar_t* layerComboKeyword(CTqQtDetailedLayerComboBox::LayerState state, bool set)
{
    static const wchar_t* const kWords[3][2] = {
        {L"_ON", L"_OFF"}, {L"_THAW", L"_FREEZE"}, {L"_UNLOCK", L"_LOCK"}};
    return kWords[state][set ? 1 : 0];
}
} // namespace

CTqQtDetailedLayerComboBox::CTqQtDetailedLayerComboBox(QWidget* parent, OdDbDatabase* database,
                                                       bool)
    : CTqQtComboBox(parent, database, L"CLAYER", L"LAYER")
{
    setIconSize(QSize(3 * kLayerComboMark, kLayerComboMark));
    view()->viewport()->installEventFilter(this);
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtDetailedLayerComboBox::ListEntries(
    OdDbDatabase* database) const
{
    std::vector<Entry> entries;
    if (database == nullptr)
        return entries;
    OdDbSymbolTablePtr table =
        OdDbSymbolTable::cast(database->getLayerTableId().openObject(OdDb::kForRead).get());
    if (table.isNull())
        return entries;
    // Each layer is opened once, for its name and its marks.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject().get());
        if (layer.isNull())
            continue;
        const OdString name = layer->getName();
        if (name.isEmpty())
            continue;
        const QString text = QString::fromWCharArray(name.c_str(), name.getLength());
        entries.push_back({text, text, MarksIcon(*layer)});
    }
    return entries;
}

bool CTqQtDetailedLayerComboBox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    value = RecordName(entity->layerId());
    return true;
}

bool CTqQtDetailedLayerComboBox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    const OdDbObjectId id = TableRecord(entity->database()->getLayerTableId(), value);
    if (id.isNull())
        return false;
    entity->setLayer(id);
    return true;
}

QIcon CTqQtDetailedLayerComboBox::MarksIcon(const OdDbLayerTableRecord& layer) const
{
    const bool on = !layer.isOff();
    const bool frozen = layer.isFrozen();
    const bool locked = layer.isLocked();
    // Eight pictures at most, each painted once and shared by the rows showing it: one
    // painted for each row cost a drawing of many layers kilobytes a layer.
    QIcon& icon = m_marks[(on ? 1 : 0) | (frozen ? 2 : 0) | (locked ? 4 : 0)];
    if (icon.isNull())
        icon = layerComboIcon(on, frozen, locked);
    return icon;
}

bool CTqQtDetailedLayerComboBox::ToggleLayerState(int index, LayerState state)
{
    OdDbDatabase* database = GetDatabase();
    const QVariant value = index >= 0 && index < count() ? itemData(index) : QVariant();
    if (database == nullptr || !value.isValid() || IsCommandRunning())
        return false;
    const QString name = value.toString();
    const OdDbObjectId id = TableRecord(database->getLayerTableId(), name);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject().get());
    if (layer.isNull())
        return false;
    const auto which = static_cast<TqLayerSwitch>(state);
    const bool set = !TqIsLayerSwitched(*layer, which);
    if (const QString refused = TqLayerSwitchRefusal(database, id, which, set); !refused.isEmpty())
    {
        Report(refused);
        return false;
    }
    layer.release();

    // Told to a recording of this document only; while it plays, the playback's own
    // commands are what runs.
    CTqDocument* document = GetFollowedDocument();
    CTqActionRecorder* recorder = document != nullptr ? document->GetActionRecorder() : nullptr;
    if (recorder != nullptr && (!recorder->IsRecording() || recorder->IsPlaying()))
        recorder = nullptr;
    const CTqString layerName(name);
    const CTqString keyword(layerComboKeyword(state, set));
    if (recorder != nullptr)
        recorder->OnLayerControlWillStart(layerName, keyword);
    bool changed = false;
    try
    {
        StartUndoRecord(database, GetControlKey());
        OdDbLayerTableRecordPtr target =
            OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite).get());
        if (!target.isNull())
        {
            TqSwitchLayer(*target, which, set);
            changed = true;
        }
    }
    catch (const OdError&)
    {
        Report(QStringLiteral("The layer %1 cannot be changed.").arg(name));
    }
    if (recorder != nullptr)
        recorder->OnLayerControlEnded(layerName, keyword);
    // The open list shows the new marks at once.
    OdDbLayerTableRecordPtr shown = OdDbLayerTableRecord::cast(id.openObject().get());
    if (!shown.isNull())
        setItemIcon(index, MarksIcon(*shown));
    return changed;
}

int CTqQtDetailedLayerComboBox::LayerStateAt(const QPoint& point) const
{
    const QModelIndex index = view()->indexAt(point);
    if (!index.isValid())
        return -1;
    const int margin = view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view()) + 1;
    const int x = point.x() - view()->visualRect(index).left() - margin;
    if (x < 0 || x >= 3 * kLayerComboMark)
        return -1;
    return x / kLayerComboMark;
}

void CTqQtDetailedLayerComboBox::showPopup()
{
    m_pressedRow = -1;
    m_pressedMark = -1;
    CTqQtComboBox::showPopup();
}

bool CTqQtDetailedLayerComboBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (watched != view()->viewport() || (!press && type != QEvent::MouseButtonRelease))
        return CTqQtComboBox::eventFilter(watched, event);
    const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int state = LayerStateAt(point);
    const int row = state < 0 ? -1 : view()->indexAt(point).row();
    const bool pressedHere = row >= 0 && m_pressedRow == row && m_pressedMark == state;
    m_pressedRow = press ? row : -1;
    m_pressedMark = press ? state : -1;
    if (state < 0)
        return CTqQtComboBox::eventFilter(watched, event);
    // A click on a mark switches the state and keeps the list open. The release of the
    // click that opened the list, which may land on a mark of the row shown under the
    // pointer, changes nothing.
    if (type == QEvent::MouseButtonRelease && pressedHere)
    {
        try
        {
            ToggleLayerState(row, LayerState(state));
        }
        catch (const OdError& error)
        {
            const OdString text = error.description();
            Report(QString::fromWCharArray(text.c_str(), text.getLength()));
        }
    }
    return true;
}
