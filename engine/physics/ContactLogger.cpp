/*
 * Turns the four contact callbacks into info lines, each with the frame number and the names of
 * both objects, and counts them in logged_. Three callbacks share Write; the one for a beginning
 * collision formats its own line because it adds the impact speed and the number of contact
 * points.
 */
#include "engine/physics/ContactLogger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

#include <glm/geometric.hpp>

namespace engine {

// `other` may be null; the line then shows "(gone)" in place of a name.
void ContactLogger::Write(const char* what, const Collider* other) {
    ++logged_;
    Log::Info("{}: frame {}: {} {} {}", label.empty() ? gameObject().name() : label,
              engine().time().frameCount(), gameObject().name(), what,
              other ? other->gameObject().name() : std::string("(gone)"));
}

void ContactLogger::OnCollisionEnter(const Collision& c) {
    ++logged_;
    Log::Info("{}: frame {}: {} hits {} at {:.2f} units/s ({} points)", label.empty() ? gameObject().name() : label,
              engine().time().frameCount(), gameObject().name(),
              c.collider ? c.collider->gameObject().name() : std::string("(gone)"), glm::length(c.relativeVelocity),
              c.contacts.size());
}

void ContactLogger::OnCollisionExit(const Collision& c) { Write("leaves", c.collider.Get()); }
void ContactLogger::OnTriggerEnter(Collider& other) { Write("enters trigger with", &other); }
void ContactLogger::OnTriggerExit(Collider& other) { Write("exits trigger with", &other); }

} // namespace engine
