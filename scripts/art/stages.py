"""Pictures of a progression: each stage looks like what its step did.

A cut opens and is stitched shut a stitch at a time, lips fill out after the
injection, the X-ray shows the broken bone and then the bone set. The stage
is read from the number in the picture's name.
"""

import math
import re

from art.style import PALETTE, darker, lighter


def stage_of(name, default=1):
    found = re.findall(r"(\d+)", name)
    return int(found[-1]) if found else default


# ----------------------------------------------------------------- a cut

def cut(pen, open_, stitches=0, halo=True):
    """A cut along the picture's long side: `open_` its gap (a fraction of the short side), crossed by `stitches`."""
    cr = pen.cr
    w, h = pen.w, pen.h
    turned = h > w
    if turned:  # draw along x, then stand it up
        cr.save()
        cr.translate(w, 0)
        cr.rotate(math.pi / 2)
        w, h = h, w
    L, S = w, h
    x0, x1, y = L * 0.06, L * 0.94, S / 2
    if halo:
        pen.ellipse(L / 2, y, L * 0.48, S * 0.46)
        pen.paint("blush", outline=False, shade=False, alpha=0.55)
    gap = max(S * 0.05, S * open_)
    cr.move_to(x0, y)
    cr.curve_to(L * 0.3, y - gap, L * 0.7, y - gap, x1, y)
    cr.curve_to(L * 0.7, y + gap, L * 0.3, y + gap, x0, y)
    cr.close_path()
    pen.paint("wound", width=max(1.5, S * 0.06), alpha=1.0)
    if open_ > 0.2:
        pen.ellipse(L / 2, y, L * 0.3, gap * 0.45)
        pen.paint(darker(PALETTE["wound"], 0.4), outline=False, shade=False)
    n = stitches
    for i in range(n):
        u = x0 + (x1 - x0) * (i + 1) / (n + 1) if n < 4 else x0 + (x1 - x0) * (0.14 + 0.72 * i / (n - 1))
        top, bottom = y - S * 0.36, y + S * 0.36
        pen.line_between([(u - S * 0.08, top), (u + S * 0.08, bottom)], "white", max(4.0, S * 0.2))
        pen.line_between([(u - S * 0.08, top), (u + S * 0.08, bottom)], "navy", max(2.5, S * 0.11))
        for end in ((u - S * 0.08, top), (u + S * 0.08, bottom)):
            pen.ellipse(end[0], end[1], max(1.5, S * 0.06), max(1.5, S * 0.06))
            pen.paint("navy", outline=False, shade=False)
    if turned:
        cr.restore()


def lip_cut(pen, name):
    """The lip's cut: open (1), then one stitch more at each stage to four (5).

    The cream lies over the cut at the stitching's start and shrinks away a
    stitch at a time: a see-through smear, the cut showing beneath it.
    """
    if "Cream" in name:
        w, h = pen.w, pen.h
        pen.rounded(w * 0.04, h * 0.1, w * 0.92, h * 0.8, h * 0.4)
        pen.paint("cream", outline=False, shade=False, alpha=0.42)
        pen.ellipse(w * 0.3, h * 0.36, w * 0.12, h * 0.14)
        pen.paint("white", outline=False, shade=False, alpha=0.6)
        return
    k = stage_of(name)
    cut(pen, max(0.08, 0.34 - (k - 1) * 0.065), k - 1)


def brow_cut(pen, name):
    """The brow's cut in the zoomed view: open (1) and stitched one stitch a stage to four (5)."""
    k = stage_of(name)
    cut(pen, max(0.08, 0.3 - (k - 1) * 0.055), k - 1)


