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

CTqQtComboBox::CTqQtComboBox(QWidget* parent, OdDbDatabase* database, const wchar_t* variable,
                             const wchar_t* controlKey)
    : QComboBox(parent), m_fixedDatabase(database), m_variable(variable), m_key(controlKey)
{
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
    clear();
    try
    {
        for (const Entry& entry : ListEntries(GetDatabase()))
            addItem(entry.text, entry.value);
    }
    catch (const OdError&)
    {
        // A drawing read half-way lists what it could.
    }
    m_filling = false;
    ItemsListed();
    ShowCurrent();
}

QString CTqQtComboBox::GetShownValue() const
{
    const QVariant value = currentIndex() >= 0 ? itemData(currentIndex(), kComboValueRole)
                                               : QVariant();
    return value.isValid() ? value.toString() : QString();
}

int CTqQtComboBox::FindValue(const QString& value) const
{
    for (int index = 0; index < count(); ++index)
    {
        const QVariant data = itemData(index, kComboValueRole);
        if (data.isValid() && data.toString().compare(value, Qt::CaseInsensitive) == 0)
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
        if (!itemData(index, kComboValueRole).isValid())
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
    for (const Entry& entry : TableEntries(tableId))
        if (entry.value.compare(name, Qt::CaseInsensitive) == 0)
        {
            OdDbSymbolTablePtr table =
                OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
            return table->getAt(OdString(CTqString(entry.value).wide_str()));
        }
    return OdDbObjectId();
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
