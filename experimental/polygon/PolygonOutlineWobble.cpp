/*
 * Start keeps a copy of the collider's first path and the mean of its points; each Update writes
 * the path anew, scaling every rest point's distance from that mean by a sine. Starting from the
 * copy keeps the scaling from building up.
 */
#include "experimental/polygon/PolygonOutlineWobble.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"

#include <cmath>

using namespace engine;

void PolygonOutlineWobble::Start() {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider || collider->pathCount() == 0) return;
    rest_ = collider->GetPath(0);
    middle_ = Vector2(0, 0);
    for (const Vector2& p : rest_) middle_ += p;
    if (!rest_.empty()) middle_ /= static_cast<float>(rest_.size());
}

void PolygonOutlineWobble::Update() {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider || rest_.empty()) return;
    time_ += engine().time().deltaTime();
    std::vector<Vector2> outline = rest_;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Adding i puts neighbours one radian apart, so they swell in turn. An amplitude of 0.1
        // gives factors from 0.9 to 1.1.
        float s = amplitude * std::sin(6.2831855f * frequency * time_ + static_cast<float>(i));
        outline[i] = middle_ + (rest_[i] - middle_) * (1.0f + s);
    }
    collider->SetPath(0, std::move(outline));
}
