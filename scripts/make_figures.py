#!/usr/bin/env python3
"""Builds the characters' figures and the clips that move them.

Every character template (content/Player/Player.json, content/Enemy/*.json, content/Boss/*.json)
gets a "Body" of parts, low-poly built-in shapes (boxes, and a sphere for the head, which keeps
the triangle count of a crowded map low): hips, torso, belt, head with eyes,
two arms (sleeve and fist) hanging from the shoulders and two legs from the hips. The figure is
drawn at a unit height of 1.7 and scaled to the character's size; its bulk (how broad it is)
and its colour come from the body it replaces, so each kind keeps its silhouette (the golem's
mass, the runner's lean frame) and its colour code, with its own props (a barrel, a blade, a
halo) beside it as before. The clips under content/Clips pose the parts by path, the
same for every figure: stand, walk, aim with a recoil, dash, strike and fall. The controllers'
states name them. A hurt figure flinches: the controllers' overlay "Hit" lays a short knock
back over whatever it is doing (a lighter one on the bosses, whose bulk a blow hardly moves).

Run it again after changing a figure or a clip:
    python3 scripts/make_figures.py
"""
import glob
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
UNIT_HEIGHT = 1.7
RIG = "Body"

# The figures' own materials beside each kind's colour.
SKIN, DARK, EYES = "Materials/FigureSkin", "Materials/FigureDark", "Materials/GunMetal"

# Which clip poses each state, by state name (the controllers' names for the same motion).
STATE_CLIPS = {
    "Idle": "FigureIdle",
    "Run": "FigureRun", "RunAttack": "FigureRun",
    "Attack": "FigureAim", "Shot": "FigureAim", "Shot2": "FigureAim", "Throw": "FigureAim",
    "Attack0": "FigureStrike", "Attack1": "FigureStrike", "Attack2": "FigureStrike", "Attack 0": "FigureStrike",
    "Sword": "FigureStrike", "Skill": "FigureStrike", "Skill1": "FigureAim", "Skill2": "FigureAim",
    "Skill3": "FigureAim",
    "Dash": "FigureDash",
    "Die": "FigureDie",
}
# Controllers of things that are not figures.
NOT_FIGURES = {"Chest.json", "Door.json", "Elevator.json"}


def part(name, mesh, material, position, scale, rotation=None):
    p = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}
    if rotation:
        p["rotation"] = rotation
    return p


def pivot(name, position, children):
    return {"name": name, "position": position, "children": children}


def r(v):
    return round(v, 4)


def figure(height, bulk, body, skin=SKIN, head_extra=()):
    """The rig: `height` in world units, `bulk` the breadth against a plain soldier's."""
    b = bulk
    shoulder = r(0.28 * b + 0.09)
    head = [part("Skull", "sphere", skin, [0, 0, 0], [0.4, 0.4, 0.4]),
            part("Eyes", "box", EYES, [0, 0.03, 0.17], [0.3, 0.07, 0.08])] + list(head_extra)
    arm = lambda side, x: pivot("Arm" + side, [x, 0.58, 0], [
        part("Sleeve", "box", body, [0, -0.22, 0], [r(0.15 * max(1, b * 0.8)), 0.44, r(0.15 * max(1, b * 0.8))]),
        part("Fist", "box", skin, [0, -0.5, 0.02], [0.14, 0.14, 0.14])])
    leg = lambda side, x: pivot("Leg" + side, [x, 0.8, 0], [
        part("Thigh", "box", DARK, [0, -0.4, 0], [r(0.19 * max(1, b * 0.85)), 0.8, 0.22])])
    hips = pivot("Hips", [0, 0.8, 0], [
        part("Torso", "box", body, [0, 0.33, 0], [r(0.56 * b), 0.6, r(0.34 * b)]),
        part("Belt", "box", DARK, [0, 0.04, 0], [r(0.6 * b), 0.12, r(0.38 * b)]),
        pivot("Head", [0, 0.78, 0], head),
        arm("L", -shoulder), arm("R", shoulder)])
    k = r(height / UNIT_HEIGHT)
    return {"name": RIG, "scale": [k, k, k],
            "children": [hips, leg("L", r(-0.13 * b)), leg("R", r(0.13 * b))]}


def body_of(template):
    """The height, breadth and colour of the one-piece body a template had, or of its rig."""
    for c in template.get("children", []):
        if c["name"] != RIG:
            continue
        hips = next((h for h in c.get("children", []) if h["name"] == "Hips"), None)
        if hips:  # built before: read the rig back
            torso = hips["children"][0]
            material = torso["components"][0]["material"]
            return r(c["scale"][0] * UNIT_HEIGHT), r(torso["scale"][0] / 0.56), material
        renderer = next(x for x in c["components"] if x["type"] == "MeshRenderer")
        sx, sy, _ = c.get("scale", [1, 1, 1])
        py = c.get("position", [0, 0, 0])[1]
        top = py + (sy if renderer["mesh"] in ("capsule", "box") else sy / 2)
        return r(top), r(sx / (0.8 * top / UNIT_HEIGHT)), renderer["material"]
    return None


