"""What each picture shows. Every function draws into a Pen of the picture's own size.

Drawings use fractions of the picture (u across, v down) so that one drawing
serves every size the manifest gives it. Long tools lie along the picture's
long side.
"""

import math
import re

from art.points import working_end
from art.style import PALETTE, colour, darker, lighter

# ------------------------------------------------------------------ helpers


class Frame:
    """Maps fractions to pixels, along the long side when `along` is set."""

    def __init__(self, pen, along=False, margin=0.06):
        self.pen, self.cr = pen, pen.cr
        w, h = pen.w, pen.h
        self.turned = along and w > h
        if self.turned:  # draw as if upright, then lay it down
            self.cr.translate(w, 0)
            self.cr.rotate(math.pi / 2)
            w, h = h, w
        self.m = margin
        self.W, self.H = w, h
        pen.frame = self  # a tool's working end is given in its frame

    def x(self, u):
        return self.W * (self.m + u * (1 - 2 * self.m))

    def y(self, v):
        return self.H * (self.m + v * (1 - 2 * self.m))

    def s(self, f):  # a length, of the short side
        return min(self.W, self.H) * (1 - 2 * self.m) * f

    def box(self, u0, v0, u1, v1, r=0.0):
        self.pen.rounded(self.x(u0), self.y(v0), self.x(u1) - self.x(u0), self.y(v1) - self.y(v0), self.s(r))

    def oval(self, u, v, ru, rv):
        self.pen.ellipse(self.x(u), self.y(v), self.W * (1 - 2 * self.m) * ru, self.H * (1 - 2 * self.m) * rv)

    def poly(self, pts):
        self.pen.polygon([(self.x(u), self.y(v)) for u, v in pts])

    def line(self, pts, c="ink", width=None, dash=None, alpha=1.0):
        self.pen.line_between([(self.x(u), self.y(v)) for u, v in pts], c, width, alpha, dash)


def accent(name):
    """A colour of the name's own, stable from run to run."""
    choices = ["pink", "blue", "mint", "orange", "purple", "yellow", "teal", "rose", "green"]
    return choices[sum(map(ord, name)) % len(choices)]


def number_in(name, default=1):
    found = re.findall(r"(\d+)", name)
    return int(found[-1]) if found else default


# ------------------------------------------------------------- the scenery

def close_up(pen, name):
    """The patient's skin seen close, under a surgical drape along the bottom."""
    f = Frame(pen, margin=0)
    f.box(0, 0, 1, 1)
    pen.paint("skin", outline=False)
    for u in (0.18, 0.82):
        f.oval(u, 0.5, 0.12, 0.06)
        pen.paint("blush", outline=False, shade=False, alpha=0.35)
    f.box(0, 0.72, 1, 1)
    pen.paint("teal", outline=False, alpha=0.9)
    for i in range(8):
        f.line([(i / 8, 0.72), (i / 8 + 0.04, 1)], darker(PALETTE["teal"], 0.15), width=pen.line)


def room(pen, name):
    """A bright hospital room: wall, window, shelf with a cross, floor."""
    if re.search(r"zoom", name, re.IGNORECASE):
        close_up(pen, name)
        return
    f = Frame(pen, margin=0)
    cr = pen.cr
    f.box(0, 0, 1, 0.78)
    pen.paint("wall", outline=False)
    for i in range(12):  # wall paper stripes
        f.box(i / 12 + 0.02, 0, i / 12 + 0.05, 0.78)
        pen.paint("wall_low", outline=False, shade=False, alpha=0.35)
    f.box(0, 0.76, 1, 1)
    pen.paint("floor", outline=False)
    f.line([(0, 0.765), (1, 0.765)], "wood", width=max(3, pen.h * 0.01))
    # window
    f.box(0.08, 0.1, 0.38, 0.42, 0.04)
    pen.paint("sky")
    f.oval(0.16, 0.2, 0.05, 0.03)
    pen.paint("white", outline=False)
    f.oval(0.28, 0.28, 0.06, 0.03)
    pen.paint("white", outline=False)
    f.line([(0.23, 0.1), (0.23, 0.42)], width=pen.line)
    f.line([(0.08, 0.26), (0.38, 0.26)], width=pen.line)
    # red cross sign
    f.box(0.62, 0.12, 0.86, 0.3, 0.06)
    pen.paint("white")
    f.box(0.715, 0.145, 0.765, 0.275, 0.02)
    pen.paint("red", outline=False)
    f.box(0.66, 0.185, 0.82, 0.235, 0.02)
    pen.paint("red", outline=False)
    # a plant in the corner
    f.box(0.86, 0.62, 0.96, 0.76, 0.02)
    pen.paint("orange")
    for a in (-0.5, 0, 0.5):
        f.oval(0.91 + a * 0.06, 0.56, 0.03, 0.07)
        pen.paint("leaf")
    cr.identity_matrix()


def lobby(pen, name):
    room(pen, name)
    f = Frame(pen, margin=0)
    # bunting
    for i in range(10):
        u = i / 10
        f.poly([(u, 0.02), (u + 0.1, 0.02), (u + 0.05, 0.07)])
        pen.paint(accent(str(i)), width=pen.line * 0.6)


def splash(pen, name):
    f = Frame(pen, margin=0)
    f.box(0, 0, 1, 1)
    pen.paint("pink", outline=False)
    for i in range(14):
        f.oval((i * 0.37) % 1, (i * 0.61) % 1, 0.05, 0.035)
        pen.paint("white", outline=False, alpha=0.25)
    heart(pen, f, 0.5, 0.42, 0.28)
    f.box(0.45, 0.3, 0.55, 0.52, 0.02)
    pen.paint("white", outline=False)
    f.box(0.39, 0.36, 0.61, 0.46, 0.02)
    pen.paint("white", outline=False)
    pen.text("lumaveil", pen.w / 2, pen.h * 0.72, pen.w * 0.12, "white")


def heart(pen, f, u, v, r):
    cr = pen.cr
    x, y, s = f.x(u), f.y(v), f.s(r)
    cr.move_to(x, y + s * 0.9)
    cr.curve_to(x - s * 1.6, y - s * 0.2, x - s * 0.6, y - s * 1.2, x, y - s * 0.45)
    cr.curve_to(x + s * 0.6, y - s * 1.2, x + s * 1.6, y - s * 0.2, x, y + s * 0.9)
    cr.close_path()
    pen.paint("red")


def panel(pen, name):
    """The tool tray along the bottom: a white shelf with a mint edge."""
    f = Frame(pen, margin=0.02)
    f.box(0, 0.08, 1, 1, 0.12)
    pen.paint("white")
    f.box(0.01, 0.08, 0.99, 0.26, 0.1)
    pen.paint("mint", outline=False)
    for u in (0.2, 0.4, 0.6, 0.8):
        f.line([(u, 0.35), (u, 0.9)], "steel", width=pen.line * 0.6, alpha=0.6)


def shelf(pen, name):
    f = Frame(pen, margin=0.02)
    f.box(0, 0.55, 1, 0.8, 0.05)
    pen.paint("wood")
    f.box(0.04, 0.8, 0.1, 1, 0.02)
    pen.paint("wood")
    f.box(0.9, 0.8, 0.96, 1, 0.02)
    pen.paint("wood")


def sofa(pen, name):
    f = Frame(pen, margin=0.03)
    f.box(0, 0.1, 1, 0.7, 0.2)
    pen.paint("purple")
    f.box(0.05, 0.45, 0.95, 0.85, 0.15)
    pen.paint(lighter(PALETTE["purple"], 0.25))
    for u in (0.0, 0.88):
        f.box(u, 0.3, u + 0.12, 0.95, 0.1)
        pen.paint("purple")
    f.box(0.08, 0.92, 0.14, 1, 0.02)
    pen.paint("wood")
    f.box(0.86, 0.92, 0.92, 1, 0.02)
    pen.paint("wood")


def title(pen, name):
    f = Frame(pen, margin=0.04)
    f.box(0, 0.1, 1, 0.9, 0.3)
    pen.paint("white")
    pen.text("lumaveil", pen.w / 2, pen.h * 0.45, pen.w * 0.16, "rose")
    pen.text("little hospital", pen.w / 2, pen.h * 0.72, pen.w * 0.07, "teal", outline=False)


