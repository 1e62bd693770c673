/*
 * Loads JSON templates and keeps each in two forms: the source as written and the Template built
 * from it. An archive load, Add and LoadFile all go through AddSources, which stores the new
 * sources first and then calls Build for each. Build resolves the chain of bases, parses,
 * validates and freezes the result, and only then stores it where Find looks. Resolve handles the
 * "extends" of a template's root, while Instance serves those met by the parser further down.
 */
#include "engine/assets/TemplateArchive.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/TemplateMerge.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Layers.h"

namespace eng {

namespace {

// The size test comes first because the subtraction after it is unsigned and would wrap on a
// string shorter than the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TemplateArchive::TemplateArchive(Scene& scene) : ArchiveService(scene) {
    scene.Get<AssetLookup>().Provide<Template>("template", [this](const std::string& n) { return Find(n); });
}

TemplateArchive::~TemplateArchive() {
    // The scene drops its services before this runs at teardown; elsewhere stop serving.
    if (auto* lookup = GetScene().Find<AssetLookup>())
        lookup->Provide<Template>("template", [](const std::string&) -> const Template* { return nullptr; });
}

const Template* TemplateArchive::Find(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
}

// The map has no order of its own; sorting makes the list the same from run to run.
std::vector<std::string> TemplateArchive::Names() const {
    std::vector<std::string> names;
    for (auto& [name, t] : _templates) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool TemplateArchive::Add(std::vector<ArchiveEntry> files, std::string* error) {
    std::vector<std::string> problems;
    AddSources(files, problems);
    if (problems.empty()) return true;
    std::string line = Summarise("templates", problems);
    if (error) *error = line;
    return false;
}

const Template* TemplateArchive::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::vector<std::string> problems;
    std::vector<std::string> added;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back("cannot open '" + file.string() + "'");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        // Only the file name is passed as the path, so a template without a "name" of its own is
        // named after the file.
        std::vector<ArchiveEntry> files{{file.filename().string(), text.str()}};
        added = AddSources(files, problems);
    }
    if (!problems.empty()) {
        std::string line = Summarise(file.filename().string(), problems);
        if (error) *error = line;
        return nullptr;
    }
    // One file adds at most one template, so the first name is the one just loaded.
    return added.empty() ? nullptr : Find(added.front());
}

void TemplateArchive::Finish(std::vector<ArchiveEntry>& entries, std::vector<std::string>& problems) {
    AddSources(entries, problems);
}

std::vector<std::string> TemplateArchive::AddSources(std::vector<ArchiveEntry>& files,
                                                     std::vector<std::string>& problems) {
    std::vector<std::string> added;
    for (ArchiveEntry& file : files) {
        if (!EndsWith(file.path, ".json")) continue;  // notes and the like travel with the data
        std::string name = std::filesystem::path(file.path).stem().string();
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(file.bytes);
        } catch (const nlohmann::json::exception& e) {
            problems.push_back("template '" + name + "' (" + file.path + "): not valid JSON: " + e.what());
            continue;
        }
        if (!j.is_object()) {
            problems.push_back("template '" + name + "' (" + file.path + "): not a JSON object");
            continue;
        }
        // Only a string counts as a name; with anything else the file name stands.
        if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
        // Covers earlier loads and earlier files of this batch alike: the first source keeps the
        // name and the later one is reported.
        if (_sources.count(name)) {
            problems.push_back("template '" + name + "' (" + file.path + "): a template of that name already exists");
            continue;
        }
        _sources.emplace(name, std::move(j));
        added.push_back(name);
    }
    Scene scratch;  // checks build here, never in the live scene
    // Layers named in templates have to be checked against those of the live scene, so they are
    // copied into the scratch one.
    scratch.Get<Layers>() = GetScene().Get<Layers>();
    // A second pass, because a template may extend one that stands later in the same batch; all
    // sources must be stored before the first is resolved.
    for (const std::string& name : added) Build(name, scratch, problems);
    return added;
}

// Merges a template over its base, which is itself resolved first, so the root of the chain is the
// bottom layer. `name` must be in _sources. `chain` lists the variants being resolved, outermost
// first; its front is the template that error messages name, even when the fault lies in a base
// further down.
nlohmann::json TemplateArchive::Resolve(const std::string& name, std::vector<std::string>& chain) const {
    const nlohmann::json& source = _sources.at(name);
    if (!source.contains("extends")) return source;
    chain.push_back(name);
    const nlohmann::json& extends = source["extends"];
    if (!extends.is_string()) throw TemplateError("template '" + chain.front() + "': 'extends' must be a name");
    const std::string base = extends.get<std::string>();
    // If A extends B and B extends A, the chain is [A, B] when A comes up again, and the message
    // reads "A -> B -> A". Without this test the recursion would not end.
    if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
        std::string cycle;
        for (auto& c : chain) cycle += c + " -> ";
        throw TemplateError("template '" + chain.front() + "': extends in a cycle: " + cycle + base);
    }
    if (!_sources.count(base))
        throw TemplateError("template '" + chain.front() + "': base template '" + base + "' not found");
    nlohmann::json merged = MergeTemplateJson(Resolve(base, chain), source);
    // Reached only on success; after a throw the chain is left as it was, and Build and Instance
    // each start with a new one.
    chain.pop_back();
    return merged;
}

nlohmann::json TemplateArchive::Instance(const std::string& base, const nlohmann::json& overrides) const {
    // A JSON null tells the caller that there is no such template; a base that exists but cannot
    // be resolved throws instead.
    if (!_sources.count(base)) return nullptr;
    std::vector<std::string> chain;
    nlohmann::json resolved = Resolve(base, chain);
    resolved["name"] = base;  // the instance's own "name", if it has one, wins
    // The merge drops the root "extends" of the overrides, so the result does not ask for the same
    // template again.
    return MergeTemplateJson(std::move(resolved), overrides);
}

void TemplateArchive::Build(const std::string& name, Scene& scratch, std::vector<std::string>& problems) {
    try {
        std::vector<std::string> chain;
        nlohmann::json resolved = Resolve(name, chain);
        resolved["name"] = name;  // a variant's root is named for the variant, not its base
        Template tmpl{name, ParseTemplateNode(resolved, name, [this](const std::string& base, const nlohmann::json& over) {
                          return Instance(base, over);
                      })};
        // Throws on a bad template, which skips the lines below: nothing gets into _templates
        // unchecked.
        scratch.ValidateTemplate(tmpl);
        tmpl.Freeze();
        _templates.emplace(name, std::move(tmpl));
    } catch (const TemplateError& e) {
        problems.push_back(e.what());
    } catch (const std::exception& e) {
        problems.push_back("template '" + name + "': " + e.what());
    }
}

}  // namespace eng
