#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace eng {

// A sound held in memory: mono samples in -1..1 at a fixed rate. Clips are made by the
// synthesiser at load; sources refer to them by pointer, templates by name.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;
    // The length in samples, known before they are made: a run that plays nothing keeps a
    // voice's time from it and never makes the samples.
    int frames = 0;
    // False while the library is still making the samples (they are empty until then); a
    // source played meanwhile waits for them. Read and written on the main thread only.
    bool ready = true;

    float Duration() const {
        const std::size_t length = samples.empty() ? static_cast<std::size_t>(std::max(0, frames)) : samples.size();
        return sampleRate > 0 ? static_cast<float>(length) / sampleRate : 0;
    }
    float Peak() const;
};

}  // namespace eng