def loading_text(pen, name):
    letters = "LOADING..."
    i = number_in(name)
    ch = letters[(i - 1) % len(letters)]
    pen.text(ch, pen.w / 2, pen.h / 2, pen.h * 0.8, accent(ch + str(i)))


def word(pen, name):
    pen.text("Loading", pen.w / 2, pen.h / 2, pen.h * 0.6, "white")


def bar(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0, 0, 1, 1, 0.5)
    if re.search(r"BG|Bg|bg", name):
        pen.paint("white")
    else:
        pen.paint("green", outline=False)
        f.box(0.02, 0.1, 0.98, 0.4, 0.3)
        pen.paint("white", outline=False, shade=False, alpha=0.35)


def shadow(pen, name):
    f = Frame(pen, margin=0.02)
    f.oval(0.5, 0.5, 0.5, 0.45)
    pen.paint("shadow", outline=False, shade=False, alpha=0.25)


def ambulance(pen, name):
    f = Frame(pen, margin=0.06)
    f.box(0.0, 0.35, 1.0, 0.85, 0.12)
    pen.paint("white")
    f.box(0.62, 0.42, 0.92, 0.6, 0.05)
    pen.paint("sky")
    f.box(0.24, 0.45, 0.34, 0.75, 0.02)
    pen.paint("red", outline=False)
    f.box(0.14, 0.55, 0.44, 0.65, 0.02)
    pen.paint("red", outline=False)
    f.box(0.4, 0.2, 0.56, 0.35, 0.05)
    pen.paint("blue")
    for u in (0.2, 0.78):
        f.oval(u, 0.87, 0.11, 0.09)
        pen.paint("ink")
        f.oval(u, 0.87, 0.05, 0.04)
        pen.paint("steel", outline=False)


# ------------------------------------------------------------ buttons, board

def round_button(pen, fill="teal"):
    f = Frame(pen, margin=0.06)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.paint(fill)
    f.oval(0.5, 0.36, 0.32, 0.16)
    pen.paint("white", outline=False, shade=False, alpha=0.3)
    return f


def glyph_triangle(pen, f, right=True):
    if right:
        f.poly([(0.38, 0.26), (0.76, 0.5), (0.38, 0.74)])
    else:
        f.poly([(0.62, 0.26), (0.24, 0.5), (0.62, 0.74)])
    pen.paint("white")


def glyph_house(pen, f, fill):
    f.poly([(0.5, 0.2), (0.8, 0.48), (0.7, 0.48), (0.7, 0.76), (0.3, 0.76), (0.3, 0.48), (0.2, 0.48)])
    pen.paint("white")
    f.box(0.44, 0.58, 0.56, 0.76, 0.02)
    pen.paint(fill, outline=False)


def glyph_off(pen, f):
    f.line([(0.24, 0.24), (0.76, 0.76)], "white", width=pen.line * 2.6)
    f.line([(0.24, 0.24), (0.76, 0.76)], "red", width=pen.line * 1.5)


def button(pen, name):
    n = name.lower()
    if "home" in n or re.match(r"setting_\d+_1", n):  # HOME, in the menus and in every level's corner
        f = round_button(pen, "orange")
        glyph_house(pen, f, "orange")
    elif "play" in n:
        f = round_button(pen, "green")
        glyph_triangle(pen, f)
    elif "next" in n:
        f = round_button(pen, "green")
        glyph_triangle(pen, f)
    elif "prev" in n or n.startswith("back"):
        f = round_button(pen, "blue")
        glyph_triangle(pen, f, right=False)
    elif "close" in n:
        f = round_button(pen, "red")
        f.line([(0.32, 0.32), (0.68, 0.68)], "white", width=pen.line * 1.6)
        f.line([(0.68, 0.32), (0.32, 0.68)], "white", width=pen.line * 1.6)
    elif "sound" in n:  # the title's music switch: a note
        f = round_button(pen, "pink")
        f.oval(0.38, 0.68, 0.1, 0.08)
        pen.paint("white")
        f.line([(0.47, 0.68), (0.47, 0.26), (0.7, 0.2), (0.7, 0.6)], "white", width=pen.line * 1.2)
        f.oval(0.61, 0.6, 0.1, 0.08)
        pen.paint("white")
        if "off" in n:
            glyph_off(pen, f)
    elif "mic" in n:  # the title's voices switch: a speaker calling out
        f = round_button(pen, "purple")
        f.poly([(0.2, 0.4), (0.34, 0.4), (0.52, 0.24), (0.52, 0.76), (0.34, 0.6), (0.2, 0.6)])
        pen.paint("white")
        if "off" in n:
            glyph_off(pen, f)
        else:
            for r in (0.12, 0.22):
                pen.cr.arc(f.x(0.54), f.y(0.5), f.s(r), -0.8, 0.8)
                pen.stroke("white", width=pen.line)
    else:  # settings: a gear
        f = round_button(pen, "teal")
        cr = pen.cr
        cx, cy, r = f.x(0.5), f.y(0.5), f.s(0.26)
        for i in range(8):
            a = i * math.pi / 4
            cr.save()
            cr.translate(cx, cy)
            cr.rotate(a)
            pen.rounded(-r * 0.22, -r * 1.35, r * 0.44, r * 0.5, r * 0.1)
            cr.restore()
        pen.paint("white", outline=False)
        pen.ellipse(cx, cy, r, r)
        pen.paint("white", outline=False)
        pen.ellipse(cx, cy, r * 0.4, r * 0.4)
        pen.paint("teal", outline=False)


def arrow_button(pen, name):
    f = Frame(pen, margin=0.08)
    right = "next" in name.lower()
    pts = [(0.1, 0.35), (0.5, 0.35), (0.5, 0.1), (0.95, 0.5), (0.5, 0.9), (0.5, 0.65), (0.1, 0.65)]
    if not right:
        pts = [(1 - u, v) for u, v in pts]
    f.poly(pts)
    pen.paint("yellow")




def small_board(pen, name):
    f = Frame(pen, margin=0.06)
    f.box(0, 0.06, 1, 1, 0.1)
    pen.paint("wood")
    f.box(0.1, 0.14, 0.9, 0.94, 0.05)
    pen.paint("paper")
    f.box(0.3, 0, 0.7, 0.14, 0.04)
    pen.paint("steel")
    for i in range(4):
        v = 0.3 + i * 0.16
        f.line([(0.2, v), (0.28, v + 0.05), (0.38, v - 0.04)], "green", width=pen.line)
        f.line([(0.46, v), (0.8, v)], "steel_dark", width=pen.line * 0.7)


def tick(pen, name):
    f = Frame(pen, margin=0.08)
    f.line([(0.08, 0.55), (0.38, 0.85), (0.94, 0.18)], "ink", width=f.s(0.3))
    f.line([(0.08, 0.55), (0.38, 0.85), (0.94, 0.18)], "green", width=f.s(0.18))


def popup(pen, name):
    """A frame that frames: a coloured border, see-through inside."""
    f = Frame(pen, margin=0.03)
    cr = pen.cr
    f.box(0, 0, 1, 1, 0.08)
    f.box(0.07, 0.07, 0.93, 0.93, 0.05)
    cr.set_fill_rule(1)  # even-odd: the inside stays open
    pen.paint("pink")
    cr.set_fill_rule(0)
    f.box(0.07, 0.07, 0.93, 0.93, 0.05)
    pen.paint("white", outline=False, shade=False, alpha=0.18)
    for i in range(10):
        a = i / 10 * 2 * math.pi
        pen.star(f.x(0.5 + 0.47 * math.cos(a)), f.y(0.5 + 0.47 * math.sin(a)), f.s(0.035), f.s(0.015))
        pen.paint("yellow", width=pen.line * 0.5)


def veil(pen, name):
    """The dim shade behind an open board, the clock and level 6's hand: plain, even, edge to edge."""
    pen.cr.rectangle(0, 0, pen.w, pen.h)
    pen.cr.set_source_rgba(*PALETTE["ink"], 0.4)
    pen.cr.fill()


