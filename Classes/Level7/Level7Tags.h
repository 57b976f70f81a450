#pragma once
// Tags both eyebrow scenes put on their tool sprites.

// The player holds this tool; 0 means it rests.
inline constexpr int TOOL_HELD_TAG = 1;
