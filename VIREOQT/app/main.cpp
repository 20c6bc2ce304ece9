// Process entry of the program; the start-up sequence lives in the library.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// A large drawing grows the heap by tens of megabytes, and on small pages the first
// touch of each page is a fault: that took about a third of opening one. The C
// library backs its heap with huge pages when its tunables ask for it, and it reads
// them only as a process starts, so the program starts itself once more with the
// tunable set. A choice the caller made about it is left alone. This executable
// links nothing but the C library, so starting it twice costs next to nothing.
void restartWithHugePageHeap(char** argv)
{
    constexpr const char* kTunables = "GLIBC_TUNABLES";
    constexpr const char* kHugePageHeap = "glibc.malloc.hugetlb=1";
    const char* current = std::getenv(kTunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return;
    const std::string value =
        current && *current ? std::string(current) + ":" + kHugePageHeap : kHugePageHeap;
    if (setenv(kTunables, value.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Still here: the program goes on with the heap it has.
}

// The program library's C entry (app/TqMain.h), which runs TqMain.
using TqMainEntry = int (*)(int, char**);
constexpr const char* kTqMainSymbol = "TqProgramMain";

} // namespace

int main(int argc, char** argv)
{
    restartWithHugePageHeap(argv);
    // Found through this executable's run path, beside the other program libraries.
    void* program = dlopen(TQ_PROGRAM_LIBRARY, RTLD_LAZY | RTLD_GLOBAL);
    const auto entry =
        program ? reinterpret_cast<TqMainEntry>(dlsym(program, kTqMainSymbol)) : nullptr;
    if (!entry)
    {
        std::fprintf(stderr, "VIREOQT: cannot load the program library: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
