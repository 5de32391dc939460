#pragma once
// Registration of the swarm gameplay's component types, one function per group.

/// Registers every swarm gameplay type (the groups below); idempotent.
void RegisterSwarmTypes();
/// The swarm, the balls, the input manager and the movement controllers.
void RegisterSwarmCoreTypes();
/// The ball triggers: gates and their labels, destroyers, trampolines, the finish, mutual exclusion.
void RegisterTriggerTypes();
/// Track objects: pins, giant pins, the giant ball marker, moving and spinning obstacles, culling, stats.
void RegisterTrackTypes();
/// The camera springs and followers.
void RegisterCameraTypes();
/// The finish sequence.
void RegisterFinishTypes();
/// The SwarmDemo scene's installer and director.
void RegisterSwarmDemoTypes();
