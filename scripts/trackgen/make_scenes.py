#!/usr/bin/env python3
"""Writes the game's own scenes (assets/scenes: Entry, MainMenu, Gameplay, GameEnd, LevelSelect) and
the few templates they name (assets/prefabs: GameSettings, LevelPage, LevelButton) from the builders
in track.py and the interface builders below. Run from anywhere; the files are committed and validated.

How the scenes meet (the states are the game's GameState names):
  Entry        bus, state manager (starts in MAIN_MENU unless forced), the fade mask
               "FullscreenMaskRoot", the fullscreen tap target, the publisher objects, and one
               loader object per screen whose watcher adds that screen's scene in its states:
  MainMenu     MAIN_MENU                         a tap anywhere -> GAME__WAITING; LEVELS -> LEVEL_SELECT
  LevelSelect  LEVEL_SELECT                      the book of levels; BACK -> MAIN_MENU
  Gameplay     GAME__WAITING .. GAME__END__*     the level; the first tap -> GAME__PLAYING
  GameEnd      GAME__END__SUCCESS/FAILURE        a tap -> fresh Entry in GAME__WAITING; MENU -> fresh Entry in MAIN_MENU

Other scripts add to the gameplay scene through `gameplay_objects()`: call it, append object
trees to the list it returns, and write it with `write_gameplay()`.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from track import *  # noqa: E402,F401
from feel import add_to_gameplay, HUD_SAFE, HUD_ROW, HUD_PILL_WIDTH  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
PREFABS = os.path.join(ASSETS, "prefabs")
SCENES = os.path.join(ASSETS, "scenes")

GAMEPLAY_STATES = ["GAME__WAITING", "GAME__PLAYING", "GAME__FINISHING", "GAME__END__SUCCESS", "GAME__END__FAILURE"]
END_STATES = ["GAME__END__SUCCESS", "GAME__END__FAILURE"]
# Every screen is designed on a 720 x 1280 portrait page that fits whole on any window: the
# smaller of the two scales rules, so a phone narrower than 9:16 keeps the 720 units across (and
# gets more height), a landscape window keeps the 1280 units down (and gets more width). Anchors
# put the extra room where it belongs: titles stay at the top, buttons at the bottom.
UI_WIDTH = 720
UI_HEIGHT = 1280
# Nothing that matters comes nearer an edge of the window than SAFE units of the page (rounded
# corners, a notch's shoulders, a thumb's grip on the frame); the feel's canvas keeps it too.
SAFE = HUD_SAFE
HUD_PILL = (HUD_PILL_WIDTH, HUD_ROW)

# The interface's colours.
INK = "#1B2340"
CREAM = "#FFF7E6"
GOLD = "#FFC23D"
CORAL = "#FF5D5D"
TEAL = "#2EC4B6"
SHADE = [0.06, 0.08, 0.16, 0.55]


# ---- interface builders -------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, stretch=None):
    """A UIRect: anchored at one point (anchor, pivot defaulting to it) or stretched between two."""
    amin, amax = (stretch if stretch else (anchor, anchor))
    return {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot if pivot is not None else (anchor if not stretch else (0.5, 0.5))),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, value, fs, color=CREAM, depth=1, shadow=True, **at):
    """A label with a soft drop shadow under it (a darker copy a few units down). Like every label of
    the screens it shrinks to fit its box rather than run over it (a longer number, a narrow window)."""
    lab = obj(name, components=[rect(**at), label(value, fs, color, depth)])
    if shadow:
        lab["children"] = [obj("Shadow", components=[rect(stretch=((0, 0), (1, 1)), pos=(0, fs * 0.06)),
                                                     label(value, fs, [0, 0, 0, 0.35], depth - 1)])]
    return lab


def label(value, fs, color, depth):
    """A UILabel that shrinks to fit its box."""
    return {"type": "UILabel", "text": value, "fontSize": fs, "color": color, "depth": depth, "shrinkToFit": True}


def panel_box(name, color, depth=0, children=None, **at):
    return obj(name, components=[rect(**at), {"type": "UISprite", "color": color, "depth": depth}], children=children)


def button(name, caption, color, size, depth, extra=None, caption_size=52, **at):
    """A raised button: a darker base under the face, the caption on top."""
    w, h = size
    comps = [rect(size=size, **at), {"type": "UIButton"}] + (extra or [])
    return obj(name, components=comps, children=[
        obj("Base", components=[rect(stretch=((0, 0), (1, 1)), pos=(0, 10)), {"type": "UISprite", "color": [0, 0, 0, 0.3], "depth": depth}]),
        obj("Face", components=[rect(stretch=((0, 0), (1, 1))), {"type": "UISprite", "color": color, "depth": depth + 1}]),
        obj("Caption", components=[rect(stretch=((0, 0), (1, 1))), label(caption, caption_size, "#FFFFFF", depth + 2)]),
    ])


def ui_root(name, depth, children, alpha=None):
    panel = {"type": "UIPanel", "depth": depth}
    if alpha is not None:
        panel["alpha"] = alpha
    return obj(name, components=[page(), panel], children=children)


def page():
    """The UIRoot of a screen: the 720 x 1280 design, fitted whole into the window."""
    return {"type": "UIRoot", "manualWidth": UI_WIDTH, "manualHeight": UI_HEIGHT}


def state_button(name, caption, color, target, size, depth, **at):
    # The stock state button listens to the Button it brings along, which takes the same clicks
    # as the widget button that makes the object a pointer target.
    return button(name, caption, color, size, depth, extra=[{"type": "SwitchToStateMasked", "targetState": target, "duration": 0.3}], **at)


def watcher(states, **extra):
    w = {"type": "GameStateChangeWatcher", "states": states}
    w.update(extra)
    return w


# ---- Entry ---------------------------------------------------------------------------------------

def entry_scene():
    loader = lambda name, states: obj(name + "Loader", components=[watcher(states), {"type": "LoadSceneResponse", "sceneName": name}])  # noqa: E731
    return {"objects": [
        obj("Mediator", components=[{"type": "Mediator"}]),
        obj("Installer", components=[{"type": "EntrySceneInstaller"}]),
        obj("PubSDK", components=[{"type": "PubSDK"}]),
        obj("PublisherAdapter", components=[{"type": "PellixAdapter"}]),
        obj("FrameRate", components=[{"type": "FPSCounter", "measureInterval": 1, "skipFirstMeasures": 2},
                                     {"type": "SetTargetFramerate", "targetFrameRate": 60}]),
        # The menus' hide times let the covering fades (0.5 s for the menu's tap, 0.3 s for the
        # buttons) end before their scenes go; the level's own states change at once, so the swarm
        # rolls on the very tap that starts it.
        obj("GameStateManager", components=[{"type": "GameStateManager", "initialState": "MAIN_MENU", "stateConfigs": [
            {"state": "MAIN_MENU", "hideTimeout": 0.5},
            {"state": "LEVEL_SELECT", "hideTimeout": 0.3},
        ]}]),
        loader("MainMenu", ["MAIN_MENU"]),
        loader("LevelSelect", ["LEVEL_SELECT"]),
        loader("Gameplay", GAMEPLAY_STATES),
        loader("GameEnd", END_STATES),
        # Under every screen: the tap target that the menu, the level and the end screen listen to.
        obj("FullscreenInput", components=[page(), {"type": "UIPanel", "depth": -100},
                                           {"type": "UIEventTrigger"}, {"type": "NGUIFullscreenInputTarget"}]),
        # Over every screen, covering at start; each screen uncovers it when it comes.
        obj("FullscreenMaskRoot", components=[page(), {"type": "UIPanel", "depth": 100, "alpha": 1},
                                              {"type": "NGUIFullscreenMask", "defaultDuration": 0.4}],
            children=[obj("Mask", components=[rect(stretch=((0, 0), (1, 1))), {"type": "UISprite", "color": INK}])]),
    ]}


# ---- backdrop of the menus: a lit track with a resting swarm and pins ---------------------------

def backdrop(theme="meadow", camera_z=-14):
    t = THEMES[theme]
    balls = []
    k = 0
    for row in range(6):
        for col in range(-3 + row % 2, 4):
            x = col * 1.05 + (0.5 if row % 2 else 0)
            balls.append(obj("Ball%d" % k, [x, 0.5, 6 + row * 0.95], scale=[1, 1, 1],
                             components=mesh("Sphere", "#FFC23D", 0.8, material="SwarmBall")))
            k += 1
    pins = []
    spacing = 3.4
    for row in range(4):
        for i in range(row + 1):
            h = 6.4
            x = (i - row / 2) * spacing
            pins.append(obj("Pin%d" % len(pins), [x, 0, 30 + row * spacing * 0.87], children=[
                obj("Display", scale=[h, h, h], components=mesh("Pin", "#FDFEFE", 0.85, material="GiantPin")),
                obj("Stripe", [0, 0.72 * h, 0], scale=[0.17 * h, 0.05 * h, 0.17 * h], components=mesh("Cylinder", "#E74C3C", 0.6, material="PinStripe"))]))
    return [
        obj("Main Camera", [0, 8, camera_z], rotation=[13, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 300, "clearFlags": "Sky", "skyTop": t["skyTop"], "skyBottom": t["skyBottom"],
             "isMain": True}]),
        obj("Sun", rotation=[55, -30, 0], components=[{"type": "Light", "intensity": 1.1, "shadows": True, "ambientColor": [0.45, 0.47, 0.55]}]),
        obj("Track", children=[track_piece("Piece%d" % i, i * PIECE_LEN - PIECE_LEN, theme) for i in range(4)]),
        obj("Swarm", children=balls),
        obj("Pins", children=pins),
    ]


def main_menu_scene():
    ui = ui_root("MenuUI", 10, [
        # Boxes as tall as the font's lines at its size, about the same middles as the letters.
        text("Title", "SWARM", 150, GOLD, depth=3, anchor=(0.5, 0), pos=(0, 110), size=(700, 180), pivot=(0.5, 0)),
        text("Title2", "BOWL", 150, CREAM, depth=3, anchor=(0.5, 0), pos=(0, 260), size=(700, 180), pivot=(0.5, 0)),
        panel_box("LevelPill", SHADE, depth=4, anchor=(0.5, 0), pos=(0, 600), size=(340, 90), pivot=(0.5, 0), children=[
            obj("Number", components=[rect(stretch=((0, 0), (1, 1))), label("LEVEL 1", 56, "#FFFFFF", 5), {"type": "NextLevelLabel"}])]),
        text("TapToPlay", "TAP TO PLAY", 72, INK, depth=6, shadow=False, anchor=(0.5, 1), pos=(0, -330), size=(700, 100), pivot=(0.5, 1)),
        state_button("LevelsButton", "LEVELS", TEAL, "LEVEL_SELECT", (360, 110), 7, anchor=(0.5, 1), pos=(0, -140), pivot=(0.5, 1)),
    ])
    return {"objects": [
        obj("Menu", components=[{"type": "MainMenuController", "nextState": "GAME__WAITING"}]),
        obj("Installer", components=[{"type": "MainMenuSceneInstaller"}]),
    ] + backdrop() + [ui]}


# ---- level select ---------------------------------------------------------------------------------

def level_page():
    # Four columns of 150 units, centred on the book: the first cell's centre is 1.5 cells left.
    return obj("LevelPage", components=[rect(size=(600, 750)), {"type": "UIGrid", "cellWidth": 150, "cellHeight": 150, "maxPerLine": 4}])


def level_button():
    return obj("LevelButton", components=[rect(size=(124, 124), pivot=(0.5, 0.5)), {"type": "UIButton"},
                                          {"type": "LevelSelectButton", "numberLabel": "Number", "wonMark": "Won"}], children=[
        obj("Base", components=[rect(stretch=((0, 0), (1, 1)), pos=(0, 8)), {"type": "UISprite", "color": [0, 0, 0, 0.3], "depth": 20}]),
        obj("Face", components=[rect(stretch=((0, 0), (1, 1))), {"type": "UISprite", "color": "#3C4A7A", "depth": 21}]),
        obj("Won", active=False, components=[rect(stretch=((0, 0), (1, 1))), {"type": "UISprite", "color": GOLD, "depth": 22}], children=[
            obj("Star", components=[rect(anchor=(0.5, 1), pos=(0, -8), size=(120, 30), pivot=(0.5, 1)), label("WON", 24, INK, 23)])]),
        obj("Number", components=[rect(stretch=((0, 0), (1, 1)), pos=(0, -6)), label("1", 54, "#FFFFFF", 24)]),
    ])


def level_select_scene():
    ui = ui_root("LevelSelectUI", 10, [
        panel_box("Backdrop", [0.11, 0.14, 0.25, 1], depth=0, stretch=((0, 0), (1, 1))),
        text("Heading", "LEVELS", 110, GOLD, depth=3, anchor=(0.5, 0), pos=(0, 90), size=(700, 130), pivot=(0.5, 0)),
        # The book: a page's first cell goes at its pivot, so the pivot sits on the first cell's centre.
        obj("Book", components=[rect(anchor=(0.5, 0), pos=(-225, 330), size=(0, 0), pivot=(0.5, 0.5)),
                                {"type": "UIGrid", "cellWidth": 700, "cellHeight": 800, "maxPerLine": 1}]),
        state_button("BackButton", "BACK", CORAL, "MAIN_MENU", (320, 110), 30, anchor=(0.5, 1), pos=(0, -110), pivot=(0.5, 1)),
    ])
    return {"objects": [
        obj("LevelSelect", components=[{"type": "LevelSelectController", "levelButtonPrefab": "LevelButton", "pagePrefab": "LevelPage",
                                        "levels": "Levels", "levelsPerPage": 20}]),
        obj("Camera", components=[{"type": "Camera", "clearFlags": "Sky", "skyTop": "#1B2340", "skyBottom": "#3A4A80", "isMain": True}]),
        ui,
    ]}


# ---- level end --------------------------------------------------------------------------------------

def game_end_scene():
    def banner(state, title, color):
        return obj(state, components=[watcher([state]), {"type": "ActivateResponse"}], children=[
            text("Title", title, 100, color, depth=4, anchor=(0.5, 0), pos=(0, 200), size=(700, 150), pivot=(0.5, 0))])

    ui = ui_root("EndUI", 20, [
        panel_box("Dim", [0.05, 0.07, 0.15, 0.45], depth=0, stretch=((0, 0), (1, 1))),
        banner("GAME__END__SUCCESS", "LEVEL WON!", GOLD),
        banner("GAME__END__FAILURE", "TRY AGAIN", CORAL),
        panel_box("Card", SHADE, depth=2, anchor=(0.5, 0.5), pos=(0, -40), size=(640, 140), children=[
            # Inset from the card's edges so that the longest count still keeps clear of them.
            obj("PinsLabel", components=[rect(stretch=((0, 0), (1, 1)), size=(-40, 0)), label("0/0 pins knocked down", 46, "#FFFFFF", 3)])]),
        text("TapToContinue", "TAP TO CONTINUE", 64, "#FFFFFF", depth=5, anchor=(0.5, 1), pos=(0, -330), size=(700, 90), pivot=(0.5, 1)),
        button("MenuButton", "MENU", TEAL, (320, 110), 6, extra=[{"type": "GameEndMenuButton", "endScreen": "EndScreen"}],
               anchor=(0.5, 1), pos=(0, -140), pivot=(0.5, 1)),
    ])
    return {"objects": [
        obj("EndScreen", components=[watcher(END_STATES), {"type": "GameEndController", "giantPinsLabel": "EndUI/Card/PinsLabel"}]),
        ui,
    ]}


# ---- gameplay -----------------------------------------------------------------------------------------

def gameplay_objects():
    """The gameplay scene's objects in order; append to the list before write_gameplay()."""
    t = THEMES["meadow"]
    # The play screen keeps the track clear: its interface is one row along the top edge (the level
    # here at the left, the feel's progress bar in the middle and its pause button at the right,
    # feel.HUD_ROW), above the first gates of the level, and the hints at the bottom.
    hud = ui_root("HUD", 5, [
        panel_box("LevelPill", SHADE, depth=1, anchor=(0, 0), pos=(SAFE, SAFE), size=HUD_PILL, pivot=(0, 0), children=[
            obj("LevelLabel", components=[rect(stretch=((0, 0), (1, 1)), size=(-16, 0)), label("#1", 46, "#FFFFFF", 2)])]),
        obj("WaitingHint", components=[rect(stretch=((0, 0), (1, 1))), watcher(["GAME__WAITING"]), {"type": "ActivateResponse"}], children=[
            # How to steer is the first level's drag hint's job; the waiting screen only says how to begin.
            text("Tap", "TAP TO START", 76, GOLD, depth=3, anchor=(0.5, 1), pos=(0, -160), size=(700, 100), pivot=(0.5, 1))]),
        obj("AimHint", components=[rect(stretch=((0, 0), (1, 1))), watcher(["GAME__FINISHING"]), {"type": "ActivateResponse"}], children=[
            text("Hint", "TAP TO SHOOT", 76, GOLD, depth=3, anchor=(0.5, 1), pos=(0, -140), size=(700, 100), pivot=(0.5, 1))]),
    ])
    return [
        obj("Installer", components=[{"type": "GameplaySceneInstaller", "gameCamera": "Main Camera", "gameSettings": "GameSettings",
                                      "editorGameSettings": "GameSettings"}]),
        obj("GamePlay", components=[watcher(["GAME__WAITING"]), {"type": "GamePlayController", "levelText": "HUD/LevelPill/LevelLabel"}]),
        obj("GameEasyEffects", components=[{"type": "EasyEffects", "definitions": [
            {"name": n, "particleSystem": n} for n in ("ball-death-3", "giant-ball-charge-1", "giant-ball-charge-short")]}]),
        obj("GameEasySounds", components=[{"type": "EasySounds"}]),
        obj("Main Camera", [0, 10, -10], rotation=[26, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400, "clearFlags": "Sky", "skyTop": t["skyTop"], "skyBottom": t["skyBottom"],
             "isMain": True},
            {"type": "CameraController", "AngularFrequency": 7, "Damping": 0.85, "LAAngularFrequency": 9, "LADamping": 0.9}]),
        obj("Sun", rotation=[55, -30, 0], components=[{"type": "Light", "intensity": 1.1, "shadows": True, "ambientColor": [0.45, 0.47, 0.55]}]),
        obj("Levels", components=[{"type": "LevelManager", "levels": "Levels", "testLevels": "Levels", "useTestCollection": False,
                                   "wallPrefab": "SideWall"}]),
        obj("Swarm", components=[{"type": "SwarmController", "ballPrefab": "Ball"}]),
        obj("Input", components=[{"type": "InputManager"}]),
        obj("Movement", components=[watcher(["GAME__PLAYING"]), {"type": "SwarmMovementController"}]),
        obj("CameraFollow", components=[watcher(["GAME__WAITING", "GAME__PLAYING"]),
                                        {"type": "GameplayCameraController", "offset": [0, 13, -15], "lookAtOffset": [0, 0, 8]}]),
        obj("Finish", components=[watcher(["GAME__FINISHING"]),
                                  {"type": "FinishSequenceController", "giantBallPrefab": "GiantBall", "arrowPrefab": "AimArrow"}]),
        obj("Culling", components=[{"type": "CullingController"}]),
        obj("Stats", components=[{"type": "StatsController"}]),
        hud,
    ]


def write_gameplay(objects):
    dump({"objects": objects}, os.path.join(SCENES, "Gameplay.json"))


def main():
    dump(obj("GameSettings", components=[{"type": "GameSettings"}]), os.path.join(PREFABS, "GameSettings.json"))
    dump(level_page(), os.path.join(PREFABS, "LevelPage.json"))
    dump(level_button(), os.path.join(PREFABS, "LevelButton.json"))
    dump(entry_scene(), os.path.join(SCENES, "Entry.json"))
    dump(main_menu_scene(), os.path.join(SCENES, "MainMenu.json"))
    dump(level_select_scene(), os.path.join(SCENES, "LevelSelect.json"))
    dump(game_end_scene(), os.path.join(SCENES, "GameEnd.json"))
    write_gameplay(add_to_gameplay(gameplay_objects()))


if __name__ == "__main__":
    main()
