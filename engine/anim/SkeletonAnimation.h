#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace eng {

class Collider2D;

// A skeleton of bone objects below this one, animated by named clips on tracks (later tracks
// override what earlier ones key). Each track plays one entry and queues the next ones.
// Notifications, in this order within a frame: events and completions of an entry, then its
// end, then the start of the entry after it. A non-looping entry that reaches its end holds its
// last pose and ends only when replaced or cleared. Runs after LateUpdate on scaled time.
//
// Template fields: "Bones", "Slots" (SkeletonReader.h), "Animations" (clips as in
// AnimationClipReader.h; a curve's "Path" may also name a bone or a slot), "AnimationName" and
// "Loop" (played on track 0 when the skeleton wakes), "TimeScale", "CreateBoundingBoxes"
// (default true: each slot's boxes become trigger polygon colliders on children of their bone).
class SkeletonAnimation : public AnimatedComponent {
public:
    using EntryHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const std::string& eventName)>;

    // Set by the game; named events also call the handlers registered under their name.
    EntryHandler OnAnimationStart;
    EntryHandler OnAnimationComplete;  // each cycle of a looping entry
    EntryHandler OnAnimationEnd;
    EventHandler OnAnimationEvent;

    // Replaces what the track plays (the current entry ends, queued ones are dropped).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. A delay above 0 is seconds after that entry starts;
    // 0 or less counts from its end (one cycle when it loops). On an empty track it starts now,
    // waiting `delay` seconds before it moves.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    bool HasAnimation(std::string_view name) const { return FindAnimation(name) != nullptr; }
    const AnimationClip* FindAnimation(std::string_view name) const;

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    const std::vector<SkeletonBone>& Bones() const { return _bones; }
    const std::vector<SkeletonSlot>& Slots() const { return _slots; }
    Object* FindBone(std::string_view name) const;
    const SkeletonSlot* FindSlot(std::string_view name) const;
    // The trigger collider kept for a bounding box, once the skeleton is awake.
    Collider2D* BoundingBoxCollider(std::string_view slot, std::string_view box) const;

    // Building in code (templates fill the same data).
    void AddBone(SkeletonBone bone);
    void AddSlot(SkeletonSlot slot);
    void AddAnimationClip(AnimationClip clip);

    static void Describe(Fields<SkeletonAnimation>& f);

    void Awake() override;
    void Run(Phase phase, float deltaTime) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    enum class Notice { Start, Complete, End, Event };
    struct Pending {
        Notice notice;
        std::shared_ptr<TrackEntry> entry;
        std::string eventName;
    };

    void ReadBones(const nlohmann::json& j, BindContext& ctx);
    void ReadSlots(const nlohmann::json& j, BindContext& ctx);
    void ReadAnimations(const nlohmann::json& j, BindContext& ctx);
    void ReadAnimationName(const nlohmann::json& j, BindContext& ctx);

    void Prepare();
    void LinkBones();
    void LinkSlots();
    void LinkAnimations();
    std::span<const Ref<Object>> TargetsOf(const AnimationClip& clip) const;
    void BuildBoundingBoxes();

    Track& TrackAt(int track);
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop);
    void AdvanceTrack(Track& track, double step);
    void Notify(Notice notice, const std::shared_ptr<TrackEntry>& entry, std::string eventName = "");
    void Drain();
    void Dispatch(const Pending& p);

    std::vector<SkeletonBone> _bones;
    std::vector<SkeletonSlot> _slots;
    std::vector<AnimationClip> _animations;
    std::vector<std::vector<Ref<Object>>> _targets;  // per animation, per curve
    std::string _animationName;
    bool _loop = true;
    float _timeScale = 1;
    bool _createBoundingBoxes = true;
    bool _linked = false;

    std::vector<Track> _tracks;
    std::vector<Pending> _pending;
    bool _draining = false;
};

}  // namespace eng