def rebuild(path):
    with open(path) as f:
        template = json.load(f)
    found = body_of(template)
    if not found:
        return False
    height, bulk, material = found
    rig = figure(height, bulk, material)
    kept = [c for c in template["children"] if c["name"] not in (RIG, "Eyes")]
    template["children"] = [rig] + kept
    write(path, template)
    return True


def rebuild_player(path):
    with open(path) as f:
        template = json.load(f)
    hat = {"name": "HatPoint", "position": [0, 0.2, 0]}
    visor = part("Visor", "box", EYES, [0, 0.04, 0.17], [0.3, 0.08, 0.1])
    rig = figure(1.8, 0.95, "Materials/PlayerBody", "Materials/PlayerSkin", head_extra=[visor, hat])
    # The player's eyes are his visor.
    head = rig["children"][0]["children"][2]
    head["children"] = [c for c in head["children"] if c["name"] != "Eyes"]
    template["children"] = [rig] + [c for c in template["children"] if c["name"] != RIG]
    for comp in template["components"]:
        if comp["type"] == "HatsController":
            comp["postionHat"] = RIG + "/Hips/Head/HatPoint"
    write(path, template)


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- clips

HIPS, HEAD = RIG + "/Hips", RIG + "/Hips/Head"
ARM_L, ARM_R = HIPS + "/ArmL", HIPS + "/ArmR"
LEG_L, LEG_R = RIG + "/LegL", RIG + "/LegR"


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[r(t), r(v)] for t, v in keys]}


def upright(keys_hips_y=((0, 0.8),)):
    """What every living pose sets, so that any pose undoes a fall or a lean."""
    return [curve(RIG, "localEulerAngles.x", [(0, 0)]), curve(RIG, "localPosition.y", [(0, 0)]),
            curve(HIPS, "localPosition.y", keys_hips_y)]


def swing(path, amplitude, length, phase=0.0, centre=0.0):
    """A limb swinging to and fro over `length` seconds (phase 0.5: the opposite limb)."""
    steps = 4
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        s = [0, 1, 0, -1, 0][(i + int(phase * steps)) % steps]
        keys.append((t, centre + amplitude * s))
    return curve(path, "localEulerAngles.x", keys)


CLIPS = {
    # Breathing, arms at the sides.
    "FigureIdle": {"length": 1.2, "loop": True, "curves": upright(((0, 0.8), (0.6, 0.785), (1.2, 0.8))) + [
        curve(HIPS, "localEulerAngles.x", [(0, 0)]),
        curve(ARM_L, "localEulerAngles.x", [(0, -4), (0.6, 4), (1.2, -4)]),
        curve(ARM_R, "localEulerAngles.x", [(0, 4), (0.6, -4), (1.2, 4)]),
        curve(LEG_L, "localEulerAngles.x", [(0, 0)]), curve(LEG_R, "localEulerAngles.x", [(0, 0)]),
        curve(HEAD, "localEulerAngles.x", [(0, 0)])]},
    # Legs and arms swing against each other, the body bobs twice a stride and leans in.
    "FigureRun": {"length": 0.6, "loop": True,
                  "curves": upright(((0, 0.8), (0.15, 0.85), (0.3, 0.8), (0.45, 0.85), (0.6, 0.8))) + [
        curve(HIPS, "localEulerAngles.x", [(0, 8)]),
        swing(LEG_L, 38, 0.6), swing(LEG_R, 38, 0.6, 0.5),
        swing(ARM_L, 32, 0.6, 0.5), swing(ARM_R, 32, 0.6),
        curve(HEAD, "localEulerAngles.x", [(0, -6)])]},
    # Both arms up at the target; each pass kicks them and the shoulders back (the recoil).
    "FigureAim": {"length": 0.4, "loop": True, "curves": upright() + [
        curve(HIPS, "localEulerAngles.x", [(0, 0), (0.04, -6), (0.2, 0), (0.4, 0)]),
        curve(ARM_R, "localEulerAngles.x", [(0, -78), (0.04, -96), (0.2, -78), (0.4, -78)]),
        curve(ARM_L, "localEulerAngles.x", [(0, -70), (0.04, -84), (0.2, -70), (0.4, -70)]),
        curve(LEG_L, "localEulerAngles.x", [(0, -10)]), curve(LEG_R, "localEulerAngles.x", [(0, 12)]),
        curve(HEAD, "localEulerAngles.x", [(0, 0)])]},
    # A melee blow: the arms wind up over the head and come down.
    "FigureStrike": {"length": 0.8, "loop": False, "curves": upright() + [
        curve(HIPS, "localEulerAngles.x", [(0, -8), (0.35, -12), (0.5, 18), (0.8, 0)]),
        curve(ARM_R, "localEulerAngles.x", [(0, -30), (0.35, -160), (0.5, -40), (0.8, -10)]),
        curve(ARM_L, "localEulerAngles.x", [(0, -30), (0.35, -150), (0.5, -50), (0.8, -10)]),
        curve(LEG_L, "localEulerAngles.x", [(0, -18)]), curve(LEG_R, "localEulerAngles.x", [(0, 18)])]},
    # Low and stretched: leaning far in, arms back, legs apart.
    "FigureDash": {"length": 0.3, "loop": False, "curves": upright(((0, 0.74),)) + [
        curve(HIPS, "localEulerAngles.x", [(0, 10), (0.08, 32), (0.3, 20)]),
        curve(ARM_L, "localEulerAngles.x", [(0, 50)]), curve(ARM_R, "localEulerAngles.x", [(0, 50)]),
        curve(LEG_L, "localEulerAngles.x", [(0, -40)]), curve(LEG_R, "localEulerAngles.x", [(0, 35)])]},
    # The fall: knees give, the body topples backwards onto the ground and stays there.
    "FigureDie": {"length": 0.7, "loop": False, "curves": [
        curve(RIG, "localEulerAngles.x", [(0, 0), (0.15, -8), (0.55, -86), (0.62, -80), (0.7, -84)]),
        curve(RIG, "localPosition.y", [(0, 0), (0.55, 0.15), (0.7, 0.12)]),
        curve(HIPS, "localEulerAngles.x", [(0, 0), (0.15, 14), (0.55, 0)]),
        curve(ARM_L, "localEulerAngles.x", [(0, 0), (0.5, -150)]),
        curve(ARM_R, "localEulerAngles.x", [(0, 0), (0.5, -130)]),
        curve(LEG_L, "localEulerAngles.x", [(0, 0), (0.2, -25), (0.6, 5)]),
        curve(LEG_R, "localEulerAngles.x", [(0, 0), (0.2, -10), (0.6, -8)]),
        curve(HEAD, "localEulerAngles.x", [(0, 0), (0.55, -20)])]},
}


