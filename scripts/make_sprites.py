#!/usr/bin/env python3
"""Writes the shop's sprites to content/Sprites/Shop and the boss contracts' portraits to
content/Sprites/Bosses as small RGBA PNG files, and the icons of the made-up games that the
bundled cross-promotion list promotes to content/promo (two frames each, which the promo button
and row animate; liftshot-api serves them from its data folder's promo/).

The HUD's pictures go to content/Sprites/Hud: the coin, the enemy mark, stars lit and unlit, the
heart, the advertisement mark, the settings gear, the rating mark and the three upgrades' icons.

It also writes the world's tiles to content/Textures: the floor's slabs, the walls' bricks and the
traps' hazard stripes, light and nearly grey so that each map's ground and wall colour tints them.

Card frames by tier, the lock and selected marks, the card buttons, the diamond and the
portraits are drawn here from plain shapes so that anyone can change and rebuild them:
    python3 scripts/make_sprites.py
"""
import os
import struct
import zlib

SPRITES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites")
TEXTURES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Textures")
PROMO_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "promo")
SIZE = 64


def png(path, pixels, size=SIZE):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(c for px in pixels[y * size:(y + 1) * size] for c in px) for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour[:3]) + (colour[3],)


def draw(inside):
    """One sprite from inside(x, y) -> RGBA or None (transparent), x and y in 0..1."""
    return [inside((x + 0.5) / SIZE, (y + 0.5) / SIZE) or (0, 0, 0, 0) for y in range(SIZE) for x in range(SIZE)]


def rounded(colour, border=None, radius=0.18, edge=0.07):
    """A rounded square, lighter at the top, with a darker border."""
    border = border or shade(colour, 0.6)

    def inside(x, y):
        dx, dy = max(radius - x, 0, x - (1 - radius)), max(radius - y, 0, y - (1 - radius))
        if dx * dx + dy * dy > radius * radius:
            return None
        near = min(x, y, 1 - x, 1 - y)
        return border if near < edge else shade(colour, 1.15 - 0.3 * y)

    return draw(inside)


def lock():
    body, shackle = (90, 96, 110, 255), (150, 156, 170, 255)

    def inside(x, y):
        if 0.22 < x < 0.78 and 0.45 < y < 0.88:
            return shade(body, 1.1 - 0.3 * y)
        r = ((x - 0.5) ** 2 + (y - 0.45) ** 2) ** 0.5
        if y < 0.47 and 0.17 < r < 0.26:
            return shackle
        return None

    return draw(inside)


def check():
    green = (70, 200, 90, 255)

    def inside(x, y):
        r = ((x - 0.5) ** 2 + (y - 0.5) ** 2) ** 0.5
        if r > 0.46:
            return None
        # a white tick over the green disc
        on_short = abs((y - 0.55) - (x - 0.3)) < 0.07 and 0.28 < x < 0.45
        on_long = abs((y - 0.72) + (x - 0.45) * 1.2) < 0.07 and 0.43 < x < 0.75
        return (255, 255, 255, 255) if on_short or on_long else green

    return draw(inside)


def diamond():
    cyan = (80, 210, 240, 255)

    def inside(x, y):
        if abs(x - 0.5) + abs(y - 0.5) > 0.42:
            return None
        return shade(cyan, 1.2 if x < 0.5 else 0.85)

    return draw(inside)


def cover():
    return draw(lambda x, y: (10, 12, 20, 150))


def portrait(background, skin, eyes, emblem):
    """A boss's head and shoulders on a round plate of its colour; emblem(x, y) -> RGBA or None
    draws what tells it apart (a bomb, flames, a hat, a mask, a halo)."""
    plate = shade(background, 0.55)

    def inside(x, y):
        mark = emblem(x, y)
        if mark:
            return mark
        if ((x - 0.5) ** 2 + (y - 0.45) ** 2) ** 0.5 < 0.2:
            if abs(y - 0.43) < 0.03 and 0.04 < abs(x - 0.5) < 0.11:
                return eyes
            return shade(skin, 1.1 - 0.3 * y)
        if y > 0.68 and abs(x - 0.5) < 0.34 - (1 - y) * 0.3:
            return shade(background, 1.2 - 0.4 * y)
        r = ((x - 0.5) ** 2 + (y - 0.5) ** 2) ** 0.5
        if r < 0.5:
            return plate if r > 0.46 else shade(background, 0.9 + 0.2 * (1 - y))
        return None

    return draw(inside)