@working_end(0.49, 0.0, 0.85)
def hand(pen, name):
    """A pointing hand, finger up; its fingertip is where it points."""
    f = Frame(pen, margin=0.06)
    f.box(0.38, 0.0, 0.6, 0.55, 0.5)
    pen.paint("skin")
    f.box(0.2, 0.4, 0.86, 0.95, 0.3)
    pen.paint("skin")
    for u in (0.5, 0.65, 0.8):
        f.line([(u, 0.48), (u, 0.62)], "skin_shade", width=pen.line * 0.8)
    f.box(0.18, 0.82, 0.88, 1.0, 0.1)
    pen.paint("blue")


def arrow(pen, name):
    f = Frame(pen, margin=0.06)
    f.poly([(0.5, 1.0), (0.05, 0.5), (0.3, 0.5), (0.3, 0.0), (0.7, 0.0), (0.7, 0.5), (0.95, 0.5)])
    pen.paint("yellow")


def ring(pen, name):
    f = Frame(pen, margin=0.1)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.cr.set_dash([pen.w * 0.08, pen.w * 0.05])
    pen.stroke("yellow", width=pen.line * 1.6)
    pen.cr.set_dash([])


def level_badge(pen, name):
    n = number_in(name)
    f = Frame(pen, margin=0.05)
    f.box(0, 0, 1, 1, 0.22)
    pen.paint(accent("lv" + str(n * 3)))
    f.oval(0.5, 0.46, 0.34, 0.34)
    pen.paint("skin")
    sub = Frame(pen, margin=0.05)
    part = {1: "eye", 2: "face", 3: "lips", 4: "nose", 5: "pimple", 6: "finger", 7: "brow", 8: "hip", 9: "eye"}[
        ((n - 1) % 9) + 1]
    if part in ("eye", "brow"):
        sub.oval(0.5, 0.48, 0.2, 0.1)
        pen.paint("white")
        sub.oval(0.5, 0.48, 0.07, 0.07)
        pen.paint("iris")
        if part == "brow":
            sub.line([(0.3, 0.32), (0.5, 0.27), (0.7, 0.32)], "hair", width=pen.line * 2)
    elif part == "lips":
        sub.oval(0.5, 0.5, 0.18, 0.08)
        pen.paint("lips")
    elif part == "nose":
        sub.line([(0.5, 0.3), (0.42, 0.55), (0.55, 0.58)], "skin_shade", width=pen.line * 2)
    elif part == "pimple":
        for u, v in ((0.38, 0.4), (0.6, 0.45), (0.48, 0.6)):
            sub.oval(u, v, 0.04, 0.04)
            pen.paint("red")
    elif part == "finger":
        sub.box(0.43, 0.25, 0.57, 0.7, 0.3)
        pen.paint("skin")
        sub.box(0.41, 0.44, 0.59, 0.54, 0.05)
        pen.paint("white")
    elif part == "hip":
        sub.box(0.33, 0.3, 0.67, 0.64, 0.1)
        pen.paint("white")
        sub.line([(0.5, 0.32), (0.5, 0.62)], "steel_dark", width=pen.line * 1.5)
    else:
        sub.oval(0.42, 0.42, 0.05, 0.05)
        pen.paint("ink")
        sub.oval(0.58, 0.42, 0.05, 0.05)
        pen.paint("ink")
        sub.line([(0.4, 0.56), (0.5, 0.62), (0.6, 0.56)], width=pen.line)
    f.oval(0.8, 0.8, 0.15, 0.15)
    pen.paint("white")
    pen.text(str(n), f.x(0.8), f.y(0.8), f.s(0.18), "ink", outline=False)


# --------------------------------------------------------------- the face

EYES = (71 / 300, 232 / 300)  # both eye parts hold two eyes, 161 apart


def face(pen, name):
    """The girl's head and shoulders; open where the eye parts lie beneath."""
    f = Frame(pen, margin=0)
    cr = pen.cr
    f.box(0.2, 0.12, 0.8, 0.6, 0.3)  # long hair behind
    pen.paint("hair")
    for u in (0.1, 0.9):  # pigtails with bows
        f.oval(u, 0.42, 0.07, 0.14)
        pen.paint("hair")
        f.poly([(u - 0.06, 0.26), (u + 0.06, 0.33), (u + 0.06, 0.26), (u - 0.06, 0.33)])
        pen.paint("pink")
    f.box(0.1, 0.62, 0.9, 1.08, 0.25)  # gown
    pen.paint("blue")
    f.poly([(0.4, 0.62), (0.6, 0.62), (0.5, 0.72)])
    pen.paint("white")
    f.box(0.43, 0.5, 0.57, 0.64, 0.05)  # neck
    pen.paint("skin")
    f.oval(0.15, 0.3, 0.04, 0.05)
    pen.paint("skin")
    f.oval(0.85, 0.3, 0.04, 0.05)
    pen.paint("skin")
    f.oval(0.5, 0.3, 0.36, 0.25)
    pen.paint("skin")
    # fringe: soft locks over the forehead, above the brows
    cr.move_to(f.x(0.15), f.y(0.24))
    cr.curve_to(f.x(0.12), f.y(0.0), f.x(0.88), f.y(0.0), f.x(0.85), f.y(0.24))
    cr.curve_to(f.x(0.8), f.y(0.15), f.x(0.7), f.y(0.11), f.x(0.62), f.y(0.1))
    cr.curve_to(f.x(0.6), f.y(0.12), f.x(0.55), f.y(0.13), f.x(0.5), f.y(0.13))
    cr.curve_to(f.x(0.42), f.y(0.09), f.x(0.3), f.y(0.11), f.x(0.15), f.y(0.24))
    cr.close_path()
    pen.paint("hair")
    f.oval(0.27, 0.33, 0.05, 0.022)
    pen.paint("blush", outline=False, shade=False, alpha=0.6)
    f.oval(0.73, 0.33, 0.05, 0.022)
    pen.paint("blush", outline=False, shade=False, alpha=0.6)
    cr.arc(f.x(0.5), f.y(0.3), f.s(0.025), 0.2, math.pi - 0.2)  # the nose
    pen.stroke("skin_shade", width=pen.line)
    # the eye holes: the eye whites and eyeballs show through from behind
    cr.set_operator(0)  # clear
    for ex in EYES:
        u = (163 + ex * 300) / 700
        pen.ellipse(pen.w * u, pen.h * (190 / 856), 300 * 0.16, 80 * 0.4)
        cr.fill()
    cr.set_operator(2)  # over


def eye_whites(pen, name):
    for ex in EYES:
        pen.ellipse(pen.w * ex, pen.h * 0.5, pen.w * 0.16, pen.h * 0.42)
        pen.paint("white", outline=False)


def eyeball(pen, name):
    f = Frame(pen, margin=0.04)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.paint("iris", outline=False)
    f.oval(0.5, 0.5, 0.26, 0.26)
    pen.paint("ink", outline=False)
    f.oval(0.36, 0.34, 0.12, 0.12)
    pen.paint("white", outline=False, shade=False)


def eyebrows(pen, name):
    for ex in EYES:
        x = pen.w * ex
        pen.cr.move_to(x - pen.w * 0.15, pen.h * 0.62)
        pen.cr.curve_to(x - pen.w * 0.05, pen.h * 0.25, x + pen.w * 0.08, pen.h * 0.3, x + pen.w * 0.16, pen.h * 0.55)
        pen.stroke("hair", width=pen.h * 0.2)


def eyeliner(pen, name):
    for ex in EYES:
        pen.ellipse(pen.w * ex, pen.h * 0.5, pen.w * 0.16, pen.h * 0.48)
        pen.stroke("ink", width=max(2.0, pen.h * 0.06))


def eyelashes(pen, name):
    for ex in EYES:
        x = pen.w * ex
        for i in range(5):
            a = math.pi * (0.15 + 0.7 * i / 4)
            x0 = x - math.cos(a) * pen.w * 0.13
            y0 = pen.h * 0.75 - math.sin(a) * pen.h * 0.35
            pen.line_between([(x0, y0), (x0 - math.cos(a) * pen.w * 0.04, y0 - math.sin(a) * pen.h * 0.3)],
                             "ink", max(2.0, pen.h * 0.05))


