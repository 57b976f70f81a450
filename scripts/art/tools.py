"""Tools as the hand holds them.

A picture shown while a tool is dragged is placed by the scene at a fixed
offset from the finger, and the scene tests a probe at another offset. `held`
draws a tool so that its working end lies on the probe and its grip runs back
through the finger: the row gives both points in the picture's own pixels
(x right, y down), as the scene's placement puts them.
"""

import math

from art.style import Pen


class _Inset(Pen):
    """A pen drawing into part of another pen's picture, through its transform."""

    def __init__(self, outer, w, h):  # noqa: super().__init__ would make a surface of its own
        self.w, self.h = w, h
        self.surface, self.cr = outer.surface, outer.cr
        self.line = min(max(1.5, min(w, h) * 0.035), 6.0)


def _ends(fn, aspect, name):
    """The working end and the grip's far end of `fn` drawn upright, in fractions of its picture."""
    w, h = max(8, int(round(200 * aspect))), 200
    pen = Pen(w, h)
    fn(pen, name)
    tx, ty = pen.working_point
    f = pen.frame
    bx, by = f.x(fn.back[0]), f.y(fn.back[1])
    return (tx / w, ty / h), (bx / w, by / h)


def held(fn, tip, grip, length=None, reach=1.35, shortest=110.0):
    """`fn` drawn with its working end at `tip` and held at `grip` (picture pixels):
    the tool runs from the tip through the grip, `length` long (else `reach`
    times their distance, at least `shortest`), cut short at the picture's edge."""

    def drawn(pen, name):
        aspect = fn.aspect
        (tu, tv), (bu, bv) = _ends(fn, aspect, name)
        dx, dy = grip[0] - tip[0], grip[1] - tip[1]
        span = math.hypot(dx, dy)
        ux, uy = (dx / span, dy / span) if span > 1e-6 else (0.0, -1.0)
        run = length if length is not None else max(span * reach, shortest)
        for c, d, size in ((tip[0], ux, pen.w), (tip[1], uy, pen.h)):  # stay inside the picture
            if d > 1e-9:
                run = min(run, (size - 1 - c) / d)
            elif d < -1e-9:
                run = min(run, (1 - c) / d)
        run = max(run, 8.0)
        # the drawing's height that makes its back-to-tip run `length` long
        ru, rv = (tu - bu) * aspect, tv - bv
        h = run / max(math.hypot(ru, rv), 1e-6)
        w = h * aspect
        cr = pen.cr
        cr.save()
        back = (tip[0] + ux * run, tip[1] + uy * run)
        want = math.atan2(tip[1] - back[1], tip[0] - back[0])
        have = math.atan2(rv * h, ru * h)
        cr.translate(*back)
        cr.rotate(want - have)
        cr.translate(-bu * w, -bv * h)
        inset = _Inset(pen, w, h)
        inset.working_point = None
        fn(inset, name)
        pen.working_point = inset.working_point
        cr.restore()

    drawn.__name__ = "held_" + fn.__name__
    drawn.__doc__ = fn.__doc__
    return drawn



# ------------------------------------------------------------ tools of their own
# Tools a child should tell apart from their look-alikes on the same tray.

from art.drawings import Frame, accent  # noqa: E402
from art.points import working_end  # noqa: E402
from art.style import PALETTE, darker  # noqa: E402


@working_end(0.5, 1.0, 0.2)
def marker_pen(pen, name):
    """A skin marker: a round purple body, a white clip, a felt point."""
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.3, 0.0, 0.7, 0.8, 0.4)
    pen.paint("purple")
    f.box(0.62, 0.05, 0.78, 0.35, 0.3)
    pen.paint("white")
    f.box(0.3, 0.55, 0.7, 0.62, 0.02)
    pen.paint("white", outline=False)
    f.poly([(0.34, 0.8), (0.66, 0.8), (0.56, 0.95), (0.44, 0.95)])
    pen.paint("steel")
    f.oval(0.5, 0.97, 0.06, 0.03)
    pen.paint("purple", outline=False)


@working_end(0.5, 0.86, 0.35)
def trephine(pen, name):
    """A round cutter: a handle ending in a steel ring that marks a circle."""
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.4, 0.0, 0.6, 0.6, 0.3)
    pen.paint("teal")
    f.box(0.46, 0.58, 0.54, 0.74, 0.02)
    pen.paint("steel")
    f.oval(0.5, 0.86, 0.4, 0.12)
    pen.stroke("steel_dark", width=pen.line * 2.2)
    f.oval(0.5, 0.86, 0.4, 0.12)
    pen.stroke("steel", width=pen.line * 0.9)


@working_end(0.62, 1.0, 0.25)
def crescent_knife(pen, name):
    """A crescent knife: an orange grip and a blade curved like a new moon."""
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.36, 0.0, 0.64, 0.5, 0.3)
    pen.paint("orange")
    for v in (0.12, 0.22, 0.32):
        f.line([(0.38, v), (0.62, v)], darker(PALETTE["orange"], 0.3), width=pen.line * 0.6)
    f.box(0.45, 0.5, 0.55, 0.66, 0.02)
    pen.paint("steel")
    cr = pen.cr
    cr.move_to(f.x(0.42), f.y(0.66))
    cr.curve_to(f.x(0.1), f.y(0.8), f.x(0.3), f.y(1.0), f.x(0.62), f.y(1.0))
    cr.curve_to(f.x(0.4), f.y(0.9), f.x(0.45), f.y(0.75), f.x(0.58), f.y(0.66))
    cr.close_path()
    pen.paint("steel")


