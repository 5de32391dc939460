/*
 * Turns the interface components of the loaded scenes into one list sorted bottom to top, then
 * uses that list both to find what lies under a pointer and to draw. InterfaceRoots picks the
 * trees worth walking, Visit goes down each one carrying the state inherited from panels, canvases
 * and groups, and CollectUIElements sorts what it gathered. Pointer lookup reads the list from the
 * back and DrawUI from the front, so what is drawn last is hit first. Each collection builds a
 * fresh list of raw object pointers, so a list must not outlive its objects.
 */
#include "engine/ui/UIElements.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceParts.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UIEventSystem.h"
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
    // Position in the walk over the trees. It differs for each entry, so the sort never has to
    // leave two entries tied.
    std::size_t hierarchy;
    bool canvas;
};

// The widget UI's pointer targets: buttons, trigger lists, and widgets that ask for it.
bool TakesWidgetPointer(const GameObject& o) {
    // A disabled button does not end the test: the object can still qualify through its trigger or
    // its widget. The button's isEnabled is not looked at, so a switched-off button still catches
    // the pointer.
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

// Walks parent before children. The inherited state is passed by value, so a change made by one
// object reaches its own subtree and not its siblings, while `order` and `out` are shared by the
// whole walk. An inactive object cuts off its entire subtree.
void Visit(const GameObject& o, const UIPanel* panel, const Canvas* canvas, float groupAlpha, bool blocks,
           bool interactable, std::size_t& order, std::vector<Sortable>& out) {
    if (!o.activeInHierarchy()) return;
    // Taken before the children are visited, so at equal depths a parent lies beneath its children
    // and an earlier sibling beneath a later one.
    std::size_t index = order++;
    // The nearest enabled panel or canvas replaces the one inherited from above; a disabled one
    // leaves the inherited one in force.
    if (auto* p = o.GetComponent<UIPanel>(); p && p->enabled()) panel = p;
    if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags are and-ed, so an inner
        // group cannot switch back on what an outer group switched off.
        groupAlpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable;
    }
    // Once a canvas is in force it wins over any panel, including a panel found further down the
    // same tree.
    if (canvas) {
        bool pointer = blocks && TakesCanvasPointer(o);
        auto* graphic = o.GetComponent<Graphic>();
        // An object with just a button or trigger is listed for the pointer's sake although it has
        // nothing to draw; its alpha is then the group alpha alone.
        if (pointer || (graphic && graphic->enabled())) {
            float alpha = groupAlpha * (graphic ? graphic->color.a : 1.0f);
            out.push_back({{const_cast<GameObject*>(&o), UILayout::ScreenRectOf(o), alpha, pointer, interactable},
                           canvas->sortingOrder, 0, index, true});
        }
    } else if (panel) {
        auto* widget = o.GetComponent<UIWidget>();
        bool pointer = TakesWidgetPointer(o);
        if (pointer || (widget && widget->enabled())) {
            // An element on the panel's own object without a widget sits under the panel's widgets.
            long long minor = widget ? widget->depth : LLONG_MIN;
            // finalAlpha() already holds the product over the ancestor panels, so nothing is
            // accumulated during the walk for this toolkit, and canvas groups play no part here.
            float alpha = panel->finalAlpha() * (widget ? widget->color.a : 1.0f);
            out.push_back({{const_cast<GameObject*>(&o), UILayout::ScreenRectOf(o), alpha, pointer, true},
                           panel->depth, minor, index, false});
        }
    }
    for (Transform* child : o.transform().children())
        Visit(child->gameObject(), panel, canvas, groupAlpha, blocks, interactable, order, out);
}

// How a button is drawn this frame.
struct ButtonLook {
    Color tint{1, 1, 1, 1};
    float highlight = 0;  // towards white
    float scale = 1;
};

// The look of the button on `o`, if any, from the event system's pressed and hovered elements.
ButtonLook LookOf(const GameObject& o, const UIEventSystem* events) {
    ButtonLook look;
    if (!events) return look;
    // The pressed look needs the pointer to be still over the button: sliding off shows the normal
    // look, and sliding back on shows the pressed one again.
    const bool pressed = events->pressed() == &o && events->underPointer() == &o;
    // Hover is held back while anything is pressed, so dragging a press across other buttons does
    // not light them up.
    const bool hovered = events->pointerHovers() && !events->pressed() && events->underPointer() == &o;
    // The canvas Button is asked first; if it is missing, disabled or not interactable, a UIButton
    // on the same object decides the look instead.
    if (auto* b = o.GetComponent<Button>(); b && b->enabled() && b->interactable) {
        if (pressed) look = {b->pressedColor, 0, b->pressedScale};
        else if (hovered) look.highlight = b->hoverHighlight;
    } else if (auto* w = o.GetComponent<UIButton>(); w && w->enabled() && w->isEnabled) {
        if (pressed) look = {w->pressedColor, 0, w->pressedScale};
        else if (hovered) look.highlight = w->hoverHighlight;
    }
    return look;
}

