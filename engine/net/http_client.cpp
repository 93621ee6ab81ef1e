/*
 * Sends web requests from the main thread and runs them on one worker thread. A send stores the
 * callback in Shared and hands a Transfer to the Worker, which prepares it, drives it through a
 * libcurl multi handle and posts the finished Response to the MainQueue. The posted function then
 * looks the callback up by id and runs it on the thread that drains the queue. The mutex guards
 * just the worker's two inboxes and its stop flag; the callbacks have no lock and must stay on the
 * main thread.
 */
#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/net/http.h"
#include "engine/net/transfer.h"

namespace engine::net {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

void initCurlOnce() {
    static std::once_flag once;
    // The global set-up belongs to the whole process, so several clients share this one call.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

// What the main thread keeps: the callbacks of requests whose answer has not been delivered.
// Answers posted to the queue hold it too, so they can still tell, after the client is gone,
// that nobody waits for them any more.
struct HttpClient::Shared {
    std::unordered_map<RequestId, Callback> callbacks;  // main thread only
    RequestId nextId = 1;

    void deliver(RequestId id, const Response& response) {
        auto it = callbacks.find(id);
        if (it == callbacks.end()) return;  // cancelled
        // Moved out and erased before it runs, because the callback may itself send or cancel,
        // which changes this map and could invalidate the iterator. By then pending() no longer
        // counts the request.
        Callback callback = std::move(it->second);
        callbacks.erase(it);
        // A request may be sent with an empty callback; calling an empty std::function would
        // throw.
        if (callback) callback(response);
    }
};

// The thread that drives every transfer with one libcurl multi handle.
class HttpClient::Worker {
public:
    Worker(MainQueue& queue, std::shared_ptr<Shared> shared) : queue_(queue), shared_(std::move(shared)) {
        multi_ = curl_multi_init();
        // Like a browser: a few connections per host at a time, the rest wait their turn.
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        // Started last, in the constructor body, when the mutex, the inboxes and the flag that
        // run() uses are already initialised, although they are declared after thread_.
        thread_ = std::thread([this] { run(); });
    }

    // The order matters: set the flag, wake the poll, join, and free the multi handle only when
    // the thread no longer uses it.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        // Wakes the worker from its poll; without this a new request could wait up to the poll's
        // full second. curl_multi_wakeup is the multi call libcurl allows from another thread.
        curl_multi_wakeup(multi_);
    }

    void cancel(RequestId id) {
        {
            std::lock_guard lock(mutex_);
            cancelled_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

private:
    // Each round takes the inboxes, starts new transfers, drops cancelled ones, lets libcurl work,
    // delivers what is done and sleeps. Everything but the swap runs without the lock, so the main
    // thread is not held up by network work.
    void run() {
        std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
        std::vector<std::unique_ptr<Transfer>> incoming;
        std::vector<RequestId> cancelled;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // The local vectors were cleared in the previous round, so the swap leaves empty
                // inboxes behind.
                incoming.swap(incoming_);
                cancelled.swap(cancelled_);
            }
            for (auto& transfer : incoming) {
                std::string why;
                if (!transfer->prepare(&why)) {
                    Response failed;
                    failed.error = why;
                    // A request that cannot be prepared still gets an answer, with status 0 and
                    // the reason. It never joins the multi handle and is freed when incoming is
                    // cleared.
                    deliver(transfer->id(), std::move(failed));
                    continue;
                }
                curl_multi_add_handle(multi_, transfer->handle());
                RequestId id = transfer->id();
                active.emplace(id, std::move(transfer));
            }
            incoming.clear();
            // Cancellations come after additions, so a request sent and cancelled within one round
            // is found in active and stopped. An id that is not there has already ended and is
            // skipped.
            for (RequestId id : cancelled)
                if (auto it = active.find(id); it != active.end()) {
                    curl_multi_remove_handle(multi_, it->second->handle());
                    active.erase(it);
                }
            cancelled.clear();

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                // The pointer that prepare() stored on the easy handle leads back to its Transfer.
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                // Copied first, because libcurl's message is no longer valid once its handle is
                // removed.
                CURLcode result = message->data.result;
                // The handle must leave the multi handle before the erase below, whose Transfer
                // destructor frees it.
                curl_multi_remove_handle(multi_, transfer->handle());
                deliver(transfer->id(), transfer->finish(result));
                active.erase(transfer->id());
            }
            // Sleeps until a socket is ready, a time-out is due, or add/cancel/stop wakes it.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Shutting down: what is still in flight is dropped without an answer.
        for (auto& [id, transfer] : active) curl_multi_remove_handle(multi_, transfer->handle());
    }

    void deliver(RequestId id, Response response) {
        // Only the id and the answer cross over; the callback is looked up when the queue runs
        // this, since the worker must not touch the callbacks.
        queue_.post([shared = shared_, id, response = std::move(response)] { shared->deliver(id, response); });
    }

    MainQueue& queue_;
    std::shared_ptr<Shared> shared_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<RequestId> cancelled_;
    bool stopping_ = false;
};

HttpClient::HttpClient(MainQueue& deliverTo) : shared_(std::make_shared<Shared>()) {
    initCurlOnce();
    worker_ = std::make_unique<Worker>(deliverTo, shared_);
}

HttpClient::~HttpClient() {
    // Emptying the callbacks first means that answers already queued find nobody waiting.
    // Resetting the worker then blocks until its thread has ended.
    cancelAll();
    worker_.reset();
}

RequestId HttpClient::send(Request request, Callback callback) {
    // Ids count up from 1 and are not reused, so a late answer cannot reach another request's
    // callback.
    RequestId id = shared_->nextId++;
    shared_->callbacks.emplace(id, std::move(callback));
    worker_->add(std::make_unique<Transfer>(id, std::move(request)));
    return id;
}

RequestId HttpClient::get(std::string url, double timeoutSeconds, Callback callback) {
    Request r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return send(std::move(r), std::move(callback));
}

RequestId HttpClient::post(std::string url, double timeoutSeconds, Callback callback) {
    return postBytes(std::move(url), {}, {}, timeoutSeconds, std::move(callback));
}

RequestId HttpClient::postForm(std::string url, std::string_view text, double timeoutSeconds, Callback callback) {
    // The whole text is encoded as one value, separators included: "a=1&b=2" is sent as
    // "a%3D1%26b%3D2".
    return postBytes(std::move(url), formEncode(text), "application/x-www-form-urlencoded", timeoutSeconds,
                     std::move(callback));
}

RequestId HttpClient::postBytes(std::string url, std::string bytes, std::string contentType, double timeoutSeconds,
                                Callback callback) {
    Request r;
    r.method = Request::Method::Post;
    r.url = std::move(url);
    r.body = std::move(bytes);
    r.contentType = std::move(contentType);
    r.timeoutSeconds = timeoutSeconds;
    return send(std::move(r), std::move(callback));
}

RequestId HttpClient::postMultipart(std::string url, const std::map<std::string, std::string>& fields,
                                    const std::map<std::string, std::string>& files, double timeoutSeconds,
                                    Callback callback) {
    Request r;
    r.method = Request::Method::Post;
    r.url = std::move(url);
    // The parts go out in key order, as the maps hold them. With both maps empty multipart() is
    // false, and the request goes out as a plain POST with an empty body.
    r.fields.assign(fields.begin(), fields.end());
    r.files.assign(files.begin(), files.end());
    r.timeoutSeconds = timeoutSeconds;
    return send(std::move(r), std::move(callback));
}

void HttpClient::cancel(RequestId id) {
    // The worker is told only if the callback was still waiting, so an unknown, delivered or
    // already cancelled id does nothing. The callback is gone at once, while the transfer itself
    // stops a little later.
    if (shared_->callbacks.erase(id)) worker_->cancel(id);
}

void HttpClient::cancelAll() {
    for (const auto& [id, callback] : shared_->callbacks) worker_->cancel(id);
    shared_->callbacks.clear();
}

size_t HttpClient::pending() const { return shared_->callbacks.size(); }

}  // namespace engine::net
