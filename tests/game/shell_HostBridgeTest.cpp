// The host bridge: calls by (class path, method, signature), the analytics
// wrappers' log lines, and the host's scale callback from another thread.

#include "shell_Fixture.h"

#include <climits>
#include <thread>

#include "App/GoogleAnalytics.h"
#include "App/ScaleCallback.h"
#include "App/demoClass.h"
#include "engine/ActionManager.h"

namespace shelltest {
namespace {

using HostBridgeTest = ShellTest;

// Each wrapper is called alone on an emptied recording host, so a wrong class path, name or
// signature shows up under that wrapper's own trace.
TEST_F(HostBridgeTest, EachCallReachesItsMethodWithItsSignature) {
    struct Case {
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*call)();
        const char* classPath;
        const char* method;
        const char* signature;
        // Null means that the method takes no argument, which is checked apart from the text.
        const char* argument;
    };
    const Case cases[] = {
        {[] { demoClass::getInstance(); }, hostclass::ACTIVITY, "getInstance", "()V", nullptr},
        {[] { demoClass::TavPromotion_ShowMoreButton(); }, hostclass::ACTIVITY, "showMore", "()V", nullptr},
        {[] { demoClass::TavPromotion_HideMoreButton(); }, hostclass::ACTIVITY, "hideMore", "()V", nullptr},
        {[] { demoClass::TavPromotion_ShowHomeScreenPopup(true); }, hostclass::ACTIVITY, "mainScreenTrue", "()V",
         nullptr},
        {[] { demoClass::TavPromotion_ShowHomeScreenPopup(false); }, hostclass::ACTIVITY, "mainScreenFalse", "()V",
         nullptr},
        {[] { demoClass::ShowFullScreenAd(); }, "org/hostkit/lib/TavActivity", "showInterstitialAd", "()V", nullptr},
        {[] { GoogleAnalytics::setTrackerWithTrackingId("UA-1-2"); }, "org/hostkit/lib/HostkitGoogleAnalytics",
         "setTrackerWithTrackingId", "(Ljava/lang/String;)V", "UA-1-2"},
        {[] { GoogleAnalytics::sendScreen("lumaveil : Title"); }, "org/hostkit/lib/HostkitGoogleAnalytics",
         "sendScreen", "(Ljava/lang/String;)V", "lumaveil : Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        host->clearCalls();
        c.call();
        const auto calls = host->calls();
        // Fatal, because the lines below read the first entry.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].classPath, c.classPath);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].hasArgument, c.argument != nullptr);
        // A null pointer must not be compared with a string, so the text is checked only where one
        // is expected.
        if (c.argument) {
            EXPECT_EQ(calls[0].argument, c.argument);
        }
    }
    // Found methods log nothing but the "called" line of sendScreen.
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"GoogleAnalyticsJni: called"});
    demoClass::LoadTavPromotion();
    demoClass::Initialize_AdmobBanner();
    // The one call is sendScreen, left over from the last round of the loop; the two functions
    // above added none.
    EXPECT_EQ(host->calls().size(), 1u);
}

TEST_F(HostBridgeTest, EmptyHostSkipsEveryCallAndAnalyticsSayWhich) {
    // Removing the recording host and emptying the registry leaves no method to find. The
    // demoClass wrappers then skip in silence, while the analytics ones log the failure.
    host.reset();
    HostRegistry::getInstance().clear();
    demoClass::getInstance();
    demoClass::TavPromotion_ShowMoreButton();
    demoClass::TavPromotion_HideMoreButton();
    demoClass::TavPromotion_ShowHomeScreenPopup(true);
    demoClass::ShowFullScreenAd();
    EXPECT_TRUE(logs.lines().empty());

    GoogleAnalytics::setTrackerWithTrackingId("UA-1-2");
    GoogleAnalytics::sendScreen("lumaveil : Title");
    // sendScreen logs its "called" line before the look-up, so that line appears even when no
    // method is found. The tracker call has no such line.
    const std::vector<std::string> expected = {
        "GoogleAnalyticsJni: Failed to find static method of setTrackerWithTrackingId",
        "GoogleAnalyticsJni: called",
        "GoogleAnalyticsJni: Failed to find static method of sendScreen",
    };
    EXPECT_EQ(logs.lines(), expected);
}

