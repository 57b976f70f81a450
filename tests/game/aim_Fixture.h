#pragma once
// Where a held tool works. Every tool drawing records its working end (the
// needle's tip, the pen's point, the blade, the swab's head); the build
// writes those points next to the pictures ("working_points.tsv", picture
// pixels from the top-left). `onProbe` places the point as the scene places
// the in-hand picture (its node's whole transform: offset, anchor, flip,
// rotation, scale and every parent's squeeze) and asks whether it lies on
// the probe the scene tests, within a few design points. Each pose checked
// is also written to "poses/" in the build folder, for the poses sheet
// (scripts/make_pictures.py --poses).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "level_Fixture.h"

#include "Layers/HintAnimation.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace aimtest {

using namespace engine;

struct WorkingEnd {
    Vec2 point;    // picture pixels, y down
    Size picture;  // the picture's size when drawn
};

inline std::string mediaFolder() { return std::string(LUMAVEIL_BINARY_DIR) + "/media"; }

// The recorded working ends by picture name; empty when the pictures were
// not drawn (no pycairo).
inline const std::map<std::string, WorkingEnd>& workingEnds() {
    static const std::map<std::string, WorkingEnd> ends = [] {
        std::map<std::string, WorkingEnd> out;
        std::ifstream in(mediaFolder() + "/working_points.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            WorkingEnd end;
            if (std::getline(fields, name, '\t') && fields >> end.point.x >> end.point.y >> end.picture.width >>
                                                        end.picture.height)
                out[name] = end;
        }
        return out;
    }();
    return ends;
}

// Picture pixels (x right, y down) of the sprite's picture -> world points.
inline AffineTransform pictureToWorld(const Sprite* sprite, const Size& picture) {
    const Size content = sprite->getContentSize();
    const float sx = picture.width > 0 ? content.width / picture.width : 1.f;
    const float sy = picture.height > 0 ? content.height / picture.height : 1.f;
    AffineTransform local{sx, 0, 0, -sy, 0, content.height};
    if (sprite->isFlippedX()) {
        local.a = -sx;
        local.tx = content.width;
    }
    if (sprite->isFlippedY()) {
        local.d = sy;
        local.ty = 0;
    }
    return sprite->getNodeToWorldTransform() * local;
}

// Where the sprite's picture has its drawn working end, in world points;
// false when the picture records none.
inline bool workingEndOf(const Sprite* sprite, Vec2& at) {
    std::string name = sprite->getTextureFileName();
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    const auto found = workingEnds().find(name);
    if (found == workingEnds().end()) return false;
    at = pictureToWorld(sprite, found->second.picture).apply(found->second.point);
    return true;
}

// The node's box in world points (its content rectangle through every transform).
inline Rect worldBox(const Node* node) {
    const Size s = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}
