#!/usr/bin/env python3
"""Draws every picture of assets/manifest.tsv, at the size the manifest gives it.

The table below is the art's source: the first row whose pattern matches a
name (case-insensitive, anywhere in the name) decides what it shows. A name
no row matches keeps the game's labelled placeholder. Real art in assets/
always wins: the game looks there first.

    make_pictures.py OUT_DIR               # one PNG per manifest row
    make_pictures.py --sheet SHEET.png     # every picture with its name, for review

Needs pycairo (Debian's python3-cairo; scripts/install-deps.sh installs it).
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import close_ups as c  # noqa: E402
from art import drawings as d  # noqa: E402
from art import icon  # noqa: E402
from art import hints  # noqa: E402
from art import stages as st  # noqa: E402
from art.style import Pen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(ROOT, "assets", "manifest.tsv")

# name pattern -> drawing. Exact names and narrow patterns first.
TABLE = [
    (r"^hidden\.png$", d.invisible),
    (r"^lumaveil_icon\.png$", icon.window_icon),
    # progressions: each stage shows its step
    # the lip syringe by the syringe's own drawing: 1 full, 4 emptied
    (r"^lipsInjectionUse\d", lambda pen, name: drawing_for("syringe_0.png")(
        pen, "syringe_%d.png" % (4 - d.number_in(name)))),
    (r"^lipsZoominjury", st.lip_cut),
    (r"^P7_Zoom_Injury_\d", st.brow_cut),
    (r"^phase2_(stich|plucker)_injury_\d", st.finger_cut),
    (r"^phase2_(xray_screen|xray_hand|tool_6_hand)", st.xray_film),
    (r"^P8_InjuryTaka", d.stitch),
    # level 4's close-ups, drawn for their places in the nose scenes
    (r"^p4eye-close", c.nose_face),
    (r"^tawal_ipad", c.nose_drape),
    (r"^nose_xrey_ipad", c.nose_xray),
    (r"^p4_line", c.nose_mark),
    (r"^nose_cotton", c.nose_clean),
    (r"^nose_problem\d", c.nose_cut),
    (r"^nose\.png$|^4nose_tool_icon", c.gauze),
    (r"^nose_cream", c.cream_smear),
    (r"^creamointment", c.gel_smear),
    (r"^nose_tool\.png", c.nose_splint),
    (r"^lipsZoombg", c.lips_face),
    (r"^towel_face_ipad", c.eye_towel),
    (r"^eyelash[123]\.png", c.eye_lashes),
    (r"^P7_EyeSergeryZoomBG", c.brow_zoom_back),
    (r"^P7_zoomCharacter", c.brow_zoom_face),
    (r"^P7_(LeftEBrow|Right_Whit_EBrow)", c.single_brow),
    (r"^P7_Zoom_Cut_EyeBroe", c.brow_tuft),
    (r"^P7_popup", c.inside_view),
    (r"^Complete_PopupBg", d.veil),
    (r"popup", d.popup),
    (r"^Splash\.png$", d.splash),
    (r"^Main_bg|^Loading_BG", d.lobby),
    (r"^Loading_Progress|ProgressImg", d.bar),
    (r"background|_bg\.png$|BG\.png$|lipsbg|Zoombg", d.room),
    (r"IOS_mainscreen_title", d.title),
    (r"mainscreen_play", d.button),
    (r"^bg_sofa", d.sofa),
    (r"^Loading_Text_\d", d.loading_text),
    (r"^Loading_Text\.png", d.word),
    (r"^Loading_Shadow", d.shadow),
    (r"^Loading_Remote", d.ambulance),
    (r"^lv_\d", d.level_badge),
    (r"^LV_(Prev|Next)", d.arrow_button),
    (r"^(home|back|next_btn|Setting_\d+_1|Setting_close|setting_(sound|mic))", d.button),
    (r"Injury_Small_Borad", d.small_board),
    (r"Injury_Big_Borad|Pimple_remover_treatment_board|Treatmentboard_image",
     lambda pen, name: c.task_board(pen, name, picture)),
    (r"Injury_Borad_Close", d.button),
    (r"Injury_Borad_Tick|_tick\.png$", d.tick),
    (r"Indication_Hand|_hand\.png$", d.hand),
    (r"ArrowIndication|_arrow", d.arrow),
    (r"^Indication2", d.ring),
    (r"hint|^phase4_Nose_|^First_Tool_use_", lambda pen, name: hints.hint(pen, name, picture)),
    # the girl's face parts: they line up on the face layer
    (r"P7_Char_EyeWhitePart", d.eye_whites),
    (r"P7_Char_EyeBall", d.eyeball),
    (r"P7_Char_Character", d.face),
    (r"P7_Char_EyeBrow", d.eyebrows),
    (r"P7_Char_EyeLinner", d.eyeliner),
    (r"P7_Char_EyeLash", d.eyelashes),
    (r"P7_Char_EB", d.eyelids),
    (r"P7_Char_lips", st.lips),
    (r"EBrow|EyeBrow|EyeBroe", d.eyebrows),
    # level 7's numbered tools
    (r"^P7_Tool_1(_1)?\.png", d.lamp),
    (r"^P7_Tool_2", d.cotton),
    (r"^P7_Tool_3", d.scissors),
    (r"^P7_Tool_4", d.magnifier),
    (r"^P7_Tool_5", d.clamp),
    (r"^P7_Tool_6_Stepler", d.staple),
    (r"^P7_Tool_6", d.stapler),
    (r"^P7_Tool_7", d.reel),
    (r"^P7_Tool_8_cream", d.cream_blob),
    (r"^P7_Tool_8", d.tube),
    (r"^P7_Tool_9", d.patch),
    (r"P7_(karck|CrackPart)", d.crack),
    (r"P7_Normel_Injury|P7_Zoom_Injury|red-part|injur", d.wound),
    (r"^Bandaids_panel", d.bandage),
    (r"(^|_)panel\.png$", d.panel),
    (r"^shalf", d.shelf),
    (r"^p4towel_face", d.nose_cloth),
    (r"towel_face", d.towel_face),
    # level 9's eye, seen close, and its numbered tools
    (r"Char_eye_Frame_Animation", d.zoomed_eye),
    (r"^P9_Character", c.eye_face),
    (r"^P9_Char_eyeLash", c.eye_face_lashes),
    (r"^character \d", d.face),
    (r"P9_NormalLips|Zoom_?Lips\d", st.lips),
    (r"EyeDrawBlackPart", d.dark_patch),
    (r"ZoomEyeBlackPart", d.pupil),
    (r"P9_Char_Tear|P9_DropEffect|_drop\.png$", d.drop),
    (r"InsideEye(Drop|Green)", d.blob),
    (r"P9_EyeRedPart|EyeCutPart|EyeDropCutPart", d.wound),
    (r"^White_Dot", d.brush_dot),
    (r"ImgFrame|rounded-indication|Round_Indication", d.ring),
    (r"P9_EyeLance", d.needle),
    (r"P9_(PanelTool|Use_Tool)_1(_1)?\.png", d.dropper),
    (r"P9_(PanelTool|Use_Tool)_2\.png", d.cotton),
    (r"P9_(PanelTool|Use_Tool)_(3|3_\d|11|31)\.png", d.tweezers),
    (r"P9_(PanelTool|Use_Tool)_(4|10|13)\.png", d.knife),
    (r"P9_(PanelTool|Use_Tool)_(5|9)\.png", d.syringe),
    (r"P9_(PanelTool|Use_Tool)_6\.png", d.scissors),
    (r"P9_(PanelTool|Use_Tool)_(7|8)\.png", d.pencil),
    (r"P9_(PanelTool|Use_Tool)_12\.png", d.lens),
    (r"P9_(PanelTool|Use_Tool)_14\.png", d.needle),
    (r"P9_(PanelTool|Use_Tool)_15\.png", d.tube),
    (r"P9_(PanelTool|Use_Tool)_16\.png", d.bandage),
    # level 4's nose
    (r"knaif", d.knife),
    (r"^krack", d.crack),
    (r"^bone\.png", d.bone),
    (r"^p4up", d.arrow_up),
    (r"^p4down", d.arrow),
    (r"^skq", d.stitch),
    # level 5's pimples
    (r"alkohol_spot", d.wet_spot),
    # the tray's tools, one per stage: 2 the bottle (its cap on top), 3 the
    # alcohol swab, 4 the laser, 5 the remover, 6 the cleaning swab, 7 the
    # tube, 8 the scanner, 9 the mask box (1 is never shown)
    (r"^PV_PanelTool_(1|2)\.png", d.bottle),
    (r"^PV_PanelTool_(3|6)\.png", d.swab),
    (r"^PV_PanelTool_4\.png", d.laser),
    (r"^PV_PanelTool_5\.png", d.remover),
    (r"^PV_PanelTool_7\.png", d.tube),
    (r"^PV_PanelTool_8\.png|UseScanner", d.scanner),
    (r"^PV_PanelTool_9\.png", d.mask_box),
    (r"^PV_maskpanel", d.panel),
    (r"^PV_Laser\d", d.beam),
    (r"PV_Tool6_light", d.light_glow),
    (r"PV_(Th)?Mask\d", d.mask),
    (r"PV_watch", d.clock),
    (r"PV_object", d.clock_hand),
    # level 6's finger
    (r"^hidden_black_dot", d.invisible),
    (r"phase2_tool2_liquid", d.wet_spot),
    (r"^phase2_tray", d.panel),
    (r"^phase2_panel_tool_1\.png|phase2_tool1_use", d.tube),
    (r"^phase2_panel_tool_2\.png", d.xray),
    (r"^phase2_panel_tool_3\.png", d.bottle),
    (r"^phase2_panel_tool_4\.png", d.swab),
    (r"^phase2_panel_tool_5\.png", d.knife),
    (r"^phase2_panel_tool_(6|7|8)\.png|plucker", d.tweezers),
    (r"^phase2_panel_tool_9\.png|phase2_glue", d.tube),
    (r"^phase2_panel_tool_10\.png|niddle", d.needle),
    (r"^phase2_panel_tool_11\.png", d.clip),
    (r"^phase2_panel_tool_12\.png|phase2_belt", d.bandage),
    (r"phase2_stiches", d.stitch),
    (r"^phase_2_btn_next", d.button),
    # level 8's hip
    (r"P8_BodyShadow", d.body),
    (r"^P8_Body\.png", c.hip_body),
    (r"P8_blanket", d.blanket),
    (r"P8_UseBandej", d.bandage),
    (r"P8_Use_Fitt_Ball", d.ball),
    (r"P8_Calender", c.calendar_page),
    (r"P8_(PanelTool|UseTool)_?1(Red)?(_RedPart)?\.png|P8_UseTool1_RedPart", d.swab),
    (r"P8_(PanelTool|UseTool)_2\.png", d.syringe),
    (r"P8_(PanelTool|UseTool)_3\.png", d.support),
    (r"P8_(PanelTool|UseTool)_4\.png", d.screwdriver),
    (r"P8_(PanelTool|UseTool)_5\.png", d.needle),
    (r"P8_(PanelTool|UseTool)_6\.png", d.bandage),
    (r"P8_(PanelTool|UseTool)_7(_1)?\.png", d.tweezers),
    (r"P8_(PanelTool|UseTool)_8\.png", d.tube),
    # level 2's face
    (r"remover", d.tweezers),
    (r"pimple|pimpal", d.pimple),
    (r"swell", d.wound),
    (r"_ch\d_(face|left|right)", d.skin_patch),
    (r"Muchh|moustache|hair", d.hair_strands),
    # tools by what they are called
    (r"syringe|injection", d.syringe),
    (r"pencil|marker", d.pencil),
    (r"towel|cloth", d.towel),
    (r"light_?(on|off)|lamp", d.lamp),
    (r"tissueBox", d.tissue_box),
    (r"tissue", d.tissue),
    (r"_line|line_|line\.png$", d.guide_line),
    (r"laserlight|beam|^laser\.png$", d.beam),
    (r"laser", d.laser),
    (r"scissor", d.scissors),
    (r"mascara|eye-lash-box", d.lash_box),
    (r"eyelash|lash", d.lash_strip),
    (r"ointment|tube|cream|gel", d.tube),
    (r"twee|twizz|tong|forcep", d.tweezers),
    (r"knife|cutter|blade|scalpel", d.knife),
    (r"needle", d.needle),
    (r"stitch|suture", d.stitch),
    (r"stapl|stepler", d.stapler),
    (r"clip", d.clip),
    (r"bandage|bandadge|bandaid|plaster|patch", d.bandage),
    (r"bottle_cap|_cap\b", d.cap),
    (r"bottle|bottel|alcohol|antiseptic", d.bottle),
    (r"xray|x-ray|x_ray", d.xray),
    (r"swab|bud|stick", d.swab),
    (r"cotton", d.cotton),
    (r"jar|wax", d.jar),
]


def read_manifest(path=MANIFEST):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) >= 3:
                rows.append((parts[0], int(parts[1]), int(parts[2])))
    return rows


def drawing_for(name):
    for pattern, fn in TABLE:
        if re.search(pattern, name, re.IGNORECASE):
            return fn
    return None


_sizes = {}


def picture(name):
    """Another picture of the manifest, drawn at its own size (a hint shows its step's tool by it)."""
    if not _sizes:
        _sizes.update({n: (w, h) for n, w, h in read_manifest()})
    if name not in _sizes:
        raise KeyError("no manifest row for %s" % name)
    return draw(name, *_sizes[name])


def draw(name, w, h):
    fn = drawing_for(name)
    if fn is None:
        return None
    pen = Pen(w, h)
    fn(pen, name)
    return pen


def write_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    drawn, left = 0, []
    for name, w, h in read_manifest():
        pen = draw(name, w, h)
        if pen is None:
            left.append(name)
            continue
        pen.save(os.path.join(out_dir, name))
        drawn += 1
    print("make_pictures: %d pictures in %s" % (drawn, out_dir))
    if left:
        print("make_pictures: no drawing yet (placeholders): %s" % ", ".join(left))


def contact_sheet(path, manifest=MANIFEST):
    """Every picture, scaled into a cell, its name under it, on a checkerboard that shows see-through parts."""
    import cairo

    rows = read_manifest(manifest)
    cell, cols = 160, 10
    lines = (len(rows) + cols - 1) // cols
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cell, lines * (cell + 24))
    cr = cairo.Context(sheet)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    for i, (name, w, h) in enumerate(rows):
        x, y = (i % cols) * cell, (i // cols) * (cell + 24)
        for cx in range(0, cell, 16):
            for cy in range(0, cell, 16):
                cr.set_source_rgb(*((0.85,) * 3 if (cx + cy) // 16 % 2 else (0.95,) * 3))
                cr.rectangle(x + cx, y + cy, 16, 16)
                cr.fill()
        pen = draw(name, w, h)
        scale = min((cell - 8) / w, (cell - 8) / h, 1.0)
        cr.save()
        cr.translate(x + (cell - w * scale) / 2, y + (cell - h * scale) / 2)
        cr.scale(scale, scale)
        if pen is not None:
            cr.set_source_surface(pen.surface, 0, 0)
            cr.paint()
        else:
            cr.set_source_rgb(0.9, 0.2, 0.2)
            cr.rectangle(0, 0, w, h)
            cr.fill()
        cr.restore()
        cr.set_source_rgb(0.1, 0.1, 0.1)
        cr.select_font_face("DejaVu Sans")
        cr.set_font_size(10)
        cr.move_to(x + 4, y + cell + 14)
        cr.show_text(name[:26])
    sheet.write_to_png(path)
    print("make_pictures: contact sheet %s (%d pictures)" % (path, len(rows)))


def main(argv):
    if len(argv) == 2 and argv[0] == "--sheet":
        contact_sheet(argv[1])
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    write_all(argv[0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
