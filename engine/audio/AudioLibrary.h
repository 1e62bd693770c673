#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"

namespace eng {

// Every clip of the game: the effect variants ("WeaponHitBody_1" ...) and the music
// ("BgMusic"). The clip objects exist from the start, so templates can name them in fields
// of type `const AudioClip*`; their samples are synthesised on worker threads while the
// game loads, and handed over at the start of a frame (until then a clip is not `ready`).
// A source played early waits for its clip (see AudioSource) and says so here; fixed-step
// frames then wait, through BackgroundWork, until that clip is made. Frames that need no
// clip do not wait, so loading goes on meanwhile; a run replays the same either way, as a
// waiting source keeps the time it would have had. In a run that plays nothing (Outputs) the
// clips have their lengths and no samples, and are ready at once. A scene service.
class AudioLibrary : public System {
public:
    explicit AudioLibrary(Scene& scene);
    ~AudioLibrary() override;  // stops the workers between clips and waits for them
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    const AudioClip* Find(const std::string& name) const;
    // The variants of one effect kind ("WeaponHitBody"), in order; empty for an unknown kind.
    std::vector<const AudioClip*> ClipsOf(const std::string& kind) const;
    const AudioClip* Music() const;
    const std::vector<std::unique_ptr<AudioClip>>& All() const { return _clips; }

    // Every clip has its samples.
    bool Ready() const { return _handedOver == _clips.size(); }
    // Main thread: a source waits for this clip; fixed-step frames wait until it is made.
    void Await(const AudioClip& clip);
    // Main thread: waits until every clip is made and hands the samples over now.
    void WaitReady();
    // Main thread, at the start of each frame: hands over the clips made so far.
    void Run(Phase, float) override { HandOver(); }

private:
    // One clip's samples, made by a worker; `made` tells the main thread they are complete.
    struct Job {
        std::vector<float> samples;
        std::atomic<bool> made{false};
        bool awaited = false;  // main thread
    };

    void Work();
    void HandOver();
    bool Awaiting() const;

    Scene& _scene;
    std::vector<std::unique_ptr<AudioClip>> _clips;
    std::unique_ptr<Job[]> _jobs;  // one per clip, in the same order
    std::atomic<std::size_t> _nextJob{0};
    std::atomic<std::size_t> _jobsLeft{0};
    std::atomic<bool> _stop{false};
    std::vector<std::thread> _workers;
    std::size_t _handedOver = 0;
    int _workProbe = 0;
};

}  // namespace eng
