#pragma once
// The node storage of one profile, made on the profile's first GetStorage(true) and
// owned by it. This program keeps no nodes: every operation leaves its arguments
// alone and answers false, which add-ons read as "no storage".

#include "settings/TqProfileStorage.h"

class CTqProfileStorageImpl : public CTqProfileStorage
{
public:
    bool CreateNode(const CTqString& path, QDomNode*& node) override;
    bool GetNode(const CTqString& path, QDomNode*& node) override;
    bool ReplaceNode(const CTqString& path, QDomNode* node) override;
    bool DeleteNode(const CTqString& path) override;
    bool GetStorageFile(CTqString& fileName) override;
    bool Save() override;
};
