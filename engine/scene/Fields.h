#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

namespace eng {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, BindContext&)> apply;
};

// A handler a template may name (a button's click, an animation event), known before any object
// is made, so that a template naming one that does not exist fails when it loads.
struct MessageInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct Description {
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;
};

// The fields a component type exposes to templates:
//   static void Describe(eng::Fields<ArcherRole>& f) { f.Inherit<RoleBase>(); f.Field("HurtRatio", &ArcherRole::HurtRatio); }
template <class T>
class Fields {
public:
    template <class C, class V>
        requires std::is_base_of_v<C, T>
    Fields& Field(std::string name, V C::*member) {
        _infos.push_back({std::move(name), [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
                              FieldCodec<V>::Read(j, ctx, static_cast<C&>(static_cast<T&>(c)).*member);
                          }});
        return *this;
    }

    // A field set through a setter (values only, not references).
    template <class C, class V>
        requires std::is_base_of_v<C, T>
    Fields& Property(std::string name, void (C::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        _infos.push_back({std::move(name), [setter](Component& c, const nlohmann::json& j, BindContext& ctx) {
                              Value v{};
                              FieldCodec<Value>::Read(j, ctx, v);
                              (static_cast<C&>(static_cast<T&>(c)).*setter)(v);
                          }});
        return *this;
    }

    // A field the component reads itself, with the binding context: for structures whose checks
    // need its object or the finished tree (animation clips name paths below the component).
    template <class C>
        requires std::is_base_of_v<C, T>
    Fields& Custom(std::string name, void (C::*read)(const nlohmann::json&, BindContext&)) {
        _infos.push_back({std::move(name), [read](Component& c, const nlohmann::json& j, BindContext& ctx) {
                              (static_cast<C&>(static_cast<T&>(c)).*read)(j, ctx);
                          }});
        return *this;
    }

    // A field reached through a function: for values kept in arrays or nested members.
    template <class V>
    Fields& Access(std::string name, V& (*access)(T&)) {
        _infos.push_back({std::move(name), [access](Component& c, const nlohmann::json& j, BindContext& ctx) {
                              FieldCodec<V>::Read(j, ctx, access(static_cast<T&>(c)));
                          }});
        return *this;
    }

    // A handler by name: f.Message("StartGame", &StartView::StartGame).
    template <class C>
        requires std::is_base_of_v<C, T>
    Fields& Message(std::string name, void (C::*method)()) {
        _messages.push_back({std::move(name), [method](Component& c) { (static_cast<C&>(static_cast<T&>(c)).*method)(); }});
        return *this;
    }

    // Takes over every field and handler a base class describes.
    template <class B>
        requires std::is_base_of_v<B, T>
    Fields& Inherit() {
        Fields<B> base;
        B::Describe(base);
        for (auto& info : base.Infos()) _infos.push_back(info);
        for (auto& message : base.Messages()) _messages.push_back(message);
        return *this;
    }

    const std::vector<FieldInfo>& Infos() const { return _infos; }
    const std::vector<MessageInfo>& Messages() const { return _messages; }

private:
    std::vector<FieldInfo> _infos;
    std::vector<MessageInfo> _messages;
};

}  // namespace eng
