"""Where a tool works: each tool drawing names its working end (needle tip,
pen tip, blade, swab head) in its own upright frame, and the point it lands
on in the finished picture is kept on the pen for the game's tests.
"""

import functools


def working_end(u, v, aspect=0.3, back=(0.5, 0.0)):
    """Marks a drawing as a tool whose working end is Frame point (u, v) of its
    upright drawing, held from Frame point `back` (the far end of the grip);
    `aspect` is the width over the height it looks right at.
    After drawing, `pen.working_point` holds that point in picture pixels
    (x right, y down from the top-left corner)."""

    def wrap(fn):
        @functools.wraps(fn)
        def drawn(pen, name, *args, **kwargs):
            fn(pen, name, *args, **kwargs)
            frame = getattr(pen, "frame", None)
            if frame is not None and getattr(pen, "working_point", None) is None:
                pen.working_point = pen.cr.user_to_device(frame.x(u), frame.y(v))

        drawn.working_end = (u, v)
        drawn.aspect = aspect
        drawn.back = back
        return drawn

    return wrap
