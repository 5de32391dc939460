/*
 * Translates SDL events one at a time into input events for a single pointer and the known keys.
 * Mouse and touch positions are first brought to screen pixels, using the sizes last given to
 * SetScreenSize or by a size change event. The last pointer position is shared by mouse and touch,
 * and serves to leave out moves that go nowhere. The events have to arrive in SDL's order, since a
 * finger's motion and lift count only after its press.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

namespace engine {

std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode sym) {
    // The range tests below need digits, letters and F1 to F12 to be consecutive both in SDL's
    // symbols and in KeyCode: SDLK_c is 2 past SDLK_a and so gives KeyCode::C.
    auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
    if (sym >= SDLK_0 && sym <= SDLK_9) return offset(KeyCode::ALPHA0, sym - SDLK_0);
    if (sym >= SDLK_a && sym <= SDLK_z) return offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
    case SDLK_ESCAPE: return KeyCode::ESCAPE;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_RETURN: return KeyCode::RETURN;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_LEFT: return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
    case SDLK_UP: return KeyCode::UP_ARROW;
    case SDLK_DOWN: return KeyCode::DOWN_ARROW;
    default: return std::nullopt;
    }
}

void SdlInputTranslator::SetScreenSize(glm::ivec2 pixels, glm::ivec2 window) {
    pixels_ = pixels;
    window_ = window;
}

Vector2 SdlInputTranslator::MousePixels(int x, int y) const {
    Vector2 p(static_cast<float>(x), static_cast<float>(y));
    // With a window of 800x600 and a screen of 1600x1200, the mouse at (100, 50) becomes (200,
    // 100). If either size is not set, the position stays as it is, which also avoids dividing by
    // zero.
    if (window_.x > 0 && window_.y > 0 && pixels_.x > 0 && pixels_.y > 0)
        p *= Vector2(pixels_) / Vector2(window_);
    return p;
}

Vector2 SdlInputTranslator::TouchPixels(float x, float y) const {
    // Touches are fractions of the screen, so some size is needed even before SetScreenSize; the
    // default stands in until then.
    glm::ivec2 size = pixels_.x > 0 && pixels_.y > 0
                          ? pixels_
                          : glm::ivec2(Input::DEFAULT_SCREEN_WIDTH, Input::DEFAULT_SCREEN_HEIGHT);
    return Vector2(x, y) * Vector2(size);
}

void SdlInputTranslator::MoveTo(Vector2 p, std::vector<InputEvent>& out) {
    // An empty lastPosition_ equals no point, so the first move is always reported.
    if (lastPosition_ == p) return;
    out.push_back(InputEvent::Move(p.x, p.y));
    lastPosition_ = p;
}

void SdlInputTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        // A press carries its own position, so no move goes before it. Storing the position here
        // lets a release at the same spot add no move.
        lastPosition_ = MousePixels(e.button.x, e.button.y);
        out.push_back(InputEvent::Press(lastPosition_->x, lastPosition_->y));
        return;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        // A script's release has no position: the pointer is moved there first.
        MoveTo(MousePixels(e.button.x, e.button.y), out);
        out.push_back(InputEvent::Release());
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        MoveTo(MousePixels(e.motion.x, e.motion.y), out);
        return;
    case SDL_FINGERDOWN:
        // Touches that SDL made up from the mouse are the mouse, already counted.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || primaryFinger_) return;
        // Further fingers are ignored until this one lifts.
        primaryFinger_ = e.tfinger.fingerId;
        lastPosition_ = TouchPixels(e.tfinger.x, e.tfinger.y);
        out.push_back(InputEvent::Press(lastPosition_->x, lastPosition_->y));
        return;
    case SDL_FINGERMOTION:
        // With no primary finger the optional is empty and differs from every id, so stray motion
        // is dropped too.
        if (primaryFinger_ != e.tfinger.fingerId || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        MoveTo(TouchPixels(e.tfinger.x, e.tfinger.y), out);
        return;
    case SDL_FINGERUP:
        if (primaryFinger_ != e.tfinger.fingerId || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        MoveTo(TouchPixels(e.tfinger.x, e.tfinger.y), out);
        out.push_back(InputEvent::Release());
        primaryFinger_.reset();
        return;
    case SDL_KEYDOWN:
        if (e.key.repeat != 0) return;
        if (auto key = KeyCodeFromSdl(e.key.keysym.sym)) out.push_back(InputEvent::Key(*key));
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            glm::ivec2 window(e.window.data1, e.window.data2);
            glm::ivec2 pixels = window;
            // The event gives window coordinates; the drawable size is in pixels. If the window is
            // not found, the two are taken as equal.
            if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID))
                SDL_GL_GetDrawableSize(w, &pixels.x, &pixels.y);
            if (pixels.x < 1 || pixels.y < 1) return; // minimised
            SetScreenSize(pixels, window);
            out.push_back(InputEvent::Screen(pixels.x, pixels.y));
        }
        return;
    default: return;
    }
}

} // namespace engine
