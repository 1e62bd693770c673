#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

class AudioSource;

// Plays the scene's audio sources: keeps their voices' time and fades on the clock and hands
// the sound to a backend. Starts silent (null backend); OpenDevice switches to the sound card
// when there is one. A scene service.
class AudioSystem : public System {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // False, with a log line, when no device opens; playback then goes on silently.
    bool OpenDevice();
    void UseNullBackend();
    std::string_view BackendName() const { return _backend->Name(); }
    AudioBackend& Backend() { return *_backend; }
    int PlayingCount() const;

    // Voices run on unscaled time (a paused game still hears its music); fades on scaled time.
    void Run(Phase phase, float deltaTime) override;

    // Called by sources.
    void Track(AudioSource& source);
    void Untrack(AudioSource& source);

private:
    void Replace(std::unique_ptr<AudioBackend> backend);

    Scene& _scene;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Ref<AudioSource>> _playing;
};

}  // namespace eng