def finger_cut(pen, name):
    """The finger's cut: widened by the tongs (1 to 3), then stitched (stitch picture 1, 3, 5, 7: one to four stitches)."""
    k = stage_of(name)
    if "stich" in name:
        cut(pen, max(0.1, 0.34 - k * 0.03), (k + 1) // 2)
    else:
        cut(pen, 0.12 + (k - 1) * 0.12)


# ----------------------------------------------------------------- lips

def lips(pen, name):
    """Lips; the zoomed lips after the injection fill out (1 thin and pale, 3 full)."""
    k = stage_of(name, 3) if re.search(r"Zoom_?Lips\d", name) else 3
    cr = pen.cr
    w, h = pen.w, pen.h
    mx, my = w * 0.1, h * (0.1 + (3 - k) * 0.09)
    X = lambda u: mx + u * (w - 2 * mx)  # noqa: E731
    Y = lambda v: my + v * (h - 2 * my)  # noqa: E731
    colour = {1: lighter(PALETTE["lips"], 0.35), 2: lighter(PALETTE["lips"], 0.15)}.get(k, PALETTE["lips"])
    cr.move_to(X(0), Y(0.5))
    cr.curve_to(X(0.2), Y(0.0), X(0.4), Y(0.1), X(0.5), Y(0.22))
    cr.curve_to(X(0.6), Y(0.1), X(0.8), Y(0.0), X(1), Y(0.5))
    cr.curve_to(X(0.8), Y(1.0), X(0.2), Y(1.0), X(0), Y(0.5))
    cr.close_path()
    pen.paint(colour)
    pen.line_between([(X(0.05), Y(0.5)), (X(0.5), Y(0.58)), (X(0.95), Y(0.5))], "ink", pen.line * 0.7)
    if k >= 2:
        pen.gloss(X(0.32), Y(0.72), (w - 2 * mx) * 0.08 * (k - 1) / 2, (h - 2 * my) * 0.06, 0.5)


# ----------------------------------------------------------------- level 6's X-ray

def xray_film(pen, name):
    """The X-ray of the hand: an empty lit screen, the hand's bones with the crack, the gap opened, the bone set."""
    cr = pen.cr
    w, h = pen.w, pen.h
    pen.rounded(w * 0.03, h * 0.03, w * 0.94, h * 0.94, w * 0.06)
    pen.paint(darker(PALETTE["navy"], 0.45), width=max(3.0, w * 0.02))
    pen.rounded(w * 0.07, h * 0.06, w * 0.86, h * 0.88, w * 0.04)
    cr.set_source_rgba(*lighter(PALETTE["navy"], 0.1), 0.6)
    cr.fill()
    if "screen" in name:  # nothing on it yet
        for i in range(1, 6):
            pen.line_between([(w * 0.1, h * i / 6), (w * 0.9, h * i / 6)], "sky", 1.5, alpha=0.25)
        return
    glow = (0.86, 0.93, 1.0)
    # the hand's outline, faint
    pen.rounded(w * 0.22, h * 0.58, w * 0.56, h * 0.36, w * 0.14)
    cr.set_source_rgba(*glow, 0.12)
    cr.fill()
    fingers = [(0.3, 0.2), (0.43, 0.12), (0.56, 0.14), (0.68, 0.24)]
    hurt = 1  # the finger the level treats
    k = 0 if "xray_hand" in name else stage_of(name)  # 0 broken, 1 the gap opened, 2 set
    for i, (u, top) in enumerate(fingers):
        pen.rounded(w * (u - 0.055), h * top, w * 0.11, h * (0.66 - top), w * 0.05)
        cr.set_source_rgba(*glow, 0.14)
        cr.fill()
        bones = [(top + 0.02, top + 0.12), (top + 0.14, top + 0.3), (top + 0.32, 0.62), (0.64, 0.86)]
        for j, (a, b) in enumerate(bones):
            dx, dy = 0.0, 0.0
            if i == hurt and j == 1 and k < 2:
                dx, dy = 0.035 + 0.03 * k, -0.02 * k  # the broken piece out of line
            pen.rounded(w * (u - 0.03 + dx), h * (a + dy), w * 0.06, h * (b - a), w * 0.03)
            cr.set_source_rgba(*glow, 0.92)
            cr.fill_preserve()
            pen.stroke(darker(PALETTE["sky"], 0.2), width=1.5, alpha=0.8)
        if i == hurt:
            u0, v0 = u, top + 0.23
            pts = [(w * (u0 - 0.06), h * v0), (w * (u0 - 0.02), h * (v0 + 0.025)), (w * (u0 + 0.015), h * (v0 - 0.02)),
                   (w * (u0 + 0.06), h * (v0 + 0.012))]
            if k < 2:  # the crack, ringed so it shows at a glance
                pen.ellipse(w * u0, h * v0, w * 0.1, h * 0.06)
                pen.stroke("red", width=max(2.0, w * 0.01), alpha=0.8)
                pen.line_between(pts, "white", max(5.0, w * 0.03))
                pen.line_between(pts, "red", max(3.0, w * 0.02))
            else:
                pen.line_between(pts, "yellow", max(1.5, w * 0.008), alpha=0.6)
    # the thumb, low on the left
    cr.save()
    cr.translate(w * 0.2, h * 0.68)
    cr.rotate(-0.7)
    for a, b in ((-0.16, -0.06), (-0.04, 0.08)):
        pen.rounded(-w * 0.03, h * a, w * 0.06, h * (b - a), w * 0.03)
        cr.set_source_rgba(*glow, 0.9)
        cr.fill()
    cr.restore()
    if k == 2:  # a tick of "set"
        pen.line_between([(w * 0.72, h * 0.12), (w * 0.78, h * 0.18), (w * 0.88, h * 0.06)], "green", max(3.0, w * 0.03))
