/*
 * Sets up Dear ImGui on the game window and draws the debug window and the registered panels with
 * it. The constructor creates the context and hooks Draw into the render module's after-draw step;
 * Input toggles the flag that Draw checks first. The panel list is static, so panels can be added
 * before an overlay exists and outlive it.
 */
#include "framework/helpers/DebugOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderModule.h"
#include "framework/helpers/FPSDisplay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <utility>
#include <vector>

namespace Orvane::Helpers {
namespace {

// Built on first use, so AddPanel does not depend on the order of static initialisation.
std::vector<std::pair<std::string, DebugOverlay::Panel>>& Panels() {
    static std::vector<std::pair<std::string, DebugOverlay::Panel>> panels;
    return panels;
}

} // namespace

void DebugOverlay::AddPanel(const std::string& name, Panel draw) {
    for (auto& [n, p] : Panels())
        if (n == name) {
            // Replacing in place keeps the panel's position in the drawing order.
            p = std::move(draw);
            return;
        }
    Panels().emplace_back(name, std::move(draw));
}

void DebugOverlay::RemovePanel(const std::string& name) {
    std::erase_if(Panels(), [&](const auto& entry) { return entry.first == name; });
}

DebugOverlay::DebugOverlay(engine::Engine& engine) {
    auto* render = engine.FindModule<engine::RenderModule>();
    // Without a window `imgui_` stays false, which makes Draw and the destructor skip their ImGui
    // calls.
    if (!render || !render->window()) return;
    engine::Window& window = *render->window();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    ImGui_ImplOpenGL3_Init(engine::GlApi::GLSL_VERSION_LINE);
    imgui_ = true;
    render->AddAfterDraw([this](engine::Engine& e) { Draw(e); });
}

DebugOverlay::~DebugOverlay() {
    if (!imgui_) return;
    // The backends go before the context, because they still use it while shutting down.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugOverlay::Shutdown(engine::Engine&) { visible_ = false; }

void DebugOverlay::Input(engine::Engine& engine) {
    auto* input = engine.FindModule<engine::InputModule>();
    if (input && input->State().GetKeyDown(engine::KeyCode::F3)) visible_ = !visible_;
}

void DebugOverlay::Draw(engine::Engine& engine) {
    if (!visible_ || !imgui_) return;
    // The smoothed frame time of the first FPSDisplay in the scenes, else this frame's.
    auto* display = engine.sceneManager().FindObjectOfType<FPSDisplay>();
    // A display's value is 0 until its first update, hence the fallback for values that are not
    // positive.
    float dt = display && display->deltaTime > 0 ? display->deltaTime : engine.time().unscaledDeltaTime();
    // Expired entries are dropped before the text is built, so they don't show.
    FPSDisplay::UpdateCustomValues();
    std::string values = FPSDisplay::GetCustomValuesText();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Debug", nullptr, flags)) {
        // A dt of 0.02 prints 50.0 fps (20.00 ms); a dt of 0 prints 0.0 fps instead of dividing by
        // zero.
        ImGui::Text("%.1f fps (%.2f ms)", dt > 0 ? 1.0f / dt : 0.0f, dt * 1000.0f);
        if (!values.empty()) {
            ImGui::Separator();
            ImGui::TextUnformatted(values.c_str());
        }
    }
    // ImGui requires End after each Begin, even one that returned false, so it stands outside the
    // if.
    ImGui::End();
    auto panels = Panels();  // a copy: a panel may add or remove panels
    for (auto& entry : panels) entry.second(engine);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace Orvane::Helpers
