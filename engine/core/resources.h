#pragma once
// Resources by the game's paths ("Level/Stage 7", "Weapon/AG_043"), loaded from the content
// folder once and cached. Each kind of resource has a `ResourceLoader<T>` that reads it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Resources;

// Specialise for each resource kind:
//   static std::shared_ptr<T> load(Resources&, const std::string& path);
// returning null when there is no such resource and throwing ContentError when it is broken.
template <class T>
struct ResourceLoader;

class Resources {
public:
    explicit Resources(std::string contentDir = {}) : contentDir_(std::move(contentDir)) {}

    const std::string& contentDir() const { return contentDir_; }
    void setContentDir(std::string dir);

    // The resource, or null when there is none by that path. A broken one throws ContentError.
    template <class T>
    std::shared_ptr<const T> load(const std::string& path) {
        Key key{typeid(T), path};
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
        if (!loading_.insert(key).second) return nullptr;  // a cycle: the caller resolves later
        std::shared_ptr<T> loaded;
        try {
            loaded = ResourceLoader<T>::load(*this, path);
        } catch (...) {
            loading_.erase(key);
            throw;
        }
        loading_.erase(key);
        if (loaded) cache_.emplace(key, loaded);
        return loaded;
    }
    // Whether `path` is being loaded now (a reference back to it is a cycle).
    template <class T>
    bool isLoading(const std::string& path) const { return loading_.count(Key{typeid(T), path}) != 0; }
    template <class T>
    void put(const std::string& path, std::shared_ptr<T> resource) { cache_[Key{typeid(T), path}] = std::move(resource); }
    void clear() { cache_.clear(); }

    // The file of a resource path with one of the given extensions (".json"), or empty.
    std::string findFile(const std::string& path, std::initializer_list<std::string_view> extensions) const;
    // Every resource path under a folder of the content ("Level"), without extensions, sorted.
    std::vector<std::string> list(const std::string& folder, std::string_view extension) const;

    // Template importers: a file with this extension is turned into template JSON.
    using Importer = std::function<Json(const std::string& text, const std::string& file)>;
    void registerImporter(std::string extension, Importer importer);
    const std::unordered_map<std::string, Importer>& importers() const { return importers_; }

    // The whole of a regular file of at most kMaxTextFileBytes (bounded_file.h); throws
    // ContentError naming the file.
    static std::string readFile(const std::string& file);
    // The file's JSON; a file that cannot be read or is not JSON throws ContentError.
    static Json readJson(const std::string& file);

    // The layer names that content refers to.
    const Layers& layers() const { return layers_ ? *layers_ : defaultLayers(); }
    void setLayers(const Layers* layers) { layers_ = layers; }

private:
    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.type.hash_code() ^ std::hash<std::string>()(k.path); }
    };
    static const Layers& defaultLayers();
    std::string contentDir_;
    const Layers* layers_ = nullptr;
    std::unordered_map<Key, std::shared_ptr<const void>, KeyHash> cache_;
    std::unordered_set<Key, KeyHash> loading_;
    std::unordered_map<std::string, Importer> importers_;
};

// A field that names another resource by path; loaded when the template is compiled.
template <class T>
class ResourceRef {
public:
    ResourceRef() = default;
    ResourceRef(std::string path, std::shared_ptr<const T> resource)
        : path_(std::move(path)), resource_(std::move(resource)) {}
    const std::string& path() const { return path_; }
    // Null when the path is empty; a reference that closed a cycle is resolved on first use.
    const T* get(Resources& resources) const {
        if (!resource_ && !path_.empty()) resource_ = resources.load<T>(path_);
        return resource_.get();
    }
    const T* get() const;
    explicit operator bool() const { return !path_.empty(); }

private:
    std::string path_;
    mutable std::shared_ptr<const T> resource_;
};

}  // namespace engine
