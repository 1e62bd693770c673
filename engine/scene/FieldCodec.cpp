#include "engine/scene/FieldCodec.h"

#include <cstdio>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace eng {

static float Number(const nlohmann::json& j) {
    if (!j.is_number()) throw BindError("expected numbers");
    return j.get<float>();
}

void FieldCodec<Vec2>::Read(const nlohmann::json& j, BindContext&, Vec2& out) {
    if (!j.is_array() || j.size() != 2) throw BindError("expected [x, y]");
    out = {Number(j[0]), Number(j[1])};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& j, BindContext&, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw BindError("expected [x, y] or [x, y, z]");
    out = {Number(j[0]), Number(j[1]), j.size() == 3 ? Number(j[2]) : 0.0f};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, BindContext&, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                  : s.size() == 9 ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4
                                  : false;
        if (!ok) throw BindError("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) throw BindError("expected a colour");
    out = {Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
}

Object* BindContext::ResolvePath(const std::string& path, Object* from, Object* scope) const {
    const bool relative = path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..";
    Object* base = relative && from ? from : scope ? scope : _root;
    Object* found = base ? base->Find(path) : nullptr;
    if (!found) throw BindError("no object at path '" + path + "'");
    return found;
}

const void* BindContext::FindAsset(std::type_index type, const std::string& name) const {
    if (_validateOnly) return nullptr;
    const AssetLookup* lookup = _scene.Find<AssetLookup>();
    const void* asset = lookup ? lookup->Find(type, name) : nullptr;
    if (!asset) throw BindError("unknown " + (lookup ? lookup->KindOf(type) : std::string("asset")) + " '" + name + "'");
    return asset;
}

}  // namespace eng
