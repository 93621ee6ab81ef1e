#pragma once
// Plain structs to and from JSON objects. A struct lists its fields once, in the order they are
// written:
//
//     struct StageData {
//         int stage = 1;
//         int level = 1;
//         static void fields(engine::json::Record<StageData>& r) {
//             r("stage", &StageData::stage)("level", &StageData::level);
//         }
//     };
//     std::string text = engine::json::write(StageData{1, 0});   // {"stage":1,"level":0}
//     StageData data;
//     bool ok = engine::json::read(text, data, &why);
//
// Reading: an absent or null member keeps the field's value; integer fields take integers, reals
// and digit strings (json::toInteger); a value of another type, or out of the field's range,
// fails the read with the member's path in `why`. Members the struct does not list are ignored.
// Field types: bool, integers, enums, float, double, std::string, Json, std::vector, std::map
// with string keys, and other records.
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/json.h"

namespace engine::json {

template <class T>
class Record;

template <class T>
concept IsRecord = requires(Record<T>& r) { T::fields(r); };

template <class M, class Enable = void>
struct Codec;

// Reading state shared by nested codecs: the first failure wins and names its path.
struct ReadContext {
    std::string path;
    std::string error;
    bool failed() const { return !error.empty(); }
    void fail(const std::string& problem) {
        if (error.empty()) error = (path.empty() ? std::string("value") : path) + ": " + problem;
    }
    // Appends a member name to the path; the caller cuts the path back to its old length after.
    void enter(std::string_view member) {
        if (!path.empty()) path += '.';
        path += member;
    }
    std::string expected(const char* what, const Json& got) const {
        return std::string("expected ") + what + ", got " + typeName(got);
    }
};

template <class T>
class Record {
public:
    static Record writer(const T& from, Json& to) { return Record(&from, nullptr, &to, nullptr, nullptr); }
    static Record reader(const Json& from, T& to, ReadContext& ctx) { return Record(nullptr, &from, nullptr, &to, &ctx); }

    template <class M>
    Record& operator()(const char* name, M T::*member) {
        if (out_) {
            Codec<M>::write(in_->*member, (*out_)[name]);
        } else if (ctx_ && !ctx_->failed()) {
            auto it = src_->find(name);
            if (it != src_->end() && !it->is_null()) {
                size_t length = ctx_->path.size();
                ctx_->enter(name);
                Codec<M>::read(*it, dst_->*member, *ctx_);
                ctx_->path.resize(length);
            }
        }
        return *this;
    }

private:
    Record(const T* in, const Json* src, Json* out, T* dst, ReadContext* ctx)
        : in_(in), src_(src), out_(out), dst_(dst), ctx_(ctx) {}
    const T* in_;
    const Json* src_;
    Json* out_;
    T* dst_;
    ReadContext* ctx_;
};

template <>
struct Codec<bool> {
    static void write(bool v, Json& j) { j = v; }
    static void read(const Json& j, bool& v, ReadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            ctx.fail(ctx.expected("true or false", j));
    }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void write(M v, Json& j) { j = v; }
    static void read(const Json& j, M& v, ReadContext& ctx) {
        auto n = toInteger(j);
        if (!n) return ctx.fail(ctx.expected("an integer", j));
        if (!std::in_range<M>(*n)) return ctx.fail("integer " + std::to_string(*n) + " is out of range");
        v = static_cast<M>(*n);
    }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
    using Underlying = std::underlying_type_t<M>;
    static void write(M v, Json& j) { j = static_cast<Underlying>(v); }
    static void read(const Json& j, M& v, ReadContext& ctx) {
        Underlying n = static_cast<Underlying>(v);
        Codec<Underlying>::read(j, n, ctx);
        v = static_cast<M>(n);
    }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void write(M v, Json& j) {
        if constexpr (std::is_same_v<M, float>)
            j = widenFloat(v);
        else
            j = v;
    }
    static void read(const Json& j, M& v, ReadContext& ctx) {
        if (j.is_number())
            v = static_cast<M>(j.get<double>());
        else
            ctx.fail(ctx.expected("a number", j));
    }
};

template <>
struct Codec<std::string> {
    static void write(const std::string& v, Json& j) { j = v; }
    static void read(const Json& j, std::string& v, ReadContext& ctx) {
        if (j.is_string())
            v = j.get_ref<const std::string&>();
        else
            ctx.fail(ctx.expected("a string", j));
    }
};

template <>
struct Codec<Json> {
    static void write(const Json& v, Json& j) { j = v; }
    static void read(const Json& j, Json& v, ReadContext&) { v = j; }
};

template <class E>
struct Codec<std::vector<E>> {
    static void write(const std::vector<E>& v, Json& j) {
        j = Json::array();
        for (const E& e : v) Codec<E>::write(e, j.emplace_back());
    }
    static void read(const Json& j, std::vector<E>& v, ReadContext& ctx) {
        if (!j.is_array()) return ctx.fail(ctx.expected("an array", j));
        std::vector<E> items(j.size());
        size_t length = ctx.path.size();
        for (size_t i = 0; i < items.size() && !ctx.failed(); ++i) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + to_string(i).
            ctx.path += '[';
            ctx.path += std::to_string(i);
            ctx.path += ']';
            if (!j[i].is_null()) Codec<E>::read(j[i], items[i], ctx);
            ctx.path.resize(length);
        }
        if (!ctx.failed()) v = std::move(items);
    }
};

template <class E>
struct Codec<std::map<std::string, E>> {
    static void write(const std::map<std::string, E>& v, Json& j) {
        j = Json::object();
        for (const auto& [key, e] : v) Codec<E>::write(e, j[key]);
    }
    static void read(const Json& j, std::map<std::string, E>& v, ReadContext& ctx) {
        if (!j.is_object()) return ctx.fail(ctx.expected("an object", j));
        std::map<std::string, E> items;
        size_t length = ctx.path.size();
        for (const auto& [key, e] : j.items()) {
            ctx.enter(key);
            E& item = items[key];
            if (!e.is_null()) Codec<E>::read(e, item, ctx);
            ctx.path.resize(length);
            if (ctx.failed()) return;
        }
        v = std::move(items);
    }
};

template <IsRecord R>
struct Codec<R> {
    static void write(const R& v, Json& j) {
        j = Json::object();
        Record<R> r = Record<R>::writer(v, j);
        R::fields(r);
    }
    static void read(const Json& j, R& v, ReadContext& ctx) {
        if (!j.is_object()) return ctx.fail(ctx.expected("an object", j));
        Record<R> r = Record<R>::reader(j, v, ctx);
        R::fields(r);
    }
};

template <IsRecord R>
Json toJson(const R& record) {
    Json j;
    Codec<R>::write(record, j);
    return j;
}

// Fills `record` from `j`; on failure returns false with the reason in `why` and leaves `record` as it was.
template <IsRecord R>
bool fromJson(const Json& j, R& record, std::string* why = nullptr) {
    ReadContext ctx;
    R read = record;
    Codec<R>::read(j, read, ctx);
    if (ctx.failed()) {
        if (why) *why = ctx.error;
        return false;
    }
    record = std::move(read);
    return true;
}

template <IsRecord R>
std::string write(const R& record) {
    return write(toJson(record));
}

template <IsRecord R>
bool read(std::string_view text, R& record, std::string* why = nullptr) {
    std::optional<Json> j = parse(text, why);
    return j && fromJson(*j, record, why);
}

}  // namespace engine::json
