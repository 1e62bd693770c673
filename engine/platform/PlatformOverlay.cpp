/*
 * Builds the banner strip, the ad panel and the purchase dialog once, hidden, and from then on
 * only switches them and rewrites their texts. Each Update asks the ad service and the store for
 * their state, so nothing has to notify the overlay of a change. Button presses go the other way,
 * straight to the service, and their effect shows at a later Update. The services are fetched from
 * Platform each time and cast to the local classes; with another implementation the cast gives
 * null and that part stays hidden.
 */
#include "engine/platform/PlatformOverlay.h"

#include <cmath>

#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalPurchaseService.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Not quite opaque, so the game shows faintly behind the ad and the dialog.
const Color kShade{0.04f, 0.05f, 0.08f, 0.94f};
const Color kStrip{0.12f, 0.14f, 0.2f, 1};
const Color kCard{0.16f, 0.18f, 0.25f, 1};
const Color kGo{0.25f, 0.62f, 0.36f, 1};
const Color kStop{0.55f, 0.22f, 0.22f, 1};
const Color kQuiet{0.35f, 0.38f, 0.46f, 1};

}  // namespace

PlatformOverlay* PlatformOverlay::Create(Scene& scene, Platform& platform) {
    scene.Get<UiSystem>();
    Object* root = scene.CreateObject("PlatformOverlay");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SortingOrder = kSortingOrder;
    auto* overlay = root->AddComponent<PlatformOverlay>();
    // Must be set before the first Update, which uses the pointer without a check.
    overlay->_platform = &platform;
    overlay->Build();
    return overlay;
}

// Anchors are fractions of the parent, and the size is added to the span between them. Anchors {0,
// 0} to {1, 1} with size {0, 0} fill the parent; with equal anchors the size is the element's own.
Object* PlatformOverlay::Element(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    Object* o = GetScene().CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return o;
}

Object* PlatformOverlay::Panel(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                               Color color) {
    Object* o = Element(name, parent, anchorMin, anchorMax, size);
    o->AddComponent<Image>()->SetColor(color);  // a raycast target: presses stop here
    return o;
}

Text* PlatformOverlay::Label(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                             int fontSize) {
    auto* text = Element(name, parent, anchorMin, anchorMax, size)->AddComponent<Text>();
    text->FontSize = fontSize;
    text->Alignment = TextAnchor::MiddleCenter;
    text->Rich = false;  // product names and prices are shown as they are
    // Lets a press on a caption reach the button or panel under it.
    text->SetRaycastTarget(false);
    return text;
}

// The position is an offset from the single anchor point. Pass labelOut when the caption has to
// change later; null is fine otherwise.
Button* PlatformOverlay::ButtonWithLabel(const std::string& name, Object* parent, Vec2 anchor, Vec2 position,
                                         Vec2 size, const std::string& label, Color color, Text** labelOut) {
    Object* o = Panel(name, parent, anchor, anchor, size, color);
    o->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    auto* button = o->AddComponent<Button>();
    Text* text = Label("Label", o, {0, 0}, {1, 1}, {0, 0}, 40);
    text->SetText(label);
    if (labelOut) *labelOut = text;
    return button;
}