bool IsSelfOrBelow(const GameObject& o, const GameObject& top) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &top) return true;
    return false;
}

// `r` scaled by `s` about the point `c`.
Rect ScaledAbout(const Rect& r, const Vector2& c, float s) {
    // For example, x = 100 and width = 200 scaled by 0.94 about c.x = 200 give x = 200 - 100 *
    // 0.94 = 106 and width 188, so the centre stays at 200.
    return {c.x + (r.x - c.x) * s, c.y + (r.y - c.y) * s, r.width * s, r.height * s};
}

// The roots whose trees hold a canvas or a widget panel, in scene then hierarchy order. Found
// again only when the hierarchy changed, and then from the parts themselves (a handful) rather
// than by a walk over every object: a swarm of thousands of balls, each a root.
const std::vector<Ref<GameObject>>& InterfaceRoots(Engine& engine) {
    static std::uint64_t version = 0;
    static std::vector<Ref<GameObject>> roots;
    static std::vector<const Transform*> tops;
    if (version == engine.hierarchyVersion()) return roots;
    // Stored before the search, so an empty result is cached as well and the early return further
    // down does not cause a new search on the next call.
    version = engine.hierarchyVersion();
    roots.clear();
    tops.clear();
    for (const Ref<Component>& ref : InterfaceParts()) {
        const Component* part = ref.Get();
        if (!part || !part->attached()) continue;
        const Transform* top = &part->transform();
        while (top->parent()) top = top->parent();
        // Several parts can share one tree, so the same top may be pushed repeatedly; the
        // duplicates are removed after sorting.
        tops.push_back(top);
    }
    if (tops.empty()) return roots;
    // Ordering by address serves only std::unique and the binary search. The order of the result
    // comes from the loop over scenes and their roots.
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    // Parts in templates or in scenes not loaded have roots no loaded scene lists.
    SceneManager& scenes = engine.sceneManager();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        for (Transform* root : scenes.GetSceneAt(i).roots())
            if (std::binary_search(tops.begin(), tops.end(), root)) roots.emplace_back(&root->gameObject());
    return roots;
}

} // namespace

std::vector<UIElement> CollectUIElements(Engine& engine) {
    std::vector<Sortable> all;
    // One counter runs through all the roots, so at equal depths the elements of a later root lie
    // above those of an earlier one.
    std::size_t order = 0;
    for (const Ref<GameObject>& root : InterfaceRoots(engine))
        if (const GameObject* o = root.Get()) Visit(*o, nullptr, nullptr, 1.0f, true, true, order, all);
    // Compares the keys from coarse to fine. A panel of depth 5 goes below a canvas of order 5,
    // and both go below a panel of depth 6. Two panels of equal depth are not kept apart: their
    // widgets mix by widget depth.
    std::stable_sort(all.begin(), all.end(), [](const Sortable& a, const Sortable& b) {
        if (a.major != b.major) return a.major < b.major;
        if (a.canvas != b.canvas) return !a.canvas;  // at equal numbers the widget panel lies below
        if (a.minor != b.minor) return a.minor < b.minor;
        return a.hierarchy < b.hierarchy;
    });
    std::vector<UIElement> out;
    out.reserve(all.size());
    for (auto& s : all) out.push_back(s.element);
    return out;
}

const UIElement* PointerElementAt(const std::vector<UIElement>& elements, const Vector2& point) {
    // Searches from the top down and returns a pointer into `elements`, valid only while that
    // vector lives unchanged. An element that is not interactable is still returned, so callers
    // have to check that flag themselves.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->takesPointer && it->rect.Contains(point)) return &*it;
    return nullptr;
}

GameObject* PointerTargetAt(const std::vector<UIElement>& elements, const Vector2& point) {
    const UIElement* e = PointerElementAt(elements, point);
    return e ? e->object : nullptr;
}

