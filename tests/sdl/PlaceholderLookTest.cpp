// Placeholders must not hide what the real art would show: a see-through
// picture lets what lies behind it show, and a wide one that hangs off the
// screen keeps its name readable at its ends.

#include "SdlTestSupport.h"

using namespace engine;
using namespace sdltest;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};

// Pixels in the design-space box that are not `fill`: the name's ink.
int inked(const FramePixels& f, float x0, float x1, float y0, float y1, Color4B fill) {
    int ink = 0;
    for (float x = x0; x < x1; x += 2)
        for (float y = y0; y < y1; y += 2) {
            Color4B c = f.at(int(x * f.width / 768.f), int((1024.f - y) * f.height / 1024.f));
            ink += !near(c, fill, 40);
        }
    return ink;
}

}  // namespace

TEST_F(WindowTest, ASeeThroughPlaceholderLetsWhatLiesBehindItShow) {
    Texture* red = solid("behind.png", 4, 4, kRed);
    Texture* opaque = keep(Texture::createPlaceholder("cover.png", 300, 400, false));
    Texture* shade = keep(Texture::createPlaceholder("shade.png", 300, 400, false));
    shade->setSeeThrough(true);

    backend->beginFrame(Color4B(0, 0, 0, 255));
    draw(*backend, red, quad(0, 0, 768, 1024));
    draw(*backend, opaque, quad(40, 300, 340, 700), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    draw(*backend, shade, quad(420, 300, 720, 700), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    backend->endFrame();
    FramePixels f = frame();

    // Away from the labels: the opaque box shows only its own colour, the
    // shade mostly the red behind it.
    const Color4B covered = probe(f, 100, 640);
    const Color4B shaded = probe(f, 480, 640);
    EXPECT_TRUE(near(covered, placeholderColour("cover.png"), 3)) << int(covered.r);
    EXPECT_GT(shaded.r, 180) << "the red behind the shade does not show";
    // The shade's edge and name are still drawn: its name just below its middle.
    EXPECT_FALSE(near(probe(f, 421, 500), shaded, 20));
    int below = 0;
    for (float x = 500; x < 640; x += 2)
        for (float y = 460; y < 490; y += 2) below += !near(probe(f, x, y), shaded, 40);
    EXPECT_GT(below, 10);
}

TEST_F(WindowTest, AWidePlaceholderCarriesItsNameAtBothEnds) {
    Texture* wide = keep(Texture::createPlaceholder("lamp.png", 600, 200, false));
    Texture* narrow = keep(Texture::createPlaceholder("lamp.png", 200, 200, false));
    backend->beginFrame(Color4B(0, 0, 0, 255));
    // Hanging off the right edge by half: the left end is on the screen.
    draw(*backend, wide, quad(468, 600, 1068, 800), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    draw(*backend, narrow, quad(100, 200, 300, 400), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    backend->endFrame();
    FramePixels f = frame();
    const Color4B fill = placeholderColour("lamp.png");
    EXPECT_GT(inked(f, 476, 560, 690, 710, fill), 10) << "no name at the left end";
    // A narrow one keeps its one name in the middle.
    EXPECT_GT(inked(f, 160, 240, 290, 310, fill), 10);
    EXPECT_EQ(inked(f, 104, 120, 260, 340, fill), 0);
}
