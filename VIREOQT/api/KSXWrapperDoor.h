#pragma once
// The API object a document hands out: every operation of the table first checks that
// it is called on the thread that made the object (the program's main one), and that
// every chain it is given to read ends. The drawing, the command stack and the LISP
// engine are not safe against a second thread, and a chain whose last node links back
// would have an operation walk for ever: such a call changes nothing and answers the
// operation's failure result (-5001, null or nothing).

#include "api/KSXWrapper.h"
#include "api/KsxChainCheck.h"

#include <cstdarg>
#include <cstddef>
#include <thread>
#include <Tq/TqAPIForwarding.h>

class CKSXWrapperDoor final : public CKSXWrapper
{
public:
    CKSXWrapperDoor() : m_thread(std::this_thread::get_id()) {}

    // Whether the calling thread may use this object.
    bool IsOpen() const { return std::this_thread::get_id() == m_thread; }

#define TQ_API_OP(position, type, name, parameters, fallback)                                      \
    type name KSXD_SIG parameters override                                                         \
    {                                                                                              \
        if (!IsOpen() || !KsxChainsEnd KSXD_CALL parameters)                                       \
            return fallback;                                                                       \
        return CKSXWrapper::name KSXD_CALL parameters;                                             \
    }
// The const operations only hand out what the object holds: they need no door.
#define TQ_API_CONST_OP(position, type, name, parameters, fallback)
#define TQ_API_VARIADIC_OP(position, type, name, parameters, fallback)
#define TQ_API_KERNEL_OP(position, type, name, parameters, fallback)
#include <Tq/CTqAPIOperations.def>
#undef TQ_API_KERNEL_OP
#undef TQ_API_VARIADIC_OP
#undef TQ_API_CONST_OP
#undef TQ_API_OP

    // The variable forms go to their argument-list twins, which pass the door.
    ksx_resbufA* ksx_buildlistA(int code, ...) override
    {
        va_list args;
        va_start(args, code);
        ksx_resbufA* list = ksx_buildlistA(code, args);
        va_end(args);
        return list;
    }
    ksx_resbufW* ksx_buildlistW(int code, ...) override
    {
        va_list args;
        va_start(args, code);
        ksx_resbufW* list = ksx_buildlistW(code, args);
        va_end(args);
        return list;
    }
    int ksx_commandA(int type, ...) override
    {
        va_list args;
        va_start(args, type);
        const int result = ksx_commandA(type, args);
        va_end(args);
        return result;
    }
    int ksx_commandW(int type, ...) override
    {
        va_list args;
        va_start(args, type);
        const int result = ksx_commandW(type, args);
        va_end(args);
        return result;
    }
    int ksx_printfA(const char* format, ...) override
    {
        va_list args;
        va_start(args, format);
        const int result = ksx_printfA(format, args);
        va_end(args);
        return result;
    }
    int ksx_printfW(const wchar_t* format, ...) override
    {
        va_list args;
        va_start(args, format);
        const int result = ksx_printfW(format, args);
        va_end(args);
        return result;
    }

private:
    const std::thread::id m_thread;
};
