#pragma once
// The game's view of the phone's Java side: objects made by class name and called by method
// name, and proxies (game-side implementations of a Java interface) that the Java side calls
// by method name. On the phone this is JNI; on the desktop the stand-ins register their classes.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace mygame::plugin::Android {

class JavaObject;
class JavaProxy;

using JavaValue = std::variant<std::monostate, bool, int, int64_t, float, std::string, JavaObject*, JavaProxy*>;
using JavaArgs = std::vector<JavaValue>;

// An object of the Java side.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    // Calls `method` with `args`; the answer of a void method is empty.
    virtual JavaValue call(const std::string& method, const JavaArgs& args) = 0;
};

// A game-side implementation of the Java interface `javaInterface`. The Java side calls it from
// its own threads.
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~JavaProxy() = default;
    const std::string& javaInterface() const { return javaInterface_; }
    // Returns false when the interface has no method of that name and argument list.
    virtual bool invoke(const std::string& method, const JavaArgs& args) = 0;

private:
    std::string javaInterface_;
};

class JavaRuntime {
public:
    virtual ~JavaRuntime() = default;

    // The runtime in use; null until a platform installs one.
    static JavaRuntime* current() { return current_; }
    static void install(JavaRuntime* runtime) { current_ = runtime; }

    // The activity the game runs in.
    virtual JavaObject* currentActivity() = 0;
    // A new object of `className` made with `args`; null when the class is unknown.
    virtual std::unique_ptr<JavaObject> newObject(const std::string& className, const JavaArgs& args) = 0;

private:
    static inline JavaRuntime* current_ = nullptr;
};

// Typed reads of an argument; a missing or differently typed argument reads as the fallback.
template <class T>
T javaArg(const JavaArgs& args, size_t index, T fallback = T{}) {
    if (index >= args.size()) return fallback;
    if (const T* v = std::get_if<T>(&args[index])) return *v;
    return fallback;
}

}  // namespace mygame::plugin::Android
