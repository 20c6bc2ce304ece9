#pragma once
// The floating viewports of the current sheet as SHEETMODE and MODELMODE see them:
// which are on, which one model space went through last, and making one current.
// Model space in a sheet is worked on through the viewport CVPORT names; CVPORT 1
// is the sheet's paper itself.

#include <vector>

class OdDbDatabase;

class CTqSheetViewports
{
public:
    // The numbers (2 and up) of the current sheet's floating viewports that are on,
    // in drawing order; none in the model layout.
    static std::vector<int> NumbersOn(OdDbDatabase* database);
    // The floating viewport to go back to in the current sheet: the one last current
    // there, else the one the drawing names as the sheet's active viewport, else the
    // first that is on; 0 when none is on.
    static int ToActivate(OdDbDatabase* database);
    // From now on notes every floating viewport made current in the drawing, for as
    // long as it is open; the command module starts this for each document it fills.
    static void Follow(OdDbDatabase* database);
    // Notes the number as the one last current in the current sheet, for as long as
    // the drawing is open.
    static void Remember(OdDbDatabase* database, int number);
    // Forgets every drawing's viewports; the command module calls it when it unloads.
    static void ForgetAll();
    // Sets CVPORT through the program's variable when the drawing is the program's.
    static void SetCurrent(OdDbDatabase* database, int number);
};
