#pragma once
// The part of a commands-base palette that follows the command state and the documents:
// a palette marked "disabled on command" is greyed while a command runs, and every control
// hears the document manager's creation and destruction events while it lives.
// Controls live in the CAD library's heap, like the library's other objects.

#include <cstddef>
#include <memory>

class CTqDocument;
class OdDbDatabase;
class QObject;

class CTqUIControl
{
public:
    // Registers for the document events with the current document manager, when there is one.
    explicit CTqUIControl(OdDbDatabase* database = nullptr, bool flag = false);
    virtual ~CTqUIControl();
    CTqUIControl(const CTqUIControl&) = delete;
    CTqUIControl& operator=(const CTqUIControl&) = delete;

    void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }
    OdDbDatabase* GetDatabase() const { return m_database; }

    virtual void DocumentCreated(CTqDocument*) {}
    virtual void DocumentToBeDestroyed(CTqDocument*) {}
    virtual void Update() {}
    virtual void UpdateInternal() {}
    virtual QObject* GetQObject() { return nullptr; }

    // Through odrxAlloc; std::bad_alloc when it gives nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    // Construction in place (as Qt's meta-type system does) stays possible.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

private:
    class DocumentEvents;

    OdDbDatabase* m_database;
    bool m_disabledOnCommand = false;
    std::unique_ptr<DocumentEvents> m_documentEvents;
};