void DrawUI(Engine& engine, Overlay2D& overlay, std::vector<DrawnText>* drawn) {
    const auto* events = engine.FindModule<UIEventSystem>();
    auto* render = engine.FindModule<RenderModule>();
    TextRasterizer* maker = render ? &render->renderer().Text() : nullptr;
    // A pressed button shrinks with everything on it (its caption), about its own centre.
    const GameObject* pressed = events ? events->pressed() : nullptr;
    // Stays 1 when nothing is pressed or the pointer has left the button, which turns off all the
    // shrinking below.
    const float pressedScale = pressed ? LookOf(*pressed, events).scale : 1.0f;
    Vector2 pressedCentre{0};
    if (pressedScale != 1.0f) {
        // Taken from the unshrunk layout once, ahead of the loop, so the button and everything on
        // it shrink about the same point.
        Rect r = UILayout::ScreenRectOf(*pressed);
        pressedCentre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    for (const UIElement& e : CollectUIElements(engine)) {
        // Skips only the drawing: a fully transparent element stays in the list and can still take
        // the pointer. Its text is not reported in `drawn` either.
        if (e.alpha <= 0) continue;
        const GameObject& o = *e.object;
        const ButtonLook look = LookOf(o, events);
        const bool shrunk = pressedScale != 1.0f && IsSelfOrBelow(o, *pressed);
        const float scale = shrunk ? pressedScale : 1.0f;
        const Rect rect = shrunk ? ScaledAbout(e.rect, pressedCentre, scale) : e.rect;
        auto colour = [&](const Color& base) {
            // Tints first, then moves the result towards white: 0.6 with tint 1 and highlight 0.15
            // becomes 0.6 + 0.4 * 0.15 = 0.66. Opacity comes from the element, so the tint's own
            // alpha has no effect.
            auto channel = [&](float v, float t) { v *= t; return v + (1.0f - v) * look.highlight; };
            return Color(channel(base.r, look.tint.r), channel(base.g, look.tint.g), channel(base.b, look.tint.b),
                         e.alpha);
        };
        auto text = [&](const std::string& s, const Color& base, float size, TextAnchor align, bool shrink) {
            Vector2 at = Vector2(rect.x, rect.y) + AnchorOffset(align, {rect.width, rect.height});
            // Design units to pixels: size 24 on a button pressed to 0.94 at scale factor 2 gives
            // 24 * 0.94 * 2 = 45.12.
            float pixels = size * scale * UILayout::ScaleFactor(o);
            // `rect` and `pixels` both carry the pressed scale already, so the text is fitted to
            // the shrunken box.
            if (shrink && maker) pixels = FittedTextSize(*maker, s, pixels, {rect.width, rect.height});
            overlay.DrawText(s, at, pixels, colour(base), align);
            if (!drawn) return;
            Rect box = rect;
            if (maker && !s.empty()) {
                const Vector2 measured = maker->Measure(s, pixels);
                const Vector2 corner = at - AnchorOffset(align, measured);
                box = {corner.x, corner.y, measured.x, measured.y};
            }
            drawn->push_back({Ref<GameObject>(const_cast<GameObject*>(&o)), s, pixels, box});
        };
        auto picture = [&](const Color& base, const std::string& name) {
            const Texture* texture = nullptr;
            // Without a name, a render module or a matching texture the pointer stays null and a
            // flat rectangle is drawn.
            if (!name.empty() && render) texture = render->Textures(engine).Find(name).get();
            if (texture) overlay.DrawImage(rect, *texture, colour(base));
            else overlay.DrawRect(rect, colour(base));
        };
        // The first match wins, so an object draws one thing. UILabel and UI2DSprite derive from
        // UIWidget and must be tested before it, or they would be drawn as plain rectangles. An
        // object with only a button or trigger matches nothing and draws nothing.
        if (auto* t = o.GetComponent<Text>()) text(t->text, t->color, t->fontSize, t->alignment, t->shrinkToFit);
        else if (auto* l = o.GetComponent<UILabel>()) text(l->text, l->color, l->fontSize, l->alignment, l->shrinkToFit);
        else if (auto* i = o.GetComponent<Image>()) picture(i->color, i->sprite);
        else if (auto* g = o.GetComponent<Graphic>()) picture(g->color, {});
        else if (auto* s = o.GetComponent<UI2DSprite>()) picture(s->color, s->texture);
        else if (auto* w = o.GetComponent<UIWidget>()) picture(w->color, {});
    }
}

} // namespace engine
