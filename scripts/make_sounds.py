#!/usr/bin/env python3
"""Makes every sound the game names: spoken prompts, effects and the two tunes.

A prompt's file name is its sentence ("DRAG THE LIGHT.mp3" says "drag the
light"): espeak-ng speaks it in a bright voice, sox fits it to the length the
game gives it where it gives one, lame encodes it. Effects are synthesised by
sox from the recipe table below; looping effects and the tunes start and end
at silence so they loop without a click.

Names come from the tables here and from every "*.mp3" literal in Classes/,
so a new prompt in the code is spoken without editing this file.

    make_sounds.py OUT_DIR [--jobs N] [--only NAME ...]

Needs espeak-ng, sox and lame (scripts/install-deps.sh installs them).
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 44100

# The voice of every prompt: a young, bright English voice.
VOICE = ["-v", "en-us+f4", "-s", "165", "-p", "72", "-a", "170"]
# The girl's own sounds: the same voice, higher and quicker.
GIRL_VOICE = ["-v", "en-us+f5", "-s", "175", "-p", "92", "-a", "170"]

# Prompts the game cuts off after a fixed time: the file lasts exactly that.
TIMED = {
    "Apply it on the finger.mp3": 1.72,
    "Apply the bandage.mp3": 1.62,
    "Clock Timer.mp3": 1.64,
    "DRAG THE LIGHT .mp3": 5.0,
    "WOW MY FACE IS GLOWING NOW .mp3": 2.5,
    "Deep the swab into alchohol.mp3": 2.16,
    "First of all apply the oinment.mp3": 2.16,
    "Fix the clips.mp3": 1.25,
    "Fix the otherside.mp3": 1.25,
    "LET'S BEGIN THE SURGERY.mp3": 1.85,
    "Oh look theres a crack in the bone.mp3": 2.48,
    "Oh no finger is burned lets heal it.mp3": 3.6,
    "Open the lid.mp3": 1.02,
    "Put another tong.mp3": 1.41,
    "Rub it nicely.mp3": 1.46,
    "TIME FOR THE LIP SURGERY.mp3": 3.5,
    "Tube Use.mp3": 1.02,
    "USe the tong.mp3": 1.33,
    "Very good.mp3": 0.96,
    "Xray time.mp3": 1.15,
    "apply the glue.mp3": 1.23,
    "injection.mp3": 0.39,
    "lumaveil.mp3": 2.92,
}

# Every spoken prompt (the sentence is the name).
PROMPTS = [
    "APPLY THE ANTISEPTIC SOLUTION .mp3", "APPLY THE ANTISEPTIC SOLUTION.mp3", "APPLY THE CREAM .mp3",
    "APPLY THE CREAM.mp3", "AW THAT'S PAINFUL .mp3", "Amazing.mp3", "Apply it on the finger.mp3",
    "Apply it on the pimples.mp3", "Apply the bandage.mp3", "Apply the oinment.mp3", "BE CAREFUL .mp3",
    "Be  careful 2.mp3", "Be careful.mp3", "CLEAN IT .mp3", "CLEAN IT WITH THE EAR BUDS .mp3", "CLEAN IT.mp3",
    "CUT IT CAREFULLY .mp3", "Clean it with the swab.mp3", "DRAG THE LIGHT .mp3", "DRAG THE LIGHT.mp3",
    "Deep the swab into alchohol.mp3", "Excellent.mp3", "Fantastic.mp3", "Feeling good.mp3",
    "First of all apply the oinment.mp3", "Fix the clips.mp3", "Fix the otherside.mp3", "GIVE AN INJECTION.mp3",
    "GIVE THE INJECTION .mp3", "Good .mp3", "Good one.mp3", "IT'S PAINFUL .mp3", "LET'S BEGIN THE SURGERY.mp3",
    "LIGHT.mp3", "Leave it for sometime.mp3", "Lets give her a face treatment.mp3", "Lets make her look better.mp3",
    "Lets see whats wrong inside.mp3", "Lovely.mp3", "MAKE THE SCAR CAREFULLY .mp3", "MARK IT PROPERLY .mp3",
    "MARK IT PROPERLY.mp3", "MARK IT WELL .mp3", "MARK IT WELL.mp3", "Make a cut caefuly.mp3", "Nice.mp3",
    "Oh look theres a crack in the bone.mp3", "Oh no finger is burned lets heal it.mp3", "Open the lid.mp3",
    "PLACE A SUPPORT .mp3", "PLACE A SUPPORT.mp3", "PLACE THE BONE PERFECTLY .mp3", "PLACE THE MASCARA .mp3",
    "PUT ON THE BANDADE .mp3", "PUT ON THE BANDADES.mp3", "PUT ON THE CLOTH .mp3", "PUT THE CLOTH .mp3",
    "Pick a face mask.mp3", "Put another tong.mp3", "REMOVE THE PIMPLES .mp3", "REMOVE THE UNWANTED HAIR .mp3",
    "REMOVE THE UNWANTED HAIR.mp3", "Remove the pimples.mp3", "Rub it nicely.mp3", "Rub it properly.mp3",
    "STITCH THE SCAR .mp3", "Select your favorite  bandage.mp3", "TAKE THE STITCHES .mp3", "TAKE THE STITCHES.mp3",
    "TIME FOR THE FACIAL SURGERY.mp3", "TIME FOR THE INJECTION .mp3", "TIME FOR THE LIP SURGERY.mp3",
    "TIME FOR THE NOSE SURGERY.mp3", "TIME TO CLEAN THE EYE LID .mp3", "USE THE ANTISEPTIC SOLUTION .mp3",
    "USE THE LASER .mp3", "USe the tong.mp3", "USe the twizzer to fix the bone.mp3",
    "Use the laser to remove the mask.mp3", "Very good.mp3", "WIDEN THE SCAR .mp3", "WIPE THE NOSE PROPERLY .mp3",
    "WOW MY EYES LOOK BEAUTIFUL .mp3", "WOW MY FACE IS GLOWING NOW .mp3", "WOW MY LIPS LOOKS AWESOME NOW .mp3",
    "WOW MY NOSE IS MUCH BETTER NOW.mp3", "WOW THIS LOOKS AWESOME .mp3", "Widen the gap.mp3", "Xray time.mp3",
    "apply some gel.mp3", "apply the glue.mp3", "aw that was terrible it hurts .mp3",
    "aw there is something wrong with the nose bone .mp3", "cover it with the cotton piece .mp3",
    "hey the surgery is done successfully.mp3", "insert it carefully.mp3", "let's put the eye drops.mp3",
    "lumaveil.mp3", "make a cut .mp3", "remove the bandage.mp3", "remove the stitches.mp3",
    "rotate it carefully.mp3", "that hurts .mp3", "weldone.mp3", "wow the surgery was successfull.mp3",
]

# What a prompt says where its name is misspelt or clipped: espeak reads
# the name's letters otherwise.
SAY_INSTEAD = {
    "weldone.mp3": "well done!",
    "Xray time.mp3": "x-ray time!",
    "Make a cut caefuly.mp3": "make a cut carefully",
    "Deep the swab into alchohol.mp3": "dip the swab into alcohol",
    "USe the twizzer to fix the bone.mp3": "use the tweezer to fix the bone",
    "PUT ON THE BANDADE .mp3": "put on the bandage",
    "PUT ON THE BANDADES.mp3": "put on the bandages",
    "wow the surgery was successfull.mp3": "wow! the surgery was successful",
    "Apply the oinment.mp3": "apply the ointment",
    "First of all apply the oinment.mp3": "first of all, apply the ointment",
    "lumaveil.mp3": "lumaveil! the little hospital",
}

# The girl's own voice: what she says.
GIRL = {
    "Girl_Cry.mp3": "waaah, waaah",
    "Girl_Laugh.mp3": "hee hee hee!",
    "Girl_Idle_Pain.mp3": "ow, ow, it hurts",
    "Girl_Pain_2.mp3": "ouch!",
    "Girl_Pain_Stap_2.mp3": "ow!",
    "Girl_Pimple_remover_Tool.mp3": "ouch, that stings",
    "Girl_Tube_Use.mp3": "ooh, it's cold!",
}

# Effects: name -> (recipe, seconds). Recipes are the functions below.
EFFECTS = {
    "Bottle cork pop.mp3": ("pop", 0.35),
    "Clock Timer.mp3": ("clock", 1.64),
    "Cotton bud.mp3": ("rub_soft", 0.57),
    "Cut.mp3": ("snip", 0.39),
    "LAser.mp3": ("laser", 0.8),
    "Laser Gun.mp3": ("laser", 1.2),
    "laser.mp3": ("laser", 0.8),
    "Other button.mp3": ("tap", 0.12),
    "Sparkle 2.mp3": ("sparkle", 0.9),
    "Stapler Use.mp3": ("clunk", 0.3),
    "Stitch.mp3": ("zip", 0.45),
    "stitch down.mp3": ("zip", 0.35),
    "TIC SOUND.mp3": ("tick", 0.15),
    "Tap Button 3.mp3": ("tap", 0.12),
    "Tap Button.mp3": ("tap", 0.12),
    "tap.mp3": ("tap", 0.1),
    "Tool Entry & Exit 1.mp3": ("whoosh", 0.45),
    "Tube Use.mp3": ("squish", 1.02),
    "bandage  remove.mp3": ("rip", 0.6),
    "bandage apply.mp3": ("pat", 0.5),
    "bandage.mp3": ("pat", 0.5),
    # The bandage's sounds, not words: the clip's swipes play theirs at every
    # move (short, so the repeats do not pile up), the cap's comes with a prompt.
    "Bandaid.mp3": ("rip", 0.12),
    "Finger cap.mp3": ("pat", 0.35),
    "bone fix.mp3": ("clunk", 0.4),
    "buds rubbibg.mp3": ("rub_soft", 0.6),
    "cloth put on face.mp3": ("whoosh_soft", 0.6),
    "cotton put.mp3": ("whoosh_soft", 0.4),
    "cotton rub.mp3": ("rub_soft", 0.55),
    "cream apply.mp3": ("squish", 0.6),
    "cream.mp3": ("squish", 0.6),
    "eye drop.mp3": ("drip", 0.5),
    "eye lash select.mp3": ("blip_up", 0.25),
    "injection put on eye.mp3": ("inject", 0.8),
    "injection.mp3": ("inject", 0.39),
    "knife cut.mp3": ("slice", 0.5),
    "light On.mp3": ("switch", 0.4),
    "liquid apply.mp3": ("drip", 0.6),
    "make cut.mp3": ("slice", 0.5),
    "make mark.mp3": ("scribble", 1.1),
    "marker machine.mp3": ("buzz", 1.0),
    "ointment.mp3": ("squish", 0.7),
    "part insert.mp3": ("click_in", 0.4),
    "particle 1.mp3": ("sparkle", 0.7),
    "particle LvlComplete.mp3": ("fanfare", 1.6),
    "particle ToolComplete.mp3": ("sparkle", 0.9),
    "pencil mark .mp3": ("scribble", 0.6),
    "pencil.mp3": ("scribble", 0.2),
    "pimple remove.mp3": ("pop", 0.3),
    "put the screw.mp3": ("ratchet", 0.8),
    "rotate.mp3": ("ratchet", 0.81),
    "scissor.mp3": ("snip", 0.45),
    "screw.mp3": ("ratchet", 0.8),
    "stick place.mp3": ("click_in", 0.3),
    "tissue rub.mp3": ("rub", 0.6),
    "tissue rubNew.mp3": ("rub", 0.6),
    "tong stretch.mp3": ("clink", 0.5),
    "tong wide.mp3": ("clink", 0.5),
    "towel clean.mp3": ("rub", 0.7),
    "tube rub.mp3": ("rub_soft", 0.57),
    "twizzer sound.mp3": ("clink", 0.35),
    "wax.mp3": ("rip", 0.5),
    "x-ray finding.mp3": ("hum", 2.0),
}

# Loudness, as peaks in dB below full scale. The mixer adds what plays at
# once: a prompt, the music and an effect together stay below full scale,
# and the music sits well under the voice (about 8 dB in loudness).
VOICE_PEAK = -9.0
EFFECT_PEAK = -16.0  # the loudest an effect may be; quieter recipes stay quieter
TUNE_PEAK = -19.0

# The two background tunes: (melody in semitones from C5, bass, beats a second).
# The melody repeats for as long as the bass line runs: the whole loop.
TUNES = {
    "music.mp3": ([0, 4, 7, 12, 9, 7, 4, 7, 5, 9, 12, 9, 7, 4, 2, 0], [0, 0, 5, 7], 4.0),
    "level music.mp3": ([7, 9, 7, 4, 0, 2, 4, 7, 9, 12, 9, 7, 5, 4, 2, 4], [0, 9, 5, 7], 4.0),
}


def sentence(name):
    if name in SAY_INSTEAD:
        return SAY_INSTEAD[name]
    text = re.sub(r"\.mp3$", "", name)
    text = re.sub(r"\s+\d+$", "", text.strip())  # "Be careful 2" is a second take
    return re.sub(r"\s+", " ", text).lower()


def run(*cmd):
    if cmd[0] == "sox":  # the same noise and dither at every build: the same sounds
        cmd = (cmd[0], "-R") + cmd[1:]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(cmd), done.stderr.strip()))


def peak_db(path):
    out = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    m = re.search(r"^Pk lev dB\s+(-?[0-9.]+|-inf)", out, re.MULTILINE)
    return float(m.group(1)) if m else 0.0


def seconds(path):
    out = subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


# ------------------------------------------------------------ effect recipes
# Each returns the sox arguments after "sox -n -r RATE -c 1 OUT" for a sound
# of d seconds. Every one fades in and out, so none clicks at its ends.

def fades(d, attack=0.01, release=0.05):
    # Never quicker than 10 ms in or 30 ms out: the encoder smears a hard edge into a click.
    return ["fade", "q", str(max(attack, 0.01)), str(d), str(min(max(release, 0.03), d / 2))]


RECIPES = {
    "tap": lambda d: ["synth", str(d), "sine", "1200-600", "gain", "-6"] + fades(d, 0.002, 0.08),
    "tick": lambda d: ["synth", str(d), "square", "2000", "gain", "-14"] + fades(d, 0.001, 0.12),
    "blip_up": lambda d: ["synth", str(d), "sine", "600-1400", "gain", "-6"] + fades(d, 0.005, 0.1),
    "pop": lambda d: ["synth", str(d), "sine", "400-90", "gain", "-3"] + fades(d, 0.002, d * 0.8),
    "drip": lambda d: ["synth", str(d), "sine", "1500-500", "tremolo", "9", "60", "gain", "-6"]
    + fades(d, 0.005, d * 0.7),
    "rub": lambda d: ["synth", str(d), "pinknoise", "band", "1800", "900", "tremolo", "7", "70", "gain", "-4"]
    + fades(d, 0.05, 0.15),
    "rub_soft": lambda d: ["synth", str(d), "brownnoise", "band", "900", "600", "tremolo", "8", "60", "gain", "-2"]
    + fades(d, 0.05, 0.15),
    "squish": lambda d: ["synth", str(d), "brownnoise", "lowpass", "700", "tremolo", "5", "80", "gain", "0"]
    + fades(d, 0.05, 0.2),
    "whoosh": lambda d: ["synth", str(d), "pinknoise", "band", "1200", "1500", "gain", "-6"] + fades(d, d / 2, d / 2),
    "whoosh_soft": lambda d: ["synth", str(d), "brownnoise", "lowpass", "1200", "gain", "-3"] + fades(d, d / 2, d / 2),
    "snip": lambda d: ["synth", str(d), "whitenoise", "highpass", "3000", "tremolo", "14", "95", "gain", "-8"]
    + fades(d, 0.002, 0.08),
    "slice": lambda d: ["synth", str(d), "whitenoise", "sinc", "2500-6000", "gain", "-8"] + fades(d, 0.01, d * 0.7),
    "laser": lambda d: ["synth", str(d), "sawtooth", "700-1100", "tremolo", "18", "40", "lowpass", "2500", "gain", "-14"]
    + fades(d, 0.02, 0.1),
    "buzz": lambda d: ["synth", str(d), "square", "150", "lowpass", "900", "tremolo", "30", "30", "gain", "-14"]
    + fades(d, 0.02, 0.05),
    "hum": lambda d: ["synth", str(d), "sine", "110", "sine", "220", "remix", "1,2", "tremolo", "3", "20", "gain",
                      "-10"] + fades(d, 0.05, 0.05),
    "inject": lambda d: ["synth", str(d), "whitenoise", "band", "5000", "2000", "gain", "-12"] + fades(d, 0.02, d / 2),
    "clink": lambda d: ["synth", str(d), "sine", "2637", "sine", "3520", "remix", "1,2", "gain", "-8"]
    + fades(d, 0.001, d * 0.9),
    "zip": lambda d: ["synth", str(d), "sawtooth", "300-900", "tremolo", "40", "90", "lowpass", "3000", "gain", "-12"]
    + fades(d, 0.005, 0.08),
    "rip": lambda d: ["synth", str(d), "whitenoise", "tremolo", "45", "90", "lowpass", "4000", "gain", "-6"]
    + fades(d, 0.005, 0.2),
    "pat": lambda d: ["synth", str(d), "brownnoise", "lowpass", "400", "tremolo", "6", "100", "gain", "2"]
    + fades(d, 0.005, 0.2),
    "clunk": lambda d: ["synth", str(d), "square", "90-60", "lowpass", "800", "gain", "-6"] + fades(d, 0.002, d * 0.8),
    "click_in": lambda d: ["synth", str(d), "square", "700-300", "lowpass", "2500", "gain", "-12"]
    + fades(d, 0.002, d * 0.8),
    "ratchet": lambda d: ["synth", str(d), "square", "1800", "tremolo", "16", "100", "lowpass", "3500", "gain", "-16"]
    + fades(d, 0.005, 0.05),
    "scribble": lambda d: ["synth", str(d), "pinknoise", "band", "3000", "1200", "tremolo", "11", "80", "gain", "-6"]
    + fades(d, 0.01, 0.05),
    "switch": lambda d: ["synth", str(d), "square", "1000-200", "lowpass", "3000", "gain", "-12"]
    + fades(d, 0.001, d * 0.85),
}


def notes_sound(path, pitches, note, wave="pluck", gain=-8):
    """Plays `pitches` (semitones from C5) one after the other, `note` seconds each."""
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, p in enumerate(pitches):
            part = os.path.join(tmp, "n%03d.wav" % i)
            freq = 523.25 * 2 ** (p / 12.0)
            run("sox", "-n", "-r", str(RATE), "-c", "1", part, "synth", str(note), wave, "%.2f" % freq,
                "gain", str(gain), "fade", "q", "0.005", str(note), str(note * 0.6))
            parts.append(part)
        run("sox", *parts, path)


def make_effect(recipe, d, wav):
    if recipe == "clock":
        # Tick-tock twice a second, the length the game gives it.
        with tempfile.TemporaryDirectory() as tmp:
            tick, tock = os.path.join(tmp, "tick.wav"), os.path.join(tmp, "tock.wav")
            run("sox", "-n", "-r", str(RATE), "-c", "1", tick, "synth", "0.25", "square", "2400", "gain", "-16",
                "fade", "q", "0.001", "0.25", "0.22")
            run("sox", "-n", "-r", str(RATE), "-c", "1", tock, "synth", "0.25", "square", "1600", "gain", "-16",
                "fade", "q", "0.001", "0.25", "0.22")
            loop = os.path.join(tmp, "loop.wav")
            run("sox", *([tick, tock] * 4), loop)
            run("sox", loop, wav, "trim", "0", str(d))
    elif recipe == "sparkle":
        notes_sound(wav, [12, 16, 19, 24, 28], d / 5, "sine", -10)
    elif recipe == "fanfare":
        notes_sound(wav, [0, 4, 7, 12, 7, 12, 16, 19], d / 8, "pluck", -6)
    else:
        run("sox", "-n", "-r", str(RATE), "-c", "1", wav, *RECIPES[recipe](d))
    over = peak_db(wav) - EFFECT_PEAK
    if over > 0:
        quieter = wav + ".gain.wav"
        run("sox", wav, quieter, "gain", "%.2f" % -over)
        os.replace(quieter, wav)


def speak(text, voice, wav):
    raw = wav + ".raw.wav"
    run("espeak-ng", *voice, "-w", raw, text)
    # Leading and trailing silence off (each end then fades, so none clicks), loudness even.
    run("sox", raw, "-r", str(RATE), "-c", "1", wav, "silence", "1", "0.02", "0.5%", "fade", "q", "0.01", "reverse",
        "silence", "1", "0.02", "0.5%", "fade", "q", "0.03", "reverse", "norm", str(VOICE_PEAK))
    os.remove(raw)


def fit(wav, target):
    """Makes the sound last exactly `target` seconds: squeezed when it is longer, padded with silence when shorter."""
    have = seconds(wav)
    out = wav + ".fit.wav"
    room = target * 0.92  # a breath of silence at the end
    effects = []
    if have > room:
        effects += ["tempo", "-s", "%.4f" % min(have / room, 3.0)]
    effects += ["pad", "0", str(target), "trim", "0", str(target), "fade", "q", "0.005", str(target), "0.03"]
    run("sox", wav, out, *effects)
    os.replace(out, wav)


def encode(wav, mp3):
    # Constant bit rate, the encoder's gap info kept so decoders trim its padding.
    run("lame", "--quiet", "-b", "96", "-m", "m", "--resample", "44.1", wav, mp3)


def make_one(name, out_dir):
    mp3 = os.path.join(out_dir, name)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        if name in TUNES:
            melody, bass, beats = TUNES[name]
            beat = 1.0 / beats
            lead, low = os.path.join(tmp, "lead.wav"), os.path.join(tmp, "bass.wav")
            bass_line = [b - 24 for b in bass for _ in range(4)] * 2
            loop = len(bass_line) * beat * 2
            notes_sound(lead, melody * round(loop / (len(melody) * beat)), beat, "pluck", -9)
            notes_sound(low, bass_line, beat * 2, "triangle", -12)
            run("sox", "-m", lead, low, wav, "norm", str(TUNE_PEAK), "fade", "q", "0.01", "0", "0.05")
        elif name in EFFECTS:
            recipe, d = EFFECTS[name]
            make_effect(recipe, d, wav)
        elif name in GIRL:
            speak(GIRL[name], GIRL_VOICE, wav)
        else:
            speak(sentence(name), VOICE, wav)
        if name in TIMED:
            fit(wav, TIMED[name])
        else:  # a breath of silence at each end keeps the encoder from smearing the edges
            padded = wav + ".pad.wav"
            run("sox", wav, padded, "pad", "0.01", "0.01")
            os.replace(padded, wav)
        encode(wav, mp3)
    return name


def timed_in_code():
    """The timed sounds the game starts: a sound cut off after a fixed time lasts that long."""
    timed = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "Classes")):
        for f in files:
            if f.endswith(".cpp"):
                with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as src:
                    for m in re.finditer(r'SoundAction::create\("([^"]+\.mp3)",\s*([0-9.]+)', src.read()):
                        timed[m.group(1)] = float(m.group(2))
    return timed


def names_in_code():
    found = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "Classes")):
        for f in files:
            if f.endswith((".cpp", ".h")):
                with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as src:
                    for m in re.finditer(r'"([^"%\\]+\.mp3)"', src.read()):
                        found.add(m.group(1))
    return found


def all_names():
    return sorted(set(PROMPTS) | set(EFFECTS) | set(GIRL) | set(TUNES) | names_in_code())


def main(argv):
    args = list(argv)
    jobs = os.cpu_count() or 4
    only = None
    if "--jobs" in args:
        i = args.index("--jobs")
        jobs = int(args[i + 1])
        del args[i:i + 2]
    if "--only" in args:
        i = args.index("--only")
        only = args[i + 1:]
        del args[i:]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("espeak-ng", "sox", "soxi", "lame"):
        if not shutil.which(tool):
            print("make_sounds: %s is missing (scripts/install-deps.sh installs it)" % tool, file=sys.stderr)
            return 1
    out_dir = args[0]
    os.makedirs(out_dir, exist_ok=True)
    TIMED.update(timed_in_code())
    names = only or all_names()
    # Only what is new or made differently is made again.
    index_path = os.path.join(out_dir, "sounds.index.json")
    try:
        with open(index_path, encoding="utf-8") as f:
            index = json.load(f)
    except (OSError, ValueError):
        index = {}
    with open(os.path.abspath(__file__), "rb") as f:
        version = hashlib.sha256(f.read()).hexdigest()[:16]
    def key(n):  # the recipe, and the length the game gives the sound
        return "%s:%s" % (version, TIMED.get(n, ""))

    todo = [n for n in names if index.get(n) != key(n) or not os.path.exists(os.path.join(out_dir, n))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for done in pool.map(lambda n: make_one(n, out_dir), todo):
            index[done] = key(done)
    with open(index_path, "w", encoding="utf-8") as f:
        json.dump(index, f, indent=0, sort_keys=True)
    print("make_sounds: %d sounds in %s (%d made now)" % (len(names), out_dir, len(todo)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
