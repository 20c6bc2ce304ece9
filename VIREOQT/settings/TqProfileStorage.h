#pragma once
// Node storage a profile hands out to add-ons (GetStorage). Declared by the kernel
// library; outside modules call it by virtual slot, so the order is fixed.
// CTqProfileStorageImpl implements it.

#include <Tq/CTqString.h>

class QDomNode;

class CTqProfileStorage
{
public:
    virtual ~CTqProfileStorage() = default;

    virtual bool CreateNode(const CTqString& path, QDomNode*& node) = 0;
    virtual bool GetNode(const CTqString& path, QDomNode*& node) = 0;
    virtual bool ReplaceNode(const CTqString& path, QDomNode* node) = 0;
    virtual bool DeleteNode(const CTqString& path) = 0;
    virtual bool GetStorageFile(CTqString& fileName) = 0;
    virtual bool Save() = 0;
};
