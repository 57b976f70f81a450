#pragma once
// Key codes. The back key is 6; on desktop both Escape and Backspace arrive
// as BACK. Every other key has a code of its own.

namespace engine {

enum class KeyCode : int {
    NONE = 0,
    PAUSE = 1,
    SCROLL_LOCK = 2,
    PRINT = 3,
    SYSREQ = 4,
    BREAK = 5,
    BACK = 6,
    TAB = 8,
    ENTER = 9,
    SPACE = 10,
    LEFT_ARROW = 11,
    RIGHT_ARROW = 12,
    UP_ARROW = 13,
    DOWN_ARROW = 14,
    MENU = 15,
    SHIFT = 16,
    CTRL = 17,
    ALT = 18,
    DELETE_KEY = 19,
    NUM_0 = 20, NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9,
    A = 30, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 60, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    OTHER = 99,
};

inline constexpr int toInt(KeyCode key) { return static_cast<int>(key); }

}  // namespace engine
