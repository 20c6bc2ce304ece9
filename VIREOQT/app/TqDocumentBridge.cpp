/*
 * Holds the one registered bridge pointer, null until set and never deleted here.
 */
#include "app/TqDocumentBridge.h"

namespace
{
CTqDocumentBridge* s_bridge = nullptr;
}

void SetTqDocumentBridge(CTqDocumentBridge* bridge)
{
    s_bridge = bridge;
}

CTqDocumentBridge* GetTqDocumentBridge()
{
    return s_bridge;
}
