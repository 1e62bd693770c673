/*
 * Gives a canvas child nothing but the readout component, runs three frames, then checks the text
 * and rectangle found on that child.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowFrame.h"

TEST(ShowFrame, ReadsOutInRedAtSize40InItsRectangle) {
    eng::Scene scene{7};
    eng::Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* readout = scene.CreateObject("Fps", canvas);
    readout->AddComponent<ShowFrame>();
    for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60);

    auto* text = readout->GetComponent<eng::Text>();
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetColor(), eng::Color(1, 0, 0));
    EXPECT_EQ(text->FontSize, 40);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the changing number free.
    EXPECT_EQ(text->GetText().rfind("FPS: ", 0), 0u) << text->GetText();
    auto* rect = readout->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), eng::Vec2(0, 1));
    EXPECT_EQ(rect->Pivot(), eng::Vec2(0, 1));
    EXPECT_EQ(rect->AnchoredPosition(), eng::Vec2(50, -10));
    EXPECT_EQ(rect->SizeDelta(), eng::Vec2(100, 100));
}
