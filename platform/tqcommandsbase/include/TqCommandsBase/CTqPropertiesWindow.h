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
};
