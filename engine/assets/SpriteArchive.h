#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ArchiveService.h"
#include "engine/assets/Sprite.h"

namespace eng {

// The pictures of sprites.zip, SVG or PNG in any sub-folder, rasterised on the loading worker
// and named by file name without extension ("Weapon3_1"). A scene service; serves "sprite"
// asset fields.
class SpriteArchive : public ArchiveService {
public:
    explicit SpriteArchive(Scene& scene);
    ~SpriteArchive() override;

    // Pixels per world unit for the next load (1 by default).
    void SetDensity(float pixelsPerUnit) { _density = pixelsPerUnit; }
    float Density() const { return _density; }

    const Sprite* Find(const std::string& name) const;
    std::size_t Count() const { return _sprites.size(); }

protected:
    ArchiveLoader::EntryWork MakeEntryWork() override;
    void Finish(std::vector<ArchiveEntry>& entries, std::vector<std::string>& problems) override;

private:
    // Filled by the worker, read on the main thread once it has finished.
    struct Decoded {
        std::vector<std::pair<std::string, Sprite>> sprites;  // archive path, sprite
        std::vector<std::string> problems;
    };

    float _density = 1.0f;
    std::shared_ptr<Decoded> _decoded;
    std::unordered_map<std::string, Sprite> _sprites;
    std::unordered_map<std::string, std::string> _pathOf;  // sprite name -> archive path
};

}  // namespace eng
