// Engine behaviours a level can fall into without noticing: re-running a
// stopped action, hit tests through a node squashed flat, re-setting an
// unchanged z-order, and the engine's own build settings.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core_Fixture.h"

namespace coretest {
namespace {

class TrapsTest : public CoreTest {};

TEST_F(TrapsTest, AnActionStoppedEarlyCanBeRunAgainFromItsStart) {
    struct Case {
        const char* how;
        void (*stop)(Node*, Action*);
    };
    const Case cases[] = {
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Node* node = addNode();
        RefPtr<Action> move = MoveBy::create(1.f, Vec2(60, 0));
        move->setTag(7);
        node->runAction(move.get());
        runner.step(30);
        c.stop(node, move.get());
        EXPECT_FALSE(move->isRunning());
        const float stoppedAt = node->getPositionX();
        EXPECT_NEAR(stoppedAt, 30.f, 1.5f);

        LogCapture logs;
        node->runAction(move.get());
        EXPECT_FALSE(logs.contains("already runs"));
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        runner.step(61);
        EXPECT_FLOAT_EQ(node->getPositionX(), stoppedAt + 60.f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TrapsTest, ARunningActionIsStillRefusedASecondTime) {
    Node* node = addNode();
    Action* move = MoveBy::create(1.f, Vec2(60, 0));
    node->runAction(move);
    LogCapture logs;
    addNode()->runAction(move);
    EXPECT_TRUE(logs.contains("already runs"));
}

TEST_F(TrapsTest, NothingIsHitThroughANodeScaledToZero) {
    // A touch that lands on the button whether the conversion is right or
    // (as an identity would) leaves the point unchanged.
    Node* popup = addNode();
    Node* button = addNode(popup);
    button->setContentSize(Size(100, 100));
    const Rect box(Vec2(), button->getContentSize());
    const Vec2 touch(10, 10);
    ASSERT_TRUE(box.containsPoint(button->convertToNodeSpace(touch)));

    const std::pair<float, float> collapsed[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 0.f}};
    for (auto [sx, sy] : collapsed) {
        SCOPED_TRACE(testing::Message() << "scale " << sx << " x " << sy);
        popup->setScaleX(sx);
        popup->setScaleY(sy);
        const Vec2 local = button->convertToNodeSpace(touch);
        EXPECT_FALSE(box.containsPoint(local));
        EXPECT_FALSE(box.containsPoint(button->convertToNodeSpaceAR(touch)));
        EXPECT_FALSE(box.intersectsRect(Rect(local.x, local.y, 1, 1)));
    }
    popup->setScale(1.f);
    EXPECT_TRUE(box.containsPoint(button->convertToNodeSpace(touch)));
}

TEST_F(TrapsTest, SettingAnUnchangedZOrderKeepsTheNodesPlace) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    auto order = [&] {
        std::string names;
        for (Node* n : scene->getChildren()) names += n == a ? "a" : n == b ? "b" : n == c ? "c" : "?";
        return names;
    };
    ASSERT_EQ(order(), "abc");
    b->setLocalZOrder(0);
    EXPECT_EQ(order(), "abc");
    // A real change still sorts, and among equals the latest change goes last.
    b->setLocalZOrder(1);
    EXPECT_EQ(order(), "acb");
    a->setLocalZOrder(1);
    EXPECT_EQ(order(), "cba");
    a->setLocalZOrder(1);
    EXPECT_EQ(order(), "cba");
}

// The engine is shared by programs: its build settings and sources carry no
// program's name.
TEST(EngineSources, CarryNoProgramName) {
    namespace fs = std::filesystem;
    const fs::path engine = fs::path(LUMAVEIL_SOURCE_DIR) / "engine";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string lower = text.str();
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lower.find("lumaveil"), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace coretest
