/*
 * Feeds touches and keys to a running scene and checks, mostly from one journal of strings, which
 * listeners got them and in which order. Layers with recording hooks write into the fixture's
 * journal, while the menu tests also count how often an item's callback ran. A test hands its
 * input to the runner, steps at least one frame and only then reads the results, so a step has to
 * stand between an input and the check on it. Switching input off and on around those steps shows
 * which events are lost for good.
 */
#include "core_Fixture.h"

#include "engine/Menu.h"
#include "engine/Touch.h"

namespace coretest {

namespace {

// A layer whose touch hooks note what they got.
class TouchLayer : public Layer {
public:
    // The journal is not owned and must outlive the layer, because the hooks write through the
    // pointer without a null check. The last argument becomes the layer's answer to a began: false
    // makes a layer that sees the touch start but does not claim it.
    static TouchLayer* create(std::vector<std::string>* journal, const std::string& name, bool claim = true) {
        auto* l = new TouchLayer;
        l->init();
        l->_journal = journal;
        l->_name = name;
        l->_claim = claim;
        l->autorelease();
        return l;
    }
    bool onTouchesBegan(Touch* t, Event*) override {
        note("began");
        return _claim;
    }
    void onTouchesMoved(Touch*, Event*) override { note("moved"); }
    void onTouchesEnded(Touch*, Event*) override { note("ended"); }
    // Writes the key's number rather than a name, so BACK is journalled as "key6" and A as
    // "key30".
    void onKeyReleased(KeyCode key, Event*) override { note("key" + std::to_string(toInt(key))); }
    void note(const std::string& what) { _journal->push_back(_name + "." + what); }

private:
    std::vector<std::string>* _journal = nullptr;
    std::string _name;
    bool _claim = true;
};

}  // namespace

using EventTest = CoreTest;

TEST_F(EventTest, FrontMostFirstWithoutSwallowingAndOnlyClaimersGetTheRest) {
    auto* back = TouchLayer::create(&j, "back");
    auto* front = TouchLayer::create(&j, "front", false);
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    auto* child = TouchLayer::create(&j, "child");
    back->addChild(child, 0);  // a child draws over its parent: served first
    // Registered as back, front, child but served as front, child, back: the drawing order
    // decides, not the order of registration.
    for (auto* l : {back, front, child}) l->addTouchListenerForHooks();
    runner.touchDown(Vec2(10, 10));
    runner.touchMove(Vec2(20, 20));
    runner.touchUp(Vec2(30, 30));
    runner.step(1);
    // front refused the touch, so its began is its only entry. The two claimers get the move and
    // the end in the same front-to-back order as the began.
    EXPECT_EQ(j, (std::vector<std::string>{"front.began", "child.began", "back.began", "child.moved", "back.moved",
                                           "child.ended", "back.ended"}));
}

TEST_F(EventTest, SwallowingStopsTheBeganGoingFurther) {
    auto* back = TouchLayer::create(&j, "back");
    auto* front = TouchLayer::create(&j, "front");
    scene->addChild(back);
    scene->addChild(front);
    back->addTouchListenerForHooks();
    // The true argument makes this listener swallow what it claims. Both layers have the same z,
    // so the one added later is in front and back does not even see the began.
    front->addTouchListenerForHooks(true);
    runner.tap(Vec2(1, 1));
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"front.began", "front.ended"}));
}

TEST_F(EventTest, ATouchWhoseEndFallsWhileInputIsOffNeverEnds) {
    auto* layer = TouchLayer::create(&j, "layer");
    scene->addChild(layer);
    layer->addTouchListenerForHooks();
    runner.touchDown(Vec2(1, 1));
    runner.step(1);
    // Input goes off after the began was claimed and before the move and the end are handed in, so
    // both of those fall into the disabled span.
    input()->setEnabled(false);
    runner.touchMove(Vec2(2, 2));
    runner.touchUp(Vec2(3, 3));
    runner.step(1);
    EXPECT_TRUE(input()->lastReport().dropped);
    input()->setEnabled(true);
    // Five more frames with input on show that the lost end is not delivered late.
    runner.step(5);
    EXPECT_EQ(j, (std::vector<std::string>{"layer.began"}));

    // A began that was dropped leaves the touch unclaimed, even once input is back.
    j.clear();
    input()->setEnabled(false);
    runner.touchDown(Vec2(1, 1));
    runner.step(1);
    input()->setEnabled(true);
    runner.touchMove(Vec2(2, 2));
    runner.touchUp(Vec2(3, 3));
    runner.step(1);
    EXPECT_TRUE(j.empty());
}

