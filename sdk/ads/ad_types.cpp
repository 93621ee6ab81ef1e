/*
 * Turns an ad state into the text of its enumerator, for readable output. The switch has no
 * default, so a value outside the enumeration, such as a cast integer, drops out of it and yields
 * "?".
 */
#include "sdk/ads/ad_types.h"

namespace mygame::sdk {

std::string_view adStateName(AD_State state) {
    switch (state) {
        case AD_State::AD_NONE: return "AD_NONE";
        case AD_State::AD_LOAD_FAIL: return "AD_LOAD_FAIL";
        case AD_State::AD_LOAD_OK: return "AD_LOAD_OK";
        case AD_State::AD_LOAD_OK_WAIT: return "AD_LOAD_OK_WAIT";
        case AD_State::AD_SHOW_FAIL: return "AD_SHOW_FAIL";
        case AD_State::AD_SHOW: return "AD_SHOW";
        case AD_State::AD_SHOW_MISS_CB: return "AD_SHOW_MISS_CB";
        case AD_State::AD_REWARD_FAIL: return "AD_REWARD_FAIL";
        case AD_State::AD_REWARD_OK: return "AD_REWARD_OK";
        case AD_State::AD_CLOSE: return "AD_CLOSE";
    }
    return "?";
}

}  // namespace mygame::sdk