void PlatformOverlay::Build() {
    Object* root = GetObject();

    _banner = Panel("Banner", root, {0, 0}, {1, 0}, {0, 110}, kStrip);
    // Pivots on the bottom edge, so the strip's 110 units rise from the bottom of the screen
    // instead of lying half below it.
    _banner->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
    Label("Label", _banner, {0, 0}, {1, 1}, {0, 0}, 34)->SetText("Advertisement - tap to open");
    _banner->AddComponent<Button>()->Clicked.Connect(this, [this] {
        if (auto* ads = dynamic_cast<LocalAdService*>(&_platform->Ads())) ads->ClickBanner();
    });

    _adPanel = Panel("Advertisement", root, {0, 0}, {1, 1}, {0, 0}, kShade);
    _adTitle = Label("Title", _adPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 160}, 96);
    _adTitle->SetText("Advertisement");
    _adCountdown = Label("Countdown", _adPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 100}, 48);
    _adCountdown->GetObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, -150});
    // Measured from the top right corner to the button's centre: 230 less half the width of 400
    // leaves 30 at the right, and 90 less half of 110 leaves 35 at the top.
    ButtonWithLabel("Close", _adPanel, {1, 1}, {-230, -90}, {400, 110}, "Close", kQuiet, &_closeLabel)
        ->Clicked.Connect(this, [this] {
            if (auto* ads = dynamic_cast<LocalAdService*>(&_platform->Ads())) ads->Close();
        });

    _dialog = Panel("PurchaseDialog", root, {0, 0}, {1, 1}, {0, 0}, kShade);
    Object* card = Panel("Card", _dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 620}, kCard);
    Label("Title", card, {0.5f, 1}, {0.5f, 1}, {1000, 120}, 64)
        ->GetObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    // Finds the label by the name given just above, so the two strings must stay the same.
    card->Find("Title")->GetComponent<Text>()->SetText("Confirm purchase");
    _dialogText = Label("Product", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 220}, 40);
    _dialogText->GetObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 20});
    // A local of Build, so both handlers below capture it by value; a reference would dangle once
    // Build returns.
    auto answer = [this](bool buy) {
        if (auto* store = dynamic_cast<LocalPurchaseService*>(&_platform->Purchases())) store->Answer(buy);
    };
    // The two buttons have their centres 400 apart and are 340 wide, which leaves a gap of 60
    // between them.
    ButtonWithLabel("Buy", card, {0.5f, 0}, {200, 110}, {340, 120}, "Buy", kGo)
        ->Clicked.Connect(this, [answer] { answer(true); });
    ButtonWithLabel("Cancel", card, {0.5f, 0}, {-200, 110}, {340, 120}, "Cancel", kStop)
        ->Clicked.Connect(this, [answer] { answer(false); });

    // Hidden until an Update finds something to show; otherwise all three could appear together
    // first.
    _banner->SetActive(false);
    _adPanel->SetActive(false);
    _dialog->SetActive(false);
}

void PlatformOverlay::Update() {
    ShowAd();
    ShowDialog();
}

void PlatformOverlay::ShowAd() {
    // Ads() builds the service if need be, so an overlay made for the store brings in the ads as
    // well.
    auto* ads = dynamic_cast<LocalAdService*>(&_platform->Ads());
    using Format = LocalAdService::Format;
    // A chosen format is not enough: until the ad is displayed the panel stays hidden.
    bool full = ads && ads->Showing() != Format::None && ads->IsDisplayed();
    _adPanel->SetActive(full);
    // The strip gives way while a full-screen ad is up and returns afterwards if the service still
    // wants it.
    _banner->SetActive(ads && !full && ads->IsBannerVisible());
    if (!full) return;
    // Rounded up, so 2.1 seconds read as 3 and 0 appears only when the time has run out.
    int left = static_cast<int>(std::ceil(ads->SecondsLeft()));
    switch (ads->Showing()) {
        case Format::Rewarded:
            // The service's own reward flag decides, not the countdown, so the text promises no
            // reward before it is earned.
            _adCountdown->SetText(ads->RewardEarned() ? "Reward earned" : "Reward in " + std::to_string(left));
            _closeLabel->SetText(ads->RewardEarned() ? "Close" : "Close (no reward)");
            break;
        // Here the banner format fills the screen as the advertiser's page, so it has no
        // countdown.
        case Format::Banner:
            _adCountdown->SetText("The advertiser's page");
            _closeLabel->SetText("Close");
            break;
        default:
            // At zero the line goes blank instead of counting on.
            _adCountdown->SetText(left > 0 ? "The game goes on in " + std::to_string(left) : "");
            _closeLabel->SetText("Close");
            break;
    }
}

void PlatformOverlay::ShowDialog() {
    auto* store = dynamic_cast<LocalPurchaseService*>(&_platform->Purchases());
    // Becomes null as soon as the player answers, so the dialog closes at once while the
    // confirmation delay still runs. A purchase answered by the policy is marked answered from the
    // start and never opens it.
    const Product* product = store ? store->AwaitingAnswer() : nullptr;
    _dialog->SetActive(product != nullptr);
    if (product)
        _dialogText->SetText(product->id + "\n" + product->priceText + "\nA test store: no money is taken.");
}

}  // namespace eng
