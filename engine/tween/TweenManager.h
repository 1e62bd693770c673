#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace eng {

// Runs the tweens of one scene in the tween phase of the frame, in the order they were made.
// A scene service: scene.Get<TweenManager>(). New tweens default to Ease::OutQuad, scaled
// time, one loop.
class TweenManager : public System {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    Scene& GetScene() const { return _scene; }
    // Split from the scene's presentation stream: shakes replay with the seed and never move
    // the game's own draws.
    Random& Rng() { return _random; }

    // Takes a tween made elsewhere (a ValueTween, a ShakeTween...) and plays it.
    Tween Add(std::shared_ptr<TweenState> state);
    Sequence NewSequence();

    template <class T>
    Tween To(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration));
    }

    // Kills the tweens made with this target (directly, not those inside sequences).
    // Returns how many were running.
    template <class T>
    int KillTweensOf(const T* target, bool complete = false) {
        return KillByKey(KeyOf(target), complete);
    }
    void KillAll(bool complete = false);
    int RunningCount() const;

    void Run(Phase phase, float deltaTime) override;

    // The key KillTweensOf matches: the object or component behind the pointer.
    template <class T>
    static const void* KeyOf(const T* target) {
        if constexpr (std::is_base_of_v<Trackable, T>)
            return static_cast<const Trackable*>(target);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const Trackable*>(target);
        else
            return target;
    }

private:
    int KillByKey(const void* key, bool complete);

    Scene& _scene;
    Random _random;
    std::vector<std::shared_ptr<TweenState>> _tweens;  // creation order
};

}  // namespace eng
