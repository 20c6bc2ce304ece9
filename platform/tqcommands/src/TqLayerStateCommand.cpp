#include "TqLayerStateCommand.h"

#include <TqCommandsBase/TqColorPrompt.h>
#include <TqCommandsBase/TqLayerSwitch.h>

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdWildcard.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace
{
enum class LayerStateAction
{
    kMake,
    kSet,
    kNew,
    kOn,
    kOff,
    kColor,
    kLtype,
    kFreeze,
    kThaw,
    kLock,
    kUnlock
};

struct LayerStateOption
{
    const wchar_t* global;
    const wchar_t* local;
    LayerStateAction action;
    // The end of the prompt for the layers an option acts on ("to freeze").
    const char* purpose;
};

const LayerStateOption kLayerStateOptions[] = {
    {L"_Make", L"Make", LayerStateAction::kMake, nullptr},
    {L"_Set", L"Set", LayerStateAction::kSet, nullptr},
    {L"_New", L"New", LayerStateAction::kNew, nullptr},
    {L"_ON", L"ON", LayerStateAction::kOn, "to turn on"},
    {L"_OFF", L"OFF", LayerStateAction::kOff, "to turn off"},
    {L"_Color", L"Color", LayerStateAction::kColor, nullptr},
    {L"_Ltype", L"Ltype", LayerStateAction::kLtype, nullptr},
    {L"_Freeze", L"Freeze", LayerStateAction::kFreeze, "to freeze"},
    {L"_Thaw", L"Thaw", LayerStateAction::kThaw, "to thaw"},
    {L"_LOck", L"LOck", LayerStateAction::kLock, "to lock"},
    {L"_Unlock", L"Unlock", LayerStateAction::kUnlock, "to unlock"},
};

// Longest name a symbol table takes.
constexpr int kLayerStateMaxName = 255;

const LayerStateOption* layerStateOption(CTqString text)
{
    text.trimLeft(L"_");
    for (const LayerStateOption& option : kLayerStateOptions)
        if (text.equalNoCase(CTqString(option.local)))
            return &option;
    return nullptr;
}

QString layerStateName(const OdDbObjectId& id)
{
    OdDbLayerTableRecordPtr layer = id.safeOpenObject();
    return CTqString(layer->getName()).toQString();
}

OdDbObjectId layerStateFind(OdDbDatabase* database, const QString& name)
{
    OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject();
    return table->getAt(OdString(name.toStdWString().c_str()));
}

// The layers a comma-separated list names, in the table's order: each item names the
// layer of that name, else every layer its wildcards match.
std::vector<OdDbObjectId> layerStateMatches(OdDbDatabase* database, const QString& list)
{
    std::vector<OdDbObjectId> all;
    std::vector<QString> names;
    {
        OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject();
        for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        {
            all.push_back(it->getRecordId());
            names.push_back(layerStateName(all.back()));
        }
    }
    std::vector<bool> chosen(all.size(), false);
    for (QString item : list.split(QLatin1Char(',')))
    {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        bool exact = false;
        for (size_t i = 0; i < all.size(); ++i)
            if (names[i].compare(item, Qt::CaseInsensitive) == 0)
                chosen[i] = exact = true;
        if (exact)
            continue;
        const OdString pattern(item.toStdWString().c_str());
        for (size_t i = 0; i < all.size(); ++i)
            if (odutWcMatchNoCase(OdString(names[i].toStdWString().c_str()), pattern))
                chosen[i] = true;
    }
    std::vector<OdDbObjectId> matches;
    for (size_t i = 0; i < all.size(); ++i)
        if (chosen[i])
            matches.push_back(all[i]);
    return matches;
}

// The text to write when the name cannot be a layer's; empty when it can.
QString layerStateNameRefusal(const QString& name)
{
    if (name.size() > kLayerStateMaxName || !CTqUtils::IsValidBlockName(CTqString(name)))
        return QStringLiteral("Invalid layer name: %1.").arg(name);
    return QString();
}

OdDbObjectId layerStateCreate(OdDbDatabase* database, const QString& name)
{
    OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name.toStdWString().c_str()));
    return table->add(layer.get());
}

