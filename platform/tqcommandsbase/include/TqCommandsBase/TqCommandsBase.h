#pragma once
// Everything of the commands-base library in one include.

#include <TqCommandsBase/CTqAutoUpdateManager.h>
#include <TqCommandsBase/CTqQtDialogButtonBox.h>
#include <TqCommandsBase/CTqScaleList.h>
#include <TqCommandsBase/CTqSetVarValidator.h>
#include <TqCommandsBase/CTqValidator.h>
#include <TqCommandsBase/CTqVIREOQTGate.h>
#include <TqCommandsBase/TqCommandsBaseServices.h>
