#pragma once
// The host's one callback into the game: it asks for the banner squeeze with
// a whole number n as text. Callable from any thread: it only converts and
// logs the number and hands it to the engine's main loop, where ScalePixels
// becomes n + 1 and the running scene is squeezed (or, with no scene
// running, the host is told through "taskbarRemoveCallback").

void Java_com_quillorn_hostkit_jni_AndroidJNI_ScaleMyView(const char* text);

// Like the C library's atoi (leading white space, an optional sign, decimal
// digits; no number gives 0), but out-of-range numbers are clamped to the
// int range instead of being undefined.
int hostTextToInt(const char* text);

// The main-thread half of the callback. A number that would give a ratio
// (n + 1) / 100 of 0 or less is refused with a log line and changes nothing.
void applyHostScale(int n);
