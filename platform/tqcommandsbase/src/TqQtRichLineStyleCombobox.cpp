/*
 * Lists a drawing's multiline styles in a combo box and carries the chosen one to and from
 * multilines and the CMLSTYLE variable. These styles live in a dictionary, so names and ids are
 * exchanged through dictionary lookups instead of symbol table records. The variable has its own
 * read and write here, since it holds a style's name and must name an existing one.
 */
#include <TqCommandsBase/CTqQtRichLineStyleCombobox.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbMline.h>

CTqQtRichLineStyleCombobox::CTqQtRichLineStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
    : CTqQtComboBox(parent, database, L"CMLSTYLE", L"RICHLINESTYLE")
{
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtRichLineStyleCombobox::ListEntries(OdDbDatabase* database) const
{
    if (database == nullptr)
        return {};
    // Passing false asks for the dictionary without creating a missing one, so that listing does
    // not alter the drawing.
    return DictionaryEntries(database->getMLStyleDictionaryId(false));
}

bool CTqQtRichLineStyleCombobox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbMline> entity = OdDbMline::cast(object);
    if (entity.isNull())
        return false;
    value = DictionaryEntryName(entity->database()->getMLStyleDictionaryId(false), entity->style());
    return true;
}

bool CTqQtRichLineStyleCombobox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbMline> entity = OdDbMline::cast(object);
    if (entity.isNull())
        return false;
    // Looked up in the multiline's own drawing; an unknown name is refused before anything is set.
    const OdDbObjectId id =
        DictionaryEntry(entity->database()->getMLStyleDictionaryId(false), value);
    if (id.isNull())
        return false;
    entity->setStyle(id);
    return true;
}

QString CTqQtRichLineStyleCombobox::ReadVariable(OdDbDatabase* database) const
{
    const OdString name = database->getCMLSTYLE();
    return QString::fromWCharArray(name.c_str(), name.getLength());
}

bool CTqQtRichLineStyleCombobox::WriteVariable(OdDbDatabase* database, const QString& value) const
{
    // Only a style the drawing holds can become current.
    const OdDbObjectId id = DictionaryEntry(database->getMLStyleDictionaryId(false), value);
    if (id.isNull())
        return false;
    // The name is read back from the entry found, so the variable gets the dictionary's spelling
    // and not the caller's.
    database->setCMLSTYLE(OdString(CTqString(DictionaryEntryName(
                                                 database->getMLStyleDictionaryId(false), id))
                                         .wide_str()));
    return true;
}
