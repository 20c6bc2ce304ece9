#pragma once
// A loaded command module as the kernel sees it: modules that want to hear of the
// program's drawing events derive from it and register with CTqModuleEvents; the
// document events send them (3 a drawing attached to a document, 4 detached).

#include <Tq/TqExport.h>

class OdDbDatabase;

class VOVUVOZI_EXPORT CTqModule
{
public:
    // What an event is about: a drawing and a value (-1 when the event has none).
    struct CTqEventData
    {
        CTqEventData(OdDbDatabase* database, int value) : m_database(database), m_value(value) {}
        OdDbDatabase* m_database;
        int m_value;
    };

    virtual ~CTqModule() = default;
    virtual void OnEvent(int kind, const CTqEventData& data) = 0;
};
