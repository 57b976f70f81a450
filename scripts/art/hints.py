"""The corner hints: each shows its own step, the tool of that step over what it works on.

A hint is a thought bubble holding a small picture of the step's target (the
closed eye, the lips, the finger...), the step's tool drawn over it by the
tool's own drawing (looked up by its picture's name, at its manifest size),
and a mark of what to do: rub it round, draw along the line, put it on, drop.
A child who cannot read the prompt sees what comes next.
"""

import math

from art import close_ups
from art.style import PALETTE, darker, lighter

# hint picture (without .png) -> (the tool's picture, what it works on, what to do)
# Actions: "rub" (round and round), "trace" (along the dashed line), "put" (onto
# it), "drop" (drops fall from it), "tap" (press it), "circle" (round the eye),
# "spread" (pull the cut open).
HINTS = {}


def _set(names, steps):
    for name, step in zip(names, steps):
        HINTS[name] = step


# level 1: the closed eye, then the eye seen close
_set(["phase1_view1_hint%d" % n for n in range(1, 5)], [
    ("p1tissueBig.png", "eye_closed", "rub"),
    ("p1syringe_3.png", "eye_closed", "drop"),
    ("p1pencil.png", "eye_closed", "trace"),
    ("p1towel_icon.png", "eye_closed", "put"),
])
_set(["phase1_view2_hint%d" % n for n in range(1, 6)], [
    ("p1cotton.png", "lid", "rub"),
    ("laser_icon.png", "lid", "trace"),
    ("tube_use.png", "lid", "trace"),
    ("scissors_icon.png", "lashes", "tap"),
    ("eye-lash-box.png", "lashes", "put"),
])
# level 2: the face's spots
_set(["phase2_hint_Face_%d" % n for n in range(1, 7)], [
    ("syringe_4.png", "cheek", "drop"),
    ("p2_laser.png", "pimples", "tap"),
    ("p2_ointmentpanel.png", "pimples", "rub"),
    ("p2_pimpals_remover.png", "pimples", "tap"),
    ("p2_bud.png", "pimples", "rub"),
    ("syringe_4.png", "cheek", "tap"),
])
# level 3: the lips
_set(["phase3_view1_hint%d" % n for n in range(1, 5)], [
    ("lipsTissueUse.png", "lips", "rub"),
    ("lipsInjectionUse1.png", "lips", "drop"),
    ("lipsMarkerUse.png", "lips", "trace"),
    ("lipsPanelTowel.png", "lips", "put"),
])
_set(["lip_hint_%d" % n for n in (1, 2, 3, 4, 6, 7)], [
    ("lipsZoomWaxStrip1.png", "moustache", "put"),
    ("lipsZoomCotton.png", "lip_cut", "rub"),
    ("lipsZoomKnife.png", "lip_cut", "trace"),
    ("lipsPanelInjection.png", "bottle", "drop"),
    ("needleThread2.png", "lip_wound", "trace"),
    ("lipsZoomBANDADGE.png", "lip_wound", "put"),
])
# level 4: the nose
_set(["phase4hint%d" % n for n in range(1, 5)], [
    ("p1tissueBig.png", "nose", "rub"),
    ("p1syringe_3.png", "nose", "drop"),
    ("p1pencil.png", "nose", "trace"),
    ("p1towel_icon.png", "nose", "put"),
])
_set(["phase4_Nose_2_%d" % n for n in range(1, 5)], [
    ("cotton_use.png", "nose_line", "rub"),
    ("knaif_icon.png", "nose_line", "trace"),
    ("p4scissor_icon.png", "nose_cut", "put"),
    ("p4scissor_icon2.png", "nose_cut", "put"),
])
_set(["phase4_Nose_4%d" % n for n in range(1, 4)], [
    ("tweezers_icon.png", "nose_bone", "tap"),
    ("ointment_icon.png", "nose_bone", "rub"),
    ("nose_tool.png", "nose_bone", "put"),
])
_set(["nhint%d" % n for n in range(1, 5)], [
    ("needleThread1.png", "nose_cut", "trace"),
    ("ointment_icon.png", "nose_stitched", "rub"),
    ("4nose_tool_icon.png", "nose_stitched", "put"),
    ("Bandaids_panel.png", "nose_stitched", "put"),
])
# level 5: the pimples, tool k of the tray shown by hint k - 1
_set(["First_Tool_use_%d" % n for n in range(1, 9)], [
    ("PV_PanelTool_2.png", "pimples", "tap"),
    ("PV_PanelTool_3.png", "pimples", "tap"),
    ("PV_PanelTool_4.png", "pimples", "tap"),
    ("PV_PanelTool_5.png", "pimples", "tap"),
    ("PV_PanelTool_6.png", "pimples", "rub"),
    ("PV_PanelTool_7.png", "pimples", "rub"),
    ("PV_PanelTool_8.png", "pimples", "trace"),
    ("PV_Mask1.png", "face", "put"),
])
# level 6: the finger's twelve tools
_set(["image_Tool_Hint_%d" % n for n in range(1, 13)], [
    ("phase2_panel_tool_1.png", "finger", "rub"),
    ("phase2_panel_tool_2.png", "finger", "put"),
    ("phase2_panel_tool_3.png", "finger", "drop"),
    ("phase2_panel_tool_4.png", "finger", "rub"),
    ("phase2_panel_tool_5.png", "finger", "trace"),
    ("phase2_panel_tool_6.png", "finger", "put"),
    ("phase2_panel_tool_7.png", "finger", "spread"),
    ("phase2_panel_tool_8.png", "finger_bone", "tap"),
    ("phase2_panel_tool_9.png", "finger", "drop"),
    ("phase2_panel_tool_10.png", "finger", "trace"),
    ("phase2_panel_tool_11.png", "finger", "put"),
    ("phase2_panel_tool_12.png", "finger", "put"),
])
# level 7: the brow
_set(["P7_HintImage_%d" % n for n in range(1, 10)], [
    ("P7_Tool_1.png", "brow", "put"),
    ("P7_Tool_2.png", "brow", "rub"),
    ("P7_Tool_3.png", "brow", "tap"),
    ("P7_Tool_4.png", "brow", "put"),
    ("P7_Tool_5.png", "brow_crack", "tap"),
    ("P7_Tool_6.png", "brow_cut", "tap"),
    ("P7_Tool_7.png", "brow_cut", "trace"),
    ("P7_Tool_8.png", "brow_cut", "rub"),
    ("P7_Tool_9.png", "brow_cut", "put"),
])
# level 8: the hip
_set(["P8_ToolHint_%d" % n for n in range(1, 9)], [
    ("P8_PanelTool_1.png", "hip", "rub"),
    ("P8_PanelTool_2.png", "hip", "drop"),
    ("P8_PanelTool_3.png", "hip_cut", "put"),
    ("P8_PanelTool_4.png", "hip_cut", "tap"),
    ("P8_PanelTool_5.png", "hip_cut", "trace"),
    ("P8_PanelTool_6.png", "hip_stitched", "put"),
    ("P8_PanelTool_7.png", "hip_stitched", "tap"),
    ("P8_PanelTool_8.png", "hip_stitched", "rub"),
])
# level 9: the eye, then the eye seen close
_set(["P9_Tool_Hint_%d" % n for n in range(1, 17)], [
    ("P9_PanelTool_1.png", "eye_open", "drop"),
    ("P9_PanelTool_2.png", "eye_open", "rub"),
    ("P9_PanelTool_3.png", "eye_open", "tap"),
    ("P9_PanelTool_4.png", "eye_close", "put"),
    ("P9_PanelTool_5.png", "eye_close", "drop"),
    ("P9_PanelTool_6.png", "eye_close", "tap"),
    ("P9_PanelTool_7.png", "eye_close", "trace"),
    ("P9_PanelTool_8.png", "eye_close", "circle"),
    ("P9_PanelTool_9.png", "eye_marked", "drop"),
    ("P9_PanelTool_10.png", "eye_marked", "trace"),
    ("P9_PanelTool_11.png", "eye_marked", "trace"),
    ("P9_PanelTool_12.png", "eye_marked", "trace"),
    ("P9_PanelTool_13.png", "eye_marked", "trace"),
    ("P9_PanelTool_14.png", "eye_marked", "tap"),
    ("P9_PanelTool_15.png", "eye_marked", "rub"),
    ("P9_PanelTool_16.png", "eye_marked", "put"),
])

