#pragma once
// The properties palette of the commands-base library: the main window makes one and
// docks it as "PropertyWindow". The stand-in is an empty palette.

#include <TqCommandsBase/CTqUIControl.h>

#include <QWidget>

class CTqPropertiesWindow : public QWidget, public CTqUIControl
{
    Q_OBJECT

public:
    explicit CTqPropertiesWindow(QWidget* parent = nullptr);

    // PICKADD changed: the palette takes the new selection mode. The stand-in palette
    // shows no properties; it counts the requests.
    void On_PICKADD_Changed() { ++m_pickAddChanges; }
    // Shows the properties of the main selection again, also when the palette thinks
    // nothing changed.
    void ForcedUpdate() { ++m_forcedUpdates; }
    int GetPickAddChangeCount() const { return m_pickAddChanges; }
    int GetForcedUpdateCount() const { return m_forcedUpdates; }

private:
    int m_pickAddChanges = 0;
    int m_forcedUpdates = 0;
};
