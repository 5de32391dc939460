/*
 * Translates one level start or end into the separate messages of two publishers and posts both on
 * the default mediator, Pellix first. Nothing is kept between calls; the frame rate figures are
 * read from FPSCounter at the moment the level ends.
 */
#include "publisher/LevelReport.h"

#include "framework/messaging/Mediator.h"
#include "publisher/fps/FPSCounter.h"
#include "publisher/pellix/Messages.h"
#include "publisher/vantor/Messages.h"

#include <cmath>
#include <limits>
#include <string>

namespace Publisher {
namespace {

// Rounded to the nearest whole number, held inside the 32-bit range (a rate or a time that is
// not a number counts as 0).
std::int32_t Whole(float value) {
    // Positive infinity becomes the largest value; NaN and negative infinity fail the comparison
    // and give 0.
    if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<std::int32_t>::max() : 0;
    // Halves round away from zero: 2.5 gives 3. The limits are compared as doubles, which hold
    // them exactly, because casting an out-of-range value would be undefined.
    const double r = std::round(static_cast<double>(value));
    if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

} // namespace

void LevelReport::PostLevelStart(std::int32_t levelIndex) {
    Pellix::Messages::LevelStart pellix;
    pellix.levelId = std::to_string(levelIndex);
    Mediator::Post(pellix, Mediator::DEFAULT_NAME);
    Vantor::Messages::LevelStart vantor;
    vantor.level = levelIndex;
    Mediator::Post(vantor, Mediator::DEFAULT_NAME);
}

void LevelReport::PostLevelFinished(std::int32_t levelIndex, bool won, float levelSeconds,
                                    std::optional<std::int32_t> progress) {
    const std::string result = won ? RESULT_WIN : RESULT_FAIL;
    // Rounded once, so both publishers get the same time.
    const std::int32_t seconds = Whole(levelSeconds);
    Pellix::Messages::LevelFinished pellix;
    pellix.levelId = std::to_string(levelIndex);
    pellix.result = result;
    pellix.time = seconds;
    pellix.softCurrency = 0;  // the game has no currency
    pellix.fpsAvg = Whole(FPSCounter::Average());
    pellix.fpsPerc1 = Whole(FPSCounter::Percentile(0.01f));
    pellix.fpsPerc5 = Whole(FPSCounter::Percentile(0.05f));
    Mediator::Post(pellix, Mediator::DEFAULT_NAME);
    Vantor::Messages::LevelFinish vantor;
    vantor.level = levelIndex;
    vantor.result = result;
    vantor.time = seconds;
    // A given progress wins over the default even if it disagrees with the result: a win with 80
    // is posted as 80.
    vantor.progress = progress.value_or(won ? 100 : 0);
    Mediator::Post(vantor, Mediator::DEFAULT_NAME);
}

} // namespace Publisher
