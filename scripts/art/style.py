"""The one look of every drawing: palette, line, and the few shapes all pictures are made of.

Cartoon style: flat colours with a soft top-down shade, a dark plum outline
of one weight per picture, round corners, a white gloss on shiny things.
"""

import math

import cairo


def rgb(hex_text):
    h = hex_text.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


PALETTE = {
    "ink": rgb("#4a2b4f"),        # every outline
    "white": rgb("#ffffff"),
    "paper": rgb("#fdf8ef"),
    "skin": rgb("#ffd9bf"),
    "skin_shade": rgb("#f4b99a"),
    "blush": rgb("#ff9aa8"),
    "hair": rgb("#8a4b2a"),
    "lips": rgb("#e8637a"),
    "iris": rgb("#5a8fd8"),
    "wall": rgb("#cfeef0"),
    "wall_low": rgb("#a9dfe3"),
    "floor": rgb("#f3d7a5"),
    "sky": rgb("#9fd8ff"),
    "mint": rgb("#7fd8c3"),
    "teal": rgb("#2fb3a6"),
    "blue": rgb("#5aa9ec"),
    "navy": rgb("#3565a8"),
    "pink": rgb("#ff8fb8"),
    "rose": rgb("#ff5f8f"),
    "red": rgb("#f0505a"),
    "wound": rgb("#d8394a"),
    "orange": rgb("#ffad4d"),
    "yellow": rgb("#ffd84d"),
    "green": rgb("#5fcf6a"),
    "leaf": rgb("#3da04a"),
    "purple": rgb("#a57be0"),
    "steel": rgb("#c9d3de"),
    "steel_dark": rgb("#8c9aab"),
    "wood": rgb("#d99a5b"),
    "glass": rgb("#d8f3ff"),
    "cotton": rgb("#fbfbff"),
    "cream": rgb("#fff3c4"),
    "gel": rgb("#9be7ff"),
    "shadow": rgb("#000000"),
}


def colour(name):
    return PALETTE[name] if isinstance(name, str) else name


def lighter(c, amount=0.35):
    return tuple(v + (1 - v) * amount for v in c)


def darker(c, amount=0.2):
    return tuple(v * (1 - amount) for v in c)


class Pen:
    """A cairo context on a w x h picture, with the style's line weight."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.cr = cairo.Context(self.surface)
        self.cr.set_line_join(cairo.LINE_JOIN_ROUND)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)
        self.line = max(1.5, min(w, h) * 0.035)
        self.line = min(self.line, 6.0)

    # --------------------------------------------------------------- paths
    def rounded(self, x, y, w, h, r):
        cr = self.cr
        r = max(0.0, min(r, w / 2, h / 2))
        cr.new_sub_path()
        cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        cr.close_path()

    def ellipse(self, cx, cy, rx, ry):
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.scale(max(rx, 0.01), max(ry, 0.01))
        cr.new_sub_path()
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()

    def polygon(self, points):
        cr = self.cr
        cr.move_to(*points[0])
        for p in points[1:]:
            cr.line_to(*p)
        cr.close_path()

    def star(self, cx, cy, outer, inner, spikes=5):
        pts = []
        for i in range(spikes * 2):
            r = outer if i % 2 == 0 else inner
            a = -math.pi / 2 + i * math.pi / spikes
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts)

    # --------------------------------------------------------------- paint
    def paint(self, fill, outline=True, shade=True, alpha=1.0, width=None):
        """Fills the current path with `fill` (shaded top to bottom), then outlines it."""
        cr = self.cr
        c = colour(fill)
        if shade:
            x0, y0, x1, y1 = cr.fill_extents()
            g = cairo.LinearGradient(0, y0, 0, max(y1, y0 + 1))
            g.add_color_stop_rgba(0, *lighter(c, 0.25), alpha)
            g.add_color_stop_rgba(1, *darker(c, 0.08), alpha)
            cr.set_source(g)
        else:
            cr.set_source_rgba(*c, alpha)
        if outline:
            cr.fill_preserve()
            self.stroke(width=width, alpha=alpha)
        else:
            cr.fill()

    def stroke(self, colour_name="ink", width=None, alpha=1.0, keep=False):
        cr = self.cr
        cr.set_source_rgba(*colour(colour_name), alpha)
        cr.set_line_width(width or self.line)
        cr.stroke_preserve() if keep else cr.stroke()

    def gloss(self, cx, cy, rx, ry, alpha=0.55):
        self.ellipse(cx, cy, rx, ry)
        self.cr.set_source_rgba(1, 1, 1, alpha)
        self.cr.fill()

    def line_between(self, points, colour_name="ink", width=None, alpha=1.0, dash=None):
        cr = self.cr
        cr.move_to(*points[0])
        for p in points[1:]:
            cr.line_to(*p)
        if dash:
            cr.set_dash(dash)
        self.stroke(colour_name, width, alpha)
        cr.set_dash([])

    def text(self, s, cx, cy, size, fill="white", outline=True, weight=cairo.FONT_WEIGHT_BOLD):
        cr = self.cr
        cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, weight)
        cr.set_font_size(size)
        ext = cr.text_extents(s)
        cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
        cr.text_path(s)
        if outline:
            cr.set_source_rgb(*colour("ink"))
            cr.set_line_width(max(2.0, size * 0.12))
            cr.stroke_preserve()
        cr.set_source_rgb(*colour(fill))
        cr.fill()

    def save(self, path):
        self.surface.write_to_png(path)
