#pragma once
// Test components that write every hook they receive into one shared journal.
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace core_tests {

/// The journal of hook calls, "<object>.<Hook>", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Records Awake, OnEnable, Start, Update (first only), OnDisable and OnDestroy.
class Recorder : public engine::Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { if (updates++ == 0) Note("Update"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Note(const char* hook) { Journal().push_back(gameObject().name() + "." + hook); }
};

/// A recorder that runs before every other component.
class EarlyRecorder : public Recorder {};

/// Registers the recorders ("Recorder", "EarlyRecorder" with order -100).
inline void RegisterRecorders() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Recorder>("Recorder");
    r.Register<EarlyRecorder>("EarlyRecorder").Order(-100);
}

} // namespace core_tests
