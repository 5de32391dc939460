/*
 * Makes the camera in the scene hierarchy available through the container.
 */
#include "game/flow/MainMenuSceneInstaller.h"

#include "engine/inject/Container.h"
#include "engine/render/Camera.h"

void MainMenuSceneInstaller::InstallBindings(engine::Container& container) { container.BindFromHierarchy<engine::Camera>(); }
