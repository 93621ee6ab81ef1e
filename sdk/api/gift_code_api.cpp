/*
 * Registers the callback, then posts the code under the id that registration returned.
 */
#include "sdk/api/gift_code_api.h"

#include "engine/net/http.h"
#include "sdk/api/api_settings.h"
#include "sdk/plugin/game_helper.h"

namespace Myapi {

int64_t GiftCodeAPI::check(const std::string& code, Callback callback) {
    int64_t now = mygame::plugin::Android::GameHelper::CurrentTimeMilisReal();
    int64_t id = addQueueCallback(now, std::move(callback));
    if (id < 0) return -1;
    // Encoding the code keeps a "&" or "=" inside it from being read as query syntax.
    std::string url = ApiSettings::current().apiBase() + ApiManager::API_GIFT_CODE + "code=" +
                      engine::net::formEncode(code) + "&time=" + std::to_string(now);
    PostRequest(id, url, kTimeoutSeconds);
    return id;
}

}  // namespace Myapi
