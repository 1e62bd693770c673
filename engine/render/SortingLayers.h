#pragma once
#include <string>
#include <vector>

namespace eng {

class Scene;

// Sorting layer names in drawing order, from the settings ("render": {"sortingLayers": [...]}).
// "Default" is always a layer; where the settings do not place it, it comes first.
// A scene service.
class SortingLayers {
public:
    SortingLayers() : _names{"Default"} {}
    explicit SortingLayers(Scene& scene);

    void SetNames(std::vector<std::string> names);
    const std::vector<std::string>& Names() const { return _names; }
    // Drawing rank of a layer; an unknown name draws as "Default" (and is logged once).
    int Rank(const std::string& name) const;

private:
    std::vector<std::string> _names;
    mutable std::vector<std::string> _warned;
};

}  // namespace eng
