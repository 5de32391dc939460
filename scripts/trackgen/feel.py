"""Builders of the game-feel objects (JSON object trees, like track.py): the named sounds and
their listener, the play screen's interface (progress, ball count, gate popups, drag hint,
pause menu, win and loss banners) and the confetti. A scene generator adds feel_objects() to
its object list; the gameplay controller sets LevelProgressBar.levelNumber for its level."""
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


def feel_sounds(priority=128):
    """The EasySounds object every feel sound plays on, and the listener that plays them."""
    sounds = obj("GameEasySounds", components=[{"type": "EasySounds", "clipDefinitions": [
        {"name": n, "clip": n, "priority": priority if n != "ball-pop" else priority + 40} for n in SOUNDS]}])
    feel = obj("Feel", components=[{"type": "FeelSounds"}, {"type": "FinishFeel"}, {"type": "LandingSquash"}])
    return [sounds, feel]


def progress_bar(level_number):
    return obj("Progress", components=[rect((0.5, 0), pos=(0, 24), size=(330, 48)),
                                       {"type": "LevelProgressBar", "levelNumber": level_number}], children=[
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


def drag_hint():
    return obj("DragHint", components=[rect((0.5, 1), pos=(0, -170), size=(420, 210)), {"type": "DragHint"}], children=[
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


def celebration():
    return obj("Celebration", components=[{"type": "UIRect"}, {"type": "Celebration", "confetti": "Confetti",
                                                                       "confettiOffset": [0, 1.5, 10]}], children=[
        banner("Win", "Level complete", "Giant pins knocked", "#FFD54A"),
        banner("Lose", "Try again", "The swarm ran out of balls", "#A9C7F5"),
    ])


def feel_hud(level_number=1):
    """The play screen's interface on one canvas scaled from a 540 x 960 portrait design (it keeps
    the height, so a landscape window gets the same sizes and more room at the sides)."""
    return obj("FeelHud", components=[
        {"type": "UIRect"}, {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960],
         "matchWidthOrHeight": 1}], children=[
        swarm_count(),
        obj("GatePopups", components=[{"type": "UIRect"}, {"type": "GatePopups"}]),
        progress_bar(level_number),
        drag_hint(),
        celebration(),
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
    """Everything the feel adds to a play scene."""
    return feel_sounds() + [feel_hud(level_number), confetti()]
