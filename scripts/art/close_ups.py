"""Pictures drawn for one place in one scene: the close-ups that fill the screen.

Each of these is seen at a fixed place and scale, so it is drawn in the
screen's own points (x across, y down from the top of the 768 x 1024 view)
through a `Placed` map; the docstring of each says where its picture shows
and which of the scene's other pictures its parts line up with.
"""

import math

import cairo

from art.style import PALETTE, darker, lighter

SCREEN_W, SCREEN_H = 768, 1024


def squeezed(layer_y, squeeze=0.8):
    """Where a layer point shows, from the screen's top, in a layer squeezed about the screen's middle."""
    return SCREEN_H / 2 - (layer_y - SCREEN_H / 2) * squeeze


class Placed:
    """Screen points to picture points for a picture whose centre shows at (cx, cy), scaled (sx, sy)."""

    def __init__(self, pen, cx, cy, sx=1.0, sy=1.0):
        self.pen, self.cr = pen, pen.cr
        self.cx, self.cy, self.sx, self.sy = cx, cy, sx, sy

    def x(self, X):
        return self.pen.w / 2 + (X - self.cx) / self.sx

    def y(self, Y):
        return self.pen.h / 2 + (Y - self.cy) / self.sy

    def p(self, X, Y):
        return self.x(X), self.y(Y)

    def move(self, X, Y):
        self.cr.move_to(*self.p(X, Y))

    def line(self, X, Y):
        self.cr.line_to(*self.p(X, Y))

    def curve(self, X1, Y1, X2, Y2, X3, Y3):
        self.cr.curve_to(*self.p(X1, Y1), *self.p(X2, Y2), *self.p(X3, Y3))

    def oval(self, X, Y, rx, ry):
        self.pen.ellipse(self.x(X), self.y(Y), rx / self.sx, ry / self.sy)

    def box(self, X0, Y0, X1, Y1, r=0.0):
        self.pen.rounded(self.x(X0), self.y(Y0), self.x(X1) - self.x(X0), self.y(Y1) - self.y(Y0), r)

    def stroke(self, colour_name="ink", width=3.0, alpha=1.0):
        self.pen.stroke(colour_name, width=width, alpha=alpha)


def fill_all(pen, top, bottom):
    """The whole picture in a soft gradient from `top` to `bottom`."""
    cr = pen.cr
    g = cairo.LinearGradient(0, 0, 0, pen.h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    cr.rectangle(0, 0, pen.w, pen.h)
    cr.set_source(g)
    cr.fill()


def closed_eye(P, X, Y, half, lash=True, brow_gap=None):
    """A closed eye seen close: the lid's shade, the lid line curving down, lashes hanging from it."""
    pen = P.pen
    P.oval(X, Y - half * 0.22, half * 1.05, half * 0.42)
    pen.paint("skin_shade", outline=False, shade=False, alpha=0.45)
    P.move(X - half, Y - half * 0.12)
    P.curve(X - half * 0.5, Y + half * 0.32, X + half * 0.5, Y + half * 0.32, X + half, Y - half * 0.12)
    P.stroke("ink", width=max(3.0, half * 0.07))
    if lash:
        for i in range(7):
            t = (i + 1) / 8.0
            # a point on the lid line and the way down and out from it
            bx = X - half + 2 * half * t
            by = Y - half * 0.12 + half * 0.44 * (1 - (2 * t - 1) ** 2) * 0.75
            out = (t - 0.5) * 0.9
            P.move(bx, by)
            P.curve(bx + out * half * 0.1, by + half * 0.14, bx + out * half * 0.25, by + half * 0.2,
                    bx + out * half * 0.35, by + half * 0.24)
            P.stroke("ink", width=max(2.0, half * 0.035))


def brow(P, X, Y, half, width):
    P.move(X - half, Y + half * 0.18)
    P.curve(X - half * 0.4, Y - half * 0.22, X + half * 0.35, Y - half * 0.22, X + half, Y + half * 0.05)
    P.stroke("hair", width=width)


# ------------------------------------------------------------- level 4: nose

# The nose scenes squeeze their layer to 0.8 about the middle. The face sits
# at layer (364, 718); the scene's nose pictures at x 384, the cut's at y
# 394-634 on screen in the cut scene and 305-518 in the stitching one.
NOSE_X = 384
NOSE_EYES = (234, 534)
NOSE_EYE_Y = 262


def nose_face(pen, name):
    """The patient's upper face seen close for the nose operation, at layer (364, 718) (screen y 347, 0.8 high).

    It fills the screen down to y 699: hair, brows, the closed eyes at y 262
    (the drape's hem runs just under them) and the whole nose along x 384,
    from the bridge to the nostrils at y 615, which the drape's slot shows.
    """
    P = Placed(pen, 364, squeezed(718), 1.0, 0.8)
    cr = pen.cr
    fill_all(pen, lighter(PALETTE["skin"], 0.15), darker(PALETTE["skin"], 0.03))
    # cheeks
    for X in (150, 618):
        P.oval(X, 470, 120, 70)
        pen.paint("blush", outline=False, shade=False, alpha=0.3)
    # hair across the top, in soft locks
    P.move(-60, -20)
    P.line(830, -20)
    P.line(830, 120)
    for i in range(9, -1, -1):
        X0, X1 = -60 + i * 90, -60 + (i + 1) * 90
        drop = 95 + 25 * math.sin(i * 1.7)
        P.curve(X1 - 10, drop * 0.7, X0 + 40, drop + 10, X0, drop * 0.55 + 30)
    cr.close_path()
    pen.paint("hair", width=4)
    for i in range(10):
        X = -20 + i * 88
        P.move(X, 0)
        P.curve(X + 10, 30, X + 25, 55, X + 30, 75)
        P.stroke(darker(PALETTE["hair"], 0.2), width=3, alpha=0.6)
    # brows and the closed eyes
    for X in NOSE_EYES:
        brow(P, X, 178, 80, 16)
        closed_eye(P, X, NOSE_EYE_Y, 82)
    # the nose: its sides in shade, the round tip, the wings and nostrils
    for side in (-1, 1):
        P.move(NOSE_X + side * 30, 240)
        P.curve(NOSE_X + side * 34, 370, NOSE_X + side * 46, 460, NOSE_X + side * 56, 536)
        P.stroke("skin_shade", width=10, alpha=0.8)
    P.oval(NOSE_X, 552, 56, 40)
    pen.paint(lighter(PALETTE["skin"], 0.1), outline=False, shade=False)
    P.oval(NOSE_X - 12, 540, 16, 10)
    pen.paint("white", outline=False, shade=False, alpha=0.55)
    for side in (-1, 1):
        P.move(NOSE_X + side * 42, 566)
        P.curve(NOSE_X + side * 82, 552, NOSE_X + side * 88, 602, NOSE_X + side * 54, 607)
        P.stroke("skin_shade", width=7)
        P.oval(NOSE_X + side * 26, 594, 15, 8)
        pen.paint(darker(PALETTE["skin_shade"], 0.35), outline=False, shade=False)
    P.move(NOSE_X - 40, 611)
    P.curve(NOSE_X - 15, 621, NOSE_X + 15, 621, NOSE_X + 40, 611)
    P.stroke("skin_shade", width=5, alpha=0.7)


# The drape: one picture, 1000 high, seen twice. In the cut scene at layer
# (384, 514), 1.3 x 0.8 high: centre at screen y 510, 1.04 to a row. In the
# stitching scene at layer (384, 612), 0.8: centre at y 432. Its hem is row
# 340 (y 344 and 304) and the nose's slot runs from it down to row 630 (y 645
# and 536), round the nose in both.
DRAPE_HEM = 340
DRAPE_SLOT_END = 630
DRAPE_SLOT_HALF = 92


def nose_drape(pen, name):
    """The surgical drape over the lower face, with a slot for the nose; clear above its hem."""
    cr = pen.cr
    w = pen.w
    hem, end, half = DRAPE_HEM, DRAPE_SLOT_END, DRAPE_SLOT_HALF
    mid = w / 2

    def outline():
        cr.new_path()
        cr.move_to(-10, hem)
        cr.line_to(mid - half - 14, hem)
        cr.curve_to(mid - half + 4, hem, mid - half, hem + 20, mid - half, hem + 40)
        cr.line_to(mid - half, end - half * 0.9)
        cr.curve_to(mid - half, end + 4, mid + half, end + 4, mid + half, end - half * 0.9)
        cr.line_to(mid + half, hem + 40)
        cr.curve_to(mid + half, hem + 20, mid + half - 4, hem, mid + half + 14, hem)
        cr.line_to(w + 10, hem)
        cr.line_to(w + 10, pen.h + 10)
        cr.line_to(-10, pen.h + 10)
        cr.close_path()

    # a soft shadow where the cloth lies on the skin
    outline()
    cr.save()
    cr.translate(0, 6)
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    cr.restore()
    outline()
    g = cairo.LinearGradient(0, hem, 0, pen.h)
    g.add_color_stop_rgb(0, *lighter(PALETTE["teal"], 0.45))
    g.add_color_stop_rgb(1, *lighter(PALETTE["teal"], 0.15))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*darker(PALETTE["teal"], 0.25))
    cr.set_line_width(5)
    cr.stroke()
    # folds hanging down from the hem, and a stitched hem along the edge
    cr.save()
    outline()
    cr.clip()
    for i, X in enumerate((60, 170, 250, 560, 640, 730)):
        cr.move_to(X, hem + 30)
        cr.curve_to(X + 12, hem + 200, X - 14, hem + 420, X + 8 + (i % 2) * 10, pen.h)
        cr.set_source_rgba(*darker(PALETTE["teal"], 0.2), 0.35)
        cr.set_line_width(6)
        cr.stroke()
    for i in range(3):
        Y = end + 80 + i * 110
        cr.move_to(mid - 140 + i * 10, Y)
        cr.curve_to(mid - 40, Y + 30, mid + 40, Y + 30, mid + 140 - i * 10, Y)
        cr.set_source_rgba(*darker(PALETTE["teal"], 0.2), 0.3)
        cr.set_line_width(5)
        cr.stroke()
    cr.restore()
    cr.save()
    cr.translate(0, 0)
    cr.move_to(-10, hem + 14)
    cr.line_to(mid - half - 14, hem + 14)
    cr.move_to(mid + half + 14, hem + 14)
    cr.line_to(w + 10, hem + 14)
    cr.set_dash([12, 8])
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.set_line_width(3)
    cr.stroke()
    cr.restore()


