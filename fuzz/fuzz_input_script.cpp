// Input scripts of liftshot-sim --script.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A runtime_error is how a bad script is refused; any other exception escapes and stops the
    // fuzzer.
    try {
        engine::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
