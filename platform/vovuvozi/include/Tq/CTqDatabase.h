#pragma once
// The kernel's interface of a drawing database: the CAD library's database plus a
// getter and a setter for each per-drawing and taken-over variable (generated from
// TqSysVarDefs.def). The program's CTqDatabaseImpl implements it; the variable
// dictionary's entries and the program's parts call it. A setter returns false
// when it refuses the value, and then nothing changes.

#include <Tq/TqExport.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDate.h>
#include <OdDb/OdDbEnums.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdString.h>

class CTqFileData;
class CTqString;
class CTqRecentlyErased;

class VOVUVOZI_EXPORT CTqDatabase : public OdDbDatabase
{
public:
    ~CTqDatabase() override = default;

    // The drawing's file record and its save, as the file commands reach them: the
    // program's database answers; this base has no file and saves nothing.
    virtual CTqFileData* GetFileData() const { return nullptr; }
    // Saves to the drawing's own file (target null) or as target; true on success.
    virtual bool SaveFile(const CTqFileData* target, bool noBackup) { return false; }
    // False for a new drawing never saved under a name of its own.
    virtual bool IsTitled() const { return true; }
    // The web address a drawing opened from one came from, until it is saved into a
    // file of its own; empty for any other drawing.
    virtual OdString GetWebAddress() const { return OdString(); }
    // What the last completed delete-like command erased, for the undelete command;
    // null for a drawing that keeps no such list.
    virtual CTqRecentlyErased* GetRecentlyErased() const { return nullptr; }
    // Opens an undo record that U names ("Undo <name>") when it undoes it; this base
    // keeps no names and opens a plain record.
    virtual void StartUndoRecord(const CTqString& name) { startUndoRecord(); }

    // Variables the CAD library keeps by name only; the setters take any value the
    // library takes and always answer true.
    virtual OdString getUSERS1() const = 0;
    virtual bool setUSERS1(const OdString& value) = 0;
    virtual OdString getUSERS2() const = 0;
    virtual bool setUSERS2(const OdString& value) = 0;
    virtual OdString getUSERS3() const = 0;
    virtual bool setUSERS3(const OdString& value) = 0;
    virtual OdString getUSERS4() const = 0;
    virtual bool setUSERS4(const OdString& value) = 0;
    virtual OdString getUSERS5() const = 0;
    virtual bool setUSERS5(const OdString& value) = 0;
    virtual short getBINDTYPE() const = 0;
    virtual bool setBINDTYPE(short value) = 0;

#define TQ_SYSVAR_Drawing(name, type)                                                              \
    virtual type get##name() const = 0;                                                            \
    virtual bool set##name(type value) = 0;
#define TQ_SYSVAR_TakenOver(name, type) TQ_SYSVAR_Drawing(name, type)
#define TQ_SYSVAR_MenuName(name, type)
#define TQ_SYSVAR_App(name, type)
#define TQ_SYSVAR_Registry(name, type)
#include <Tq/TqSysVarsByKind.def>
};