def nose_xray(pen, name):
    """The X-ray film of the nose, at the screen's middle, 1.04 high: full to every edge.

    The skull lines up with the face of the other nose scenes: the eye
    sockets round (234, 262) and (534, 262), the nasal bones down the bridge
    to the crack at (422, 361), the nose's opening below it where the broken
    bone hangs (from y 414 to 590), the upper teeth under the tool tray.
    """
    P = Placed(pen, 384, 512, 1.0, 1.04)
    cr = pen.cr
    film = (0.09, 0.15, 0.27)
    g = cairo.RadialGradient(pen.w / 2, pen.h * 0.42, 80, pen.w / 2, pen.h * 0.42, pen.h * 0.75)
    g.add_color_stop_rgb(0, *lighter(film, 0.18))
    g.add_color_stop_rgb(1, *darker(film, 0.45))
    cr.rectangle(0, 0, pen.w, pen.h)
    cr.set_source(g)
    cr.fill()
    bone_glow = (0.78, 0.88, 1.0)

    def glow(alpha, width):
        cr.set_source_rgba(*bone_glow, alpha)
        cr.set_line_width(width)

    # the soft outline of the face and nose
    P.move(-40, 40)
    P.curve(60, -60, 708, -60, 808, 40)
    glow(0.12, 30)
    cr.stroke()
    P.move(NOSE_X - 34, 230)
    P.curve(NOSE_X - 40, 420, NOSE_X - 110, 560, NOSE_X - 70, 640)
    P.curve(NOSE_X - 30, 670, NOSE_X + 30, 670, NOSE_X + 70, 640)
    P.curve(NOSE_X + 110, 560, NOSE_X + 40, 420, NOSE_X + 34, 230)
    glow(0.15, 10)
    cr.stroke()
    # the skull: brow ridge, eye sockets, cheekbones
    for X in NOSE_EYES:
        P.oval(X, 262, 110, 84)
        cr.set_source_rgba(*darker(film, 0.3), 0.55)
        cr.fill_preserve()
        glow(0.42, 11)
        cr.stroke()
    for side in (-1, 1):
        P.move(NOSE_X + side * 150, 372)
        P.curve(NOSE_X + side * 240, 400, NOSE_X + side * 330, 380, NOSE_X + side * 400, 330)
        glow(0.4, 22)
        cr.stroke()
        P.move(NOSE_X + side * 120, 420)
        P.curve(NOSE_X + side * 150, 560, NOSE_X + side * 190, 640, NOSE_X + side * 260, 700)
        glow(0.22, 16)
        cr.stroke()
    # the nasal bones down the bridge, the right one broken at the crack
    for side in (-1, 1):
        P.move(NOSE_X + side * 14, 190)
        P.curve(NOSE_X + side * 18, 290, NOSE_X + side * 30, 360, NOSE_X + side * 44, 410)
        glow(0.75, 16)
        cr.stroke()
    # the nose's opening, pear shaped, with the septum's faint line
    P.move(NOSE_X, 412)
    P.curve(NOSE_X - 60, 430, NOSE_X - 90, 560, NOSE_X - 62, 616)
    P.curve(NOSE_X - 30, 650, NOSE_X + 30, 650, NOSE_X + 62, 616)
    P.curve(NOSE_X + 90, 560, NOSE_X + 60, 430, NOSE_X, 412)
    cr.set_source_rgba(*darker(film, 0.35), 0.6)
    cr.fill_preserve()
    glow(0.45, 9)
    cr.stroke()
    # the upper jaw and teeth
    P.move(NOSE_X - 250, 690)
    P.curve(NOSE_X - 120, 650, NOSE_X + 120, 650, NOSE_X + 250, 690)
    glow(0.35, 18)
    cr.stroke()
    for i in range(-4, 5):
        X = NOSE_X + i * 44
        P.box(X - 18, 700 + abs(i) * 6, X + 18, 780 + abs(i) * 4, 12)
        cr.set_source_rgba(*bone_glow, 0.3)
        cr.fill()
    # film marks: a letter in the corner and a frame near the edge
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.set_line_width(4)
    cr.rectangle(18, 18, pen.w - 36, pen.h - 36)
    cr.stroke()
    pen.text("R", P.x(700), P.y(110), 44, "white", outline=False)


