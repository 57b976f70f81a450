// Leaving any level scene mid-play, by the back key and by HOME, through the
// executable's trace. Each level's own script is cut just after a touch (a
// task's last touch, its steps still pending), the scene is left at once,
// and then the same script plays the level again from the level list. Every
// level scene of the game's scene table (the one the monkey walks) is left
// at several such moments. On the way out:
// - no "input on" while a transition runs;
// - no sound but the menus' own;
// - every finish flag clear when the level list is reached;
// - and the level plays again to its end (the script's expectations hold).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "AppRun.h"
#include "App/Globals.h"
#include "App/SceneFactories.h"
#include "Layers/SettingPanel.h"
#include "engine/Ref.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

// Left at up to this many moments of each scene, each way, and at one at
// least (where a moment does not leave, the back key's busy marker or a
// lock that hides HOME keeps the scene).
constexpr int kLeavesPerScene = 3;
constexpr double kFade = 1.0 + 2.0 / 60.0;  // a round fade, from its entry until input may come back

std::vector<std::string> scriptLines(int level) {
    std::istringstream in(apptest::readAll(apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" /
                                           ("level" + std::to_string(level) + ".lvs")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot", 0) != 0) lines.push_back(line);
    return lines;
}

bool isTouchEnd(const std::string& line) {
    return line.rfind("up ", 0) == 0 || line.rfind("tap ", 0) == 0 || line.rfind("drag ", 0) == 0;
}

std::string join(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

// The script from the level list on: every level script opens with the
// title's play and a wait for the list.
size_t listPartStart(const std::vector<std::string>& lines) {
    int commands = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        if (++commands == 4) return i;
    }
    return lines.size();
}

double timeOf(const std::string& traceLine) { return std::atof(traceLine.c_str()); }

// "<time> <kind> <rest>": the rest, when the kind matches.
bool kindIs(const std::string& line, const std::string& kind, std::string* rest = nullptr) {
    size_t space = line.find(' ');
    if (space == std::string::npos || line.compare(space + 1, kind.size() + 1, kind + " ") != 0) return false;
    if (rest) *rest = line.substr(space + kind.size() + 2);
    return true;
}

// Where HOME shows in each level scene, from the scene as its factory builds
// it with the state launch leaves.
std::map<std::string, engine::Vec2> homePoints() {
    std::map<std::string, engine::Vec2> points;
    engine::setLogToStderr(false);
    for (const NamedScene& s : gameScenes()) {
        if (s.level == 0) continue;
        resetGlobals();
        isIphone5 = true;
        I5_Width = 120;
        BtnScaleY = 0.8f;
        whichLevel = s.level;
        engine::Scene* scene = s.make();
        std::function<SettingPanel*(engine::Node*)> findPanel = [&](engine::Node* n) -> SettingPanel* {
            if (auto* p = dynamic_cast<SettingPanel*>(n)) return p;
            for (engine::Node* c : n->getChildren())
                if (SettingPanel* p = findPanel(c)) return p;
            return nullptr;
        };
        if (SettingPanel* panel = findPanel(scene)) points[s.name] = engine::HeadlessRunner::centreOf(panel->homeItem);
        engine::AutoreleasePool::current().drain();
    }
    resetGlobals();
    return points;
}

// The effects the title's play, the loading screen and the level list play.
std::set<std::string> menuEffects(int level) {
    // A folder of each level's own: the levels' tests may run side by side.
    AppRunner app("leaving-menus-" + std::to_string(level));
    RunResult r = app.play("wait 3\nstate\ntap 466 262\nwait 6\nkey back\nwait 3\ntap 466 262\nwait 6\n");
    std::set<std::string> files;
    for (int i = r.findKind("state"); i >= 0 && i < int(r.trace.size()); ++i) {
        std::string rest;
        if (kindIs(r.trace[i], "effect", &rest) && rest.rfind("play ", 0) == 0)
            files.insert(rest.substr(5, rest.find(" id=") - 5));
    }
    return files;
}

struct Moment {
    size_t cut;  // the script's lines up to and including this touch
    std::string scene;
    double after = 0;  // seconds from the touch to the leave
};

// After which touches of the level's script each level scene is in play
// (shown, past the fade that brought it in), from one marked run; and each
// scene's start of play (its prompts still to come), after the touch that
// brought it in.
std::vector<Moment> moments(int level, const std::vector<std::string>& lines) {
    std::string marked;
    std::vector<size_t> touches;
    for (size_t i = 0; i < lines.size(); ++i) {
        marked += lines[i] + "\n";
        if (isTouchEnd(lines[i])) {
            touches.push_back(i);
            marked += "state\n";
        }
    }
    AppRunner app("leaving-moments-" + std::to_string(level));
    RunResult r = app.play(marked);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<Moment> found;
    std::string scene;
    double playFrom = 1e9, lastTouch = -1;
    size_t k = 0;
    auto ofLevel = [level](const std::string& name) {
        const NamedScene* named = findGameScene(name);
        return named && named->level == level;
    };
    for (const std::string& line : r.trace) {
        std::string rest;
        if (kindIs(line, "scene", &rest)) {
            scene = rest;
            playFrom = timeOf(line) + kFade;
            if (ofLevel(scene) && k > 0) found.push_back({touches[k - 1], scene, playFrom + 0.5 - lastTouch});
        } else if (kindIs(line, "state") && k < touches.size()) {
            lastTouch = timeOf(line);
            if (ofLevel(scene) && lastTouch > playFrom) found.push_back({touches[k], scene});
            ++k;
        }
    }
    EXPECT_EQ(k, touches.size());
    return found;
}

// Each scene's moments, the first, last and middle ones first: tried in this
// order they spread over the scene's play, at once, half a second and a
// second after the touch in turn (right after a touch a lock often keeps
// HOME hidden or the back key busy); then every other of these.
std::map<std::string, std::vector<Moment>> spreadByScene(const std::vector<Moment>& all) {
    std::map<std::string, std::vector<Moment>> byScene;
    for (const Moment& m : all) byScene[m.scene].push_back(m);
    for (auto& [name, list] : byScene) {
        std::vector<Moment> order;
        std::vector<bool> taken(list.size(), false);
        for (size_t i : {size_t(0), list.size() - 1, (list.size() - 1) / 2})
            if (!taken[i]) order.push_back(list[i]), taken[i] = true;
        for (size_t i = 0; i < list.size(); ++i)
            if (!taken[i]) order.push_back(list[i]);
        std::vector<Moment> timed;
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < order.size(); ++i) {
                Moment m = order[i];
                m.after += 0.5 * double((i + size_t(pass)) % 3);
                timed.push_back(m);
            }
        list = timed;
    }
    return byScene;
}

struct Leave {
    const char* name;
    std::function<std::string(const Moment&)> command;
};

class LeavingEveryLevelScene : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { home = new std::map<std::string, engine::Vec2>(homePoints()); }
    static void TearDownTestSuite() { delete home; }
    static std::map<std::string, engine::Vec2>* home;
};
std::map<std::string, engine::Vec2>* LeavingEveryLevelScene::home = nullptr;

