#include <TqCommandsBase/TqLayerSwitch.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbObjectId.h>

bool TqIsLayerSwitched(const OdDbLayerTableRecord& layer, TqLayerSwitch which)
{
    switch (which)
    {
    case TqLayerSwitch::Off:
        return layer.isOff();
    case TqLayerSwitch::Frozen:
        return layer.isFrozen();
    case TqLayerSwitch::Locked:
        break;
    }
    return layer.isLocked();
}

void TqSwitchLayer(OdDbLayerTableRecord& layer, TqLayerSwitch which, bool set)
{
    switch (which)
    {
    case TqLayerSwitch::Off:
        layer.setIsOff(set);
        return;
    case TqLayerSwitch::Frozen:
        layer.setIsFrozen(set);
        return;
    case TqLayerSwitch::Locked:
        break;
    }
    layer.setIsLocked(set);
}

QString TqLayerSwitchRefusal(OdDbDatabase* database, const OdDbObjectId& id, TqLayerSwitch which,
                             bool set)
{
    if (which == TqLayerSwitch::Frozen && set && database != nullptr && database->getCLAYER() == id)
        return QStringLiteral("Cannot freeze the current layer.");
    return QString();
}