@working_end(0.5, 1.0, 0.22)
def lancet(pen, name):
    """A diamond knife: a slim green grip and a small spear-shaped blade."""
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.4, 0.0, 0.6, 0.62, 0.3)
    pen.paint("green")
    f.box(0.38, 0.5, 0.62, 0.6, 0.05)
    pen.paint("steel_dark")
    f.box(0.47, 0.6, 0.53, 0.78, 0.02)
    pen.paint("steel")
    f.poly([(0.5, 0.76), (0.64, 0.88), (0.5, 1.0), (0.36, 0.88)])
    pen.paint("glass")


@working_end(0.5, 1.0, 0.3)
def cannula(pen, name):
    """A rinsing bulb: a soft blue bulb and a long bent cannula."""
    f = Frame(pen, along=True, margin=0.06)
    f.oval(0.5, 0.2, 0.42, 0.2)
    pen.paint("blue")
    pen.gloss(f.x(0.38), f.y(0.14), f.s(0.08), f.s(0.05))
    f.box(0.4, 0.38, 0.6, 0.46, 0.02)
    pen.paint("white")
    f.line([(0.5, 0.46), (0.5, 0.9), (0.5, 1.0)], "steel_dark", width=max(2.0, pen.line * 1.1))


@working_end(0.5, 0.6, 0.45)
def speculum(pen, name):
    """A lid speculum: a springy wire loop with two round blades that hold the lids open."""
    f = Frame(pen, along=True, margin=0.06)
    cr = pen.cr
    cr.move_to(f.x(0.15), f.y(0.9))
    cr.curve_to(f.x(0.05), f.y(0.2), f.x(0.95), f.y(0.2), f.x(0.85), f.y(0.9))
    pen.stroke("steel_dark", width=pen.line * 1.5)
    f.oval(0.5, 0.3, 0.1, 0.05)
    pen.paint("steel")
    for u in (0.15, 0.85):
        f.oval(u, 0.93, 0.14, 0.06)
        pen.paint("steel")


@working_end(0.5, 1.0, 0.16)
def lance(pen, name):
    """A lance: a chunky blue grip and a fine steel point."""
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.3, 0.0, 0.7, 0.5, 0.35)
    pen.paint("navy")
    for v in (0.1, 0.2, 0.3, 0.4):
        f.line([(0.32, v), (0.68, v)], "blue", width=pen.line * 0.6)
    f.poly([(0.4, 0.5), (0.6, 0.5), (0.52, 0.62), (0.48, 0.62)])
    pen.paint("steel")
    f.line([(0.5, 0.62), (0.5, 1.0)], "steel_dark", width=max(2.0, pen.line * 0.8))


@working_end(0.5, 1.0, 0.35)
def tongs(pen, name):
    """Tongs: two long arms joined by a spring at the top, wide rounded jaws."""
    f = Frame(pen, along=True, margin=0.06)
    f.line([(0.5, 0.02), (0.22, 0.5), (0.4, 0.92)], "steel_dark", width=pen.line * 2.2)
    f.line([(0.5, 0.02), (0.78, 0.5), (0.6, 0.92)], "steel_dark", width=pen.line * 2.2)
    f.line([(0.5, 0.02), (0.22, 0.5), (0.4, 0.92)], "steel", width=pen.line * 1.0)
    f.line([(0.5, 0.02), (0.78, 0.5), (0.6, 0.92)], "steel", width=pen.line * 1.0)
    for u in (0.4, 0.6):
        f.oval(u, 0.94, 0.07, 0.05)
        pen.paint(accent(name))
    f.oval(0.5, 0.04, 0.08, 0.04)
    pen.paint(accent(name))


@working_end(0.5, 1.0, 0.4)
def forceps(pen, name):
    """Forceps: scissor-like finger rings, a lock and short toothed jaws."""
    f = Frame(pen, along=True, margin=0.06)
    for u in (0.25, 0.75):
        f.oval(u, 0.1, 0.2, 0.09)
        pen.paint("rose")
        f.oval(u, 0.1, 0.1, 0.045)
        pen.cr.set_operator(0)
        pen.cr.fill()
        pen.cr.set_operator(2)
    f.line([(0.3, 0.18), (0.5, 0.6), (0.47, 1.0)], "steel_dark", width=pen.line * 1.6)
    f.line([(0.7, 0.18), (0.5, 0.6), (0.53, 1.0)], "steel_dark", width=pen.line * 1.6)
    f.oval(0.5, 0.6, 0.06, 0.025)
    pen.paint("steel")
    for v in (0.75, 0.82, 0.89):
        f.line([(0.44, v), (0.56, v)], "steel", width=pen.line * 0.5)


@working_end(0.5, 0.5, 1.4)
def clip(pen, name):
    """A skin clip: a bright spring clip, open jaws below and a coiled hinge."""
    f = Frame(pen, margin=0.08)
    f.poly([(0.05, 0.2), (0.55, 0.35), (0.55, 0.55), (0.05, 0.75)])
    pen.paint("teal")
    f.poly([(0.95, 0.2), (0.45, 0.35), (0.45, 0.55), (0.95, 0.75)])
    pen.paint("teal")
    f.oval(0.5, 0.45, 0.12, 0.18)
    pen.paint("steel")
    f.oval(0.5, 0.45, 0.05, 0.08)
    pen.paint("steel_dark", outline=False)


def at_centre(fn):
    """`fn` as it is, its working end the picture's middle: a pad or a patch
    works where it lies, and the scene places it on the finger."""

    def drawn(pen, name):
        fn(pen, name)
        pen.working_point = (pen.w / 2.0, pen.h / 2.0)

    drawn.__name__ = fn.__name__
    drawn.__doc__ = fn.__doc__
    return drawn
