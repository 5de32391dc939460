"""Builders for the swarm's track pieces, as the JSON object trees of our scene and template files.

Levels and demo scenes are written out fully expanded (a level is one prepared tree); these
builders keep the repetitive parts (gate pairs, hazards, the finish) the same everywhere.
Every function returns one object (a dict) in the engine's data format.
"""
import json

PIECE_LEN = 25.0      # one track piece along +z
HALF_WIDTH = 10.0     # the steering limit; walls stand just outside it
WALL_X = 10.75

OP_SIGN = {"ADD": "+", "SUBTRACT": "-", "MULTIPLY": "x", "DIVIDE": "/"}
OP_COLOR = {"ADD": "#2ECC71", "SUBTRACT": "#E74C3C", "MULTIPLY": "#3498DB", "DIVIDE": "#E74C3C"}

# One theme per level: track, stripes, walls, sky. Kept with enough contrast for the yellow balls.
THEMES = {
    "meadow": {"track": "#8FA3B8", "stripe": "#A9BACB", "wall": "#5D6D7E", "skyTop": "#3A7BD5", "skyBottom": "#CFE8FF"},
    "sunset": {"track": "#B48C7D", "stripe": "#CBA698", "wall": "#6E4A55", "skyTop": "#E0657A", "skyBottom": "#FFD29A"},
    "mint": {"track": "#7FB8A4", "stripe": "#9CCDBA", "wall": "#3F7263", "skyTop": "#2A9D8F", "skyBottom": "#D8F3DC"},
    "night": {"track": "#4B5573", "stripe": "#66718F", "wall": "#2B3147", "skyTop": "#141B38", "skyBottom": "#5A6AA8"},
    "sand": {"track": "#C9B58A", "stripe": "#DCCAA2", "wall": "#8A7250", "skyTop": "#5EA8D8", "skyBottom": "#FBE7C6"},
    "lilac": {"track": "#9C8DB8", "stripe": "#B3A6CC", "wall": "#5E4F7D", "skyTop": "#6D5BA8", "skyBottom": "#EADCF8"},
}


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, layer=None, active=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(shape, color, smoothness=0.3, blend=None, material=None, emission=None, lit=True, shadows=True):
    m = {"name": material or ("M" + color.lstrip("#")), "color": color, "smoothness": smoothness}
    if blend:
        m["blend"] = blend
    if emission:
        m["emission"] = emission
    if not lit:
        m["lit"] = False
    r = {"type": "MeshRenderer", "material": m}
    if not shadows:
        r["castShadows"] = False
    return [{"type": "MeshFilter", "mesh": shape}, r]


def box(name, position, size, color, **kw):
    """A visible box of `size` centred at `position` (no collider)."""
    return obj(name, position, scale=list(size), components=mesh("Cube", color, **kw))


def label(text, size=2.6, color="#FFFFFF", y=2.2):
    return {"type": "TextMesh", "text": text, "color": color, "characterSize": size, "anchor": "MiddleCenter", "fontSize": 96}


def track_piece(name, z, theme, length=PIECE_LEN, gap=None):
    """The floor of one piece from z to z + length, with its centre stripes and both walls.
    `gap` = (start, end) along the piece leaves a hole in the floor (a destroyer goes there)."""
    t = THEMES[theme]
    spans = [(0.0, length)] if not gap else [(0.0, gap[0]), (gap[1], length)]
    children = []
    for i, (a, b) in enumerate(spans):
        if b - a <= 0:
            continue
        mid = (a + b) / 2
        children.append(obj("Floor%d" % i, [0, -0.25, mid], scale=[20, 0.5, b - a], layer="Track",
                            components=mesh("Cube", t["track"], 0.15, material="Track-" + theme) +
                            [{"type": "BoxCollider", "size": [1, 1, 1]}]))
        # Lane stripes every few units make the speed readable.
        k = a + 2.0
        while k + 3 <= b:
            children.append(box("Stripe", [0, 0.005, k + 1.5], [0.35, 0.01, 3], t["stripe"], material="Stripe-" + theme,
                                shadows=False))
            k += 6.0
    for side, x in (("WallR", WALL_X), ("WallL", -WALL_X)):
        children.append(obj(side, [x, 0.6, length / 2], scale=[0.5, 1.2, length], layer="Obstacle",
                            components=mesh("Cube", t["wall"], 0.2, material="Wall-" + theme) +
                            [{"type": "BoxCollider", "size": [1, 1, 1]}]))
    return obj(name, [0, 0, z], children=children)