QString layerStateMakeCurrent(OdDbDatabase* database, const OdDbObjectId& id)
{
    OdDbLayerTableRecordPtr layer = id.safeOpenObject();
    if (layer->isFrozen())
        return QStringLiteral("Cannot set a frozen layer current.");
    layer.release();
    if (database->getCLAYER() != id)
        database->setCLAYER(id);
    return QString();
}

// Switches one layer as the option asks; the text to write when it cannot.
QString layerStateSwitch(OdDbDatabase* database, const OdDbObjectId& id, LayerStateAction action)
{
    const TqLayerSwitch which = action == LayerStateAction::kOn || action == LayerStateAction::kOff
                                    ? TqLayerSwitch::Off
                                : action == LayerStateAction::kFreeze || action == LayerStateAction::kThaw
                                    ? TqLayerSwitch::Frozen
                                    : TqLayerSwitch::Locked;
    const bool set = action == LayerStateAction::kOff || action == LayerStateAction::kFreeze ||
                     action == LayerStateAction::kLock;
    const QString refused = TqLayerSwitchRefusal(database, id, which, set);
    if (!refused.isEmpty())
        return refused;
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    TqSwitchLayer(*layer, which, set);
    return QString();
}

// Whether a macro is playing in the document: the layer box's switches it replays were
// recorded without the question about the current layer.
bool layerStateMacroPlaying(CTqDocument* document)
{
    CTqActionRecorder* recorder = document != nullptr ? document->GetActionRecorder() : nullptr;
    return recorder != nullptr && recorder->IsPlaying();
}
} // namespace

CTqLayerStateCommand::CTqLayerStateCommand(const wchar_t* name) : CTqModuleCommand(name, 0) {}

void CTqLayerStateCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    auto write = [io](const QString& text)
    {
        if (!text.isEmpty())
            io->Write(CTqString(QStringLiteral("\n") + text));
    };
    // A text answer; Enter gives byDefault (nothing when it is empty). False when the
    // prompt ended otherwise; a cancel ends the command.
    auto askText = [io](const QString& message, const QString& byDefault, QString& text)
    {
        io->Initget(0, CTqKeywordArray());
        const CTqString shown(byDefault);
        CTqString answer;
        const int code =
            io->GetString(true,
                          byDefault.isEmpty() ? io->GetPrompt(CTqString(message))
                                              : io->GetPromptString(CTqString(message), &shown),
                          shown, &answer);
        if (!Accept(code))
            return false;
        text = answer.toQString().trimmed();
        if (text.isEmpty())
            text = byDefault;
        return !text.isEmpty();
    };
    auto currentName = [database]() { return layerStateName(database->getCLAYER()); };
    // The layers a list names; says so when it names none.
    auto askLayers = [&](const QString& message, const QString& byDefault,
                         std::vector<OdDbObjectId>& layers)
    {
        QString list;
        if (!askText(message, byDefault, list))
            return false;
        layers = layerStateMatches(database, list);
        if (layers.empty())
            write(QStringLiteral("No layer is named %1.").arg(list));
        return !layers.empty();
    };

    CTqKeywordArray keywords;
    for (const LayerStateOption& option : kLayerStateOptions)
        keywords.push_back({CTqString(option.global), CTqString(option.local)});
    for (;;)
    {
        CTqString answer;
        if (!AskOption(io,
                       CTqString(L"Enter an option "
                                 L"[Make/Set/New/ON/OFF/Color/Ltype/Freeze/Thaw/LOck/Unlock]"),
                       keywords, answer))
            return;
        const LayerStateOption* option = layerStateOption(answer);
        if (option == nullptr)
        {
            write(QStringLiteral("Unknown layer option."));
            continue;
        }
        switch (option->action)
        {
        case LayerStateAction::kMake:
        {
            QString name;
            if (!askText(QStringLiteral("Enter name for new layer (becomes the current layer)"),
                         currentName(), name))
                break;
            OdDbObjectId id = layerStateFind(database, name);
            if (id.isNull())
            {
                if (const QString refused = layerStateNameRefusal(name); !refused.isEmpty())
                {
                    write(refused);
                    break;
                }
                id = layerStateCreate(database, name);
            }
            write(layerStateMakeCurrent(database, id));
            break;
        }
        case LayerStateAction::kSet:
        {
            QString name;
            if (!askText(QStringLiteral("Enter layer name to make current"), QString(), name))
                break;
            const OdDbObjectId id = layerStateFind(database, name);
            if (id.isNull())
                write(QStringLiteral("No layer is named %1.").arg(name));
            else
                write(layerStateMakeCurrent(database, id));
            break;
        }
        case LayerStateAction::kNew:
        {
            QString list;
            if (!askText(QStringLiteral("Enter name list for new layer(s)"), QString(), list))
                break;
            for (QString name : list.split(QLatin1Char(',')))
            {
                name = name.trimmed();
                if (name.isEmpty())
                    continue;
                if (!layerStateFind(database, name).isNull())
                    write(QStringLiteral("Layer %1 already exists.").arg(name));
                else if (const QString refused = layerStateNameRefusal(name); !refused.isEmpty())
                    write(refused);
                else
                    layerStateCreate(database, name);
            }
            break;
        }
        case LayerStateAction::kColor:
        {
            QString text;
            OdCmColor color;
            bool chosen = false;
            while (askText(QStringLiteral("Enter color name or number (1-255)"), QString(), text))
            {
                chosen = TqParseColor(text, false, false, false, true, color);
                if (chosen)
                    break;
                write(QStringLiteral("Invalid color."));
            }
            std::vector<OdDbObjectId> layers;
            if (!chosen ||
                !askLayers(QStringLiteral("Enter name list of layer(s) for color %1").arg(text),
                           currentName(), layers))
                break;
            for (const OdDbObjectId& id : layers)
            {
                OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
                layer->setColorIndex(color.colorIndex());
            }
            break;
        }
        case LayerStateAction::kLtype:
        {
            QString name;
            if (!askText(QStringLiteral("Enter a loaded linetype name"),
                         QStringLiteral("Continuous"), name))
                break;
            OdDbObjectId linetype;
            {
                OdDbSymbolTablePtr table = database->getLinetypeTableId().safeOpenObject();
                linetype = table->getAt(OdString(name.toStdWString().c_str()));
            }
            if (linetype.isNull())
            {
                write(QStringLiteral("No linetype is named %1: it must be loaded first.").arg(name));
                break;
            }
            std::vector<OdDbObjectId> layers;
            if (!askLayers(QStringLiteral("Enter name list of layer(s) for linetype \"%1\"").arg(name),
                           currentName(), layers))
                break;
            for (const OdDbObjectId& id : layers)
            {
                OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
                layer->setLinetypeObjectId(linetype);
            }
            break;
        }
        default:
        {
            std::vector<OdDbObjectId> layers;
            if (!askLayers(QStringLiteral("Enter name list of layer(s) %1")
                               .arg(QLatin1String(option->purpose)),
                           QString(), layers))
                break;
            for (const OdDbObjectId& id : layers)
            {
                if (option->action == LayerStateAction::kOff && id == database->getCLAYER() &&
                    !layerStateMacroPlaying(Document(context)) &&
                    !AskYesNo(io,
                              CTqString(QStringLiteral("Really want layer %1 (the CURRENT layer) off?")
                                            .arg(layerStateName(id))),
                              false))
                    continue;
                write(layerStateSwitch(database, id, option->action));
            }
            break;
        }
        }
    }
}
