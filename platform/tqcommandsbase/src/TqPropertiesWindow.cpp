#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqCommandsBase/CTqQtDetailedLayerComboBox.h>
#include <TqCommandsBase/CTqQtLineTypeComboBox.h>
#include <TqCommandsBase/CTqQtStandardColorComboBox.h>
#include <TqCommandsBase/CTqQtStandardLineWeightCombobox.h>
#include <TqCommandsBase/TqDesignResourceData.h>

#include <Tq/CTqDocument.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbText.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxClass.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFormLayout>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace
{
// How often the palette looks whether the selection changed while no command ran
// (a pick, Escape).
constexpr int kSelectionWatchMs = 200;

// The kind of an object as the palette names it.
QString propertiesKindName(const OdDbEntity* entity)
{
    static const struct
    {
        const wchar_t* dxf;
        const char* shown;
    } kNames[] = {{L"LINE", "Line"},   {L"CIRCLE", "Circle"},          {L"ARC", "Arc"},
                  {L"POINT", "Point"}, {L"TEXT", "Text"},              {L"MTEXT", "Multiline text"},
                  {L"INSERT", "Block reference"}, {L"LWPOLYLINE", "Polyline"}};
    const OdString dxf = entity->isA()->dxfName();
    for (const auto& name : kNames)
        if (dxf == OdString(name.dxf))
            return QString::fromLatin1(name.shown);
    const QString raw = QString::fromWCharArray(dxf.c_str()).toLower();
    return raw.isEmpty() ? raw : raw.left(1).toUpper() + raw.mid(1);
}

using PointRead = std::function<OdGePoint3d(const OdDbEntity*)>;
using PointWrite = std::function<bool(OdDbEntity*, const OdGePoint3d&)>;

// The X, Y and Z values of one point of an object.
template <typename Field>
void addPointFields(std::vector<Field>& fields, const QString& name, PointRead read,
                    PointWrite write)
{
    const char* axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        Field field;
        field.label = name + QLatin1Char(' ') + QLatin1String(axes[axis]);
        field.read = [read, axis](const OdDbEntity* entity) { return read(entity)[axis]; };
        field.write = [read, write, axis](OdDbEntity* entity, double value)
        {
            OdGePoint3d point = read(entity);
            point[axis] = value;
            return write(entity, point);
        };
        fields.push_back(std::move(field));
    }
}

// positive: a size, which only a value above zero can have.
template <typename Field>
void addValueField(std::vector<Field>& fields, const char* label,
                   std::function<double(const OdDbEntity*)> read,
                   std::function<bool(OdDbEntity*, double)> write, bool positive = false)
{
    Field field;
    field.label = QString::fromLatin1(label);
    field.read = std::move(read);
    field.write = std::move(write);
    field.positive = positive;
    fields.push_back(std::move(field));
}

// An entity moved so that the point read from it becomes the wanted one.
bool moveEntityTo(OdDbEntity* entity, const OdGePoint3d& from, const OdGePoint3d& to)
{
    OdGeMatrix3d move;
    move.setToTranslation(to - from);
    return entity->transformBy(move) == eOk;
}

double toDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double toRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The geometry values the palette offers for an object; none for kinds it does not know.
template <typename Field>
std::vector<Field> geometryFields(const OdDbEntity* entity)
{
    std::vector<Field> fields;
    if (OdDbLine::cast(entity).get() != nullptr)
    {
        addPointFields(
            fields, QStringLiteral("Start"),
            [](const OdDbEntity* e) { return static_cast<const OdDbLine*>(e)->startPoint(); },
            [](OdDbEntity* e, const OdGePoint3d& p)
            {
                static_cast<OdDbLine*>(e)->setStartPoint(p);
                return true;
            });
        addPointFields(
            fields, QStringLiteral("End"),
            [](const OdDbEntity* e) { return static_cast<const OdDbLine*>(e)->endPoint(); },
            [](OdDbEntity* e, const OdGePoint3d& p)
            {
                static_cast<OdDbLine*>(e)->setEndPoint(p);
                return true;
            });
        return fields;
    }
    const bool arc = OdDbArc::cast(entity).get() != nullptr;
    if (arc || OdDbCircle::cast(entity).get() != nullptr)
    {
        // Arcs and circles share the centre and radius of the circular curve.
        addPointFields(
            fields, QStringLiteral("Center"),
            [](const OdDbEntity* e) { return static_cast<const OdDbCircularCurve*>(e)->center(); },
            [](OdDbEntity* e, const OdGePoint3d& p)
            {
                static_cast<OdDbCircularCurve*>(e)->setCenter(p);
                return true;
            });
        addValueField(
            fields, "Radius",
            [](const OdDbEntity* e) { return static_cast<const OdDbCircularCurve*>(e)->radius(); },
            [](OdDbEntity* e, double value)
            {
                static_cast<OdDbCircularCurve*>(e)->setRadius(value);
                return true;
            },
            true);
        if (arc)
        {
            addValueField(
                fields, "Start angle",
                [](const OdDbEntity* e)
                { return toDegrees(static_cast<const OdDbArc*>(e)->startAngle()); },
                [](OdDbEntity* e, double value)
                {
                    static_cast<OdDbArc*>(e)->setStartAngle(toRadians(value));
                    return true;
                });
            addValueField(
                fields, "End angle",
                [](const OdDbEntity* e)
                { return toDegrees(static_cast<const OdDbArc*>(e)->endAngle()); },
                [](OdDbEntity* e, double value)
                {
                    static_cast<OdDbArc*>(e)->setEndAngle(toRadians(value));
                    return true;
                });
        }
        return fields;
    }
    if (OdDbPoint::cast(entity).get() != nullptr)
    {
        addPointFields(
            fields, QStringLiteral("Position"),
            [](const OdDbEntity* e) { return static_cast<const OdDbPoint*>(e)->position(); },
            [](OdDbEntity* e, const OdGePoint3d& p)
            {
                static_cast<OdDbPoint*>(e)->setPosition(p);
                return true;
            });
        return fields;
    }
    if (OdDbText::cast(entity).get() != nullptr)
    {
        // A text is moved whole, so that an aligned text keeps its alignment.
        addPointFields(
            fields, QStringLiteral("Position"),
            [](const OdDbEntity* e) { return static_cast<const OdDbText*>(e)->position(); },
            [](OdDbEntity* e, const OdGePoint3d& p)
            { return moveEntityTo(e, static_cast<OdDbText*>(e)->position(), p); });
        addValueField(
            fields, "Height",
            [](const OdDbEntity* e) { return static_cast<const OdDbText*>(e)->height(); },
            [](OdDbEntity* e, double value)
            {
                static_cast<OdDbText*>(e)->setHeight(value);
                return true;
            },
            true);
        return fields;
    }
    if (OdDbBlockReference::cast(entity).get() != nullptr)
        addPointFields(
            fields, QStringLiteral("Position"),
            [](const OdDbEntity* e)
            { return static_cast<const OdDbBlockReference*>(e)->position(); },
            [](OdDbEntity* e, const OdGePoint3d& p)
            {
                static_cast<OdDbBlockReference*>(e)->setPosition(p);
                return true;
            });
    return fields;
}

QString propertiesNumberText(double value)
{
    return QString::number(value, 'f', 4);
}
} // namespace

CTqPropertiesWindow::CTqPropertiesWindow(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("SelectionTitle"));
    layout->addWidget(m_title);

    auto* generalBox = new QGroupBox(QStringLiteral("General"), this);
    auto* general = new QFormLayout(generalBox);
    const auto addBox = [&](const char* label, CTqQtComboBox* box)
    {
        box->setObjectName(QString::fromLatin1(label));
        general->addRow(QString::fromLatin1(label), box);
        m_general.push_back(box);
        // However its list closes (a choice, Escape, a click elsewhere), the box keeps no
        // keys: it would jump to entries by their first letter and change the selected
        // objects or the variable unseen. The list's window is watched for its hiding.
        box->view()->window()->installEventFilter(this);
        // A choice made with the list closed (arrow keys) ends there too. Queued: the
        // closing list hands the focus back to the box first.
        connect(box, &QComboBox::activated, this, &CTqPropertiesWindow::HandKeysToCommandLine,
                Qt::QueuedConnection);
    };
    addBox("Layer", new CTqQtDetailedLayerComboBox(generalBox, nullptr, true));
    addBox("Color", new CTqQtStandardColorComboBox(generalBox, nullptr, true));
    addBox("Linetype", new CTqQtLineTypeComboBox(generalBox, nullptr, true));
    addBox("Lineweight", new CTqQtStandardLineWeightCombobox(generalBox, nullptr));
    for (CTqQtComboBox* box : m_general)
        box->SetVARIESString(CTqString(L"*VARIES*"));
    layout->addWidget(generalBox);

    m_geometryBox = new QGroupBox(QStringLiteral("Geometry"), this);
    m_geometryLayout = new QFormLayout(m_geometryBox);
    layout->addWidget(m_geometryBox);
    layout->addStretch(1);

    // A pick or Escape changes the selection without a command.
    m_watch.setInterval(kSelectionWatchMs);
    connect(&m_watch, &QTimer::timeout, this, &CTqPropertiesWindow::WatchSelection);
    m_watch.start();
    FollowDrawing();
    Refresh(false);
}

