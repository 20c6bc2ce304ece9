#pragma once
// A reader of outside input under fuzzing: the objects it needs, made once by the
// target's constructor and dropped by its destructor, and Run, which reads one input.
// Targets register themselves by name (TQ_FUZZ_TARGET); the libFuzzer executable of a
// name and the replay test of the default build make them through the registry.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TqFuzzTarget
{
public:
    virtual ~TqFuzzTarget() = default;
    // Reads one input. A reader that misbehaves crashes, trips a sanitizer or aborts
    // on a broken promise; every other outcome, a refusal included, simply returns.
    virtual void Run(const std::uint8_t* data, std::size_t size) = 0;
};

using TqFuzzFactory = std::unique_ptr<TqFuzzTarget> (*)();

// Every registered target by name (the folder name of its seeds and regression inputs).
std::map<std::string, TqFuzzFactory>& TqFuzzTargets();
bool TqRegisterFuzzTarget(const char* name, TqFuzzFactory factory);

#define TQ_FUZZ_TARGET(NAME, CLASS)                                                             \
    [[maybe_unused]] static const bool s_registered_##NAME = TqRegisterFuzzTarget(              \
        #NAME, []() -> std::unique_ptr<TqFuzzTarget> { return std::make_unique<CLASS>(); })