def eyelids(pen, name):
    for ex in EYES:
        pen.ellipse(pen.w * ex, pen.h * 0.5, pen.w * 0.165, pen.h * 0.45)
        pen.paint("skin_shade", outline=False)
        pen.cr.arc(pen.w * ex, pen.h * 0.3, pen.w * 0.15, math.pi * 0.15, math.pi * 0.85)
        pen.stroke("ink", width=max(2.0, pen.h * 0.06))


def wound(pen, name):
    """A red scrape or cut on the skin."""
    f = Frame(pen, margin=0.08)
    f.oval(0.5, 0.5, 0.5, 0.4)
    pen.paint("blush", outline=False, shade=False, alpha=0.7)
    f.oval(0.5, 0.5, 0.36, 0.22)
    pen.paint("wound", outline=False)
    for u in (0.3, 0.5, 0.7):
        f.line([(u - 0.08, 0.42), (u + 0.08, 0.58)], darker(PALETTE["wound"], 0.3), width=pen.line * 0.6)


def crack(pen, name):
    f = Frame(pen, margin=0.08)
    f.line([(0.5, 0), (0.4, 0.25), (0.6, 0.5), (0.42, 0.75), (0.55, 1)], "wound", width=pen.line * 1.5)


def guide_line(pen, name):
    """A dashed guide the player traces."""
    f = Frame(pen, margin=0.1)
    horizontal = pen.w >= pen.h
    pts = [(0, 0.5), (1, 0.5)] if horizontal else [(0.5, 0), (0.5, 1)]
    kind = "rose" if "cotton" not in name else "white"
    if "ointment" in name or "cream" in name:
        kind = "cream"
    f.line(pts, "ink", width=min(pen.w, pen.h) * 0.5, dash=[min(pen.w, pen.h) * 1.2, min(pen.w, pen.h) * 0.8])
    f.line(pts, kind, width=min(pen.w, pen.h) * 0.3, dash=[min(pen.w, pen.h) * 1.2, min(pen.w, pen.h) * 0.8])


def invisible(pen, name):
    """Drawn as nothing: an invisible target or probe."""


def drape(pen, name):
    f = Frame(pen, margin=0)
    f.box(0, 0, 1, 1)
    pen.paint("teal", outline=False)
    for i in range(8):
        f.line([(i / 8, 0), (i / 8 + 0.05, 1)], darker(PALETTE["teal"], 0.15), width=pen.line)


def nose_cloth(pen, name):
    """Level 4's cloth laid over the face: soft folds and a hem, open in a slot down the nose where the line is."""
    cr = pen.cr
    w, h = pen.w, pen.h
    lw = max(2.0, pen.line)

    def cloth():
        cr.new_path()
        cr.move_to(w * 0.04, h * 0.12)
        cr.curve_to(w * 0.3, h * 0.02, w * 0.7, h * 0.02, w * 0.96, h * 0.12)
        cr.curve_to(w * 1.0, h * 0.4, w * 0.98, h * 0.7, w * 0.94, h * 0.94)
        for i in range(6, 0, -1):  # a hem that hangs in soft scallops
            x0, x1 = w * (0.06 + 0.88 * i / 6), w * (0.06 + 0.88 * (i - 1) / 6)
            cr.curve_to(x0 - w * 0.04, h * 0.99, x1 + w * 0.04, h * 0.99, x1, h * 0.94)
        cr.curve_to(w * 0.02, h * 0.7, w * 0.0, h * 0.4, w * 0.04, h * 0.12)
        cr.close_path()
        pen.rounded(w * 0.43, h * 0.14, w * 0.14, h * 0.56, w * 0.07)  # the nose's slot

    cloth()
    cr.set_fill_rule(1)  # even-odd: the slot stays open
    pen.paint(lighter(PALETTE["teal"], 0.45), width=lw)
    cr.save()
    cloth()
    cr.clip()
    for u in (0.16, 0.3, 0.7, 0.84):  # folds
        cr.move_to(w * u, h * 0.1)
        cr.curve_to(w * (u + 0.03), h * 0.4, w * (u - 0.03), h * 0.7, w * (u + 0.01), h)
        pen.stroke(darker(PALETTE["teal"], 0.1), width=lw * 1.2, alpha=0.35)
    cr.restore()
    cr.set_fill_rule(0)
    pen.rounded(w * 0.41, h * 0.12, w * 0.18, h * 0.6, w * 0.09)  # the slot's stitched edge
    cr.set_dash([lw * 2.5, lw * 1.8])
    pen.stroke("white", width=lw * 0.8, alpha=0.9)
    cr.set_dash([])


def towel_face(pen, name):
    f = Frame(pen, margin=0.04)
    f.box(0, 0, 1, 1, 0.15)
    pen.paint("mint")
    for ex in (0.32, 0.68):
        f.oval(ex, 0.4, 0.14, 0.1)
        pen.cr.set_operator(0)
        pen.cr.fill()
        pen.cr.set_operator(2)
    for i in range(1, 5):
        f.line([(0.05, i / 5), (0.95, i / 5)], "teal", width=pen.line * 0.6, alpha=0.5)


# ------------------------------------------------------------------ tools

@working_end(0.5, 1.0, 0.25)
def syringe(pen, name):
    f = Frame(pen, along=True, margin=0.08)
    full = number_in(name, 0)
    f.box(0.44, 0.0, 0.56, 0.06, 0.02)  # thumb rest
    pen.paint("steel")
    f.box(0.47, 0.05, 0.53, 0.3, 0.02)  # plunger rod
    pen.paint("steel")
    f.box(0.3, 0.26, 0.7, 0.3, 0.02)  # finger grip
    pen.paint("steel")
    f.box(0.36, 0.3, 0.64, 0.82, 0.06)  # barrel
    pen.paint("glass")
    level = {0: 0.7, 1: 0.55, 2: 0.4, 3: 0.3}.get(full, 0.5) if "_" in name else 0.5
    f.box(0.38, 0.3 + level * 0.5, 0.62, 0.8, 0.04)
    pen.paint("gel", outline=False)
    for v in (0.4, 0.5, 0.6, 0.7):
        f.line([(0.36, v), (0.46, v)], width=pen.line * 0.5)
    f.poly([(0.44, 0.82), (0.56, 0.82), (0.52, 0.88), (0.48, 0.88)])
    pen.paint("steel")
    f.line([(0.5, 0.88), (0.5, 1.0)], "steel_dark", width=max(1.5, pen.line * 0.7))


@working_end(0.5, 1.0, 0.18)
def pencil(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.3, 0.0, 0.7, 0.1, 0.15)
    pen.paint("pink")
    f.box(0.3, 0.08, 0.7, 0.16, 0.02)
    pen.paint("steel")
    f.box(0.3, 0.15, 0.7, 0.78, 0.02)
    pen.paint("yellow")
    f.poly([(0.3, 0.78), (0.7, 0.78), (0.5, 1.0)])
    pen.paint("wood")
    f.poly([(0.43, 0.92), (0.57, 0.92), (0.5, 1.0)])
    pen.paint("rose", outline=False)


@working_end(0.5, 0.55, 1.2)
def towel(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0.0, 0.15, 1.0, 0.95, 0.12)
    pen.paint("mint")
    f.box(0.0, 0.15, 1.0, 0.35, 0.1)
    pen.paint(lighter(PALETTE["mint"], 0.3))
    for u in (0.2, 0.4, 0.6, 0.8):
        f.line([(u, 0.85), (u, 0.95)], "teal", width=pen.line * 0.7)


