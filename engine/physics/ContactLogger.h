#pragma once
// ContactLogger: writes every contact its object hears of to the log (demo scenes, debugging).
#include "engine/core/Component.h"

#include <string>

namespace engine {

/// Logs one info line per collision or trigger begin and end: "<label>: Ball1 touches Track".
class ContactLogger : public Component {
public:
    /// Prefix of every line; the object's name when empty.
    std::string label;
    /// Number of lines written so far.
    int logged() const { return logged_; }

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Write(const char* what, const Collider* other);
    int logged_ = 0;
};

} // namespace engine