# Where the target's working spot is, in fractions of the hint.
SPOT = (0.44, 0.6)


def step_of(name):
    return HINTS.get(name.rsplit(".", 1)[0])


# ----------------------------------------------------------------- targets

def _skin(pen, x, y, rx, ry):
    pen.ellipse(x, y, rx, ry)
    pen.paint("skin", width=pen.line * 0.7)


def _lashes(pen, x, y, half, n=6, length=None):
    length = length or half * 0.3
    for i in range(n):
        t = (i + 0.5) / n
        bx = x - half + 2 * half * t
        by = y + half * 0.25 * (1 - (2 * t - 1) ** 2)
        out = (t - 0.5) * 0.8
        pen.line_between([(bx, by), (bx + out * length, by + length)], "ink", max(1.5, half * 0.06))


def _closed_eye(pen, x, y, half):
    close_ups.closed_eye(_here(pen), x, y, half)


def _open_eye(pen, x, y, half):
    close_ups.open_eye(_here(pen), x, y, half, half * 0.55)


def _here(pen):
    """The close-ups' shapes, drawn in the hint's own pixels."""
    return close_ups.Placed(pen, pen.w / 2, pen.h / 2)


def _line(pen, pts, colour_name, width, dash=None):
    pen.line_between(pts, colour_name, width, dash=dash)


