"""The window's icon: a pink heart with a white plaster over it, on a mint tile."""

import math


def window_icon(pen, name):
    w, h = pen.w, pen.h
    s = min(w, h)
    line = s * 0.045
    pen.rounded(line, line, w - 2 * line, h - 2 * line, s * 0.22)
    pen.paint("mint", width=line)

    # The heart: two round lobes and a point, one path.
    cr = pen.cr
    cx, top, r = w / 2, h * 0.36, s * 0.19
    cr.move_to(cx, h * 0.80)
    cr.curve_to(cx - s * 0.42, h * 0.55, cx - s * 0.42, top - r * 0.9, cx - r, top - r * 0.9)
    cr.curve_to(cx - r * 0.35, top - r * 0.9, cx, top - r * 0.45, cx, top)
    cr.curve_to(cx, top - r * 0.45, cx + r * 0.35, top - r * 0.9, cx + r, top - r * 0.9)
    cr.curve_to(cx + s * 0.42, top - r * 0.9, cx + s * 0.42, h * 0.55, cx, h * 0.80)
    cr.close_path()
    pen.paint("rose", width=line)
    pen.gloss(cx - s * 0.17, h * 0.34, s * 0.06, s * 0.035)

    # The plaster across it, tilted, with its pad and holes.
    cr.save()
    cr.translate(cx, h * 0.52)
    cr.rotate(-math.pi / 5)
    bw, bh = s * 0.62, s * 0.17
    pen.rounded(-bw / 2, -bh / 2, bw, bh, bh / 2)
    pen.paint("cream", width=line * 0.8)
    pen.rounded(-bh * 0.6, -bh / 2, bh * 1.2, bh, bh * 0.2)
    pen.paint("paper", width=line * 0.6)
    for dx in (-bw * 0.33, bw * 0.33):
        pen.ellipse(dx, 0, s * 0.012, s * 0.012)
        pen.paint("skin_shade", outline=False, shade=False)
    cr.restore()
