/*
 * Checks loaded scenes, levels and level collections against what the game needs to play them, and
 * adds what it finds to the caller's list of problems instead of stopping at the first. CheckFile
 * picks the checks that suit the file. For a level, one LevelWalk first crosses the whole object
 * tree, reports misplaced objects and gathers finishes, trampolines, gates and ball spots; the
 * later checks work from those lists. The finish is checked before the trampolines, because the
 * start of its trigger limits where their jumps may land. Every problem of a level goes through
 * LevelWalk::Problem, which adds the file's name.
 */
#include "game/flow/LevelRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelCollection.h"
#include "game/swarm/Constants.h"
#include "game/swarm/FinishTrigger.h"
#include "game/swarm/GiantBallPosition.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/TrampolineTrigger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The JSON path of the component at `index` of an object's components (the transform, first in
// the list, is not in the file).
std::string ComponentPath(const std::string& object, std::size_t index) {
    // The transform holds index 0, so `index` must be at least 1: index 1 on the root's first
    // child gives "/children/0/components/0".
    return object + "/components/" + std::to_string(index - 1);
}

// One gathered component with what the later checks need to know of its object. The pointer leads
// into the checked tree, so the tree must stay as it is while the record is in use.
template <class T> struct Found {
    const T* component;
    std::string path;        // the component's JSON path
    std::string objectPath;  // its object's
    engine::Vector3 at;      // its object's position as played
    bool placed;             // the object stands within the track's bounds
    bool active;             // the object and every one above it in the level are active
};

// Limits each axis on its own and in both directions: (2000, -2000, 0) passes, (0, 0, 2000.5) does
// not.
bool WithinTrack(const engine::Vector3& p) {
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(p[i]) <= LevelRules::MAX_TRACK_LENGTH)) return false;  // NaN fails too
    return true;
}

// One pass over a level's objects, gathering what the rules look at.
class LevelWalk {
public:
    // Keeps references to the file name and the problem list, so both must outlive the walk. The
    // root's position is read once here, and every position is later measured from it.
    LevelWalk(const engine::GameObject& root, const std::string& file, engine::DataProblems& problems)
        : origin_(root.transform().position()), file_(file), problems_(problems) {}

    // Goes depth first, an object's components before its children, so the first entry of each
    // list is the first in that order. `active` and `placed` are passed by value: what an object
    // changes reaches its descendants but not its siblings.
    void Visit(const engine::GameObject& o, const std::string& path, bool active, bool placed, bool isRoot) {
        ++objects;
        active = active && o.activeSelf();
        const engine::Vector3 at = o.transform().position() - origin_;
        // The root goes to the origin when the level is loaded; below an object out of bounds
        // the first one is the one to move.
        if (!isRoot && placed && !WithinTrack(at)) {
            // Turned off for the whole subtree, so children carried out of bounds by their parent
            // add no problems of their own, and later checks skip what depends on their position.
            placed = false;
            Problem(path + "/position", fmt::format("\"{}\" stands at ({:g}, {:g}, {:g}), beyond the {:g} units from the "
                                                    "start that a level may reach",
                                                    o.name(), at.x, at.y, at.z, LevelRules::MAX_TRACK_LENGTH));
        }
        const auto& components = o.components();
        for (std::size_t i = 1; i < components.size(); ++i) {
            const engine::Component* c = components[i].get();
            if (auto* f = dynamic_cast<const FinishTrigger*>(c))
                finishes.push_back({f, ComponentPath(path, i), path, at, placed, active});
            else if (auto* t = dynamic_cast<const TrampolineTrigger*>(c))
                trampolines.push_back({t, ComponentPath(path, i), path, at, placed, active});
            else if (auto* g = dynamic_cast<const MathBallTrigger*>(c))
                gates.push_back({g, ComponentPath(path, i), path, at, placed, active});
            else if (auto* b = dynamic_cast<const GiantBallPosition*>(c))
                ballSpots.push_back({b, ComponentPath(path, i), path, at, placed, active});
        }
        const auto& children = o.transform().children();
        for (std::size_t i = 0; i < children.size(); ++i)
            Visit(children[i]->gameObject(), path + "/children/" + std::to_string(i), active, placed, false);
    }

