#include "TqLayerStateCommand.h"

#include <TqCommandsBase/TqLayerSwitch.h>

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdEdCancel.h>

#include <QString>

namespace
{
enum class LayerStateAction
{
    kSet,
    kOn,
    kOff,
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
};

const LayerStateOption kLayerStateOptions[] = {
    {L"_Set", L"Set", LayerStateAction::kSet},
    {L"_ON", L"ON", LayerStateAction::kOn},
    {L"_OFF", L"OFF", LayerStateAction::kOff},
    {L"_Freeze", L"Freeze", LayerStateAction::kFreeze},
    {L"_Thaw", L"Thaw", LayerStateAction::kThaw},
    {L"_LOck", L"LOck", LayerStateAction::kLock},
    {L"_Unlock", L"Unlock", LayerStateAction::kUnlock},
};

const LayerStateOption* layerStateOption(CTqString text)
{
    text.trimLeft(L"_");
    for (const LayerStateOption& option : kLayerStateOptions)
        if (text.equalNoCase(CTqString(option.local)))
            return &option;
    return nullptr;
}

// Carries out the option on the layer; the text to write when it cannot.
QString applyLayerState(OdDbDatabase* database, const OdDbObjectId& id, LayerStateAction action)
{
    if (action == LayerStateAction::kSet)
    {
        OdDbLayerTableRecordPtr layer = id.safeOpenObject();
        if (layer->isFrozen())
            return QStringLiteral("Cannot set a frozen layer current.");
        database->setCLAYER(id);
        return QString();
    }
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
} // namespace

CTqLayerStateCommand::CTqLayerStateCommand() : CTqModuleCommand(L"-LAYER", 0) {}

void CTqLayerStateCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    CTqKeywordArray keywords;
    for (const LayerStateOption& option : kLayerStateOptions)
        keywords.push_back({CTqString(option.global), CTqString(option.local)});
    for (;;)
    {
        CTqString answer;
        if (!AskOption(io, CTqString(L"Enter an option [Set/ON/OFF/Freeze/Thaw/LOck/Unlock]"),
                       keywords, answer))
            return;
        const LayerStateOption* option = layerStateOption(answer);
        if (option == nullptr)
        {
            io->Write(CTqString(L"\nUnknown layer option."));
            continue;
        }
        io->Initget(0, CTqKeywordArray());
        CTqString name;
        if (!Accept(io->GetString(true, io->GetPrompt(CTqString(L"Enter name of layer")),
                                  CTqString(L""), &name)))
            continue;
        name.trim();
        OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject();
        const OdDbObjectId id = table->getAt(OdString(name.wide_str()));
        table.release();
        if (id.isNull())
        {
            io->Write(CTqString(QStringLiteral("\nNo layer is named %1.").arg(name.toQString())));
            continue;
        }
        const QString refused = applyLayerState(database, id, option->action);
        if (!refused.isEmpty())
            io->Write(CTqString(QStringLiteral("\n") + refused));
    }
}
