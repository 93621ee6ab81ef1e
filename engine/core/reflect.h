#pragma once
// Fields that content can set, registered once per component class next to the class:
//
//     class HealthController : public engine::Component {
//     public:
//         using Super = engine::Component;
//         float maxHealth = 5;
//         engine::Ref<engine::Transform> pivot;
//         static void reflect(engine::Fields<HealthController>& f) {
//             f("maxHealth", &HealthController::maxHealth, {.min = 0, .unit = "hp", .about = "hit points when full"})
//              ("pivot", &HealthController::pivot);
//         }
//     };
//     engine::ClassRegistry::add<HealthController>("HealthController");   // in the module's type list
//
// A class that names `Super` inherits the fields its base registered. Template values are parsed
// and checked once, when the template is compiled; instantiating only copies them in. The hints a
// field carries (range, unit, description) are what docs/CONTENT_FIELDS.md shows content authors;
// a number outside the range is a ContentError.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quat.h"

namespace engine {

// Where a value is being read: for messages and for references inside the template.
struct BindContext {
    Resources& resources;
    const Layers& layers;
    std::string file;
    std::string place;
    // Resolves a path from the template root ("" is the root) to a node, relative to `node`;
    // returns false when no node has that path.
    std::function<bool(std::string_view path, int& relative)> findNode;
    int node = 0;

    [[noreturn]] void fail(const std::string& problem) const { throw ContentError(file, place, problem); }
};

// The objects of one instantiation, for resolving references.
struct InstanceContext {
    GameObject* const* objects;
    int node;
};

// Turns a JSON value into a member's value (`bind`, at compile time) and the bound form into the
// value for one instance (`resolve`). Specialise for new field types.
template <class M, class Enable = void>
struct FieldCodec;

const char* jsonTypeName(const Json& j);

// Whole numbers must fit the member's type: a value it cannot hold is not silently cut.
template <class M>
M boundedWholeNumber(const Json& j, BindContext& ctx) {
    using Limits = std::numeric_limits<M>;
    auto outside = [&](const std::string& written) -> M {
        ctx.fail(written + " is outside the whole numbers this field holds (" + std::to_string(Limits::min()) +
                 " to " + std::to_string(Limits::max()) + ")");
    };
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(Limits::max())) return outside(std::to_string(v));
        return static_cast<M>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < static_cast<long long>(Limits::min()) ||
            (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(Limits::max())))
            return outside(std::to_string(v));
        return static_cast<M>(v);
    }
    double d = j.get<double>();
    if (d != std::trunc(d)) ctx.fail(std::string("expected a whole number, got ") + jsonTypeName(j));
    if (d < static_cast<double>(Limits::min()) || d >= std::ldexp(1.0, Limits::digits)) return outside(j.dump());
    return static_cast<M>(d);
}

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M>>> {
    using Bound = M;
    static M bind(const Json& j, BindContext& ctx) {
        if constexpr (std::is_same_v<M, bool>) {
            if (!j.is_boolean()) ctx.fail(std::string("expected true or false, got ") + jsonTypeName(j));
            return j.get<bool>();
        } else if constexpr (std::is_integral_v<M>) {
            if (!j.is_number()) ctx.fail(std::string("expected a whole number, got ") + jsonTypeName(j));
            return boundedWholeNumber<M>(j, ctx);
        } else {
            if (!j.is_number()) ctx.fail(std::string("expected a number, got ") + jsonTypeName(j));
            return j.get<M>();
        }
    }
    static M resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() {
        if constexpr (std::is_same_v<M, bool>) return "true or false";
        else if constexpr (std::is_integral_v<M>) return "whole number";
        else return "number";
    }
};

template <>
struct FieldCodec<std::string> {
    using Bound = std::string;
    static std::string bind(const Json& j, BindContext& ctx);
    static const std::string& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "string"; }
};

template <>
struct FieldCodec<Vec2> {
    using Bound = Vec2;
    static Vec2 bind(const Json& j, BindContext& ctx);
    static Vec2 resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "[x, y]"; }
};

template <>
struct FieldCodec<Vec3> {
    using Bound = Vec3;
    static Vec3 bind(const Json& j, BindContext& ctx);
    static Vec3 resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "[x, y, z]"; }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quat> {
    using Bound = Quat;
    static Quat bind(const Json& j, BindContext& ctx) { return Quat::euler(FieldCodec<Vec3>::bind(j, ctx)); }
    static Quat resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "[x, y, z] degrees"; }
};