    // `path` is the place inside the file; an empty one stands for the level as a whole.
    void Problem(std::string path, std::string message) { problems_.push_back({file_, std::move(path), std::move(message)}); }

    engine::Vector3 origin() const { return origin_; }

    int objects = 0;
    std::vector<Found<FinishTrigger>> finishes;
    std::vector<Found<TrampolineTrigger>> trampolines;
    std::vector<Found<MathBallTrigger>> gates;
    std::vector<Found<GiantBallPosition>> ballSpots;

private:
    engine::Vector3 origin_;
    const std::string& file_;
    engine::DataProblems& problems_;
};

// Where a collider reaches, as an axis-aligned box in the level's coordinates as played.
struct Bounds {
    engine::Vector3 min, max;
};

// Returns a box that is exact for an unturned box or sphere and may be larger than the collider
// otherwise, so a turned shape can count as meeting the track slightly before it does.
Bounds BoundsOf(const engine::Collider& collider, const engine::Vector3& origin) {
    const engine::Transform& t = collider.transform();
    const engine::ShapeDesc s = collider.ShapeIn(t);  // scaled, in the object's own axes
    // Starts with the radius on all three axes; the cases below replace only what differs for
    // their shape.
    engine::Vector3 half(s.radius);
    switch (s.kind) {
    case engine::ShapeKind::Sphere: break;
    case engine::ShapeKind::Box: half = s.size * 0.5f; break;
    // A capsule is never shorter than its two round ends: with height 1 and radius 0.8 it reaches
    // 0.8 along its axis, not 0.5.
    case engine::ShapeKind::Capsule: half[s.axis] = std::max(s.height * 0.5f, s.radius); break;
    case engine::ShapeKind::Cylinder: half[s.axis] = s.height * 0.5f; break;
    case engine::ShapeKind::ConvexHull:
        // Takes the farthest point on either side of the centre, so points from x -1 to 3 give a
        // half size of 3 and a box from -3 to 3.
        half = engine::Vector3(0);
        for (const auto& p : s.points) half = glm::max(half, glm::abs(p));
        break;
    }
    // A turned box reaches as far along each world axis as its turned half edges add up to.
    const glm::mat3 turn = glm::mat3_cast(t.rotation() * s.rotation);
    // glm matrices are indexed by column first, so turn[edge] is where the shape's own axis `edge`
    // points in the world. Half sizes (1, 1, 2) turned 90 degrees about y become (2, 1, 1).
    engine::Vector3 extent(0);
    for (int axis = 0; axis < 3; ++axis)
        for (int edge = 0; edge < 3; ++edge) extent[axis] += std::abs(turn[edge][axis]) * half[edge];
    // The centre offset is turned by the object's rotation only; the shape's own rotation turns it
    // about that centre.
    const engine::Vector3 centre = t.position() + t.rotation() * s.center - origin;
    return {centre - extent, centre + extent};
}

// A trigger volume that a ball rolling on the track (its centre at BALL_RADIUS, anywhere across
// the track's width, between the start and the track's end) passes through.
bool MeetsTheRollingSwarm(const Bounds& b) {
    // The ball counts as the point of its centre, so its radius does not widen the reach sideways.
    // Touching the limits in x and y is enough, but a volume that ends exactly at z 0 does not
    // count. Any NaN bound makes the test fail.
    return b.min.x <= Constants::TRACK_HALF_WIDTH && b.max.x >= -Constants::TRACK_HALF_WIDTH &&
           b.min.y <= Constants::BALL_RADIUS && b.max.y >= Constants::BALL_RADIUS && b.max.z > 0 &&
           b.min.z <= LevelRules::MAX_TRACK_LENGTH;
}

