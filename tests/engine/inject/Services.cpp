/*
 * Makes the test components known by name to scene JSON, and the consumers known to injection;
 * tests call it repeatedly.
 */
#include "Services.h"

#include "engine/data/TypeRegistry.h"

namespace inject_tests {

void RegisterServiceTypes() {
    auto& types = engine::TypeRegistry::Instance();
    types.Register<DragInput>("DragInput");
    types.Register<LevelManager>("LevelManager");
    types.Register<Culling>("Culling").Field("fail", &Culling::fail);
    types.Register<Controller>("Controller");
    types.Register<Consumer>("Consumer");
    types.Register<DerivedConsumer>("DerivedConsumer");
    types.Register<TestInstaller>("TestInstaller").Field("fixedLevel", &TestInstaller::fixedLevel);
    // Only classes with a DeclareInjection are listed; the others receive nothing from the
    // container.
    auto& injections = engine::InjectionRegistry::Instance();
    injections.Register<Controller>();
    injections.Register<Consumer>();
    injections.Register<DerivedConsumer>();
}

} // namespace inject_tests
