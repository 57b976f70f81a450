#pragma once
// Jelly effects on sprites.

namespace engine {
class Sprite;
}

class MyEffect {
public:
    MyEffect() = delete;
    // Squash to 40 % of the design height in `secondDuration`, then spring
    // back with a back-out overshoot in `firstDuration` (note the order).
    static void SmartJelly(engine::Sprite* sprite, float firstDuration, float secondDuration);
};
