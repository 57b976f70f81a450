#!/usr/bin/env python3
"""Draws every picture of assets/manifest.tsv, at the size the manifest gives it.

The table below is the art's source: the first row whose pattern matches a
name (case-insensitive, anywhere in the name) decides what it shows. A name
no row matches keeps the game's labelled placeholder. Real art in assets/
always wins: the game looks there first.

    make_pictures.py OUT_DIR               # one PNG per manifest row, and working_points.tsv
    make_pictures.py --sheet SHEET.png     # every picture with its name, for review
    make_pictures.py --poses POSES_DIR SHEET.png
                                           # every held tool as its scene places it (the
                                           # poses the game's aim tests write), for review

A tool's drawing records its working end (needle tip, pen tip, blade, swab
head); working_points.tsv gives, for every picture drawn with one, where that
end lies (picture pixels from the top-left corner), for the game's tests.

Needs pycairo (Debian's python3-cairo; scripts/install-deps.sh installs it).
"""

import functools
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import close_ups as c  # noqa: E402
from art import drawings as d  # noqa: E402
from art import icon  # noqa: E402
from art import hints  # noqa: E402
from art import stages as st  # noqa: E402
from art import tools as t  # noqa: E402
from art.tools import held  # noqa: E402
from art.style import Pen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(ROOT, "assets", "manifest.tsv")
WORKING_POINTS = "working_points.tsv"

@functools.wraps(d.syringe)  # keeps the syringe's working end and grip
def emptying_syringe(pen, name):
    d.syringe(pen, "syringe_%d.png" % (4 - d.number_in(name)))