// The first finish must be one the swarm can cross: it is there, it fires, and a ball meets it.
// True when it is, with `finishZ` where its trigger begins along the track (the jumps land before).
bool CheckFinish(LevelWalk& walk, float& finishZ) {
    if (walk.finishes.empty()) {
        walk.Problem("", "the level has no finish (a FinishTrigger): it could never end");
        return false;
    }
    // Extra finishes are reported without changing the result: the first one still serves as the
    // limit for the jumps.
    for (std::size_t i = 1; i < walk.finishes.size(); ++i)
        walk.Problem(walk.finishes[i].path, fmt::format("a second finish: a level has exactly one (the first is at {})",
                                                        walk.finishes[0].path));
    const Found<FinishTrigger>& finish = walk.finishes[0];
    if (!finish.placed) return false;  // its position is the problem, reported already
    bool reachable = true;
    // Notes the problem and lets the checks go on, so an inactive finish that also never fires
    // gets both messages in one run.
    auto unreachable = [&](std::string path, std::string why) {
        walk.Problem(std::move(path), "the swarm cannot reach the finish: " + std::move(why));
        reachable = false;
    };
    if (!finish.active) unreachable(finish.objectPath, "its object, or one above it, is inactive");
    if (finish.component->MaxActivations() < 1)
        unreachable(finish.path + "/maxActivations",
                    fmt::format("with maxActivations {} it never fires", finish.component->MaxActivations()));
    // When the object has several trigger colliders, the last one GetComponents returns is the one
    // measured.
    const engine::Collider* trigger = nullptr;
    for (const auto* c : finish.component->gameObject().GetComponents<engine::Collider>())
        if (c->isTrigger()) trigger = c;
    if (!trigger) {
        unreachable(finish.path, "its object has no trigger collider for the balls to enter");
    } else if (Bounds b = BoundsOf(*trigger, walk.origin()); !MeetsTheRollingSwarm(b)) {
        unreachable(finish.objectPath + "/position",
                    fmt::format("its trigger spans x {:g} to {:g}, y {:g} to {:g}, z {:g} to {:g}, and a ball rolls at "
                                "y {:g} between x -{:g} and {:g}, from z 0 to {:g}",
                                b.min.x, b.max.x, b.min.y, b.max.y, b.min.z, b.max.z, Constants::BALL_RADIUS,
                                Constants::TRACK_HALF_WIDTH, Constants::TRACK_HALF_WIDTH, LevelRules::MAX_TRACK_LENGTH));
    } else {
        // May be set even when an earlier check failed, so the caller must go by the returned
        // value before using it.
        finishZ = b.min.z;
    }
    return reachable;
}

// Looks at inactive trampolines too: `active` plays no part here.
void CheckTrampolines(LevelWalk& walk, bool finishKnown, float finishZ) {
    for (const auto& t : walk.trampolines) {
        const float height = t.component->jumpHeight, speed = t.component->jumpSpeed;
        // Written as a negated condition so that NaN is reported as well. A bad height does not
        // end the checks of this trampoline; its speed and landing are still examined.
        if (!(height > 0 && height <= TrampolineTrigger::MAX_JUMP_HEIGHT))
            walk.Problem(t.path + "/jumpHeight", fmt::format("expected a jump height above 0 and at most {:g}, got {:g}",
                                                             TrampolineTrigger::MAX_JUMP_HEIGHT, height));
        if (!(speed > 0)) {
            walk.Problem(t.path + "/jumpSpeed",
                         fmt::format("expected a jump speed above 0 (jumps a second), got {:g}: the balls would never land", speed));
            // Without a speed above 0 there is no landing to work out, so JumpLength is not asked.
            continue;
        }
        if (!t.placed) continue;
        // A ball still in the air at the finish may pass over its trigger: every jump lands first.
        const float lands = t.at.z + t.component->JumpLength();
        // Without a usable finish the jumps are held to the track's end instead, so they are still
        // checked. A trampoline at z 100 with a jump of 30 units lands at 130: accepted with a
        // finish at 130, reported with one at 120.
        const float limit = finishKnown ? finishZ : LevelRules::MAX_TRACK_LENGTH;
        if (!(lands <= limit))
            walk.Problem(t.path + "/jumpSpeed",
                         fmt::format("a jump of speed {:g} flies {:g} units and lands at z {:g}, past {} at z {:g}: the "
                                     "balls would fly over it",
                                     speed, t.component->JumpLength(), lands, finishKnown ? "the finish" : "the track's end",
                                     limit));
    }
}

} // namespace