def disc(cx, cy, r, colour):
    return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 < r * r else None


def box(x0, y0, x1, y1, colour):
    return lambda x, y: colour if x0 < x < x1 and y0 < y < y1 else None


def both(*parts):
    def inside(x, y):
        for part in parts:
            c = part(x, y)
            if c:
                return c
        return None

    return inside


def flames(x, y):
    for cx in (0.22, 0.78):
        if abs(x - cx) < 0.09 * (y - 0.35) / 0.35 and 0.35 < y < 0.7:
            return (250, 140 if y > 0.55 else 220, 40, 255)
    return None


SKIN, DARK, RED, GOLD, STEEL = (232, 190, 150, 255), (20, 20, 28, 255), (220, 40, 40, 255), (240, 200, 60, 255), (90, 96, 110, 255)
BOSSES = {
    "butcher": portrait((125, 20, 36, 255), SKIN, DARK, box(0.62, 0.62, 0.9, 0.7, STEEL)),
    "tess": portrait((110, 60, 40, 255), SKIN, DARK, both(box(0.1, 0.7, 0.45, 0.76, STEEL), box(0.1, 0.78, 0.45, 0.84, STEEL))),
    "bomber": portrait((62, 74, 30, 255), SKIN, DARK, both(disc(0.8, 0.72, 0.12, DARK), box(0.79, 0.54, 0.82, 0.62, GOLD))),
    "flame": portrait((226, 84, 27, 255), (250, 210, 170, 255), DARK, flames),
    "magic": portrait((75, 47, 184, 255), SKIN, (80, 200, 255, 255),
                      lambda x, y: (60, 35, 150, 255) if 0.06 < y < 0.3 and abs(x - 0.5) < (y - 0.06) * 0.9 else None),
    "ninja": portrait((28, 28, 36, 255), DARK, (240, 240, 240, 255), box(0.3, 0.4, 0.7, 0.47, RED)),
    "nova": portrait((31, 163, 201, 255), SKIN, DARK,
                     lambda x, y: (150, 240, 255, 255) if 0.2 < ((x - 0.5) ** 2 + ((y - 0.2) * 3) ** 2) ** 0.5 < 0.27 else None),
    "novasuper": portrait((224, 31, 160, 255), SKIN, DARK,
                          both(lambda x, y: GOLD if 0.24 < ((x - 0.5) ** 2 + ((y - 0.2) * 3) ** 2) ** 0.5 < 0.31 else None,
                               box(0.08, 0.56, 0.92, 0.6, GOLD))),
    "mole": portrait((110, 90, 70, 255), (180, 150, 130, 255), DARK, box(0.4, 0.5, 0.6, 0.56, (250, 200, 200, 255))),
    "venom": portrait((60, 150, 60, 255), SKIN, DARK, disc(0.78, 0.74, 0.1, (124, 224, 90, 255))),
    "magma": portrait((150, 40, 10, 255), (90, 30, 20, 255), (255, 180, 40, 255), box(0.35, 0.22, 0.65, 0.27, (255, 120, 0, 255))),
    "warden": portrait((60, 70, 90, 255), SKIN, DARK, box(0.3, 0.2, 0.7, 0.3, STEEL)),
}

