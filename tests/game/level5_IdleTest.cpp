// The girl's idle picker: batches drawn from a seeded source, queued behind
// the looping idle at the end of its cycle, and the voice clips looked up by
// the name of each new animation.

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "level5_Fixture.h"

namespace level5test {
namespace {

class Level5Idle : public Level5Test {
protected:
    void SetUp() override {
        Level5Test::SetUp();
        savedPaths = FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(savedPaths);
        Level5Test::TearDown();
    }
    // The names track 1 shows, one per entry, with the frame each began.
    void noteEntries() {
        onFrame = [this] {
            PimpleView* v = view();
            if (!v) return;
            TrackEntry* e = v->girl->getCurrent(1);
            if (!e) return;
            if (e != lastEntry || e->getTrackTime() < lastTime) shows.emplace_back(frame(), e->getAnimationName());
            lastEntry = e;
            lastTime = e->getTrackTime();
        };
    }
    std::vector<std::string> savedPaths;
    TrackEntry* lastEntry = nullptr;
    double lastTime = 0;
    std::vector<std::pair<int64_t, std::string>> shows;
};

TEST_F(Level5Idle, BatchesOfTheDrawnNameThenIdleThenIdleEbFollowTheLoopingIdle) {
    const std::vector<std::string> names = {"Idle", "Idle_EB", "Down", "Lookaround_Happy", "Right"};
    Random::global().seed(4242u);
    Random expected(4242u);
    noteEntries();
    enter();
    stepTo(at(30.0));
    ASSERT_GE(shows.size(), 8u);
    // The build's looping "Idle" plays out its first cycle (2 s), then the
    // first batch begins. The skeleton steps in the frame the scene starts,
    // so its clock runs a frame ahead of the scene's.
    EXPECT_EQ(shows[0].second, "Idle");
    EXPECT_EQ(shows[1].first, at(2.0) - 1);
    std::vector<std::string> want = {"Idle"};
    while (want.size() < shows.size()) {
        want.push_back(names[expected.next() % names.size()]);
        want.push_back("Idle");
        want.push_back("Idle_EB");
    }
    want.resize(shows.size());
    std::vector<std::string> got;
    for (const auto& s : shows) got.push_back(s.second);
    EXPECT_EQ(got, want);
    // Each entry starts when the one before it ends.
    for (size_t i = 2; i < shows.size(); ++i) {
        const float d = view()->girl->getAnimationDuration(shows[i - 1].second);
        EXPECT_EQ(shows[i].first - shows[i - 1].first, frameOf(d)) << i;
    }
}

TEST_F(Level5Idle, ANewAnimationSpeaksOnlyWhenItsClipExists) {
    const auto dir = std::filesystem::path(LUMAVEIL_BINARY_DIR) / "level5-voices";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Girl_Idle_EB.mp3") << "clip";
    FileUtils::getInstance().addSearchPath(dir.string(), true);
    Random::global().seed(7u);
    noteEntries();
    enter();
    stepTo(at(20.0));
    std::vector<int64_t> idleEb;
    for (const auto& s : shows)
        if (s.second == "Idle_EB") idleEb.push_back(s.first);
    ASSERT_FALSE(idleEb.empty());
    // Once per change of name: an "Idle_EB" right after another would not speak again.
    std::vector<int64_t> spoken;
    for (size_t i = 0; i < shows.size(); ++i)
        if (shows[i].second == "Idle_EB" && (i == 0 || shows[i - 1].second != "Idle_EB")) spoken.push_back(shows[i].first);
    EXPECT_EQ(effectFrames("Girl_Idle_EB.mp3"), spoken);
    for (const char* other : {"Girl_Idle.mp3", "Girl_Down.mp3", "Girl_Right.mp3", "Girl_Lookaround_Happy.mp3"})
        EXPECT_TRUE(effectFrames(other).empty()) << other;
}

TEST_F(Level5Idle, ALaughWhileTheLastOneWaitsKeepsTheFirstReturnTime) {
    enterAndWait();
    PimpleView* v = view();
    v->unschedule(&PimpleView::randomAnimation);
    v->LaughAnimation();
    const int64_t first = frame();
    wait(1.0);
    v->LaughAnimation();
    stepUntil([&] { return v->isScheduled(&PimpleView::randomAnimation); });
    EXPECT_EQ(frame(), first + frameOf(3.0));
    EXPECT_EQ(effectFrames("Girl_Laugh.mp3").size(), 2u);
}

// A delay-0 entry behind a looping one starts at the end of the loop's
// current cycle: the mask pick's looping "Idle_EB", then the laugh of the end.
TEST_F(Level5Idle, TheEndsLaughWaitsForTheLoopingIdleEbsCycle) {
    enterAndWait();
    playUpTo(8);
    noteEntries();
    const int64_t pick = pickAMask(1);
    stepTo(pick + frameOf(6.0));
    // "Idle_EB" loops from the pick; the laugh asked at 3.2 s begins when the
    // cycle running then ends (cycles of 2 s from the pick: at 4.0 s; the
    // skeleton steps in the frame of the pick).
    int64_t laugh = -1;
    for (const auto& s : shows)
        if (s.second == "Laugh" && laugh < 0) laugh = s.first;
    EXPECT_EQ(laugh, pick + frameOf(4.0) - 1);
}

}  // namespace
}  // namespace level5test