def nose_mark(pen, name):
    """The pencil's mark down the nose: a dashed line in the middle of its box (the box is the hit area)."""
    cr = pen.cr
    w, h = pen.w, pen.h
    x = w / 2
    cr.move_to(x, h * 0.08)
    cr.line_to(x, h * 0.7)
    cr.set_dash([h * 0.05, h * 0.06])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_source_rgba(*darker(PALETTE["rose"], 0.3), 0.9)
    cr.set_line_width(w * 0.075)
    cr.stroke_preserve()
    cr.set_source_rgb(*PALETTE["rose"])
    cr.set_line_width(w * 0.045)
    cr.stroke()
    cr.set_dash([])


def nose_clean(pen, name):
    """The antiseptic's wet shine down the nose, see-through: the mark shows under it."""
    cr = pen.cr
    w, h = pen.w, pen.h
    pen.ellipse(w / 2, h * 0.42, w * 0.3, h * 0.4)
    g = cairo.RadialGradient(w / 2, h * 0.42, 4, w / 2, h * 0.42, h * 0.4)
    g.add_color_stop_rgba(0, *PALETTE["gel"], 0.35)
    g.add_color_stop_rgba(1, *PALETTE["gel"], 0.0)
    cr.set_source(g)
    cr.fill()
    pen.ellipse(w * 0.4, h * 0.3, w * 0.05, h * 0.16)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.fill()
    for X, Y, r in ((0.65, 0.2, 0.08), (0.3, 0.55, 0.06), (0.62, 0.62, 0.05)):
        pen.star(w * X, h * Y, w * r, w * r * 0.4, 4)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.fill()


def nose_cut(pen, name):
    """The cut down the nose, from a fresh line (2) through the opened wound (4) and back as it heals (3, 1)."""
    cr = pen.cr
    w, h = pen.w, pen.h
    stage = int(name.split("nose_problem")[1].split(".")[0])
    open_ = {2: 0.1, 4: 0.42, 3: 0.28, 1: 0.12}.get(stage, 0.2)
    x = w / 2
    top, bottom = h * 0.04, h * 0.96

    def lens(half):
        cr.new_path()
        cr.move_to(x, top)
        cr.curve_to(x + half, h * 0.3, x + half, h * 0.7, x, bottom)
        cr.curve_to(x - half, h * 0.7, x - half, h * 0.3, x, top)
        cr.close_path()

    lens(w * min(0.5, open_ + 0.2))
    cr.set_source_rgba(*PALETTE["blush"], 0.55)
    cr.fill()
    if stage == 1:
        cr.move_to(x, top)
        cr.line_to(x, bottom)
        cr.set_source_rgba(*PALETTE["wound"], 0.55)
        cr.set_line_width(max(2.0, w * 0.06))
        cr.stroke()
        return
    lens(w * open_)
    cr.set_source_rgb(*PALETTE["wound"])
    cr.fill_preserve()
    cr.set_source_rgb(*darker(PALETTE["wound"], 0.35))
    cr.set_line_width(max(2.0, w * 0.05))
    cr.stroke()
    if open_ > 0.2:
        lens(w * open_ * 0.45)
        cr.set_source_rgb(*darker(PALETTE["wound"], 0.45))
        cr.fill()


def gauze(pen, name):
    """A folded cotton gauze pad, quilted."""
    cr = pen.cr
    w, h = pen.w, pen.h
    m = min(w, h) * 0.1
    pen.rounded(m, m, w - 2 * m, h - 2 * m, min(w, h) * 0.14)
    pen.paint("cotton", width=max(2.0, min(w, h) * 0.03))
    cr.save()
    pen.rounded(m, m, w - 2 * m, h - 2 * m, min(w, h) * 0.14)
    cr.clip()
    step = min(w, h) * 0.18
    k = -h
    while k < w + h:
        cr.move_to(k, 0)
        cr.line_to(k + h, h)
        cr.move_to(k + h, 0)
        cr.line_to(k, h)
        k += step
    cr.set_source_rgba(*PALETTE["steel"], 0.55)
    cr.set_line_width(max(1.0, min(w, h) * 0.012))
    cr.stroke()
    cr.restore()
    pen.rounded(m * 1.8, m * 1.8, w - 3.6 * m, h - 3.6 * m, min(w, h) * 0.1)
    pen.stroke("steel", width=max(1.0, min(w, h) * 0.015), alpha=0.8)


def cream_smear(pen, name):
    """Cream spread along a wound, with a gloss: long along the picture's long side."""
    cr = pen.cr
    w, h = pen.w, pen.h
    pen.rounded(w * 0.1, h * 0.05, w * 0.8, h * 0.9, min(w, h) * 0.4)
    pen.paint("cream", outline=False, shade=False, alpha=0.9)
    pen.rounded(w * 0.1, h * 0.05, w * 0.8, h * 0.9, min(w, h) * 0.4)
    pen.stroke(darker(PALETTE["cream"], 0.15), width=max(2.0, min(w, h) * 0.04))
    if h >= w:
        pen.ellipse(w * 0.38, h * 0.3, w * 0.1, h * 0.18)
    else:
        pen.ellipse(w * 0.3, h * 0.38, w * 0.18, h * 0.1)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.fill()


def gel_smear(pen, name):
    """Ointment laid on the X-ray's crack: a glowing see-through smear that reads on the dark film."""
    cr = pen.cr
    w, h = pen.w, pen.h
    pen.ellipse(w / 2, h / 2, w * 0.46, h * 0.42)
    g = cairo.RadialGradient(w / 2, h / 2, 2, w / 2, h / 2, w * 0.46)
    g.add_color_stop_rgba(0, *PALETTE["mint"], 0.85)
    g.add_color_stop_rgba(1, *PALETTE["mint"], 0.25)
    cr.set_source(g)
    cr.fill()
    pen.ellipse(w * 0.38, h * 0.38, w * 0.12, h * 0.08)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.fill()


