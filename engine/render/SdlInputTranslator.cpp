/*
 * Feeds mouse, finger and key events into Input as one pointer and a back action. Whichever of
 * mouse and finger presses first owns the pointer until it is released; _fingerDown and _finger
 * remember a finger that owns it. Mouse positions are scaled from points and finger positions from
 * fractions of the drawable, so both arrive in pixels.
 */
#include "engine/render/SdlInputTranslator.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace eng {

bool SdlInputTranslator::Translate(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key goes back once.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) input.Back();
            break;
        // Touches also arrive as synthetic mouse events: those are skipped, the finger events count.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !_fingerDown)
                input.Press(MousePixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !_fingerDown)
                input.Release(MousePixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !_fingerDown) input.Move(MousePixels(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // PointerHeld keeps a finger from taking over while the mouse button is down.
            if (!_fingerDown && !input.PointerHeld()) {
                _fingerDown = true;
                _finger = e.tfinger.fingerId;
                input.Press(FingerPixels(e.tfinger.x, e.tfinger.y), true);
            }
            break;
        case SDL_FINGERMOTION:
            if (_fingerDown && e.tfinger.fingerId == _finger) input.Move(FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            // Lifting another finger must not release the pointer, hence the id check.
            if (_fingerDown && e.tfinger.fingerId == _finger) {
                _fingerDown = false;
                input.Release(FingerPixels(e.tfinger.x, e.tfinger.y));
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace eng