# name pattern -> drawing. Exact names and narrow patterns first.
TABLE = [
    (r"^hidden\.png$", d.invisible),
    (r"^lumaveil_icon\.png$", icon.window_icon),
    # progressions: each stage shows its step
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
    (r"^nose\.png$|^4nose_tool_icon", t.at_centre(c.gauze)),
    (r"^nose_cream", c.cream_smear),
    (r"^creamointment", c.gel_smear),
    (r"^nose_tool\.png", t.at_centre(c.nose_splint)),
    (r"^lipsZoombg", c.lips_face),
    (r"^towel_face_ipad", c.eye_towel),
    # the trimmed lashes are also the mascara in the finger: it works where it lies
    (r"^eyelash2\.png", t.at_centre(c.eye_lashes)),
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
    # in the hand: the working end on the probe the tool carries
    (r"^P7_Tool_3_[12]\.png$", held(d.scissors, tip=(12, 20), grip=(60, 150), length=175)),
    (r"^P7_Tool_6_[12]\.png$", held(d.stapler, tip=(80, 90), grip=(8, 50), length=80)),
    (r"^P7_Tool_8_1\.png$", held(d.tube, tip=(20, 20), grip=(100, 100), length=165)),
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
    # level 9's tools in the hand: the working end on the drag marker; the
    # zoom's instruments (the same pictures) hang from there too
    (r"^P9_PanelTool_31\.png$", held(t.speculum, tip=(75, 75), grip=(75, 0), length=70)),
    (r"^P9_Use_Tool_2\.png$", held(d.cotton, tip=(70, 50), grip=(70, 0), length=42)),
    (r"^P9_Use_Tool_4\.png$", held(d.knife, tip=(6, 6), grip=(100, 100), length=190)),
    (r"^P9_Use_Tool_5\.png$", held(d.syringe, tip=(8, 192), grip=(300, 40), length=420)),
    (r"^P9_Use_Tool_6\.png$", held(d.scissors, tip=(8, 1142), grip=(100, 1075), length=230)),
    (r"^P9_Use_Tool_7\.png$", held(t.marker_pen, tip=(36, 33), grip=(300, 70), length=330)),
    (r"^P9_Use_Tool_8\.png$", held(t.trephine, tip=(4, 826), grip=(125, 695), length=300)),
    (r"^P9_Use_Tool_9\.png$", held(t.cannula, tip=(8, 192), grip=(300, 40), length=380)),
    (r"^P9_Use_Tool_10\.png$", held(t.crescent_knife, tip=(6, 50), grip=(180, 220), length=300)),
    (r"^P9_Use_Tool_11\.png$", held(d.tweezers, tip=(4, 696), grip=(100, 570), length=280)),
    (r"^P9_Use_Tool_12\.png$", held(d.magnifier, tip=(60, 60), grip=(260, 210), length=190)),
    (r"^P9_Use_Tool_13\.png$", held(t.lancet, tip=(4, 736), grip=(55, 590), length=280)),
    (r"^P9_Use_Tool_14\.png$", held(t.lance, tip=(6, 194), grip=(255, 150), length=330)),
    (r"^P9_Use_Tool_15\.png$", held(d.tube, tip=(8, 150), grip=(205, 100), length=260)),
    (r"P9_(PanelTool|Use_Tool)_1(_1)?\.png", d.dropper),
    (r"P9_(PanelTool|Use_Tool)_2\.png", d.cotton),
    (r"P9_(PanelTool|Use_Tool)_(3|3_\d|31)\.png", t.speculum),
    (r"P9_(PanelTool|Use_Tool)_11\.png", d.tweezers),
    (r"P9_(PanelTool|Use_Tool)_4\.png", d.knife),
    (r"P9_(PanelTool|Use_Tool)_10\.png", t.crescent_knife),
    (r"P9_(PanelTool|Use_Tool)_13\.png", t.lancet),
    (r"P9_(PanelTool|Use_Tool)_5\.png", d.syringe),
    (r"P9_(PanelTool|Use_Tool)_9\.png", t.cannula),
    (r"P9_(PanelTool|Use_Tool)_6\.png", d.scissors),
    (r"P9_(PanelTool|Use_Tool)_7\.png", t.marker_pen),
    (r"P9_(PanelTool|Use_Tool)_8\.png", t.trephine),
    (r"P9_(PanelTool|Use_Tool)_12\.png", d.magnifier),
    (r"P9_(PanelTool|Use_Tool)_14\.png", t.lance),
    (r"P9_(PanelTool|Use_Tool)_15\.png", d.tube),
    (r"P9_(PanelTool|Use_Tool)_16\.png", d.bandage),
    # level 3's tools in the hand: the needle at the lower right in both
    # scenes, the marker's point up (laid on the lips it turns over onto the
    # line), the knife's blade at its probe
    # the lip syringe, held, emptying: 1 full, 4 emptied
    (r"^lipsInjectionUse[1-4]\.png$", held(emptying_syringe, tip=(163, 117), grip=(10, 8), length=190)),
    (r"^lipsMarkerUse\.png$", held(t.marker_pen, tip=(30, 35), grip=(30, 199), length=164)),
    (r"^lipsZoomKnifeUse\.png$", held(d.knife, tip=(19, 33), grip=(300, 60), length=270)),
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
    # level 5's tools in the hand: the working end on the small probe
    (r"^PV_moveing_bud1\.png$", held(d.swab, tip=(20, 50), grip=(20, 190), length=142)),
    (r"^PV_moveing_bud\.png$|^PV_drt_bud\d\.png$", held(d.swab, tip=(17, 15), grip=(20, 215), length=200)),
    (r"^PV_PanelTool_5\.png$", held(d.remover, tip=(6, 20), grip=(274, 30), length=268)),
    (r"^PV_moveing_laser\.png$", held(d.laser, tip=(456, 48), grip=(576, 218), length=260)),
    (r"^pV_UseScanner\.png$", held(d.scanner, tip=(74, 60), grip=(114, 250), length=230)),
    (r"^PV_OpenTube\.png$", held(d.tube, tip=(18, 32), grip=(177, 116), length=200)),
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
    # level 6's tools in the hand: the working end on the scene's marker
    # (the cutter is level 4's knife too; its tip lies on both probes)
    (r"^phase2_tool2_use_cutter\.png$", held(d.knife, tip=(18, 6), grip=(230, 40), length=215)),
    (r"^phase2_tool1_use\.png$", held(d.tube, tip=(15, 10), grip=(60, 105), length=150)),
    (r"^phase2_tool2_cottonstick_\d\.png$", held(d.swab, tip=(18, 10), grip=(18, 215), length=205)),
    (r"^phase2_plucker_use_1\.png$", held(t.tongs, tip=(222, 30), grip=(15, 30), length=215)),
    (r"^phase2_plucker_use_2\.png$", held(t.forceps, tip=(8, 30), grip=(215, 30), length=215)),
    (r"^phase2_use_tool8_twizzer\.png$", held(d.tweezers, tip=(60, 16), grip=(8, 180), length=170)),
    (r"^phase2_panel_tool_9\.png$", held(d.tube, tip=(15, 12), grip=(235, 100), length=240)),
    (r"^phase2_niddle_use\.png$", held(d.needle, tip=(128, 100), grip=(40, 10), length=130)),
    (r"^hidden_black_dot", d.invisible),
    (r"phase2_tool2_liquid", d.wet_spot),
    (r"^phase2_tray", d.panel),
    (r"^phase2_panel_tool_1\.png|phase2_tool1_use", d.tube),
    (r"^phase2_panel_tool_2\.png", d.xray),
    (r"^phase2_panel_tool_3\.png", d.bottle),
    (r"^phase2_panel_tool_4\.png", d.swab),
    (r"^phase2_panel_tool_5\.png", d.knife),
    # also level 4's first hook, held by its jaws at the finger
    (r"^phase2_panel_tool_6\.png$", held(t.tongs, tip=(55, 58), grip=(55, 0), length=56)),
    (r"^phase2_plucker_use_1", t.tongs),
    (r"^phase2_panel_tool_7\.png$", held(t.forceps, tip=(55, 58), grip=(55, 0), length=56)),
    (r"^phase2_plucker_use_2", t.forceps),
    (r"^phase2_panel_tool_8\.png|plucker", d.tweezers),
    (r"^phase2_panel_tool_9\.png|phase2_glue", d.tube),
    (r"^phase2_panel_tool_10\.png|niddle", d.needle),
    (r"^phase2_panel_tool_11\.png", t.clip),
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
    # in the hand: the working end on the probe the tool carries
    (r"^P8_UseTool_1\.png$", held(d.swab, tip=(40, 70), grip=(40, 236), length=166)),
    (r"^P8_UseTool_2\.png$", held(d.syringe, tip=(8, 80), grip=(292, 12), length=290)),
    (r"^P8_UseTool_4\.png$", held(d.screwdriver, tip=(18, 38), grip=(18, 0), length=38)),
    (r"^P8_UseTool_5\.png$", held(d.needle, tip=(100, 50), grip=(199, 0), length=110)),
    (r"^P8_UseTool_7(_1)?\.png$", held(d.tweezers, tip=(15, 15), grip=(60, 60), length=150)),
    (r"P8_(PanelTool|UseTool)_?1(Red)?(_RedPart)?\.png|P8_UseTool1_RedPart", d.swab),
    (r"P8_(PanelTool|UseTool)_2\.png", d.syringe),
    (r"P8_(PanelTool|UseTool)_3\.png", d.support),
    (r"P8_(PanelTool|UseTool)_4\.png", d.screwdriver),
    (r"P8_(PanelTool|UseTool)_5\.png", d.needle),
    (r"P8_(PanelTool|UseTool)_6\.png", d.bandage),
    (r"P8_(PanelTool|UseTool)_7(_1)?\.png", d.tweezers),
    (r"P8_(PanelTool|UseTool)_8\.png", d.tube),
    # level 1's tools in the hand: the working end on the probe
    (r"^laser\.png$", held(d.laser, tip=(8, 30), grip=(40, 192), length=330)),
    (r"^p1syringe_[0-3]\.png$", held(d.syringe, tip=(182, 179), grip=(21, 17), length=232)),
    # level 2's tools in the hand: the working end on the probe
    (r"^syringe_4\.png$", held(d.syringe, tip=(14, 148), grip=(170, 12), length=205)),
    (r"^syringe_[0-3]\.png$", held(d.syringe, tip=(8, 150), grip=(170, 12), length=210)),
    (r"^p2_laser\.png$", held(d.laser, tip=(15, 120), grip=(150, 220), length=250)),
    (r"^p2_ointmentpanel\.png$", held(d.tube, tip=(80, 64), grip=(30, 149), length=110)),
    (r"^p2_pimpals_remover\.png$", held(d.remover, tip=(6, 8), grip=(150, 153), length=230)),
    (r"^p2_bud\.png$", held(d.swab, tip=(20, 10), grip=(20, 150), length=148)),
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
    (r"laserlight|beam", d.beam),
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
    (r"clip", t.clip),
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
    drawn, left, points = 0, [], []
    for name, w, h in read_manifest():
        pen = draw(name, w, h)
        if pen is None:
            left.append(name)
            continue
        pen.save(os.path.join(out_dir, name))
        drawn += 1
        if getattr(pen, "working_point", None) is not None:
            points.append("%s\t%.1f\t%.1f\t%d\t%d\n" % ((name,) + tuple(pen.working_point) + (w, h)))
    with open(os.path.join(out_dir, WORKING_POINTS), "w", encoding="utf-8") as f:
        f.write("# picture\tx\ty\twidth\theight: a tool's working end, in picture pixels from the top-left\n")
        f.writelines(points)
    print("make_pictures: %d pictures in %s (%d tools' working ends)" % (drawn, out_dir, len(points)))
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


def read_poses(folder):
    """The held poses the game's aim tests wrote: one line a tool, tab-separated
    (level, tool, picture, the picture-pixel to screen transform a b c d tx ty,
    finger x y, probe x y w h, working end x y, "ok" or "off"), in design
    points with y up."""
    poses = []
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".tsv"):
            continue
        with open(os.path.join(folder, file), encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) == 18 and not line.startswith("#"):
                    poses.append((parts[0], parts[1], parts[2], [float(v) for v in parts[3:17]], parts[17]))
    return poses