def gate(name, op, value, x, width, other=None, path_prefix=""):
    """One math gate: a trigger volume, a translucent panel coloured by its operation and its label."""
    color = OP_COLOR[op]
    text = OP_SIGN[op] + str(value)
    comps = [
        {"type": "BoxCollider", "isTrigger": True, "size": [width, 4, 1], "center": [0, 2, 0]},
        {"type": "MathBallTrigger", "operation": op, "operationValue": value},
    ]
    if other:
        comps.append({"type": "MutuallyExclusiveTrigger", "otherTrigger": path_prefix + other})
    children = [
        obj("Panel", [0, 2, 0], scale=[width, 4, 0.12],
            components=mesh("Cube", color + "73", 0.9, blend="Alpha", material="Gate-" + op, shadows=False)),
        obj("Frame", [0, 4.1, 0], scale=[width, 0.25, 0.3], components=mesh("Cube", color, 0.5, material="GateFrame-" + op)),
        obj("Label", [0, 2.3, -0.2], components=[label(text), {"type": "MathBallTriggerDisplay", "trigger": path_prefix + name}]),
    ]
    return obj(name, [x, 0, 0], layer="Trigger", components=comps, children=children)


def child_prefix(path_prefix, name):
    """The path of `name`'s children: below the root of a template (prefix None), else prefix/name/."""
    return "" if path_prefix is None else path_prefix + name + "/"


def gate_pair(name, left, right, z, path_prefix=None):
    """Two gates side by side across the track, each naming the other; left and right are (op, value).
    `path_prefix`: the path of the pair's parent in its file ("" for a scene root), None when the
    pair is a template's root."""
    p = child_prefix(path_prefix, name)
    w = 9.6
    return obj(name, [0, 0, z], children=[
        gate("GateL", left[0], left[1], -5, w, other="GateR", path_prefix=p),
        gate("GateR", right[0], right[1], 5, w, other="GateL", path_prefix=p),
        obj("Post", [0, 2.1, 0], scale=[0.4, 4.2, 0.4], components=mesh("Cube", "#ECF0F1", 0.4, material="GatePost")),
    ])


def toll_gate(name, op, value, z, path_prefix=None):
    """A single gate across the whole width: every swarm pays it."""
    return obj(name, [0, 0, z], children=[gate("Gate", op, value, 0, 19.6, path_prefix=child_prefix(path_prefix, name))])


def trampoline(name, z, x=0, width=20, depth=3, height=4, speed=1):
    return obj(name, [x, 0, z], layer="Trigger",
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [width, 2, depth], "center": [0, 1, 0]},
                           {"type": "TrampolineTrigger", "jumpHeight": height, "jumpSpeed": speed}],
               children=[box("Pad", [0, 0.08, 0], [width - 0.4, 0.16, depth], "#9B59B6", smoothness=0.7, material="Trampoline"),
                         box("Edge", [0, 0.1, -depth / 2], [width - 0.4, 0.2, 0.3], "#F1C40F", material="TrampolineEdge"),
                         box("Edge", [0, 0.1, depth / 2], [width - 0.4, 0.2, 0.3], "#F1C40F", material="TrampolineEdge")])


def destroyer(name, z, x=0, width=20, depth=10):
    """A destroyer zone of `width` centred at x, with hazard stripes at both edges: over a gap in
    the floor it is a pit, on the floor a glowing pad."""
    children = [box("Pit", [0, -1.2, 0], [width, 0.2, depth], "#3B0A0A", emission=[0.45, 0.05, 0.02], material="PitGlow", shadows=False)]
    n = int(width // 2)
    for edge, ez in (("Near", -depth / 2), ("Far", depth / 2)):
        for i in range(n):
            c = "#F1C40F" if i % 2 == 0 else "#1C1C1C"
            children.append(box("Hazard" + edge, [-width / 2 + 1 + i * 2, 0.02, ez], [2, 0.06, 0.6], c,
                                material="Hazard" + ("Y" if i % 2 == 0 else "K"), shadows=False))
    return obj(name, [x, 0, z], layer="Trigger",
               # Its top lies just above the track: a rolling ball falls in, a jumping one clears it.
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [width, 2.2, depth], "center": [0, -0.9, 0]},
                           {"type": "DestroyBallTrigger"}],
               children=children)


def pin(name, x, z, scale=1.0):
    """A standing bowling pin: a dynamic body that the balls knock over."""
    h = 1.6 * scale
    return obj(name, [x, 0, z], layer="Pins",
               components=[{"type": "Rigidbody", "mass": 0.6 * scale, "drag": 0.2, "angularDrag": 0.5},
                           {"type": "CapsuleCollider", "radius": 0.26 * scale, "height": h, "center": [0, h / 2, 0]},
                           {"type": "Pin"}],
               children=[obj("Display", [0, 0, 0], scale=[h, h, h], layer="Pins",
                             components=mesh("Pin", "#F8F9F9", 0.8, material="Pin")),
                         obj("Stripe", [0, 0.72 * h, 0], scale=[0.17 * h, 0.04 * h, 0.17 * h], layer="Pins",
                             components=mesh("Cylinder", "#E74C3C", 0.6, material="PinStripe"))])


def pin_row(name, z, xs):
    return obj(name, [0, 0, z], children=[pin("Pin%d" % i, x, 0) for i, x in enumerate(xs)])