def _cut(pen, x, y, half, colour_name="wound"):
    cr = pen.cr
    cr.move_to(x - half, y)
    cr.curve_to(x - half * 0.3, y - half * 0.25, x + half * 0.3, y - half * 0.25, x + half, y)
    cr.curve_to(x + half * 0.3, y + half * 0.12, x - half * 0.3, y + half * 0.12, x - half, y)
    cr.close_path()
    pen.paint(colour_name, width=max(1.5, half * 0.06))


def _stitches(pen, x, y, half, n=4):
    for i in range(n):
        u = x - half * 0.8 + i * half * 1.6 / (n - 1)
        _line(pen, [(u - half * 0.1, y - half * 0.2), (u + half * 0.1, y + half * 0.2)], "navy", max(2.0, half * 0.1))


def _pimples(pen, x, y, s):
    for dx, dy in ((-0.22, -0.08), (0.18, -0.12), (0.02, 0.12), (-0.16, 0.2), (0.24, 0.14)):
        pen.ellipse(x + dx * s, y + dy * s, s * 0.07, s * 0.07)
        pen.paint("red", width=max(1.0, s * 0.012))


def draw_target(pen, kind, S):
    """The thing the step works on, round the spot, inside a hint S across."""
    x, y = SPOT[0] * S, SPOT[1] * S
    half = S * 0.3
    if kind in ("eye_closed", "lid", "lashes", "brow", "brow_cut", "brow_crack"):
        _skin(pen, x, y, S * 0.36, S * 0.24)
        if kind.startswith("brow"):
            cr = pen.cr
            cr.move_to(x - half * 0.9, y - half * 0.05)
            cr.curve_to(x - half * 0.4, y - half * 0.45, x + half * 0.4, y - half * 0.45, x + half * 0.9, y - half * 0.1)
            pen.stroke("hair", width=S * 0.07)
            _closed_eye(pen, x, y + half * 0.45, half * 0.7)
            if kind == "brow_cut":
                _cut(pen, x, y - half * 0.25, half * 0.5)
            elif kind == "brow_crack":
                _line(pen, [(x - half * 0.1, y - half * 0.5), (x + half * 0.05, y - half * 0.25), (x - half * 0.08, y),
                            (x + half * 0.08, y + half * 0.2)], "wound", S * 0.025)
            return
        cr = pen.cr
        cr.move_to(x - half * 0.8, y - half * 0.55)
        cr.curve_to(x - half * 0.3, y - half * 0.85, x + half * 0.4, y - half * 0.85, x + half * 0.85, y - half * 0.55)
        pen.stroke("hair", width=S * 0.05)
        _closed_eye(pen, x, y, half * 0.85)
        if kind == "lid":
            _line(pen, [(x - half * 0.7, y - half * 0.12), (x + half * 0.7, y - half * 0.12)], "rose", S * 0.025,
                  dash=[S * 0.04, S * 0.025])
        if kind == "lashes":
            _lashes(pen, x, y, half * 0.8, 7, half * 0.5)
    elif kind in ("eye_open", "eye_close", "eye_marked"):
        _skin(pen, x, y, S * 0.36, S * 0.24)
        if kind != "eye_open":  # the eye seen close, held open
            _open_eye(pen, x, y, S * 0.32)
            for side in (-1, 1):
                pen.cr.arc(x + side * S * 0.2, y, S * 0.1, -math.pi / 2 if side > 0 else math.pi / 2,
                           math.pi / 2 if side > 0 else 3 * math.pi / 2)
                pen.stroke("steel_dark", width=S * 0.018)
            if kind == "eye_marked":  # the pen's ring already drawn round it
                pen.cr.new_sub_path()
                pen.cr.arc(x, y, S * 0.1, 0, 2 * math.pi)
                pen.cr.set_dash([S * 0.025, S * 0.018])
                pen.stroke("yellow", width=S * 0.016)
                pen.cr.set_dash([])
        else:
            _open_eye(pen, x, y, S * 0.22)
            cr = pen.cr
            cr.move_to(x - S * 0.2, y - S * 0.12)
            cr.curve_to(x - S * 0.08, y - S * 0.2, x + S * 0.08, y - S * 0.2, x + S * 0.2, y - S * 0.12)
            pen.stroke("hair", width=S * 0.035)
    elif kind in ("cheek", "pimples", "face"):
        _skin(pen, x, y, S * 0.33, S * 0.3)
        pen.ellipse(x - S * 0.14, y - S * 0.1, S * 0.05, S * 0.03)
        pen.paint("ink", outline=False)
        pen.ellipse(x + S * 0.14, y - S * 0.1, S * 0.05, S * 0.03)
        pen.paint("ink", outline=False)
        pen.cr.arc(x, y + S * 0.08, S * 0.1, 0.3, math.pi - 0.3)
        pen.stroke("lips", width=S * 0.025)
        if kind == "pimples":
            _pimples(pen, x, y + S * 0.02, S * 0.7)
        elif kind == "cheek":
            pen.ellipse(x - S * 0.18, y + S * 0.04, S * 0.07, S * 0.05)
            pen.paint("blush", outline=False, shade=False, alpha=0.9)
    elif kind in ("lips", "moustache", "lip_cut", "lip_wound"):
        _skin(pen, x, y, S * 0.36, S * 0.26)
        cr = pen.cr
        lx, ly, lw = x, y + S * 0.04, S * 0.26
        cr.move_to(lx - lw, ly)
        cr.curve_to(lx - lw * 0.6, ly - lw * 0.5, lx - lw * 0.2, ly - lw * 0.4, lx, ly - lw * 0.25)
        cr.curve_to(lx + lw * 0.2, ly - lw * 0.4, lx + lw * 0.6, ly - lw * 0.5, lx + lw, ly)
        cr.curve_to(lx + lw * 0.6, ly + lw * 0.6, lx - lw * 0.6, ly + lw * 0.6, lx - lw, ly)
        cr.close_path()
        pen.paint("lips", width=max(1.5, S * 0.012))
        _line(pen, [(lx - lw * 0.9, ly), (lx + lw * 0.9, ly)], darker(PALETTE["lips"], 0.3), S * 0.012)
        if kind == "moustache":
            for side in (-1, 1):
                for i in range(6):
                    u = lx + side * (S * 0.05 + i * S * 0.03)
                    _line(pen, [(u, ly - lw * 0.4), (u + side * S * 0.01, ly - lw * 0.75)], "hair", S * 0.012)
        elif kind == "lip_cut":
            _line(pen, [(lx - lw * 0.5, ly + lw * 0.3), (lx + lw * 0.5, ly + lw * 0.3)], "rose", S * 0.02,
                  dash=[S * 0.035, S * 0.022])
        else:
            _cut(pen, lx, ly + lw * 0.3, lw * 0.5)
    elif kind in ("nose", "nose_line", "nose_cut", "nose_bone", "nose_stitched"):
        _skin(pen, x, y, S * 0.34, S * 0.3)
        cr = pen.cr
        for side in (-1, 1):
            cr.move_to(x + side * S * 0.04, y - S * 0.24)
            cr.curve_to(x + side * S * 0.05, y - S * 0.05, x + side * S * 0.09, y + S * 0.08, x + side * S * 0.12,
                        y + S * 0.14)
            pen.stroke("skin_shade", width=S * 0.025)
            pen.ellipse(x + side * S * 0.06, y + S * 0.17, S * 0.035, S * 0.02)
            pen.paint(darker(PALETTE["skin_shade"], 0.35), outline=False)
        if kind == "nose_line":
            _line(pen, [(x, y - S * 0.2), (x, y + S * 0.08)], "rose", S * 0.022, dash=[S * 0.035, S * 0.022])
        elif kind in ("nose_cut", "nose_stitched"):
            cr.save()
            cr.translate(x, y - S * 0.06)
            cr.rotate(math.pi / 2)
            _cut(pen, 0, 0, S * 0.14)
            if kind == "nose_stitched":
                _stitches(pen, 0, 0, S * 0.14, 3)
            cr.restore()
        elif kind == "nose_bone":
            pen.rounded(x - S * 0.03, y - S * 0.2, S * 0.06, S * 0.24, S * 0.03)
            pen.paint("paper", width=S * 0.012)
            _line(pen, [(x - S * 0.04, y - S * 0.06), (x + S * 0.01, y - S * 0.09), (x + S * 0.04, y - S * 0.05)],
                  "wound", S * 0.018)
    elif kind in ("finger", "finger_bone"):
        pen.rounded(x - S * 0.1, y - S * 0.3, S * 0.2, S * 0.55, S * 0.1)
        pen.paint("skin", width=pen.line * 0.7)
        pen.rounded(x - S * 0.06, y - S * 0.28, S * 0.12, S * 0.1, S * 0.04)
        pen.paint(lighter(PALETTE["skin"], 0.5), width=pen.line * 0.5)
        cr = pen.cr
        cr.save()
        cr.translate(x, y)
        cr.rotate(math.pi / 2)
        _cut(pen, 0, 0, S * 0.1)
        cr.restore()
        if kind == "finger_bone":  # the bone seen in the opened cut
            pen.rounded(x - S * 0.018, y - S * 0.08, S * 0.036, S * 0.16, S * 0.018)
            pen.paint("paper", width=max(1.0, S * 0.008))
    elif kind in ("hip", "hip_cut", "hip_stitched"):
        _skin(pen, x, y, S * 0.36, S * 0.22)
        pen.cr.arc(x - S * 0.08, y + S * 0.02, S * 0.16, math.pi * 1.1, math.pi * 1.7)
        pen.stroke("skin_shade", width=S * 0.02)
        if kind == "hip":
            pen.ellipse(x, y, S * 0.16, S * 0.06)
            pen.paint("blush", outline=False, shade=False, alpha=0.8)
        else:
            _cut(pen, x, y, S * 0.18)
            if kind == "hip_stitched":
                _stitches(pen, x, y, S * 0.18, 4)
    elif kind == "bottle":
        pen.rounded(x - S * 0.12, y - S * 0.1, S * 0.24, S * 0.3, S * 0.05)
        pen.paint("glass", width=pen.line * 0.7)
        pen.rounded(x - S * 0.1, y + S * 0.02, S * 0.2, S * 0.16, S * 0.04)
        pen.paint("gel", outline=False, alpha=0.85)
        pen.rounded(x - S * 0.05, y - S * 0.18, S * 0.1, S * 0.09, S * 0.02)
        pen.paint("glass", width=pen.line * 0.6)


