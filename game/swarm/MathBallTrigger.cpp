#include "game/swarm/MathBallTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/SwarmSettings.h"

#include <cmath>
#include <limits>

int MathBallTrigger::ResultFor(MathOperation operation, int operationValue, int ballCount, int maxBalls,
                               float* wanted) {
    float value = MathOperationExtensions::Execute(operation, static_cast<float>(operationValue),
                                                   static_cast<float>(ballCount));
    // The default rounding mode rounds a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
    float rounded = std::nearbyint(value);
    if (wanted) *wanted = rounded;
    // Converting a float outside int's range is undefined, and a huge count would create millions
    // of objects: the count is held at the project's limit. A negative one stays negative so that
    // SetBallsAmount refuses it.
    if (rounded > static_cast<float>(maxBalls)) return maxBalls;
    constexpr float least = static_cast<float>(std::numeric_limits<int>::min());  // exactly -2^31
    if (rounded < least) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

void MathBallTrigger::Activate(engine::Collider&) {
    SwarmController* swarm = engine().sceneManager().FindObjectOfType<SwarmController>();
    if (!swarm) throw engine::EngineError("The gate '" + gameObject().name() + "' found no SwarmController");
    int maxBalls = SwarmSettings::Of(engine()).maxBalls;
    float wanted = 0;
    int count = ResultFor(operation, operationValue, swarm->BallCount(), maxBalls, &wanted);
    if (wanted > static_cast<float>(maxBalls))
        engine::Log::Warning("The gate '{}' ({} {}) wanted {:.0f} balls; held at the project's maxBalls {}",
                             gameObject().name(), engine::EnumName(operation), operationValue, wanted, maxBalls);
    swarm->SetBallsAmount(count);
}
