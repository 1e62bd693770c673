#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ArchiveService.h"
#include "engine/assets/Sprite.h"

namespace eng {

// The pictures of sprites.zip, SVG or PNG in any sub-folder, rasterised on the loading workers
// (in a run without pixels, measured there and rasterised only if drawn) and named by file
// name without extension ("Weapon3_1"). A scene service; serves "sprite"
// asset fields. The densities come from the settings' "assets" section when there is one:
// "spriteDensity" and "spriteDensityByFolder" ({"backdrops/": 0.75}).
class SpriteArchive : public ArchiveService {
public:
    explicit SpriteArchive(Scene& scene);
    ~SpriteArchive() override;

    // Pixels per world unit of SVGs for the next load (1 by default). A sprite keeps its size
    // in units whatever its density; a lower one only makes fewer pixels.
    void SetDensity(float pixelsPerUnit) { _density = pixelsPerUnit; }
    float Density() const { return _density; }
    // The density for SVGs in `folder` ("backdrops/") and below; the longest matching folder wins.
    void SetFolderDensity(std::string folder, float pixelsPerUnit);
    // The density an SVG at this archive path is rasterised with.
    float DensityFor(const std::string& path) const;

    const Sprite* Find(const std::string& name) const;
    std::size_t Count() const { return _sprites.size(); }

protected:
    ArchiveLoader::EntryWork MakeEntryWork() override;
    void Finish(std::vector<ArchiveEntry>& entries, std::vector<std::string>& problems) override;

private:
    // Filled by the workers in any order, read on the main thread once they have finished.
    struct Decoded {
        std::mutex mutex;
        std::vector<std::pair<std::string, Sprite>> sprites;        // archive path, sprite
        std::vector<std::pair<std::string, std::string>> problems;  // archive path, problem
    };

    void ReadSettings();

    float _density = 1.0f;
    std::map<std::string, float> _folderDensity;
    std::shared_ptr<Decoded> _decoded;
    std::unordered_map<std::string, Sprite> _sprites;
    std::unordered_map<std::string, std::string> _pathOf;  // sprite name -> archive path
};

}  // namespace eng
