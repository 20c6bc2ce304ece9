#pragma once
// The three switches of a layer (off, frozen, locked) as the layer box and the layer
// command of the command line set them.

#include <QString>

class OdDbDatabase;
class OdDbLayerTableRecord;
class OdDbObjectId;

// In the order of the layer box's marks.
enum class TqLayerSwitch
{
    Off = 0,
    Frozen = 1,
    Locked = 2
};

// Whether the layer is off, frozen or locked.
bool TqIsLayerSwitched(const OdDbLayerTableRecord& layer, TqLayerSwitch which);
// Turns the layer off, freezes or locks it (set), or the other way round; the record is
// open for write.
void TqSwitchLayer(OdDbLayerTableRecord& layer, TqLayerSwitch which, bool set);
// Why the switch is refused: the current layer cannot be frozen. Empty when it is not.
QString TqLayerSwitchRefusal(OdDbDatabase* database, const OdDbObjectId& id, TqLayerSwitch which,
                             bool set);