def nose_splint(pen, name):
    """The nose support: a padded splint shaped to the bridge of the nose."""
    cr = pen.cr
    w, h = pen.w, pen.h
    cr.move_to(w * 0.5, h * 0.06)
    cr.curve_to(w * 0.66, h * 0.06, w * 0.7, h * 0.4, w * 0.9, h * 0.86)
    cr.curve_to(w * 0.7, h * 0.96, w * 0.3, h * 0.96, w * 0.1, h * 0.86)
    cr.curve_to(w * 0.3, h * 0.4, w * 0.34, h * 0.06, w * 0.5, h * 0.06)
    cr.close_path()
    pen.paint("sky", width=max(2.0, w * 0.035))
    cr.move_to(w * 0.5, h * 0.16)
    cr.curve_to(w * 0.58, h * 0.3, w * 0.64, h * 0.6, w * 0.76, h * 0.8)
    cr.move_to(w * 0.5, h * 0.16)
    cr.curve_to(w * 0.42, h * 0.3, w * 0.36, h * 0.6, w * 0.24, h * 0.8)
    pen.stroke("white", width=max(2.0, w * 0.03), alpha=0.8)


# ------------------------------------------------------------- level 3: lips

LIPS_X = 392


def lips_face(pen, name):
    """The lower face seen close for the lip operation, at the screen's middle in the 0.8 layer (1280 high fills it).

    The lips lie over it at (392, 458) and the moustache's halves at y 346,
    so the nose's tip and nostrils sit above them at the top of the screen,
    the cheeks either side, the chin under the lips and a drape below it,
    behind the tool tray.
    """
    P = Placed(pen, 384, 512, 1.0, 0.8)
    cr = pen.cr
    fill_all(pen, lighter(PALETTE["skin"], 0.1), darker(PALETTE["skin"], 0.04))
    for X in (110, 674):
        P.oval(X, 500, 130, 80)
        pen.paint("blush", outline=False, shade=False, alpha=0.35)
    # the nose above: its tip, wings and nostrils
    for side in (-1, 1):
        P.move(LIPS_X + side * 70, -40)
        P.curve(LIPS_X + side * 76, 40, LIPS_X + side * 96, 110, LIPS_X + side * 112, 160)
        P.stroke("skin_shade", width=12, alpha=0.7)
    P.oval(LIPS_X, 150, 90, 70)
    pen.paint(lighter(PALETTE["skin"], 0.12), outline=False, shade=False)
    P.oval(LIPS_X - 22, 128, 26, 16)
    pen.paint("white", outline=False, shade=False, alpha=0.5)
    for side in (-1, 1):
        P.move(LIPS_X + side * 70, 176)
        P.curve(LIPS_X + side * 150, 150, LIPS_X + side * 160, 240, LIPS_X + side * 96, 246)
        P.stroke("skin_shade", width=10)
        P.oval(LIPS_X + side * 44, 222, 26, 13)
        pen.paint(darker(PALETTE["skin_shade"], 0.35), outline=False, shade=False)
    # the groove from the nose to the lip, and the smile lines
    for side in (-1, 1):
        P.move(LIPS_X + side * 26, 262)
        P.curve(LIPS_X + side * 30, 300, LIPS_X + side * 34, 340, LIPS_X + side * 40, 372)
        P.stroke("skin_shade", width=7, alpha=0.5)
        P.move(LIPS_X + side * 190, 240)
        P.curve(LIPS_X + side * 250, 330, LIPS_X + side * 260, 450, LIPS_X + side * 240, 560)
        P.stroke("skin_shade", width=9, alpha=0.55)
    # the chin's round under the lips
    P.move(LIPS_X - 150, 640)
    P.curve(LIPS_X - 80, 600, LIPS_X + 80, 600, LIPS_X + 150, 640)
    P.stroke("skin_shade", width=8, alpha=0.5)
    # the drape over the neck, under the tool tray
    P.move(-20, 700)
    P.curve(200, 670, 568, 670, 790, 700)
    P.line(790, 1050)
    P.line(-20, 1050)
    cr.close_path()
    pen.paint(lighter(PALETTE["teal"], 0.4), width=5)
    for X in (60, 180, 300, 470, 590, 710):
        P.move(X, 700)
        P.curve(X + 10, 800, X - 10, 900, X + 6, 1030)
        P.stroke(darker(PALETTE["teal"], 0.2), width=5, alpha=0.35)


# ------------------------------------------------------------- level 1: the eye

EYE_X = 385
EYE_LID_Y = 452  # the closed lid's edge, where the lashes hang from


def eye_towel(pen, name):
    """The towel over the face seen close, open round the closed eye: at the middle, 1.3 x 0.8 high (1.04).

    The eye lies under the scene's lines: the marked line at y 436 along the
    lid, the lid's edge at y 452 with the lashes' picture (x 225-645, y
    443-523) hanging from it, between the targets at (139, 446) and
    (586, 458).
    """
    P = Placed(pen, 384, 512, 1.0, 1.04)
    cr = pen.cr
    fill_all(pen, lighter(PALETTE["skin"], 0.12), darker(PALETTE["skin"], 0.03))
    # brow, lid and its crease, the lid's edge, the cheek below
    P.move(170, 300)
    P.curve(260, 236, 520, 228, 640, 292)
    P.stroke("hair", width=26)
    P.move(110, EYE_LID_Y - 8)
    P.curve(200, 300, 570, 300, 660, EYE_LID_Y - 12)
    P.curve(560, EYE_LID_Y + 30, 210, EYE_LID_Y + 30, 110, EYE_LID_Y - 8)
    cr.close_path()
    pen.paint("skin_shade", outline=False, shade=False, alpha=0.5)
    P.move(150, 390)
    P.curve(250, 330, 520, 330, 630, 385)
    P.stroke("skin_shade", width=7)
    P.move(110, EYE_LID_Y - 8)
    P.curve(210, EYE_LID_Y + 30, 560, EYE_LID_Y + 30, 660, EYE_LID_Y - 12)
    P.stroke("ink", width=7)
    P.move(200, 560)
    P.curve(320, 590, 480, 590, 600, 556)
    P.stroke("skin_shade", width=6, alpha=0.6)
    P.oval(560, 640, 120, 60)
    pen.paint("blush", outline=False, shade=False, alpha=0.3)

    # the towel round it, with a hem along the opening and soft folds
    def opening():
        P.oval(EYE_X, 430, 330, 250)

    cr.new_path()
    cr.rectangle(-10, -10, pen.w + 20, pen.h + 20)
    opening()
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.save()
    cr.translate(0, 8)
    cr.set_source_rgba(0, 0, 0, 0.16)
    cr.fill_preserve()
    cr.restore()
    g = cairo.LinearGradient(0, 0, 0, pen.h)
    g.add_color_stop_rgb(0, *lighter(PALETTE["mint"], 0.35))
    g.add_color_stop_rgb(1, *PALETTE["mint"])
    cr.set_source(g)
    cr.fill()
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    opening()
    pen.stroke(darker(PALETTE["mint"], 0.3), width=6)
    P.oval(EYE_X, 430, 350, 270)
    cr.set_dash([14, 10])
    pen.stroke("white", width=3, alpha=0.8)
    cr.set_dash([])
    cr.save()
    cr.rectangle(-10, -10, pen.w + 20, pen.h + 20)
    P.oval(EYE_X, 430, 356, 276)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.clip()
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    for X0, Y0, X1, Y1 in ((0, 120, 120, 0), (0, 760, 140, 980), (768, 160, 640, 0), (768, 760, 630, 990),
                           (300, 0, 340, 150), (420, 1000, 450, 720)):
        P.move(X0, Y0)
        P.curve((2 * X0 + X1) / 3 + 20, (2 * Y0 + Y1) / 3, (X0 + 2 * X1) / 3 - 20, (Y0 + 2 * Y1) / 3, X1, Y1)
        P.stroke(darker(PALETTE["mint"], 0.25), width=6, alpha=0.45)
    cr.restore()


