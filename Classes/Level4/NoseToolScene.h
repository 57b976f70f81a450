#pragma once
// The tool machinery the last three nose scenes share: a panel on which
// only the next tool is live, the tool's picture in the finger, the
// pointing hand at the next tool, a corner picture of what to do with the
// held tool (the settings panel's buttons hide meanwhile), a ring on its
// target, and the steps that put a tool back or retire it and unlock the
// next one. Each scene supplies its figures and targets and overrides the
// few steps in which it differs.

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class HintAnimation;
class Injury_Board;
class ParticleSetup;
class SettingPanel;

class NoseToolScene : public engine::Layer {
public:
    ~NoseToolScene() override;

    // Any released key (the same in every nose scene).
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // The machinery's release rule: a held tool goes back to the panel;
    // then the scene's own extras and the log line.
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void CreateHint();
    void ShowCorHint();
    void HideCorHint(float dt = 0.f);
    void ShowHint();
    // For activeTool, which the caller has set.
    void StartTool();
    void EndTool();
    // For completedTool, which the caller has set; it must have a next tool.
    void CompleteTool(float dt = 0.f);
    void indication();
    void EnableKeyBack(float dt = 0.f);

    static constexpr int MAX_TOOLS = 4;
    // Index i is tool i + 1.
    engine::Sprite* toolIcons[MAX_TOOLS] = {};
    engine::Sprite* toolInUse[MAX_TOOLS] = {};
    engine::Sprite* cornerHints[MAX_TOOLS] = {};
    // 0 no tool in hand, 1..N the tool held; the scenes add states of their own.
    int activeTool = 0;
    // The only tool (0-based) that may be picked; it only grows.
    int nextTool = 0;
    int completedTool = 0;
    engine::Sprite* handSprite = nullptr;
    int handStep = 0;
    int voicePlayed[MAX_TOOLS] = {};
    engine::Vec2 touchPoint;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    Injury_Board* taskBoard = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    // Also the back key's busy marker.
    engine::Sprite* backgroundSprite = nullptr;

    // The scene's number of tools.
    int toolCount() const { return _figures.tools; }

protected:
    // What differs from scene to scene in the common steps.
    struct Figures {
        int tools;
        const char* cornerHintFormat;  // %d = 1 to tools
        float handRowY;                // the hand's row for steps 0 to 3
        float handX[3];                // the hand's x for steps 1 to 3
    };
    explicit NoseToolScene(const Figures& figures);

    // The scene's settings panel (its process-wide slot).
    virtual SettingPanel* settingPanel() const = 0;
    // Where ShowHint puts the ring for tool k (1..N).
    virtual engine::Vec2 hintTarget(int tool) const = 0;
    // The voice step of tool k's first pick.
    virtual void firstPickVoice(int tool) = 0;
    // StartTool's step for the icon of the tool just picked: hidden.
    virtual void iconWhileHeld(int tool);
    // EndTool's step for the icon of the tool going back, before it shows.
    virtual void iconBackOnPanel(int tool) {}
    // CompleteTool's step between marking the next icon and freeing the hand.
    virtual void afterNextIconMarked() {}
    // The scene's own steps when a touch ends, after the release rule.
    virtual void afterRelease() {}

    // The hint layer (z 100) and particle layer (z 500), then the panel
    // (z 480) and the task board (z 500); returns the panel.
    SettingPanel* addSharedLayers();
    // The icons pop in one after another; all but the first wait at opacity
    // 150, the first pulses at full size at once.
    void popInIcons();
    // The hand at `place`, z 2.
    void addHand(const engine::Vec2& place);
    // The tall-screen layout, then the key listener (on from the start and
    // switched on again after 1.0 s) and the touch listener.
    void finishScene();
    // The machinery's pick: the touch on the next tool's icon picks it.
    bool pickTool();
    // The touch in the layer's own coordinates.
    engine::Vec2 toLayer(engine::Touch* touch) const;
    bool holdsTool() const { return activeTool >= 1 && activeTool <= _figures.tools; }

private:
    Figures _figures;
};
