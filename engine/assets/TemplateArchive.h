#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ArchiveService.h"
#include "engine/scene/Template.h"

namespace eng {

// The object templates of templates.zip, one JSON file each in any sub-folder, named by their
// "name" or else the file name without ".json". Variants "extends" a base; a child that
// "extends" a template is an instance of it (a helmet worn by an enemy). Every template is
// checked against the registered components and the scene's layers when it loads; the good
// ones stay usable even when others fail. A scene service; serves "template" asset fields.
class TemplateArchive : public ArchiveService {
public:
    explicit TemplateArchive(Scene& scene);
    ~TemplateArchive() override;

    const Template* Find(const std::string& name) const;
    std::vector<std::string> Names() const;  // sorted

    // Templates from (path, JSON text) pairs, as if they came from an archive. False, with
    // every problem logged and the first few in `error`, when any of them is bad.
    bool Add(std::vector<ArchiveEntry> files, std::string* error = nullptr);
    // A loose template file (the boot scene), with the same rules; it may extend templates
    // already loaded. Nothing (logged, and in `error`) when it is bad.
    const Template* LoadFile(const std::filesystem::path& file, std::string* error = nullptr);

protected:
    void Finish(std::vector<ArchiveEntry>& entries, std::vector<std::string>& problems) override;

private:
    std::vector<std::string> AddSources(std::vector<ArchiveEntry>& files, std::vector<std::string>& problems);
    nlohmann::json Resolve(const std::string& name, std::vector<std::string>& chain) const;
    nlohmann::json Instance(const std::string& base, const nlohmann::json& overrides) const;
    void Build(const std::string& name, Scene& scratch, std::vector<std::string>& problems);

    std::unordered_map<std::string, nlohmann::json> _sources;  // as written, before extends
    std::unordered_map<std::string, Template> _templates;     // resolved and checked
};

}  // namespace eng
