#include "game/swarm/SwarmController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/IEnumerableTools.h"
#include "framework/messaging/Mediator.h"
#include "game/flow/GameMessages.h"
#include "game/swarm/Constants.h"
#include "game/swarm/IBall.h"
#include "game/swarm/InputManager.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// The debug keys of the number row and the swarm sizes they ask for.
constexpr std::array<std::pair<engine::KeyCode, int>, 8> DEBUG_SIZES{{
    {engine::KeyCode::ALPHA1, 5}, {engine::KeyCode::ALPHA2, 10}, {engine::KeyCode::ALPHA3, 20},
    {engine::KeyCode::ALPHA4, 30}, {engine::KeyCode::ALPHA5, 60}, {engine::KeyCode::ALPHA6, 100},
    {engine::KeyCode::ALPHA7, 150}, {engine::KeyCode::ALPHA8, 250},
}};

const std::vector<engine::Ref<engine::Transform>> NO_BALLS;

// The first component of `object` that is an IBall.
engine::Component* FirstBehaviour(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (engine::ComponentCast<IBall>(c.get())) return c.get();
    return nullptr;
}

} // namespace

const std::vector<engine::Ref<engine::Transform>>& SwarmController::Balls() const { return balls ? *balls : NO_BALLS; }

void SwarmController::Start() {
    engine::Transform& first = SpawnBall(engine::Vectors::up * 0.5f);
    engine::Vector3 p = first.position();
    p.y = Constants::BALL_RADIUS;
    first.SetPosition(p);
}

engine::Transform& SwarmController::SpawnBall(std::optional<engine::Vector3> position) {
    return SpawnNear(position, [this] { return GetAveragePosition(); });
}

template <class Centre> engine::Transform& SwarmController::SpawnNear(std::optional<engine::Vector3> position, Centre&& centre) {
    if (!balls) balls.emplace();
    const engine::GameObject* prototype = ballPrefab.root.Get();
    if (!prototype) throw engine::EngineError("SwarmController has no ball template");
    if (!position) {
        // Anywhere within a unit of the centre, half a unit up: the movement brings it down.
        engine::Vector3 offset = engine::Random::onUnitSphere();
        offset.y = 0.5f;
        position = centre() + offset;
    }
    engine::GameObject& clone = engine().Instantiate(*prototype, *position, engine::Quaternion(1, 0, 0, 0));
    balls->emplace_back(&clone.transform());
    engine::Component* behaviour = FirstBehaviour(clone);
    parts_.push_back({clone.GetComponent<engine::Rigidbody>(), behaviour});
    IBall* ball = engine::ComponentCast<IBall>(behaviour);
    if (!ball) throw engine::EngineError("The ball template '" + ballPrefab.name + "' has no Ball or PhysicsBall");
    ball->SetSwarm(this);
    ball->PopIn();
    return clone.transform();
}

void SwarmController::DespawnBall(engine::Transform* ball) {
    if (!balls) balls.emplace();
    auto it = balls->end();
    if (!ball) {
        if (balls->empty()) return;
        it = balls->begin() + engine::Random::Range(0, static_cast<int>(balls->size()));
        ball = it->Get();
        // An entry whose object is gone: the first such entry goes.
        if (!ball) it = std::find_if(balls->begin(), balls->end(), [](const auto& r) { return r.Get() == nullptr; });
    } else {
        // A live ball's entry is the one with its id: no lookup per entry. A ball whose destruction
        // is already queued (a shrinking gate took it, and a destroyer meets it in the same frame)
        // is still that ball, not "no ball": it has no entry left, or one that goes now, and no
        // other ball goes in its place.
        it = std::find_if(balls->begin(), balls->end(), [id = ball->Id()](const auto& r) { return r.Id() == id; });
    }
    if (it != balls->end()) {
        parts_.erase(parts_.begin() + (it - balls->begin()));
        balls->erase(it);
    }
    if (ball) engine::Destroy(ball->gameObject());
}

engine::Rigidbody* SwarmController::BallBody(std::size_t i) const {
    if (engine::Rigidbody* body = parts_[i].body.Get()) return body;
    const engine::Transform* t = Balls()[i].Get();
    if (!t) return nullptr;
    engine::Rigidbody* body = t->gameObject().GetComponent<engine::Rigidbody>();
    parts_[i].body = body;
    return body;
}

IBall* SwarmController::BallBehaviour(std::size_t i) const {
    engine::Component* behaviour = parts_[i].behaviour.Get();
    if (!behaviour) {
        const engine::Transform* t = Balls()[i].Get();
        if (!t) return nullptr;
        behaviour = FirstBehaviour(t->gameObject());
        parts_[i].behaviour = behaviour;
    }
    return engine::ComponentCast<IBall>(behaviour);
}

