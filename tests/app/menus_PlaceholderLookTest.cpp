// What the menus show with placeholders for art: nothing the real art would
// show is hidden behind a placeholder box.

#include <gtest/gtest.h>

#include "AppRun.h"
#include "engine/Image.h"
#include "sdl/SdlRenderBackend.h"
#include "sdl/SdlWindow.h"

using namespace engine;

namespace {

Color4B pixelAt(const Image& image, int x, int yFromTop) {
    const uint8_t* px = &image.rgba[(std::size_t(yFromTop) * std::size_t(image.width) + std::size_t(x)) * 4];
    return Color4B(px[0], px[1], px[2], 255);
}

int distance(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(MenusPlaceholderLook, TheLevelListsGirlShowsThroughThePopupBackground) {
    {
        auto probe = SdlWindow::create();
        if (!probe || !probe->isAccelerated()) GTEST_SKIP() << "no accelerated offscreen renderer here";
    }
    apptest::AppRunner app("level-list-look");
    const std::string shot = (app.dir() / "list").string();
    auto r = app.play("wait 3\ntap 466 262\nwait 6\nexpect scene Level_Screen\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string bytes = apptest::readAll(shot + ".png");
    Image list;
    std::string error;
    ASSERT_TRUE(decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), list, error)) << error;
    ASSERT_EQ(list.width, 768);

    // The girl's face, between the icons, against the empty panel above the
    // home icon's row: the same colour only if the popup hides her.
    const Color4B face = pixelAt(list, 384, 600);
    const Color4B empty = pixelAt(list, 384, 120);
    EXPECT_GT(distance(face, empty), 60) << "face " << int(face.r) << "," << int(face.g) << "," << int(face.b);
    // The panel is still there, a shade over the background.
    EXPECT_GT(distance(empty, placeholderColour("phase2_background.png")), 10);
}

}  // namespace
