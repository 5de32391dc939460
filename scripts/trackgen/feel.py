"""Builders of the game-feel objects (JSON object trees, like track.py): the named sounds and
their listener, the play screen's interface (progress, ball count, gate popups, drag hint,
pause menu, win and loss banners) and the confetti. SwarmDemo adds feel_objects() to its
object list; the gameplay scene goes through add_to_gameplay(), which fits the feel around the
flow's own screens (its level label, its waiting hint, its end screen's banners)."""
from track import obj

# The sounds the feel plays, by the names callers use (each the name of a clip made at start-up).
SOUNDS = ["ball-pop", "pin-knock", "trampoline-whoosh", "destroyer-crunch", "shot-charge", "shot-boom",
          "win-jingle", "loss-sting"]

INK = "#1B2A41"       # the dark of panels and text on light
PANEL = "#1B2A41C8"   # a see-through dark behind light text
GOLD = "#FFC23D"      # the swarm's yellow
CARD = "#F6F3EC"

# This canvas is designed on 540 x 960, 3/4 of the flow's 720 x 1280 page, and fitted whole into the
# window as the page is (CanvasScalerFlipper), so the two line up on any window. The play screen's
# top row, in units of the page: the margin kept from the window's edges, the row's height, and the
# width of the flow's level pill at the row's left (none in the demo, which keeps the room free).
FEEL_UNITS = 540 / 720
HUD_SAFE = 24
HUD_ROW = 72
HUD_PILL_WIDTH = 120
SAFE = HUD_SAFE * FEEL_UNITS       # 18
ROW = HUD_ROW * FEEL_UNITS         # 54
# The progress bar follows the pill, as wide as leaves it in the middle of a portrait row; on a
# wider window it stays by the pill, off the track's middle where the gates come.
BAR_LEFT = SAFE + HUD_PILL_WIDTH * FEEL_UNITS + 12                # 120
BAR_WIDTH = 540 - 2 * BAR_LEFT                                     # 300


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(0, 0), anchor_max=None):
    """A UIRect at one anchor point (or stretched between two) in design units, y down."""
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    """A Text that shrinks to fit its box rather than run over it."""
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "shrinkToFit": True}


def label(name, value, font, color="#FFFFFF", **kw):
    """A Text of `font` size filling its parent (or placed by kw as rect())."""
    r = rect(**kw) if kw else {"type": "UIRect"}
    return obj(name, components=[r, text(value, font, color)])


def button(name, caption, y, color, ink, size=30):
    return obj(name, components=[rect((0.5, 0), pos=(0, y), size=(320, 66)), image(color, True), {"type": "Button"}],
               children=[label("Label", caption, size, ink)])


def easy_sounds(priority=128):
    """The EasySounds component every feel sound plays on (pops matter least)."""
    return {"type": "EasySounds", "clipDefinitions": [
        {"name": n, "clip": n, "priority": priority if n != "ball-pop" else priority + 40} for n in SOUNDS]}


def feel_listener():
    """The sounds' listener, the finish's juice and the landing squash."""
    return obj("Feel", components=[{"type": "FeelSounds"}, {"type": "FinishFeel"}, {"type": "LandingSquash"}])


def feel_sounds():
    """The EasySounds object "GameEasySounds" and the listener that plays on it."""
    return [obj("GameEasySounds", components=[easy_sounds()]), feel_listener()]


def progress_bar(level_number, from_flow=False):
    """In the top row, its boxes as tall as the row less a little: after the flow's level pill in
    the gameplay scene (`from_flow`), in the middle of the row in the demo, which has no pill."""
    extra = [{"type": "FlowLevelNumber"}] if from_flow else []
    top = SAFE + (ROW - 48) / 2
    at = rect((0, 0), pos=(BAR_LEFT, top), size=(BAR_WIDTH, 48)) if from_flow else rect((0.5, 0), pos=(0, top), size=(BAR_WIDTH, 48))
    return obj("Progress", components=[at,
                                       {"type": "LevelProgressBar", "levelNumber": level_number}] + extra, children=[
        obj("Bar", components=[rect((0, 0.5), (0.5, 0.5), size=(-88, 18), anchor_max=(1, 0.5)), image(PANEL)], children=[
            obj("Fill", components=[rect((0, 0), (0, 0.5), size=(0, -6), anchor_max=(0, 1)), image("#7CE06B")]),
        ]),
        obj("Current", components=[rect((0, 0.5), size=(48, 48)), image(GOLD)],
            children=[label("Label", str(level_number), 28, INK)]),
        obj("Next", components=[rect((1, 0.5), size=(48, 48)), image(PANEL)],
            children=[label("Label", str(level_number + 1), 28)]),
    ])


def swarm_count():
    return obj("SwarmCount", components=[{"type": "UIRect"}, {"type": "SwarmCountLabel"}], children=[
        obj("Pill", components=[rect((0, 0), (0.5, 1), size=(88, 46)), image(PANEL)],
            children=[label("Label", "1", 30)]),
    ])