def eye_lashes(pen, name):
    """The lashes hanging from the closed lid's edge along the picture's top: long and uneven (1), trimmed (2), curled with mascara (3)."""
    cr = pen.cr
    w, h = pen.w, pen.h
    stage = int(name.split("eyelash")[1].split(".")[0])
    edge_y = h * 0.1
    count = 15
    for i in range(count):
        t = (i + 0.5) / count
        x = w * (0.04 + 0.92 * t)
        y = edge_y + h * 0.14 * (1 - (2 * t - 1) ** 2)
        out = (t - 0.5) * 2
        if stage == 1:
            length = h * (0.55 + 0.3 * ((i * 7) % 5) / 4)
            width = max(2.0, h * 0.035)
            col = PALETTE["ink"]
        elif stage == 2:
            length = h * 0.22
            width = max(2.0, h * 0.035)
            col = PALETTE["ink"]
        else:
            length = h * 0.62
            width = max(3.0, h * 0.06)
            col = darker(PALETTE["ink"], 0.5)
        cr.move_to(x, y)
        if stage == 3:
            cr.curve_to(x + out * w * 0.01, y + length * 0.6, x + out * w * 0.03, y + length * 0.9,
                        x + out * w * 0.05 + w * 0.012, y + length * 0.8)
        else:
            cr.curve_to(x + out * w * 0.005, y + length * 0.5, x + out * w * 0.015, y + length * 0.8,
                        x + out * w * 0.025, y + length)
        cr.set_source_rgb(*col)
        cr.set_line_width(width)
        cr.stroke()


# ------------------------------------------------------------- the task boards

# Where the game puts each board's ticks, in the board's layer (y up), and
# where the board's centre is: Layers/Injury_Board.cpp for the big boards,
# Level5/PimpleView.cpp and Level6/phase2_Handview.cpp for their own. Each
# tick lands in a box drawn at its place.
def _columns(x, ys, dy=0):
    return [(x, y + dy) for y in ys]


BOARD_TICKS = {
    "Injury_Big_Borad_1": _columns(353, (727, 607, 487, 360)) + _columns(563, (707, 607, 487, 360, 247)),
    "Injury_Big_Borad_2": _columns(503, (707, 607, 487, 360, 247)),
    "Injury_Big_Borad_3": _columns(342, (723, 616, 492, 375, 264)) + [(570, 727), (567, 625), (565, 498), (569, 377)],
    "Injury_Big_Borad_4": [(339, 759), (339, 673), (337, 585), (340, 493), (343, 412), (341, 327), (563, 754),
                           (560, 672), (561, 584), (560, 496), (562, 413), (561, 325), (564, 245)],
    "Injury_Big_Borad_7": [(353, 727), (353, 577), (353, 407), (353, 287), (563, 727), (563, 577), (563, 407),
                           (563, 287)],
    "Injury_Big_Borad_9": _columns(353, (733, 644, 554, 468, 387, 300, 222), 20)
                          + _columns(563, (733, 644, 554, 468, 387, 300, 222), 20),
    "Pimple_remover_treatment_board": _columns(334, (712, 559, 405, 257)) + _columns(562, (712, 559, 405)),
    "Treatmentboard_image": _columns(334, (712, 626, 533, 442, 357)) + _columns(562, (712, 626, 533, 442, 357, 266)),
}
BOARD_TICKS["Injury_Big_Borad_8"] = BOARD_TICKS["Injury_Big_Borad_7"]
# Boards whose ticks are drawn small (0.48 x 0.45 of the 50 x 50 tick).
SMALL_TICK_BOARDS = ("Pimple_remover_treatment_board", "Treatmentboard_image")


def _tools(pattern, numbers):
    return [pattern % k for k in numbers]


# Each board's tasks' tools, one for each place of BOARD_TICKS, in the same
# order: the tick the level gives for a task lands beside its tool.
BOARD_TOOLS = {
    "Injury_Big_Borad_1": ["p1tissueBig.png", "p1syringe.png", "p1pencil_icon.png", "p1towel_icon.png", "p1cotton.png",
                           "laser_icon.png", "p1ointment.png", "scissors_icon.png", "eye-lash-box.png"],
    "Injury_Big_Borad_2": ["syringe.png", "p2_laser_icon.png", "p2_ointmentpanel.png", "p2_pimpals_remover_icon.png",
                           "p2_buds_icon.png"],
    "Injury_Big_Borad_3": ["lipsTissueUse.png", "lipsPanelInjection.png", "lipsPanelMarker.png", "lipsPanelTowel.png",
                           "lipsZoomWaxBox.png", "lipsZoomCotton.png", "lipsZoomKnife.png", "needleThread2.png",
                           "lipsZoomBANDADGE.png"],
    "Injury_Big_Borad_4": ["p1tissueBig.png", "p1syringe.png", "p1pencil_icon.png", "p1towel_icon.png", "cotton_use.png",
                           "knaif_icon.png", "p4scissor_icon.png", "tweezers_icon.png", "ointment_icon.png",
                           "nose_tool.png", "needleThread1.png", "4nose_tool_icon.png", "Bandaids_panel.png"],
    "Injury_Big_Borad_7": _tools("P7_Tool_%d.png", range(2, 10)),
    "Injury_Big_Borad_8": _tools("P8_PanelTool_%d.png", range(1, 9)),
    # the left column ticks 1 to 6 and 8, the right one 7 and 9 to 14 (the
    # second liquid and tool 12's pass tick nothing of their own)
    "Injury_Big_Borad_9": _tools("P9_PanelTool_%d.png", (1, 2, 3, 4, 5, 6, 8, 7, 10, 11, 13, 14, 16, 15)),
    # level 5 ticks the tube as the scanner's turn begins; the cleaning swab has no tick
    "Pimple_remover_treatment_board": _tools("PV_PanelTool_%d.png", (7, 9, 5, 4, 8, 3, 2)),
    # level 6: the two tongs share a tick
    "Treatmentboard_image": _tools("phase2_panel_tool_%d.png", (1, 3, 4, 5, 2, 6, 8, 10, 9, 12, 11)),
}