def poses_sheet(folder, path):
    """Each held tool on the design screen as its scene places it: the finger
    (blue dot), the probe (green box) and the drawing's working end (red cross)."""
    import cairo

    poses = read_poses(folder)
    if not poses:
        print("make_pictures: no poses in %s (run the game's aim tests first)" % folder, file=sys.stderr)
        return 1
    scale, cols = 0.3, 8
    cw, ch = int(768 * scale), int(1024 * scale) + 30
    lines = (len(poses) + cols - 1) // cols
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cw, lines * ch)
    cr = cairo.Context(sheet)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    pictures = {name: (w, h) for name, w, h in read_manifest()}
    for i, (level, tool, picture, v, state) in enumerate(poses):
        a, b, c, dd, tx, ty, fx, fy, px, py, pw, ph, wx, wy = v
        x0, y0 = (i % cols) * cw, (i // cols) * ch
        cr.save()
        cr.rectangle(x0, y0, cw - 4, ch - 30)
        cr.clip()
        cr.translate(x0, y0)
        cr.scale(scale, scale)
        cr.set_source_rgb(0.86, 0.93, 0.95)
        cr.paint()
        # design points with y up -> sheet pixels with y down
        cr.save()
        cr.transform(cairo.Matrix(1, 0, 0, -1, 0, 1024))
        cr.transform(cairo.Matrix(a, b, c, dd, tx, ty))
        w, h = pictures.get(picture, (0, 0))
        pen = draw(picture, w, h) if w else None
        if pen is not None:
            cr.set_source_surface(pen.surface, 0, 0)
            cr.paint()
        cr.restore()
        cr.set_line_width(4)
        cr.set_source_rgb(0.1, 0.7, 0.2)
        cr.rectangle(px, 1024 - py - ph, pw, ph)
        cr.stroke()
        cr.set_source_rgb(0.2, 0.3, 0.95)
        cr.arc(fx, 1024 - fy, 10, 0, 2 * math.pi)
        cr.fill()
        cr.set_source_rgb(0.95, 0.1, 0.1)
        for sx, sy in ((-14, -14), (-14, 14)):
            cr.move_to(wx + sx, 1024 - wy + sy)
            cr.line_to(wx - sx, 1024 - wy - sy)
        cr.stroke()
        cr.restore()
        cr.set_source_rgb(0.1, 0.1, 0.1) if state == "ok" else cr.set_source_rgb(0.85, 0.1, 0.1)
        cr.select_font_face("DejaVu Sans")
        cr.set_font_size(11)
        cr.move_to(x0 + 4, y0 + ch - 16)
        cr.show_text("L%s %s %s" % (level, tool, state)[:40])
        cr.move_to(x0 + 4, y0 + ch - 4)
        cr.show_text(picture[:40])
    sheet.write_to_png(path)
    print("make_pictures: poses sheet %s (%d held tools)" % (path, len(poses)))
    return 0


def main(argv):
    if len(argv) == 2 and argv[0] == "--sheet":
        contact_sheet(argv[1])
        return 0
    if len(argv) == 3 and argv[0] == "--poses":
        return poses_sheet(argv[1], argv[2])
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    write_all(argv[0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
