/*
 * Reuses the base's stack as it is: Push and Pop only forward, and the null drawing skips the
 * reactor registration.
 */
#include "documents/TqRefEditHistoryForUndo.h"

CTqRefEditHistoryForUndo::CTqRefEditHistoryForUndo(CTqDatabase*) : CTqRefEditHistory(nullptr) {}

CTqRefEditHistoryForUndo::~CTqRefEditHistoryForUndo() = default;

void CTqRefEditHistoryForUndo::Pop()
{
    CTqRefEditHistory::Pop();
}

void CTqRefEditHistoryForUndo::Push(CTqHistoryItem& item)
{
    CTqRefEditHistory::Push(item);
}
