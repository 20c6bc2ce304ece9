#pragma once
// Per-drawing record of automatic saves (the file each save wrote), kept by the
// automatic-save command. Created with the drawing under "AUTOSAVE".

#include <TqCommandsBase/CTqSimpleHistoryStack.h>

#include <Tq/CTqString.h>

class CTqDatabase;

class CTqAutoSaveItem : public CTqHistoryItem
{
public:
    CTqString fileName;
};

class CTqAutoSaveHistory : public CTqSimpleHistoryStack<CTqAutoSaveItem>
{
public:
    explicit CTqAutoSaveHistory(CTqDatabase* database) : m_database(database) {}
    CTqDatabase* GetDatabase() const { return m_database; }

private:
    CTqDatabase* m_database;
};
