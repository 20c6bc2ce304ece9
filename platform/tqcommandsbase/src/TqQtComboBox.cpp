#include <TqCommandsBase/CTqQtComboBox.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <QAbstractListModel>
#include <QMetaObject>

#include <algorithm>
#include <iterator>

namespace
{
// The item data role that holds an item's value; the VARIES item holds none.
constexpr int kComboValueRole = Qt::UserRole;

QString comboBoxText(const OdString& text)
{
    return QString::fromWCharArray(text.c_str(), text.getLength());
}

// Announces the change to the editor's reactors, and always ends it, so that an
// action recording never keeps a half-open operation.
class ComboBoxModelessOperation
{
public:
    explicit ComboBoxModelessOperation(const CTqString& key)
        : m_context(OdString((key + CTqString(L"_VALUE")).wide_str())), m_editor(odedEditor())
    {
        if (!m_editor.isNull())
            m_editor->fire_modelessOperationWillStart(m_context);
    }
    ~ComboBoxModelessOperation()
    {
        if (!m_editor.isNull())
            m_editor->fire_modelessOperationEnded(m_context);
    }
    ComboBoxModelessOperation(const ComboBoxModelessOperation&) = delete;
    ComboBoxModelessOperation& operator=(const ComboBoxModelessOperation&) = delete;

private:
    OdString m_context;
    OdEditorImplPtr m_editor;
};
} // namespace

// The rows of a box. Pictures are kept once in a short list and a row names one by its
// place there; QComboBox's own model kept a list of values and a picture for each row.
class CTqQtComboBoxRows : public QAbstractListModel
{
public:
    struct Row
    {
        QString text;
        QString value;
        qint16 icon = -1;
        bool hasValue = false;
    };

