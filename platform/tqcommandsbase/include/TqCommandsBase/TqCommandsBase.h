#pragma once
// Everything of the commands-base library in one include.

#include <TqCommandsBase/CTqAutoUpdateManager.h>
#include <TqCommandsBase/CTqQtDialogButtonBox.h>
#include <TqCommandsBase/CTqSetVarValidator.h>
#include <TqCommandsBase/CTqValidator.h>
