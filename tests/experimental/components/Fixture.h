#pragma once
// A headless engine with every type the experimental components use, plus input and 2D physics.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SplineTypes.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITypes.h"
#include "experimental/ExperimentalTypes.h"
#include "framework/helpers/CollisionRegistry.h"
#include "tests/support/TestContext.h"

namespace experimental_tests {

struct Fixture {
    int registered = (engine::RegisterRenderTypes(), engine::RegisterSplineTypes(), engine::RegisterPhysicsTypes(),
                      engine::RegisterPhysics2DTypes(), engine::RegisterUITypes(),
                      Orvane::Helpers::RegisterCollisionRegistryType(), Orvane::RegisterExperimentalTypes(), 0);
    testing_support::TestContext ctx;
    engine::InputModule& input = ctx.engine().AddModule(std::make_unique<engine::InputModule>());
    engine::UIEventSystem& events = ctx.engine().AddModule(std::make_unique<engine::UIEventSystem>());

    Fixture() { engine::Physics2DModule::Of(ctx.engine()); }
    engine::Scene& Load(std::string_view json) { return ctx.LoadText(json); }
    /// Seconds of game time in frames of 0.02 s (one physics step each).
    void Seconds(float s) { ctx.Step(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
};

} // namespace experimental_tests
