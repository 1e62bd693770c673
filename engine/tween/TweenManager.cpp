/*
 * Owns the scene's free tweens and moves them once per frame. Add and NewSequence store the shared
 * state and give back a weak handle, so this list keeps a tween alive even if nobody holds the
 * handle. Run advances the list in order, then drops what is inactive or was taken over by a
 * sequence.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace eng {

TweenManager::TweenManager(Scene& scene) : _scene(scene), _random(scene.PresentationRandom().Split()) {
    scene.AddSystem(this, Phase::Tween);
}

TweenManager::~TweenManager() { _scene.RemoveSystem(this); }

Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
    // The handle is made before the state is moved into the list; a null state gives an empty
    // handle.
    Tween handle(state);
    if (state) _tweens.push_back(std::move(state));
    return handle;
}

Sequence TweenManager::NewSequence() {
    auto state = std::make_shared<SequenceState>();
    Sequence handle(state);
    _tweens.push_back(std::move(state));
    return handle;
}

int TweenManager::KillByKey(const void* key, bool complete) {
    if (!key) return 0;
    int killed = 0;
    auto snapshot = _tweens;  // completing may run callbacks that make new tweens
    for (auto& t : snapshot) {
        if (t->TargetKey() != key || !t->IsActive() || t->InSequence()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    auto snapshot = _tweens;
    for (auto& t : snapshot)
        if (!t->InSequence()) t->Kill(complete);
}

int TweenManager::RunningCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) {
        return t->IsActive() && !t->InSequence();
    }));
}

void TweenManager::Run(Phase /*phase*/, float /*deltaTime*/) {
    const Clock& clock = _scene.GetClock();
    // Tweens made by callbacks during this pass start with the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive, as a callback may add tweens and reallocate the vector.
        std::shared_ptr<TweenState> t = _tweens[i];
        if (t->InSequence()) continue;
        t->Advance(t->IsUnscaled() ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
    // Removal waits until the loop is over so that indexes hold. A tween in a sequence lives on
    // through the sequence's item.
    std::erase_if(_tweens, [](auto& t) { return !t->IsActive() || t->InSequence(); });
}

}  // namespace eng