SPRITES = {
    "frame_bronze": rounded((176, 110, 60, 255)),
    "frame_silver": rounded((170, 178, 190, 255)),
    "frame_gold": rounded((230, 185, 60, 255)),
    "frame_platinum": rounded((120, 200, 200, 255)),
    "frame_diamond": rounded((90, 150, 240, 255)),
    "frame_legen": rounded((200, 90, 220, 255)),
    "btn_owned": rounded((70, 180, 90, 255)),
    "btn_ads": rounded((60, 120, 230, 255)),
    "btn_locked": rounded((110, 116, 128, 255)),
    "icon_lock": lock(),
    "icon_selected": check(),
    "icon_diamond": diamond(),
    "lock_cover": cover(),
}


def icon(background, figure):
    """A promo icon: a rounded square of `background` with figure(x, y) -> RGBA or None on it."""
    frame = rounded(background, radius=0.22, edge=0.05)

    def inside(x, y):
        return figure(x, y) or frame[int(y * SIZE) * SIZE + int(x * SIZE)]
    return draw(inside)


def rocket(lift):
    """Rocket Hop: a white rocket with a flame, `lift` higher in the second frame."""
    def figure(x, y):
        y += lift
        if 0.42 < x < 0.58 and 0.3 < y < 0.66 or abs(x - 0.5) < (y - 0.16) * 0.6 and 0.16 < y <= 0.3:
            return (245, 245, 250, 255)
        if abs(x - 0.5) < 0.06 and 0.66 <= y < 0.8:
            return (255, 170, 40, 255)
        return None
    return figure


def gems(turn):
    """Gem Stack: three diamonds stacked, the top one lit in the second frame."""
    def figure(x, y):
        for i, cy in enumerate((0.3, 0.5, 0.7)):
            if abs(x - 0.5) + abs(y - cy) < 0.12:
                lit = turn and i == 0
                return (255, 255, 160, 255) if lit else (120, 230, 255, 255)
        return None
    return figure


def farm(sun):
    """Pixel Farm: a green field under a sun that rises in the second frame."""
    def figure(x, y):
        if y > 0.62 and 0.12 < x < 0.88 and y < 0.86:
            return (70, 170, 60, 255) if int(x * 8) % 2 else (90, 190, 70, 255)
        if (x - 0.5) ** 2 + (y - (0.42 - sun)) ** 2 < 0.018:
            return (255, 210, 60, 255)
        return None
    return figure


PROMO_ICONS = {
    "rocket_hop_1": icon((40, 70, 160, 255), rocket(0)),
    "rocket_hop_2": icon((40, 70, 160, 255), rocket(0.06)),
    "gem_stack_1": icon((120, 50, 150, 255), gems(False)),
    "gem_stack_2": icon((120, 50, 150, 255), gems(True)),
    "pixel_farm_1": icon((90, 160, 220, 255), farm(0)),
    "pixel_farm_2": icon((90, 160, 220, 255), farm(0.08)),
}


def shaded_disc(cx, cy, r, colour, rim=None):
    """A disc lit from the top left, with a darker rim."""
    rim = rim or shade(colour, 0.62)

    def inside(x, y):
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d > r:
            return None
        if d > r * 0.84:
            return rim
        return shade(colour, 1.2 - 0.45 * ((x - cx + r) + (y - cy + r)) / (4 * r))
    return inside


def star_shape(cx, cy, outer, inner):
    """Whether (x, y) lies in a five-pointed star."""
    import math

    def inside(x, y):
        dx, dy = x - cx, cy - y
        a = math.atan2(dy, dx) - math.pi / 2
        r = (dx * dx + dy * dy) ** 0.5
        sector = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)  # 0..1 from one point to the next
        t = abs(sector - 0.5) * 2  # 1 at a point, 0 between
        return r <= inner + (outer - inner) * t ** 1.6
    return inside


def star_sprite(colour, rim):
    body, edge = star_shape(0.5, 0.53, 0.47, 0.2), star_shape(0.5, 0.53, 0.38, 0.15)

    def inside(x, y):
        if not body(x, y):
            return None
        return shade(colour, 1.15 - 0.35 * y) if edge(x, y) else rim
    return draw(inside)