@working_end(0.45, 0.56, 1.2)
def lamp(pen, name, lit=None):
    """An operating lamp on an arm; lit, a warm beam falls from it."""
    lit = bool(re.search(r"_on|_1_1|lit|On\b", name)) if lit is None else lit
    f = Frame(pen, margin=0.04)
    W = pen.w
    if lit and pen.w > pen.h * 1.5:
        # the beam spreads to the left over the patient
        pen.cr.move_to(W * 0.78, pen.h * 0.35)
        pen.cr.line_to(0, pen.h * 0.1)
        pen.cr.line_to(0, pen.h * 0.95)
        pen.cr.line_to(W * 0.78, pen.h * 0.7)
        pen.cr.close_path()
        pen.paint("yellow", outline=False, shade=False, alpha=0.35)
        f = Frame(pen, margin=0.04)
        f.x = lambda u: W * 0.62 + u * W * 0.36  # noqa: E731 - the lamp itself sits on the right
        pen.working_point = (W * 0.04, pen.h * 0.52)  # a lit lamp works where its light falls
    f.line([(0.9, 0.0), (0.9, 0.3), (0.6, 0.35)], "steel_dark", width=pen.line * 1.6)
    f.oval(0.55, 0.52, 0.42, 0.28)
    pen.paint("steel")
    f.oval(0.45, 0.56, 0.28, 0.18)
    pen.paint("yellow" if lit else "white")
    if lit:
        pen.gloss(f.x(0.4), f.y(0.5), f.s(0.1), f.s(0.06), 0.8)


def tissue_box(pen, name):
    f = Frame(pen, margin=0.06)
    f.box(0, 0.35, 1, 1, 0.08)
    pen.paint("blue")
    f.oval(0.5, 0.45, 0.3, 0.06)
    pen.paint("navy")
    if "Empty" not in name:
        pen.cr.move_to(f.x(0.35), f.y(0.45))
        pen.cr.curve_to(f.x(0.3), f.y(0.0), f.x(0.7), f.y(0.1), f.x(0.62), f.y(0.45))
        pen.cr.close_path()
        pen.paint("white")
    for u in (0.2, 0.8):
        pen.star(f.x(u), f.y(0.72), f.s(0.08), f.s(0.035))
        pen.paint("yellow", width=pen.line * 0.6)


@working_end(0.5, 0.5, 1.0)
def tissue(pen, name):
    f = Frame(pen, margin=0.06)
    pen.cr.move_to(f.x(0.05), f.y(0.2))
    pen.cr.curve_to(f.x(0.4), f.y(0.0), f.x(0.6), f.y(0.15), f.x(0.95), f.y(0.1))
    pen.cr.line_to(f.x(0.9), f.y(0.85))
    pen.cr.curve_to(f.x(0.6), f.y(1.0), f.x(0.3), f.y(0.8), f.x(0.08), f.y(0.95))
    pen.cr.close_path()
    pen.paint("white")


@working_end(0.5, 0.5, 1.0)
def cotton(pen, name):
    f = Frame(pen, margin=0.08)
    for u, v, r in ((0.35, 0.55, 0.3), (0.62, 0.5, 0.32), (0.5, 0.35, 0.28), (0.5, 0.65, 0.3)):
        f.oval(u, v, r, r)
        pen.paint("cotton")
    f.oval(0.42, 0.38, 0.12, 0.08)
    pen.paint("white", outline=False, shade=False)


@working_end(0.5, 0.95, 0.16)
def swab(pen, name):
    """A stick with a cotton tip (bud, swab, cotton stick)."""
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.44, 0.12, 0.56, 0.88, 0.3)
    pen.paint("white" if "bud" in name.lower() else "wood")
    dirty = "drt" in name  # a cleaning swab after the pimples: one end (1, 2) or both (3)
    wet = not dirty and bool(re.search(r"_2|wet|dip|alkohol|bud1", name))
    for end, v in ((2, 0.1), (1, 0.9)):
        f.oval(0.5, v, 0.18, 0.1)
        if dirty and number_in(name) in (end, 3):
            pen.paint(darker(PALETTE["cream"], 0.3))
        else:
            pen.paint("gel" if wet else "cotton")


@working_end(0.02, 0.5, 5.0, back=(1.0, 0.5))
def remover(pen, name):
    """A pimple remover: a steel rod with a small loop at its working (left) end and a ridged grip."""
    f = Frame(pen, along=False, margin=0.08)
    f.box(0.16, 0.4, 1.0, 0.6, 0.5)
    pen.paint("steel")
    f.box(0.55, 0.3, 0.98, 0.7, 0.5)
    pen.paint(accent(name))
    for u in (0.62, 0.7, 0.78, 0.86):
        f.line([(u, 0.34), (u, 0.66)], darker(PALETTE[accent(name)], 0.25), width=pen.line * 0.6)
    f.oval(0.09, 0.5, 0.07, 0.36)
    pen.stroke("steel_dark", width=max(2.0, pen.h * 0.12))


@working_end(0.5, 1.0, 0.35)
def tube(pen, name):
    """A squeeze tube of ointment or cream."""
    f = Frame(pen, along=True, margin=0.06)
    f.poly([(0.2, 0.0), (0.8, 0.0), (0.72, 0.72), (0.28, 0.72)])
    pen.paint("white")
    f.box(0.18, 0.0, 0.82, 0.08, 0.02)
    pen.paint(accent(name))
    f.box(0.3, 0.25, 0.7, 0.5, 0.05)
    pen.paint(accent(name))
    f.box(0.36, 0.72, 0.64, 0.86, 0.03)
    pen.paint("steel")
    f.box(0.4, 0.86, 0.6, 1.0, 0.04)
    pen.paint(accent(name))
    if "use" in name.lower():
        f.oval(0.5, 0.98, 0.1, 0.04)
        pen.paint("cream")


def jar(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0.05, 0.3, 0.95, 1.0, 0.15)
    pen.paint("white")
    f.box(0.0, 0.1, 1.0, 0.35, 0.1)
    pen.paint(accent(name))
    f.box(0.2, 0.5, 0.8, 0.8, 0.08)
    pen.paint("cream")


def bottle(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0.15, 0.3, 0.85, 1.0, 0.15)
    pen.paint("glass")
    f.box(0.18, 0.55, 0.82, 0.98, 0.12)
    pen.paint("gel", outline=False, alpha=0.8)
    f.box(0.35, 0.12, 0.65, 0.32, 0.03)
    pen.paint("glass")
    if "cap" not in name.lower() or "bottle_cap" not in name:
        f.box(0.3, 0.0, 0.7, 0.14, 0.04)
        pen.paint("red")
    f.box(0.25, 0.6, 0.75, 0.8, 0.04)
    pen.paint("white")
    f.box(0.45, 0.63, 0.55, 0.77, 0.01)
    pen.paint("red", outline=False)


def cap(pen, name):
    f = Frame(pen, margin=0.1)
    f.box(0, 0.1, 1, 0.9, 0.2)
    pen.paint("red")


@working_end(1.0, 0.5, 1.0, back=(0.04, 0.5))
def scissors(pen, name):
    f = Frame(pen, margin=0.06)
    open_ = number_in(name, 0) % 2 == 1 or "icon" in name
    spread = 0.16 if open_ else 0.04
    for sign in (-1, 1):
        f.poly([(0.45, 0.5 + sign * 0.04), (1.0, 0.5 + sign * spread - sign * 0.02), (0.98, 0.5 + sign * spread + sign * 0.04)])
        pen.paint("steel")
        f.oval(0.2, 0.5 + sign * 0.22, 0.16, 0.16)
        pen.paint(accent(name))
        f.oval(0.2, 0.5 + sign * 0.22, 0.08, 0.08)
        pen.cr.set_operator(0)
        pen.cr.fill()
        pen.cr.set_operator(2)
        f.line([(0.3, 0.5 + sign * 0.16), (0.45, 0.5)], accent(name), width=pen.line * 2)
    f.oval(0.45, 0.5, 0.04, 0.04)
    pen.paint("steel_dark")


