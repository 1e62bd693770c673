#include "engine/anim/SkeletonReader.h"

#include "engine/anim/AnimJson.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

namespace {

using animjson::AllowKeys;
using animjson::String;

Vec2 ReadVec2(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw BindError("expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

SkeletonBoundingBox ReadBox(const nlohmann::json& j) {
    AllowKeys(j, {"Name", "Points", "Size", "Offset", "Tag", "Layer"});
    SkeletonBoundingBox box;
    box.name = String(j, "Name");
    if (j.contains("Tag")) box.tag = String(j, "Tag");
    if (j.contains("Layer")) box.layer = String(j, "Layer");
    try {
        if (j.contains("Points") == j.contains("Size")) throw BindError("needs either \"Points\" or \"Size\"");
        if (j.contains("Size")) {
            Vec2 h = ReadVec2(j["Size"]) * 0.5f;
            Vec2 o = j.contains("Offset") ? ReadVec2(j["Offset"]) : Vec2{};
            box.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
        } else {
            for (const nlohmann::json& p : animjson::List(j, "Points")) box.points.push_back(ReadVec2(p));
            if (box.points.size() < 3) throw BindError("a polygon needs at least 3 points");
        }
    } catch (const BindError& e) {
        throw BindError("bounding box '" + box.name + "': " + e.what());
    }
    return box;
}

}  // namespace

std::vector<SkeletonBone> ReadSkeletonBones(const nlohmann::json& j) {
    if (!j.is_array()) throw BindError("expected a list of bones");
    std::vector<SkeletonBone> bones;
    for (const nlohmann::json& b : j) {
        AllowKeys(b, {"Name", "Path"});
        SkeletonBone bone{String(b, "Name"), b.contains("Path") ? String(b, "Path") : String(b, "Name"), {}};
        for (auto& other : bones)
            if (other.name == bone.name) throw BindError("bone '" + bone.name + "' is named twice");
        bones.push_back(std::move(bone));
    }
    return bones;
}

std::vector<SkeletonSlot> ReadSkeletonSlots(const nlohmann::json& j) {
    if (!j.is_array()) throw BindError("expected a list of slots");
    std::vector<SkeletonSlot> slots;
    for (const nlohmann::json& s : j) {
        SkeletonSlot slot;
        slot.name = String(s, "Name");
        try {
            AllowKeys(s, {"Name", "Bone", "Path", "BoundingBoxes"});
            slot.bone = String(s, "Bone");
            if (s.contains("Path")) slot.path = String(s, "Path");
            for (const nlohmann::json& b : animjson::List(s, "BoundingBoxes")) slot.boundingBoxes.push_back(ReadBox(b));
        } catch (const BindError& e) {
            throw BindError("slot '" + slot.name + "': " + e.what());
        }
        for (auto& other : slots)
            if (other.name == slot.name) throw BindError("slot '" + slot.name + "' is named twice");
        slots.push_back(std::move(slot));
    }
    return slots;
}

}  // namespace eng
