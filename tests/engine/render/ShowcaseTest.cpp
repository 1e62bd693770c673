#include "engine/render/Showcase.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// The executable from the environment, else beside the build's tests folder.
std::filesystem::path Executable() {
    if (const char* bin = std::getenv("BRIGHTKEEP_BIN")) return bin;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "brightkeep";
}

// The whole path a player's screenshot takes: the executable, offscreen, the showcase scene,
// a PNG at one second of game time.
TEST(ShowcaseTest, OffscreenScreenshotOfTheShowcaseShowsTheScene) {
    const auto bin = Executable();
    if (bin.empty() || !std::filesystem::exists(bin)) GTEST_SKIP() << "brightkeep is not built";
    TempFolder folder("brightkeep-showcase");  // its own: other builds run this test at the same time
    const auto& dir = folder.Path();
    const auto png = dir / "showcase.png";
    const std::string command = "\"" + bin.string() + "\" --offscreen --scene showcase --seed 7 --save \"" +
                                (dir / "save.db").string() + "\" --screenshot \"" + png.string() + "\" --at 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    auto pixel = [&](int x, int y) { return static_cast<const std::uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]; };
    std::set<std::uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 4)
        for (int x = 0; x < rgba->w; x += 4) colours.insert(pixel(x, y));
    EXPECT_GT(colours.size(), 200u) << "sprites, text and particles make many colours";
    EXPECT_EQ(pixel(10, 300) & 0xffffffu, 0xe8c48cu) << "the camera's sky colour at the left edge";
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace eng