# ----------------------------------------------------------------- marks

def _arrow_head(pen, tip, towards_angle, size, colour_name):
    a = towards_angle
    pts = [tip, (tip[0] - size * math.cos(a - 0.5), tip[1] - size * math.sin(a - 0.5)),
           (tip[0] - size * math.cos(a + 0.5), tip[1] - size * math.sin(a + 0.5))]
    pen.polygon(pts)
    pen.paint(colour_name, shade=False, width=max(1.5, size * 0.15))


def draw_mark(pen, action, S):
    """What to do, drawn round the spot: a rub's loops, a line with its arrow, an arrow onto it, falling drops."""
    x, y = SPOT[0] * S, SPOT[1] * S
    cr = pen.cr
    w = max(2.5, S * 0.028)
    if action == "rub":
        for k in range(3):  # loops going round under the tool
            cx = x - S * 0.16 + k * S * 0.14
            cr.new_sub_path()
            cr.arc(cx, y + S * 0.02, S * 0.07, math.pi * 0.2, math.pi * 2.0)
        pen.stroke("white", width=w * 2.2)
        for k in range(3):
            cx = x - S * 0.16 + k * S * 0.14
            cr.new_sub_path()
            cr.arc(cx, y + S * 0.02, S * 0.07, math.pi * 0.2, math.pi * 2.0)
        pen.stroke("rose", width=w)
        for sx, sy in ((x - S * 0.26, y - S * 0.12), (x + S * 0.22, y + S * 0.16)):
            pen.star(sx, sy, S * 0.04, S * 0.015, 4)
            pen.paint("yellow", shade=False, width=1.5)
    elif action in ("trace", "circle"):
        if action == "circle":
            cr.new_sub_path()
            cr.arc(x, y, S * 0.17, math.pi * 0.1, math.pi * 1.8)
            end = (x + S * 0.17 * math.cos(math.pi * 1.8), y + S * 0.17 * math.sin(math.pi * 1.8))
            heading = math.pi * 1.8 + math.pi / 2
        else:
            cr.move_to(x - S * 0.26, y + S * 0.14)
            cr.line_to(x + S * 0.22, y + S * 0.14)
            end, heading = (x + S * 0.3, y + S * 0.14), 0.0
        cr.set_dash([S * 0.045, S * 0.03])
        path = cr.copy_path()
        pen.stroke("white", width=w * 2.2)
        cr.append_path(path)
        pen.stroke("rose", width=w)
        cr.set_dash([])
        _arrow_head(pen, end, heading, S * 0.08, "rose")
    elif action == "put":
        cr.move_to(S * 0.86, S * 0.2)
        cr.curve_to(S * 0.9, S * 0.42, S * 0.8, S * 0.5, S * 0.72, S * 0.56)
        pen.stroke("white", width=w * 2.4)
        cr.move_to(S * 0.86, S * 0.2)
        cr.curve_to(S * 0.9, S * 0.42, S * 0.8, S * 0.5, S * 0.72, S * 0.56)
        pen.stroke("orange", width=w * 1.2)
        _arrow_head(pen, (S * 0.69, S * 0.58), math.atan2(0.06, -0.08), S * 0.09, "orange")
    elif action == "drop":
        for dx, dy, r in ((-0.02, -0.02, 0.035), (0.05, 0.06, 0.03)):
            px, py = x + dx * S, y + dy * S
            cr.move_to(px, py - r * S * 1.8)
            cr.curve_to(px + r * S * 0.9, py - r * S * 0.5, px + r * S, py + r * S, px, py + r * S)
            cr.curve_to(px - r * S, py + r * S, px - r * S * 0.9, py - r * S * 0.5, px, py - r * S * 1.8)
            cr.close_path()
            pen.paint("gel", shade=False, width=max(1.5, S * 0.01))
    elif action == "spread":  # two arrows pulling the cut's sides apart
        for side in (-1, 1):
            x0, x1 = x + side * S * 0.05, x + side * S * 0.2
            pen.line_between([(x0, y), (x1, y)], "white", w * 2.2)
            pen.line_between([(x0, y), (x1 - side * S * 0.03, y)], "orange", w * 1.1)
            _arrow_head(pen, (x1, y), 0.0 if side > 0 else math.pi, S * 0.07, "orange")
    elif action == "tap":
        for k, r in enumerate((0.08, 0.13)):
            cr.new_sub_path()
            cr.arc(x, y, S * r, 0, 2 * math.pi)
            pen.stroke("white", width=w * 1.8, alpha=0.9)
            cr.new_sub_path()
            cr.arc(x, y, S * r, 0, 2 * math.pi)
            pen.stroke("orange", width=w * 0.9, alpha=0.9 - k * 0.3)


