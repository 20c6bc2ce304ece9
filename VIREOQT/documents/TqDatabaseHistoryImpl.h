#pragma once
// A drawing's named history stacks (UCS history, reference edits, file-search cache
// and the command modules' own). The drawing database creates it with the drawing
// and deletes it with it; program parts and command modules find a stack by name.

#include <Tq/CTqDatabaseHistory.h>

#include <map>

class CTqDatabase;

class CTqDatabaseHistoryImpl : public CTqDatabaseHistory
{
public:
    // Creates the drawing's stacks: "VERTEXMARKER", "CCS", "REFEDIT", "REFEDITUNDO",
    // "FINDFILEDATA", "LASTDIM" and "AUTOSAVE", in that order.
    explicit CTqDatabaseHistoryImpl(CTqDatabase* database);
    ~CTqDatabaseHistoryImpl();
    CTqDatabaseHistoryImpl(const CTqDatabaseHistoryImpl&) = delete;
    CTqDatabaseHistoryImpl& operator=(const CTqDatabaseHistoryImpl&) = delete;

    CTqHistoryStack* Get(const CTqString& name) override;
    // A stack already held under the name is deleted and replaced; the same stack may
    // not be held under two names.
    void Add(const CTqString& name, CTqHistoryStack* stack) override;

private:
    struct Order
    {
        bool operator()(const CTqString& a, const CTqString& b) const { return a.compare(b) < 0; }
    };
    std::map<CTqString, CTqHistoryStack*, Order> m_stacks;
};