def _place_picture(pen, tp, cx, cy, max_w, max_h):
    cr = pen.cr
    scale = min(max_w / tp.w, max_h / tp.h)
    cr.save()
    cr.translate(cx - tp.w * scale / 2, cy - tp.h * scale / 2)
    cr.scale(scale, scale)
    cr.set_source_surface(tp.surface, 0, 0)
    cr.paint()
    cr.restore()


def task_board(pen, name, picture=None):
    """A clipboard with a tick box at every place the level's ticks land, each after its task's tool."""
    cr = pen.cr
    w, h = pen.w, pen.h
    key = name.rsplit(".", 1)[0]
    places = BOARD_TICKS.get(key)
    if places is None:  # a board no level opens: two columns of five
        places = _columns(334, (712, 596, 480, 364, 248)) + _columns(562, (712, 596, 480, 364, 248))
    left = SCREEN_W / 2 - w / 2
    boxes = [(x - left, h / 2 - (y - SCREEN_H / 2)) for x, y in places]
    box = 30 if key in SMALL_TICK_BOARDS else 50
    line = 5
    # the board, its paper and clip
    pen.rounded(6, 16, w - 12, h - 22, 30)
    pen.paint("wood", width=line)
    pen.rounded(24, 44, w - 48, h - 66, 16)
    pen.paint("paper", width=line * 0.8)
    pen.rounded(w * 0.3, 2, w * 0.4, 52, 14)
    pen.paint("steel", width=line * 0.8)
    top = min(v for _, v in boxes)
    pen.text("TASKS", w / 2, max(76, min(96, top - box * 0.5 - 22)), 34, "rose")
    # one row per tick: a bullet, the task's line, the box
    columns = []  # the columns' x, ticks a few points apart sharing one
    for u in sorted(u for u, _ in boxes):
        if not columns or u - columns[-1] > 40:
            columns.append(u)
    tools = BOARD_TOOLS.get(key, [])
    for row, (u, v) in enumerate(boxes):
        k = max(i for i, c in enumerate(columns) if c <= u + 40)
        start = 52 if k == 0 else (columns[k - 1] + box * 0.5 + 22)
        end = u - box * 0.5 - 14
        tp = picture(tools[row]) if picture and row < len(tools) else None
        if tp is not None:  # the task's tool, on a round spot, beside its box
            room = min(end - start, 120)
            cx = end - room / 2
            tall = 80 if box > 40 else 72
            pen.ellipse(cx, v, room * 0.48, tall * 0.5)
            pen.paint(lighter(PALETTE["sky"], 0.55), outline=False, shade=False)
            _place_picture(pen, tp, cx, v, room * 0.9, tall)
            if cx - room / 2 - start > 40:
                cr.move_to(start + 6, v + 2)
                cr.line_to(cx - room / 2 - 6, v + 2)
                cr.set_dash([8, 6])
                pen.stroke("steel_dark", width=3)
                cr.set_dash([])
        elif end - start > 30:
            pen.ellipse(start + 6, v, 7, 7)
            pen.paint(["rose", "teal", "orange", "purple", "blue", "green"][int(v) % 6], outline=False, shade=False)
            cr.move_to(start + 22, v + 2)
            cr.line_to(end, v + 2)
            cr.set_dash([8, 6])
            pen.stroke("steel_dark", width=3)
            cr.set_dash([])
        pen.rounded(u - box / 2, v - box / 2, box, box, box * 0.22)
        pen.paint("white", width=max(2.5, box * 0.07))


# ------------------------------------------------------------- level 7: the brow

BROWS = (192, 522)  # the zoomed brows' pictures, at y 394 on screen
BROW_FACE_X = 357   # the face's middle, between them


def brow_zoom_back(pen, name):
    """The upper face seen close for the brow operation, at the middle, 1.3 x 0.8 high (1.04): fills the screen.

    Hair at the top, the forehead, the brows' places at y 394 (their own
    pictures lie there), the closed eyes under them at y 478 and the gown
    under the tool tray; the lower face's features lie over it from y 545.
    """
    P = Placed(pen, 384, 512, 1.0, 1.04)
    cr = pen.cr
    fill_all(pen, lighter(PALETTE["skin"], 0.12), PALETTE["skin"])
    P.move(-40, -20)
    P.line(808, -20)
    P.line(808, 150)
    P.curve(700, 90, 560, 60, BROW_FACE_X + 60, 120)
    P.curve(BROW_FACE_X + 20, 80, BROW_FACE_X - 20, 80, BROW_FACE_X - 60, 120)
    P.curve(150, 60, 20, 100, -40, 170)
    cr.close_path()
    pen.paint("hair", width=5)
    for X in (40, 150, 260, 470, 590, 700):
        P.move(X, 0)
        P.curve(X + 8, 40, X + 20, 70, X + 26, 96)
        P.stroke(darker(PALETTE["hair"], 0.2), width=4, alpha=0.6)
    for X in BROWS:
        closed_eye(P, X, 478, 100)
    P.move(BROW_FACE_X - 26, 430)
    P.curve(BROW_FACE_X - 30, 480, BROW_FACE_X - 32, 520, BROW_FACE_X - 36, 560)
    P.stroke("skin_shade", width=8, alpha=0.6)
    P.move(BROW_FACE_X + 26, 430)
    P.curve(BROW_FACE_X + 30, 480, BROW_FACE_X + 32, 520, BROW_FACE_X + 36, 560)
    P.stroke("skin_shade", width=8, alpha=0.6)
    # the gown at the bottom, under the tool tray
    P.move(-20, 985)
    P.curve(200, 955, 560, 955, 790, 985)
    P.line(790, 1050)
    P.line(-20, 1050)
    cr.close_path()
    pen.paint("blue", width=5)


