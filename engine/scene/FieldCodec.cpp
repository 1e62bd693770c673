/*
 * Reads vectors and colours from template JSON, and resolves the object paths and asset names that
 * other fields hold. The readers throw BindError on a wrong shape. Paths go through ResolvePath,
 * which reference fields call from their deferred binding; asset names go through FindAsset, and
 * AssetsKey numbers the state of the lookup that answers them.
 */
#include "engine/scene/FieldCodec.h"

#include <atomic>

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

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", every digit a hex digit; false for anything else.
bool ReadHexColor(const std::string& s, int (&bytes)[4]) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    bytes[3] = 255;
    // Walks the digit pairs after the '#': 7 characters give i = 0 to 2 and leave alpha at 255, 9
    // give i = 0 to 3. In "#FF8000" the second pair, 80, becomes 8 * 16 + 0 = 128.
    for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        const int high = HexDigit(s[1 + 2 * i]), low = HexDigit(s[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        bytes[i] = high * 16 + low;
    }
    return true;
}

}  // namespace

void FieldCodec<Color>::Read(const nlohmann::json& j, BindContext&, Color& out) {
    if (j.is_string()) {
        int b[4];
        if (!ReadHexColor(j.get_ref<const std::string&>(), b))
            throw BindError("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = Color::FromBytes(b[0], b[1], b[2], b[3]);
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) throw BindError("expected a colour");
    out = {Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
}

Object* BindContext::ResolvePath(const std::string& path, Object* from, Object* scope) const {
    const bool relative = path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..";
    // A relative path starts at from, any other at scope, or at the root when scope is null. A
    // relative path without a from falls back the same way.
    Object* base = relative && from ? from : scope ? scope : _root;
    Object* found = base ? base->Find(path) : nullptr;
    if (!found) throw BindError("no object at path '" + path + "'");
    return found;
}

std::uint64_t AssetLookup::NextGeneration() {
    static std::atomic<std::uint64_t> next{2};  // below: validation and no lookup at all
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t BindContext::AssetsKey() const {
    // The keys 0 and 1 lie below every generation handed out, so a value kept during validation,
    // when assets are null, does not match the key of a real build.
    if (_validateOnly) return 0;
    const AssetLookup* lookup = _scene.Find<AssetLookup>();
    return lookup ? lookup->Generation() : 1;
}

const void* BindContext::FindAsset(std::type_index type, const std::string& name) const {
    // Under validation even an unknown name gives null without an error.
    if (_validateOnly) return nullptr;
    const AssetLookup* lookup = _scene.Find<AssetLookup>();
    const void* asset = lookup ? lookup->Find(type, name) : nullptr;
    if (!asset) throw BindError("unknown " + (lookup ? lookup->KindOf(type) : std::string("asset")) + " '" + name + "'");
    return asset;
}

}  // namespace eng