TEST_P(LeavingEveryLevelScene, NothingOfTheLeftSceneActsAndTheLevelPlaysAgain) {
    const int level = GetParam();
    const std::set<std::string> menus = menuEffects(level);
    const std::vector<std::string> lines = scriptLines(level);
    const std::map<std::string, std::vector<Moment>> byScene = spreadByScene(moments(level, lines));
    const Leave leaves[] = {
        {"back key", [](const Moment&) { return std::string("key back\n"); }},
        {"HOME", [](const Moment& m) {
             engine::Vec2 p = home->at(m.scene);
             char tap[64];
             std::snprintf(tap, sizeof tap, "tap %.1f %.1f\n", double(p.x), double(p.y));
             return std::string(tap);
         }},
    };
    std::map<std::string, int> left;  // scene and leave -> runs that left it
    for (const auto& [scene, tries] : byScene)
    for (const Leave& leave : leaves) {
        for (const Moment& m : tries) {
            if (left[scene + " " + leave.name] == kLeavesPerScene) break;
            SCOPED_TRACE(m.scene + ", " + leave.name + " " + std::to_string(m.after) + " s after script line " +
                         std::to_string(m.cut + 1) + ": " + lines[m.cut]);
            AppRunner app("leaving-" + std::to_string(level));
            const std::string wait = m.after > 0 ? "wait " + std::to_string(m.after) + "\n" : "";
            RunResult r = app.play(join(lines, 0, m.cut + 1) + wait + "state\n" + leave.command(m) + "wait 6\nstate\n" +
                                   "wait 1\n" + join(lines, listPartStart(lines), lines.size()));
            const int mark = r.findKind("state");
            ASSERT_GE(mark, 0);
            const int out = r.find(" transition round-fade -> ", mark);
            if (out < 0 || timeOf(r.trace[size_t(out)]) > timeOf(r.trace[size_t(mark)]) + 0.1) continue;  // it stays
            // The frame of the press or key: the fade is entered in the next.
            const double pressed = timeOf(r.trace[size_t(out)]) - 1.0 / 60.0;
            ++left[m.scene + " " + leave.name];
            const int arrived = r.find(" state ", mark + 1);
            ASSERT_GT(arrived, out);

            double fadeFrom = -1;
            for (int i = mark + 1; i < arrived; ++i) {
                const std::string& line = r.trace[size_t(i)];
                std::string rest;
                if (kindIs(line, "transition")) fadeFrom = timeOf(line);
                if (kindIs(line, "input", &rest) && rest == "on") {
                    EXPECT_GE(fadeFrom, 0) << line;
                    EXPECT_GE(timeOf(line), fadeFrom + kFade - 1e-3) << "input on inside a fade: " << line;
                }
                if (kindIs(line, "effect", &rest) && rest.rfind("play ", 0) == 0 && timeOf(line) > pressed + 1e-3) {
                    std::string file = rest.substr(5, rest.find(" id=") - 5);
                    EXPECT_TRUE(menus.count(file)) << "a sound of the left scene: " << line;
                }
            }
            std::string state;
            ASSERT_TRUE(kindIs(r.trace[size_t(arrived)], "state", &state));
            for (const char* flags : {"Eye_Finish_Tool=", "Face_Finish_Tool=", "Lip_Finish_Tool=", "Nose_Finish_Tool=",
                                      "eyebrow_Finish_Tool=", "but_Finish_Tool=", "EyeBallFinish="}) {
                size_t at = state.find(flags);
                ASSERT_NE(at, std::string::npos) << flags;
                std::string bits = state.substr(at + std::string(flags).size());
                bits = bits.substr(0, bits.find(' '));
                EXPECT_EQ(bits.find('1'), std::string::npos) << "a finish flag set on arrival: " << flags << bits;
            }
            // Entered again from the list and played as scripted.
            EXPECT_EQ(r.exitCode, 0) << r.err;
        }
    }
    // Every level scene of the table, left both ways at some of its moments.
    for (const NamedScene& s : gameScenes()) {
        if (s.level != level) continue;
        for (const Leave& leave : leaves)
            EXPECT_GE(left[std::string(s.name) + " " + leave.name], 1) << s.name << " never left by " << leave.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LeavingEveryLevelScene, ::testing::Range(1, 10),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
