#include "app/TqOutOfMemory.h"

#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <QString>

#include <atomic>
#include <cstdio>

namespace
{
std::atomic<bool> s_memoryRanOut{false};
} // namespace

void CTqOutOfMemory::Report(const char* what)
{
    s_memoryRanOut = true;
    TqMemoryReserve::Release();
    std::fputs("Out of memory: ", stderr);
    std::fputs(what, stderr);
    std::fputs(".\n", stderr);
    std::fflush(stderr);
    // The command line, while there is one, if the memory for the line can be had.
    try
    {
        auto* services = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices());
        if (services != nullptr)
        {
            // Standard error has the line already.
            const bool echo = services->IsEchoToStandardError();
            services->SetEchoToStandardError(false);
            services->WriteLine(
                CTqString(QStringLiteral("Out of memory: %1.").arg(QString::fromUtf8(what))),
                nullptr);
            services->SetEchoToStandardError(echo);
        }
    }
    catch (...)
    {
    }
}

bool CTqOutOfMemory::HasRunOut()
{
    return s_memoryRanOut;
}
