/*
 * Turns template JSON into clips, checking keys, types and time order on the way, so that playback
 * can search keys and events as sorted lists. Each level reads the one below it: a clip its
 * curves, a curve its keys, a key its value by the curve's property. An error gathers its place on
 * the way up, as in "clip 'Throw': curve 0: key 1: ...". No object is looked up here; paths stay
 * as text.
 */
#include "engine/anim/AnimationClipReader.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/anim/AnimJson.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

namespace {

using animjson::AllowKeys;
using animjson::Number;
using animjson::String;

AnimProperty ReadProperty(const std::string& name) {
    const std::pair<const char*, AnimProperty> names[] = {
        {"Position", AnimProperty::Position}, {"Rotation", AnimProperty::Rotation}, {"Scale", AnimProperty::Scale},
        {"Active", AnimProperty::Active},     {"Sprite", AnimProperty::Sprite},     {"Color", AnimProperty::Color}};
    for (auto& [n, p] : names)
        if (name == n) return p;
    throw BindError("unknown property '" + name + "'");
}

// Reads one value into `key`; returns how many numbers a vector had (0 for other kinds).
int ReadValue(const nlohmann::json& v, AnimProperty property, BindContext& ctx, AnimationKey& key) {
    switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale:
    case AnimProperty::Rotation:
        // Only a rotation may be a bare number. It goes into z with a count of 1, which later
        // tells the curve to leave x and y alone.
        if (property == AnimProperty::Rotation && v.is_number()) {
            key.vector = {0, 0, v.get<float>()};
            return 1;
        }
        FieldCodec<Vec3>::Read(v, ctx, key.vector);
        return static_cast<int>(v.size());
    case AnimProperty::Active:
        if (!v.is_boolean()) throw BindError("expected true or false");
        key.flag = v.get<bool>();
        return 0;
    case AnimProperty::Sprite:
        FieldCodec<const Sprite*>::Read(v, ctx, key.sprite);
        return 0;
    case AnimProperty::Color:
        FieldCodec<Color>::Read(v, ctx, key.color);
        return 0;
    }
    return 0;
}

AnimationCurve ReadCurve(const nlohmann::json& j, BindContext& ctx) {
    AllowKeys(j, {"Path", "Property", "Interpolation", "Keys"});
    AnimationCurve c;
    c.path = j.contains("Path") ? String(j, "Path") : "";
    // "." and an absent path both mean the root, which binding recognises by an empty path.
    if (c.path == ".") c.path.clear();
    c.property = ReadProperty(String(j, "Property"));
    if (j.contains("Interpolation")) {
        std::string mode = String(j, "Interpolation");
        if (mode == "Step") c.interpolation = AnimInterpolation::Step;
        else if (mode != "Linear") throw BindError("unknown interpolation '" + mode + "'");
    }
    if (!j.contains("Keys") || !j["Keys"].is_array() || j["Keys"].empty())
        throw BindError("needs \"Keys\": a list of [time, value]");
    for (std::size_t i = 0; i < j["Keys"].size(); ++i) {
        const nlohmann::json& k = j["Keys"][i];
        const std::string where = "key " + std::to_string(i) + ": ";
        if (!k.is_array() || k.size() != 2) throw BindError(where + "expected [time, value]");
        AnimationKey key;
        key.time = Number(k[0], "a key's time");
        if (key.time < 0) throw BindError(where + "time is negative");
        // Equal times are allowed and make a jump: with two keys at 0.5, the value at 0.5 is
        // already that of the second.
        if (!c.keys.empty() && key.time < c.keys.back().time) throw BindError(where + "keys are not in time order");
        int components = 0;
        // The value's own error doesn't know which key it came from, so the index is added here
        // before the curve and clip names go on outside.
        try {
            components = ReadValue(k[1], c.property, ctx, key);
        } catch (const BindError& e) {
            throw BindError(where + e.what());
        }
        // The first key sets the count for the whole curve, because one `components` value decides
        // which axes are kept for all its keys. [1, 2] followed by [1, 2, 3] is therefore refused.
        if (i == 0) c.components = components;
        else if (components != c.components) throw BindError(where + "every key needs as many numbers as the first");
        c.keys.push_back(key);
    }
    return c;
}

std::vector<AnimationEvent> ReadEvents(const nlohmann::json& j) {
    std::vector<AnimationEvent> events;
    for (const nlohmann::json& e : j) {
        AllowKeys(e, {"Time", "Name"});
        // An event without a "Time" falls at 0 and fires as play leaves the start.
        AnimationEvent ev{Number(e, "Time", 0), String(e, "Name")};
        if (ev.time < 0) throw BindError("event '" + ev.name + "': time is negative");
        events.push_back(std::move(ev));
    }
    // Stable, so events at the same time fire in the order the template lists them. The sort also
    // lets the clip's length be taken from the last event.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return events;
}

AnimationClip ReadClip(const nlohmann::json& j, BindContext& ctx) {
    AllowKeys(j, {"Name", "Length", "Loop", "Curves", "Events"});
    AnimationClip clip;
    clip.name = String(j, "Name");
    clip.loop = animjson::Bool(j, "Loop", false);
    clip.curves = animjson::IndexedList<AnimationCurve>(animjson::List(j, "Curves"), "curve",
                                                        [&](const nlohmann::json& c) { return ReadCurve(c, ctx); });
    clip.events = ReadEvents(animjson::List(j, "Events"));
    // The length defaults to the latest key or event: curves ending at 0.25 and an event at 0.3
    // give 0.3. An explicit "Length" replaces that, whether longer or shorter.
    for (auto& c : clip.curves) clip.length = std::max(clip.length, c.EndTime());
    if (!clip.events.empty()) clip.length = std::max(clip.length, clip.events.back().time);
    clip.length = Number(j, "Length", clip.length);
    if (clip.length < 0) throw BindError("\"Length\" is negative");
    return clip;
}

}  // namespace

std::vector<AnimationClip> ReadAnimationClips(const nlohmann::json& j, BindContext& ctx) {
    return animjson::NamedList<AnimationClip>(j, "clip", [&](const nlohmann::json& c) { return ReadClip(c, ctx); });
}

}  // namespace eng