TEST_F(HostBridgeTest, LookUpIsByTheWholeKey) {
    host.reset();
    std::vector<std::string> got;
    // Writes to a local list by reference. TearDown empties the registry, so the registered copies
    // do not stay behind for the next test.
    auto record = [&got](const std::string* argument) { got.push_back(argument ? *argument : "-"); };
    // The right name under a wrong signature or class is not the method.
    HostRegistry::getInstance().registerMethod(hostclass::ANALYTICS, "sendScreen", "()V", record);
    // Here name and signature fit but the class does not; the registration above has the right
    // class and the wrong signature.
    HostRegistry::getInstance().registerMethod(hostclass::ACTIVITY, "sendScreen", hostsig::STRING_ARGUMENT, record);
    GoogleAnalytics::sendScreen("a");
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(logs.contains("GoogleAnalyticsJni: Failed to find static method of sendScreen"));
    HostRegistry::getInstance().registerMethod(hostclass::ANALYTICS, "sendScreen", hostsig::STRING_ARGUMENT, record);
    GoogleAnalytics::sendScreen("b");
    // Only "b" arrives: the earlier call was dropped when its look-up failed, not held until a
    // matching method was registered.
    EXPECT_EQ(got, std::vector<std::string>{"b"});
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit, so "3.9" gives 3 and "- 5" gives 0. Null and empty text give 0, and numbers too large for
// an int stop at its limits.
TEST(HostTextToInt, ReadsLikeTheCLibrary) {
    const std::pair<const char*, int> cases[] = {
        {"89", 89},   {"  \t 42", 42}, {"-12x", -12},         {"+7", 7},
        {"abc", 0},   {"", 0},         {nullptr, 0},          {"3.9", 3},
        {"99999999999", INT_MAX},      {"-99999999999", INT_MIN}, {"- 5", 0},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(hostTextToInt(text), n) << (text ? text : "(null)");
}

// Sends numbers as the host does, from outside the main loop. The squeeze itself waits in a queue
// until the next runner.step, so a test can look at the state before and after it.
class ScaleCallbackTest : public ShellTest {
protected:
    // The host's call, from a thread of its own.
    void hostSends(const char* text) {
        std::thread hostThread([text] { Java_com_quillorn_hostkit_jni_AndroidJNI_ScaleMyView(text); });
        // Waiting here means that everything done on the host's thread is finished before the test
        // looks, and that the text outlives its use.
        hostThread.join();
    }
};

TEST_F(ScaleCallbackTest, SqueezeFromAnotherThreadHappensOnTheMainLoop) {
    store().setBoolForKey("Ad_Gravity_Bottom", true);
    store().setFloatForKey("Scale_Ratio", 1.f);
    Scene* title = sceneWithLayer();
    runFirst(title);
    // Drops the writes made while setting up, so that the list below holds only those of the
    // squeeze.
    writes.clear();

    hostSends("89");
    // Only converted and logged on the host's thread.
    EXPECT_TRUE(logs.contains("89 View Scale"));
    EXPECT_FLOAT_EQ(ScalePixels, 100.f);
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);

    runner.step(1);  // frame 1: the queued work runs before input
    // The number is raised by one and read as a percentage: 89 becomes 90 pixels and a ratio of
    // 0.9.
    EXPECT_FLOAT_EQ(ScalePixels, 90.f);
    EXPECT_TRUE(logs.contains("Scale : 0.900000"));
    // With the anchor at the top, the shrinking scene frees its space at the bottom.
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 1.f));
    EXPECT_EQ(writes, std::vector<std::string>{"Scale_Ratio=0.9"});
    EXPECT_FALSE(store().isDirty());
    // With a scene running the squeeze is done here, so the host gets no callback.
    EXPECT_EQ(host->count("taskbarRemoveCallback"), 0);

    // 0.5 s from frame 1: reaches 0.9 in frame 31, keeping its top edge.
    stepTo(30);
    EXPECT_GT(title->getScaleY(), 0.9f);
    stepTo(31);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(title->convertToWorldSpace(Vec2(0.f, 1024.f)).y, 1024.f);
    // The scene keeps 0.9 of 1024 units below its fixed top, so its lower edge rises to 102.4.
    EXPECT_FLOAT_EQ(title->convertToWorldSpace(Vec2(0.f, 0.f)).y, 1024.f * 0.1f);

    // The same number again: already at 0.9, nothing animates or is written.
    writes.clear();
    logs.clear();
    hostSends("89");
    runner.step(1);
    EXPECT_TRUE(logs.contains("Scale : 0.900000"));
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(writes.empty());

    // The next scene starts at 0.9 of its height; its width is untouched.
    Scene* next = sceneWithLayer();
    // The new scene gets the ratio at once, without animation, and the one it replaces goes back
    // to full height.
    replaceSceneScaled(next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(next->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(title->getScaleY(), 1.f);
}

TEST_F(ScaleCallbackTest, NumberBeforeTheFirstSceneOnlyTellsTheHost) {
    hostSends("89");
    runner.step(1);
    EXPECT_FLOAT_EQ(ScalePixels, 90.f);
    // With no scene to squeeze, the number is kept in ScalePixels and passed over to the host, but
    // no ratio is stored.
    EXPECT_EQ(host->callNames(), std::vector<std::string>{"taskbarRemoveCallback"});
    EXPECT_FALSE(logs.contains("Scale : "));
    EXPECT_TRUE(writes.empty());

    // The next squeeze of a running scene uses the latest number.
    store().setBoolForKey("Ad_Gravity_Bottom", true);
    Scene* first = sceneWithLayer();
    runFirst(first);
    // Starting the first scene directly does not apply the ratio received earlier.
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.f);
    hostSends("79");
    // One frame takes the number from the queue, and 30 more finish the half-second squeeze to (79
    // + 1) / 100 = 0.8.
    runner.step(31);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.8f);
}

