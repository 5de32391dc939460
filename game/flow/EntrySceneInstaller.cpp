/*
 * Takes the Mediator from the scene's own objects instead of constructing one.
 */
#include "game/flow/EntrySceneInstaller.h"

#include "engine/inject/Container.h"
#include "framework/messaging/Mediator.h"

void EntrySceneInstaller::InstallBindings(engine::Container& container) { container.BindFromHierarchy<Mediator>(); }
