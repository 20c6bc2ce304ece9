#pragma once
// The part of a commands-base palette that follows the command state: a palette marked
// "disabled on command" is greyed while a command runs. The palette owner sets it.
// Controls live in the CAD library's heap, like the library's other objects.

#include <cstddef>

class CTqUIControl
{
public:
    virtual ~CTqUIControl() = default;

    void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }

    // Through odrxAlloc; std::bad_alloc when it gives nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    // Construction in place (as Qt's meta-type system does) stays possible.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

private:
    bool m_disabledOnCommand = false;
};
