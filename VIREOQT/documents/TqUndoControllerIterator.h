#pragma once
// Walks the undo store's record options from the newest to the oldest. It keeps its
// own copy of the options, so pushing or popping records while it is in use cannot
// move it off its list. Made by CTqUndoControllerImpl::newRecordStackIterator.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxIterator.h>

#include <vector>

class CTqUndoControllerIterator : public OdRxIterator
{
public:
    // options: oldest first, as the store keeps them.
    explicit CTqUndoControllerIterator(std::vector<OdUInt8> options);

    bool done() const override;
    bool next() override;
    // Raises OdError 129 when done.
    OdRxObjectPtr object() const override;

private:
    std::vector<OdUInt8> m_options;
    // The current record is the one just before this position.
    std::size_t m_position;
};
