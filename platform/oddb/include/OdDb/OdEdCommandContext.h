#pragma once
// What a running command works on: the user input, the function input, the drawing
// and data that commands leave for each other under a key. The program's document
// context derives from it and answers queryX for its document class.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

#include <map>

class OdDbDatabase;
class OdEdUserIO;

class OdEdCommandContext : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommandContext);

public:
    virtual OdEdUserIO* userIO() = 0;
    // The function-call input (LISP and C-level calls); null by default.
    virtual OdRxObject* funcIO();
    virtual OdRxObject* baseDatabase() = 0;
    // Stores pData under the key (null removes the entry).
    virtual void setArbitraryData(const OdString& key, OdRxObject* pData);
    virtual OdRxObjectPtr arbitraryData(const OdString& key) const;

    // baseDatabase() as a drawing database; null when it is none.
    OdDbDatabase* database();

private:
    std::map<OdString, OdRxObjectPtr> m_data;
};

using OdEdCommandContextPtr = OdSmartPtr<OdEdCommandContext>;
