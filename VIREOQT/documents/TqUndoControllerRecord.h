#pragma once
// One entry of the undo store's record stack as its iterator hands it out to the
// CAD library: just the record's options value.

#include <OdDb/OdDbUndoControllerRecord.h>

class CTqUndoControllerRecord : public OdDbUndoControllerRecord
{
public:
    explicit CTqUndoControllerRecord(OdUInt32 options = 0) : m_options(options) {}
    OdUInt32 options() const override { return m_options; }

private:
    OdUInt32 m_options;
};
