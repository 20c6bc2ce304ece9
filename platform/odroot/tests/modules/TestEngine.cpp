// An engine library for the linker tests: one entry point found with dlsym.

extern "C" __attribute__((visibility("default"))) int TqRootTestEngineAnswer()
{
    return 42;
}
