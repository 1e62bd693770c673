// The template reader: files split at NUL bytes load together (so "extends" chains between
// them are reached), and whatever loads is instantiated into the scene. Bad templates are
// reported through the archive's problems, never by crashing or throwing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateArchive.h"
#include "engine/scene/Layers.h"

namespace {

std::vector<eng::ArchiveEntry> Files(std::string_view bytes) {
    std::vector<eng::ArchiveEntry> files;
    std::size_t start = 0;
    while (start <= bytes.size() && files.size() < 8) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos) end = bytes.size();
        files.push_back({std::to_string(files.size()) + ".json", std::string(bytes.substr(start, end - start))});
        start = end + 1;
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Scene scene{7};
    scene.Get<eng::Layers>().SetNames({"Default", "UI", "Enemy"});
    auto& archive = scene.Get<eng::TemplateArchive>();
    std::string error;
    archive.Add(Files({reinterpret_cast<const char*>(data), size}), &error);
    for (const std::string& name : archive.Names()) {
        try {
            scene.Instantiate(*archive.Find(name));
        } catch (const eng::TemplateError&) {
        }
    }
    return 0;
}
