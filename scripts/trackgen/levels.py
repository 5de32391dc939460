#!/usr/bin/env python3
"""The twenty levels of Swarm Bowl, written as beats, expanded into level templates
(assets/levels/LevelNN.json) and the LevelCollection, with the counts of a good and a careless line.

A beat takes one track piece (25 units, about 1.3 s at the swarm's speed):
  ("pair", (op, v), (op, v))  two gates side by side, left and right
  ("toll", op, v)             one gate across the whole width
  ("jump",)                   a trampoline before a pit across the whole width
  ("jump", side)              a trampoline on one half ("L" or "R") before a full-width pit
  ("pit", side)               a destroyer pad on one half ("L", "R") or in the middle ("C": safe lanes at both walls)
  ("pins", [x, ...])          a row of pins
  ("mover", length, speed)    a block sliding across the track
  ("spinner", length, deg/s)  a turning bar
  ("empty",)                  a piece to breathe
  ("wipe",)                   a subtracting toll across the width, its value chosen so that the careless
                              line's swarm does not survive it and the good line keeps most of its own
Run: python3 scripts/trackgen/levels.py [--check]  (--check prints the table and writes nothing)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from track import *  # noqa: E402,F401

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MAX_BALLS = 5000

A, S, M, D = "ADD", "SUBTRACT", "MULTIPLY", "DIVIDE"


def P(l, lv, r, rv):
    return ("pair", (l, lv), (r, rv))


E = ("empty",)

LEVELS = [
    # 1-2: add and multiply only; wide and slow.
    ("First Roll", "meadow", [E, P(A, 5, M, 2), E, P(M, 2, A, 4), E, P(A, 10, M, 2), E, P(M, 2, A, 20), E, P(A, 20, A, 12), E]),
    ("Choose Wisely", "sunset", [E, P(M, 2, A, 3), E, P(M, 3, A, 6), E, P(A, 10, M, 2), E, P(M, 2, A, 30), E, P(A, 25, A, 10), E]),
    # 3-5: subtract and divide; the first moving obstacles.
    ("First Toll", "mint", [E, P(A, 8, M, 2), E, P(M, 3, A, 10), ("toll", S, 5), ("mover", 12, 0.5), P(D, 2, S, 4), E,
                            P(M, 4, A, 30), ("mover", 12, 0.6), P(A, 30, A, 15), E]),
    ("Order Matters", "sand", [E, P(M, 2, A, 6), E, P(A, 5, M, 3), ("toll", D, 2), E, P(M, 5, A, 30), ("mover", 14, 0.5),
                               P(S, 10, D, 2), E, P(M, 3, A, 50), E]),
    ("Sliders", "lilac", [E, P(A, 10, M, 3), E, P(M, 3, A, 25), ("mover", 12, 0.6), ("toll", S, 6), P(M, 2, A, 20), ("mover", 14, 0.5),
                          ("mover", 10, 0.8), P(D, 2, S, 20), E, P(M, 2, A, 50), E]),
    # 6-9: trampolines over gaps; pins.
    ("Leap", "night", [E, P(A, 10, M, 2), E, P(M, 3, A, 15), ("jump",), E, P(A, 20, M, 2), ("pins", [-6, -3, 0, 3, 6]),
                       P(M, 2, A, 40), ("jump",), E]),
    ("Mind the Gap", "meadow", [E, P(M, 2, A, 7), ("pit", "C"), P(A, 12, M, 2), ("jump",), ("toll", S, 8), P(M, 4, A, 30), ("pins", [-7, -4, -1, 2, 5, 8]),
                                P(A, 25, M, 2), ("pit", "L"), P(A, 40, A, 25), E]),
    ("Bowling Lane", "sand", [E, P(A, 6, M, 2), ("pit", "C"), P(M, 4, A, 20), ("pins", [-8, -6, -4, -2, 0, 2]), P(A, 15, D, 2),
                              ("jump", "R"), P(M, 3, A, 40), ("pins", [-2, 0, 2, 4, 6, 8]), ("mover", 12, 0.6), P(A, 30, A, 15), E]),
    ("Half and Half", "mint", [E, P(M, 2, A, 8), ("pit", "C"), P(M, 3, A, 12), ("jump", "L"), P(D, 2, S, 8), ("mover", 14, 0.6),
                               P(M, 5, A, 40), ("pins", [-6, -3, 0, 3, 6, 9]), ("pit", "L"), P(A, 35, S, 10), E]),
    # 10-14: choices that depend on the count; spinners.
    ("Counting", "sunset", [E, P(A, 10, M, 3), ("pit", "C"), P(M, 2, A, 20), ("spinner", 12, 90), P(A, 15, M, 2), ("toll", D, 3),
                            P(A, 20, M, 2), ("jump",), P(M, 2, A, 40), ("pins", [-8, -5, -2, 1, 4, 7]), ("wipe",), P(A, 50, M, 2), E]),
    ("Spin Cycle", "lilac", [E, P(M, 3, A, 5), ("spinner", 14, 120), P(A, 12, M, 2), ("pit", "L"), P(M, 2, A, 25),
                             ("spinner", 12, 150), ("toll", S, 15), P(M, 3, A, 30), ("jump", "R"),
                             # a straight line arrives here with about 60 balls (the bot's careless runs)
                             ("toll", S, 35), P(A, 40, M, 2), E]),
    ("The Long Way", "night", [E, P(A, 3, M, 3), ("pit", "C"), P(M, 2, A, 9), ("pins", [-4, -2, 0, 2, 4]), P(A, 20, M, 2), ("mover", 12, 0.7),
                               ("toll", D, 2), P(M, 3, A, 25), ("spinner", 14, 120), P(S, 20, D, 2), ("jump",),
                               P(M, 3, A, 60), ("pit", "R"), P(A, 50, M, 2), E]),
    ("Tight Squeeze", "meadow", [E, P(M, 2, A, 6), E, P(A, 10, M, 2), ("pit", "L"), ("pit", "R"), P(M, 3, A, 25),
                                ("spinner", 12, 140), P(D, 2, S, 15), ("jump", "L"), P(M, 4, A, 50), ("pins", [-9, -6, -3, 0, 3, 6, 9]),
                                ("wipe",), P(A, 50, A, 20), E]),
    ("Double or Nothing", "sand", [E, P(M, 2, A, 4), ("pit", "C"), P(A, 8, M, 2), ("toll", S, 5), P(M, 3, A, 10), ("spinner", 14, 160),
                                   P(A, 30, M, 2), ("jump", "R"), P(D, 3, S, 30), ("mover", 12, 0.8), P(M, 4, A, 80),
                                   ("pins", [-5, -3, -1, 1, 3, 5]), ("wipe",), P(A, 70, A, 40), E]),
    # 15-20: everything, tighter timing, narrow safe lanes.
    ("Gauntlet", "mint", [E, P(A, 10, M, 2), ("pit", "C"), P(M, 3, A, 15), ("spinner", 14, 150), ("jump", "L"), P(A, 20, M, 2),
                          ("mover", 14, 0.8), ("toll", D, 2), P(M, 4, A, 40), ("pins", [-8, -5, -2, 1, 4, 7]), ("pit", "L"),
                          P(A, 60, A, 30), ("jump",), ("wipe",), P(A, 50, S, 20), E]),
    ("Night Run", "night", [E, P(M, 3, A, 5), ("pit", "C"), P(A, 12, M, 2), ("spinner", 12, 180), P(S, 10, D, 2),
                            ("jump", "R"), P(M, 4, A, 30), ("mover", 12, 0.9), ("mover", 12, 0.7), P(A, 40, M, 2),
                            ("pins", [-9, -6, -3, 0, 3, 6, 9]), ("pit", "C"), ("wipe",), P(M, 2, A, 100), E]),
    ("Pin Storm", "sunset", [E, P(A, 10, M, 3), ("pit", "C"), P(M, 3, A, 20), ("pins", [-8, -4, 0, 4, 8]),
                             ("toll", S, 10), P(M, 3, A, 40), ("jump", "L"), ("pins", [-9, -7, -5, -3, -1, 1, 3, 5, 7, 9]),
                             P(A, 50, M, 2), ("spinner", 14, 160), P(D, 2, S, 40), ("pit", "L"), ("wipe",), P(M, 2, A, 90), E]),
    ("Balance", "lilac", [E, P(M, 2, A, 5), ("pit", "C"), P(A, 9, M, 3), ("spinner", 12, 120), P(M, 2, A, 18), ("toll", D, 2),
                          P(A, 25, M, 2), ("jump", "R"), ("pit", "R"), P(M, 3, A, 40), ("mover", 14, 0.9),
                          P(S, 30, D, 2), ("spinner", 14, 180), ("wipe",), P(M, 2, A, 60), ("pins", [-4, -2, 0, 2, 4]), E]),
    ("Long Haul", "sand", [E, P(A, 6, M, 2), ("pit", "C"), P(M, 3, A, 10), ("pit", "L"), P(A, 15, M, 2), ("mover", 14, 0.8),
                           P(M, 2, A, 30), ("jump", "L"), ("toll", S, 20), P(M, 3, A, 40), ("spinner", 12, 160),
                           ("jump", "R"), P(M, 2, A, 50), ("pins", [-9, -6, -3, 0, 3, 6, 9]),
                           ("wipe",), P(A, 60, S, 30), E]),
    ("Grand Final", "night", [E, P(M, 3, A, 4), ("pit", "C"), P(A, 10, M, 2), ("spinner", 14, 180), ("jump", "R"),
                              P(M, 3, A, 20), ("mover", 14, 1.0), ("toll", D, 2), P(A, 30, M, 3), ("pins", [-8, -5, -2, 1, 4, 7]),
                              ("pit", "L"), P(M, 2, A, 60), ("spinner", 12, 200), ("jump", "L"), P(S, 40, D, 2),
                              ("mover", 12, 1.0), ("wipe",), P(M, 2, A, 100), ("pins", [-9, -6, -3, 0, 3, 6, 9]), E]),
]


def execute(op, value, n):
    if op == A:
        return n + value
    if op == S:
        return max(0, n - value)
    if op == M:
        return n * value
    return int(round(n / value))  # half to even, like the game


def lane_capacity(width):
    """Balls a steered swarm can squeeze into a lane `width` wide: it spreads about 1.2 x sqrt(n)."""
    return int((width / 1.2) ** 2)


def resolve_wipes(beats):
    """Each ("wipe",) becomes a subtracting toll just above the careless line's count there, rounded
    up to a multiple of 5, but never more than 60% of the good line's count."""
    out = []
    for b in beats:
        if b[0] == "wipe":
            good, _ = simulate(out, False)
            bad, _ = simulate(out, True)
            value = min(((bad + 5) // 5) * 5, max(5, (good * 3 // 5) // 5 * 5))
            out.append(("toll", S, value))
        else:
            out.append(b)
    return out


def simulate(beats, careless):
    """The ball count along a line: the good line takes the better gate and the safe lanes; the
    careless one goes straight down the middle (the worse gate of a pair, half the swarm into a
    half-width hazard, most pins of a row)."""
    n = 1
    trace = [n]
    for b in beats:
        if n == 0:  # the last ball is gone: the level is lost there
            trace.append(0)
            continue
        kind = b[0]
        if kind == "pair":
            a, c = execute(*b[1], n), execute(*b[2], n)
            # Straight down the middle the first ball decides: either gate, as likely.
            n = (a + c) // 2 if careless else max(a, c)
        elif kind == "toll":
            n = execute(b[1], b[2], n)
        elif kind == "pit" and b[1] == "C":
            # the safe lanes beside a middle pad are 6 wide: a bigger swarm loses what does not fit
            n = n // 8 if careless else min(n, lane_capacity(6))
        elif kind in ("pit",) or (kind == "jump" and len(b) > 1):
            # half the track is safe: the careless swarm loses half, the good one what is too wide
            n = n // 2 if careless else min(n, lane_capacity(10))
        elif kind == "pins":
            central = [x for x in b[1] if abs(x) <= 3.5]
            n = max(0, n - (len(central) if careless else max(0, len(b[1]) // 4)))
        elif kind in ("mover", "spinner"):
            n = max(0, n - (max(1, n // 8) if careless else 0))
        trace.append(n)
    return n, trace


def padded(beats, number):
    """The beats with breathing pieces added evenly after hazards and tolls (never before the first
    choice), so that level `number` lasts from about 21 s (level 1) to 34 s (level 20)."""
    target = 14 + (number * 2) // 3
    out = list(beats)
    k = 2
    while len(out) < target:
        # the next hazard or toll after position k that is not already followed by an empty piece
        for j in list(range(k, len(out))) + list(range(1, len(out))):
            if out[j][0] != "empty" and (j + 1 >= len(out) or out[j + 1][0] != "empty"):
                out.insert(j + 1, E)
                k = j + 3
                break
        else:
            out.append(E)
    return out


def piece_items(i, beat, prefix):
    kind = beat[0]
    gap = None
    items = []
    if kind == "pair":
        items.append(gate_pair("Gates", beat[1], beat[2], 12, path_prefix=prefix))
    elif kind == "toll":
        items.append(toll_gate("Toll", beat[1], beat[2], 12, path_prefix=prefix))
    elif kind == "jump":
        side = beat[1] if len(beat) > 1 else None
        x, width = (0, 20) if not side else ((-5, 10) if side == "L" else (5, 10))
        items.append(trampoline("Trampoline", 3, x=x, width=width))
        items.append(destroyer("Pit", 13, depth=11))
        gap = (7.5, 18.5)
    elif kind == "pit":
        if beat[1] == "C":
            items.append(destroyer("Hazard", 12, x=0, width=8, depth=8))
        else:
            items.append(destroyer("Hazard", 12, x=-5 if beat[1] == "L" else 5, width=10, depth=8))
    elif kind == "pins":
        items.append(pin_row("Pins", 12, beat[1]))
    elif kind == "mover":
        items.append(moving_bar("Slider", 12, length=beat[1], speed=beat[2]))
    elif kind == "spinner":
        items.append(spinner("Spinner", 12, length=beat[1], velocity=beat[2]))
    return items, gap


def level_template(number, name, theme, beats):
    root = "Level%02d" % number
    pieces = []
    for i, beat in enumerate([E, E] + beats):
        items, gap = piece_items(i, beat, "PiecesRoot/Piece%d/" % i)
        p = track_piece("Piece%d" % i, i * PIECE_LEN, theme, gap=gap)
        p["children"] += items
        pieces.append(p)
    count = len(pieces)
    return obj(root, components=[{"type": "LevelBuilder", "piecesPrefabs": ["TrackPiece"] * count, "finishPiecePrefab": "FinishArea"}],
               children=[obj("PiecesRoot", children=pieces), finish_area("Finish", count * PIECE_LEN, theme),
                         # Floor behind the start, so the waiting camera sees track under the swarm, not sky.
                         track_piece("RunUp", -PIECE_LEN, theme)])


def main():
    check = "--check" in sys.argv
    print("%-3s %-18s %6s %6s %6s  %s" % ("#", "name", "secs", "good", "care", "good line"))
    for k, (name, theme, beats) in enumerate(LEVELS, 1):
        beats = resolve_wipes(padded(beats, k))
        good, trace = simulate(beats, False)
        bad, _ = simulate(beats, True)
        secs = (len(beats) + 2) * PIECE_LEN / 19.0
        print("%-3d %-18s %6.1f %6d %6d  %s" % (k, name, secs, good, bad, " ".join(map(str, trace))))
        assert max(trace) <= MAX_BALLS, name
        if not check:
            dump(level_template(k, name, theme, beats), os.path.join(ASSETS, "levels", "Level%02d.json" % k))
    if not check:
        # The levels in playing order.
        names = ["Level%02d" % k for k in range(1, len(LEVELS) + 1)]
        dump(obj("Levels", components=[{"type": "LevelCollection", "levels": names}]), os.path.join(ASSETS, "levels", "Levels.json"))


if __name__ == "__main__":
    main()
