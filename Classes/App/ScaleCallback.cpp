/*
 * Turns the host's text into a whole number on the calling thread, then applies it as a squeeze on
 * the main thread.
 */
#include "App/ScaleCallback.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "App/Globals.h"
#include "App/HostRegistry.h"
#include "App/demoClass.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

int hostTextToInt(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        // Clamping after each digit keeps the next multiplication far inside long long. The bound
        // is 2147483648, so "-2147483648" comes through exactly, while the same digits without a
        // sign are cut to 2147483647 below.
        if (value > -static_cast<long long>(INT_MIN)) value = -static_cast<long long>(INT_MIN);
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

// With n = 84 ScalePixels becomes 85 and the scene is squeezed to 0.85. With n = -1 the sum is 0,
// so the request is refused and ScalePixels keeps its value.
void applyHostScale(int n) {
    // In float, so n + 1 cannot overflow.
    const float pixels = static_cast<float>(n) + 1.f;
    // A ratio of 0 or less would shrink the scene to nothing or flip it.
    if (!(pixels > 0.f) || !std::isfinite(pixels / 100.f)) {
        engine::log("ScaleMyView: %d gives a scale ratio of %f; ignored", n, double(pixels / 100.f));
        return;
    }
    ScalePixels = pixels;
    if (engine::Director::getInstance()->getRunningScene())
        demoClass::ScaleMyView_Global();
    else
        HostRegistry::getInstance().callStaticVoid(hostclass::BRIDGE, "taskbarRemoveCallback",
                                                   hostsig::NO_ARGUMENTS);
}

void Java_com_quillorn_hostkit_jni_AndroidJNI_ScaleMyView(const char* text) {
    const int n = hostTextToInt(text);
    engine::log("%d View Scale", n);
    // Captures the number and not the text, whose memory may be gone when the main thread gets to
    // it.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([n] { applyHostScale(n); });
}
