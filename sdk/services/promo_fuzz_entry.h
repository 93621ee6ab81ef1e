#pragma once
// One fuzzing input through everything of the cross-promotion that reads outside bytes: the
// stored-list parsers (promotion list, click record, more-games list, each in both forms) and
// the picture decoder with its fitting and PNG writing. Ready for libFuzzer:
//
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//         return mygame::sdk::promoFuzzOne(data, size);
//     }
//
// built with clang -fsanitize=fuzzer,address,undefined. Always answers 0; a fault shows as a
// crash or a sanitizer report. It also checks that what the parsers read writes back and reads
// again the same, and aborts when not.
#include <cstddef>
#include <cstdint>

namespace mygame::sdk {

int promoFuzzOne(const uint8_t* data, size_t size);

}  // namespace mygame::sdk
