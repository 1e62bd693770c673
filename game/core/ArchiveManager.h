#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Signal.h"
#include "game/core/InstanceSlot.h"

namespace eng {
struct Sprite;
struct Template;
class ArchiveService;
}  // namespace eng

// Loads the template and sprite archives at start-up, reports progress to the loading bar,
// then hands out templates by name and sprites by type word and number.
class ArchiveManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<ArchiveManager> Instance;

    // The request in progress; empty before the first.
    eng::ArchiveService* Abcr = nullptr;
    int LoadCount = 0;
    // Once, when both archives are loaded.
    eng::Signal<> LoadingComplete;

    void Init();
    float Progress() const;
    // Set when an archive could not be read; loading stops there.
    const std::string& LoadError() const { return _loadError; }

    const eng::Template* GetTemplate(const std::string& nameStr) const;
    const eng::Sprite* GetSprite(const std::string& typeStr, const std::string& numStr) const;

    static void Describe(eng::Fields<ArchiveManager>& f);

    std::string TemplateArchiveName = "templates.zip";
    std::string SpriteArchiveName = "sprites.zip";

private:
    eng::Routine LoadArchives();
    bool Failed(const eng::ArchiveService& request);

    bool _prefabAb = false;
    bool _spriteAb = false;
    std::string _loadError;
};