def brow_zoom_face(pen, name):
    """The lower face under the zoomed brows, at layer (428, 70) (screen y 866, 0.8 high): from y 545 down.

    Clear but for its features, on the upper face's skin: the nose down the
    middle at x 357, the cheeks and the smile above the tool tray.
    """
    P = Placed(pen, 428, squeezed(70), 1.0, 0.8)
    X = BROW_FACE_X
    for side in (-1, 1):
        P.move(X + side * 36, 540)
        P.curve(X + side * 42, 580, X + side * 56, 620, X + side * 64, 650)
        P.stroke("skin_shade", width=9, alpha=0.7)
    P.oval(X, 664, 62, 40)
    pen.paint(lighter(PALETTE["skin"], 0.1), outline=False, shade=False)
    P.oval(X - 14, 652, 16, 10)
    pen.paint("white", outline=False, shade=False, alpha=0.5)
    for side in (-1, 1):
        P.move(X + side * 46, 676)
        P.curve(X + side * 92, 660, X + side * 96, 710, X + side * 58, 716)
        P.stroke("skin_shade", width=7)
        P.oval(X + side * 28, 704, 16, 8)
        pen.paint(darker(PALETTE["skin_shade"], 0.35), outline=False, shade=False)
    for cx in (170, 570):
        P.oval(cx, 660, 86, 54)
        pen.paint("blush", outline=False, shade=False, alpha=0.4)
    P.move(X - 90, 770)
    P.curve(X - 40, 810, X + 40, 810, X + 90, 770)
    P.stroke("lips", width=10)


def single_brow(pen, name):
    """One brow across its picture, thicker at its inner end (towards the nose)."""
    cr = pen.cr
    w, h = pen.w, pen.h
    inner_left = "Right" in name
    pts = [(0.06, 0.72), (0.35, 0.22), (0.7, 0.18), (0.95, 0.6)]
    if inner_left:
        pts = [(1 - u, v) for u, v in pts]
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = [(u * w, v * h) for u, v in pts]
    for width, col in ((h * 0.34, darker(PALETTE["hair"], 0.25)), (h * 0.26, PALETTE["hair"])):
        cr.move_to(x0, y0)
        cr.curve_to(x1, y1, x2, y2, x3, y3)
        cr.set_source_rgb(*col)
        cr.set_line_width(width)
        cr.stroke()
    for i in range(12):
        t = (i + 0.5) / 12
        x = x0 + (x3 - x0) * t
        y = min(y0, y3) - h * 0.2 * math.sin(math.pi * t) + h * 0.12
        cr.move_to(x - w * 0.012, y + h * 0.12)
        cr.line_to(x + w * 0.02 * (1 if not inner_left else -1), y - h * 0.08)
        cr.set_source_rgba(*darker(PALETTE["hair"], 0.35), 0.6)
        cr.set_line_width(max(1.5, h * 0.03))
        cr.stroke()


def brow_tuft(pen, name):
    """A cut tuft of brow hair: a few short strokes."""
    cr = pen.cr
    w, h = pen.w, pen.h
    for i in range(5):
        x = w * (0.2 + 0.15 * i)
        cr.move_to(x, h * 0.8)
        cr.curve_to(x + w * 0.02, h * 0.55, x + w * 0.06, h * 0.35, x + w * 0.1, h * 0.2)
        cr.set_source_rgb(*PALETTE["hair"])
        cr.set_line_width(max(2.0, h * 0.1))
        cr.stroke()


def inside_view(pen, name):
    """The magnified look under the brow's skin: a round lens frame, the brow bone inside (the crack lies on it)."""
    cr = pen.cr
    w, h = pen.w, pen.h
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    pen.ellipse(cx, cy, r, r)
    g = cairo.RadialGradient(cx, cy - r * 0.2, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, *lighter(PALETTE["paper"], 0.3))
    g.add_color_stop_rgb(0.7, *PALETTE["cream"])
    g.add_color_stop_rgb(1, *PALETTE["blush"])
    cr.set_source(g)
    cr.fill()
    for i in range(6):  # the bone's grain
        a = -0.6 + i * 0.25
        cr.move_to(cx - r * 0.8, cy + r * (a - 0.1))
        cr.curve_to(cx - r * 0.3, cy + r * (a - 0.25), cx + r * 0.3, cy + r * (a + 0.05), cx + r * 0.8, cy + r * (a - 0.1))
        cr.set_source_rgba(*darker(PALETTE["cream"], 0.15), 0.6)
        cr.set_line_width(3)
        cr.stroke()
    pen.ellipse(cx, cy, r, r)
    pen.stroke("steel_dark", width=r * 0.12)
    pen.ellipse(cx, cy, r * 1.04, r * 1.04)
    pen.stroke("ink", width=4)
    pen.ellipse(cx, cy, r * 0.9, r * 0.9)
    pen.stroke("white", width=3, alpha=0.5)
    pen.gloss(cx - r * 0.45, cy - r * 0.5, r * 0.16, r * 0.09, 0.6)


# ------------------------------------------------------------- level 8: the hip

# The recovery calendar's day cells, in the layer (y up): Level8/Phase8HipSurgery.cpp.
CALENDAR_CENTRE = (372, 571)
CALENDAR_DAYS = [(292, 632), (372, 632), (452, 632), (532, 632), (603, 632), (139, 584), (213, 584), (292, 584),
                 (372, 584), (454, 584), (531, 584), (603, 584), (139, 534), (213, 534)]


def calendar_page(pen, name):
    """A month page: the day marker (70 x 46) steps through the fourteen days' cells where the scene puts it."""
    cr = pen.cr
    w, h = pen.w, pen.h
    if "REct" in name or "Rect" in name:  # the day marker
        pen.rounded(3, 3, w - 6, h - 6, 10)
        cr.set_source_rgba(*PALETTE["yellow"], 0.55)
        cr.fill_preserve()
        pen.stroke("orange", width=4)
        return
    left, top = CALENDAR_CENTRE[0] - w / 2, CALENDAR_CENTRE[1] + h / 2
    days = [(x - left, top - y) for x, y in CALENDAR_DAYS]
    cols = [u for u, _ in days[5:12]]  # the second week holds all seven
    rows = sorted({round(v) for _, v in days})
    step = rows[1] - rows[0]
    pen.rounded(4, 8, w - 8, h - 12, 18)
    pen.paint("white", width=5)
    pen.rounded(4, 8, w - 8, rows[0] - 52, 18)
    pen.paint("red", width=5)
    for u in (w * 0.25, w * 0.75):
        pen.rounded(u - 10, 0, 20, 34, 8)
        pen.paint("steel", width=3)
    pen.text("RECOVERY", w / 2, (8 + rows[0] - 44) / 2 + 4, 26, "white")
    for k, u in enumerate(cols):
        pen.text("SMTWTFS"[k], u, rows[0] - 30, 18, "steel_dark", outline=False)
    number = 1
    for r in range(5):
        v = rows[0] + r * step
        if v + 20 > h - 6:
            break
        for k, u in enumerate(cols):
            if r == 0 and k < 7 - 5:  # the first week's five days end the row
                continue
            if r == 0:
                u = days[k - 2][0]
            if number > 30:
                break
            pen.rounded(u - 32, v - 20, 64, 40, 8)
            pen.paint("paper" if number > 14 else lighter(PALETTE["mint"], 0.6), width=2.5)
            pen.text(str(number), u, v, 20, "ink", outline=False)
            number += 1


