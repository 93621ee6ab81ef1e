#pragma once
// A typed API object: its requests go through ApiManager and each answer comes back with the id
// of the request that asked for it, to onLoadOk (the answer text) or onLoadErr (why it failed).
// API objects are owned by ApiManager::listApi, so an answer never outlives its object.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Myapi {

class BaseApi {
public:
    virtual ~BaseApi() = default;

    bool isLogContent = false;  // log each answer's text

    void GetRequest(int64_t idRequest, const std::string& url, double timeout = 0, bool isgetCache = false,
                    bool isCache = false);
    void PostRequest(int64_t idRequest, const std::string& url, double timeout = 0, bool isgetCache = false,
                     bool isCache = false);
    void PostRequest(int64_t idRequest, const std::string& url, const std::string& data, double timeout = 0,
                     bool isgetCache = false, bool isCache = false);
    void PostRequest(int64_t idRequest, const std::string& url, const std::vector<uint8_t>& bytes, double timeout = 0,
                     bool isgetCache = false, bool isCache = false);
    void PostRequest(int64_t idRequest, const std::string& url, const std::map<std::string, std::string>& field,
                     const std::map<std::string, std::string>& dicfiles, double timeout = 0, bool isgetCache = false,
                     bool isCache = false);

protected:
    virtual void onLoadOk(int64_t idRequest, const std::string& text) = 0;
    virtual void onLoadErr(int64_t idRequest, const std::string& error) = 0;

private:
    // The callback that routes one request's answer here.
    std::function<void(bool ok, const std::string& text)> route(int64_t idRequest);
};

}  // namespace Myapi
