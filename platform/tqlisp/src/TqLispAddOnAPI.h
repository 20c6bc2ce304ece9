#pragma once
// The API object add-on libraries are given: one for the process, which passes every
// operation on to the API object of the document the add-on's code works for (the
// document whose LISP engine called it, else the active one, else one that holds an
// add-on library). An add-on keeps the pointer for its whole life: it stays valid
// whichever documents open and close, and its commands act on their own drawing.
// Calls from a thread other than the one that loaded the first add-on (the program's
// main one) change nothing and answer the operation's failure result; no exception
// of the program's comes back out through an operation into the add-on's frames.

#include <Tq/CTqAPI.h>
#include <Tq/TqAPIForwarding.h>

#include <cstdarg>
#include <thread>

class CTqLispAddOnAPI final : public CTqAPI
{
public:
    static CTqLispAddOnAPI& instance();

    // While an engine runs add-on code: the operations go to that engine's object.
    class Calling
    {
    public:
        explicit Calling(CTqAPI* api);
        ~Calling();
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;

    private:
        CTqAPI* m_previous;
    };

    bool IsOpen() const { return std::this_thread::get_id() == m_thread; }
    // The object the operations go to now; null when there is none.
    CTqAPI* Target() const;

#define TQ_API_OP(position, type, name, parameters, fallback)                                      \
    type name KSXD_SIG parameters override                                                         \
    {                                                                                              \
        CTqAPI* target = IsOpen() ? Target() : nullptr;                                            \
        if (target == nullptr)                                                                     \
            return fallback;                                                                       \
        try                                                                                        \
        {                                                                                          \
            return target->name KSXD_CALL parameters;                                              \
        }                                                                                          \
        catch (...)                                                                                \
        {                                                                                          \
            return fallback;                                                                       \
        }                                                                                          \
    }
#define TQ_API_CONST_OP(position, type, name, parameters, fallback)                                \
    type name KSXD_SIG parameters const override                                                   \
    {                                                                                              \
        const CTqAPI* target = IsOpen() ? Target() : nullptr;                                      \
        if (target == nullptr)                                                                     \
            return fallback;                                                                       \
        try                                                                                        \
        {                                                                                          \
            return target->name KSXD_CALL parameters;                                              \
        }                                                                                          \
        catch (...)                                                                                \
        {                                                                                          \
            return fallback;                                                                       \
        }                                                                                          \
    }
#define TQ_API_VARIADIC_OP(position, type, name, parameters, fallback)
#define TQ_API_KERNEL_OP(position, type, name, parameters, fallback)
#include <Tq/CTqAPIOperations.def>
#undef TQ_API_KERNEL_OP
#undef TQ_API_VARIADIC_OP
#undef TQ_API_CONST_OP
#undef TQ_API_OP

    ksx_resbufA* ksx_buildlistA(int code, ...) override;
    ksx_resbufW* ksx_buildlistW(int code, ...) override;
    int ksx_commandA(int type, ...) override;
    int ksx_commandW(int type, ...) override;
    int ksx_printfA(const char* format, ...) override;
    int ksx_printfW(const wchar_t* format, ...) override;

private:
    CTqLispAddOnAPI();

    const std::thread::id m_thread;
    CTqAPI* m_calling = nullptr;
};
