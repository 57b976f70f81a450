#pragma once
// A small skeleton written by the tests: root -> upper -> lower, two slots,
// two regions (one rotated in its page) and animations whose values at the
// chosen times are easy to work out by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Ref.h"

namespace skeleton_fixture {

// Factories hand out auto-released objects and no director drains the pool
// here; drain it once the tests are done so leak checks see a clean exit.
struct DrainPoolAtExit : ::testing::Environment {
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};
inline ::testing::Environment* const kDrainPool = ::testing::AddGlobalTestEnvironment(new DrainPoolAtExit);

// Older atlas field names; "arm" is stored turned in the page.
inline const char* kAtlas = R"(
fixture.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
arm
  rotate: true
  xy: 2, 4
  size: 20, 10
  orig: 24, 12
  offset: 1, 2
  index: -1
hand
  rotate: false
  xy: 30, 2
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
)";

// The same regions in the newer field names, fields in another order.
inline const char* kAtlasNewer = R"(fixture.png
size:64,32
filter:Linear,Linear
pma:true
arm
bounds:2,4,20,10
offsets:1,2,24,12
rotate:90
hand
bounds:30,2,8,8
)";

// Values at t (0 <= t <= 1) of "swing":
//   root.y      = 100 * bezier(t) with the number-form curve (1/3, 1, 2/3, 1): 87.5 at 0.5
//   upper.rot   = 90 t          upper.scaleX = 1 + t
//   lower.x     = 50 until t = 1 (stepped), then 60
//   lower.rot   = 90 s^3 (array-form curve (1/3, 0, 2/3, 0)): 11.25 at 0.5
//   handSlot    colour white -> transparent black, attachment none in [0.5, 0.75)
// The event at 1.5 makes the duration 1.5.
inline std::string skeletonJson(bool skinsAsArray = false) {
    std::string skinBody = R"(
      "armSlot": { "arm": { "x": 25, "width": 24, "height": 12 } },
      "handSlot": {
        "hand": { "width": 8, "height": 8, "color": "FFFFFF80" },
        "box": { "type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 1, 0, 1, 1] }
      })";
    std::string skins = skinsAsArray ? std::string(R"([ { "name": "default", "attachments": {)") + skinBody + "} } ]"
                                     : std::string(R"({ "default": {)") + skinBody + "} }";
    return std::string(R"({
  "skeleton": { "hash": "fixture", "width": 100, "height": 100, "fps": 30, "images": "./" },
  "bones": [
    { "name": "root" },
    { "name": "upper", "parent": "root", "x": 10, "length": 50, "color": "FF0000FF" },
    { "name": "lower", "parent": "upper", "x": 50, "length": 30, "transform": "normal" }
  ],
  "slots": [
    { "name": "armSlot", "bone": "upper", "attachment": "arm" },
    { "name": "handSlot", "bone": "lower", "color": "FFFFFFFF", "attachment": "hand", "blend": "additive" }
  ],
  "ik": [],
  "skins": )") + skins + R"(,
  "events": { "hit": { "int": 1, "string": "bang" } },
  "animations": {
    "swing": {
      "bones": {
        "root": { "translate": [
          { "time": 0, "x": 0, "y": 0, "curve": 0.33333334, "c2": 1, "c3": 0.6666667, "c4": 1 },
          { "time": 1, "x": 0, "y": 100 } ] },
        "upper": {
          "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ],
          "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 2, "y": 1 } ],
          "shear": [ { "time": 0, "x": 0, "y": 0 } ]
        },
        "lower": {
          "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 1, "x": 10, "y": 0 } ],
          "rotate": [ { "time": 0, "angle": 0, "curve": [0.33333334, 0, 0.6666667, 0] }, { "time": 1, "angle": 90 } ]
        }
      },
      "slots": {
        "handSlot": {
          "color": [ { "time": 0, "color": "FFFFFFFF" }, { "time": 1, "color": "00000000" } ],
          "attachment": [ { "time": 0, "name": "hand" }, { "time": 0.5, "name": null }, { "time": 0.75, "name": "hand" } ]
        }
      },
      "events": [ { "time": 1.5, "name": "hit", "int": 2 } ],
      "drawOrder": [ { "time": 0.2, "offsets": [ { "slot": "armSlot", "offset": 1 } ] } ],
      "deform": {}
    },
    "idle": { "bones": { "upper": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 20 } ] } } },
    "pose": { "bones": { "lower": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 40 } ] } } }
  }
})";
}

// Writes `text` to a file under the test temp folder; returns its path.
inline std::string writeFile(const std::string& name, const std::string& text) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumaveil_skeleton_tests";
    std::filesystem::create_directories(dir);
    std::filesystem::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

}  // namespace skeleton_fixture