void SwarmController::SetBallsAmount(int n) {
    if (n < 0) throw engine::ArgumentOutOfRange("n", "A swarm cannot hold " + std::to_string(n) + " balls");
    if (BallCount() < n) {
        // Each new ball goes round the centre of those before it. The centre is kept as a running
        // sum: the same additions in the same order as GetAveragePosition makes, without walking
        // the whole list for every ball.
        engine::Vector3 sum(0);
        int live = 0;
        for (const auto& r : Balls())
            if (const engine::Transform* t = r.Get()) {
                sum += t->position();
                ++live;
            }
        while (BallCount() < n) {
            engine::Transform& t = SpawnNear(std::nullopt, [&] {
                return live == 0 ? lastAveragePosition : sum / static_cast<float>(live);
            });
            sum += t.position();
            ++live;
        }
    }
    if (BallCount() > n) DespawnRandomBalls(BallCount() - n);
}

void SwarmController::DespawnRandomBalls(int count) {
    // Closing the list up after every ball made a gate halving thousands of balls quadratic. Each
    // draw still picks among the entries left, in list order: a Fenwick tree over which entries
    // are left finds the drawn one without moving the others.
    std::vector<engine::Ref<engine::Transform>>& list = *balls;
    const auto size = static_cast<int>(list.size());
    std::vector<int> tree(static_cast<std::size_t>(size) + 1, 0);
    for (int i = 1; i <= size; ++i) {
        tree[static_cast<std::size_t>(i)] += 1;
        if (int up = i + (i & -i); up <= size) tree[static_cast<std::size_t>(up)] += tree[static_cast<std::size_t>(i)];
    }
    auto nth = [&](int k) {  // the place of the k-th entry left, from 0
        int at = 0;
        for (int step = std::bit_floor(static_cast<unsigned>(size)); step > 0; step >>= 1)
            if (at + step <= size && tree[static_cast<std::size_t>(at + step)] <= k) {
                at += step;
                k -= tree[static_cast<std::size_t>(at)];
            }
        return at;
    };
    auto take = [&](int place) {
        for (int i = place + 1; i <= size; i += i & -i) tree[static_cast<std::size_t>(i)] -= 1;
    };
    // Entries whose object is gone: a draw landing on one takes the first of them that is left.
    std::vector<int> gone;
    for (int i = 0; i < size; ++i)
        if (!list[static_cast<std::size_t>(i)].Get()) gone.push_back(i);
    std::size_t nextGone = 0;
    std::vector<bool> taken(static_cast<std::size_t>(size), false);
    for (int left = size; count > 0 && left > 0; --count, --left) {
        int place = nth(engine::Random::Range(0, left));
        engine::Transform* ball = list[static_cast<std::size_t>(place)].Get();
        if (!ball) place = gone[nextGone++];
        taken[static_cast<std::size_t>(place)] = true;
        take(place);
        if (ball) engine::Destroy(ball->gameObject());
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!taken[i]) {
            list[kept] = list[i];
            parts_[kept] = parts_[i];
            ++kept;
        }
    list.resize(kept);
    parts_.resize(kept);
}

SwarmSurvey SwarmController::Survey() const {
    SwarmSurvey survey;
    survey.centre = lastAveragePosition;
    if (!balls) return survey;
    engine::Vector3 sum(0);
    int live = 0;
    for (const auto& r : *balls)
        if (const engine::Transform* t = r.Get()) {
            const engine::Vector3 p = t->position();
            sum += p;
            ++live;
            survey.minX = std::min(survey.minX, p.x);
            survey.maxX = std::max(survey.maxX, p.x);
        }
    // Entries whose object someone else removed have no position; the centre is that of the rest.
    if (live > 0) survey.centre = sum / static_cast<float>(live);
    return survey;
}

void SwarmController::Update() {
    Orvane::Helpers::FPSDisplay::AddOrReplaceValue("BallCount", BallCount(), 0);
    if (const auto* module = engine().FindModule<engine::InputModule>()) {
        const engine::Input& keys = module->State();
        for (auto [key, count] : DEBUG_SIZES)
            if (keys.GetKeyDown(key)) SetBallsAmount(count);
    }
    lastAveragePosition = GetAveragePosition();
    if (BallCount() == 0) Mediator::Post(GameMessages::GameOverFail{}, "Mediator");
}

void SwarmController::DeclareInjection(engine::Injections<SwarmController>& i) {
    i.Field("cam", &SwarmController::cam).Field("input", &SwarmController::input);
}