TEST_F(ScaleCallbackTest, NumbersGivingNoPositiveRatioAreRefusedAndChangeNothing) {
    store().setBoolForKey("Ad_Gravity_Bottom", true);
    store().setFloatForKey("Scale_Ratio", 0.9f);
    ScalePixels = 90.f;
    // Before any scene the host is not told either.
    hostSends("-1");
    runner.step(1);
    EXPECT_EQ(host->count("taskbarRemoveCallback"), 0);
    EXPECT_FLOAT_EQ(ScalePixels, 90.f);
    Scene* scene = sceneWithLayer();
    runFirst(scene);
    // runFirst does not scale, so the height is set by hand to match the stored ratio; a refused
    // number must leave it there.
    scene->setScaleY(0.9f);
    // The first is the border case, as -1 + 1 gives a ratio of exactly 0. The last is the smallest
    // int, where adding one still does not overflow.
    for (const char* text : {"-1", "-50", "-2147483648"}) {
        SCOPED_TRACE(text);
        writes.clear();
        logs.clear();
        hostSends(text);
        // As long as a full squeeze would take, so one started by mistake would show in the
        // height.
        runner.step(31);
        EXPECT_TRUE(logs.contains(std::string(text) + " gives a scale ratio of"));
        EXPECT_TRUE(logs.contains("; ignored"));
        EXPECT_FLOAT_EQ(ScalePixels, 90.f);
        EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
        EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(writes.empty());
        EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.9f);
    }
}

TEST_F(ScaleCallbackTest, TextThatIsNoNumberSqueezesToOneHundredth) {
    store().setBoolForKey("Ad_Gravity_Bottom", true);
    Scene* scene = sceneWithLayer();
    runFirst(scene);
    // Text without digits reads as 0, and 0 + 1 gives the ratio 0.01. That is small but positive,
    // so unlike -1 it is accepted, animated and stored.
    hostSends("banner");
    runner.step(1);
    EXPECT_TRUE(logs.contains("0 View Scale"));
    EXPECT_FLOAT_EQ(ScalePixels, 1.f);
    EXPECT_TRUE(logs.contains("Scale : 0.010000"));
    runner.step(30);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.01f);
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.01f);
}

}  // namespace
}  // namespace shelltest