void LevelRules::CheckLevel(const engine::GameObject& root, const std::string& file, engine::DataProblems& problems) {
    LevelWalk walk(root, file, problems);
    // Must run before everything below, which reads the lists and the count it fills. The root
    // gets an empty path and is exempt from the bounds check.
    walk.Visit(root, "", true, true, true);
    if (walk.objects > MAX_LEVEL_OBJECTS)
        walk.Problem("", fmt::format("the level holds {} objects; a level holds at most {}", walk.objects, MAX_LEVEL_OBJECTS));
    // The 0 is only a placeholder: CheckTrampolines reads it only when `finishKnown` is true.
    float finishZ = 0;
    const bool finishKnown = CheckFinish(walk, finishZ);
    if (walk.ballSpots.empty())
        walk.Problem("", "the level has no GiantBallPosition: the finish would have nowhere to form the giant ball");
    for (std::size_t i = 1; i < walk.ballSpots.size(); ++i)
        walk.Problem(walk.ballSpots[i].path, fmt::format("a second GiantBallPosition: a level has exactly one (the first "
                                                         "is at {})",
                                                         walk.ballSpots[0].path));
    // An empty text from LevelValueProblem means the value is fine; otherwise the text itself
    // becomes the message.
    for (const auto& g : walk.gates)
        if (std::string why = MathOperationExtensions::LevelValueProblem(g.component->Operation(), g.component->OperationValue());
            !why.empty())
            walk.Problem(g.path + "/operationValue", why);
    CheckTrampolines(walk, finishKnown, finishZ);
}

void LevelRules::CheckCollection(const engine::GameObject& root, const std::string& file, engine::DataProblems& problems) {
    const auto& components = root.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        const auto* collection = dynamic_cast<const LevelCollection*>(components[i].get());
        if (!collection) continue;
        // For a collection that is the root's first component after the transform, a blank third
        // entry is reported at "/components/0/levels/2".
        const std::string path = ComponentPath("", i) + "/levels";
        if (collection->levels.empty())
            problems.push_back({file, path, "the collection lists no level: the game would have nothing to play"});
        // Looks at the entry's name, not at its loaded root, because a template may be loaded only
        // at its first use.
        for (std::size_t k = 0; k < collection->levels.size(); ++k)
            if (collection->levels[k].ref.name.empty())
                problems.push_back({file, path + "/" + std::to_string(k), "an empty entry: each entry names a level"});
    }
}

void LevelRules::CheckScene(const engine::Scene& scene, const std::string& file, engine::DataProblems& problems) {
    // Exactly MAX_SCENE_OBJECTS objects still pass.
    if (scene.objectCount() > static_cast<std::size_t>(MAX_SCENE_OBJECTS))
        problems.push_back({file, "/objects",
                            fmt::format("the scene holds {} objects; a scene holds at most {}", scene.objectCount(),
                                        MAX_SCENE_OBJECTS)});
}

void LevelRules::CheckFile(const engine::Scene& scratch, bool sceneFile, const std::string& file,
                           engine::DataProblems& problems) {
    // A scene file gets the object count only: a level standing inside a scene is not put through
    // CheckLevel here.
    if (sceneFile) {
        CheckScene(scratch, file, problems);
        return;
    }
    for (const engine::Transform* t : scratch.roots()) {
        const engine::GameObject& root = t->gameObject();
        // The two tests are independent, so a root carrying both components is checked as a level
        // and as a collection.
        if (root.GetComponent<LevelBuilder>()) CheckLevel(root, file, problems);
        if (root.GetComponent<LevelCollection>()) CheckCollection(root, file, problems);
    }
}