// [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB", "#RRGGBBAA" or a colour name.
template <>
struct FieldCodec<Color> {
    using Bound = Color;
    static Color bind(const Json& j, BindContext& ctx);
    static Color resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "colour"; }
};

// [[time, value], ...] or [{"time":..,"value":..,"in":..,"out":..}, ...].
template <>
struct FieldCodec<Curve> {
    using Bound = Curve;
    static Curve bind(const Json& j, BindContext& ctx);
    static const Curve& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "curve keys"; }
};

// Enumerations are written by name. Declare the names next to the enumeration:
//     enum class GameMode { Normal, Tutorial, Collection, Boss };
//     ENGINE_ENUM(GameMode, "Normal", "Tutorial", "Collection", "Boss")
#define ENGINE_ENUM(Enum, ...)                                              \
    inline std::span<const char* const> engineEnumNames(Enum) {             \
        static const char* const names[] = {__VA_ARGS__};                   \
        return names;                                                       \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { engineEnumNames(e); };

// The name of an enumeration value, or its number when it has none.
template <NamedEnum E>
std::string enumName(E value) {
    auto names = engineEnumNames(E{});
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
struct FieldCodec<E> {
    using Bound = E;
    static E bind(const Json& j, BindContext& ctx) {
        auto names = engineEnumNames(E{});
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) return static_cast<E>(i);
            ctx.fail("unknown value \"" + s + "\" (one of: " + known(names) + ")");
        }
        if (j.is_number_integer()) {
            // A number is taken only where it names a value: anything else would be cast blindly.
            if (j.is_number_unsigned() || j.get<long long>() >= 0) {
                auto n = j.get<unsigned long long>();
                if (n < names.size()) return static_cast<E>(n);
            }
            ctx.fail(j.dump() + " is not a value here (0 to " + std::to_string(names.size() - 1) + ": " + known(names) +
                     ")");
        }
        ctx.fail(std::string("expected a name, got ") + jsonTypeName(j));
    }
    static E resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "one of " + known(engineEnumNames(E{})); }

private:
    static std::string known(std::span<const char* const> names) {
        std::string out;
        for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
        return out;
    }
};

// A layer mask: a list of layer names (a number is still read, as the mask's bits).
struct LayerMaskField {
    LayerMask bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};
template <>
struct FieldCodec<LayerMaskField> {
    using Bound = LayerMaskField;
    static LayerMaskField bind(const Json& j, BindContext& ctx);
    static LayerMaskField resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "[layer names]"; }
};

// References to objects of the same template, by path from its root ("" or "." is the root).
template <class C>
struct FieldCodec<Ref<C>> {
    struct Bound {
        int relative = 0;
        bool null = true;
    };
    static Bound bind(const Json& j, BindContext& ctx) {
        if (j.is_null()) return {};
        if (!j.is_string()) ctx.fail(std::string("expected a path in the template, got ") + jsonTypeName(j));
        int rel = 0;
        const std::string& path = j.get_ref<const std::string&>();
        if (!ctx.findNode(path, rel)) ctx.fail("no object at path \"" + path + "\" in this template");
        return {rel, false};
    }
    static Ref<C> resolve(const Bound& b, const InstanceContext& ctx) {
        if (b.null) return {};
        GameObject* target = ctx.objects[ctx.node + b.relative];
        if constexpr (std::is_same_v<C, GameObject>) return Ref<C>(target);
        else if constexpr (std::is_same_v<C, Transform>) return Ref<C>(&target->transform());
        else return Ref<C>(target->getComponent<C>());
    }
    static std::string written() { return "path in the template"; }
};

// References to other resources by path; they are loaded when this template is compiled.
template <class T>
struct FieldCodec<ResourceRef<T>> {
    using Bound = ResourceRef<T>;
    static Bound bind(const Json& j, BindContext& ctx) {
        if (j.is_null()) return {};
        if (!j.is_string()) ctx.fail(std::string("expected a resource path, got ") + jsonTypeName(j));
        std::string path = j.get<std::string>();
        if (ctx.resources.isLoading<T>(path)) return Bound(path, nullptr);  // a cycle; resolved on first use
        auto res = ctx.resources.load<T>(path);
        if (!res) ctx.fail("no resource \"" + path + "\"");
        return Bound(path, res);
    }
    static const Bound& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "resource path"; }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    using Bound = std::vector<typename FieldCodec<X>::Bound>;
    static Bound bind(const Json& j, BindContext& ctx) {
        if (!j.is_array()) ctx.fail(std::string("expected a list, got ") + jsonTypeName(j));
        Bound out;
        out.reserve(j.size());
        std::string base = ctx.place;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.place = base + "[" + std::to_string(i) + "]";
            out.push_back(FieldCodec<X>::bind(j[i], ctx));
        }
        ctx.place = base;
        return out;
    }
    static std::vector<X> resolve(const Bound& b, const InstanceContext& ctx) {
        std::vector<X> out;
        out.reserve(b.size());
        for (const auto& v : b) out.push_back(FieldCodec<X>::resolve(v, ctx));
        return out;
    }
    static std::string written() { return "list of " + FieldCodec<X>::written(); }
};

