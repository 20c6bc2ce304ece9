/*
 * Lists the lineweights an entity can take and carries the chosen one to and from entities and the
 * CELWEIGHT variable. A value is the weight's number as text, while the user sees a name or a
 * width in millimetres. Both ways of writing check the number against the same two tables that
 * fill the list, so a weight that is not listed is refused.
 */
#include <TqCommandsBase/CTqQtStandardLineWeightCombobox.h>

#include <TqCommandsBase/TqPropertyValues.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbEnums.h>

#include <algorithm>
#include <iterator>

namespace
{
// These are special settings and not widths, so they are kept apart from the standard widths and
// get names in the list.
const int kLineWeightComboNamed[] = {OdDb::kLnWtByLayer, OdDb::kLnWtByBlock, OdDb::kLnWtByLwDefault};

bool isLineWeightComboValue(int weight)
{
    return std::find(std::begin(kLineWeightComboNamed), std::end(kLineWeightComboNamed), weight) !=
               std::end(kLineWeightComboNamed) ||
           std::find(std::begin(kTqStandardLineWeights), std::end(kTqStandardLineWeights), weight) !=
               std::end(kTqStandardLineWeights);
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
    // The named settings come first, then the widths in their table's order.
    std::vector<Entry> entries;
    const auto add = [&](int weight)
    { entries.push_back({EntryText(QString::number(weight)), QString::number(weight)}); };
    for (int weight : kLineWeightComboNamed)
        add(weight);
    for (int weight : kTqStandardLineWeights)
        add(weight);
    return entries;
}

// Ordinary weights are hundredths of a millimetre: 25 gives 25 / 100.0 = 0.25 and reads "0.25 mm".
// The divisor must stay floating point, as whole-number division would turn 25 into 0.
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
    // The check comes before the cast below, which would turn any number into a LineWeight without
    // complaint.
    if (entity.isNull() || !isLineWeightComboValue(value.toInt()))
        return false;
    entity->setLineWeight(OdDb::LineWeight(value.toInt()));
    return true;
}

OdResBufPtr CTqQtStandardLineWeightCombobox::VariableValue(const QString& value) const
{
    // An empty pointer tells the caller that there is no value to set.
    if (!isLineWeightComboValue(value.toInt()))
        return OdResBufPtr();
    return OdResBuf::newRb(OdResBuf::kRtShort, value.toInt());
}
