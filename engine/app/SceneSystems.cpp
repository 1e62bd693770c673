#include "engine/app/SceneSystems.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/SpriteArchive.h"
#include "engine/assets/TemplateArchive.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

template <class S>
S& Make(Scene& scene, const char* name) {
    if (scene.Find<S>()) throw std::logic_error(std::string("the ") + name + " system was made on first use, before the others");
    return scene.Get<S>();
}

}  // namespace

void SceneSystems::Create(Scene& scene, Outputs wanted) {
    // The tween phase first, tweens before audio. Whether a sound card opens decides whether
    // clips get samples, so it is known before the clips are made.
    Make<TweenManager>(scene, "tween");
    AudioSystem& audio = Make<AudioSystem>(scene, "audio");
    const bool sound = wanted.sound && audio.OpenDevice();
    scene.Set(std::make_shared<Outputs>(Outputs{.pixels = wanted.pixels, .sound = sound}));

    Make<TemplateArchive>(scene, "template archive");
    Make<SpriteArchive>(scene, "sprite archive");
    Make<AudioLibrary>(scene, "audio clip");
    Make<PlatformEvents>(scene, "platform events");
    Make<UiSystem>(scene, "UI");
    Make<PhysicsWorld>(scene, "physics");
    scene.SealSystems();
}

}  // namespace eng