inline Rect grown(const Rect& r, float by) {
    return Rect(r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

// A tool held still: the sprite showing its in-hand picture, the finger and
// the probe, in world points.
struct Held {
    int level;
    std::string tool;
    const Sprite* sprite;
    Vec2 finger;
    Rect probe;
};

inline void writePose(const Held& held, const AffineTransform& toWorld, const Vec2& end, bool ok) {
    const std::string folder = std::string(LUMAVEIL_BINARY_DIR) + "/poses";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string tool = held.tool;
    for (char& c : tool)
        if (c == ' ' || c == '/') c = '-';
    std::ofstream out(folder + "/level" + std::to_string(held.level) + "-" + tool + ".tsv");
    const Rect& p = held.probe;
    out << held.level << '\t' << held.tool << '\t' << held.sprite->getTextureFileName();
    for (float v : {toWorld.a, toWorld.b, toWorld.c, toWorld.d, toWorld.tx, toWorld.ty, held.finger.x, held.finger.y,
                    p.origin.x, p.origin.y, p.size.width, p.size.height, end.x, end.y})
        out << '\t' << v;
    out << '\t' << (ok ? "ok" : "off") << '\n';
}

// Whether the drawn working end of the held picture lies on the probe
// (`slack` design points around it count). On failure it says where, in the
// picture's own pixels, the probe and the finger are: where the drawing
// must put its working end and its grip.
inline ::testing::AssertionResult onProbe(const Held& held, float slack = 6.f) {
    const std::string picture = held.sprite->getTextureFileName();
    std::string name = picture;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    const auto found = workingEnds().find(name);
    if (found == workingEnds().end())
        return ::testing::AssertionFailure() << held.tool << ": picture " << name << " records no working end";
    const WorkingEnd& end = found->second;
    const AffineTransform toWorld = pictureToWorld(held.sprite, end.picture);
    const Vec2 at = toWorld.apply(end.point);
    const bool ok = grown(held.probe, slack).containsPoint(at);
    writePose(held, toWorld, at, ok);
    if (ok) return ::testing::AssertionSuccess();
    const AffineTransform back = toWorld.inverse();
    const Vec2 probeIn = back.apply(Vec2(held.probe.getMidX(), held.probe.getMidY()));
    const Vec2 fingerIn = back.apply(held.finger);
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s (%s, %gx%g): working end drawn at (%.0f, %.0f), probe box (%.0f, %.0f) %.0fx%.0f; in the "
                  "picture's pixels the probe's centre is (%.0f, %.0f) and the finger (%.0f, %.0f)",
                  held.tool.c_str(), name.c_str(), end.picture.width, end.picture.height, at.x, at.y,
                  held.probe.origin.x, held.probe.origin.y, held.probe.size.width, held.probe.size.height, probeIn.x,
                  probeIn.y, fingerIn.x, fingerIn.y);
    return ::testing::AssertionFailure() << text;
}

// Where the hint layer marks, in world points: the centre of the ring when
// it shows, else the tip of the arrow (whose picture points down); false
// when neither shows.
inline bool hintPoint(HintAnimation* hints, Vec2& at) {
    Sprite* ring = hints->roundHintSprite;
    if (ring->isVisible() && ring->getScaleX() > 0 && ring->getPositionX() < 5000) {
        const Rect box = worldBox(ring);
        at = Vec2(box.getMidX(), box.getMidY());
        return true;
    }
    Sprite* arrow = hints->arrowHintSprite;
    if (arrow->getPositionX() > 5000 || !arrow->isVisible() || arrow->getOpacity() == 0) return false;
    const Size s = arrow->getContentSize();
    at = pictureToWorld(arrow, s).apply(Vec2(s.width / 2, s.height));
    return true;
}

// Carries a picked tool from `from` to `finger` and holds it there still,
// once whatever its pick-up runs (a jelly, a pulse) has settled.
inline void carryAndHold(gametest::LevelTest& t, const Vec2& from, const Vec2& finger, int moves = 8) {
    t.glide(from, finger, moves);
    t.wait(0.6);
    t.move(finger);
}

// Each hint of `layers` that shows, in turn: the held tool's drawn end
// brought onto it (from `low`, in `layer`'s points) counts, so the hint goes
// or the tool leaves the hand. `hold()` picks the tool and carries it to
// `low`, returning where its drawn end rides from the finger; `held()` says
// whether it is still in the hand; `between(offset)` runs before each hint
// and may take a new hold.
inline void expectEveryHintCounts(gametest::LevelTest& t, const Node* layer, const std::vector<HintAnimation*>& layers,
                                  const Vec2& low, const std::function<Vec2()>& hold,
                                  const std::function<bool()>& held, const std::function<void(Vec2&)>& between,
                                  const std::string& what) {
    Vec2 offset = hold();
    std::vector<HintAnimation*> shown;
    for (HintAnimation* h : layers) {
        Vec2 at;
        if (h && hintPoint(h, at)) shown.push_back(h);
    }
    ASSERT_FALSE(shown.empty()) << what << " shows no hint";
    for (HintAnimation* h : shown) {
        if (!held()) {
            t.up(low);
            offset = hold();
        }
        if (between) between(offset);
        Vec2 at;
        if (!hintPoint(h, at)) continue;  // gone with an earlier step
        const Vec2 finger = layer->convertToNodeSpace(at - offset);
        t.glide(low, finger, 8);
        Vec2 still;
        EXPECT_TRUE(!hintPoint(h, still) || !held()) << what << ": hint at (" << at.x << ", " << at.y << ")";
        if (held()) t.glide(finger, low, 4);
    }
}

// Over one bob of a pointing hand (and a pulse of what it points at), frame
// by frame: its drawn fingertip stays on `target`'s box. `tip` is where the
// fingertip ends.
inline ::testing::AssertionResult fingertipStaysOn(gametest::LevelTest& t, const Sprite* hand, const Node* target,
                                                   Vec2& tip, int frames = 72) {
    for (int f = 0; f < frames; ++f) {
        t.stepFrames(1);
        if (!workingEndOf(hand, tip)) return ::testing::AssertionFailure() << "the hand records no fingertip";
        const Rect box = worldBox(target);
        if (!box.containsPoint(tip))
            return ::testing::AssertionFailure() << "fingertip at (" << tip.x << ", " << tip.y << "), the tool's box ("
                                                 << box.origin.x << ", " << box.origin.y << ") " << box.size.width
                                                 << "x" << box.size.height << ", frame " << f;
    }
    return ::testing::AssertionSuccess();
}

// A case's name as a test name: its words joined by underscores.
inline std::string caseName(std::string name) {
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name;
}

// Skips a test when the build drew no pictures.
#define SKIP_WITHOUT_PICTURES()                                                              \
    do {                                                                                     \
        if (aimtest::workingEnds().empty()) GTEST_SKIP() << "no working_points.tsv: pictures not drawn"; \
    } while (0)

}  // namespace aimtest