CTqPropertiesWindow::~CTqPropertiesWindow() = default;

void CTqPropertiesWindow::ForcedUpdate()
{
    ++m_forcedUpdates;
    Refresh(true);
}

QString CTqPropertiesWindow::GetTitle() const
{
    return m_title->text();
}

std::vector<CTqQtComboBox*> CTqPropertiesWindow::GetGeneralBoxes() const
{
    return m_general;
}

QStringList CTqPropertiesWindow::GetGeometryLabels() const
{
    QStringList labels;
    for (const Field& field : m_fields)
        labels << field.label;
    return labels;
}

QString CTqPropertiesWindow::GetGeometryValue(const QString& label) const
{
    for (const Field& field : m_fields)
        if (field.label == label)
            return field.edit->text();
    return QString();
}

void CTqPropertiesWindow::WatchSelection()
{
    // The selection changed without a command, which the boxes do not hear of.
    if (CTqSelectionSetImpl::HighlightRevision() != m_seenRevision)
        Refresh(true);
}

void CTqPropertiesWindow::Refresh(bool boxes)
{
    m_seenRevision = CTqSelectionSetImpl::HighlightRevision();
    std::vector<OdDbObjectId> ids;
    OdDbEntityPtr one;
    try
    {
        ids = FollowedSelectionIds();
        if (ids.size() == 1)
            one = OdDbEntity::cast(ids.front().openObject().get());
    }
    catch (const OdError&)
    {
        ids.clear();
    }
    if (ids.empty())
        m_title->setText(QStringLiteral("No selection"));
    else if (!one.isNull())
        m_title->setText(propertiesKindName(one.get()));
    else
        m_title->setText(QStringLiteral("%1 objects").arg(ids.size()));
    if (boxes)
        for (CTqQtComboBox* box : m_general)
            box->Refill();
    ShowGeometry(one.isNull() ? OdDbObjectId() : ids.front());
}

void CTqPropertiesWindow::ShowGeometry(const OdDbObjectId& id)
{
    if (id != m_geometryOf || id.isNull())
    {
        while (m_geometryLayout->rowCount() > 0)
            m_geometryLayout->removeRow(0);
        m_fields.clear();
        m_geometryOf = id;
        OdDbEntityPtr entity =
            id.isNull() ? OdDbEntityPtr() : OdDbEntity::cast(id.openObject().get());
        if (!entity.isNull())
            m_fields = geometryFields<Field>(entity.get());
        for (Field& field : m_fields)
        {
            field.edit = new QLineEdit(m_geometryBox);
            field.edit->setObjectName(field.label);
            const QString label = field.label;
            connect(field.edit, &QLineEdit::editingFinished, this,
                    [this, label]
                    {
                        for (const Field& shown : m_fields)
                            if (shown.label == label && shown.edit->isModified())
                                SetGeometryValue(label, shown.edit->text());
                    });
            field.edit->installEventFilter(this);
            m_geometryLayout->addRow(field.label, field.edit);
        }
    }
    m_geometryBox->setVisible(!m_fields.empty());
    ShowGeometryValues();
}

void CTqPropertiesWindow::ShowGeometryValues()
{
    m_valuesPending = false;
    OdDbEntityPtr entity = m_geometryOf.isNull() || m_geometryOf.isErased()
                               ? OdDbEntityPtr()
                               : OdDbEntity::cast(m_geometryOf.openObject().get());
    for (Field& field : m_fields)
    {
        field.edit->setText(entity.isNull() ? QString()
                                            : propertiesNumberText(field.read(entity.get())));
        field.edit->setModified(false);
    }
}