def heart_sprite():
    red = (226, 52, 64, 255)

    def inside(x, y):
        u, v = (x - 0.5) * 2.3, (0.42 - y) * 2.3
        f = (u * u + v * v - 1) ** 3 - u * u * v ** 3
        if f > 0:
            return None
        if f > -0.02:
            return shade(red, 0.6)
        return (255, 190, 190, 255) if (x - 0.34) ** 2 + (y - 0.3) ** 2 < 0.006 else shade(red, 1.1 - 0.3 * y)
    return draw(inside)


def coin_sprite():
    gold = (242, 196, 58, 255)
    disc = shaded_disc(0.5, 0.5, 0.46, gold)

    def inside(x, y):
        p = disc(x, y)
        if p and 0.44 < x < 0.56 and 0.27 < y < 0.73:
            return shade(gold, 0.7)
        return p
    return draw(inside)


def enemy_sprite():
    """A grinning skull: the enemies left."""
    bone, dark = (236, 230, 220, 255), (40, 30, 36, 255)

    def inside(x, y):
        skull = (x - 0.5) ** 2 / 0.16 + (y - 0.42) ** 2 / 0.13 <= 1
        jaw = 0.32 < x < 0.68 and 0.6 < y < 0.86
        if not (skull or jaw):
            return None
        for ex in (0.36, 0.64):
            if (x - ex) ** 2 + (y - 0.45) ** 2 < 0.011:
                return dark
        if jaw and y > 0.72 and int(x * 14) % 2 == 0:
            return dark
        if abs(x - 0.5) < 0.04 and 0.55 < y < 0.64:
            return dark
        return shade(bone, 1.05 - 0.25 * y)
    return draw(inside)


def ad_sprite():
    """A play mark on a screen: 'watch an advertisement'."""
    def inside(x, y):
        if not (0.06 < x < 0.94 and 0.16 < y < 0.84):
            return None
        if 0.38 < x < 0.66 and abs(y - 0.5) < (0.66 - x) * 0.8:
            return (255, 255, 255, 255)
        if min(x - 0.06, 0.94 - x, y - 0.16, 0.84 - y) < 0.06:
            return (255, 255, 255, 255)
        return (226, 60, 60, 255)
    return draw(inside)


def gear_sprite():
    import math
    steel = (210, 216, 226, 255)

    def inside(x, y):
        dx, dy = x - 0.5, y - 0.5
        r = (dx * dx + dy * dy) ** 0.5
        a = math.atan2(dy, dx)
        tooth = 0.44 if math.cos(8 * a) > 0.3 else 0.34
        if r > tooth or r < 0.14:
            return None
        return shade(steel, 1.1 - 0.3 * y)
    return draw(inside)


def rate_sprite():
    """A lit star in a speech bubble: 'rate the game'."""
    bubble = (63, 142, 240, 255)
    star = star_shape(0.5, 0.44, 0.3, 0.13)

    def inside(x, y):
        in_bubble = (x - 0.5) ** 2 / 0.2 + (y - 0.44) ** 2 / 0.15 <= 1
        in_tail = 0.22 < x < 0.42 and 0.7 < y < 0.92 and x - 0.22 > (y - 0.7) * 0.9
        if not (in_bubble or in_tail):
            return None
        return (255, 214, 70, 255) if star(x, y) else shade(bubble, 1.1 - 0.3 * y)
    return draw(inside)


def bullet_sprite():
    """Damage: a bullet standing up."""
    brass, lead = (222, 170, 60, 255), (190, 196, 206, 255)

    def inside(x, y):
        if abs(x - 0.5) < 0.17 and 0.45 < y < 0.9:
            return shade(brass, 1.2 - 0.5 * abs(x - 0.42) * 3)
        if (x - 0.5) ** 2 / 0.029 + (y - 0.45) ** 2 / 0.12 <= 1 and y <= 0.45:
            return shade(lead, 1.15 - 0.4 * abs(x - 0.44) * 3)
        return None
    return draw(inside)