def drag_hint(anchor=(0.5, 1), pos=(0, -170)):
    return obj("DragHint", components=[rect(anchor, (0.5, 1), pos=pos, size=(420, 210)), {"type": "DragHint"}], children=[
        obj("Track", components=[rect((0.5, 0), pos=(0, 70), size=(300, 6)), image("#FFFFFF80")]),
        obj("Finger", components=[rect((0.5, 0), (0.5, 0), pos=(0, 36), size=(100, 100)), text("\u261d", 84)]),
        obj("Label", components=[rect((0.5, 1), size=(330, 58)), image(PANEL)],
            children=[label("Text", "Drag to steer", 32)]),
    ])


def pause_menu():
    return obj("Pause", components=[{"type": "UIRect"}, {"type": "PauseController"}], children=[
        # At the right end of the top row, clear of the progress bar on any window.
        obj("Button", components=[rect((1, 0), pos=(-SAFE, SAFE), size=(ROW, ROW)), image(PANEL, True), {"type": "Button"}],
            children=[label("Label", "II", 28)]),
        obj("Menu", active=False, components=[{"type": "UIRect"}, image("#0B1020B0", True)], children=[
            obj("Panel", components=[rect(size=(400, 470)), image(CARD, True)], children=[
                label("Title", "Paused", 46, INK, anchor=(0.5, 0), pos=(0, 26), size=(360, 64)),
                button("Resume", "Resume", 112, GOLD, INK),
                button("Sound", "Sound: On", 196, "#DCE3EE", INK),
                button("Motion", "Reduced motion: Off", 280, "#DCE3EE", INK, size=26),
                button("MainMenu", "Main menu", 364, INK, "#FFFFFF"),
            ]),
        ]),
    ])


def banner(name, title, detail, title_color):
    return obj(name, active=False, components=[rect((0.5, 0), pos=(0, 190), size=(480, 170)), {"type": "CanvasGroup"},
                                               image("#1B2A41EE")], children=[
        obj("Stripe", components=[rect((0.5, 0), pos=(0, 0), size=(480, 8)), image(title_color)]),
        label("Title", title, 50, title_color, anchor=(0.5, 0), pos=(0, 28), size=(440, 64)),
        label("Detail", detail, 28, "#FFFFFF", anchor=(0.5, 0), pos=(0, 104), size=(440, 40)),
    ])


def celebration(banners=True):
    """The confetti's player, with the win and loss banners unless an end screen shows its own."""
    children = [banner("Win", "Level complete", "Giant pins knocked", "#FFD54A"),
                banner("Lose", "Try again", "The swarm ran out of balls", "#A9C7F5")] if banners else None
    return obj("Celebration", components=[{"type": "UIRect"}, {"type": "Celebration", "confetti": "Confetti",
                                                                       "confettiOffset": [0, 1.5, 10]}], children=children)


def feel_hud(level_number=1, gameplay=False):
    """The play screen's interface on one canvas scaled from a 540 x 960 portrait design, fitted whole
    into the window (a phone narrower than 9:16 keeps the width, a landscape window the height). For
    the gameplay scene (`gameplay`): the bar shares the top row with the flow's level label and
    takes its number from the gameplay controller, the hint sits above the swarm, clear of its
    count and of the flow's "tap to start", and the end screen's own banners stand in for the
    feel's."""
    return obj("FeelHud", components=[
        {"type": "UIRect"}, {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960],
         "matchWidthOrHeight": 1},
        # Every frame: a window can be turned or resized at any time.
        {"type": "CanvasScalerFlipper", "adjustEveryFrame": True}], children=[
        swarm_count(),
        obj("GatePopups", components=[{"type": "UIRect"}, {"type": "GatePopups"}]),
        progress_bar(level_number, from_flow=gameplay),
        drag_hint((0.5, 0.5), (0, -40)) if gameplay else drag_hint(),
        celebration(banners=not gameplay),
        pause_menu(),
    ])


def confetti():
    """Two bursts of coloured flakes that fall, played by Celebration in front of the camera."""
    def system(name, low, high, count):
        return {"type": "ParticleSystem", "blend": "Alpha",
                "main": {"duration": 2.5, "looping": False, "playOnAwake": False, "startLifetime": [1.8, 2.8],
                         "startSpeed": [4, 10], "startSize": [0.16, 0.3], "startColor": {"min": low, "max": high},
                         "gravityModifier": 0.8, "simulationSpace": "World", "maxParticles": 400},
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}, {"time": 0.3, "count": count // 2}]},
                "shape": {"shapeType": "Sphere", "radius": 1.2}}
    return obj("Confetti", components=[system("Confetti", "#FF4D8D", "#FFD23F", 140)], children=[
        obj("Blue", components=[system("Blue", "#3DC5FF", "#7CFF8A", 120)]),
    ])


def feel_objects(level_number=1):
    """Everything the feel adds to a play scene that has no sounds or interface of its own."""
    return feel_sounds() + [feel_hud(level_number), confetti()]


def add_to_gameplay(objects):
    """The gameplay scene's objects (make_scenes.gameplay_objects()) with the feel: the scene's
    own "GameEasySounds" gets the feel's sounds, and the listener, the interface and the
    confetti are appended."""
    sounds = [o for o in objects if o["name"] == "GameEasySounds"]
    if sounds:
        sounds[0]["components"] = [c for c in sounds[0].get("components", []) if c["type"] != "EasySounds"] + [easy_sounds()]
    else:
        objects.append(obj("GameEasySounds", components=[easy_sounds()]))
    return objects + [feel_listener(), feel_hud(gameplay=True), confetti()]
