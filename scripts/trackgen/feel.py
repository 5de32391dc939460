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


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(0, 0), anchor_max=None):
    """A UIRect at one anchor point (or stretched between two) in design units, y down."""
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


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


def progress_bar(level_number, y=24, from_flow=False):
    extra = [{"type": "FlowLevelNumber"}] if from_flow else []
    return obj("Progress", components=[rect((0.5, 0), pos=(0, y), size=(330, 48)),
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
        obj("Button", components=[rect((1, 0), pos=(-18, 20), size=(56, 56)), image(PANEL, True), {"type": "Button"}],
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
    """The play screen's interface on one canvas scaled from a 540 x 960 portrait design (it keeps
    the height, so a landscape window gets the same sizes and more room at the sides). For the
    gameplay scene (`gameplay`): the bar sits below the flow's level label and takes its number
    from the gameplay controller, the hint sits above the flow's "tap to start", and the end
    screen's own banners stand in for the feel's."""
    return obj("FeelHud", components=[
        {"type": "UIRect"}, {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960],
         "matchWidthOrHeight": 1}], children=[
        swarm_count(),
        obj("GatePopups", components=[{"type": "UIRect"}, {"type": "GatePopups"}]),
        progress_bar(level_number, y=116 if gameplay else 24, from_flow=gameplay),
        drag_hint((0.5, 0.5), (0, 150)) if gameplay else drag_hint(),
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
