#!/usr/bin/env python3
"""Writes the shop's sprites to content/Sprites/Shop as small RGBA PNG files, and the icons of the
made-up games that the bundled cross-promotion list promotes to content/promo (two frames each,
which the promo button and row animate; liftshot-api serves them from its data folder's promo/).

Card frames by tier, the lock and selected marks, the card buttons and the diamond are drawn
here from plain shapes so that anyone can change and rebuild them:
    python3 scripts/make_sprites.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites", "Shop")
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixels in SPRITES.items():
        png(os.path.join(OUT, name + ".png"), pixels)
    os.makedirs(PROMO_OUT, exist_ok=True)
    for name, pixels in PROMO_ICONS.items():
        png(os.path.join(PROMO_OUT, name + ".png"), pixels)


if __name__ == "__main__":
    main()
