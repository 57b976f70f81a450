// The executable's parts on their own, inside this test program: the
// desktop host against the game's bridge, the scene watcher against real
// transitions, and the script runner's stop when the player quits.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "DesktopHost.h"
#include "GameLink.h"
#include "SceneWatcher.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "Trace.h"
#include "App/GoogleAnalytics.h"
#include "App/HostRegistry.h"
#include "App/RecordingHost.h"
#include "App/demoClass.h"
#include "engine/Director.h"
#include "engine/HeadlessRunner.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace fs = std::filesystem;

namespace {

// Two separate types are needed because the watcher's trace lines tell scenes apart by the class
// name of their layer.
class FirstLayer : public engine::Layer {
public:
    // autorelease hands back a pointer that has to be cast to the layer's own type. The caller
    // gets a layer it must not delete, and sceneWith attaches it to a scene at once.
    static FirstLayer* create() {
        auto* l = new FirstLayer();
        l->init();
        return static_cast<FirstLayer*>(l->autorelease());
    }
};

class SecondLayer : public engine::Layer {
public:
    static SecondLayer* create() {
        auto* l = new SecondLayer();
        l->init();
        return static_cast<SecondLayer*>(l->autorelease());
    }
};

template <class L>
engine::Scene* sceneWith() {
    engine::Scene* s = engine::Scene::create();
    s->addChild(L::create());
    return s;
}

// A trace whose lines the test reads back from a file.
struct TraceFile {
    // Each test needs a name of its own, since the constructor wipes the directory of that name.
    // Wiping it also keeps lines and files of an earlier run out of the comparisons.
    fs::path path;
    desktop::Trace trace;
    explicit TraceFile(const std::string& name) {
        fs::path dir = fs::path(LUMAVEIL_BINARY_DIR) / "app-test-runs" / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "trace.txt";
        std::string error;
        trace.open(path.string(), error);
        // Stamps are game time, not wall time: 30 frames give 0.500 on every machine, and a test
        // that steps no frame gets 0.000 throughout.
        trace.setClock([] { return engine::Director::getInstance()->getTotalTime(); });
        trace.setKeepLines(true);
    }
    // Reads the file afresh on each call, while the trace still has it open, so it checks what has
    // really reached the disk.
    std::vector<std::string> lines() const {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST(DesktopHostParts, AnswersEveryMethodOfTheBridgeAndKeepsScreenViewsInAFile) {
    // The registry is shared by the whole test program. It is emptied first so that only this
    // host's methods can answer, and again at the end because the host is a local that the
    // registry outlives.
    HostRegistry::getInstance().clear();
    TraceFile t("desktop-host");
    fs::path dir = t.path.parent_path();
    // The fixed clock of 2.5 differs from the director's 0, so the two files show which clock each
    // of them uses.
    desktop::DesktopHost host(dir.string(), [] { return 2.5; }, &t.trace);
    host.registerAll(desktop::gamelink::registerHostMethod, desktop::gamelink::hostActivityClassPath());
    for (const auto& e : RecordingHost::contract())
        EXPECT_TRUE(HostRegistry::getInstance().hasMethod(e.classPath, e.method, e.signature)) << e.method;

    engine::LogCapture logs;
    GoogleAnalytics::setTrackerWithTrackingId("UA-1");
    GoogleAnalytics::sendScreen("Main Screen");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen("Level Screen");
    EXPECT_FALSE(host.quitRequested());
    // This is the call by which the game hands over to the host when the player leaves; the checks
    // on either side pin the quit request to it alone.
    demoClass::getInstance();
    EXPECT_TRUE(host.quitRequested());
    HostRegistry::getInstance().clear();

    EXPECT_EQ(logs.count("Failed to find"), 0);
    EXPECT_EQ(logs.count("Desktop host: "), 6);  // one per call, and the player leaving
    EXPECT_TRUE(logs.contains("Desktop host: sendScreen(\"Level Screen\")"));
    // The trace runs on the director's clock (no frame yet), the file on the host's.
    std::vector<std::string> expected = {"0.000 host setTrackerWithTrackingId UA-1", "0.000 host sendScreen Main Screen",
                                         "0.000 host mainScreenFalse", "0.000 host sendScreen Level Screen",
                                         "0.000 host getInstance"};
    // Other kinds of trace line are dropped, so the comparison covers just the bridge calls, in
    // order and without extras.
    std::vector<std::string> hostLines;
    for (const auto& l : t.lines())
        if (l.find(" host ") != std::string::npos) hostLines.push_back(l);
    EXPECT_EQ(hostLines, expected);
    std::ifstream views(host.analyticsFilePath());
    std::stringstream text;
    text << views.rdbuf();
    // Each row holds time, tracker id and screen, separated by tabs. The id is given once, before
    // the first view, and is repeated in every row.
    EXPECT_EQ(text.str(), "2.500\tUA-1\tMain Screen\n2.500\tUA-1\tLevel Screen\n");
}

TEST(DesktopHostParts, ScreenViewsAreNeverWrittenThroughALinkOrIntoAPipePlantedUnderTheFilesName) {
    TraceFile t("desktop-host-planted");
    fs::path dir = t.path.parent_path();
    HostRegistry::getInstance().clear();
    // This host gets no trace, so the outcome is read from the log and from the files alone.
    desktop::DesktopHost host(dir.string(), [] { return 1.0; }, nullptr);
    host.registerAll(desktop::gamelink::registerHostMethod, desktop::gamelink::hostActivityClassPath());
    fs::path victim = dir / "elsewhere.txt";
    { std::ofstream(victim) << "keep\n"; }
    engine::LogCapture logs;
    // The link sits at the very path the host appends to. Had the host followed it, the screen
    // view would show up after "keep" in the other file.
    fs::create_symlink(victim, host.analyticsFilePath());
    GoogleAnalytics::sendScreen("Main Screen");
    std::ifstream in(victim);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "keep\n");
    EXPECT_EQ(logs.count("cannot append the screen view"), 1);

    // The link must go first, since mkfifo fails on a name that exists; remove deletes the link,
    // not its target. An ordinary blocking open for writing would wait for a reader, so a host
    // that did that would hang here rather than fail.
    fs::remove(host.analyticsFilePath());
    ASSERT_EQ(mkfifo(host.analyticsFilePath().c_str(), 0600), 0);
    GoogleAnalytics::sendScreen("Main Screen");  // returns at once, with no reader on the pipe
    // The count is cumulative: one refusal for the link and one for the pipe.
    EXPECT_EQ(logs.count("cannot append the screen view"), 2);
    HostRegistry::getInstance().clear();
}

TEST(SceneWatcherParts, TracesTheSceneTheTransitionAndTheInputSwitchInTheirFrames) {
    engine::HeadlessRunner runner;
    TraceFile t("scene-watcher");
    desktop::SceneWatcher watcher(t.trace);
    // The empty quit check means nothing cuts the stepping short.
    desktop::ScriptRunner player(runner, t.trace, watcher, {});
    engine::Director::getInstance()->setReplaceSceneHandler({});
    engine::Director::getInstance()->runWithScene(sceneWith<FirstLayer>());
    player.stepFrames(30);  // frames 0..29
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, sceneWith<SecondLayer>()));
    // The fade lasts 1 s, or 60 frames from frame 30, and input returns at frame 92, which is 92 /
    // 60 = 1.533. Frames 30 to 99 leave a few to spare.
    player.stepFrames(70);
    watcher.forget();
    // Entered at frame 30 (0.500); left two frames after its end, frame 92.
    std::vector<std::string> expected = {"0.000 scene FirstLayer", "0.500 transition fade -> SecondLayer",
                                         "0.500 scene SecondLayer", "0.500 input off", "1.533 input on"};
    EXPECT_EQ(t.lines(), expected);
}

