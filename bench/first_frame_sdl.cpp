// The floor for bench_frames' start-up: a bare SDL program that opens the same kind of
// offscreen software renderer the game's offscreen runs use, draws one frame, and prints
// when that frame was done (CLOCK_MONOTONIC nanoseconds, to compare with its spawn).
#include <time.h>

#include <cstdio>

#include <SDL.h>

int main(int argc, char** argv) {
    int width = argc > 2 ? SDL_atoi(argv[1]) : 1280;
    int height = argc > 2 ? SDL_atoi(argv[2]) : 720;
    if (SDL_Init(0) != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 230, 180, 120, 255);
    SDL_Rect box{width / 4, height / 4, width / 2, height / 2};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("frame_ns %.0f\n", static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
