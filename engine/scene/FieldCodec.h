#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace eng {

class Object;
class Scene;
struct ComponentEntry;

// A template value that does not fit its field.
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Looks up named assets (sprites, templates, clips) for template fields of type `const A*`.
class AssetLookup {
public:
    template <class A>
    void Provide(std::string kind, std::function<const A*(const std::string&)> find) {
        _finders[typeid(A)] = [find](const std::string& n) -> const void* { return find(n); };
        _kinds[typeid(A)] = std::move(kind);
        _generation = NextGeneration();
    }
    template <class A>
    const A* Find(const std::string& name) const {
        return static_cast<const A*>(Find(typeid(A), name));
    }
    const void* Find(std::type_index type, const std::string& name) const {
        auto it = _finders.find(type);
        return it == _finders.end() ? nullptr : it->second(name);
    }
    bool Provides(std::type_index type) const { return _finders.count(type) > 0; }
    std::string KindOf(std::type_index type) const {
        auto it = _kinds.find(type);
        return it == _kinds.end() ? "asset" : it->second;
    }
    // Changes whenever a finder does, and is never the same for two lookups: what was found
    // under one generation may be kept until it changes.
    std::uint64_t Generation() const { return _generation; }

private:
    static std::uint64_t NextGeneration();

    std::uint64_t _generation = NextGeneration();
    std::unordered_map<std::type_index, std::function<const void*(const std::string&)>> _finders;
    std::unordered_map<std::type_index, std::string> _kinds;
};

// State of one template instantiation: the root for paths, deferred reference binding.
class BindContext {
public:
    BindContext(Scene& scene, std::string templateName, bool validateOnly)
        : _scene(scene), _templateName(std::move(templateName)), _validateOnly(validateOnly) {}

    Scene& GetScene() const { return _scene; }
    const std::string& TemplateName() const { return _templateName; }
    // Validation checks shapes and paths but does not require assets to be loaded yet.
    bool ValidateOnly() const { return _validateOnly; }
    void SetRoot(Object* root) { _root = root; }
    Object* Root() const { return _root; }

    // The object at `path` below `scope` (the template's root when null; "." is that object), or
    // below `from` when the path starts with "./" or "../"; throws when absent.
    Object* ResolvePath(const std::string& path, Object* from = nullptr, Object* scope = nullptr) const;
    // The root of the instance being read (a helmet inside an enemy), or null for the template's.
    void SetScope(Object* scope) { _scope = scope; }
    Object* Scope() const { return _scope; }
    // The object whose fields are being read, for paths relative to it.
    void SetCurrentObject(Object* object) { _current = object; }
    Object* CurrentObject() const { return _current; }
    // The component entry whose fields are being read, when a template build reads them.
    void SetCurrentEntry(const ComponentEntry* entry) { _entry = entry; }
    const ComponentEntry* CurrentEntry() const { return _entry; }
    const void* FindAsset(std::type_index type, const std::string& name) const;
    // Stays the same for as long as FindAsset gives the same answers (see BuildMemo).
    std::uint64_t AssetsKey() const;

    // References are bound once the whole tree exists. Each is labelled with the field that
    // asked for it, by pointers: the text is made only for one that fails.
    struct Deferred {
        std::function<void()> bind;
        const Object* object = nullptr;  // null: not labelled
        const std::string* component = nullptr;
        const std::string* field = nullptr;
    };
    void Defer(std::function<void()> bind) { _deferred.push_back({std::move(bind)}); }
    // A list to keep them in, with room left by an earlier build (an enemy asks for dozens).
    void AdoptRoom(std::vector<Deferred> room) {
        room.clear();
        _deferred = std::move(room);
    }
    std::size_t PendingCount() const { return _deferred.size(); }
    void LabelDeferred(std::size_t from, const Object* object, const std::string& component, const std::string& field) {
        for (std::size_t i = from; i < _deferred.size(); ++i)
            if (!_deferred[i].object) _deferred[i].object = object, _deferred[i].component = &component, _deferred[i].field = &field;
    }
    std::vector<Deferred> TakeDeferred() { return std::move(_deferred); }

private:
    Scene& _scene;
    std::string _templateName;
    bool _validateOnly;
    Object* _root = nullptr;
    Object* _current = nullptr;
    Object* _scope = nullptr;
    const ComponentEntry* _entry = nullptr;
    std::vector<Deferred> _deferred;
};

// Enumerations may be written by name when they specialise this.
template <class E>
struct EnumNames {
    static constexpr bool kDefined = false;
};

// Reads one template value into a field of type T; throws BindError when it does not fit.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, BindContext&, bool& out) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int>() != 0;
        else throw BindError("expected true or false");
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, BindContext&, T& out) {
        if (!j.is_number()) throw BindError("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) throw BindError("expected a whole number");
        }
        out = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, BindContext&, std::string& out) {
        if (!j.is_string()) throw BindError("expected a string");
        out = j.get<std::string>();
    }
};

// Raw JSON, for components that read a structure of their own (animation clips and the like).
template <>
struct FieldCodec<nlohmann::json> {
    static void Read(const nlohmann::json& j, BindContext&, nlohmann::json& out) { out = j; }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, BindContext&, Vec2& out);
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, BindContext&, Vec3& out);
};
template <>
struct FieldCodec<Color> {
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    static void Read(const nlohmann::json& j, BindContext&, Color& out);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, BindContext&, E& out) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return;
        }
        if constexpr (EnumNames<E>::kDefined) {
            if (j.is_string()) {
                for (auto& [value, name] : EnumNames<E>::kNames)
                    if (name == j.get<std::string>()) {
                        out = value;
                        return;
                    }
                throw BindError("unknown value '" + j.get<std::string>() + "'");
            }
        }
        throw BindError("expected an enumeration value");
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const nlohmann::json& j, BindContext& ctx, std::vector<V>& out) {
        if (!j.is_array()) throw BindError("expected a list");
        out.clear();
        out.resize(j.size());  // sized first: deferred references write into the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::Read(j[i], ctx, out[i]);
            } catch (const BindError& e) {
                throw BindError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
};

// Named assets: `const Sprite*`, `const Template*`, `const AudioClip*` ...
template <class A>
struct FieldCodec<const A*> {
    static void Read(const nlohmann::json& j, BindContext& ctx, const A*& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) throw BindError("expected an asset name");
        const std::string name = j.get<std::string>();
        out = name.empty() ? nullptr : static_cast<const A*>(ctx.FindAsset(typeid(A), name));
    }
};

template <class T>
T* FindOn(Object* object);  // defined in FieldCodecRef.h

// References to objects or components inside the same template, by path from its root.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, BindContext& ctx, Ref<T>& out) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) throw BindError("expected a path inside the template");
        // The template outlives its build: the path is read where it is written, not copied.
        const std::string* path = &j.get_ref<const std::string&>();
        BindContext* c = &ctx;
        Object* from = ctx.CurrentObject();
        Object* scope = ctx.Scope();
        ctx.Defer([c, path, from, scope, &out] {
            Object* o = c->ResolvePath(*path, from, scope);
            T* target = FindOn<T>(o);
            if (!target) throw BindError("'" + *path + "' has no " + TypeLabel());
            out = target;
        });
    }
    static std::string TypeLabel();
};

}  // namespace eng
