#pragma once
// The graphics model of one drawing: what the render base keeps per drawing beside
// its display devices, here whether a document shows the drawing and the display
// flags of its objects (flag 8: a block open for in-place editing). The drawing
// database makes it with CreateModel and owns it; documents and undo replays set it.

#include <OdDb/OdDbObjectId.h>

#include <map>
#include <vector>

class CTqDatabase;
class OdDbDatabase;
class OdDbObject;

class CTqGsModelImpl
{
public:
    // Display flag of a block whose in-place edit is open.
    static constexpr unsigned kRefEditFlag = 8;

    explicit CTqGsModelImpl(CTqDatabase* database) : m_database(database) {}

    CTqDatabase* GetDatabase() const { return m_database; }

    // A document starts (true) or stops showing the drawing.
    void SetShown(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

    // Sets then clears flag bits of each object; an object left without flags is
    // forgotten.
    void SetEntityFlags(const std::vector<OdDbObjectId>& ids, unsigned set, unsigned clear);
    unsigned GetEntityFlags(const OdDbObjectId& id) const;

    // Display state of one object: bits set first, then cleared (kUndrawnFlag: not
    // drawn, kHighlightFlag: highlighted), then its display brought up to date.
    static constexpr unsigned kUndrawnFlag = 1;
    static constexpr unsigned kHighlightFlag = 2;
    void SetEntityState(const OdDbObject* object, unsigned set, unsigned clear);

    // Drops what the model keeps for the drawing, before the model goes.
    void ReleaseDatabase(OdDbDatabase* database);

    // FIELDDISPLAY changed: fields are to be drawn with or without their background
    // (logged; fields are drawn from their stored text here).
    void ApplyFIELDDISPLAYChanges();

    // Brings the display of one object up to date (logged with the object's handle);
    // the view and the parent object are null when the whole model is meant.
    void onModified(const OdDbObject* object, const void* view, const OdDbObject* parent);

private:
    CTqDatabase* m_database;
    bool m_shown = false;
    std::map<OdDbObjectId, unsigned> m_flags;
};

// A new model for the drawing; the caller owns it.
CTqGsModelImpl* CreateModel(CTqDatabase* database);
