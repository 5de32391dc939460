#pragma once
// The debug overlay on screen: the smoothed frame rate and the values published to FPSDisplay,
// drawn with Dear ImGui over the game. Hidden until F3; nothing is drawn headless.
#include "engine/core/EngineModule.h"

#include <functional>
#include <string>

namespace Orvane::Helpers {

/// Draws the published debug values in a small window in a corner. Add it after the render and
/// input modules: it draws through the render module's GL hook and reads F3 from the input.
class DebugOverlay : public engine::EngineModule {
public:
    /// Hooks into the engine's window when there is one; headless it only follows F3.
    explicit DebugOverlay(engine::Engine& engine);
    ~DebugOverlay() override;

    /// Frame step 1: F3 shows or hides the overlay.
    void Input(engine::Engine& engine) override;
    void Shutdown(engine::Engine& engine) override;

    /// Draws more ImGui windows inside the overlay's frame while it is shown (debug panels of
    /// layers the overlay knows nothing of). Process-wide, in the order added; a panel of the same
    /// name is replaced.
    using Panel = std::function<void(engine::Engine&)>;
    static void AddPanel(const std::string& name, Panel draw);
    /// Removes the panel of that name, if any.
    static void RemovePanel(const std::string& name);

    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }

private:
    void Draw(engine::Engine& engine);

    bool visible_ = false;
    bool imgui_ = false;  // an ImGui context exists and owns the window's backends
};

} // namespace Orvane::Helpers
