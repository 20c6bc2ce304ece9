#include <TqCommandsBase/CTqQtStandardLineWeightCombobox.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbEnums.h>

#include <algorithm>
#include <iterator>

namespace
{
const int kLineWeightComboValues[] = {OdDb::kLnWtByLayer, OdDb::kLnWtByBlock, OdDb::kLnWtByLwDefault,
                                      0,   5,   9,   13,  15,  18,  20,  25,  30,  35,  40,  50, 53,
                                      60,  70,  80,  90,  100, 106, 120, 140, 158, 200, 211};

bool isLineWeightComboValue(int weight)
{
    return std::find(std::begin(kLineWeightComboValues), std::end(kLineWeightComboValues),
                     weight) != std::end(kLineWeightComboValues);
}
} // namespace

CTqQtStandardLineWeightCombobox::CTqQtStandardLineWeightCombobox(QWidget* parent,
                                                                 OdDbDatabase* database)
    : CTqQtComboBox(parent, database, L"CELWEIGHT", L"LINEWEIGHT")
{
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtStandardLineWeightCombobox::ListEntries(OdDbDatabase*) const
{
    std::vector<Entry> entries;
    for (int weight : kLineWeightComboValues)
        entries.push_back({EntryText(QString::number(weight)), QString::number(weight)});
    return entries;
}

QString CTqQtStandardLineWeightCombobox::EntryText(const QString& value) const
{
    const int weight = value.toInt();
    switch (weight)
    {
    case OdDb::kLnWtByLayer:
        return QStringLiteral("ByLayer");
    case OdDb::kLnWtByBlock:
        return QStringLiteral("ByBlock");
    case OdDb::kLnWtByLwDefault:
        return QStringLiteral("Default");
    default:
        return QStringLiteral("%1 mm").arg(weight / 100.0, 0, 'f', 2);
    }
}

bool CTqQtStandardLineWeightCombobox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    value = QString::number(int(entity->lineWeight()));
    return true;
}

bool CTqQtStandardLineWeightCombobox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull() || !isLineWeightComboValue(value.toInt()))
        return false;
    entity->setLineWeight(OdDb::LineWeight(value.toInt()));
    return true;
}

OdResBufPtr CTqQtStandardLineWeightCombobox::VariableValue(const QString& value) const
{
    if (!isLineWeightComboValue(value.toInt()))
        return OdResBufPtr();
    return OdResBuf::newRb(OdResBuf::kRtShort, value.toInt());
}
