/*
 * Plays named clips on numbered tracks, each with a current entry and a queue of followers, and
 * poses the objects below this one. Names of bones, slots and clips are linked to objects first,
 * and adding any of them in code makes the next use link again. Each frame advances all tracks,
 * applies their poses and only then tells the handlers what happened. Starts, ends, completions
 * and clip events all pass through one pending list, so handlers can change tracks without
 * disturbing the loops that walk them.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/anim/AnimationClipReader.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"

namespace eng {

ENG_COMPONENT(SkeletonAnimation)

namespace {
// Holder objects are created and looked up under this prefix plus the box name, so both sides must
// build the name the same way.
const std::string kBoxPrefix = "[BoundingBox]";
}

void SkeletonAnimation::Describe(Fields<SkeletonAnimation>& f) {
    f.Custom("Bones", &SkeletonAnimation::ReadBones);
    f.Custom("Slots", &SkeletonAnimation::ReadSlots);
    f.Custom("Animations", &SkeletonAnimation::ReadAnimations);
    f.Custom("AnimationName", &SkeletonAnimation::ReadAnimationName);
    f.Field("Loop", &SkeletonAnimation::_loop);
    f.Property("TimeScale", &SkeletonAnimation::SetTimeScale);
    f.Field("CreateBoundingBoxes", &SkeletonAnimation::_createBoundingBoxes);
}

// --- template fields: read now, checked against the tree once it exists -------------------

void SkeletonAnimation::ReadBones(const nlohmann::json& j, BindContext& ctx) {
    _bones = ReadSkeletonBones(j);
    ctx.Defer([this] { LinkBones(); });
}

void SkeletonAnimation::ReadSlots(const nlohmann::json& j, BindContext& ctx) {
    _slots = ReadSkeletonSlots(j);
    ctx.Defer([this] { LinkSlots(); });
}

void SkeletonAnimation::ReadAnimations(const nlohmann::json& j, BindContext& ctx) {
    _animations = ReadAnimationClips(j, ctx);
    ctx.Defer([this] { LinkAnimations(); });
}

void SkeletonAnimation::ReadAnimationName(const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_string()) throw BindError("expected an animation name");
    _animationName = j.get<std::string>();
    // Checked late so that "AnimationName" may stand before "Animations" in the template. An empty
    // name passes and means nothing plays at the start.
    ctx.Defer([this] {
        if (!_animationName.empty() && !FindAnimation(_animationName))
            throw BindError("no animation named '" + _animationName + "'");
    });
}

// --- linking ----------------------------------------------------------------------------------

void SkeletonAnimation::LinkBones() {
    for (SkeletonBone& b : _bones) {
        b.object = GetObject()->Find(b.path);
        if (!b.object) throw BindError("bone '" + b.name + "': no object at path '" + b.path + "'");
    }
}

void SkeletonAnimation::LinkSlots() {
    for (const SkeletonSlot& s : _slots) {
        if (!std::any_of(_bones.begin(), _bones.end(), [&](auto& b) { return b.name == s.bone; }))
            throw BindError("slot '" + s.name + "': no bone named '" + s.bone + "'");
        if (!s.path.empty() && !GetObject()->Find(s.path))
            throw BindError("slot '" + s.name + "': no object at path '" + s.path + "'");
    }
}

// Needs the bones' and slots' paths, and leaves _targets parallel to _animations, with one target
// per curve. Names in the curves are overwritten by paths before Bind looks for the objects; a
// slot without a path leaves the curve as it is.
void SkeletonAnimation::LinkAnimations() {
    _targets.resize(_animations.size());
    for (std::size_t i = 0; i < _animations.size(); ++i) {
        AnimationClip& clip = _animations[i];
        for (AnimationCurve& c : clip.curves) {  // a bone or slot name stands for its path
            for (const SkeletonBone& b : _bones)
                if (c.path == b.name) c.path = b.path;
            for (const SkeletonSlot& s : _slots)
                if (c.path == s.name && !s.path.empty()) c.path = s.path;
        }
        _targets[i].assign(clip.curves.size(), {});
        clip.Bind(*GetObject(), _targets[i]);
    }
}

// Matches by address, not by name, so the clip must be the element of _animations itself; a copy
// gets an empty span. The second bound covers clips added since the targets were last sized.
std::span<const Ref<Object>> SkeletonAnimation::TargetsOf(const AnimationClip& clip) const {
    for (std::size_t i = 0; i < _animations.size() && i < _targets.size(); ++i)
        if (&_animations[i] == &clip) return _targets[i];
    return {};
}

// The first BindError skips the remaining steps and is logged rather than passed on.
void SkeletonAnimation::Prepare() {
    try {
        LinkBones();
        LinkSlots();
        LinkAnimations();
    } catch (const BindError& e) {
        spdlog::error("SkeletonAnimation on '{}': {}", GetObject()->Path(), e.what());
    }
    // Set even after a failure, so a broken setup is logged once instead of every frame; the next
    // added bone, slot or clip clears it and brings another try.
    _linked = true;
}

// Gives each slot's boxes a trigger polygon on a child object of the slot's bone. Running it again
// reuses the holders it finds: their points are refreshed, but tag and layer are set only on
// creation.
void SkeletonAnimation::BuildBoundingBoxes() {
    Layers& layers = GetScene().Get<Layers>();
    for (const SkeletonSlot& slot : _slots) {
        Object* bone = FindBone(slot.bone);
        if (!bone) continue;
        for (const SkeletonBoundingBox& box : slot.boundingBoxes) {
            Object* holder = bone->FindChild(kBoxPrefix + box.name);
            if (!holder) {
                holder = GetScene().CreateObject(kBoxPrefix + box.name, bone);
                holder->SetTag(box.tag.empty() ? bone->Tag() : box.tag);
                // An empty tag or layer is inherited from the bone; an unknown layer name is
                // warned about and falls back to the bone's layer too.
                int layer = box.layer.empty() ? bone->Layer() : layers.IndexOf(box.layer);
                if (layer < 0) spdlog::warn("SkeletonAnimation on '{}': unknown layer '{}'", GetObject()->Path(), box.layer);
                holder->SetLayer(layer < 0 ? bone->Layer() : layer);
            }
            auto* collider = holder->GetComponent<Collider2D>();
            if (!collider) collider = holder->AddComponent<Collider2D>();
            collider->SetShape(ColliderShape::Polygon);
            collider->SetPoints(box.points);
            collider->SetIsTrigger(true);
        }
    }
}

// --- building in code and look-up -------------------------------------------------------------

void SkeletonAnimation::AddBone(SkeletonBone bone) {
    _bones.push_back(std::move(bone));
    _linked = false;
}

void SkeletonAnimation::AddSlot(SkeletonSlot slot) {
    _slots.push_back(std::move(slot));
    _linked = false;
}

void SkeletonAnimation::AddAnimationClip(AnimationClip clip) {
    _animations.push_back(std::move(clip));
    _linked = false;
}

const AnimationClip* SkeletonAnimation::FindAnimation(std::string_view name) const {
    for (const AnimationClip& c : _animations)
        if (c.name == name) return &c;
    return nullptr;
}

// Uses the linked object when there is one and otherwise searches by path, so it also works before
// linking. Null for an unknown name.
Object* SkeletonAnimation::FindBone(std::string_view name) const {
    for (const SkeletonBone& b : _bones)
        if (b.name == name) return b.object ? b.object.Get() : GetObject()->Find(b.path);
    return nullptr;
}

const SkeletonSlot* SkeletonAnimation::FindSlot(std::string_view name) const {
    for (const SkeletonSlot& s : _slots)
        if (s.name == name) return &s;
    return nullptr;
}

// Follows slot, bone, holder and collider in turn, and returns null as soon as one of them is
// missing.
Collider2D* SkeletonAnimation::BoundingBoxCollider(std::string_view slot, std::string_view box) const {
    const SkeletonSlot* s = FindSlot(slot);
    Object* bone = s ? FindBone(s->bone) : nullptr;
    Object* holder = bone ? bone->FindChild(kBoxPrefix + std::string(box)) : nullptr;
    return holder ? holder->GetComponent<Collider2D>() : nullptr;
}

// --- lifecycle --------------------------------------------------------------------------------

void SkeletonAnimation::Awake() {
    Prepare();
    if (_createBoundingBoxes) BuildBoundingBoxes();
    if (!_animationName.empty()) SetAnimation(0, _animationName, _loop);
}

// --- tracks -----------------------------------------------------------------------------------

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (track >= static_cast<int>(_tracks.size())) _tracks.resize(track + 1);
    return _tracks[track];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, std::string_view name, bool loop) {
    // A clip added since the last link has no targets yet, so linking comes before the look-up.
    if (!_linked) Prepare();
    const AnimationClip* clip = FindAnimation(name);
    if (!clip || track < 0) {
        spdlog::warn("SkeletonAnimation on '{}': no animation '{}' (track {})", GetObject()->Path(), name, track);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = clip;
    entry->loop = loop;
    return entry;
}

// Replaces whatever the track plays and drops its queue; queued entries that never started get no
// End. An unknown name or negative track returns null and leaves the track untouched.
std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = MakeEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    if (t.current) Notify(Notice::End, t.current);
    t.current = entry;
    Notify(Notice::Start, entry);
    // Handlers run only here, after the last use of `t`; one that starts a higher track could move
    // the list under it.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = MakeEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    if (!t.current) {
        // On an empty track the delay becomes negative track time: a delay of 0.5 starts at -0.5
        // and reaches the clip's beginning after half a second at normal speed.
        entry->trackTime = -std::max(0.0f, delay);
        t.current = entry;
        Notify(Notice::Start, entry);
        Drain();
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // The delay counts in the track time of the entry ahead. Zero or less is measured back from
    // that entry's duration: after a 2 second clip, -0.5 gives 1.5, and -3 is held at 0.
    entry->delay = delay > 0 ? delay : std::max(0.0f, last.Duration() + delay);
    t.queue.push_back(entry);
    return entry;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    Track& t = _tracks[track];
    t.queue.clear();
    if (t.current) Notify(Notice::End, t.current);
    t.current.reset();
    Drain();
}

void SkeletonAnimation::ClearTracks() {
    // The size is read anew on each pass because ClearTrack runs handlers, which may add tracks.
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) ClearTrack(i);
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(_tracks.size()) ? _tracks[track].current.get() : nullptr;
}

// Moves one track forward by `step` seconds, going through as many queued entries as the step
// covers. It only records notices and never calls handlers, so the queue cannot change under it.
// Each further pass has taken one entry off the queue, so the loop ends.
void SkeletonAnimation::AdvanceTrack(Track& track, double step) {
    while (track.current) {
        // A copy of the pointer keeps the entry alive after track.current moves on.
        std::shared_ptr<TrackEntry> entry = track.current;
        const AnimationClip& clip = *entry->animation;
        const double before = entry->trackTime;
        entry->trackTime += step * entry->timeScale;
        const bool due = !track.queue.empty() && entry->trackTime >= track.queue.front()->delay;
        // Play stops at the hand-over point, so events past it do not fire. An entry queued late
        // may have a delay already behind the play time; the maximum keeps time from running
        // backwards.
        const double until = due ? std::max(before, static_cast<double>(track.queue.front()->delay)) : entry->trackTime;
        clip.EventsBetween(before, until, entry->loop,
                           [&](const AnimationEvent& e) { Notify(Notice::Event, entry, e.name); });
        // One long step over a short looping clip can complete several cycles, and each gets its
        // own notice.
        for (int i = clip.CompletionsBetween(before, until, entry->loop); i > 0; --i) Notify(Notice::Complete, entry);
        if (!due) return;
        clip.Apply(until, entry->loop, TargetsOf(clip));  // its last keys show even when a frame steps past them
        // Time left after the hand-over goes to the next entry, converted back to unscaled
        // seconds. At time scale 2, a step of 0.3 from 0.9 reaches 1.5; with a delay of 1.0 the
        // excess 0.5 becomes 0.25. A scale of 0 passes nothing on and avoids the division.
        const double rest = entry->timeScale > 0 ? (entry->trackTime - until) / entry->timeScale : 0;
        entry->trackTime = until;
        Notify(Notice::End, entry);
        track.current = track.queue.front();
        track.queue.pop_front();
        Notify(Notice::Start, track.current);
        step = rest;
    }
}

void SkeletonAnimation::Run(Phase, float deltaTime) {
    if (!IsActiveAndEnabled() || IsDestroyed()) return;
    if (!_linked) Prepare();
    const double step = static_cast<double>(deltaTime) * _timeScale;
    for (Track& t : _tracks) AdvanceTrack(t, step);
    // Posing waits until all tracks have advanced and goes in track order, so higher tracks are
    // applied last.
    for (Track& t : _tracks)
        if (t.current) t.current->animation->Apply(t.current->trackTime, t.current->loop, TargetsOf(*t.current->animation));
    // Handlers are told after the poses are applied, and outside the loops over _tracks, which
    // they may enlarge.
    Drain();
}

// --- notifications ----------------------------------------------------------------------------

void SkeletonAnimation::Notify(Notice notice, const std::shared_ptr<TrackEntry>& entry, std::string eventName) {
    _pending.push_back({notice, entry, std::move(eventName)});
}

// Handlers may set or queue animations; what they cause is told after what caused it.
void SkeletonAnimation::Drain() {
    // A handler that calls SetAnimation ends up here again; the inner call returns and leaves its
    // notices to the outer loop, which rereads the size on every pass.
    if (_draining) return;
    _draining = true;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Copied because a growing _pending may reallocate; the copy also holds the entry while
        // its handlers run, even if its track has dropped it.
        Pending p = _pending[i];  // a handler may add more
        Dispatch(p);
    }
    _pending.clear();
    _draining = false;
}

void SkeletonAnimation::Dispatch(const Pending& p) {
    TrackEntry& e = *p.entry;
    switch (p.notice) {
    case Notice::Start:
        if (OnAnimationStart) OnAnimationStart(e);
        break;
    case Notice::Complete:
        if (OnAnimationComplete) OnAnimationComplete(e);
        break;
    case Notice::End:
        if (OnAnimationEnd) OnAnimationEnd(e);
        break;
    case Notice::Event: {
        if (OnAnimationEvent) OnAnimationEvent(e, p.eventName);
        // The event goes to the callback and also as a message to the object. The warning comes
        // only when no callback is set and nothing took the message.
        bool handled = GetObject()->SendMessage(p.eventName);
        if (!handled && !OnAnimationEvent)
            spdlog::warn("SkeletonAnimation on '{}': no handler for event '{}'", GetObject()->Path(), p.eventName);
        break;
    }
    }
}

}  // namespace eng