# ----------------------------------------------------------------- the tool

def draw_tool(pen, tool, S, picture):
    """The step's tool by its own drawing, upright, leaning in from the upper right, its tip at the spot."""
    tp = picture(tool)
    if tp is None:
        return
    w, h = tp.w, tp.h
    cr = pen.cr
    long_side, short_side = max(w, h), min(w, h)
    scale = min(S * 0.6 / long_side, S * 0.4 / short_side)
    cr.save()
    tip_x, tip_y = SPOT[0] * S + S * 0.04, SPOT[1] * S - S * 0.02
    cr.translate(tip_x, tip_y)
    cr.rotate(math.radians(35))
    cr.scale(scale, scale)
    if w > h:  # lying tools are drawn tip to the left: stand them up, tip down
        cr.rotate(-math.pi / 2)
        cr.translate(0, -h / 2)
    else:
        cr.translate(-w / 2, -h)
    cr.set_source_surface(tp.surface, 0, 0)
    cr.paint()
    cr.restore()


def hint(pen, name, picture):
    """A thought bubble showing the step: its target, the tool over it, what to do."""
    S = min(pen.w, pen.h)
    step = step_of(name)
    cr = pen.cr
    cx, cy, r = S * 0.5, S * 0.47, S * 0.44
    pen.ellipse(S * 0.14, S * 0.9, S * 0.06, S * 0.05)
    pen.paint("white", width=max(2.0, S * 0.02))
    pen.ellipse(cx, cy, r, r)
    pen.paint(lighter(PALETTE["sky"], 0.6), shade=False, width=max(2.5, S * 0.025))
    if step is None:
        pen.star(cx, cy, S * 0.24, S * 0.1)
        pen.paint("yellow")
        return
    tool, target, action = step
    cr.save()
    pen.ellipse(cx, cy, r - S * 0.012, r - S * 0.012)
    cr.clip()
    draw_target(pen, target, S)
    if action != "put":
        draw_mark(pen, action, S)
    cr.restore()
    draw_tool(pen, tool, S, picture)
    if action == "put":
        draw_mark(pen, action, S)
    pen.ellipse(cx, cy, r, r)
    pen.stroke("ink", width=max(2.5, S * 0.025))
