#include "engine/assets/SpriteArchive.h"

#include <filesystem>

#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

SpriteArchive::SpriteArchive(Scene& scene) : ArchiveService(scene) {
    scene.Get<AssetLookup>().Provide<Sprite>("sprite", [this](const std::string& n) { return Find(n); });
}

SpriteArchive::~SpriteArchive() {
    // The scene drops its services before this runs at teardown; elsewhere stop serving.
    if (auto* lookup = GetScene().Find<AssetLookup>())
        lookup->Provide<Sprite>("sprite", [](const std::string&) -> const Sprite* { return nullptr; });
}

const Sprite* SpriteArchive::Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

ArchiveLoader::EntryWork SpriteArchive::MakeEntryWork() {
    SpriteDecoder::Prepare();
    _decoded = std::make_shared<Decoded>();
    return [decoded = _decoded, density = _density](ArchiveEntry& entry) {
        const std::filesystem::path path(entry.path);
        const std::string extension = path.extension().string();
        if (!SpriteDecoder::Handles(extension)) return;  // the palette notes and the like
        std::string error;
        if (auto sprite = SpriteDecoder::Decode(path.stem().string(), extension, entry.bytes, density, &error))
            decoded->sprites.emplace_back(entry.path, std::move(*sprite));
        else
            decoded->problems.push_back(error + " (" + entry.path + ")");
        entry.bytes.clear();
        entry.bytes.shrink_to_fit();
    };
}

void SpriteArchive::Finish(std::vector<ArchiveEntry>&, std::vector<std::string>& problems) {
    problems.insert(problems.end(), _decoded->problems.begin(), _decoded->problems.end());
    for (auto& [path, sprite] : _decoded->sprites) {
        const std::string name = sprite.name;
        if (auto it = _pathOf.find(name); it != _pathOf.end()) {
            problems.push_back("sprite '" + name + "' is in both '" + it->second + "' and '" + path + "'");
            continue;
        }
        _pathOf.emplace(name, path);
        _sprites.emplace(name, std::move(sprite));
    }
    _decoded.reset();
}

}  // namespace eng