def money_sprite():
    """Money: a stack of coins."""
    gold = (242, 196, 58, 255)

    def inside(x, y):
        for i, cy in enumerate((0.78, 0.62, 0.46, 0.3)):
            if (x - 0.5) ** 2 / 0.14 + (y - cy) ** 2 / 0.012 <= 1:
                return shade(gold, 1.15 if i == 3 else 0.95)
            if abs(x - 0.5) < 0.374 and cy < y < cy + 0.1 and i < 3:
                return shade(gold, 0.7)
        return None
    return draw(inside)


def speed_sprite():
    """Speed: a lightning bolt."""
    bolt = [(0.6, 0.06), (0.22, 0.56), (0.48, 0.56), (0.38, 0.94), (0.8, 0.4), (0.54, 0.4)]

    def inside(x, y):
        n, hit = len(bolt), False
        for i in range(n):
            (x0, y0), (x1, y1) = bolt[i], bolt[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return shade((120, 220, 255, 255), 1.15 - 0.3 * y) if hit else None
    return draw(inside)


HUD = {
    "coin": coin_sprite(),
    "enemy": enemy_sprite(),
    "star": star_sprite((255, 206, 60, 255), (176, 120, 20, 255)),
    "star_empty": star_sprite((74, 86, 104, 255), (44, 52, 64, 255)),
    "heart": heart_sprite(),
    "icon_ad": ad_sprite(),
    "icon_settings": gear_sprite(),
    "icon_rate": rate_sprite(),
    "upgrade_damage": bullet_sprite(),
    "upgrade_money": money_sprite(),
    "upgrade_speed": speed_sprite(),
}


def grain(x, y):
    """Fixed noise in -1..1 for a texel, the same at every run."""
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFF) / 127.5 - 1


def texture(size, texel):
    """size x size texels from texel(x, y) -> grey level 0..255 or an RGBA tuple."""
    out = []
    for y in range(size):
        for x in range(size):
            v = texel(x, y)
            out.append(v if isinstance(v, tuple) else (max(0, min(255, int(v))),) * 3 + (255,))
    return out


def slabs(x, y, size=128, tiles=2):
    """Square floor slabs with dark joints and a faint bevel."""
    cell = size // tiles
    u, v = x % cell, y % cell
    if u < 2 or v < 2:
        return 150
    bevel = 10 if u < 5 or v < 5 else -8 if u > cell - 4 or v > cell - 4 else 0
    return 236 + bevel + 6 * grain(x // 2, y // 2)


def bricks(x, y, size=128, rows=4):
    """Bricks in courses of two, each course offset by half a brick, with a lit top edge."""
    h = size // rows
    course = y // h
    u = (x + (size // 4 if course % 2 else 0)) % (size // 2)
    v = y % h
    if v < 3 or u < 3:
        return 140
    return 228 + (14 if v < 6 else 0) + 8 * grain(x // 3 + course * 7, y // 3)


def stripes(x, y, size=64):
    """Yellow and black bands at 45 degrees: what says danger on a trap."""
    band = ((x + y) // (size // 4)) % 2
    return (236, 190, 30, 255) if band == 0 else (34, 34, 38, 255)


TEXTURES = {
    "floor_slabs": (128, slabs),
    "wall_bricks": (128, bricks),
    "hazard_stripes": (64, stripes),
}


def main():
    os.makedirs(TEXTURES_DIR, exist_ok=True)
    for name, (size, texel) in TEXTURES.items():
        png(os.path.join(TEXTURES_DIR, name + ".png"), texture(size, texel), size)
    for folder, sprites in (("Shop", SPRITES), ("Bosses", BOSSES), ("Hud", HUD)):
        out = os.path.join(SPRITES_DIR, folder)
        os.makedirs(out, exist_ok=True)
        for name, pixels in sprites.items():
            png(os.path.join(out, name + ".png"), pixels)
    os.makedirs(PROMO_OUT, exist_ok=True)
    for name, pixels in PROMO_ICONS.items():
        png(os.path.join(PROMO_OUT, name + ".png"), pixels)


if __name__ == "__main__":
    main()