def hip_body(pen, name):
    """The girl lying on the table, head to the left, seen from the side: the gown over her body, her hip and thigh bare.

    The blankets cover her left of x 116 and right of x 470; between them the
    hip shows, round the wound at (256, 536).
    """
    cr = pen.cr
    w, h = pen.w, pen.h

    def outline():
        cr.new_path()
        cr.move_to(0, h * 0.3)
        cr.curve_to(w * 0.18, h * 0.24, w * 0.26, h * 0.08, w * 0.42, h * 0.1)
        cr.curve_to(w * 0.6, h * 0.12, w * 0.75, h * 0.3, w, h * 0.34)
        cr.line_to(w, h * 0.8)
        cr.curve_to(w * 0.7, h * 0.84, w * 0.4, h * 0.92, w * 0.2, h * 0.88)
        cr.curve_to(w * 0.1, h * 0.86, w * 0.04, h * 0.84, 0, h * 0.84)
        cr.close_path()

    outline()
    pen.paint("skin", width=5)
    cr.save()
    outline()
    cr.clip()
    # the gown over the body, down to its hem
    cr.move_to(-10, -10)
    cr.line_to(w * 0.2, -10)
    cr.curve_to(w * 0.24, h * 0.3, w * 0.16, h * 0.6, w * 0.22, h + 10)
    cr.line_to(-10, h + 10)
    cr.close_path()
    pen.paint("blue", width=5)
    for i in range(12):
        pen.ellipse(w * (0.03 + (i % 3) * 0.06), h * (0.3 + (i // 3) * 0.15), 6, 6)
        cr.set_source_rgba(1, 1, 1, 0.6)
        cr.fill()
    # shorts over the top of the thigh
    cr.move_to(w * 0.55, -10)
    cr.curve_to(w * 0.6, h * 0.4, w * 0.58, h * 0.7, w * 0.62, h + 10)
    cr.line_to(w + 10, h + 10)
    cr.line_to(w + 10, -10)
    cr.close_path()
    pen.paint("mint", width=5)
    cr.restore()
    # the hip's round and the knee far right, in soft shade
    cr.move_to(w * 0.3, h * 0.5)
    cr.curve_to(w * 0.36, h * 0.3, w * 0.46, h * 0.3, w * 0.5, h * 0.46)
    pen.stroke("skin_shade", width=8, alpha=0.7)


# ------------------------------------------------------------- level 9: the eyes

P9_EYES = (216, 542)
P9_EYE_Y = squeezed(676)  # 381: where the lashes, lids, drops and red parts go


def open_eye(P, X, Y, rx, ry):
    pen, cr = P.pen, P.cr

    def shape():
        P.move(X - rx, Y)
        P.curve(X - rx * 0.5, Y - ry * 1.35, X + rx * 0.5, Y - ry * 1.35, X + rx, Y)
        P.curve(X + rx * 0.5, Y + ry * 1.25, X - rx * 0.5, Y + ry * 1.25, X - rx, Y)
        cr.close_path()

    shape()
    pen.paint("white", outline=False, shade=False)
    cr.save()
    shape()
    cr.clip()
    P.oval(X, Y + ry * 0.05, ry * 0.95, ry * 0.95)
    pen.paint("iris", outline=False)
    P.oval(X, Y + ry * 0.05, ry * 0.45, ry * 0.45)
    pen.paint("ink", outline=False, shade=False)
    P.oval(X - ry * 0.3, Y - ry * 0.3, ry * 0.2, ry * 0.2)
    pen.paint("white", outline=False, shade=False, alpha=0.9)
    cr.restore()
    shape()
    P.stroke("ink", width=5)


def eye_face(pen, name):
    """The girl's face for the eye operation, at layer (380, 165) (screen y 790, 0.8 high): from y 190 down.

    Her open eyes are drawn in it at (216, 381) and (542, 381), where the
    scene lays the lashes, the closed lids, the drops and the red parts;
    her lips' picture lies at y 615.
    """
    P = Placed(pen, 380, squeezed(165), 1.0, 0.8)
    cr = pen.cr
    # hair behind, pigtails
    P.box(70, 260, 690, 900, 200)
    pen.paint("hair", width=5)
    for X in (40, 720):
        P.oval(X, 620, 60, 170)
        pen.paint("hair", width=5)
        P.move(X - 50, 430)
        P.line(X + 50, 490)
        P.line(X + 50, 430)
        P.line(X - 50, 490)
        cr.close_path()
        pen.paint("pink", width=4)
    # neck and gown, behind the tool tray
    P.box(300, 820, 460, 1000, 30)
    pen.paint("skin", width=5)
    P.box(40, 930, 720, 1500, 120)
    pen.paint("blue", width=5)
    P.move(300, 930)
    P.line(460, 930)
    P.line(380, 1010)
    cr.close_path()
    pen.paint("white", width=4)
    # ears and the face
    for X in (92, 668):
        P.oval(X, 450, 40, 60)
        pen.paint("skin", width=5)
    P.oval(380, 530, 300, 335)
    pen.paint("skin", width=5)
    for X in (170, 590):
        P.oval(X, 490, 56, 26)
        pen.paint("blush", outline=False, shade=False, alpha=0.6)
    # fringe over the forehead, above the brows, and the hair over the top of the head
    P.move(95, 380)
    P.curve(50, 40, 710, 40, 665, 380)
    P.curve(620, 280, 520, 250, 440, 250)
    P.curve(420, 270, 380, 275, 340, 262)
    P.curve(260, 250, 150, 280, 95, 380)
    cr.close_path()
    pen.paint("hair", width=5)
    for X in P9_EYES:
        P.move(X - 72, 300)
        P.curve(X - 30, 276, X + 30, 276, X + 72, 298)
        P.stroke("hair", width=14)
        open_eye(P, X, P9_EYE_Y, 84, 40)
    P.move(362, 512)
    P.curve(372, 526, 390, 526, 398, 512)
    P.stroke("skin_shade", width=6)


def eye_face_lashes(pen, name):
    """The lashes over both open eyes, at (378, 703): the eyes at x 216 and 542, the lids' top at the picture's middle."""
    cr = pen.cr
    w, h = pen.w, pen.h
    for X in P9_EYES:
        x = w / 2 + (X - 378)
        for i in range(6):
            a = math.pi * (0.12 + 0.76 * i / 5)
            x0 = x - math.cos(a) * 80
            y0 = h * 0.78 - math.sin(a) * h * 0.42
            cr.move_to(x0, y0)
            cr.line_to(x0 - math.cos(a) * 20, y0 - math.sin(a) * h * 0.32)
            cr.set_source_rgb(*PALETTE["ink"])
            cr.set_line_width(5)
            cr.stroke()
