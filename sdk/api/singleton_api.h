#pragma once
// A typed API object with one instance per type: answers are decoded as JSON into TObj and
// handed to the callback queued under the request's id.
//
//     int64_t id = GiftCodeAPI::Instance()->addQueueCallback(now, [](const GiftCodeOb* answer) { ... });
//
// Ids: addQueueCallback takes the given id when it exceeds every id used so far, else the next
// one after the highest (5, 3, 7 are stored under 5, 6, 7), so two requests never share a
// callback. The callback gets the decoded answer, or null when the request failed or the
// answer could not be decoded (OnError); it runs once and is then forgotten.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/json/record.h"
#include "sdk/api/api_manager.h"
#include "sdk/api/base_api.h"

namespace Myapi {

template <class T, class TObj>
class SingleTonApi : public BaseApi {
public:
    using Callback = std::function<void(const TObj* answer)>;

    int64_t idCurrMax = -1;
    std::map<int64_t, Callback> callBacks;

    // The registered object of type T, or a new one registered with ApiManager; null when the
    // scene has no ApiManager.
    static T* Instance() {
        ApiManager* manager = ApiManager::Instance;
        if (!manager) return nullptr;
        if (T* found = manager->checkApi<T>()) return found;
        return manager->registerApi(std::make_unique<T>());
    }

    // The id the callback is stored under, or -1 (nothing stored) without a callback.
    int64_t addQueueCallback(int64_t idRequest, Callback callback) {
        if (!callback) return -1;
        int64_t id = idCurrMax < 0 || idRequest > idCurrMax ? idRequest : idCurrMax + 1;
        idCurrMax = id;
        callBacks[id] = std::move(callback);
        return id;
    }

protected:
    virtual void Process(int64_t idRequest, const TObj& obj) {
        if (Callback callback = take(idRequest)) callback(&obj);
    }
    virtual void OnError(int64_t idRequest, const std::string& text) {
        engine::log::warn("mysdk: api request " + std::to_string(idRequest) + " failed: " + text);
        if (Callback callback = take(idRequest)) callback(nullptr);
    }

    void onLoadOk(int64_t idRequest, const std::string& text) override {
        TObj obj;
        std::string why;
        if (engine::json::read(text, obj, &why)) Process(idRequest, obj);
        else OnError(idRequest, "undecodable answer: " + why);
    }
    void onLoadErr(int64_t idRequest, const std::string& error) override { OnError(idRequest, error); }

private:
    Callback take(int64_t idRequest) {
        auto it = callBacks.find(idRequest);
        if (it == callBacks.end()) return nullptr;
        Callback callback = std::move(it->second);
        callBacks.erase(it);
        return callback;
    }
};

}  // namespace Myapi
