#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SpriteTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/scene/Tintable.h"

namespace animtest {

// Shows a sprite and a colour, as the render components will.
class TestSprite : public eng::Component, public eng::SpriteTarget, public eng::Tintable {
public:
    const eng::Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(const eng::Sprite* sprite) override { _sprite = sprite; }
    eng::Color Tint() const override { return _color; }
    void SetTint(eng::Color color) override { _color = color; }

private:
    const eng::Sprite* _sprite = nullptr;
    eng::Color _color{};
};

// Records the named events it is told to answer, with the scene time of each call.
class EventRecorder : public eng::Component {
public:
    std::vector<std::string> Names;
    std::vector<std::pair<std::string, double>> Calls;

    void Awake() override;
    int Count(const std::string& name) const;
    static void Describe(eng::Fields<EventRecorder>& f) { f.Field("Names", &EventRecorder::Names); }
};

eng::Template MakeTemplate(const std::string& name, const nlohmann::json& root);

}  // namespace animtest