// One field's value, checked and ready to be copied into instances.
struct BoundValue {
    virtual ~BoundValue() = default;
    virtual void apply(Component& c, const InstanceContext& ctx) const = 0;
};

// What content authors are told about a field, and the range its numbers keep:
//     f("fovDistance", &BaseCharacter::fovDistance, {.min = 0, .unit = "m", .about = "how far it sees targets"})
struct FieldHint {
    std::optional<double> min, max;
    const char* unit = "";
    const char* about = "";
};

struct FieldInfo {
    std::string name;
    std::string written;  // how content writes the value ("number", "[x, y, z]", "one of A, B")
    FieldHint hint;
    virtual ~FieldInfo() = default;
    virtual std::shared_ptr<const BoundValue> bind(const Json& value, BindContext& ctx) const = 0;
};

template <class M>
inline constexpr bool kNumberField = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

// A field's range as content authors read it: "0 to 1", ">= 0", "<= 5", or "" when it has none.
std::string rangeText(const FieldHint& hint);
// Fails when a number lies outside the field's range.
void checkRange(double value, const FieldHint& hint, BindContext& ctx);

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(Component);  // the `Super` it inherits fields from
    Component* (*create)() = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const auto& f : fields)
            if (f->name == fieldName) return f.get();
        return nullptr;
    }
};

template <class T>
class Fields {
public:
    explicit Fields(ClassInfo& info) : info_(info) {}

    template <class M, class B>
    Fields& operator()(const char* name, M B::*member, FieldHint hint = {}) {
        static_assert(std::is_base_of_v<B, T>, "the member must belong to the class or a base");
        struct Value final : BoundValue {
            M B::*member;
            typename FieldCodec<M>::Bound bound;
            Value(M B::*m, typename FieldCodec<M>::Bound b) : member(m), bound(std::move(b)) {}
            void apply(Component& c, const InstanceContext& ctx) const override {
                static_cast<B&>(static_cast<T&>(c)).*member = FieldCodec<M>::resolve(bound, ctx);
            }
        };
        struct Field final : FieldInfo {
            M B::*member;
            std::shared_ptr<const BoundValue> bind(const Json& value, BindContext& ctx) const override {
                auto bound = FieldCodec<M>::bind(value, ctx);
                if constexpr (kNumberField<M>) checkRange(static_cast<double>(bound), hint, ctx);
                return std::make_shared<Value>(member, std::move(bound));
            }
        };
        if (!kNumberField<M> && (hint.min || hint.max))
            throw std::logic_error(std::string("field \"") + name + "\" of " + info_.name +
                                   " is not a number and has no range");
        auto f = std::make_unique<Field>();
        f->name = name;
        f->written = FieldCodec<M>::written();
        f->hint = hint;
        f->member = member;
        for (auto& existing : info_.fields)
            if (existing->name == name) {
                existing = std::move(f);  // a subclass may register a field again
                return *this;
            }
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    ClassInfo& info_;
};

struct ClassRegistry {
    template <class T>
    static ClassInfo& add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (requires { typename T::Super; }) info->base = typeid(typename T::Super);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return static_cast<Component*>(new T()); };
        reflectChain<T>(*info);
        return insert(std::move(info));
    }
    static const ClassInfo* find(std::string_view name);
    static const ClassInfo* find(std::type_index type);
    static std::vector<const ClassInfo*> all();

private:
    template <class T>
    static void reflectChain(ClassInfo& info) {
        if constexpr (requires { typename T::Super; }) {
            if constexpr (!std::is_same_v<typename T::Super, Component>) {
                reflectChain<typename T::Super>(info);
            }
        }
        if constexpr (requires(Fields<T>& f) { T::reflect(f); }) {
            Fields<T> f(info);
            T::reflect(f);
        }
    }
    static ClassInfo& insert(std::unique_ptr<ClassInfo> info);
};

// Registers the engine's own core components (Transform has no fields of its own: its values
// are the node's position, rotation and scale).
void registerCoreTypes();

}  // namespace engine
