/*
 * Steps an index down over a private list of options and wraps the current one in a new record
 * object.
 */
#include "documents/TqUndoControllerIterator.h"

#include "documents/TqUndoControllerRecord.h"

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

// With three options the position starts at 3 and object reads index 2; an empty list is done at
// once.
CTqUndoControllerIterator::CTqUndoControllerIterator(std::vector<OdUInt8> options)
    : m_options(std::move(options)), m_position(m_options.size())
{
}

bool CTqUndoControllerIterator::done() const
{
    return m_position == 0;
}

bool CTqUndoControllerIterator::next()
{
    if (done())
        return false;
    --m_position;
    // False once the step has passed the oldest record.
    return !done();
}

OdRxObjectPtr CTqUndoControllerIterator::object() const
{
    if (done())
        throw OdError(eIteratorDone);
    return OdRxObjectPtr(new OdRxObjectImpl<CTqUndoControllerRecord>(m_options[m_position - 1]),
                         kOdRxObjAttach);
}
