#pragma once
// What every advertising call reports back, and the callback that carries it.
#include <functional>
#include <string_view>

namespace mygame::sdk {

enum class AD_State {
    AD_NONE = 0,
    AD_LOAD_FAIL = 1,
    AD_LOAD_OK = 2,
    AD_LOAD_OK_WAIT = 3,  // loaded but not ready: the load walks treat it as a failure
    AD_SHOW_FAIL = 4,
    AD_SHOW = 5,
    AD_SHOW_MISS_CB = 6,  // the network never reported the end of the ad
    AD_REWARD_FAIL = 7,
    AD_REWARD_OK = 8,
    AD_CLOSE = 9,
};

using AdCallBack = std::function<void(AD_State)>;

enum class AD_BANNER_POS { TOP = 0, BOTTOM = 1 };
// The screen orientation handed to the adapters with a banner.
enum class App_Open_ad_Orien { Orien_Portraid = 0, Orien_Landscape = 1 };

std::string_view adStateName(AD_State state);

// Network type numbers: the keys of the adapter table and every list of the policy.
namespace network {
inline constexpr int AdmobMy = 0;
inline constexpr int Facebook = 1;
inline constexpr int Unity = 2;
inline constexpr int IronSource = 3;
inline constexpr int ApplovinMax = 6;
inline constexpr int MoPub = 7;
inline constexpr int AdmobMyLower = 10;
inline constexpr int ApplovinMaxLow = 11;
}  // namespace network

}  // namespace mygame::sdk
