/*
 * Gives the animation tests a recorder for named messages and a short way to build a template from
 * JSON. The recorder registers on Awake, so Names must be filled by then, as the template does.
 */
#include "AnimTestSupport.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace animtest {

ENG_COMPONENT(TestSprite)
ENG_COMPONENT(EventRecorder)

void EventRecorder::Awake() {
    for (const std::string& n : Names)
        RegisterMessage(n, [this, n] { Calls.emplace_back(n, GetScene().GetClock().Time()); });
}

int EventRecorder::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(Calls.begin(), Calls.end(), [&](auto& c) { return c.first == name; }));
}

eng::Template MakeTemplate(const std::string& name, const nlohmann::json& root) {
    return eng::Template{name, eng::ParseTemplateNode(root, name)};
}

}  // namespace animtest
