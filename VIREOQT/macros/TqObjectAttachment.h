#pragma once
// Carries an object-modified record on the object it describes, from the object's
// opening for modification to its modification notice: a transient object reactor
// that reacts to nothing and is found again by its run-time class. The recorder makes
// it, hangs it on the object and takes it off; the macro manager registers the class.

#include <OdDb/OdDbObjectReactor.h>

class CTqObjectModifiedImpl;

class CTqObjectAttachment : public OdDbObjectReactor
{
public:
    ODRX_DECLARE_MEMBERS(CTqObjectAttachment);

    CTqObjectAttachment() = default;
    // Releases a record that was never taken off (its object closed without a
    // modification notice): such a record is never filed.
    ~CTqObjectAttachment() override;

    // The record's own reference travels with the attachment: SetRecord takes over
    // one reference the caller holds, TakeRecord hands it over to the caller (who
    // files the record) and leaves the attachment empty.
    void SetRecord(CTqObjectModifiedImpl* record);
    CTqObjectModifiedImpl* TakeRecord();
    // Borrowed; null when empty.
    CTqObjectModifiedImpl* GetRecord() const { return m_pRecord; }

private:
    CTqObjectModifiedImpl* m_pRecord = nullptr;
};
