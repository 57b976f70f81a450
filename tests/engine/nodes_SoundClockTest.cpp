#include "engine/SoundEngine.h"
#include "headless/RecordingSoundBackend.h"
#include "nodes_Fixture.h"

namespace nodes_test {
namespace {

using SoundClockTest = NodesTest;

// The headless runner puts the recording backend on the frame clock, also
// one installed after the runner.
TEST_F(SoundClockTest, RecordedCallsCarryTheFrameTime) {
    SoundEngine& sound = SoundEngine::getInstance();
    sound.setBackend(std::make_unique<RecordingSoundBackend>());
    scene->scheduleOnce([&](float) { sound.playEffect("nodes-tick.mp3"); }, 0.5f, "tick");
    runner.step(45);
    sound.stopAllEffects();

    RecordingSoundBackend* recorder = runner.sound();
    ASSERT_NE(recorder, nullptr);
    ASSERT_GE(recorder->events().size(), 2u);
    const auto& events = recorder->events();
    EXPECT_EQ(events[events.size() - 2].kind, RecordingSoundBackend::Kind::PlayEffect);
    EXPECT_DOUBLE_EQ(events[events.size() - 2].time, 30 / 60.0);
    EXPECT_DOUBLE_EQ(events.back().time, 45 / 60.0);
    sound.setBackend(nullptr);
    sound.reset();
}

}  // namespace
}  // namespace nodes_test