def moving_bar(name, z, length=12, speed=0.5, width=5, x=0, initial=0.5):
    """A block sliding across the track (travel `length` end to end)."""
    return obj(name, [x, 0, z], layer="Obstacle",
               components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "size": [width, 1.6, 1.2], "center": [0, 0.8, 0]},
                           {"type": "Moving", "axis": [1, 0, 0], "speed": speed, "length": length, "initialProgress": initial}],
               children=[box("Body", [0, 0.8, 0], [width, 1.6, 1.2], "#E67E22", smoothness=0.5, material="Mover"),
                         box("Band", [0, 1.62, 0], [width, 0.06, 1.22], "#FDFEFE", material="MoverBand")])


def spinner(name, z, length=14, velocity=120, x=0, initial=0):
    """A bar turning about its centre post."""
    return obj(name, [x, 0, z], children=[
        box("Post", [0, 0.9, 0], [0.8, 1.8, 0.8], "#7F8C8D", material="SpinnerPost"),
        obj("Bar", [0, 0, 0], layer="Obstacle",
            components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                        {"type": "BoxCollider", "size": [length, 0.8, 0.8], "center": [0, 0.6, 0]},
                        {"type": "Spinning", "axis": [0, 1, 0], "velocity": velocity, "initial": initial}],
            children=[box("Beam", [0, 0.6, 0], [length, 0.8, 0.8], "#C0392B", smoothness=0.5, material="SpinnerBar")]),
    ])


def finish_line(name, z):
    tiles = []
    for i in range(10):
        for j in range(2):
            c = "#FDFEFE" if (i + j) % 2 == 0 else "#17202A"
            tiles.append(box("Tile", [-9 + i * 2, 0.01, -0.5 + j], [2, 0.02, 1], c, material="Finish" + ("W" if c == "#FDFEFE" else "K"),
                             shadows=False))
    arch = [box("PostL", [-10.4, 3, 0], [0.6, 6, 0.6], "#17202A", material="FinishPost"),
            box("PostR", [10.4, 3, 0], [0.6, 6, 0.6], "#17202A", material="FinishPost"),
            box("Banner", [0, 6, 0], [21.4, 1.4, 0.3], "#F1C40F", material="FinishBanner"),
            obj("Text", [0, 6, -0.2], components=[label("FINISH", size=1.2, color="#17202A")])]
    return obj(name, [0, 0, z], layer="Trigger",
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [20, 4, 1], "center": [0, 2, 0]},
                           {"type": "FinishTrigger"}],
               children=tiles + arch)


def giant_pin(name, x, z):
    h = 6.4
    return obj(name, [x, 0, z], layer="GiantPins",
               components=[{"type": "Rigidbody", "mass": 4, "drag": 0.1, "angularDrag": 0.3},
                           {"type": "CapsuleCollider", "radius": 1.0, "height": h, "center": [0, h / 2, 0]},
                           {"type": "GiantPin"}],
               children=[obj("Display", [0, 0, 0], scale=[h, h, h], layer="GiantPins",
                             components=mesh("Pin", "#FDFEFE", 0.85, material="GiantPin")),
                         obj("Stripe", [0, 0.72 * h, 0], scale=[0.17 * h, 0.05 * h, 0.17 * h], layer="GiantPins",
                             components=mesh("Cylinder", "#E74C3C", 0.6, material="PinStripe"))])


GIANT_BALL_HEIGHT = 4.0  # the giant ball's centre: a full-size ball (scale 8, radius 4) rests on the track


def finish_area(name, z, theme, ball_spot=12.0, pins_at=40.0, spacing=3.4):
    """After the finish line: the giant ball's spot (raised so a full-size ball sits on the track)
    and ten giant pins in a bowling triangle, on a floor long enough for the shot."""
    length = pins_at + 25
    floor = track_piece("Floor", 0, theme, length=length)
    pins = []
    k = 0
    for row in range(4):
        for i in range(row + 1):
            x = (i - row / 2) * spacing
            pins.append(giant_pin("GiantPin%d" % k, x, pins_at + row * spacing * 0.87))
            k += 1
    return obj(name, [0, 0, z], children=[
        floor,
        finish_line("FinishLine", 0.5),
        obj("GiantBallPosition", [0, GIANT_BALL_HEIGHT, ball_spot], components=[{"type": "GiantBallPosition"}]),
        obj("GiantPins", [0, 0, 0], children=pins),
    ])


def _format(value, indent):
    """JSON with objects and lists of objects one entry a line, and short lists of plain values inline."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        inline = json.dumps(value)
        if len(inline) <= 100 and not any(isinstance(v, (dict, list)) and v and isinstance(v, dict) for v in value.values()):
            return inline
        items = ['%s  %s: %s' % (pad, json.dumps(k), _format(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value)
        inline = json.dumps(value)
        if len(inline) <= 100:
            return inline
        items = [pad + "  " + _format(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def dump(value, path):
    with open(path, "w") as f:
        f.write(_format(value, 0))
        f.write("\n")
