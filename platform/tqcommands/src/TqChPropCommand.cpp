/*
 * Turns one typed value into a change that can be applied to one entity after another. The
 * constructor hands the base class a table that pairs each property's keywords and prompt with a
 * function. That function parses and checks the text once, against the drawing's tables where
 * needed, and returns a setter holding the parsed value. A refused text gives an empty setter and
 * a message in error, so bad input is caught before an entity is touched.
 */
#include "TqChPropCommand.h"

#include <TqCommandsBase/TqColorPrompt.h>
#include <TqCommandsBase/TqPropertyValues.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbSymbolTable.h>

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace
{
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
        return std::find(std::begin(kTqStandardLineWeights), std::end(kTqStandardLineWeights), value) !=
               std::end(kTqStandardLineWeights);
    };
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok)
    {
        // The recorded form wins over millimetres. With 200 but not 2 among the standard weights,
        // "2" fails this test and is taken as 2 mm, that is 200, by the next one.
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
    // Adding half before the cast rounds to the nearest hundredth, since the cast only cuts off:
    // 0.25 gives 25.5 and then 25. A small negative such as -0.001 rounds to 0, which is why the
    // sign is tested separately below.
    const int hundredths = int(millimetres * 100 + (millimetres < 0 ? -0.5 : 0.5));
    if (millimetres < 0 || !standard(hundredths))
        return false;
    weight = hundredths;
    return true;
}

// A name the table lacks is expected to come back as a null id, which the layer and linetype
// callers turn into their error text.
OdDbObjectId chPropRecord(const OdDbObjectId& tableId, const QString& name)
{
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    return table->getAt(OdString(name.toStdWString().c_str()));
}

CTqPropertyChangeCommand::Setter chPropColor(OdDbDatabase*, const QString& text, QString& error)
{
    OdCmColor color;
    if (!TqParseColor(text, true, true, true, true, color))
    {
        error = QStringLiteral("Invalid color: %1.").arg(text);
        return {};
    }
    // Captured by value, because the setter is called after this function and its local colour are
    // gone.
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
    for (const TqPlotStyleKind& style : kTqPlotStyleKinds)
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
