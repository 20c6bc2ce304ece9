#include <TqCommandsBase/CTqQtStandardColorComboBox.h>
#include <TqCommandsBase/TqColorPrompt.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbEntity.h>

namespace
{
// Colour numbers as the drawing keeps them: 256 ByLayer, 0 ByBlock, 1-255 the palette.
constexpr int kColorComboByLayer = 256;
constexpr int kColorComboByBlock = 0;

const char* const kColorComboNames[] = {"Red", "Yellow", "Green", "Cyan", "Blue", "Magenta",
                                        "White"};

// The text a true colour reads as: "RGB:" before its red,green,blue.
const QLatin1String kColorComboTrueColorMark("RGB:");

// The colour of an entry's value: a colour number, or a true colour's text.
bool colorComboColor(const QString& value, OdCmColor& color)
{
    bool number = false;
    const int index = value.toInt(&number);
    if (number)
    {
        color.setColorIndex(OdInt16(index));
        return true;
    }
    return value.startsWith(kColorComboTrueColorMark, Qt::CaseInsensitive) &&
           TqParseColor(value.mid(kColorComboTrueColorMark.size()), false, false, true, false,
                        color);
}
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
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber)
        return value;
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
    if (!colorComboColor(value, color))
        return false;
    entity->setColor(color);
    return true;
}

OdResBufPtr CTqQtStandardColorComboBox::VariableValue(const QString& value) const
{
    // A true colour is set from its text, which the variable takes as well.
    bool number = false;
    const int index = value.toInt(&number);
    if (!number)
        return CTqQtComboBox::VariableValue(value);
    return OdResBuf::newRb(OdResBuf::kRtShort, index);
}

QString CTqQtStandardColorComboBox::ReadVariable(OdDbDatabase* database) const
{
    // CECOLOR reads as text ("BYLAYER", "BYBLOCK", the number or RGB:r,g,b); the box lists
    // numbers and shows a true colour as its text.
    const QString text = CTqQtComboBox::ReadVariable(database).trimmed();
    if (text.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
        return QString::number(kColorComboByLayer);
    if (text.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
        return QString::number(kColorComboByBlock);
    return text;
}
