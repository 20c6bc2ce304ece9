#pragma once
// The LISP engine's host for the engine's own tests: it registers commands without a
// command stack, opens no libraries and hands out the interface the test gives it.

#include <TqLISP/CTqLISPKernel.h>

class CTqAPI;

class LispTestKernel : public CTqLISPKernel
{
public:
    explicit LispTestKernel(CTqAPI* api) : m_api(api) {}
    short ZVCO_SetCommandState(const wchar_t*, short) override { return -1; }
    short ZVCO_RegisterCmd(const wchar_t*, short) override { return 0; }
    short ZVCO_UnregisterCmd(const wchar_t*) override { return -1; }
    short ZVCO_SetExtCmdHelp(const wchar_t*, const wchar_t*, const wchar_t*) override { return -1; }
    void* LoadLib(const wchar_t*) const override { return nullptr; }
    short GetZVERRNO() const override { return 0; }
    void SetZVERRNO(short) override {}
    CTqLISP* GetTqLisp() override { return nullptr; }
    CTqAPI* GetTqAPI() override { return m_api; }

private:
    CTqAPI* m_api;
};
