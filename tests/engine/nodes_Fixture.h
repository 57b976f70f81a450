#pragma once
// Fixture for the media-in-the-scene-graph tests: a running scene on the
// headless clock (frame 0 has entered it; the body runs at T = 0) and a
// scratch asset folder searched first, for PNGs and plists made on the spot.

#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "media_TestFiles.h"

namespace nodes_test {

using namespace engine;

inline int64_t frameNow() { return Director::getInstance()->getFrameIndex(); }

class NodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        FileUtils::getInstance().addSearchPath(dir.path(), true);
        TextureCache::getInstance().reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runner.step(1);
        ASSERT_EQ(frameNow(), 0);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().reset();
        FileUtils::getInstance().reset();
        setLogToStderr(true);
    }

    // A w x h PNG in the scratch folder; `alpha(x, y)` gives each pixel's alpha.
    template <class Alpha> void writePng(const std::string& name, int w, int h, Alpha alpha) {
        Image image;
        image.width = w;
        image.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.rgba.insert(image.rgba.end(), {255, 255, 255, uint8_t(alpha(x, y))});
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(encodePng(image, bytes, error)) << error;
        media_test::writeFile(dir.file(name), bytes);
    }
    void writePng(const std::string& name, int w, int h) {
        writePng(name, w, h, [](int, int) { return 255; });
    }

    media_test::TempDir dir;
    HeadlessRunner runner;
    Scene* scene = nullptr;
};

}  // namespace nodes_test