TEST_F(EventTest, SwitchingInputOffInsideACallbackStopsTheRestOfTheEvent) {
    auto* back = TouchLayer::create(&j, "back");
    scene->addChild(back);
    back->addTouchListenerForHooks();
    Layer* front = Layer::create();
    scene->addChild(front);
    auto* l = EventListenerTouchOneByOne::create();
    // Nothing here asks for swallowing, so back's missing began and end come from the switch
    // inside the callback, not from the claim it returns.
    l->onTouchBegan = [&](Touch*, Event*) {
        j.push_back("front.began");
        input()->setEnabled(false);
        return true;
    };
    input()->addEventListenerWithSceneGraphPriority(l, front);
    runner.tap(Vec2(5, 5));
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"front.began"}));
}

TEST_F(EventTest, PerListenerEnableAndNodeBinding) {
    auto* a = TouchLayer::create(&j, "a");
    auto* b = TouchLayer::create(&j, "b");
    scene->addChild(a);
    scene->addChild(b);
    a->addTouchListenerForHooks();
    // b lies in front of a. Its disabled listener is passed over and does not block a, which gets
    // the whole tap.
    auto* lb = b->addTouchListenerForHooks();
    lb->setEnabled(false);
    auto* off = TouchLayer::create(&j, "offstage");  // never in the scene
    off->addTouchListenerForHooks();
    runner.tap(Vec2(5, 5));
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a.began", "a.ended"}));
    // Cleanup takes the node's listeners away.
    size_t before = input()->listenerCount();
    a->removeFromParent(true);
    EXPECT_EQ(input()->listenerCount(), before - 1);
}

TEST_F(EventTest, KeysReachEveryEnabledKeyListenerUnlessInputIsOff) {
    auto* a = TouchLayer::create(&j, "a");
    auto* b = TouchLayer::create(&j, "b");
    scene->addChild(a);
    scene->addChild(b);
    a->addKeyListenerForHooks();
    // Passing false registers the listener switched off, which is why the first key reaches a
    // alone.
    auto* kb = b->addKeyListenerForHooks(false);
    runner.keyRelease(KeyCode::BACK);
    runner.step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a.key6"}));
    kb->setEnabled(true);
    runner.keyRelease(KeyCode::A);
    runner.step(1);
    // The journal was not cleared, so the first entry is still there. A key is not claimed by one
    // listener: both get it, the front one first.
    EXPECT_EQ(j, (std::vector<std::string>{"a.key6", "b.key30", "a.key30"}));
    input()->setEnabled(false);
    runner.keyRelease(KeyCode::BACK);
    runner.step(1);
    EXPECT_EQ(j.size(), 3u);
    // Pins the number that the "a.key6" entries above depend on.
    EXPECT_EQ(toInt(KeyCode::BACK), 6);
}

// --- menus -------------------------------------------------------------------

struct MenuCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Runs once the whole tree is built and just before the tap, so it can spoil any one condition
    // for a press.
    std::function<void(Menu*, MenuItemImage*, Layer*)> prepare;
    bool fires;
};

// Lets the test framework print a case by its name; otherwise it would dump the bytes of the
// struct.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuPress : public CoreTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuPress, ClaimsOnlyAPressableItem) {
    Layer* panel = Layer::create();
    scene->addChild(panel);
    auto* below = TouchLayer::create(&j, "below");
    // Placed behind the panel, this layer hears the tap only if the menu lets it through. Its
    // journal therefore tells a refused touch from a swallowed one.
    scene->addChild(below, -1);
    below->addTouchListenerForHooks();
    int fired = 0;
    Ref* sender = nullptr;
    auto* item = MenuItemImage::create("next.png", "next.png", [&](Ref* s) {
        ++fired;
        sender = s;
    });
    item->setTag(1006);
    item->setPosition(640, 824);
    Menu* menu = Menu::create({item});
    // With the menu at the origin of an unmoved panel, the item's position equals the screen point
    // that is tapped.
    menu->setPosition(0, 0);
    panel->addChild(menu, 5);
    GetParam().prepare(menu, item, panel);
    Vec2 at(640, 824);
    runner.tap(at);
    runner.step(1);
    EXPECT_EQ(fired, GetParam().fires ? 1 : 0);
    if (GetParam().fires) {
        EXPECT_EQ(sender, item);
        // The callback receives a plain Ref, so it is cast down to reach the tag; that is valid
        // because the sender is the item itself.
        EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 1006);
        EXPECT_EQ(j, (std::vector<std::string>{}));  // the menu swallowed it
    } else {
        EXPECT_EQ(j, (std::vector<std::string>{"below.began", "below.ended"}));
    }
}

