/*
 * Owns a drawing's named history stacks: the constructor creates the fixed set, Get looks one up
 * by name, and Add puts one in or replaces it. Stacks belong to m_stacks from Add on and are
 * deleted on replacement or with this object, so pointers from Get must not outlive either.
 */
#include "documents/TqDatabaseHistoryImpl.h"

#include "documents/TqFindFileDatabaseCache.h"
#include "documents/TqRefEditHistoryForUndo.h"
#include "documents/TqUCSHistory.h"

#include <Tq/CTqDatabase.h>
#include <TqCommandsBase/CTqAutoSaveHistory.h>
#include <TqCommandsBase/CTqDimensionHistory.h>
#include <TqCommandsBase/CTqPLineVertexHistory.h>

#include <OdRoot/OdAssert.h>

CTqDatabaseHistoryImpl::CTqDatabaseHistoryImpl(CTqDatabase* database)
{
    // Each stack is held at once, so one that fails to allocate leaves no leak.
    const auto hold = [this](const wchar_t* name, auto* stack) { Add(CTqString(name), stack); };
    try
    {
        hold(L"VERTEXMARKER", new CTqPLineVertexHistory(database));
        hold(L"CCS", new CTqUCSHistory(database));
        hold(L"REFEDIT", new CTqRefEditHistory(database));
        hold(L"REFEDITUNDO", new CTqRefEditHistoryForUndo(nullptr));
        hold(L"FINDFILEDATA", new CTqFindFileDatabaseCache);
        hold(L"LASTDIM", new CTqDimensionHistory(database));
        hold(L"AUTOSAVE", new CTqAutoSaveHistory(database));
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor threw, so the stacks held so
        // far are released here.
        for (auto& entry : m_stacks)
            delete entry.second;
        throw;
    }
}

CTqDatabaseHistoryImpl::~CTqDatabaseHistoryImpl()
{
    for (auto& entry : m_stacks)
        delete entry.second;
    m_stacks.clear();
}

CTqHistoryStack* CTqDatabaseHistoryImpl::Get(const CTqString& name)
{
    const auto found = m_stacks.find(name);
    return found == m_stacks.end() ? nullptr : found->second;
}

void CTqDatabaseHistoryImpl::Add(const CTqString& name, CTqHistoryStack* stack)
{
    if (stack != nullptr)
    {
        for (const auto& entry : m_stacks)
        {
            if (entry.second != stack)
                continue;
            // Held under two names, the stack would be deleted twice with the drawing.
            OD_ASSERT(entry.first.compare(name) == 0);
            // Adding a held stack again has to stop here, or the delete below would destroy the
            // very stack being stored.
            return;
        }
    }
    // A new name starts with a null pointer, which delete ignores; a null stack under a known name
    // releases the old one, and Get then answers null.
    CTqHistoryStack*& held = m_stacks[name];
    delete held;
    held = stack;
}
