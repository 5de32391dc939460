#pragma once
// A test component that writes down every contact its object hears of, in order.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HeardContact {
    std::string kind;   // "collision-enter", "collision-exit", "trigger-enter", "trigger-exit"
    std::string other;  // the other collider's object
    int step;           // the fixed step it came in
    std::size_t points;
};

class ContactRecorder : public Component {
public:
    std::vector<HeardContact> heard;
    /// Called after each record; a test hooks reactions here (destroy the other, change layers...).
    std::function<void(const HeardContact&, Collider& other)> react;

    void OnCollisionEnter(const Collision& c) override { Add("collision-enter", *c.collider, c.contacts.size()); }
    void OnCollisionExit(const Collision& c) override { Add("collision-exit", *c.collider, 0); }
    void OnTriggerEnter(Collider& other) override { Add("trigger-enter", other, 0); }
    void OnTriggerExit(Collider& other) override { Add("trigger-exit", other, 0); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& h : heard) n += h.kind == kind;
        return n;
    }

private:
    void Add(const char* kind, Collider& other, std::size_t points) {
        heard.push_back({kind, other.gameObject().name(), step, points});
        if (react) react(heard.back(), other);
    }

public:
    static inline int step = 0;
};

} // namespace engine
