/*
 * Turns pointer events into clicks and keeps the button's look in step with its state. The pointer
 * handlers change the pressed flag or call Click, which emits the signal and then sends the
 * template's messages to their targets. ApplyLook works out tint and scale from the current flags
 * and the canvas groups above. It runs when the button's own flags change and again from Update,
 * so a group locked higher up shows without telling the button.
 */
#include "engine/ui/Button.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

ENG_COMPONENT(Button)

void FieldCodec<ButtonCall>::Read(const nlohmann::json& j, BindContext& ctx, ButtonCall& out) {
    // A bare string is the short form: it sets the message and leaves Target untouched.
    if (j.is_string()) {
        out.Message = j.get<std::string>();
        return;
    }
    if (!j.is_object() || !j.contains("Message")) throw BindError("expected \"Message\" or {\"Target\": path, \"Message\": name}");
    FieldCodec<std::string>::Read(j["Message"], ctx, out.Message);
    if (j.contains("Target")) FieldCodec<Ref<Object>>::Read(j["Target"], ctx, out.Target);
}

void Button::Describe(Fields<Button>& f) {
    // Goes through the setter, so turning it off also drops a press; the plain fields below are
    // picked up by the next ApplyLook.
    f.Property("Interactable", &Button::SetInteractable);
    f.Field("Transition", &Button::Transition);
    f.Field("TargetGraphic", &Button::TargetGraphic);
    f.Field("NormalColor", &Button::NormalColor);
    f.Field("PressedColor", &Button::PressedColor);
    f.Field("DisabledColor", &Button::DisabledColor);
    f.Field("PressedScale", &Button::PressedScale);
    f.Field("OnClick", &Button::OnClick);
}

void Button::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

void Button::SetInteractable(bool on) {
    _interactable = on;
    // The flag is stored first, so the ApplyLook reached from here already sees it off. SetPressed
    // returns early when nothing was pressed, hence the separate call below.
    if (!on) SetPressed(false);
    if (GetObject()) ApplyLook();
}

bool Button::IsInteractable() const { return _interactable && CanvasGroup::InteractableOf(*GetObject()); }

void Button::Click() {
    // A listener or handler may destroy this button, so the Ref is tested after the signal and
    // after each message, before the next call is read.
    Ref<Button> self(this);
    Clicked.Emit();
    if (!self) return;
    for (const ButtonCall& call : OnClick) {
        Object* target = call.Target ? call.Target.Get() : GetObject();
        if (!target || !target->SendMessage(call.Message))
            spdlog::warn("button {}: nothing handles '{}'", GetObject()->Path(), call.Message);
        if (!self) return;
    }
}

void Button::CheckTemplate(std::vector<std::string>& problems) const {
    for (const ButtonCall& call : OnClick) {
        // The same target rule as Click, so the check looks where the message will really go.
        const Object* target = call.Target ? call.Target.Get() : GetObject();
        if (call.Message.empty())
            problems.push_back("OnClick: a call without a message");
        else if (!target->HasMessageHandler(call.Message))
            problems.push_back("OnClick: nothing on '" + target->Path() + "' handles '" + call.Message +
                               "' (a component describes its handlers with Fields::Message)");
    }
}

// Disabling in mid-press ends the press and gives back the rest scale.
void Button::OnDisable() { SetPressed(false); }

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

// Not guarded by IsInteractable: a press must end even if the button was locked while held.
void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::SetPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    if (GetObject()) ApplyLook();
}

void Button::ApplyLook() {
    if (!GetObject()) return;
    bool interactable = IsInteractable();
    // Written directly, since SetPressed would call back into this method. The press does not
    // resume when the lock lifts.
    if (!interactable) _pressed = false;
    Color tint = NormalColor;
    // Disabled wins over pressed and applies to Scale buttons too.
    if (!interactable && Transition != ButtonTransition::None)
        tint = DisabledColor;
    else if (_pressed && Transition == ButtonTransition::ColorTint)
        tint = PressedColor;
    if (Graphic* g = TargetGraphic.Get(); g && Transition != ButtonTransition::None) g->SetStateTint(tint);

    if (Transition != ButtonTransition::Scale) return;
    // Shrink while pressed; leave the scale alone if something else changed it meanwhile.
    Object& self = *GetObject();
    // With a rest scale of 1 and PressedScale 0.9, a press writes 0.9 and the release writes 1
    // back. If 1.2 is found at the release instead, the comparison fails and 1.2 stays.
    _shrunk = _shrunk && self.LocalScale() == _pressedScaleWritten;
    if (_pressed && !_shrunk) {
        _restScale = self.LocalScale();
        _pressedScaleWritten = _restScale * PressedScale;
        self.SetLocalScale(_pressedScaleWritten);
        _shrunk = true;
    } else if (!_pressed && _shrunk) {
        self.SetLocalScale(_restScale);
        _shrunk = false;
    }
}

}  // namespace eng