TEST(ScriptRunnerParts, StopsAdvancingOnceThePlayerQuitsButStillChecksExpectations) {
    engine::HeadlessRunner runner;
    HostRegistry::getInstance().clear();
    TraceFile t("player-quits");
    desktop::DesktopHost host(t.path.parent_path().string(), {}, &t.trace);
    host.registerAll(desktop::gamelink::registerHostMethod, desktop::gamelink::hostActivityClassPath());
    desktop::SceneWatcher watcher(t.trace);
    // The lambda holds the host by reference, so the host has to be declared before the player and
    // thus outlive it.
    desktop::ScriptRunner player(runner, t.trace, watcher, [&host] { return host.quitRequested(); });
    engine::Scene* scene = sceneWith<FirstLayer>();
    // At 60 frames a second, 0.5 s falls well inside the script's 5 s wait, so the quit arrives in
    // the middle of a command.
    scene->scheduleOnce([](float) { demoClass::getInstance(); }, 0.5f, "back-key");
    engine::Director::getInstance()->runWithScene(scene);

    desktop::Script script;
    std::string error, failure;
    // The first expect must pass on the hand-over's line. The second must fail: the scene line was
    // written at the start, before the line the first expect matched, and with no more frames no
    // new one can follow.
    ASSERT_TRUE(desktop::Script::parse("wait 5\ntap 1 1\nexpect host getInstance\nexpect scene\n", "quit.lvs", script, error))
        << error;
    EXPECT_EQ(player.run(script, failure), 1);
    EXPECT_EQ(failure, "quit.lvs:4: expect \"scene\" failed: no trace line since the previous expect contains it");
    // The full wait alone would have taken 300 frames.
    EXPECT_EQ(runner.frame(), 30);  // the frame of the hand-over is the last
    watcher.forget();
    HostRegistry::getInstance().clear();
}

}  // namespace
