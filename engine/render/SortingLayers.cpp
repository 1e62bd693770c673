/*
 * Turns layer names into drawing ranks by their position in one list. Both the default constructor
 * and SetNames keep "Default" in that list, and Rank depends on it.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/Settings.h"
#include "engine/scene/Scene.h"

namespace eng {

SortingLayers::SortingLayers(Scene& scene) : SortingLayers() {
    std::vector<std::string> names;
    // A scene without sorting layers in its settings draws everything in "Default".
    if (const auto* list = scene.Get<Settings>().Find("render/sortingLayers"); list && list->is_array())
        for (const auto& n : *list)
            if (n.is_string()) names.push_back(n.get<std::string>());
    SetNames(std::move(names));
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    _names = std::move(names);
}

int SortingLayers::Rank(const std::string& name) const {
    // The first match wins, so a name listed twice takes its earlier rank.
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return static_cast<int>(i);
    if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
        _warned.push_back(name);
        spdlog::warn("render: unknown sorting layer '{}', drawn as Default", name);
    }
    // This recursion ends after one step because "Default" is in the list; without it the call
    // would never return.
    return Rank("Default");
}

}  // namespace eng
