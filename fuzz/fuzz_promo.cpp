// The cross-promotion's stored lists and the picture decoder of the promo icons and open-ad
// pictures (promo_fuzz_entry.h says what it checks).
#include <cstddef>
#include <cstdint>

#include "sdk/services/promo_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return mygame::sdk::promoFuzzOne(data, size); }
