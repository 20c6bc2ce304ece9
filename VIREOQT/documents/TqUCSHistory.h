#pragma once
// A drawing's history of user coordinate systems, one stack for model space and one
// for paper space; every operation works on the stack of the space current at the
// call. Created by the drawing's history container under "CCS"; the service hook
// for command libraries and the UCS commands push and read it.

#include <Tq/CTqCCSInfo.h>
#include <Tq/CTqDatabaseReactor.h>
#include <Tq/CTqHistoryStack.h>

#include <OdRoot/OdStaticRxObject.h>

#include <deque>

class CTqDatabase;

class CTqUCSHistory : public CTqHistoryStack, public OdStaticRxObject<CTqDatabaseReactor>
{
public:
    // Registers itself as a reactor of the drawing when there is one.
    explicit CTqUCSHistory(CTqDatabase* database);
    ~CTqUCSHistory() override;

    bool IsEmpty() override;
    CTqHistoryItem* Top() override;
    void Pop() override;
    // Appends a copy of the CTqCCSInfo unless the newest record equals it.
    void Push(CTqHistoryItem& item) override;
    int GetStackDepth() override;

    void headerSysVarWillChange(const OdDbDatabase* pDb, const OdString& name) override;

private:
    std::deque<CTqCCSInfo>& current();
    // Repairs the newest record while its named UCS has been erased.
    void validate();

    std::deque<CTqCCSInfo> m_model;
    std::deque<CTqCCSInfo> m_paper;
    CTqDatabase* m_database;
};
