#!/usr/bin/env python3
"""Draws the game's own small images and particle files into assets/.

Skeleton pages: every region named in Girl.atlas, Girl_Ui.atlas and
Nurse.atlas gets a simple shape in its rectangle, transparent elsewhere.
Particle bursts: a plist per effect plus the white particle images they tint.

Drawn with pycairo, like every other picture of ours (Debian's
python3-cairo, for /usr/bin/python3). Run from anywhere:
    /usr/bin/python3 scripts/make_assets.py            # writes into assets/
    /usr/bin/python3 scripts/make_assets.py --check    # also writes build/asset_check.png
"""

import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art.style import PALETTE  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")


# ---------------------------------------------------------------- drawing

class Canvas:
    """A cairo picture; colours are straight RGBA 0-255, as the tables below give them."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.cr = cairo.Context(self.surface)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)
        self._clip = (0, 0, width, height)

    @property
    def clip(self):
        return self._clip

    @clip.setter
    def clip(self, box):
        self._clip = box
        self.cr.reset_clip()
        x0, y0, x1, y1 = box
        self.cr.rectangle(x0, y0, x1 - x0, y1 - y0)
        self.cr.clip()

    def _source(self, color):
        r, g, b, a = color
        self.cr.set_source_rgba(r / 255.0, g / 255.0, b / 255.0, a / 255.0)

    def _fill(self, color):
        self._source(color)
        self.cr.fill()

    # Shapes, in pixels of the canvas.
    def ellipse(self, cx, cy, rx, ry, color):
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.scale(max(rx, 0.01), max(ry, 0.01))
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        self._fill(color)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        cr = self.cr
        r = max(0.0, min(radius, (x1 - x0) / 2, (y1 - y0) / 2))
        cr.new_sub_path()
        cr.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
        cr.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
        cr.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
        cr.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
        cr.close_path()
        self._fill(color)

    def segment(self, ax, ay, bx, by, width, color):
        self.cr.move_to(ax, ay)
        self.cr.line_to(bx, by)
        self.cr.set_line_width(width)
        self._source(color)
        self.cr.stroke()

    def arc(self, cx, cy, r, start, end, width, color):
        """A stroke along a circle from angle start to end (degrees, y down)."""
        self.cr.new_sub_path()
        self.cr.arc(cx, cy, r, math.radians(start), math.radians(end))
        self.cr.set_line_width(width)
        self._source(color)
        self.cr.stroke()

    def polygon(self, points, color):
        self.cr.move_to(*points[0])
        for p in points[1:]:
            self.cr.line_to(*p)
        self.cr.close_path()
        self._fill(color)

    def soft_disc(self, cx, cy, r, color, power=2.0):
        """A glow: alpha falls from the centre to nothing at r."""
        red, g, b, a = (v / 255.0 for v in color)
        glow = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        for k in range(9):
            t = k / 8.0
            glow.add_color_stop_rgba(t, red, g, b, a * (1.0 - t) ** power)
        self.cr.set_source(glow)
        self.cr.arc(cx, cy, r, 0, 2 * math.pi)
        self.cr.fill()

    def save(self, path):
        self.surface.write_to_png(path)


def star_points(cx, cy, outer, inner, spikes, turn=-90.0):
    pts = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / spikes)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- colours

def rgba(name, alpha=255):
    """A colour of the one palette every drawing of ours shares (scripts/art/style.py)."""
    return tuple(int(round(v * 255)) for v in PALETTE[name]) + (alpha,)


SKIN = rgba("skin")
SKIN_SHADE = rgba("skin_shade")
HAIR = rgba("hair")
NURSE_HAIR = (60, 40, 30, 255)
PINK = rgba("pink")
PINK_DARK = rgba("rose")
WHITE = rgba("white")
BLUE = rgba("blue")
RED = rgba("red")
LIP = rgba("lips")
MOUTH_IN = (120, 24, 36, 255)
EYE_DARK = rgba("ink")
IRIS = rgba("iris")  # blue, as the face layer's and the close-ups' eyes
TEAR = rgba("gel", 210)
BLUSH = rgba("blush", 110)
SHOE = rgba("rose")


# ---------------------------------------------------------------- regions

def draw_region(c, kind, x, y, w, h):
    """One atlas region: `kind` picks the shape, (x, y, w, h) its rectangle."""
    c.clip = (x, y, x + w, y + h)
    X = lambda u: x + u * w  # noqa: E731 - fractions of the region
    Y = lambda v: y + v * h  # noqa: E731
    s = min(w, h)

    if kind == "head":  # the girl of every scene: brown hair, pigtails with pink bows, a fringe of soft locks
        c.ellipse(X(0.5), Y(0.44), w * 0.43, h * 0.4, HAIR)
        for u in (0.1, 0.9):
            c.ellipse(X(u), Y(0.66), w * 0.08, h * 0.17, HAIR)
            c.polygon([(X(u - 0.07), Y(0.45)), (X(u + 0.07), Y(0.53)), (X(u + 0.07), Y(0.45)), (X(u - 0.07), Y(0.53))],
                      PINK)
            c.circle(X(u), Y(0.49), w * 0.025, PINK_DARK)
        c.ellipse(X(0.5), Y(0.56), w * 0.38, h * 0.40, SKIN)
        c.ellipse(X(0.11), Y(0.58), w * 0.06, h * 0.08, SKIN_SHADE)
        c.ellipse(X(0.89), Y(0.58), w * 0.06, h * 0.08, SKIN_SHADE)
        # the fringe: a cap of hair with locks over the top of the forehead (the forehead below takes marks)
        cr = c.cr
        cr.move_to(X(0.13), Y(0.42))
        cr.curve_to(X(0.1), Y(0.02), X(0.9), Y(0.02), X(0.87), Y(0.42))
        cr.curve_to(X(0.82), Y(0.26), X(0.72), Y(0.2), X(0.62), Y(0.19))
        cr.curve_to(X(0.6), Y(0.22), X(0.55), Y(0.23), X(0.5), Y(0.22))
        cr.curve_to(X(0.42), Y(0.17), X(0.28), Y(0.2), X(0.13), Y(0.42))
        cr.close_path()
        c._fill(HAIR)
        c.ellipse(X(0.5), Y(0.62), w * 0.035, h * 0.025, SKIN_SHADE)  # nose
    elif kind == "face":  # nurse, her neck down to the collar
        c.rounded_rect(X(0.4), Y(0.7), X(0.6), Y(1.0), s * 0.04, SKIN)
        c.ellipse(X(0.5), Y(0.45), w * 0.48, h * 0.44, NURSE_HAIR)
        c.ellipse(X(0.5), Y(0.55), w * 0.40, h * 0.42, SKIN)
        c.ellipse(X(0.5), Y(0.2), w * 0.38, h * 0.11, NURSE_HAIR)
        c.ellipse(X(0.5), Y(0.6), w * 0.035, h * 0.025, SKIN_SHADE)
    elif kind == "body":  # girl's pink dress with a neck
        c.rounded_rect(X(0.42), Y(0.0), X(0.58), Y(0.2), s * 0.04, SKIN)
        c.polygon([(X(0.25), Y(0.12)), (X(0.75), Y(0.12)), (X(0.97), Y(0.99)), (X(0.03), Y(0.99))], PINK)
        c.ellipse(X(0.5), Y(0.13), w * 0.13, h * 0.06, PINK_DARK)
        c.segment(X(0.1), Y(0.85), X(0.9), Y(0.85), h * 0.05, PINK_DARK)
    elif kind == "uniform":  # nurse's white dress, blue trim, red cross
        c.rounded_rect(X(0.42), Y(0.0), X(0.58), Y(0.12), s * 0.03, SKIN)
        c.polygon([(X(0.2), Y(0.06)), (X(0.8), Y(0.06)), (X(0.98), Y(0.99)), (X(0.02), Y(0.99))], WHITE)
        c.polygon([(X(0.38), Y(0.06)), (X(0.62), Y(0.06)), (X(0.5), Y(0.2))], BLUE)
        c.segment(X(0.04), Y(0.95), X(0.96), Y(0.95), h * 0.03, BLUE)
        c.segment(X(0.5), Y(0.2), X(0.5), Y(0.95), w * 0.012, BLUE)
        c.rounded_rect(X(0.64), Y(0.28), X(0.72), Y(0.44), 1, RED)
        c.rounded_rect(X(0.6), Y(0.33), X(0.76), Y(0.39), 1, RED)
    elif kind == "leg":
        c.rounded_rect(X(0.2), Y(0.0), X(0.8), Y(0.92), w * 0.3, SKIN)
        shoe = WHITE if w >= 50 else SHOE
        c.rounded_rect(X(0.05), Y(0.86), X(0.95), Y(0.995), w * 0.25, shoe)
    elif kind == "arm":  # girl: pink sleeve over a skin arm
        c.rounded_rect(X(0.1), Y(0.0), X(0.9), Y(0.99), w * 0.4, SKIN)
        c.rounded_rect(X(0.02), Y(0.0), X(0.98), Y(0.3), w * 0.3, PINK)
    elif kind == "sleeve":
        c.rounded_rect(X(0.05), Y(0.0), X(0.95), Y(0.99), w * 0.4, WHITE)
        c.rounded_rect(X(0.05), Y(0.88), X(0.95), Y(0.99), w * 0.2, BLUE)
    elif kind == "forearm":
        c.rounded_rect(X(0.15), Y(0.0), X(0.85), Y(0.99), w * 0.35, SKIN)
    elif kind == "hand":
        c.circle(X(0.5), Y(0.55), s * 0.4, SKIN)
        c.ellipse(X(0.2), Y(0.35), w * 0.12, h * 0.2, SKIN)
    elif kind == "cap":
        c.polygon([(X(0.08), Y(0.95)), (X(0.92), Y(0.95)), (X(0.8), Y(0.1)), (X(0.2), Y(0.1))], WHITE)
        c.segment(X(0.08), Y(0.9), X(0.92), Y(0.9), h * 0.1, BLUE)
        c.rounded_rect(X(0.46), Y(0.2), X(0.54), Y(0.7), 1, RED)
        c.rounded_rect(X(0.38), Y(0.37), X(0.62), Y(0.53), 1, RED)
    elif kind == "eye_open":
        c.ellipse(X(0.5), Y(0.5), w * 0.46, h * 0.44, WHITE)
        c.circle(X(0.5), Y(0.5), h * 0.38, IRIS)
        c.circle(X(0.5), Y(0.5), h * 0.2, EYE_DARK)
        c.circle(X(0.42), Y(0.36), h * 0.1, WHITE)
    elif kind == "eye_closed":
        c.segment(X(0.1), Y(0.5), X(0.9), Y(0.5), max(2.0, h * 0.6), EYE_DARK)
    elif kind in ("mouth_smile", "smile"):
        r = w * 0.42
        c.arc(X(0.5), Y(0.95) - r, r, 40, 140, max(2.0, h * 0.22), LIP)
    elif kind == "mouth_sad":
        r = w * 0.42
        c.arc(X(0.5), Y(0.05) + r, r, 220, 320, max(2.0, h * 0.22), LIP)
    elif kind in ("mouth_open", "talk"):
        c.ellipse(X(0.5), Y(0.5), w * 0.4, h * 0.4, MOUTH_IN)
        c.ellipse(X(0.5), Y(0.72), w * 0.22, h * 0.14, (232, 110, 120, 255))
    elif kind == "mouth_laugh":  # a wide D: teeth on top, tongue below
        c.polygon([(X(0.06 + 0.88 * i / 16), Y(0.12) + h * 0.8 * math.sin(math.pi * i / 16)) for i in range(17)],
                  MOUTH_IN)
        c.rounded_rect(X(0.15), Y(0.1), X(0.85), Y(0.3), 1, WHITE)
        c.ellipse(X(0.5), Y(0.7), w * 0.18, h * 0.14, (232, 110, 120, 255))
    elif kind == "cheeks":  # a blush under each eye
        c.ellipse(X(0.12), Y(0.5), w * 0.1, h * 0.42, BLUSH)
        c.ellipse(X(0.88), Y(0.5), w * 0.1, h * 0.42, BLUSH)
    elif kind == "tears":  # a drop on each cheek
        for u in (0.12, 0.88):
            c.circle(X(u), Y(0.68), h * 0.26, TEAR)
            c.polygon([(X(u) - h * 0.24, Y(0.62)), (X(u) + h * 0.24, Y(0.62)), (X(u), Y(0.05))], TEAR)
    elif kind == "dots":  # freckles
        for u, v in ((0.1, 0.3), (0.2, 0.65), (0.3, 0.35), (0.7, 0.35), (0.8, 0.65), (0.9, 0.3)):
            c.circle(X(u), Y(v), h * 0.1, (170, 110, 80, 220))
    elif kind == "pimpl_view":  # sore skin round the nose; it lies over the eyes, so keep them clear
        c.ellipse(X(0.5), Y(0.55), w * 0.46, h * 0.42, (240, 120, 120, 45))
        for u, v in ((0.14, 0.72), (0.32, 0.86), (0.5, 0.62), (0.58, 0.84), (0.86, 0.7), (0.7, 0.93)):
            c.circle(X(u), Y(v), h * 0.075, (240, 120, 120, 150))
            c.circle(X(u), Y(v), h * 0.045, RED)
    elif kind == "nose_injury":  # a red scrape
        c.ellipse(X(0.5), Y(0.5), w * 0.46, h * 0.44, (200, 70, 70, 200))
        for v in (0.35, 0.5, 0.65):
            c.segment(X(0.2), Y(v), X(0.8), Y(v - 0.1), max(1.5, h * 0.08), (150, 30, 40, 255))
    elif kind == "nose_injury_2":
        c.ellipse(X(0.5), Y(0.5), w * 0.45, h * 0.42, (215, 100, 90, 190))
        c.segment(X(0.25), Y(0.55), X(0.75), Y(0.4), max(1.5, h * 0.12), (160, 40, 50, 255))
    elif kind == "line":  # a thin face line
        c.segment(X(0.06), Y(0.5), X(0.94), Y(0.5), max(1.5, h * 0.35), (150, 100, 80, 230))
    elif kind == "dot_spot":
        c.circle(X(0.5), Y(0.5), s * 0.42, (110, 70, 50, 240))
    elif kind == "dot_spot_light":
        c.circle(X(0.5), Y(0.5), s * 0.45, (180, 130, 100, 130))
    elif kind == "pimple":
        c.circle(X(0.5), Y(0.5), s * 0.45, RED)
        c.circle(X(0.42), Y(0.4), s * 0.15, (255, 170, 160, 255))
    else:
        raise SystemExit("no shape for region %r" % kind)
    c.clip = (0, 0, c.width, c.height)


def read_atlas(path):
    """Pages as (file, width, height, [(region, x, y, w, h)])."""
    pages, page, region = [], None, None
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            if not line:
                page = None
                continue
            if ":" not in line:
                if page is None:
                    page = [line, 0, 0, []]
                    pages.append(page)
                else:
                    region = [line, 0, 0, 0, 0]
                    page[3].append(region)
                continue
            key, value = (p.strip() for p in line.split(":", 1))
            numbers = [int(v) for v in value.split(",")] if value.replace(",", "").replace(" ", "").isdigit() else []
            if not page[3] and key == "size":
                page[1], page[2] = numbers
            elif page[3] and key == "xy":
                region[1], region[2] = numbers
            elif page[3] and key == "size":
                region[3], region[4] = numbers
    return pages


def make_skeleton_pages():
    made = []
    for atlas in ("Girl.atlas", "Girl_Ui.atlas", "Nurse.atlas"):
        for name, width, height, regions in read_atlas(os.path.join(ASSETS, atlas)):
            canvas = Canvas(width, height)
            for region, x, y, w, h in regions:
                draw_region(canvas, region, x, y, w, h)
            canvas.save(os.path.join(ASSETS, name))
            made.append((name, canvas))
    return made


# ---------------------------------------------------------------- particles

def make_particle_images():
    """White shapes; the particle colours tint them."""
    images = {}
    c = Canvas(32, 32)  # a soft round dot
    c.soft_disc(16, 16, 15.5, WHITE, 1.5)
    images["particle_dot.png"] = c
    c = Canvas(32, 32)  # a four-point sparkle with a glow
    c.soft_disc(16, 16, 12, WHITE, 2.5)
    c.polygon(star_points(16, 16, 15.5, 3.0, 4), WHITE)
    images["particle_spark.png"] = c
    c = Canvas(32, 32)  # a five-point star
    c.polygon(star_points(16, 16.8, 15.5, 6.5, 5), WHITE)
    images["particle_star.png"] = c
    c = Canvas(32, 32)  # a confetti strip
    c.rounded_rect(4, 11, 28, 21, 1.5, WHITE)
    images["particle_confetti.png"] = c
    c = Canvas(32, 32)  # a curved hair
    c.arc(16, 44, 30, 240, 300, 2.2, WHITE)
    images["particle_hair.png"] = c
    for name, canvas in images.items():
        canvas.save(os.path.join(ASSETS, name))
    return images


def burst(**k):
    """Every key the particle reader knows, with quiet defaults."""
    keys = dict(
        configName="", maxParticles=50, duration=0.3, emitterType=0,
        sourcePositionx=0, sourcePositiony=0, sourcePositionVariancex=0, sourcePositionVariancey=0,
        angle=90, angleVariance=0, speed=0, speedVariance=0, gravityx=0, gravityy=0,
        radialAcceleration=0, radialAccelVariance=0, tangentialAcceleration=0, tangentialAccelVariance=0,
        maxRadius=0, maxRadiusVariance=0, minRadius=0, minRadiusVariance=0,
        rotatePerSecond=0, rotatePerSecondVariance=0,
        particleLifespan=1, particleLifespanVariance=0,
        startParticleSize=16, startParticleSizeVariance=0, finishParticleSize=16, finishParticleSizeVariance=0,
        rotationStart=0, rotationStartVariance=0, rotationEnd=0, rotationEndVariance=0,
        blendFuncSource=770, blendFuncDestination=771, yCoordFlipped=1,
        textureFileName="particle_dot.png", textureImageData="")
    for prefix in ("startColor", "startColorVariance", "finishColor", "finishColorVariance"):
        for channel in ("Red", "Green", "Blue", "Alpha"):
            keys[prefix + channel] = 0
    for key, value in k.items():
        if key not in keys:
            raise SystemExit("unknown particle key " + key)
        keys[key] = value
    return keys


def colour(prefix, r, g, b, a):
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": a}


def plist_text(keys):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    whole = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination", "yCoordFlipped"}
    for key in sorted(keys):
        value = keys[key]
        out.append("    <key>%s</key>" % key)
        if isinstance(value, str):
            out.append("    <string>%s</string>" % value)
        elif key in whole:
            out.append("    <integer>%d</integer>" % value)
        else:
            out.append("    <real>%g</real>" % value)
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


PARTICLE_FILES = {
    # A task done: golden sparkles thrown out all round, falling a little.
    "eventPartical1.plist": burst(
        configName="eventPartical1", maxParticles=80, duration=0.3,
        angle=90, angleVariance=180, speed=260, speedVariance=110, gravityy=-220,
        radialAcceleration=-60, tangentialAccelVariance=40,
        particleLifespan=0.55, particleLifespanVariance=0.2,
        startParticleSize=40, startParticleSizeVariance=12, finishParticleSize=6, finishParticleSizeVariance=4,
        rotationStart=0, rotationStartVariance=45, rotationEnd=90, rotationEndVariance=45,
        blendFuncSource=770, blendFuncDestination=1, textureFileName="particle_spark.png",
        **colour("startColor", 1.0, 0.9, 0.45, 1.0), **colour("startColorVariance", 0.0, 0.1, 0.3, 0.0),
        **colour("finishColor", 1.0, 0.55, 0.2, 0.0), **colour("finishColorVariance", 0, 0.2, 0.2, 0)),
    # A level done: a confetti fountain from the bottom edge.
    "PhaseCompleteParticle.plist": burst(
        configName="PhaseCompleteParticle", maxParticles=220, duration=1.4,
        sourcePositionVariancex=260, sourcePositionVariancey=4,
        angle=90, angleVariance=22, speed=760, speedVariance=170, gravityy=-520, gravityx=0,
        particleLifespan=2.2, particleLifespanVariance=0.5,
        startParticleSize=26, startParticleSizeVariance=8, finishParticleSize=22, finishParticleSizeVariance=8,
        rotationStart=0, rotationStartVariance=180, rotationEnd=540, rotationEndVariance=360,
        blendFuncSource=770, blendFuncDestination=771, textureFileName="particle_confetti.png",
        # Channels clamp at 0 and 1, so a variance past 0.5 gives bright, saturated strips.
        **colour("startColor", 0.6, 0.6, 0.6, 1.0), **colour("startColorVariance", 0.9, 0.9, 0.9, 0.0),
        **colour("finishColor", 0.6, 0.6, 0.6, 0.7), **colour("finishColorVariance", 0.9, 0.9, 0.9, 0.0)),
    # A tool's task ticked on the small board: a ring of spinning stars.
    "ToolCompleteParticle.plist": burst(
        configName="ToolCompleteParticle", maxParticles=45, duration=0.35,
        angle=90, angleVariance=180, speed=200, speedVariance=50,
        radialAcceleration=-120, tangentialAcceleration=80, tangentialAccelVariance=30,
        particleLifespan=0.7, particleLifespanVariance=0.15,
        startParticleSize=34, startParticleSizeVariance=8, finishParticleSize=10, finishParticleSizeVariance=4,
        rotationStart=0, rotationStartVariance=36, rotationEnd=360, rotationEndVariance=90,
        blendFuncSource=770, blendFuncDestination=1, textureFileName="particle_star.png",
        **colour("startColor", 1.0, 0.85, 0.3, 1.0), **colour("startColorVariance", 0.0, 0.15, 0.25, 0.0),
        **colour("finishColor", 1.0, 0.95, 0.7, 0.0), **colour("finishColorVariance", 0, 0, 0, 0)),
    # Cut eyebrow hairs drifting down, turning as they fall.
    "Eyebrow_fall.plist": burst(
        configName="Eyebrow_fall", maxParticles=30, duration=0.8,
        sourcePositionVariancex=60, sourcePositionVariancey=8,
        angle=270, angleVariance=35, speed=45, speedVariance=25, gravityy=-260, gravityx=10,
        tangentialAccelVariance=20,
        particleLifespan=1.4, particleLifespanVariance=0.3,
        startParticleSize=26, startParticleSizeVariance=6, finishParticleSize=24, finishParticleSizeVariance=6,
        rotationStart=0, rotationStartVariance=90, rotationEnd=0, rotationEndVariance=240,
        blendFuncSource=770, blendFuncDestination=771, textureFileName="particle_hair.png",
        **colour("startColor", 0.3, 0.19, 0.11, 1.0), **colour("startColorVariance", 0.05, 0.04, 0.03, 0.0),
        **colour("finishColor", 0.3, 0.19, 0.11, 0.0), **colour("finishColorVariance", 0, 0, 0, 0)),
}


def make_particle_files():
    for name, keys in PARTICLE_FILES.items():
        with open(os.path.join(ASSETS, name), "w") as f:
            f.write(plist_text(keys))


# ---------------------------------------------------------------- check sheet

def check_sheet(pages, images, path):
    """Pages stacked over a grey checker, particle images along the bottom."""
    width = max(c.width for _, c in pages)
    height = sum(c.height for _, c in pages) + 40
    sheet = Canvas(width, height)
    for y in range(0, height, 16):
        for x in range(0, width, 16):
            g = 200 if ((x // 16) + (y // 16)) % 2 else 160
            sheet.cr.rectangle(x, y, 16, 16)
            sheet._fill((g, g, g, 255))
    oy = 0
    for _, canvas in pages:
        sheet.cr.set_source_surface(canvas.surface, 0, oy)
        sheet.cr.paint()
        oy += canvas.height
    for n, canvas in enumerate(images.values()):
        sheet.cr.set_source_surface(canvas.surface, 4 + n * 40, oy + 4)
        sheet.cr.paint()
    sheet.save(path)


def main():
    pages = make_skeleton_pages()
    images = make_particle_images()
    make_particle_files()
    if "--check" in sys.argv:
        os.makedirs(os.path.join(ROOT, "build"), exist_ok=True)
        check_sheet(pages, images, os.path.join(ROOT, "build", "asset_check.png"))


if __name__ == "__main__":
    main()
