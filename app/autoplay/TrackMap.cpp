/*
 * Walks a level's object tree once and turns the components it finds into a flat list of features
 * sorted along z, which LinePlanner then steers by. Hazards, pads, sliders and spinners go
 * straight into the list. Gates and pins are first gathered by their parent object, because the
 * planner answers a pair or a row as one thing, and join the list after the walk.
 */
#include "app/autoplay/TrackMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/swarm/DestroyBallTrigger.h"
#include "game/swarm/FinishTrigger.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/Moving.h"
#include "game/swarm/Pin.h"
#include "game/swarm/Spinning.h"
#include "game/swarm/TrampolineTrigger.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace app::autoplay {
namespace {

// A hazard or pad at least this wide spans the track: nothing to steer around.
constexpr float FULL_WIDTH = 19;

struct Box {
    engine::Vector3 centre{0}, half{0};
};

// The world box of an object's box collider (levels place their pieces unrotated).
bool BoxOf(const engine::GameObject& o, Box& out) {
    const auto* box = o.GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const engine::Transform& t = o.transform();
    out.centre = t.TransformPoint(box->center());
    // The absolute value keeps the half size positive under a mirrored scale: size 2 at scale -3
    // gives a half of 3. Rotation does not enter into it.
    out.half = glm::abs(box->size() * t.lossyScale()) * 0.5f;
    return true;
}

// Names from `root` (excluded) down to `t`.
std::vector<std::string> PathBelow(const engine::Transform& root, const engine::Transform& t) {
    std::vector<std::string> names;
    // Climbs from the object to the root, so the names come out deepest first and are reversed
    // afterwards. The object being the root itself gives an empty path.
    for (const engine::Transform* p = &t; p && p != &root; p = p->parent()) names.push_back(p->gameObject().name());
    std::reverse(names.begin(), names.end());
    return names;
}

// Follows the names down from `root`, taking the first child that matches at each step, and
// returns null as soon as a name is not found. An empty path returns `root` itself.
const engine::Transform* FindPath(const engine::Transform& root, const std::vector<std::string>& path) {
    const engine::Transform* at = &root;
    for (const auto& name : path) {
        const engine::Transform* next = nullptr;
        for (const engine::Transform* c : at->children())
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

TrackFeature Make(TrackFeature::Kind kind, float zNear, float zFar, float left = 0, float right = 0) {
    TrackFeature f;
    f.kind = kind;
    f.zNear = zNear;
    f.zFar = zFar;
    f.left = left;
    f.right = right;
    return f;
}

// Depth first, each parent before its children; whether an object is active is not checked here.
void Visit(const engine::Transform& t, const std::function<void(const engine::GameObject&)>& fn) {
    fn(t.gameObject());
    for (const engine::Transform* c : t.children()) Visit(*c, fn);
}

} // namespace

TrackMap ReadTrack(const engine::GameObject& levelRoot, const engine::GameObject* templateRoot) {
    TrackMap map;
    // Keyed by the parent transform: siblings under one parent make up one gate group or one pin
    // row.
    std::map<const engine::Transform*, TrackFeature> gateGroups, pinRows;
    // The tests below are independent of each other, so one object can add several features if it
    // carries several of these components.
    Visit(levelRoot.transform(), [&](const engine::GameObject& o) {
        Box box;
        if (auto* gate = o.GetComponent<MathBallTrigger>(); gate && BoxOf(o, box)) {
            TrackFeature& f = gateGroups[o.transform().parent()];
            f.kind = TrackFeature::Kind::GATES;
            f.zNear = box.centre.z - box.half.z;
            f.zFar = box.centre.z + box.half.z;
            f.gates.push_back({gate->Operation(), gate->OperationValue(), box.centre.x - box.half.x, box.centre.x + box.half.x,
                               engine::Ref<BaseBallTrigger>(gate)});
        }
        // The width check is strict: a half width of 9 gives 18 and is kept, while 9.5 gives 19
        // and counts as spanning the track.
        if (o.GetComponent<DestroyBallTrigger>() && BoxOf(o, box) && box.half.x * 2 < FULL_WIDTH)
            map.features.push_back(Make(TrackFeature::Kind::HAZARD, box.centre.z - box.half.z, box.centre.z + box.half.z,
                                    box.centre.x - box.half.x, box.centre.x + box.half.x));
        if (o.GetComponent<TrampolineTrigger>() && BoxOf(o, box) && box.half.x * 2 < FULL_WIDTH)
            map.features.push_back(Make(TrackFeature::Kind::LAUNCH, box.centre.z - box.half.z, box.centre.z + box.half.z,
                                    box.centre.x - box.half.x, box.centre.x + box.half.x));
        if (o.GetComponent<Pin>()) {
            TrackFeature& f = pinRows[o.transform().parent()];
            f.kind = TrackFeature::Kind::PINS;
            const engine::Vector3 p = o.transform().position();
            // The first pin sets the range outright; otherwise the default 0 would win the
            // minimum. Pins at z 10 and 11 give a row from 9.7 to 11.3.
            f.zNear = f.xs.empty() ? p.z - 0.3f : std::min(f.zNear, p.z - 0.3f);
            f.zFar = f.xs.empty() ? p.z + 0.3f : std::max(f.zFar, p.z + 0.3f);
            f.xs.push_back(p.x);
        }
        if (auto* mover = o.GetComponent<Moving>(); mover && BoxOf(o, box)) {
            TrackFeature f = Make(TrackFeature::Kind::MOVER, box.centre.z - box.half.z, box.centre.z + box.half.z, 0, box.half.x);
            f.mover = engine::Ref<Moving>(mover);
            f.body = engine::Ref<engine::Transform>(&o.transform());
            // The clone's slider may already have moved, so its own x says nothing certain about
            // the middle of its travel. The object at the same path in the template still stands
            // where it was placed.
            const engine::Transform* placed = templateRoot ? FindPath(templateRoot->transform(), PathBelow(levelRoot.transform(), o.transform())) : nullptr;
            f.centre = placed ? placed->position().x : (o.transform().parent() ? o.transform().parent()->position().x : 0.0f);
            map.features.push_back(f);
        }
        if (o.GetComponent<Spinning>() && BoxOf(o, box)) {
            // The bar sweeps a disc about the post whatever its angle now.
            const auto* collider = o.GetComponent<engine::BoxCollider>();
            const engine::Vector3 size = glm::abs(collider->size() * o.transform().lossyScale());
            // Half the length plus half the thickness covers the bar's corners at any angle: a 6
            // by 0.5 bar gives 3 + 0.25 = 3.25. The disc is centred on the object's position, not
            // on the collider's centre.
            const float radius = std::max(size.x, size.z) * 0.5f + std::min(size.x, size.z) * 0.5f;
            const engine::Vector3 post = o.transform().position();
            TrackFeature f = Make(TrackFeature::Kind::SPINNER, post.z - radius, post.z + radius);
            f.centre = post.x;
            f.radius = radius;
            map.features.push_back(f);
        }
        // The line is the near face of the trigger's box, where the first ball touches it. finishZ
        // stays 0 if the level has no such trigger.
        if (o.GetComponent<FinishTrigger>() && BoxOf(o, box)) map.finishZ = box.centre.z - box.half.z;
    });
    for (auto& [parent, f] : gateGroups) {
        (void)parent;
        // A toll (one gate across the width) leaves no choice.
        if (f.gates.size() < 2) continue;
        // The walk meets the gates in hierarchy order, so they are sorted here to give the left to
        // right order that TrackFeature promises.
        std::sort(f.gates.begin(), f.gates.end(), [](const GateInfo& a, const GateInfo& b) { return a.left < b.left; });
        map.features.push_back(f);
    }
    for (auto& [parent, f] : pinRows) {
        (void)parent;
        map.features.push_back(f);
    }
    // LinePlanner::Target takes the first feature not yet passed as the next one, so the list must
    // run along z. The sort is needed because the groups were appended last, in the order of their
    // parents' addresses.
    std::stable_sort(map.features.begin(), map.features.end(),
                     [](const TrackFeature& a, const TrackFeature& b) { return a.zNear < b.zNear; });
    return map;
}

} // namespace app::autoplay
