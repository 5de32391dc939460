#pragma once
// Small services and consumers for the container tests; each notes what it saw in a journal.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/Injections.h"
#include "engine/inject/InterfaceRef.h"
#include "engine/inject/SceneInstaller.h"

#include <functional>
#include <string>
#include <vector>

namespace inject_tests {

using Lines = std::vector<std::string>;
inline Lines& Journal() {
    static Lines lines;
    return lines;
}
inline void Note(const std::string& line) { Journal().push_back(line); }
inline const char* Set(bool b) { return b ? "set" : "none"; }

struct IDrag {
    virtual ~IDrag() = default;
    virtual float Drag() const = 0;
};

// Not a component: bound as a plain service.
struct GameSettings {
    int difficulty = 3;
};

class DragInput : public engine::Component, public IDrag {
public:
    float Drag() const override { return 0.5f; }
};

class LevelManager : public engine::Component {};

// Another initialisable service, to show the order of Initialize calls.
class Culling : public engine::Component, public engine::IInitializable {
public:
    bool fail = false;
    void Initialize() override {
        Note(gameObject().name() + ".Initialize");
        if (fail) throw engine::EngineError("culling broke");
    }
};

// Receives through fields and through a method, and records when each step sees them.
class Controller : public engine::Component, public engine::IInitializable {
public:
    engine::Ref<LevelManager> levelManager;
    engine::InterfaceRef<IDrag> input;
    GameSettings* settings = nullptr;
    engine::Ref<LevelManager> constructedLevel;
    float constructedDrag = 0;

    void Construct(engine::Ref<LevelManager> level, IDrag& drag) {
        constructedLevel = level;
        constructedDrag = drag.Drag();
    }
    std::string Seen() const {
        return std::string("level=") + Set(bool(levelManager)) + " input=" + Set(bool(input)) +
               " settings=" + Set(settings != nullptr) + " construct=" + Set(bool(constructedLevel));
    }
    void Awake() override { Note("Controller.Awake " + Seen()); }
    void OnEnable() override { Note("Controller.OnEnable"); }
    void Initialize() override { Note("Controller.Initialize " + Seen()); }
    void Start() override { Note("Controller.Start"); }

    static void DeclareInjection(engine::Injections<Controller>& i) {
        i.Field("levelManager", &Controller::levelManager)
            .Field("input", &Controller::input)
            .Field("settings", &Controller::settings)
            .Method("Construct", &Controller::Construct);
    }
};

// A consumer with fields only, derived from one that declares its own.
class Consumer : public engine::Component {
public:
    engine::Ref<LevelManager> levelManager;
    void Awake() override { Note("Consumer.Awake level=" + std::string(Set(bool(levelManager)))); }
    static void DeclareInjection(engine::Injections<Consumer>& i) { i.Field("levelManager", &Consumer::levelManager); }
};

class DerivedConsumer : public Consumer {
public:
    engine::InterfaceRef<IDrag> input;
    static void DeclareInjection(engine::Injections<DerivedConsumer>& i) {
        i.Inherit<Consumer>().Field("input", &DerivedConsumer::input);
    }
};

// The installer does what the test sets in `install`.
class TestInstaller : public engine::SceneInstaller {
public:
    engine::Ref<LevelManager> fixedLevel;
    static std::function<void(engine::Container&, TestInstaller&)>& Install() {
        static std::function<void(engine::Container&, TestInstaller&)> install;
        return install;
    }
    void InstallBindings(engine::Container& container) override {
        if (Install()) Install()(container, *this);
    }
};

void RegisterServiceTypes();

} // namespace inject_tests
