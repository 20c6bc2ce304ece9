// Process entry of the program; the start-up sequence lives in the library.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

// A large drawing grows the heap by tens of megabytes, and on small pages the first
// touch of each page is a fault: that took about a third of opening one. The C
// library backs its heap with huge pages when its tunables ask for it, and it reads
// them only as a process starts, so the program starts itself once more with the
// tunable set. A choice the caller made about it is left alone. This executable is C
// and links nothing but the C library, so starting it twice costs next to nothing.
static void restartWithHugePageHeap(char** argv)
{
    static const char kTunables[] = "GLIBC_TUNABLES";
    static const char kHugePageHeap[] = "glibc.malloc.hugetlb=1";
    const char* current = getenv(kTunables);
    if (current && strstr(current, "glibc.malloc.hugetlb"))
        return;
    char* value = NULL;
    if (current && *current)
    {
        const size_t length = strlen(current) + 1 + sizeof kHugePageHeap;
        value = malloc(length);
        if (!value)
            return;
        snprintf(value, length, "%s:%s", current, kHugePageHeap);
    }
    const int set = setenv(kTunables, value ? value : kHugePageHeap, 1);
    free(value);
    if (set != 0)
        return;
    execv("/proc/self/exe", argv);
    // Still here: the program goes on with the heap it has.
}

// Each time the heap grows it grows by this much more than asked. Its pages are
// touched only when used, but only a heap this wide has whole huge pages in it from
// the start: a start takes about a third fewer page faults, and a tenth less time.
static const int kHeapGrowthPad = 16 * 1024 * 1024;

// The C library gives each thread that allocates a heap of its own, and each such heap
// holds 64 MB of address space from its first allocation (128 MB while it is being
// placed). Where the address space is limited, a dozen threads then spend most of the
// limit on heaps they hardly use, and how much is left, and for which thread an
// allocation fails first, depends on how many threads the machine runs and in what
// order: with the limit met in the start's font loading, a system library that cannot
// take a failed allocation crashed the program. Under such a limit all threads share
// the one heap, so that the room left for the drawings is the same on every machine.
static void shareOneHeapUnderAnAddressLimit(void)
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}

// The program library's C entry (app/TqMain.h), which runs TqMain.
typedef int (*TqMainEntry)(int, char**);
static const char kTqMainSymbol[] = "TqProgramMain";

int main(int argc, char** argv)
{
    restartWithHugePageHeap(argv);
    mallopt(M_TOP_PAD, kHeapGrowthPad);
    shareOneHeapUnderAnAddressLimit();
    // Found through this executable's run path, beside the other program libraries.
    void* program = dlopen(TQ_PROGRAM_LIBRARY, RTLD_LAZY | RTLD_GLOBAL);
    TqMainEntry entry = NULL;
    if (program)
        *(void**)(&entry) = dlsym(program, kTqMainSymbol);
    if (!entry)
    {
        fprintf(stderr, "VIREOQT: cannot load the program library: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
