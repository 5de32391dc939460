#include "engine/ui/UIElements.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

struct Sortable {
    UIElement element;
    long long major;  // panel depth or canvas order
    long long minor;  // widget depth inside the panel, 0 on canvases
    std::size_t hierarchy;
    bool canvas;
};

// The widget UI's pointer targets: buttons, trigger lists, and widgets that ask for it.
bool TakesWidgetPointer(const GameObject& o) {
    if (auto* b = o.GetComponent<UIButton>(); b && b->enabled()) return true;
    if (auto* t = o.GetComponent<UIEventTrigger>(); t && t->enabled()) return true;
    auto* w = o.GetComponent<UIWidget>();
    return w && w->enabled() && w->raycastTarget;
}

bool TakesCanvasPointer(const GameObject& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return true;
    if (auto* t = o.GetComponent<EventTrigger>(); t && t->enabled()) return true;
    auto* g = o.GetComponent<Graphic>();
    return g && g->enabled() && g->raycastTarget;
}

void Visit(const GameObject& o, const UIPanel* panel, const Canvas* canvas, float groupAlpha, bool blocks,
           std::size_t& order, std::vector<Sortable>& out) {
    if (!o.activeInHierarchy()) return;
    std::size_t index = order++;
    if (auto* p = o.GetComponent<UIPanel>(); p && p->enabled()) panel = p;
    if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        groupAlpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    if (canvas) {
        bool pointer = blocks && TakesCanvasPointer(o);
        auto* graphic = o.GetComponent<Graphic>();
        if (pointer || (graphic && graphic->enabled())) {
            float alpha = groupAlpha * (graphic ? graphic->color.a : 1.0f);
            out.push_back({{const_cast<GameObject*>(&o), UILayout::ScreenRectOf(o), alpha, pointer},
                           canvas->sortingOrder, 0, index, true});
        }
    } else if (panel) {
        auto* widget = o.GetComponent<UIWidget>();
        bool pointer = TakesWidgetPointer(o);
        if (pointer || (widget && widget->enabled())) {
            // An element on the panel's own object without a widget sits under the panel's widgets.
            long long minor = widget ? widget->depth : LLONG_MIN;
            float alpha = panel->finalAlpha() * (widget ? widget->color.a : 1.0f);
            out.push_back({{const_cast<GameObject*>(&o), UILayout::ScreenRectOf(o), alpha, pointer}, panel->depth,
                           minor, index, false});
        }
    }
    for (Transform* child : o.transform().children())
        Visit(child->gameObject(), panel, canvas, groupAlpha, blocks, order, out);
}

} // namespace

std::vector<UIElement> CollectUIElements(Engine& engine) {
    std::vector<Sortable> all;
    std::size_t order = 0;
    SceneManager& scenes = engine.sceneManager();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        for (Transform* root : scenes.GetSceneAt(i).roots())
            Visit(root->gameObject(), nullptr, nullptr, 1.0f, true, order, all);
    std::stable_sort(all.begin(), all.end(), [](const Sortable& a, const Sortable& b) {
        if (a.canvas != b.canvas) return !a.canvas;  // the widget UI lies below every canvas
        if (a.major != b.major) return a.major < b.major;
        if (a.minor != b.minor) return a.minor < b.minor;
        return a.hierarchy < b.hierarchy;
    });
    std::vector<UIElement> out;
    out.reserve(all.size());
    for (auto& s : all) out.push_back(s.element);
    return out;
}

GameObject* PointerTargetAt(const std::vector<UIElement>& elements, const Vector2& point) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->takesPointer && it->rect.Contains(point)) return it->object;
    return nullptr;
}

void DrawUI(Engine& engine, Overlay2D& overlay) {
    for (const UIElement& e : CollectUIElements(engine)) {
        if (e.alpha <= 0) continue;
        const GameObject& o = *e.object;
        auto draw = [&](const Color& base, const std::string* text, float size, TextAnchor align) {
            Color c = base;
            c.a = e.alpha;
            if (text) {
                Vector2 at = Vector2(e.rect.x, e.rect.y) + AnchorOffset(align, {e.rect.width, e.rect.height});
                overlay.DrawText(*text, at, size * UILayout::ScaleFactor(o), c, align);
            } else {
                overlay.DrawRect(e.rect, c);
            }
        };
        if (auto* t = o.GetComponent<Text>()) draw(t->color, &t->text, t->fontSize, t->alignment);
        else if (auto* l = o.GetComponent<UILabel>()) draw(l->color, &l->text, l->fontSize, l->alignment);
        else if (auto* g = o.GetComponent<Graphic>()) draw(g->color, nullptr, 0, TextAnchor::UpperLeft);
        else if (auto* w = o.GetComponent<UIWidget>()) draw(w->color, nullptr, 0, TextAnchor::UpperLeft);
    }
}

} // namespace engine