bool CTqPropertiesWindow::SetGeometryValue(const QString& label, const QString& text)
{
    const Field* field = nullptr;
    for (const Field& candidate : m_fields)
        if (candidate.label == label)
            field = &candidate;
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    OdDbDatabase* database = GetFollowedDatabase();
    bool changed = false;
    if (field != nullptr && database != nullptr && !IsCommandRunning() && !m_geometryOf.isNull() &&
        !m_geometryOf.isErased())
    {
        // A value the object does not take is refused with its reason, and the shown
        // value goes back to what the object holds.
        QString refusal;
        if (CTqSelectionSetImpl::IsOnLockedLayer(m_geometryOf))
            refusal = CTqSelectionSetImpl::LockedLayerText(1).toQString();
        else if (!number || !std::isfinite(value))
            refusal = QStringLiteral("\nRequires numeric value.");
        else if (field->positive && !(value > 0.0))
            refusal = QStringLiteral("\nValue must be positive and nonzero.");
        if (refusal.isEmpty())
        {
            try
            {
                // One undo step for each value changed, named after the value.
                StartUndoRecord(database, CTqString(label.toUpper()));
                OdDbEntityPtr entity =
                    OdDbEntity::cast(m_geometryOf.openObject(OdDb::kForWrite).get());
                changed = !entity.isNull() && field->write(entity.get(), value);
            }
            catch (const OdError&)
            {
                changed = false;
            }
            if (!changed)
                refusal = QStringLiteral("\n%1 cannot be set to %2.").arg(label, text.trimmed());
        }
        if (!refusal.isEmpty())
            if (CTqSystemServices* services = GetTqSystemServices())
                services->Write(CTqString(refusal), GetFollowedDocument());
    }
    ShowGeometryValues();
    return changed;
}

void CTqPropertiesWindow::HandKeysToCommandLine()
{
    // Only from the palette: the person may have gone on elsewhere meanwhile.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !isAncestorOf(focus))
        return;
    CTqSystemServices* services = GetTqSystemServices();
    CTqMainFrame* frame = services != nullptr ? services->GetMainFrame() : nullptr;
    if (QWidget* line = frame != nullptr ? frame->GetCommandLine() : nullptr)
        line->setFocus(Qt::OtherFocusReason);
}

bool CTqPropertiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide)
    {
        // Queued: the closing list hands the focus back to the box first.
        for (CTqQtComboBox* box : m_general)
            if (watched == box->view()->window())
                QMetaObject::invokeMethod(this, &CTqPropertiesWindow::HandKeysToCommandLine,
                                          Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if (event->type() != QEvent::KeyPress && !shortcut)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (!enter && !tab && key != Qt::Key_Escape)
        return QWidget::eventFilter(watched, event);
    for (const Field& field : m_fields)
    {
        if (field.edit != watched)
            continue;
        // The field takes these keys itself, before any shortcut of the window (Escape
        // would cancel elsewhere and take the focus with the half-typed value in it).
        if (shortcut)
        {
            event->accept();
            return true;
        }
        // Enter or Tab take the value, Escape puts back the one the object has; either
        // way the editing ends there, and the next keys go to the command line (Enter
        // goes no further, where it would repeat the last command).
        if (key != Qt::Key_Escape && field.edit->isModified())
            SetGeometryValue(field.label, field.edit->text());
        else
            ShowGeometryValues();
        HandKeysToCommandLine();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CTqPropertiesWindow::OnRecordChanged(const OdDbObject* object)
{
    // The shown object changed (a command, undo): its values are read again once the
    // change is complete.
    if (object == nullptr || object->objectId() != m_geometryOf || m_valuesPending)
        return;
    m_valuesPending = true;
    QMetaObject::invokeMethod(this, [this] { ShowGeometryValues(); }, Qt::QueuedConnection);
}

bool HasDesignResourceData(const QMimeData* data)
{
    if (!data)
        return false;
    for (const QString& format : data->formats())
    {
        if (format.startsWith(QLatin1String("application/vireo.DR")))
            return true;
    }
    return false;
}
