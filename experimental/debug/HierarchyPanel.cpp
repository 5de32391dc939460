/*
 * Each call of DrawHierarchyPanel works in two steps: a depth-first walk flattens the loaded
 * scenes into rows with their final colours and styles, then the rows are painted from top to
 * bottom. The walk hands the applicable highlighter down as a pointer and copies its look into the
 * row, so a row keeps no link to the components. Boxes and object names go straight into the
 * window's draw list, which does not move the layout, so dummy items claim their space.
 */
#include "experimental/debug/HierarchyPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <imgui.h>

namespace Orvane::Helpers {
namespace {

constexpr engine::Color PLAIN_TEXT{1, 1, 1, 1};
constexpr engine::Color PLAIN_INACTIVE_TEXT{0.6f, 0.6f, 0.6f, 1};

// Adds the row of `o` before those of its descendants, which gives hierarchy order. `inherited` is
// the highlighter passed down from above, null at a root.
void Visit(const engine::GameObject& o, int depth, const HierarchyHighlighter* inherited, std::vector<HierarchyRow>& out) {
    const HierarchyHighlighter* own = o.GetComponent<HierarchyHighlighter>();
    const HierarchyHighlighter* h = own ? own : inherited;
    HierarchyRow row;
    row.depth = depth;
    row.name = o.name();
    row.active = o.activeInHierarchy();
    row.highlighted = h != nullptr;
    if (!h) {
        row.text = row.active ? PLAIN_TEXT : PLAIN_INACTIVE_TEXT;
    } else if (!row.active && h->Custom_Inactive_Colors) {
        row.text = h->Text_Color_Inactive;
        row.background = h->Background_Color_Inactive;
        row.style = h->TextStyle_Inactive;
    } else {
        row.text = h->Text_Color;
        row.background = h->Background_Color;
        row.style = h->TextStyle;
        // Halves the alpha of the row's own copy, 1 to 0.5 for the default text; the highlighter
        // and the row's background keep theirs.
        if (!row.active) row.text.a *= 0.5f;
    }
    out.push_back(std::move(row));
    // A highlighter without HighlightChildren keeps its look to itself; one from further up goes on.
    const HierarchyHighlighter* passed = own && own->HighlightChildren ? own : inherited;
    // Say A passes its look on and its child B has a highlighter with HighlightChildren off: B
    // shows its own look, while B's children show A's.
    for (engine::Transform* child : o.transform().children()) Visit(child->gameObject(), depth + 1, passed, out);
}

ImU32 ToImGui(const engine::Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// The overlay's font has no bold or italic face: bold is the text drawn twice a pixel apart, italic
// its glyph quads slanted.
void StyledText(ImDrawList& list, ImVec2 at, ImU32 color, FontStyle style, const std::string& text) {
    // Marks where this text's vertices begin, so the slant below leaves alone what is already in
    // the list, such as the row's background.
    int first = list.VtxBuffer.Size;
    list.AddText(at, color, text.c_str());
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) list.AddText(ImVec2(at.x + 1, at.y), color, text.c_str());
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) {
        float baseline = at.y + ImGui::GetFontSize();
        // Shifts each vertex by a fifth of its height above the baseline: with a 15 pixel font the
        // top edge moves 3 pixels right and the bottom edge stays put.
        for (int i = first; i < list.VtxBuffer.Size; ++i) list.VtxBuffer[i].pos.x += (baseline - list.VtxBuffer[i].pos.y) * 0.2f;
    }
}

} // namespace

std::vector<HierarchyRow> BuildHierarchyRows(engine::Engine& engine) {
    std::vector<HierarchyRow> out;
    engine::SceneManager& scenes = engine.sceneManager();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        engine::Scene& scene = scenes.GetSceneAt(i);
        HierarchyRow heading;
        heading.depth = -1;
        heading.name = scene.name();
        out.push_back(std::move(heading));
        for (engine::Transform* root : scene.roots()) Visit(root->gameObject(), 0, nullptr, out);
    }
    return out;
}

void DrawHierarchyPanel(engine::Engine& engine) {
    std::vector<HierarchyRow> rows = BuildHierarchyRows(engine);
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // The pivot (1, 0) pins the window's top right corner, so wider rows make it grow to the left
    // and not off the screen.
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + view->WorkSize.x - 8, view->WorkPos.y + 8), ImGuiCond_Always, ImVec2(1, 0));
    // The 16 leaves the same 8 pixel margin below the window as above it.
    ImGui::SetNextWindowSizeConstraints(ImVec2(180, 0), ImVec2(FLT_MAX, view->WorkSize.y - 16));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Hierarchy", nullptr, flags)) {
        ImDrawList& list = *ImGui::GetWindowDrawList();
        const float line = ImGui::GetTextLineHeightWithSpacing();
        const float indent = ImGui::GetFontSize();
        for (const HierarchyRow& row : rows) {
            if (row.depth < 0) {
                ImGui::TextDisabled("%s", row.name.c_str());
                continue;
            }
            ImVec2 at = ImGui::GetCursorScreenPos();
            at.x += static_cast<float>(row.depth) * indent;
            float width = ImGui::CalcTextSize(row.name.c_str()).x + 8;
            // A transparent background, as in a plain row, needs no box.
            if (row.background.a > 0)
                list.AddRectFilled(ImVec2(at.x - 2, at.y), ImVec2(at.x + width, at.y + line - 1), ToImGui(row.background));
            StyledText(list, ImVec2(at.x + 2, at.y), ToImGui(row.text), row.style, row.name);
            // Reserves the area painted above; without it the next row would land on this one and
            // the auto-sized window would not count the row's width.
            ImGui::Dummy(ImVec2(static_cast<float>(row.depth) * indent + width, line));
        }
    }
    // Dear ImGui needs End after Begin even when Begin returns false, so it stands outside the if.
    ImGui::End();
}

} // namespace Orvane::Helpers
