"""What the menu and a level in play look like, as region checks on a screenshot of the game's
canvas (positions as fractions of the canvas, so that any size of it reads the same)."""


def sky(p):
    r, g, b = p
    return b > r + 80 and b > 150


def track(p):  # the pale grey of the track
    return max(p) - min(p) < 50 and 120 < p[0] < 215


def yellow(p):  # the title's letters and the balls
    r, g, b = p
    return r > 200 and g > 130 and b < 120


def teal(p):  # the LEVELS button
    r, g, b = p
    return g > r + 80 and b > r + 60


def white(p):
    return min(p) > 225


def gate_green(p):  # a gate's translucent green over the track
    r, g, b = p
    return g > r + 40 and g > b + 10


def share(picture, test, x0, y0, x1, y1):
    """The share of the pixels in the region (fractions of the picture) that pass `test`."""
    w, h = picture.width, picture.height
    xs = range(int(x0 * w), max(int(x1 * w), int(x0 * w) + 1), 2)
    ys = range(int(y0 * h), max(int(y1 * h), int(y0 * h) + 1), 2)
    hits = sum(1 for y in ys for x in xs if test(picture.at(x, y)))
    return hits / (len(xs) * len(ys))


def _check(picture, rules):
    problems = []
    for what, test, region, low, high in rules:
        s = share(picture, test, *region)
        if not low <= s <= high:
            problems.append(f"{what}: {s:.1%} of the region {region}, expected {low:.0%} to {high:.0%}")
    return problems


def menu_problems(picture, tall=False):
    """What is wrong with a picture of the main menu (empty when it looks right). `tall`: a phone
    narrower than the 9:16 design (390 x 844), where the page keeps its width and gains height,
    so the title sits higher and the LEVELS button lower."""
    title_yellow, title_white, levels = (((0.1, 0.09, 0.9, 0.165), (0.2, 0.19, 0.8, 0.26), (0.3, 0.85, 0.7, 0.9)) if tall else
                                         ((0.08, 0.1, 0.92, 0.2), (0.15, 0.22, 0.85, 0.33), (0.3, 0.82, 0.7, 0.87)))
    return _check(picture, [
        ("sky across the top", sky, (0.05, 0.0, 0.95, 0.06), 0.9, 1),
        ("yellow letters of the title", yellow, title_yellow, 0.1, 0.8),
        ("white letters of the title", white, title_white, 0.1, 0.8),
        ("the swarm's yellow balls", yellow, (0.25, 0.55, 0.75, 0.63), 0.2, 1),
        ("the teal LEVELS button", teal, levels, 0.6, 1),
        ("the grey track at the lower left", track, (0.05, 0.8, 0.2, 0.95), 0.8, 1),
    ])


def play_problems(picture):
    """What is wrong with a picture of a level in play (empty when it looks right)."""
    return _check(picture, [
        ("sky at the left under the top row", sky, (0.02, 0.07, 0.12, 0.1), 0.8, 1),
        ("the grey track across the bottom", track, (0.1, 0.85, 0.9, 0.98), 0.7, 1),
        ("the level's pill over the sky at the top left", sky, (0.05, 0.02, 0.18, 0.055), 0, 0.5),
        ("green gates ahead", gate_green, (0.0, 0.1, 1.0, 0.6), 0.01, 1),
        ("yellow balls of the swarm", yellow, (0.0, 0.35, 1.0, 0.95), 0.001, 0.5),
        ("no LEVELS button of the menu", teal, (0.3, 0.82, 0.7, 0.87), 0, 0.1),
    ])
