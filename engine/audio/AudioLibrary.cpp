/*
 * Builds a named, empty clip for each effect variant and for the music, then fills them from
 * worker threads. Workers draw turn numbers from a shared atomic counter and write only into the
 * matching job, not into the clip objects. The main thread moves finished samples from job to clip
 * in HandOver, which is what turns a clip ready. Clips, jobs and the effect kinds share one index
 * order, with the music last.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>

#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/scene/BackgroundWork.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Outputs.h"

namespace eng {

namespace {

// The music takes longer than every effect together: one thread makes it while another
// makes the effects; more would wait on the music all the same.
constexpr unsigned kMaxWorkers = 2;

std::unique_ptr<AudioClip> Named(std::string name, int frames, bool ready) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->frames = frames;
    clip->ready = ready;
    return clip;
}

}  // namespace

AudioLibrary::AudioLibrary(Scene& scene) : _scene(scene) {
    // A run that plays nothing needs the clips' lengths only: they are ready from the start.
    const Outputs* outputs = scene.Find<Outputs>();
    const bool silent = outputs && !outputs->sound;
    const auto& kinds = EffectSynth::Kinds();
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (int v = 0; v < kinds[k].variants; ++v)
            _clips.push_back(Named(kinds[k].name + "_" + std::to_string(v + 1), EffectSynth::Frames(static_cast<int>(k)), silent));
    _clips.push_back(Named(MusicSynth::kName, MusicSynth::Frames(), silent));
    _jobs = std::make_unique<Job[]>(_clips.size());
    // Silent runs start with nothing left to make and all clips counted as handed over, so Ready
    // holds and HandOver returns at once.
    _jobsLeft = silent ? 0 : _clips.size();
    _handedOver = silent ? _clips.size() : 0;

    scene.Get<AssetLookup>().Provide<AudioClip>("clip", [this](const std::string& name) { return Find(name); });
    scene.AddSystem(this, Phase::Input);
    _workProbe = scene.Get<BackgroundWork>().Add([this] { return Awaiting(); });
    if (silent) return;
    // hardware_concurrency may return 0 when the count is unknown; the clamp still gives one
    // worker.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    // Started last, because the workers read the clip count and the job array as soon as they run.
    for (unsigned w = 0; w < workers; ++w) _workers.emplace_back([this] { Work(); });
}

AudioLibrary::~AudioLibrary() {
    // Set before joining, so a worker finishes its current clip and takes no further one.
    _stop = true;
    for (std::thread& worker : _workers)
        if (worker.joinable()) worker.join();
    _scene.RemoveSystem(this);
    if (auto* work = _scene.Find<BackgroundWork>()) work->Remove(_workProbe);
}

// The music goes first, being the longest; then the effects in order.
void AudioLibrary::Work() {
    const std::size_t music = _clips.size() - 1;
    const auto& kinds = EffectSynth::Kinds();
    // The atomic increment gives a turn to one worker only, so no two threads write the same job.
    for (std::size_t turn = _nextJob++; turn < _clips.size() && !_stop; turn = _nextJob++) {
        const std::size_t i = turn == 0 ? music : turn - 1;
        if (i == music) {
            _jobs[i].samples = MusicSynth::Make().samples;
        } else {
            // Turns the flat index back into kind and variant by taking off the variant counts.
            // With 3 variants in each of the first two kinds, index 4 becomes kind 1, variant 1:
            // "PlayerBeHitDead_2".
            std::size_t k = 0, v = i;
            while (v >= static_cast<std::size_t>(kinds[k].variants)) v -= static_cast<std::size_t>(kinds[k++].variants);
            _jobs[i].samples = EffectSynth::Make(static_cast<int>(k), static_cast<int>(v)).samples;
        }
        // Stored after the samples are complete; the atomic flag is what lets the main thread read
        // them.
        _jobs[i].made = true;
        --_jobsLeft;
    }
}

void AudioLibrary::HandOver() {
    if (Ready()) return;
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        AudioClip& clip = *_clips[i];
        if (clip.ready || !_jobs[i].made) continue;
        clip.samples = std::move(_jobs[i].samples);
        clip.ready = true;
        ++_handedOver;
    }
}

void AudioLibrary::Await(const AudioClip& clip) {
    for (std::size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].get() == &clip) _jobs[i].awaited = true;
}

bool AudioLibrary::Awaiting() const {
    // The count drops only after a job is marked made, so zero means nothing can still be awaited.
    if (_jobsLeft == 0) return false;
    for (std::size_t i = 0; i < _clips.size(); ++i)
        if (_jobs[i].awaited && !_jobs[i].made) return true;
    return false;
}

void AudioLibrary::WaitReady() {
    // Workers end when the turns run out, so joining them means the jobs are done; joinable lets
    // this be called again.
    for (std::thread& worker : _workers)
        if (worker.joinable()) worker.join();
    HandOver();
}

const AudioClip* AudioLibrary::Find(const std::string& name) const {
    for (const auto& clip : _clips)
        if (clip->name == name) return clip.get();
    return nullptr;
}

std::vector<const AudioClip*> AudioLibrary::ClipsOf(const std::string& kind) const {
    std::vector<const AudioClip*> found;
    const std::string prefix = kind + "_";
    // A second underscore after the prefix rules a clip out, so a kind name that begins another,
    // longer kind name does not collect its variants.
    for (const auto& clip : _clips)
        if (clip->name.starts_with(prefix) && clip->name.find('_', prefix.size()) == std::string::npos)
            found.push_back(clip.get());
    return found;
}

const AudioClip* AudioLibrary::Music() const { return Find(MusicSynth::kName); }

}  // namespace eng
