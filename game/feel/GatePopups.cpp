/*
 * Floats a short label over a gate whenever it activates, showing the gate's operation, green for
 * add or multiply and red otherwise. Rescan hooks a callback onto each gate it has not met before,
 * and that callback calls Spawn, which builds a hidden label and queues it in popups_. LateUpdate
 * then carries every queued label through its life: it ages it, projects its world point onto the
 * canvas, animates it and destroys it. Labels age on game time, while the search for new gates
 * runs on unscaled time.
 */
#include "game/feel/GatePopups.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/feel/FeelUI.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/MathBallTriggerDisplay.h"

#include <algorithm>
#include <unordered_set>

namespace {

const engine::Color GROW{0.45f, 1.0f, 0.45f, 1};
const engine::Color SHRINK{1.0f, 0.42f, 0.38f, 1};
const engine::Color SHADOW{0.05f, 0.07f, 0.12f, 0.75f};

engine::GameObject& AddText(engine::GameObject& parent, const char* name, const std::string& text, float size,
                            const engine::Color& color, engine::Vector2 offset) {
    engine::GameObject& o = parent.scene().CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rect = o.AddComponent<engine::UIRect>();
    rect.anchoredPosition = offset;
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return o;
}

} // namespace

// Includes labels hidden for now because their point is off the canvas projection; the text stays
// listed until the label's object is gone.
std::vector<std::string> GatePopups::Texts() const {
    std::vector<std::string> out;
    for (const Popup& p : popups_)
        if (p.object) out.push_back(p.text);
    return out;
}

void GatePopups::Start() { Rescan(); }

void GatePopups::Rescan() {
    engine::Ref<GatePopups> self(this);
    // Known gates by address, the dead dropped first so that a reused address is a new gate: one
    // look-up per gate rather than a search of the list.
    std::erase_if(gates_, [](const auto& g) { return !g; });
    std::unordered_set<const MathBallTrigger*> known;
    for (const auto& g : gates_) known.insert(g.Get());
    for (MathBallTrigger* gate : engine().sceneManager().FindObjectsOfType<MathBallTrigger>(true)) {
        // A second subscription to the same gate would show two labels per activation.
        if (!known.insert(gate).second) continue;
        gates_.emplace_back(gate);
        engine::Ref<MathBallTrigger> ref(gate);
        gate->OnActivate += [self, ref](int) {
            // The gate's event may outlive this component, so both references are checked at each
            // call.
            if (self && ref) self->Spawn(*ref);
        };
    }
}

void GatePopups::Spawn(const MathBallTrigger& gate) {
    const MathOperation op = gate.Operation();
    const bool grows = op == MathOperation::ADD || op == MathOperation::MULTIPLY;
    const std::string text = MathBallTriggerDisplay::Label(op, gate.OperationValue());
    engine::GameObject& root = gameObject().scene().CreateObject("Popup");
    root.transform().SetParent(&transform(), false);
    auto& rect = root.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = engine::Vector2(0, 0);
    rect.sizeDelta = engine::Vector2(fontSize * 4, fontSize * 1.4f);
    AddText(root, "Shadow", text, fontSize, SHADOW, {3, 4});
    AddText(root, "Text", text, fontSize, grows ? GROW : SHRINK, {0, 0});
    root.SetActive(false);  // placed in the next LateUpdate
    // The position is taken once, so the label rises from where the gate stood at activation.
    popups_.push_back({engine::Ref<engine::GameObject>(&root), gate.transform().position(), 0, text});
}

void GatePopups::LateUpdate() {
    rescanIn_ -= engine().time().unscaledDeltaTime();
    if (rescanIn_ <= 0) {
        Rescan();
        rescanIn_ = 0.5f;
    }
    const float dt = engine().time().deltaTime();
    for (Popup& p : popups_) {
        engine::GameObject* o = p.object.Get();
        if (!o) continue;
        p.age += dt;
        if (p.age >= lifetime) {
            engine::Destroy(*o);
            // Only the reference is cleared here; the entry is erased after the loop, which is
            // still iterating over popups_.
            p.object = {};
            continue;
        }
        // Half way, x = 0.5 and the label has risen 1 - 0.5 * 0.5 = 0.75 of rise.
        const float x = p.age / lifetime;
        // Fast at first, easing out as it fades.
        const float up = rise * (1 - (1 - x) * (1 - x));
        auto at = FeelUI::WorldToCanvas(*o, p.origin + engine::Vector3(0, startHeight, 0));
        // A label behind the camera is hidden but keeps ageing, and shows again if its point
        // returns in time.
        o->SetActive(at.has_value());
        if (!at) continue;
        // Canvas y points down, so subtracting moves the label up.
        o->GetComponent<engine::UIRect>()->anchoredPosition = *at - engine::Vector2(0, lift + up);
        // Pops in a little larger than it settles, fades over the last 40 %.
        const float pop = x < 0.15f ? 0.7f + 0.5f * x / 0.15f : (x < 0.3f ? 1.2f - 0.2f * (x - 0.15f) / 0.15f : 1.0f);
        const float alpha = x < 0.6f ? 1.0f : 1 - (x - 0.6f) / 0.4f;
        for (const char* name : {"Shadow", "Text"})
            if (auto* t = FeelUI::ChildComponent<engine::Text>(*o, name)) {
                // The size goes from 0.7 of fontSize at x = 0 to 1.2 at 0.15, then settles at 1
                // from 0.3.
                t->fontSize = fontSize * pop;
                // At x = 0.8 alpha is 0.5, so the shadow gets 0.5 * 0.75 = 0.375.
                t->color.a = alpha * (name[0] == 'S' ? SHADOW.a : 1.0f);
            }
    }
    std::erase_if(popups_, [](const Popup& p) { return !p.object; });
}