# The hero's fall also brings down the gun he holds (a part of his own, beside the figure).
CLIPS["FigureDieHero"] = {"length": CLIPS["FigureDie"]["length"], "loop": False,
                          "curves": CLIPS["FigureDie"]["curves"] + [
                              curve("GunHolder", "localPosition.y", [(0, 1.05), (0.55, 0.25)]),
                              curve("GunHolder", "localEulerAngles.z", [(0, 0), (0.55, 80)])]}


# The flinch, an overlay: offsets from whatever pose the figure is in. The torso and head are
# knocked back, the arms jolt out, and all is back within a fifth of a second.
FLINCH_LENGTH = 0.2
FLINCH = [(HIPS, "localEulerAngles.x", -20), (HEAD, "localEulerAngles.x", -16),
          (HIPS, "localPosition.y", -0.04),
          (ARM_L, "localEulerAngles.z", -28), (ARM_R, "localEulerAngles.z", 28),
          (ARM_L, "localEulerAngles.x", -10), (ARM_R, "localEulerAngles.x", -10)]
BOSS_FLINCH_SHARE = 0.4


def flinch(share):
    return {"length": FLINCH_LENGTH, "loop": False, "curves": [
        curve(path, prop, [(0, 0), (0.05, peak * share), (FLINCH_LENGTH, 0)]) for path, prop, peak in FLINCH]}


CLIPS["FigureFlinch"] = flinch(1)
CLIPS["FigureFlinchHeavy"] = flinch(BOSS_FLINCH_SHARE)


def name_clips():
    for path in sorted(glob.glob(os.path.join(ROOT, "Animator", "*.json"))):
        if os.path.basename(path) in NOT_FIGURES:
            continue
        with open(path) as f:
            ctrl = json.load(f)
        hero = os.path.basename(path).startswith("Player")
        boss = os.path.basename(path).startswith("Boss")
        ctrl["overlays"] = [{"name": "Hit", "clip": "Clips/" + ("FigureFlinchHeavy" if boss else "FigureFlinch")}]
        for state in ctrl["states"]:
            clip = STATE_CLIPS.get(state["name"])
            if hero and clip == "FigureDie":
                clip = "FigureDieHero"
            if clip:
                state["clip"] = "Clips/" + clip
        write(path, ctrl)


def main():
    os.makedirs(os.path.join(ROOT, "Clips"), exist_ok=True)
    for name, clip in CLIPS.items():
        write(os.path.join(ROOT, "Clips", name + ".json"), clip)
    for path in sorted(glob.glob(os.path.join(ROOT, "Enemy", "*.json")) + glob.glob(os.path.join(ROOT, "Boss", "*.json"))):
        if os.path.basename(path) != "Chest.json":
            rebuild(path)
    rebuild_player(os.path.join(ROOT, "Player", "Player.json"))
    name_clips()
    for material, colour in ((SKIN, "#E2AD84"), (DARK, "#2E323D")):
        write(os.path.join(ROOT, material + ".json"), {"color": colour})


if __name__ == "__main__":
    main()
