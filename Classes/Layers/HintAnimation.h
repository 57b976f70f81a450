#pragma once
// The hint layer: a pointing hand that slides, swings or blinks, a pulsing
// ring over a target and a bobbing arrow, plus three effects scenes run on
// their own tool icons. Nothing moves until the scene asks; a hint stays
// until the scene hides it or starts another one on the same sprite.

#include "engine/Layer.h"
#include "engine/Sprite.h"

class HintAnimation : public engine::Layer {
public:
    static HintAnimation* create();
    bool init() override;
    ~HintAnimation() override;

    // The hand slides from (x1 + 50, y1) to (x2 + 50, y2), `repeatCount`
    // times (read as unsigned: -1 is 4294967295).
    void OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeatCount,
                             int moveSeconds);
    // The hand swings between (x1, y1) and (x2, y2).
    void TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeatCount,
                             int moveSeconds);
    // The hand blinks at a point forever.
    void BlinkHint(const engine::Vec2& position);
    // Stops and parks the hand, the arrow and the ring, at opacity 0.
    void HideHint();
    // The arrow bobs at a point; direction 0..7 (down, up, right, left,
    // down-left, up-right, down-right, up-left), anything else stands still.
    void ShowArrowHint(const engine::Vec2& position, float rotation, float delay, int direction);
    // Stops and parks the arrow; its opacity stays.
    void HideArrowHint();
    // The ring stands at the point and pulses at once; it shows after the delay.
    void RoundHint(const engine::Vec2& position, float delay);
    void HideRoundHint();

    // Effects on any node the scene passes (its tool icons).
    void setScalingEffect(engine::Node* node);
    void StopScalingEffect(engine::Node* node);
    void ToolPut(engine::Node* node);

    // Read by scenes: the ring and the arrow serve as drop targets.
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* roundHintSprite = nullptr;
    engine::Sprite* arrowHintSprite = nullptr;

protected:
    HintAnimation() = default;
};
