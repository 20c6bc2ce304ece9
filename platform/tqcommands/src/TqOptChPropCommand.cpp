#include "TqOptChPropCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbMline.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbTable.h>
#include <OdDb/OdDbText.h>

namespace
{
OdString optChPropName(const QString& text)
{
    return OdString(text.toStdWString().c_str());
}

OdDbObjectId optChPropTableRecord(const OdDbObjectId& tableId, const QString& name)
{
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    return table->getAt(optChPropName(name));
}

OdDbObjectId optChPropDictionaryItem(const OdDbObjectId& dictionaryId, const QString& name)
{
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
    return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(optChPropName(name));
}

// The setter giving objects of class Object the style id; others are passed over.
template <class Object>
CTqPropertyChangeCommand::Setter optChPropSetter(const OdDbObjectId& id, const QString& what,
                                                 const QString& text, QString& error,
                                                 void (Object::*set)(const OdDbObjectId&))
{
    if (id.isNull())
    {
        error = QStringLiteral("No %1 is named %2.").arg(what, text);
        return {};
    }
    return [id, set](OdDbEntity* entity)
    {
        Object* object = Object::cast(entity).get();
        if (object == nullptr)
            return false;
        (object->*set)(id);
        return true;
    };
}

CTqPropertyChangeCommand::Setter optChPropDimStyle(OdDbDatabase* database, const QString& text,
                                                   QString& error)
{
    return optChPropSetter<OdDbDimension>(
        optChPropTableRecord(database->getDimStyleTableId(), text),
        QStringLiteral("dimension style"), text, error, &OdDbDimension::setDimensionStyle);
}

CTqPropertyChangeCommand::Setter optChPropMlineStyle(OdDbDatabase* database, const QString& text,
                                                     QString& error)
{
    return optChPropSetter<OdDbMline>(
        optChPropDictionaryItem(database->getMLStyleDictionaryId(false), text),
        QStringLiteral("multiline style"), text, error, &OdDbMline::setStyle);
}

CTqPropertyChangeCommand::Setter optChPropTableStyle(OdDbDatabase* database, const QString& text,
                                                     QString& error)
{
    return optChPropSetter<OdDbTable>(
        optChPropDictionaryItem(database->getTableStyleDictionaryId(false), text),
        QStringLiteral("table style"), text, error, &OdDbTable::setTableStyle);
}

CTqPropertyChangeCommand::Setter optChPropTextStyle(OdDbDatabase* database, const QString& text,
                                                    QString& error)
{
    return optChPropSetter<OdDbText>(optChPropTableRecord(database->getTextStyleTableId(), text),
                                     QStringLiteral("text style"), text, error,
                                     &OdDbText::setTextStyle);
}
} // namespace

CTqOptChPropCommand::CTqOptChPropCommand()
    : CTqPropertyChangeCommand(
          L"OPTCHPROP",
          {{L"DIMSTYLE", L"DImstyle", L"New dimension style name", optChPropDimStyle},
           {L"RICHLINESTYLE", L"Mlinestyle", L"New multiline style name", optChPropMlineStyle},
           {L"TABLESTYLE", L"TAblestyle", L"New table style name", optChPropTableStyle},
           {L"TEXTSTYLE", L"TExtstyle", L"New text style name", optChPropTextStyle}})
{
}
