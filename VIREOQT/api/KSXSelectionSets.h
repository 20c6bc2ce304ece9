#pragma once
// The selection sets one API object has handed out to add-ons and the LISP engine, with
// their reference counts. The API object owns the table and the table owns its sets;
// the selection-set operations of the interface (TqAPISelectionSets.cpp) call it.

#include <OdDb/OdDbObjectId.h>

#include <map>
#include <vector>

class CTqSelectionSet;

class CKSXSelectionSets
{
public:
    CKSXSelectionSets() = default;
    ~CKSXSelectionSets();
    CKSXSelectionSets(const CKSXSelectionSets&) = delete;
    CKSXSelectionSets& operator=(const CKSXSelectionSets&) = delete;

    // Takes over the caller's reference of a set that is not in the table yet (count
    // 0); a set already in it gains one count.
    int AddSS(CTqSelectionSet* set);
    // Lowers the count above 1, else removes and destroys the set; -5001 for a set or
    // name that is not in the table.
    int RemoveSS(CTqSelectionSet* set);
    int RemoveSS(const unsigned long* name);
    // The set a name gives, only when it is in the table.
    CTqSelectionSet* GetSS(const unsigned long* name) const;
    int ssinc(const unsigned long* name);
    int ssdec(const unsigned long* name);
    // Takes the entity out of every set; when a set lacks it, nothing changes and the
    // answer is -5001 with ERRNO 2 written to errnoOut.
    int RemoveFromAll(const unsigned long* entityName, int* errnoOut);
    int GetSSCount() const { return int(m_order.size()); }
    CTqSelectionSet* GetSSByIndex(int index) const;
    void Clear();

    // The two-word name of a set: its address and a tag no entity name carries.
    static void GetSSName(const CTqSelectionSet* set, unsigned long name[2]);
    int GetCount(const CTqSelectionSet* set) const;

private:
    std::map<CTqSelectionSet*, int> m_counts;
    std::vector<CTqSelectionSet*> m_order;
};

// The keyword-modifier flags ("+A", "-L", "+#", ...) of a selection mode string, as the
// user input reads them; 5100.
int ProcessKeywordModifiers(const wchar_t* mode, int& flags);
