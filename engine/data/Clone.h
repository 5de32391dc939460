#pragma once
// Deep copies of object trees for Instantiate.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

/// Copies `original` and its children into `scene` under `parent` with every component and field;
/// references into the copied tree point at the copies, references out of it stay. Creation steps
/// of the copies run before this returns when they are active in a running scene.
GameObject& CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                      const Vector3* position = nullptr, const Quaternion* rotation = nullptr);

} // namespace engine