// The zero-scale cases tap the item's exact position, where an empty box still holds its point. A
// bounding box test alone would accept them, so they need to be turned down for their scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPress,
    ::testing::Values(
        MenuCase{"plain", [](Menu*, MenuItemImage*, Layer*) {}, true},
        MenuCase{"item_hidden", [](Menu*, MenuItemImage* i, Layer*) { i->setVisible(false); }, false},
        MenuCase{"item_disabled", [](Menu*, MenuItemImage* i, Layer*) { i->setEnabled(false); }, false},
        MenuCase{"menu_hidden", [](Menu* m, MenuItemImage*, Layer*) { m->setVisible(false); }, false},
        MenuCase{"ancestor_hidden", [](Menu*, MenuItemImage*, Layer* p) { p->setVisible(false); }, false},
        MenuCase{"scale_zero", [](Menu*, MenuItemImage* i, Layer*) { i->setScale(0.f); }, false},
        MenuCase{"scale_x_zero", [](Menu*, MenuItemImage* i, Layer*) { i->setScaleX(0.f); }, false},
        MenuCase{"scale_y_zero", [](Menu*, MenuItemImage* i, Layer*) { i->setScaleY(0.f); }, false},
        MenuCase{"menu_parked", [](Menu* m, MenuItemImage*, Layer*) { m->setPosition(11111111, 111111); }, false},
        MenuCase{"scaled_item_edge", [](Menu*, MenuItemImage* i, Layer*) {
                     // Half of 64 is 32, so an item centred at 624 spans x 608 to 640. The tap at
                     // 640 must fire, which makes the edge count as inside.
                     i->setScale(0.5f);
                     i->setPosition(640 - 16, 824);  // 64 x 64 at half size: the right edge is on the touch
                 }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, MenuItemFiresOnEndOnlyIfStillOnItAndShowsItsPressedImage) {
    int fired = 0;
    auto* item = MenuItemImage::create("home.png", "home_down.png", [&](Ref*) { ++fired; });
    item->setPosition(100, 100);
    scene->addChild(Menu::create({item}));
    runner.touchDown(Vec2(100, 100));
    runner.step(1);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_EQ(fired, 0);
    runner.touchMove(Vec2(300, 300));
    runner.touchUp(Vec2(300, 300));  // released off the item
    runner.step(1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    // Leaving the item must not end the press: the same touch goes 200 units away, comes back near
    // the centre and still fires once.
    runner.touchDown(Vec2(100, 100));
    runner.touchMove(Vec2(300, 300));
    runner.touchMove(Vec2(101, 101));  // back on before the end
    runner.touchUp(Vec2(101, 101));
    runner.step(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(EventTest, AMenuThatLostAnEndRecoversAtTheNextBegan) {
    int fired = 0;
    auto* item = MenuItemImage::create("home.png", "home.png", [&](Ref*) { ++fired; });
    item->setPosition(100, 100);
    Menu* menu = Menu::create({item});
    scene->addChild(menu);
    runner.touchDown(Vec2(100, 100));
    runner.step(1);
    input()->setEnabled(false);
    runner.touchUp(Vec2(100, 100));  // lost
    runner.step(1);
    // The menu never saw the end, so it still holds the old touch.
    EXPECT_TRUE(menu->isTracking());
    input()->setEnabled(true);
    // The stale touch must not make the menu refuse a new one. Only this tap fires, so the count
    // is 1 and not 2.
    runner.tap(Vec2(100, 100));
    runner.step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(menu->isTracking());
}

TEST_F(EventTest, MenuInAScaledLayerHitsInLayerCoordinates) {
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    int fired = 0;
    auto* item = MenuItemImage::create("btn.png", "btn.png", [&](Ref*) { ++fired; });
    item->setPosition(384, 112);  // layer coordinates
    layer->addChild(Menu::create({item}));
    // The layer shrinks about y 512, so the item at layer y 112 shows at 512 - 400 * 0.8 = 192.
    // The tap goes there, and the menu has to map it back to 112 to hit.
    runner.tap(HeadlessRunner::centreOf(item));
    runner.step(1);
    EXPECT_EQ(fired, 1);
    Vec2 screen = HeadlessRunner::worldPoint(layer, Vec2(384, 112));
    EXPECT_NEAR(screen.y, 512 + (112 - 512) * 0.8, 1e-3);
}

}  // namespace coretest
