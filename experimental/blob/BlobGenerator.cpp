/*
 * Builds a soft body from a centre disc and a ring of discs held together by springs, and draws
 * its outline through a Spline on the same object. Generate creates the discs as children and
 * three springs for each ring point: two from the centre and one to the previous point. ToggleSize
 * changes the blob's size only by tweening the rest lengths of those springs; the physics moves
 * the discs. Update toggles on a press and copies the ring's positions into the spline.
 */
#include "experimental/blob/BlobGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Spline.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

// Single precision 2 pi, as the ring angles are computed.
constexpr float TWO_PI = 6.2831855f;
// The layer of the blob's discs.
constexpr int BLOB_LAYER = 8;
constexpr float TOGGLE_SECONDS = 0.3f;

// The callbacks hold a Ref instead of the pointer, so a tween that outlasts its joint, as after
// Clear, reads 0 and writes nothing.
void TweenDistance(const Ref<SpringJoint2D>& ref, float to) {
    SpringJoint2D* joint = ref.Get();
    if (!joint) return;
    Tween::To([ref] { return ref ? ref->distance() : 0.0f; },
              [ref](float d) { if (SpringJoint2D* j = ref.Get()) j->SetDistance(d); }, to, TOGGLE_SECONDS)
        .SetTarget(Ref<Object>(joint));
}

} // namespace

float BlobGenerator::CalculateSegmentSize(int quality, float radius) {
    // The straight distance between neighbouring ring points: quality 6 and radius 2 give 4 *
    // sin(30 degrees) = 2.
    return 2.0f * radius * std::sin(0.5f * TWO_PI / static_cast<float>(quality));
}

Transform& BlobGenerator::CreateCircle(float radius, const Vector3& pos) {
    GameObject& o = gameObject().scene().CreateObject("");
    o.transform().SetParent(&transform(), true);
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    o.transform().SetLocalPosition(pos);
    body.SetSharedMaterial(material);
    o.SetLayer(BLOB_LAYER);
    return o.transform();
}

// Destroys all children of this object, including any that Generate did not create. The loop ends
// only when childCount reaches 0, so each child has to be gone at once.
void BlobGenerator::Clear() {
    while (transform().childCount() > 0) DestroyImmediate(transform().GetChild(0).gameObject());
    // Generate appends to these lists, so they must be empty before it runs again.
    center = {};
    points = {};
    radialJoints = {};
    outerRadialJoints = {};
    hoopJoints = {};
}

void BlobGenerator::Generate() {
    Clear();
    generated = true;
    Transform& c = CreateCircle(centerRadius, Vector3(0));
    c.gameObject().SetName("Center");
    center = &c;
    for (int i = 0; i < quality; ++i) {
        // Starts at the top and goes round towards +x: quality 4 and radius 2 give (0, 2), (2, 0),
        // (0, -2), (-2, 0).
        float theta = static_cast<float>(i) * TWO_PI / static_cast<float>(quality);
        Transform& p = CreateCircle(pointRadius, Vector3(blobRadiusBig * std::sin(theta), blobRadiusBig * std::cos(theta), 0));
        p.gameObject().SetName(fmt::format("Point{}", i));
        points.emplace_back(&p);
    }
    for (int i = 0; i < quality; ++i) {
        Transform& point = *points[static_cast<std::size_t>(i)];
        // Point 0 pairs with the last point, which closes the ring.
        Transform& previous = *points[static_cast<std::size_t>(i == 0 ? quality - 1 : i - 1)];
        auto* pointBody = point.gameObject().GetComponent<Rigidbody2D>();

        auto& radial = c.gameObject().AddComponent<SpringJoint2D>();
        radial.SetConnectedBody(pointBody);
        radial.SetDampingRatio(centerDampingRatio);
        radial.SetFrequency(centerFrequency);
        radialJoints.emplace_back(&radial);

        auto& outer = c.gameObject().AddComponent<SpringJoint2D>();
        outer.SetConnectedBody(pointBody);
        outer.SetDampingRatio(centerDampingRatio);
        outer.SetFrequency(centerFrequency);
        Vector3 at = point.localPosition();
        // The centre sits at the blob's origin, so the point's local position serves as the anchor
        // on the centre disc.
        outer.SetAnchor(Vector2(at.x, at.y));
        outerRadialJoints.emplace_back(&outer);

        auto& hoop = point.gameObject().AddComponent<SpringJoint2D>();
        // A ring of one point is its own neighbour: a spring from a body to itself cannot exist,
        // so that one stays in the list switched off.
        if (&previous == &point) hoop.SetEnabled(false);
        hoop.SetConnectedBody(previous.gameObject().GetComponent<Rigidbody2D>());
        hoop.SetDampingRatio(pointDampingRatio);
        hoop.SetFrequency(pointFrequency);
        hoopJoints.emplace_back(&hoop);
    }
}

void BlobGenerator::ToggleSize() {
    shrinked = !shrinked;
    float radius = shrinked ? blobRadiusSmall : blobRadiusBig;
    // With radii 2 and 1, shrinking sets the radial springs to 1 and the outer ones to 1, since
    // their anchors stay at radius 2; growing back sets 2 and 0.
    float outer = shrinked ? blobRadiusBig - blobRadiusSmall : 0.0f;
    float hoop = CalculateSegmentSize(quality, radius);
    for (const auto& j : radialJoints) TweenDistance(j, radius);
    for (const auto& j : outerRadialJoints) TweenDistance(j, outer);
    for (const auto& j : hoopJoints) TweenDistance(j, hoop);
}

// BlobDragHandle may have built the blob already; the flag prevents a second build.
void BlobGenerator::Start() {
    if (!generated) Generate();
}

void BlobGenerator::Update() {
    if (!generated) return;
    auto* input = engine().FindModule<InputModule>();
    // A press anywhere counts; its position is not compared with the blob.
    if (input && input->State().GetMouseButtonDown(0)) ToggleSize();
    std::vector<Vector3> outline;
    outline.reserve(points.size() + 1);
    for (const auto& p : points)
        if (const Transform* t = p.Get()) outline.push_back(t->position());
    if (!outline.empty()) outline.push_back(outline.back());  // the last point occurs twice
    if (auto* spline = GetComponent<Spline>()) {
        spline->SetPoints(std::move(outline));
        spline->SetClosed(true);
    }
}
