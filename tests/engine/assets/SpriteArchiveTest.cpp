/*
 * Loads zips of sprites through a Scene and looks them up by file name, without folder or
 * extension. BeginLoad starts the work and running scene frames brings it to completion, so the
 * tests step frames until the archive is done. Density, outputs and settings are put in place
 * before the load begins. The checks cover sizes in units and pixels, pixels made later on demand,
 * load errors, and template fields that name sprites.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/Settings.h"
#include "engine/assets/SpriteArchive.h"
#include "engine/scene/Component.h"
#include "engine/scene/Outputs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "tests/engine/assets/AssetFixtures.h"

namespace {

// Gives templates a sprite field to fill: the text in the template becomes a borrowed pointer, the
// same one Find returns, or null for an unknown name.
class AssetTestIcon : public eng::Component {
public:
    const eng::Sprite* Icon = nullptr;
    static void Describe(eng::Fields<AssetTestIcon>& f) { f.Field("Icon", &AssetTestIcon::Icon); }
};
ENG_COMPONENT(AssetTestIcon)

bool LoadAll(eng::Scene& scene, eng::SpriteArchive& sprites) {
    return assets_test::WaitFor([&] {
        // Frames must run during the wait, because completion is handed over on this thread and
        // not on a worker.
        scene.Frame(1 / 60.0f);
        return sprites.IsDone();
    });
}

}  // namespace

TEST(SpriteArchive, RasterisesEverySpriteOfNestedFoldersKeyedByFileName) {
    assets_test::TempFolder dir;
    const auto zip = dir.Path() / "sprites.zip";
    assets_test::WriteZip(zip, {{"Weapon/Weapon3_1.svg", assets_test::SvgRect(64, 16, 0, 0, 64, 16, "#ff0000")},
                                {"Shield1.svg", assets_test::SvgRect(30, 40, 0, 0, 30, 40, "#00ff00")},
                                {"PALETTE.md", "# colours"}});
    eng::Scene scene(7);
    auto& sprites = scene.Get<eng::SpriteArchive>();
    sprites.SetDensity(2);
    std::thread::id doneOn;
    // A default thread id matches no running thread, so the comparison below also proves that the
    // callback was called.
    sprites.BeginLoad(zip, [&] { doneOn = std::this_thread::get_id(); });
    ASSERT_TRUE(LoadAll(scene, sprites));
    ASSERT_FALSE(sprites.Failed()) << sprites.Error();
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    // The zip has three entries, but the .md file is neither a sprite nor an error.
    EXPECT_EQ(sprites.Count(), 2u);
    const eng::Sprite* w = sprites.Find("Weapon3_1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Size(), (eng::Vec2{64, 16}));
    // 64 x 16 units at density 2 give 128 x 32 pixels, while Size stays in units.
    EXPECT_EQ(w->pixelWidth, 128);
    EXPECT_EQ(w->pixelHeight, 32);
    // Red sits in the lowest byte and alpha in the highest, so opaque red reads as FF0000FF.
    EXPECT_EQ(w->pixels[40], 0xFF0000FFu);
    EXPECT_EQ(sprites.Find("Weapon/Weapon3_1"), nullptr);
    EXPECT_EQ(sprites.Find("PALETTE"), nullptr);
}

// A run that draws nothing measures its sprites on load; the pixels come when one is drawn,
// the same as a run that draws would have had from the start.
TEST(SpriteArchive, ARunWithoutPixelsMeasuresSpritesAndRasterisesThemOnFirstUse) {
    assets_test::TempFolder dir;
    const auto zip = dir.Path() / "sprites.zip";
    assets_test::WriteZip(zip, {{"Weapon3_1.svg", assets_test::SvgRect(64, 16, 0, 0, 32, 16, "#ff0000")}});
    auto load = [&](bool pixels, eng::Scene& scene) {
        // Outputs go into the scene before the load starts, since they decide whether loading
        // makes pixels or just measures.
        scene.Set(std::make_shared<eng::Outputs>(eng::Outputs{.pixels = pixels, .sound = false}));
        auto& sprites = scene.Get<eng::SpriteArchive>();
        sprites.SetDensity(1.5f);
        sprites.BeginLoad(zip);
        EXPECT_TRUE(LoadAll(scene, sprites));
        return sprites.Find("Weapon3_1");
    };
    // Both scenes live outside the lambda because the sprite pointers it returns belong to their
    // archives and are used until the end of the test.
    eng::Scene drawing(7), headless(7);
    const eng::Sprite* eager = load(true, drawing);
    const eng::Sprite* later = load(false, headless);
    ASSERT_TRUE(eager && later);
    EXPECT_EQ(later->Size(), eager->Size());
    // 64 units at density 1.5 are 96 pixels, known before a single pixel exists.
    EXPECT_EQ(later->pixelWidth, 96);
    EXPECT_EQ(later->pixelHeight, eager->pixelHeight);
    EXPECT_TRUE(later->pixels.empty());
    // Fills in the pixels of the sprite in place, so the same pointer can be compared with the
    // eager one afterwards.
    ASSERT_TRUE(later->EnsurePixels());
    EXPECT_EQ(later->pixels, eager->pixels);
    // The rectangle covers 32 of 64 units, so 48 of 96 pixels in a row; pixel 10 of the first row
    // lies inside it.
    EXPECT_EQ(later->pixels[10], 0xFF0000FFu);
}

TEST(SpriteArchive, BadOrDuplicateSpritesFailTheLoadByNameWhileTheRestLoad) {
    assets_test::TempFolder dir;
    const auto zip = dir.Path() / "sprites.zip";
    const std::string ok = assets_test::SvgRect(8, 8, 0, 0, 8, 8, "#000000");
    // The folder is not part of a sprite's key, so the two Coin files collide, while "<svg/>" has
    // no size to measure.
    assets_test::WriteZip(zip, {{"a/Coin.svg", ok}, {"b/Coin.svg", ok}, {"Broken.svg", "<svg/>"}, {"Fine.svg", ok}});
    eng::Scene scene(7);
    auto& sprites = scene.Get<eng::SpriteArchive>();
    sprites.BeginLoad(zip);
    ASSERT_TRUE(LoadAll(scene, sprites));
    EXPECT_TRUE(sprites.Failed());
    // Both problems must appear in the one error text, so a single load shows them together
    // instead of stopping at the first.
    EXPECT_NE(sprites.Error().find("sprite 'Broken'"), std::string::npos) << sprites.Error();
    EXPECT_NE(sprites.Error().find("'Coin' is in both 'a/Coin.svg' and 'b/Coin.svg'"), std::string::npos)
        << sprites.Error();
    EXPECT_NE(sprites.Find("Fine"), nullptr);
    // One of the two Coins stays usable; which one is left open here.
    EXPECT_NE(sprites.Find("Coin"), nullptr);
}

TEST(SpriteArchive, SpriteFieldsOfTemplatesResolveThroughTheScene) {
    assets_test::TempFolder dir;
    const auto zip = dir.Path() / "sprites.zip";
    assets_test::WriteZip(zip, {{"Shield1.svg", assets_test::SvgRect(8, 8, 0, 0, 8, 8, "#000000")}});
    eng::Scene scene(7);
    auto& sprites = scene.Get<eng::SpriteArchive>();
    sprites.BeginLoad(zip);
    ASSERT_TRUE(LoadAll(scene, sprites));

    eng::Template tmpl{"Holder", {}};
    // The component name must match the class registered above, and the field name the one given
    // in Describe.
    tmpl.root.components.push_back({"AssetTestIcon", {{"Icon", "Shield1"}}});
    EXPECT_EQ(scene.Instantiate(tmpl)->GetComponent<AssetTestIcon>()->Icon, sprites.Find("Shield1"));
    tmpl.root.components[0].fields["Icon"] = "Shield9";
    // An unknown sprite name leaves the field null and the object is still created.
    EXPECT_EQ(scene.Instantiate(tmpl)->GetComponent<AssetTestIcon>()->Icon, nullptr);
}

// Densities from the settings: a folder's applies to it and below, the longest folder wins,
// unusable values are ignored. The size in units never changes, only the pixels.
TEST(SpriteArchive, FolderDensitiesFromTheSettingsChangePixelsNotUnits) {
    assets_test::TempFolder dir;
    const auto zip = dir.Path() / "sprites.zip";
    const std::string art = assets_test::SvgRect(40, 20, 0, 0, 40, 20, "#0000ff");
    // The art is 40 units wide, so the expected width is 40 times the density: Hill 0.5 gives 20,
    // Tree takes the longer folder's 1 and gives 40. Button's 0 and Rock's "x" are unusable, so
    // both fall back to 2 and give 80. Rock also shows that "backdrops" does not match
    // "backdropsMore".
    const struct {
        const char* path;
        const char* name;
        int pixelWidth;
    } cases[] = {{"Icon.svg", "Icon", 80},
                 {"backdrops/Hill.svg", "Hill", 20},
                 {"backdrops/near/Tree.svg", "Tree", 40},
                 {"backdropsMore/Rock.svg", "Rock", 80},
                 {"ui/Button.svg", "Button", 80}};
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& c : cases) files.emplace_back(c.path, art);
    assets_test::WriteZip(zip, files);

    eng::Scene scene(7);
    // Folder keys work with or without a closing slash, so both spellings appear here.
    scene.Get<eng::Settings>().SetJson(nlohmann::json::parse(R"({"assets": {"spriteDensity": 2,
        "spriteDensityByFolder": {"backdrops": 0.5, "backdrops/near/": 1, "ui/": 0, "backdropsMore/": "x"}}})"));
    auto& sprites = scene.Get<eng::SpriteArchive>();
    EXPECT_FLOAT_EQ(sprites.Density(), 2.0f);
    sprites.BeginLoad(zip);
    ASSERT_TRUE(LoadAll(scene, sprites));
    ASSERT_FALSE(sprites.Failed()) << sprites.Error();
    for (auto& c : cases) {
        const eng::Sprite* sprite = sprites.Find(c.name);
        ASSERT_NE(sprite, nullptr) << c.path;
        EXPECT_EQ(sprite->Size(), (eng::Vec2{40, 20})) << c.path;
        EXPECT_EQ(sprite->pixelWidth, c.pixelWidth) << c.path;
        EXPECT_EQ(sprite->pixelHeight, c.pixelWidth / 2) << c.path;
        // Row times width plus column: for Hill at 20 x 10 pixels that is 5 * 20 + 10 = 110.
        const std::size_t middle = static_cast<std::size_t>(sprite->pixelHeight / 2 * sprite->pixelWidth + sprite->pixelWidth / 2);
        EXPECT_EQ(sprite->pixels[middle], 0xFFFF0000u) << c.path;
    }
}
