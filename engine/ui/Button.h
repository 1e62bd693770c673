#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;

enum class ButtonTransition { None, ColorTint, Scale };

template <>
struct EnumNames<ButtonTransition> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<ButtonTransition, const char*> kNames[] = {
        {ButtonTransition::None, "None"}, {ButtonTransition::ColorTint, "ColorTint"}, {ButtonTransition::Scale, "Scale"}};
};

// A handler named in a template: `Message` is sent to the components of `Target` (the
// button's own object when no target is given).
struct ButtonCall {
    Ref<Object> Target;
    std::string Message;
};

template <>
struct FieldCodec<ButtonCall> {
    static void Read(const nlohmann::json& j, BindContext& ctx, ButtonCall& out);
};

// Clicks when pressed and released on it without turning into a drag. While pressed it
// tints its graphic or shrinks; when not interactable (itself or a canvas group above) it
// is greyed and ignores presses.
class Button : public Component, public PointerHandler {
public:
    ButtonTransition Transition = ButtonTransition::ColorTint;
    Ref<Graphic> TargetGraphic;  // defaults to the graphic on the button's object
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float PressedScale = 0.9f;
    std::vector<ButtonCall> OnClick;
    // Heard on every click, before the template's calls.
    Signal<> Clicked;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    // Runs the click as a press would (the signal, then the template's calls).
    void Click();

    void Awake() override;
    void Update() override { ApplyLook(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // Every call's message has a handler on its target.
    void CheckTemplate(std::vector<std::string>& problems) const override;

    static void Describe(Fields<Button>& f);

private:
    void ApplyLook();
    void SetPressed(bool pressed);

    bool _interactable = true;
    bool _pressed = false;
    Vec3 _restScale{1, 1, 1};
    Vec3 _pressedScaleWritten{};
    bool _shrunk = false;
};

}  // namespace eng