    explicit CTqQtComboBoxRows(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* row = At(index);
        if (row == nullptr)
            return QVariant();
        switch (role)
        {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row->text;
        case kComboValueRole:
            return row->hasValue ? QVariant(row->value) : QVariant();
        case Qt::DecorationRole:
            return row->icon >= 0 ? QVariant(m_icons[size_t(row->icon)]) : QVariant();
        default:
            return QVariant();
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        Row* row = const_cast<Row*>(At(index));
        if (row == nullptr)
            return false;
        switch (role)
        {
        case Qt::DisplayRole:
        case Qt::EditRole:
            row->text = value.toString();
            break;
        case kComboValueRole:
            row->hasValue = value.isValid();
            row->value = row->hasValue ? value.toString() : QString();
            break;
        case Qt::DecorationRole:
            row->icon = IconIndex(value.value<QIcon>());
            break;
        default:
            return false;
        }
        emit dataChanged(index, index, {role});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return At(index) != nullptr ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    bool insertRows(int first, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || first < 0 || first > rowCount() || count <= 0)
            return false;
        beginInsertRows(parent, first, first + count - 1);
        m_rows.insert(m_rows.begin() + first, size_t(count), Row());
        endInsertRows();
        return true;
    }

    bool removeRows(int first, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || first < 0 || count <= 0 || first + count > rowCount())
            return false;
        beginRemoveRows(parent, first, first + count - 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
        if (m_rows.empty())
            m_icons.clear();
        endRemoveRows();
        return true;
    }

    // Lists the entries in place of every row, at once.
    void Reset(std::vector<CTqQtComboBox::Entry>&& entries)
    {
        beginResetModel();
        m_rows.clear();
        m_icons.clear();
        m_rows.shrink_to_fit();
        m_rows.reserve(entries.size());
        for (CTqQtComboBox::Entry& entry : entries)
        {
            Row row;
            row.text = std::move(entry.text);
            // A value that reads as its text shares the text's characters.
            row.value = entry.value == row.text ? row.text : std::move(entry.value);
            row.hasValue = true;
            row.icon = IconIndex(entry.icon);
            m_rows.push_back(std::move(row));
        }
        endResetModel();
    }

    const Row* At(int row) const
    {
        return row >= 0 && row < rowCount() ? &m_rows[size_t(row)] : nullptr;
    }

private:
    const Row* At(const QModelIndex& index) const
    {
        return index.isValid() && index.column() == 0 ? At(index.row()) : nullptr;
    }

    qint16 IconIndex(const QIcon& icon)
    {
        if (icon.isNull())
            return -1;
        for (size_t index = 0; index < m_icons.size(); ++index)
            if (m_icons[index].cacheKey() == icon.cacheKey())
                return qint16(index);
        // Boxes show a handful of pictures; one that shows ever more reuses the last place.
        constexpr size_t kMostIcons = 256;
        if (m_icons.size() >= kMostIcons)
        {
            m_icons.back() = icon;
            return qint16(kMostIcons - 1);
        }
        m_icons.push_back(icon);
        return qint16(m_icons.size() - 1);
    }

    std::vector<Row> m_rows;
    std::vector<QIcon> m_icons;
};

CTqQtComboBox::CTqQtComboBox(QWidget* parent, OdDbDatabase* database, const wchar_t* variable,
                             const wchar_t* controlKey)
    : QComboBox(parent), m_rows(new CTqQtComboBoxRows(this)), m_fixedDatabase(database),
      m_variable(variable), m_key(controlKey)
{
    setModel(m_rows);
    connect(this, &QComboBox::activated, this, &CTqQtComboBox::OnActivated);
}

void CTqQtComboBox::SetVARIESString(const CTqString& text)
{
    m_varies = text;
    ShowCurrent();
}

OdDbDatabase* CTqQtComboBox::GetDatabase() const
{
    return m_fixedDatabase != nullptr ? m_fixedDatabase : GetFollowedDatabase();
}

void CTqQtComboBox::Refill()
{
    m_filling = true;
    std::vector<Entry> entries;
    try
    {
        entries = ListEntries(GetDatabase());
    }
    catch (const OdError&)
    {
        // A drawing read half-way lists nothing rather than fail.
    }
    m_rows->Reset(std::move(entries));
    m_filling = false;
    ShowCurrent();
}

QString CTqQtComboBox::GetShownValue() const
{
    const CTqQtComboBoxRows::Row* row = m_rows->At(currentIndex());
    return row != nullptr && row->hasValue ? row->value : QString();
}

int CTqQtComboBox::FindValue(const QString& value) const
{
    for (int index = 0; index < count(); ++index)
    {
        const CTqQtComboBoxRows::Row* row = m_rows->At(index);
        if (row->hasValue && row->value.compare(value, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

void CTqQtComboBox::ShowCurrent()
{
    OdDbDatabase* database = GetDatabase();
    if (database == nullptr || m_filling)
    {
        ShowValue(QString(), false);
        return;
    }
    try
    {
        const std::vector<OdDbObjectId> ids = FollowedSelectionIds();
        if (ids.empty())
        {
            ShowValue(ReadVariable(database), false);
            return;
        }
        // The value the selected objects share; objects without the property do not count.
        QString shared;
        bool any = false;
        for (const OdDbObjectId& id : ids)
        {
            OdDbObjectPtr object = id.openObject(OdDb::kForRead);
            QString value;
            if (object.isNull() || !ReadObject(object.get(), value))
                continue;
            if (any && value.compare(shared, Qt::CaseInsensitive) != 0)
            {
                ShowValue(QString(), true);
                return;
            }
            shared = value;
            any = true;
        }
        if (any)
            ShowValue(shared, false);
        else
            ShowValue(QString(), true);
    }
    catch (const OdError&)
    {
        ShowValue(QString(), false);
    }
}

void CTqQtComboBox::ShowValue(const QString& value, bool varies)
{
    // The VARIES item is shown only while it is needed.
    for (int index = count() - 1; index >= 0; --index)
        if (!m_rows->At(index)->hasValue)
            removeItem(index);
    if (varies)
    {
        addItem(m_varies.toQString());
        setCurrentIndex(count() - 1);
        return;
    }
    if (value.isEmpty())
    {
        setCurrentIndex(-1);
        return;
    }
    int index = FindValue(value);
    if (index < 0)
    {
        addItem(EntryText(value), value);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void CTqQtComboBox::OnActivated(int index)
{
    // An exception must not leave the Qt event handler.
    try
    {
        if (!Choose(index))
            ShowCurrent();
    }
    catch (const OdError& error)
    {
        Report(comboBoxText(error.description()));
        ShowCurrent();
    }
}

bool CTqQtComboBox::Choose(int index)
{
    if (index < 0 || index >= count())
        return false;
    const QVariant data = itemData(index, kComboValueRole);
    OdDbDatabase* database = GetDatabase();
    if (!data.isValid() || database == nullptr)
        return false;
    // A choice never cuts into a running command.
    if (IsCommandRunning())
        return false;
    const QString value = data.toString();
    const std::vector<OdDbObjectId> selected = FollowedSelectionIds();
    // Objects on locked layers may be selected but not changed, as with every other
    // change; the person is told once how many were left.
    std::vector<OdDbObjectId> ids;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(ids),
                 [](const OdDbObjectId& id) { return !CTqSelectionSetImpl::IsOnLockedLayer(id); });
    const int locked = int(selected.size() - ids.size());
    if (locked > 0)
        Report(CTqSelectionSetImpl::LockedLayerText(locked).toQString().mid(1));
    bool changed = false;
    if (selected.empty() || !ids.empty())
    {
        ComboBoxModelessOperation operation(m_key);
        // One undo step for the whole choice, named after the property.
        StartUndoRecord(database, m_key);
        changed = ids.empty() ? ApplyToVariable(database, value) : ApplyToSelection(ids, value);
    }
    ShowCurrent();
    return changed;
}

bool CTqQtComboBox::ApplyToSelection(const std::vector<OdDbObjectId>& ids, const QString& value)
{
    bool changed = false;
    for (const OdDbObjectId& id : ids)
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (!object.isNull() && WriteObject(object.get(), value))
            changed = true;
    }
    return changed;
}

bool CTqQtComboBox::ApplyToVariable(OdDbDatabase* database, const QString& value)
{
    try
    {
        if (WriteVariable(database, value))
            return true;
    }
    catch (const OdError&)
    {
        // The drawing refused the value: said below like any other refusal.
    }
    Report(QStringLiteral("%1 cannot be set to %2.").arg(m_variable.toQString(), value));
    return false;
}

bool CTqQtComboBox::WriteVariable(OdDbDatabase* database, const QString& value) const
{
    const OdResBufPtr wanted = VariableValue(value);
    if (wanted.isNull())
        return false;
    database->setSysVar(OdString(m_variable.wide_str()), wanted.get());
    return true;
}

QString CTqQtComboBox::ReadVariable(OdDbDatabase* database) const
{
    const OdResBufPtr current = database->getSysVar(OdString(m_variable.wide_str()));
    if (current.isNull())
        return QString();
    switch (current->storage())
    {
    case OdResBuf::Storage::String:
        return comboBoxText(current->getString());
    case OdResBuf::Storage::Integer:
        return QString::number(current->getInt64());
    case OdResBuf::Storage::ObjectId:
        return RecordName(OdDbObjectId(current->stub()));
    default:
        return QString();
    }
}

OdResBufPtr CTqQtComboBox::VariableValue(const QString& value) const
{
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(CTqString(value).wide_str()));
}

void CTqQtComboBox::OnRecordChanged(const OdDbObject* object)
{
    // A record of a table or dictionary may be one the box lists; an entity may be a
    // selected one. Looked at once the change is complete, once for a burst of changes.
    const bool records = object == nullptr || (!object->isKindOf(OdDbEntity::desc()) &&
                                                !object->isKindOf(OdDbBlockTableRecord::desc()));
    const int wanted = records ? 2 : 1;
    if (m_pendingUpdate >= wanted)
        return;
    const bool scheduled = m_pendingUpdate != 0;
    m_pendingUpdate = wanted;
    if (scheduled)
        return;
    QMetaObject::invokeMethod(
        this,
        [this]
        {
            const int update = m_pendingUpdate;
            m_pendingUpdate = 0;
            if (update == 2)
                Refill();
            else
                ShowCurrent();
        },
        Qt::QueuedConnection);
}

void CTqQtComboBox::OnVariableChanged(const OdString& name)
{
    if (CTqString(name.c_str()).compareNoCase(m_variable) == 0)
        ShowCurrent();
}

std::vector<CTqQtComboBox::Entry> CTqQtComboBox::TableEntries(const OdDbObjectId& tableId)
{
    std::vector<Entry> entries;
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
    if (table.isNull())
        return entries;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
        const QString name = RecordName(it->getRecordId());
        if (!name.isEmpty())
            entries.push_back({name, name});
    }
    return entries;
}

std::vector<CTqQtComboBox::Entry> CTqQtComboBox::DictionaryEntries(const OdDbObjectId& dictionaryId)
{
    std::vector<Entry> entries;
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
    if (dictionary.isNull())
        return entries;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    {
        const QString name = comboBoxText(it->name());
        entries.push_back({name, name});
    }
    return entries;
}

QString CTqQtComboBox::RecordName(const OdDbObjectId& id)
{
    OdDbSymbolTableRecordPtr record =
        OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead).get());
    return record.isNull() ? QString() : comboBoxText(record->getName());
}

QString CTqQtComboBox::DictionaryEntryName(const OdDbObjectId& dictionaryId, const OdDbObjectId& id)
{
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
    if (dictionary.isNull() || id.isNull())
        return QString();
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
        if (it->objectId() == id)
            return comboBoxText(it->name());
    return QString();
}

OdDbObjectId CTqQtComboBox::TableRecord(const OdDbObjectId& tableId, const QString& name)
{
    // The table finds names but for case, as the box compares them.
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
    if (table.isNull() || name.isEmpty())
        return OdDbObjectId();
    return table->getAt(OdString(CTqString(name).wide_str()));
}

OdDbObjectId CTqQtComboBox::DictionaryEntry(const OdDbObjectId& dictionaryId, const QString& name)
{
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
    if (dictionary.isNull())
        return OdDbObjectId();
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
        if (comboBoxText(it->name()).compare(name, Qt::CaseInsensitive) == 0)
            return it->objectId();
    return OdDbObjectId();
}

void CTqQtComboBox::Report(const QString& text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqString(QStringLiteral("\n") + text), ACTIVE_DOCUMENT());
}
