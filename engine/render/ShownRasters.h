#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/SdlTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct Sprite;

// Sprites made again for the way they are drawn: an SVG rasterised at the size it is shown
// (a backdrop stretched over the screen), and on the software renderer also tinted and
// mirrored, so that each frame is a plain 1:1 copy. A look is made once it has been asked for
// in two frames running, so one that changes every frame (a tween) keeps the plain draw;
// looks not drawn for a while give their textures back.
class ShownRasters {
public:
    struct Key {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        std::uint32_t tint = 0xffffffffu;  // RGBA8888, R in the lowest byte
        bool cut = false;  // cut to the part that holds something
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::vector<PixelBand> bands;  // the rows that hold something
        int x = 0, y = 0, width = 0, height = 0;  // the texture within the look, cut or whole
    };

    explicit ShownRasters(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ShownRasters();
    ShownRasters(const ShownRasters&) = delete;
    ShownRasters& operator=(const ShownRasters&) = delete;

    // The texture made for `key`; null while the look is new this frame or cannot be made.
    const Texture* Find(const Key& key, int frame);
    void Forget(const Sprite* sprite);
    // Told of each texture made, with its pixels (for recording a frame).
    using MadeHook = std::function<void(SDL_Texture*, const std::uint32_t* rgba, int width, int height)>;
    void OnMade(MadeHook hook) { _onMade = std::move(hook); }
    // Drops looks made but not drawn for `keepFrames` frames, and looks never made.
    void Evict(int frame, int keepFrames);
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        Texture made;
        int lastFrame = 0;
        bool failed = false;
    };
    Texture Make(const Key& key) const;

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;  // asked for every draw: a hash, not a tree
    MadeHook _onMade;
};

}  // namespace eng
