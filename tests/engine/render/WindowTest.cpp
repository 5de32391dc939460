/*
 * Checks that a window opens with the asked size and its own GL context current, and that its
 * minimised, focus and close state follows SDL events. Events are handed straight to HandleEvent,
 * whose result tells whether the window took them, or pushed on SDL's queue, from which PumpEvents
 * passes on those meant for the caller.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Builds a window event addressed to w by its SDL window ID, with all other fields zero.
SDL_Event WindowEvent(const Window& w, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.Handle());
    e.window.event = what;
    return e;
}

} // namespace

TEST(Window, OpensWithTheGameTitleAndACurrentContext) {
    WindowOptions o;
    o.width = 200;
    o.height = 100;
    Window w(o);
    EXPECT_STREQ(SDL_GetWindowTitle(w.Handle()), "Swarm Bowl");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), w.Context());
    EXPECT_EQ(w.Size(), Vector2(200, 100));
    // Sizes are in window units; on a high-density display the drawable has more pixels, by the
    // factor PixelScale.
    EXPECT_EQ(w.DrawableSize(), w.Size() * w.PixelScale());
    EXPECT_GT(w.RefreshRate(), 0);
    EXPECT_TRUE(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_RESIZABLE);
}

TEST(Window, FollowsMinimiseRestoreAndClose) {
    Window w;
    EXPECT_FALSE(w.IsMinimized());
    EXPECT_TRUE(w.HandleEvent(WindowEvent(w, SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_TRUE(w.IsMinimized());
    w.HandleEvent(WindowEvent(w, SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(w.IsMinimized());
    EXPECT_FALSE(w.CloseRequested());
    w.HandleEvent(WindowEvent(w, SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(w.CloseRequested());
}

TEST(Window, FollowsTheFocus) {
    Window w;
    EXPECT_TRUE(w.HasFocus());
    EXPECT_TRUE(w.HandleEvent(WindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_FALSE(w.HasFocus());
    w.HandleEvent(WindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(w.HasFocus());
}

TEST(Window, PumpedEventsReachTheCallerAndF11IsTheWindows) {
    Window w;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(w.HandleEvent(key));
    key.key.keysym.sym = SDLK_SPACE;
    EXPECT_FALSE(w.HandleEvent(key)) << "other keys are for input";
    SDL_PushEvent(&key);
    int forwarded = 0;
    // The queue may also hold events from opening the window, so only key presses are counted.
    w.PumpEvents([&](const SDL_Event& e) { forwarded += e.type == SDL_KEYDOWN; });
    EXPECT_EQ(forwarded, 1);
}
