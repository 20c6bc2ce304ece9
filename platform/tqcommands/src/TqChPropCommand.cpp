#include "TqChPropCommand.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbSymbolTable.h>

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace
{
struct ChPropColorName
{
    const char* name;
    OdInt16 index;
};
const ChPropColorName kChPropColorNames[] = {
    {"red", 1}, {"yellow", 2}, {"green", 3}, {"cyan", 4}, {"blue", 5}, {"magenta", 6}, {"white", 7},
};

// Lineweights in hundredths of a millimetre, and the three named ones.
const int kChPropLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                  53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// ByLayer, ByBlock, a colour number 1-255, one of the seven colour names, or red,green,blue.
bool chPropReadColor(const QString& text, OdCmColor& color)
{
    if (text.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
    {
        color.setColorMethod(OdCmEntityColor::kByLayer);
        return true;
    }
    if (text.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
    {
        color.setColorMethod(OdCmEntityColor::kByBlock);
        return true;
    }
    for (const ChPropColorName& named : kChPropColorNames)
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
        {
            color.setColorIndex(named.index);
            return true;
        }
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() == 3)
    {
        int rgb[3];
        for (int i = 0; i < 3; ++i)
        {
            bool ok = false;
            rgb[i] = parts[i].trimmed().toInt(&ok);
            if (!ok || rgb[i] < 0 || rgb[i] > 255)
                return false;
        }
        color.setRGB(OdUInt8(rgb[0]), OdUInt8(rgb[1]), OdUInt8(rgb[2]));
        return true;
    }
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok || index < 1 || index > 255)
        return false;
    color.setColorIndex(OdInt16(index));
    return true;
}

// A value in millimetres ("0.25"), in hundredths as recorded ("25"), or a named one.
bool chPropReadLineWeight(const QString& text, int& weight)
{
    static const struct
    {
        const char* name;
        int value;
    } named[] = {{"BYLAYER", -1}, {"BYBLOCK", -2}, {"DEFAULT", -3}};
    for (const auto& n : named)
        if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
        {
            weight = n.value;
            return true;
        }
    auto standard = [](int value)
    {
        return std::find(std::begin(kChPropLineWeights), std::end(kChPropLineWeights), value) !=
               std::end(kChPropLineWeights);
    };
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok)
    {
        if ((whole >= -3 && whole <= -1) || standard(whole))
        {
            weight = whole;
            return true;
        }
        if (standard(whole * 100))
        {
            weight = whole * 100;
            return true;
        }
        return false;
    }
    const double millimetres = text.toDouble(&ok);
    if (!ok)
        return false;
    const int hundredths = int(millimetres * 100 + (millimetres < 0 ? -0.5 : 0.5));
    if (millimetres < 0 || !standard(hundredths))
        return false;
    weight = hundredths;
    return true;
}

OdDbObjectId chPropRecord(const OdDbObjectId& tableId, const QString& name)
{
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    return table->getAt(OdString(name.toStdWString().c_str()));
}

CTqPropertyChangeCommand::Setter chPropColor(OdDbDatabase*, const QString& text, QString& error)
{
    OdCmColor color;
    if (!chPropReadColor(text, color))
    {
        error = QStringLiteral("Invalid color: %1.").arg(text);
        return {};
    }
    return [color](OdDbEntity* entity)
    {
        entity->setColor(color);
        return true;
    };
}

CTqPropertyChangeCommand::Setter chPropLayer(OdDbDatabase* database, const QString& text,
                                             QString& error)
{
    const OdDbObjectId id = chPropRecord(database->getLayerTableId(), text);
    if (id.isNull())
    {
        error = QStringLiteral("No layer is named %1.").arg(text);
        return {};
    }
    return [id](OdDbEntity* entity)
    {
        entity->setLayer(id);
        return true;
    };
}

CTqPropertyChangeCommand::Setter chPropLinetype(OdDbDatabase* database, const QString& text,
                                                QString& error)
{
    const OdDbObjectId id = chPropRecord(database->getLinetypeTableId(), text);
    if (id.isNull())
    {
        error = QStringLiteral("No linetype is named %1.").arg(text);
        return {};
    }
    return [id](OdDbEntity* entity)
    {
        entity->setLinetype(id);
        return true;
    };
}

CTqPropertyChangeCommand::Setter chPropLinetypeScale(OdDbDatabase*, const QString& text,
                                                     QString& error)
{
    bool ok = false;
    const double scale = text.toDouble(&ok);
    if (!ok || !(scale > 0))
    {
        error = QStringLiteral("The linetype scale must be a number greater than 0.");
        return {};
    }
    return [scale](OdDbEntity* entity)
    {
        entity->setLinetypeScale(scale);
        return true;
    };
}

CTqPropertyChangeCommand::Setter chPropLineWeight(OdDbDatabase*, const QString& text,
                                                  QString& error)
{
    int weight = 0;
    if (!chPropReadLineWeight(text, weight))
    {
        error = QStringLiteral("Invalid lineweight: %1.").arg(text);
        return {};
    }
    return [weight](OdDbEntity* entity)
    {
        entity->setLineWeight(OdDb::LineWeight(weight));
        return true;
    };
}

// Without plot-style tables the names are ByLayer, ByBlock and Normal.
CTqPropertyChangeCommand::Setter chPropPlotStyle(OdDbDatabase*, const QString& text, QString& error)
{
    static const struct
    {
        const char* name;
        OdDb::PlotStyleNameType type;
    } styles[] = {{"ByLayer", OdDb::kPlotStyleNameByLayer},
                  {"ByBlock", OdDb::kPlotStyleNameByBlock},
                  {"Normal", OdDb::kPlotStyleNameIsDictDefault}};
    for (const auto& style : styles)
        if (text.compare(QLatin1String(style.name), Qt::CaseInsensitive) == 0)
        {
            const OdDb::PlotStyleNameType type = style.type;
            return [type](OdDbEntity* entity)
            {
                entity->setPlotStyleName(type);
                return true;
            };
        }
    error = QStringLiteral("No plot style is named %1.").arg(text);
    return {};
}
} // namespace

CTqChPropCommand::CTqChPropCommand()
    : CTqPropertyChangeCommand(
          L"CHPROP", {{L"COLOR", L"Color",
                       L"New color [ByLayer/ByBlock/number/name/red,green,blue]", chPropColor},
                      {L"LAYER", L"LAyer", L"New layer name", chPropLayer},
                      {L"LTYPE", L"LType", L"New linetype name", chPropLinetype},
                      {L"LTSCALE", L"ltScale", L"New linetype scale", chPropLinetypeScale},
                      {L"LINEWEIGHT", L"LWeight",
                       L"New lineweight [ByLayer/ByBlock/Default/millimetres]", chPropLineWeight},
                      {L"PLOTSTYLE", L"PlotStyle", L"New plot style [ByLayer/ByBlock/Normal]",
                       chPropPlotStyle}})
{
}
