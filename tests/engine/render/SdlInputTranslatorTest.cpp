/*
 * Feeds hand-made SDL events to the input translator and checks the pointer and back state that
 * the engine's Input then reports. The helpers build mouse, finger and key events; a test calls
 * BeginFrame on an Input, translates events into it and reads the result. No window is needed,
 * because the scale or drawable size is set on the translator directly.
 */
#include "engine/render/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace eng {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position must go into the member that matches the type; motion
    // and button events keep theirs in different places.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInputTranslatorTest, LeftMouseIsThePointerInDrawablePixels) {
    SdlInputTranslator t;
    t.SetScale({2, 2});  // a high-DPI window: two pixels a point
    Input in;
    in.BeginFrame();
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), in);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), Vec2(20, 40));
    // A new frame clears the press edge but not the hold, so PointerDown would be true below only
    // if the right button had counted.
    in.BeginFrame();
    t.Translate(Mouse(SDL_MOUSEMOTION, 30, 40), in);
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT), in);
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_RIGHT), in);
    EXPECT_FALSE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld()) << "the right button is not the pointer";
    EXPECT_EQ(in.PointerPosition(), Vec2(60, 80));
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 31, 41), in);
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), Vec2(62, 82));
}

TEST(SdlInputTranslatorTest, FirstFingerIsThePointerOthersAndSyntheticMiceAreIgnored) {
    SdlInputTranslator t;
    t.SetDrawableSize({1000, 500});
    Input in;
    in.BeginFrame();
    t.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), in);
    // SDL also reports touches as mouse events, marked with SDL_TOUCH_MOUSEID. If this one or the
    // second finger counted, the pointer would leave (500, 250).
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in);
    t.Translate(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), in);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.IsTouch());
    EXPECT_EQ(in.PointerPosition(), Vec2(500, 250));
    t.Translate(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), in);
    t.Translate(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), in);
    EXPECT_TRUE(in.PointerHeld()) << "the second finger's lift does not end the press";
    // The first finger is still followed by its id after the other has come and gone: 0.6 * 1000 =
    // 600.
    t.Translate(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f), in);
    EXPECT_EQ(in.PointerPosition(), Vec2(600, 250));
    t.Translate(Finger(SDL_FINGERUP, 7, 0.6f, 0.5f), in);
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
}

TEST(SdlInputTranslatorTest, EscapeAndAndroidBackAreBackAndClosingQuits) {
    const struct {
        SDL_Keycode key;
        bool repeat;
        bool back;
    } cases[] = {{SDLK_ESCAPE, false, true}, {SDLK_AC_BACK, false, true}, {SDLK_ESCAPE, true, false}, {SDLK_a, false, false}};
    SdlInputTranslator t;
    for (const auto& c : cases) {
        // A fresh Input for each case keeps one key's back press from showing up in the next.
        Input in;
        in.BeginFrame();
        // The result says whether to keep running, not whether the event was used: a plain letter
        // gives true as well, and the quit event below gives false.
        EXPECT_TRUE(t.Translate(Key(c.key, c.repeat), in));
        EXPECT_EQ(in.BackDown(), c.back) << SDL_GetKeyName(c.key) << (c.repeat ? " (repeat)" : "");
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Input in;
    EXPECT_FALSE(t.Translate(quit, in));
}

}  // namespace
}  // namespace eng
