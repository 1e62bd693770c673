/*
 * Turns template JSON for bones and slots into plain structs, leaving links between them as text.
 * Both public readers pass a per-element reader to animjson::NamedList, and the slot reader nests
 * a second list that goes through ReadBox. Shape errors found here leave as BindError, so a caller
 * gets a whole list or none.
 */
#include "engine/anim/SkeletonReader.h"

#include "engine/anim/AnimJson.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

namespace {

using animjson::AllowKeys;
using animjson::String;

Vec2 ReadVec2(const nlohmann::json& j) {
    // The order matters: indexing a const JSON array past its end is undefined, so type and size
    // are tested first.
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
    // Equal answers mean both keys or neither, so one test rejects both cases.
    if (j.contains("Points") == j.contains("Size")) throw BindError("needs either \"Points\" or \"Size\"");
    if (j.contains("Size")) {
        // Offset is the centre: Size [80, 40] at [30, 0] gives half extents 40 and 20, so x runs
        // from -10 to 70 and y from -20 to 20.
        Vec2 h = ReadVec2(j["Size"]) * 0.5f;
        Vec2 o = j.contains("Offset") ? ReadVec2(j["Offset"]) : Vec2{};
        box.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
    } else {
        for (const nlohmann::json& p : animjson::List(j, "Points")) box.points.push_back(ReadVec2(p));
        if (box.points.size() < 3) throw BindError("a polygon needs at least 3 points");
    }
    return box;
}

}  // namespace

std::vector<SkeletonBone> ReadSkeletonBones(const nlohmann::json& j) {
    return animjson::NamedList<SkeletonBone>(j, "bone", [](const nlohmann::json& b) {
        AllowKeys(b, {"Name", "Path"});
        // The object reference stays empty, as only the path is known here.
        return SkeletonBone{String(b, "Name"), b.contains("Path") ? String(b, "Path") : String(b, "Name"), {}};
    });
}

std::vector<SkeletonSlot> ReadSkeletonSlots(const nlohmann::json& j) {
    return animjson::NamedList<SkeletonSlot>(j, "slot", [](const nlohmann::json& s) {
        AllowKeys(s, {"Name", "Bone", "Path", "BoundingBoxes"});
        SkeletonSlot slot;
        slot.name = String(s, "Name");
        // Kept as a name, unchecked, because this reader never sees the bone list.
        slot.bone = String(s, "Bone");
        if (s.contains("Path")) slot.path = String(s, "Path");
        slot.boundingBoxes = animjson::NamedList<SkeletonBoundingBox>(animjson::List(s, "BoundingBoxes"), "bounding box", ReadBox);
        return slot;
    });
}

}  // namespace eng
