#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One fuzz target per reader: a function that hands one input to the reader and must come back, whatever
// the input. In the fuzzing build (MW_FUZZ_PROGRAM) a target is the entry point of its own libFuzzer
// program; elsewhere it registers under its name, so that a test can replay every input once found.
typedef void (*FuzzFunction)(const std::uint8_t* data, std::size_t size);

// Every registered target by name.
std::map<std::string, FuzzFunction>& fuzzTargets();

struct FuzzTargetRegistration
{
    FuzzTargetRegistration(const char* name, FuzzFunction function) { fuzzTargets()[name] = function; }
};

#ifdef MW_FUZZ_PROGRAM
#define MW_FUZZ_TARGET(name)                                                                                \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size);                                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                       \
    {                                                                                                       \
        fuzz_##name(data, size);                                                                            \
        return 0;                                                                                           \
    }                                                                                                       \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define MW_FUZZ_TARGET(name)                                                                                \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size);                                    \
    static const FuzzTargetRegistration registration_##name(#name, fuzz_##name);                            \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
