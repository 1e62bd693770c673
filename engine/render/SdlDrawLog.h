#pragma once
#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

// What an SDL device sent to SDL in its last frame, and the pixels of every texture it made
// while recording: enough for a bare SDL program to draw the same frame (the benchmarks
// weigh the engine's drawing against that). Plain numbers, in SDL's own terms.
struct SdlDrawLog {
    struct Texture {
        int width = 0, height = 0;
        std::vector<std::uint32_t> rgba;  // RGBA8888, R in the lowest byte, rows from the top
    };
    // The texture state a copy or a geometry call was made with.
    struct Look {
        int texture = -1;  // index into textures; -1: none
        std::uint8_t mod[4] = {255, 255, 255, 255};  // colour and alpha modulation
        int blendMode = 0;  // SDL_BlendMode
        int scaleMode = 0;  // SDL_ScaleMode
    };
    struct Clear {
        std::uint8_t color[4];
    };
    struct Clip {
        bool on = false;
        int rect[4] = {};
    };
    struct Copy {
        Look look;
        bool hasSource = false;
        int source[4] = {};
        float dst[4] = {};
        double angle = 0;
        bool hasCenter = false;
        float center[2] = {};
        int flip = 0;  // SDL_RendererFlip
    };
    struct Fill {
        float rect[4] = {};
        std::uint8_t color[4] = {};
    };
    struct Geometry {
        Look look;
        std::vector<float> xy, uv;
        std::vector<std::uint8_t> colors;  // four bytes a vertex
    };
    using Op = std::variant<Clear, Clip, Copy, Fill, Geometry>;

    std::vector<Texture> textures;
    std::unordered_map<const void*, int> textureIds;  // by SDL_Texture address
    std::vector<Op> ops;                               // the last frame's, in order
};

}  // namespace eng
