/*
 * Loads sprites in two stages and hands them out by name. MakeEntryWork returns the function that
 * workers run on each entry; it decodes without touching the archive object and puts its results
 * in a shared Decoded block. Finish then sorts those results, reports the problems and moves the
 * sprites into the map that Find reads. MakeEntryWork has to come before each Finish, because it
 * creates the block that Finish uses up.
 */
#include "engine/assets/SpriteArchive.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/Settings.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Outputs.h"

namespace eng {

namespace {

// Compares the paths alone: a Sprite has no ordering, so the pairs could not be sorted whole.
constexpr auto ByPath = [](const auto& a, const auto& b) { return a.first < b.first; };

// With {"ui/": 2, "ui/big/": 0.5}, "ui/big/map.svg" matches both folders and gets 0.5, the longer
// one's density; "fx/spark.svg" matches neither and gets the fallback.
float DensityAt(const std::map<std::string, float>& folders, float fallback, const std::string& path) {
    std::size_t longest = 0;
    float density = fallback;
    for (const auto& [folder, d] : folders)
        if (folder.size() > longest && path.starts_with(folder)) longest = folder.size(), density = d;
    return density;
}

}  // namespace

SpriteArchive::SpriteArchive(Scene& scene) : ArchiveService(scene) {
    // The lookup keeps a callback that holds `this`, which is why the destructor replaces it with
    // one that finds nothing.
    scene.Get<AssetLookup>().Provide<Sprite>("sprite", [this](const std::string& n) { return Find(n); });
    ReadSettings();
}

SpriteArchive::~SpriteArchive() {
    // The scene drops its services before this runs at teardown; elsewhere stop serving.
    if (auto* lookup = GetScene().Find<AssetLookup>())
        lookup->Provide<Sprite>("sprite", [](const std::string&) -> const Sprite* { return nullptr; });
}

void SpriteArchive::ReadSettings() {
    const Settings* settings = GetScene().Find<Settings>();
    if (!settings) return;
    auto usable = [](const nlohmann::json& v) { return v.is_number() && v.get<double>() > 0; };
    // Both may be left out: sprites are then drawn at one pixel a unit.
    if (const auto* density = settings->Find("assets/spriteDensity")) {
        if (usable(*density)) SetDensity(density->get<float>());
        else spdlog::warn("settings: assets/spriteDensity must be a number above 0; using {}", _density);
    }
    const auto* folders = settings->Find("assets/spriteDensityByFolder");
    if (!folders || !folders->is_object()) return;
    for (const auto& [folder, density] : folders->items()) {
        if (usable(density)) SetFolderDensity(folder, density.get<float>());
        else spdlog::warn("settings: the sprite density of '{}' must be a number above 0; it is ignored", folder);
    }
}

void SpriteArchive::SetFolderDensity(std::string folder, float pixelsPerUnit) {
    // The slash makes the prefix end at a folder boundary: "backdrops" is stored as "backdrops/"
    // and so does not match "backdrops2/sky.svg".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    _folderDensity[std::move(folder)] = pixelsPerUnit;
}

float SpriteArchive::DensityFor(const std::string& path) const { return DensityAt(_folderDensity, _density, path); }

const Sprite* SpriteArchive::Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

ArchiveLoader::EntryWork SpriteArchive::MakeEntryWork() {
    SpriteDecoder::Prepare();
    _decoded = std::make_shared<Decoded>();
    const Outputs* outputs = GetScene().Find<Outputs>();
    const bool pixels = !outputs || outputs->pixels;
    // The densities are captured by value, so a setter called during a load cannot race with the
    // workers or change sprites halfway through. The shared pointer keeps the block alive for as
    // long as the work exists.
    return [decoded = _decoded, density = _density, folders = _folderDensity, pixels](ArchiveEntry& entry) {
        const std::filesystem::path path(entry.path);
        const std::string extension = path.extension().string();
        if (!SpriteDecoder::Handles(extension)) return;  // the palette notes and the like
        std::string error;
        auto decode = pixels ? SpriteDecoder::Decode : SpriteDecoder::DecodeLater;
        auto sprite = decode(path.stem().string(), extension, entry.bytes, DensityAt(folders, density, entry.path), &error);
        {
            // Decoding is done by now, so workers wait on each other only while a result is
            // appended.
            std::lock_guard lock(decoded->mutex);
            if (sprite)
                decoded->sprites.emplace_back(entry.path, std::move(*sprite));
            else
                decoded->problems.emplace_back(entry.path, error + " (" + entry.path + ")");
        }
        // Clearing alone would keep the capacity. A sprite that needs its SVG source has its own
        // copy.
        entry.bytes.clear();
        entry.bytes.shrink_to_fit();
    };
}

void SpriteArchive::Finish(std::vector<ArchiveEntry>&, std::vector<std::string>& problems) {
    // In archive order, as if one thread had decoded them: the first of two namesakes wins.
    std::sort(_decoded->problems.begin(), _decoded->problems.end(), ByPath);
    std::sort(_decoded->sprites.begin(), _decoded->sprites.end(), ByPath);
    for (auto& [path, problem] : _decoded->problems) problems.push_back(std::move(problem));
    for (auto& [path, sprite] : _decoded->sprites) {
        const std::string name = sprite.name;
        // _pathOf outlasts a load, so a sprite also loses to a namesake from an earlier archive.
        if (auto it = _pathOf.find(name); it != _pathOf.end()) {
            problems.push_back("sprite '" + name + "' is in both '" + it->second + "' and '" + path + "'");
            continue;
        }
        _pathOf.emplace(name, path);
        // An unordered_map does not move its elements when it grows, so pointers from Find survive
        // later additions.
        _sprites.emplace(name, std::move(sprite));
    }
    _decoded.reset();
}

}  // namespace eng
