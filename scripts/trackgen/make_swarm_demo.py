#!/usr/bin/env python3
"""Writes the swarm's templates (assets/prefabs) and the SwarmDemo scene (assets/scenes) from the
builders in track.py. Run from anywhere; the files it writes are committed and validated."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from track import *  # noqa: E402,F401
from feel import feel_objects  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
PREFABS = os.path.join(ASSETS, "prefabs")
SCENES = os.path.join(ASSETS, "scenes")


def particle(name, main, emission, shape, **extra):
    ps = {"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape, "blend": extra.pop("blend", "Additive")}
    ps.update(extra)
    return obj(name, components=[ps])


def giant_ball():
    sparks = particle("Sparks",
                      {"duration": 1, "looping": True, "playOnAwake": True, "startLifetime": [0.3, 0.7], "startSpeed": [1, 4],
                       "startSize": [0.1, 0.3], "startColor": {"min": "#FFF3B0", "max": "#FFB703"}, "simulationSpace": "World",
                       "maxParticles": 200},
                      {"rateOverTime": 90}, {"shapeType": "Sphere", "radius": 0.5})
    sparks["active"] = False
    return obj("GiantBall", layer="GiantBall",
               components=[{"type": "SphereCollider", "radius": 0.5}] + mesh("Sphere", "#FFB300", 0.9, material="GiantBall",
                                                                              emission=[0.12, 0.07, 0.0]),
               children=[sparks])


def aim_arrow():
    # The arrow's own +z is the shot. It is placed at the giant ball's centre, so its picture lies
    # on the track below and ahead of it.
    return obj("AimArrow", children=[
        obj("Display", [0, 0.15 - GIANT_BALL_HEIGHT, 3], scale=[10, 2, 12],
            components=mesh("Arrow", "#FFFFFF", 0.4, emission=[0.35, 0.35, 0.35], material="AimArrow", shadows=False)),
    ])


def effects():
    return {
        "ball-death-3": particle("ball-death-3",
                                 {"duration": 0.5, "looping": False, "playOnAwake": False, "startLifetime": [0.3, 0.6],
                                  "startSpeed": [3, 7], "startSize": [0.15, 0.35], "startColor": {"min": "#FFE08A", "max": "#FF9F1C"},
                                  "gravityModifier": 1.5, "simulationSpace": "World", "maxParticles": 64},
                                 {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]},
                                 {"shapeType": "Sphere", "radius": 0.25}, blend="Alpha"),
        # The glow around the giant ball from the merge to the shot, which stops it; it does not loop,
        # so that it goes back to the effects pool once its last particle has died. Its one cycle
        # outlasts any aim (the arrow swings until the player taps).
        "giant-ball-charge-1": particle("giant-ball-charge-1",
                                        {"duration": 600, "looping": False, "playOnAwake": False, "startLifetime": [0.4, 0.8],
                                         "startSpeed": [-2.5, -1], "startSize": [0.05, 0.14],
                                         "startColor": {"min": "#8FE3FF", "max": "#FFFFFF"}, "simulationSpace": "Local",
                                         "maxParticles": 300},
                                        {"rateOverTime": 120}, {"shapeType": "Sphere", "radius": 1.0}),
        "giant-ball-charge-short": particle("giant-ball-charge-short",
                                            {"duration": 0.6, "looping": False, "playOnAwake": False, "startLifetime": [0.25, 0.5],
                                             "startSpeed": [2, 5], "startSize": [0.05, 0.12],
                                             "startColor": {"min": "#B8F2FF", "max": "#FFFFFF"}, "simulationSpace": "World",
                                             "maxParticles": 120},
                                            {"rateOverTime": 0, "bursts": [{"time": 0, "count": 60}]},
                                            {"shapeType": "Sphere", "radius": 0.3}),
    }


def write_prefabs():
    theme = "meadow"
    prefabs = {
        "TrackPiece": track_piece("TrackPiece", 0, theme),
        "GatePair": gate_pair("GatePair", ("ADD", 10), ("MULTIPLY", 2), 0),
        "TollGate": toll_gate("TollGate", "DIVIDE", 2, 0),
        "Trampoline": trampoline("Trampoline", 0),
        "Destroyer": destroyer("Destroyer", 0),
        "FinishLine": finish_line("FinishLine", 0),
        "Pin": pin("Pin", 0, 0),
        "MovingObstacle": moving_bar("MovingObstacle", 0),
        "SpinningObstacle": spinner("SpinningObstacle", 0),
        "SideWall": obj("SideWall", [0, 0, 0], layer="Obstacle", children=[
            obj("Wall", [0, 0.6, 0], scale=[0.5, 1.2, 1], layer="Obstacle",
                components=mesh("Cube", "#5D6D7E", 0.2, material="Wall-meadow") + [{"type": "BoxCollider", "size": [1, 1, 1]}])]),
        "FinishArea": finish_area("FinishArea", 0, theme),
        "GiantBall": giant_ball(),
        "AimArrow": aim_arrow(),
    }
    prefabs.update(effects())
    for name, tree in prefabs.items():
        dump(tree, os.path.join(PREFABS, name + ".json"))


def demo_level():
    theme = "meadow"
    root = "Level/PiecesRoot/"
    pieces = []

    def piece(i, *items, gap=None):
        p = track_piece("Piece%d" % i, i * PIECE_LEN, theme, gap=gap)
        p["children"] += list(items)
        pieces.append(p)

    pre = lambda i: root + "Piece%d/" % i  # noqa: E731
    piece(0)
    piece(1)
    piece(2, gate_pair("Gates", ("ADD", 10), ("MULTIPLY", 2), 10, path_prefix=pre(2)))
    piece(3, gate_pair("Gates", ("MULTIPLY", 3), ("SUBTRACT", 5), 12, path_prefix=pre(3)))
    piece(4, gate_pair("Gates", ("DIVIDE", 2), ("ADD", 15), 12, path_prefix=pre(4)))
    # A trampoline right before a pit across the whole width: only a swarm in the air crosses it.
    piece(5, trampoline("Trampoline", 3), destroyer("Pit", 13, depth=11), gap=(7.5, 18.5))
    piece(6, moving_bar("Slider", 6, length=12, speed=0.5), spinner("Spinner", 18, length=12, velocity=120))
    piece(7, pin_row("Pins", 12, [-6, -3, 0, 3, 6]))
    n = len(pieces)
    level = obj("Level", children=[
        obj("PiecesRoot", children=pieces),
        finish_area("Finish", n * PIECE_LEN, theme),
    ])
    return level


def write_demo_scene():
    t = THEMES["meadow"]
    objects = [
        obj("Mediator", components=[{"type": "Mediator"}]),
        obj("GameStateManager", components=[{"type": "GameStateManager", "initialState": "GAME__PLAYING"}]),
        obj("Debug", components=[{"type": "FPSDisplay"}]),
        obj("GameEasyEffects", components=[{"type": "EasyEffects", "definitions": [
            {"name": n, "particleSystem": n} for n in ("ball-death-3", "giant-ball-charge-1", "giant-ball-charge-short")]}]),
        obj("Main Camera", [0, 10, -10], rotation=[26, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400, "clearFlags": "Sky", "skyTop": t["skyTop"], "skyBottom": t["skyBottom"],
             "isMain": True},
            {"type": "CameraController", "AngularFrequency": 7, "Damping": 0.85, "LAAngularFrequency": 9, "LADamping": 0.9}]),
        obj("Sun", rotation=[55, -30, 0], components=[{"type": "Light", "intensity": 1.1, "shadows": True,
                                                       "ambientColor": [0.45, 0.47, 0.55]}]),
        obj("Swarm", components=[{"type": "SwarmController", "ballPrefab": "Ball"}]),
        obj("Input", components=[{"type": "InputManager"}]),
        obj("Movement", components=[{"type": "GameStateChangeWatcher", "states": ["GAME__PLAYING"]},
                                    {"type": "SwarmMovementController"}]),
        obj("CameraFollow", components=[{"type": "GameStateChangeWatcher", "states": ["GAME__PLAYING"]},
                                        {"type": "GameplayCameraController", "offset": [0, 13, -15], "lookAtOffset": [0, 0, 8]}]),
        obj("Finish", components=[{"type": "GameStateChangeWatcher", "states": ["GAME__FINISHING"]},
                                  {"type": "FinishSequenceController", "giantBallPrefab": "GiantBall", "arrowPrefab": "AimArrow"}]),
        obj("TapTarget", components=[{"type": "NGUIFullscreenInputTarget"}]),
        obj("Culling", components=[{"type": "CullingController"}]),
        obj("Stats", components=[{"type": "StatsController"}]),
        obj("Installer", components=[{"type": "SwarmDemoInstaller"}]),
        obj("Director", components=[{"type": "SwarmDemoDirector"}]),
        demo_level(),
    ]
    # The demo track is the first level as far as the feel's progress bar knows.
    objects += feel_objects(level_number=1)
    dump({"objects": objects}, os.path.join(SCENES, "SwarmDemo.json"))


if __name__ == "__main__":
    write_prefabs()
    write_demo_scene()
