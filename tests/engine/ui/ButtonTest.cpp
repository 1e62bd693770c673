/*
 * Presses and releases buttons on a test canvas and checks their clicks, their look and the
 * messages they send. OneButton holds a single button with a click counter for the tests of
 * behaviour. The template tests build a view from JSON whose button calls a handler on its parent,
 * and check that a wrong call is refused by ValidateTemplate before anything is instantiated. The
 * last test looks buttons up by path, as scripts do.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestScene.h"
#include "engine/input/ScriptTargets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"

using eng::Button;
using eng::ButtonTransition;
using eng::Color;
using eng::Image;

namespace {

struct OneButton : UiTestScene {
    eng::Object* object;
    Button* button;
    Image* image;
    int clicks = 0;
    OneButton() {
        object = Box("Play", nullptr, {0, 0}, {200, 100});
        image = object->GetComponent<Image>();
        button = object->AddComponent<Button>();
        // The handler keeps a pointer to this fixture, so a OneButton must not be copied or moved:
        // the copy's button would go on counting in the old one.
        button->Clicked.Connect([this] { ++clicks; });
        Frame();
    }
    void Tap() {
        Press({0, 0});
        Release({0, 0});
    }
};

// Counts the messages it receives. Describe publishes the handler under the string that an OnClick
// entry gives as its Message, so the two spellings must agree.
class PauseViewProbe : public eng::Component {
public:
    int shown = 0;
    void ShowPauseView() { ++shown; }
    static void Describe(eng::Fields<PauseViewProbe>& f) { f.Message("ShowPauseView", &PauseViewProbe::ShowPauseView); }
};

ENG_COMPONENT(PauseViewProbe)

}  // namespace

TEST(Button, NotInteractableIsGreyAndIgnoresPresses) {
    OneButton b;
    b.button->SetInteractable(false);
    b.Frame();
    EXPECT_EQ(b.image->StateTint(), b.button->DisabledColor);
    b.Tap();
    EXPECT_EQ(b.clicks, 0);
    EXPECT_FALSE(b.button->IsPressed());

    // A canvas group above does the same, and gives the button back when it allows again.
    b.button->SetInteractable(true);
    // Added to the root, above the button, whose own interactable flag is true again: what blocks
    // the press now is the group alone.
    auto* group = b.root->AddComponent<eng::CanvasGroup>();
    group->Interactable = false;
    b.Tap();
    EXPECT_EQ(b.clicks, 0);
    EXPECT_EQ(b.image->StateTint(), b.button->DisabledColor);
    group->Interactable = true;
    b.Tap();
    // The first click to be counted, so neither of the blocked taps was stored and delivered
    // later.
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(b.image->StateTint(), b.button->NormalColor);
}

TEST(Button, PressedLookLastsWhileHeld) {
    OneButton b;
    b.Press({0, 0});
    EXPECT_EQ(b.image->StateTint(), b.button->PressedColor);
    b.Release({0, 0});
    EXPECT_EQ(b.image->StateTint(), b.button->NormalColor);

    b.button->Transition = ButtonTransition::Scale;
    // A scale other than 1 shows that pressing multiplies the current scale, and that release
    // brings back 1.2 and not 1.
    b.object->SetLocalScale({1.2f, 1.2f, 1});
    b.Press({0, 0});
    EXPECT_FLOAT_EQ(b.object->LocalScale().x, 1.2f * b.button->PressedScale);
    b.Release({0, 0});
    EXPECT_FLOAT_EQ(b.object->LocalScale().x, 1.2f);
    // A scale set by someone else while pressed is left alone on release.
    b.Press({0, 0});
    // Release may restore the old scale only if the pressed one is still in place; restoring it
    // regardless would bring back 1.2 here.
    b.object->SetLocalScale({0.5f, 0.5f, 1});
    b.Release({0, 0});
    EXPECT_FLOAT_EQ(b.object->LocalScale().x, 0.5f);
    // Three presses with their releases, one with the first look and two with Scale; the scale
    // change in the middle of the last did not cost the click.
    EXPECT_EQ(b.clicks, 3);
}

// Puts onClick into the JSON text as it is, so it must be a valid JSON value or the parse throws.
// The button is a child of the view, which makes ".." in a target mean the object with the
// PauseViewProbe.
eng::Template PlayView(const std::string& onClick) {
    const std::string text = R"({
      "name": "PlayView",
      "components": [{"type": "Canvas"}, {"type": "PauseViewProbe"}],
      "children": [{
        "name": "PauseBtn",
        "components": [
          {"type": "RectTransform", "SizeDelta": [120, 120]},
          {"type": "Image"},
          {"type": "Button", "Transition": "Scale", "OnClick": )" + onClick + "}]}]}";
    return eng::Template{"PlayView", eng::ParseTemplateNode(nlohmann::json::parse(text), "PlayView")};
}

TEST(Button, TemplateHandlersReachTheirTarget) {
    UiTestScene ui;
    eng::Template tmpl = PlayView(R"([{"Target": "..", "Message": "ShowPauseView"}])");
    EXPECT_NO_THROW(ui.scene.ValidateTemplate(tmpl));
    eng::Object* view = ui.scene.Instantiate(tmpl);
    ui.Frame();
    ui.Press({0, 0});
    ui.Release({0, 0});
    EXPECT_EQ(view->GetComponent<PauseViewProbe>()->shown, 1);
    // Scripts find it by path and click its centre.
    auto centre = ui.Ui().ScreenPointOf("PlayView/PauseBtn");
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, ui.Pixels({0, 0}));
}

TEST(Button, MessageWithoutAHandlerOnItsTargetFailsTheTemplateAtLoad) {
    const struct {
        const char* onClick;
        const char* says;
    } cases[] = {
        {R"([{"Target": "..", "Message": "ShowPauseVew"}])", "nothing on 'PlayView' handles 'ShowPauseVew'"},
        {R"(["ShowPauseView"])", "nothing on 'PlayView/PauseBtn' handles 'ShowPauseView'"},  // its own object
        {R"([{"Target": "..", "Message": ""}])", "a call without a message"},
    };
    for (auto& c : cases) {
        UiTestScene ui;
        try {
            ui.scene.ValidateTemplate(PlayView(c.onClick));
            // Reached only when validation let the bad call through. An exception of another type
            // is not caught below and fails the test too.
            ADD_FAILURE() << "accepted " << c.onClick;
        } catch (const eng::TemplateError& e) {
            const std::string error = e.what();
            EXPECT_NE(error.find("template 'PlayView'"), std::string::npos) << error;
            // The message has to lead an author to the spot: the template, the path of the object
            // and the field, then the reason.
            EXPECT_NE(error.find("object 'PlayView/PauseBtn', Button.OnClick"), std::string::npos) << error;
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

TEST(Button, ScriptTargetsFindOnlyButtons) {
    OneButton b;
    // Box gives this object an Image too, as OneButton relies on, so having a picture at that path
    // is not enough to be found.
    b.Box("Plain", nullptr, {300, 0}, {50, 50});
    auto& locate = b.scene.Get<eng::ScriptTargets>().buttonCentre;
    ASSERT_TRUE(locate);
    EXPECT_EQ(locate(b.scene, "Canvas/Play"), b.Pixels({0, 0}));
    EXPECT_FALSE(locate(b.scene, "Canvas/Plain").has_value());
    EXPECT_FALSE(locate(b.scene, "Canvas/Missing").has_value());
    // The same path was found a moment ago; an inactive button gives no point to click.
    b.object->SetActive(false);
    EXPECT_FALSE(locate(b.scene, "Canvas/Play").has_value());
}
