/*
 * Lists a drawing's text styles in a combo box and carries the chosen one to and from text
 * objects. Values are style names, resolved to records only when written.
 */
#include <TqCommandsBase/CTqQtTextStyleCombobox.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbText.h>

CTqQtTextStyleCombobox::CTqQtTextStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
    : CTqQtComboBox(parent, database, L"TEXTSTYLE", L"TEXTSTYLE")
{
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtTextStyleCombobox::ListEntries(OdDbDatabase* database) const
{
    if (database == nullptr)
        return {};
    return TableEntries(database->getTextStyleTableId());
}

bool CTqQtTextStyleCombobox::ReadObject(const OdDbObject* object, QString& value) const
{
    // The cast accepts OdDbText and classes derived from it; other objects give false and leave
    // the value untouched.
    const OdSmartPtr<OdDbText> entity = OdDbText::cast(object);
    if (entity.isNull())
        return false;
    value = RecordName(entity->textStyle());
    return true;
}

bool CTqQtTextStyleCombobox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbText> entity = OdDbText::cast(object);
    if (entity.isNull())
        return false;
    // Resolved in the text's own drawing; an unknown name changes nothing.
    const OdDbObjectId id = TableRecord(entity->database()->getTextStyleTableId(), value);
    if (id.isNull())
        return false;
    entity->setTextStyle(id);
    return true;
}