@working_end(0.41, 1.0, 0.2)
def tweezers(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.poly([(0.42, 0.0), (0.58, 0.0), (0.54, 1.0), (0.5, 1.0)])
    pen.paint("steel")
    f.poly([(0.42, 0.0), (0.58, 0.0), (0.32, 1.0), (0.28, 1.0)])
    pen.paint("steel")
    f.box(0.4, 0.0, 0.6, 0.08, 0.03)
    pen.paint("steel_dark")


@working_end(0.45, 1.0, 0.2)
def knife(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.38, 0.0, 0.62, 0.55, 0.2)
    pen.paint(accent(name))
    f.poly([(0.4, 0.55), (0.62, 0.55), (0.62, 0.8), (0.45, 1.0), (0.4, 0.8)])
    pen.paint("steel")
    pen.gloss(f.x(0.55), f.y(0.7), f.s(0.03), f.s(0.1), 0.6)


@working_end(0.5, 1.0, 0.28)
def laser(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.3, 0.0, 0.7, 0.7, 0.15)
    pen.paint("purple")
    f.box(0.36, 0.1, 0.64, 0.25, 0.1)
    pen.paint("red")
    f.poly([(0.35, 0.7), (0.65, 0.7), (0.55, 0.95), (0.45, 0.95)])
    pen.paint("steel")
    f.oval(0.5, 0.97, 0.05, 0.03)
    pen.paint("red", outline=False)


def beam(pen, name):
    """A long laser beam, glowing."""
    w = pen.w
    for k, a in ((0.5, 0.25), (0.3, 0.5), (0.12, 0.95)):
        pen.rounded(w * (0.5 - k / 2), 0, w * k, pen.h, w * k / 2)
        pen.paint("red" if a < 0.9 else "white", outline=False, shade=False, alpha=a)


@working_end(0.5, 1.0, 0.3)
def needle(pen, name):
    """A curved suture needle, its point down, the thread trailing from its eye."""
    f = Frame(pen, along=True, margin=0.08)
    cr = pen.cr
    cr.move_to(f.x(0.5), f.y(0.08))
    cr.curve_to(f.x(1.1), f.y(0.3), f.x(1.0), f.y(0.75), f.x(0.5), f.y(1.0))
    pen.stroke("steel_dark", width=pen.line * 1.6)
    cr.move_to(f.x(0.5), f.y(0.08))
    cr.curve_to(f.x(1.05), f.y(0.3), f.x(0.95), f.y(0.75), f.x(0.5), f.y(1.0))
    pen.stroke("steel", width=pen.line * 0.6)
    f.line([(0.5, 0.08), (0.2, 0.3), (0.3, 0.6), (0.05, 0.8)], "blue", width=pen.line * 0.8)

def stitch(pen, name):
    """One stitch across a cut: a dark thread with its two knots, on a white edge so it reads on skin and wound."""
    f = Frame(pen, margin=0.12)
    tall = pen.h > pen.w * 1.2
    pts = [(0.5, 0.0), (0.5, 1.0)] if tall else [(0.15, 0.2), (0.85, 0.8)]
    f.line(pts, "white", width=max(4.0, min(pen.w, pen.h) * 0.36))
    f.line(pts, "navy", width=max(2.5, min(pen.w, pen.h) * 0.2))
    if not tall:
        f.line([(0.15, 0.8), (0.85, 0.2)], "white", width=max(4.0, min(pen.w, pen.h) * 0.36))
        f.line([(0.15, 0.8), (0.85, 0.2)], "navy", width=max(2.5, min(pen.w, pen.h) * 0.2))
    for u, v in pts:
        f.oval(u, v, 0.12, 0.12 * pen.w / pen.h)
        pen.paint("navy", outline=False, shade=False)


@working_end(0.5, 0.5, 0.8)
def reel(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0.1, 0.0, 0.9, 0.15, 0.05)
    pen.paint("wood")
    f.box(0.18, 0.15, 0.82, 0.85, 0.05)
    pen.paint("blue")
    for v in (0.3, 0.45, 0.6, 0.75):
        f.line([(0.2, v), (0.8, v + 0.05)], "navy", width=pen.line * 0.5)
    f.box(0.1, 0.85, 0.9, 1.0, 0.05)
    pen.paint("wood")


@working_end(0.97, 0.85, 1.6, back=(0.0, 0.7))
def stapler(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0.0, 0.55, 1.0, 0.9, 0.15)
    pen.paint("steel_dark")
    f.poly([(0.0, 0.5), (0.95, 0.2), (1.0, 0.35), (0.05, 0.62)])
    pen.paint(accent(name))


def staple(pen, name):
    f = Frame(pen, margin=0.12)
    f.line([(0.05, 1.0), (0.05, 0.1), (0.95, 0.1), (0.95, 1.0)], "steel_dark", width=max(2.0, pen.h * 0.25))


def bandage_colour(name):
    """A bandage's colour comes from its number alone, so one bandage keeps it in every picture of it."""
    if not re.search(r"\d", name):
        return "skin"
    return ["pink", "blue", "mint", "orange", "purple", "yellow", "teal", "rose"][number_in(name) % 8]


@working_end(0.5, 0.5, 1.0)
def bandage(pen, name):
    f = Frame(pen, margin=0.06)
    horizontal = pen.w >= pen.h
    if horizontal:
        f.box(0.0, 0.2, 1.0, 0.8, 0.3)
    else:
        f.box(0.2, 0.0, 0.8, 1.0, 0.3)
    pen.paint(bandage_colour(name))
    if horizontal:
        f.box(0.35, 0.28, 0.65, 0.72, 0.1)
    else:
        f.box(0.28, 0.35, 0.72, 0.65, 0.1)
    pen.paint("white")
    for i in range(6):
        u = 0.1 + (i % 3) * 0.08 if horizontal else 0.35 + (i % 3) * 0.15
        v = 0.4 + (i // 3) * 0.2 if horizontal else 0.1 + (i // 3) * 0.08
        f.oval(u, v, 0.015, 0.015)
        pen.paint("ink", outline=False, alpha=0.4)


@working_end(0.5, 0.5, 1.0)
def patch(pen, name):
    bandage(pen, name)


def cream_blob(pen, name):
    f = Frame(pen, margin=0.1)
    f.oval(0.5, 0.55, 0.48, 0.38)
    pen.paint("cream")
    f.oval(0.4, 0.45, 0.15, 0.08)
    pen.paint("white", outline=False, shade=False, alpha=0.8)


@working_end(0.5, 0.5, 1.0)
def xray(pen, name):
    f = Frame(pen, margin=0.05)
    f.box(0, 0, 1, 1, 0.05)
    pen.paint("navy")
    for i in range(3):  # finger bones
        f.box(0.4, 0.1 + i * 0.28, 0.6, 0.34 + i * 0.28, 0.3)
        pen.paint("white", alpha=0.85, width=pen.line * 0.5)


@working_end(0.53, 1.0, 0.3)
def clamp(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.oval(0.3, 0.12, 0.14, 0.1)
    pen.paint(accent(name))
    f.oval(0.7, 0.12, 0.14, 0.1)
    pen.paint(accent(name))
    f.line([(0.3, 0.2), (0.5, 0.55), (0.5, 1.0)], "steel_dark", width=pen.line * 1.5)
    f.line([(0.7, 0.2), (0.5, 0.55), (0.56, 1.0)], "steel_dark", width=pen.line * 1.5)


@working_end(0.4, 0.4, 1.0, back=(0.95, 0.95))
def magnifier(pen, name):
    f = Frame(pen, margin=0.08)
    f.line([(0.62, 0.62), (0.95, 0.95)], "wood", width=pen.line * 3)
    f.oval(0.4, 0.4, 0.36, 0.36)
    pen.paint("glass")
    pen.gloss(f.x(0.3), f.y(0.3), f.s(0.1), f.s(0.06))


@working_end(0.5, 0.9, 0.2)
def mascara(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.38, 0.0, 0.62, 0.6, 0.15)
    pen.paint("pink")
    f.box(0.46, 0.6, 0.54, 0.78, 0.05)
    pen.paint("steel")
    f.box(0.38, 0.76, 0.62, 1.0, 0.3)
    pen.paint("ink")


@working_end(0.5, 0.6, 4.0)
def lash_strip(pen, name):
    f = Frame(pen, margin=0.08)
    f.line([(0.05, 0.8), (0.5, 0.6), (0.95, 0.8)], "ink", width=pen.line * 1.2)
    for i in range(12):
        u = 0.08 + i * 0.076
        f.line([(u, 0.72), (u + 0.02, 0.2)], "ink", width=max(1.5, pen.line * 0.6))


def lash_box(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0, 0.2, 1, 1, 0.1)
    pen.paint("pink")
    f.box(0.1, 0.3, 0.9, 0.6, 0.05)
    pen.paint("white")
    lash_mini = [(0.2 + i * 0.08, 0.5) for i in range(8)]
    for u, v in lash_mini:
        f.line([(u, v), (u + 0.02, 0.36)], "ink", width=max(1.5, pen.line * 0.5))




def pimple(pen, name):
    f = Frame(pen, margin=0.12)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.paint("blush", outline=False, shade=False, alpha=0.8)
    f.oval(0.5, 0.52, 0.3, 0.3)
    pen.paint("red", width=pen.line * 0.6)
    f.oval(0.42, 0.42, 0.1, 0.1)
    pen.paint("white", outline=False, shade=False, alpha=0.7)
    if "ointment" in name:
        f.oval(0.5, 0.35, 0.35, 0.2)
        pen.paint("cream", width=pen.line * 0.6)


def skin_patch(pen, name):
    """A piece of the face drawn over it: skin with a soft edge and a blush."""
    f = Frame(pen, margin=0.04)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.paint("skin", outline=False, shade=False)
    f.oval(0.5, 0.55, 0.3, 0.2)
    pen.paint("blush", outline=False, shade=False, alpha=0.35)


def zoomed_eye(pen, name):
    """An eye seen close, filling the picture; frames 1 to 5 open it wider as the speculum spreads."""
    f = Frame(pen, margin=0)
    f.box(0, 0, 1, 1)
    pen.paint("skin", outline=False)
    stage = number_in(name, 1) if "Normal" not in name else 0
    openness = 1.0 + stage * 0.08  # the speculum holds it wider at each frame
    cr = pen.cr
    cx, cy, rx, ry = f.x(0.5), f.y(0.5), f.x(0.42), f.y(0.22) * openness
    cr.move_to(cx - rx, cy)
    cr.curve_to(cx - rx * 0.5, cy - ry * 1.6, cx + rx * 0.5, cy - ry * 1.6, cx + rx, cy)
    cr.curve_to(cx + rx * 0.5, cy + ry * 1.4, cx - rx * 0.5, cy + ry * 1.4, cx - rx, cy)
    cr.close_path()
    pen.paint("white")
    cr.save()
    cr.move_to(cx - rx, cy)
    cr.curve_to(cx - rx * 0.5, cy - ry * 1.6, cx + rx * 0.5, cy - ry * 1.6, cx + rx, cy)
    cr.curve_to(cx + rx * 0.5, cy + ry * 1.4, cx - rx * 0.5, cy + ry * 1.4, cx - rx, cy)
    cr.clip()
    pen.ellipse(cx, cy, f.s(0.2), f.s(0.2))
    pen.paint("iris")
    pen.ellipse(cx, cy, f.s(0.09), f.s(0.09))
    pen.paint("ink", outline=False)
    pen.gloss(cx - f.s(0.06), cy - f.s(0.07), f.s(0.04), f.s(0.04), 0.9)
    cr.restore()
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        x0, y0 = cx - math.cos(a) * rx, cy - math.sin(a) * ry * 1.2
        pen.line_between([(x0, y0), (x0 - math.cos(a) * 30, y0 - math.sin(a) * 50)], "ink", 6)
    ry0 = f.y(0.22)  # the brow stays where it is
    pen.cr.move_to(cx - rx * 0.9, cy - ry0 * 2.6)
    pen.cr.curve_to(cx - rx * 0.3, cy - ry0 * 3.4 - 40, cx + rx * 0.3, cy - ry0 * 3.4 - 40, cx + rx * 0.9, cy - ry0 * 2.6)
    pen.stroke("hair", width=40)


def pupil(pen, name):
    f = Frame(pen, margin=0.06)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.paint("ink", outline=False, alpha=0.9)
    f.oval(0.36, 0.34, 0.12, 0.12)
    pen.paint("white", outline=False, shade=False, alpha=0.8)


def drop(pen, name):
    """A drop of liquid: blue tears and drops, green for the eye's gel."""
    f = Frame(pen, margin=0.08)
    c = "green" if "Green" in name else "gel"
    cr = pen.cr
    cr.move_to(f.x(0.5), f.y(0.0))
    cr.curve_to(f.x(0.7), f.y(0.35), f.x(1.0), f.y(0.6), f.x(0.5), f.y(1.0))
    cr.curve_to(f.x(0.0), f.y(0.6), f.x(0.3), f.y(0.35), f.x(0.5), f.y(0.0))
    cr.close_path()
    pen.paint(c, alpha=0.9)
    pen.gloss(f.x(0.4), f.y(0.65), f.s(0.08), f.s(0.12), 0.7)


def blob(pen, name):
    """A wide spot of gel or liquid lying on the eye."""
    f = Frame(pen, margin=0.08)
    f.oval(0.5, 0.5, 0.5, 0.45)
    pen.paint("green" if "Green" in name else "gel", outline=False, alpha=0.75)
    f.oval(0.38, 0.38, 0.14, 0.1)
    pen.paint("white", outline=False, shade=False, alpha=0.6)


def brush_dot(pen, name):
    """A solid round dot: a brush stamp and a stroke's width."""
    pen.ellipse(pen.w / 2, pen.h / 2, pen.w / 2, pen.h / 2)
    pen.paint("white", outline=False, shade=False)


@working_end(0.5, 1.0, 0.3)
def dropper(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.34, 0.0, 0.66, 0.22, 0.4)
    pen.paint("rose")
    f.box(0.3, 0.2, 0.7, 0.75, 0.1)
    pen.paint("glass")
    f.box(0.32, 0.45, 0.68, 0.73, 0.08)
    pen.paint("gel", outline=False, alpha=0.8)
    f.poly([(0.4, 0.75), (0.6, 0.75), (0.53, 1.0), (0.47, 1.0)])
    pen.paint("glass")


def hair_strands(pen, name):
    f = Frame(pen, margin=0.1)
    for i in range(14):
        u = 0.04 + i * 0.07
        f.line([(u, 0.85), (u + 0.03, 0.15)], "hair", width=max(1.5, pen.line * 0.7))


@working_end(0.5, 0.5, 1.0)
def lens(pen, name):
    f = Frame(pen, margin=0.1)
    f.oval(0.5, 0.5, 0.45, 0.45)
    pen.paint("glass", alpha=0.8)
    pen.gloss(f.x(0.38), f.y(0.36), f.s(0.12), f.s(0.08))


def arrow_up(pen, name):
    f = Frame(pen, margin=0.06)
    f.poly([(0.5, 0.0), (0.95, 0.5), (0.7, 0.5), (0.7, 1.0), (0.3, 1.0), (0.3, 0.5), (0.05, 0.5)])
    pen.paint("yellow")




def bone(pen, name):
    f = Frame(pen, along=True, margin=0.1)
    f.box(0.38, 0.12, 0.62, 0.88, 0.3)
    pen.paint("paper")
    for v in (0.1, 0.9):
        for u in (0.36, 0.64):
            f.oval(u, v, 0.14, 0.09)
            pen.paint("paper")


def body(pen, name):
    """The girl lying under a blanket, seen from above, for the hip operation."""
    f = Frame(pen, margin=0.04)
    if "Shadow" in name:
        f.oval(0.5, 0.5, 0.5, 0.48)
        pen.paint("shadow", outline=False, shade=False, alpha=0.2)
        return
    f.box(0.2, 0.0, 0.8, 1.0, 0.3)
    pen.paint("skin")
    f.box(0.15, 0.15, 0.85, 0.75, 0.15)
    pen.paint("blue")
    f.oval(0.5, 0.55, 0.12, 0.07)
    pen.paint("skin")


def blanket(pen, name):
    """Level 8's blankets over the girl lying on her side: the first over her shoulders, her head on a pillow at its
    right end (the part left of the bare hip that shows), the second over her legs."""
    f = Frame(pen, margin=0.04)
    cr = pen.cr
    w, h = pen.w, pen.h
    head_end = number_in(name) == 1
    if head_end:  # the pillow and her head, above the blanket's hem
        pen.rounded(w * 0.74, h * 0.08, w * 0.26, h * 0.46, w * 0.06)
        pen.paint("white", width=pen.line * 0.8)
        hx, hy, r = w * 0.915, h * 0.3, w * 0.078
        pen.ellipse(hx, hy, r * 1.12, r * 1.25)  # hair behind
        pen.paint("hair", width=pen.line * 0.8)
        pen.ellipse(hx - r * 0.95, hy + r * 0.3, r * 0.35, r * 0.7)  # a pigtail on the pillow, its bow
        pen.paint("hair", width=pen.line * 0.6)
        pen.polygon([(hx - r * 1.2, hy - r * 0.35), (hx - r * 0.7, hy - r * 0.1), (hx - r * 0.7, hy - r * 0.35),
                     (hx - r * 1.2, hy - r * 0.1)])
        pen.paint("pink", width=pen.line * 0.5)
        pen.ellipse(hx + r * 0.05, hy + r * 0.15, r * 0.88, r * 0.95)
        pen.paint("skin", width=pen.line * 0.8)
        cr.move_to(hx - r * 0.85, hy - r * 0.1)  # the fringe
        cr.curve_to(hx - r * 0.6, hy - r * 1.2, hx + r * 0.7, hy - r * 1.2, hx + r * 0.93, hy - r * 0.1)
        cr.curve_to(hx + r * 0.4, hy - r * 0.5, hx - r * 0.4, hy - r * 0.5, hx - r * 0.85, hy - r * 0.1)
        cr.close_path()
        pen.paint("hair", width=pen.line * 0.6)
        for side in (-1, 1):  # asleep: closed eyes, a blush
            ex = hx + side * r * 0.38
            cr.arc(ex, hy + r * 0.05, r * 0.18, 0.2, math.pi - 0.2)
            pen.stroke("ink", width=max(2.0, r * 0.07))
            pen.ellipse(ex + side * r * 0.08, hy + r * 0.4, r * 0.16, r * 0.09)
            pen.paint("blush", outline=False, shade=False, alpha=0.7)
        cr.arc(hx, hy + r * 0.5, r * 0.2, 0.4, math.pi - 0.4)
        pen.stroke("lips", width=max(2.0, r * 0.07))
        top = 0.42
    else:
        top = 0.06
    # the blanket itself: a soft top hem folded back, stripes, folds
    cr.move_to(0, h * (top + 0.04))
    cr.curve_to(w * 0.3, h * (top - 0.02), w * 0.7, h * (top + 0.06), w, h * top)
    cr.line_to(w, h * 0.96)
    cr.curve_to(w * 0.7, h * 1.0, w * 0.3, h * 0.92, 0, h * 0.97)
    cr.close_path()
    pen.paint("mint", width=pen.line)
    f.box(0.0, top + 0.02, 1.0, top + 0.1, 0.04)
    pen.paint(lighter(PALETTE["mint"], 0.45), width=pen.line * 0.7)
    for i in range(1, 5):
        v = top + 0.1 + (0.86 - top) * i / 5
        f.line([(0.04, v), (0.96, v)], "teal", width=pen.line * 0.6, alpha=0.45)
    for u in (0.3, 0.62):
        f.line([(u, top + 0.14), (u + 0.04, 0.6), (u - 0.02, 0.92)], darker(PALETTE["mint"], 0.2), width=pen.line,
               alpha=0.5)


def ball(pen, name):
    f = Frame(pen, margin=0.1)
    f.oval(0.5, 0.5, 0.5, 0.5)
    pen.paint("steel")
    pen.gloss(f.x(0.38), f.y(0.35), f.s(0.15), f.s(0.1))


@working_end(0.5, 1.0, 0.2)
def screwdriver(pen, name):
    f = Frame(pen, along=True, margin=0.06)
    f.box(0.3, 0.0, 0.7, 0.45, 0.2)
    pen.paint(accent(name))
    f.box(0.45, 0.45, 0.55, 0.95, 0.03)
    pen.paint("steel")
    f.poly([(0.42, 0.92), (0.58, 0.92), (0.5, 1.0)])
    pen.paint("steel_dark")


@working_end(0.5, 0.5, 2.0)
def support(pen, name):
    f = Frame(pen, margin=0.08)
    f.box(0.0, 0.3, 1.0, 0.7, 0.2)
    pen.paint("steel")
    for u in (0.2, 0.5, 0.8):
        f.oval(u, 0.5, 0.06, 0.08)
        pen.paint("steel_dark")


def mask(pen, name):
    """A face mask: a soft sheet with eye and mouth holes, in its own colour."""
    f = Frame(pen, margin=0.06)
    f.oval(0.5, 0.5, 0.46, 0.48)
    pen.paint(accent(name), alpha=0.85)
    cr = pen.cr
    cr.set_operator(0)
    for u in (0.33, 0.67):
        f.oval(u, 0.42, 0.1, 0.06)
        cr.fill()
    f.oval(0.5, 0.74, 0.12, 0.05)
    cr.fill()
    cr.set_operator(2)


def mask_box(pen, name):
    f = Frame(pen, margin=0.06)
    f.box(0, 0.1, 1, 1, 0.1)
    pen.paint("purple")
    f.oval(0.5, 0.55, 0.25, 0.25)
    pen.paint("pink")


def clock(pen, name):
    """The clock's face and its short hand; the long hand is a picture of its own that turns about the middle."""
    f = Frame(pen, margin=0.06)
    f.oval(0.5, 0.5, 0.46, 0.46)
    pen.paint("white")
    f.line([(0.5, 0.5), (0.64, 0.58)], width=pen.line * 1.4)
    for i in range(12):
        a = i * math.pi / 6
        f.line([(0.5 + 0.38 * math.cos(a), 0.5 + 0.38 * math.sin(a)),
                (0.5 + 0.42 * math.cos(a), 0.5 + 0.42 * math.sin(a))], width=pen.line * 0.6)


def clock_hand(pen, name):
    """The clock's long hand, turning about its anchor (a tenth in from the left and the bottom)."""
    w, h = pen.w, pen.h
    x0, y0, x1, y1 = w * 0.1, h * 0.9, w * 0.52, h * 0.48
    pen.line_between([(x0, y0), (x1, y1)], "ink", max(3.0, w * 0.035))
    pen.line_between([(x0, y0), (x1, y1)], "red", max(2.0, w * 0.02))
    pen.ellipse(x0, y0, w * 0.035, w * 0.035)
    pen.paint("red", width=max(2.0, w * 0.012))


@working_end(0.5, 0.27, 0.6, back=(0.5, 1.0))
def scanner(pen, name):
    f = Frame(pen, margin=0.06)
    f.box(0.1, 0.0, 0.9, 0.6, 0.15)
    pen.paint("navy")
    f.box(0.18, 0.08, 0.82, 0.45, 0.08)
    pen.paint("green", alpha=0.8)
    f.box(0.4, 0.6, 0.6, 1.0, 0.1)
    pen.paint("steel_dark")


def light_glow(pen, name):
    f = Frame(pen, margin=0.02)
    for k, a in ((0.5, 0.2), (0.35, 0.35), (0.2, 0.6)):
        f.oval(0.5, 0.5, k, k)
        pen.paint("yellow", outline=False, shade=False, alpha=a)


def wet_spot(pen, name):
    f = Frame(pen, margin=0.1)
    f.oval(0.5, 0.5, 0.5, 0.45)
    pen.paint("gel", outline=False, shade=False, alpha=0.45)


def belt(pen, name):
    bandage(pen, name)


def dark_patch(pen, name):
    """What the pen uncovers on the eye: a dark patch that fills its whole box, so the reveal shows wherever it runs."""
    f = Frame(pen, margin=0)
    f.box(0, 0, 1, 1, 0.1)
    pen.paint(darker(PALETTE["purple"], 0.45), outline=False)
    f.oval(0.5, 0.5, 0.32, 0.32)
    pen.paint("ink", outline=False)
