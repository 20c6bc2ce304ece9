#include <TqCommandsBase/CTqQtStandardColorComboBox.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbEntity.h>

namespace
{
// Colour numbers as the drawing keeps them: 256 ByLayer, 0 ByBlock, 1-255 the palette.
constexpr int kColorComboByLayer = 256;
constexpr int kColorComboByBlock = 0;

const char* const kColorComboNames[] = {"Red", "Yellow", "Green", "Cyan", "Blue", "Magenta",
                                        "White"};
} // namespace

CTqQtStandardColorComboBox::CTqQtStandardColorComboBox(QWidget* parent, OdDbDatabase* database,
                                                       bool)
    : CTqQtComboBox(parent, database, L"CECOLOR", L"COLOR")
{
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtStandardColorComboBox::ListEntries(OdDbDatabase*) const
{
    std::vector<Entry> entries;
    for (int number : {kColorComboByLayer, kColorComboByBlock, 1, 2, 3, 4, 5, 6, 7})
        entries.push_back({EntryText(QString::number(number)), QString::number(number)});
    return entries;
}

QString CTqQtStandardColorComboBox::EntryText(const QString& value) const
{
    const int number = value.toInt();
    if (number == kColorComboByLayer)
        return QStringLiteral("ByLayer");
    if (number == kColorComboByBlock)
        return QStringLiteral("ByBlock");
    if (number >= 1 && number <= 7)
        return QLatin1String(kColorComboNames[number - 1]);
    return QStringLiteral("Color %1").arg(number);
}

bool CTqQtStandardColorComboBox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    value = QString::number(entity->color().colorIndex());
    return true;
}

bool CTqQtStandardColorComboBox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    OdCmColor color;
    color.setColorIndex(OdInt16(value.toInt()));
    entity->setColor(color);
    return true;
}

OdResBufPtr CTqQtStandardColorComboBox::VariableValue(const QString& value) const
{
    return OdResBuf::newRb(OdResBuf::kRtShort, value.toInt());
}

QString CTqQtStandardColorComboBox::ReadVariable(OdDbDatabase* database) const
{
    // CECOLOR reads as text ("BYLAYER", "BYBLOCK" or the number); the box lists numbers.
    const QString text = CTqQtComboBox::ReadVariable(database).trimmed();
    if (text.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
        return QString::number(kColorComboByLayer);
    if (text.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
        return QString::number(kColorComboByBlock);
    return text;
}
