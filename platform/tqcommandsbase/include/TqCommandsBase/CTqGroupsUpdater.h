#pragma once
// Carries group membership from objects to their copies: the caller adds each pair
// of a source entity and its copy, then Update puts every copy into the group of the
// copy's drawing that has the source group's name (made there when missing). Made on
// the stack by whoever copies objects (the main tracker's drag preparation).

#include <OdDb/OdDbObjectId.h>

#include <utility>
#include <vector>

class CTqGroupsUpdater
{
public:
    // Pairs with a null id are ignored.
    void AddPair(const OdDbObjectId& source, const OdDbObjectId& copy);
    // Adds the copies to their groups and forgets the pairs. Copies join in the order
    // of the source group's members; an anonymous source group gets a new anonymous
    // group in another drawing.
    void Update();
    bool IsEmpty() const { return m_pairs.empty(); }

private:
    std::vector<std::pair<OdDbObjectId, OdDbObjectId>> m_pairs;
};
