#pragma once
// Per-drawing stack of the dimensions that the dimension commands made last, used to
// continue or base a new dimension. Created with the drawing under "LASTDIM".

#include <TqCommandsBase/CTqSimpleHistoryStack.h>

#include <OdDb/OdDbObjectId.h>

class CTqDatabase;

class CTqDimensionHistoryItem : public CTqHistoryItem
{
public:
    OdDbObjectId dimension;
};

class CTqDimensionHistory : public CTqSimpleHistoryStack<CTqDimensionHistoryItem>
{
public:
    explicit CTqDimensionHistory(CTqDatabase* database) : m_database(database) {}
    CTqDatabase* GetDatabase() const { return m_database; }

private:
    CTqDatabase* m_database;
};
