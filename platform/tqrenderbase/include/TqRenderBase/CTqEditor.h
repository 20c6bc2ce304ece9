#pragma once
// The program's editor: the CAD library's editor class with the application's
// events. The program registers the class, makes one at the CAD-library start
// (createObject), takes over the library editor's reactors (CopyFrom) and hands
// them back at stop (CopyTo, then Clear). The fire_* members and the list forms of
// AllowVeto/IsVeto are the program's own (defined in VIREOQT/documents); nothing
// in this library calls them.

#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdSmartPtr.h>
#include <OdRoot/OdString.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqString.h>

class CTqDatabase;
class CTqSelectionSet;
class OdEdCommandContext;
class OdEdCommandStackReactor;
class QWidget;

class CTqEditor : public OdEditorImpl
{
    ODRX_DECLARE_MEMBERS(CTqEditor);

public:
    // Moves every reactor of the library editor to this editor, in registration
    // order, so that each hears every event once.
    void CopyFrom(OdEditorImpl* libEditor);
    // Adds every reactor of this editor to the library editor, in order.
    void CopyTo(OdEditorImpl* libEditor);
    // Removes every reactor from this editor.
    void Clear();

    // Opens the veto window: every application editor reactor may veto now.
    void AllowVeto();
    // True when one of the application editor reactors vetoed; closes the window
    // (clears every reactor's veto flags).
    bool IsVeto();

    void fire_mainFrameCreated(QWidget* mainWindow);
    void fire_mainFrameDestroyed(QWidget* mainWindow);
    void fire_beginSaveEx(CTqDatabase* database, const CTqString& fileName,
                          CTqFileData::FileType type, int formatVersion);
    void fire_selectionSetCreated(CTqSelectionSet* selectionSet);
    void fire_lispWillStart(OdEdCommandContext* context, const OdString& expression);
    void fire_lispEnded(OdEdCommandContext* context);
    void fire_lispCancelled(OdEdCommandContext* context);
    void AllowVeto(const OdArray<OdSmartPtr<OdEdCommandStackReactor>>& reactors);
    bool IsVeto(const OdArray<OdSmartPtr<OdEdCommandStackReactor>>& reactors);
};

using CTqEditorPtr = OdSmartPtr<CTqEditor>;
