/*
 * Draws quads straight through the render backend into a small hidden window and compares the
 * pixels read back with expected colours. The WindowTest cases share a path: textures come from
 * solid or keep, draw runs between beginFrame and endFrame, and frame() reads the result for
 * probing at design points. A frame has to be ended before it can be read, since both readback and
 * screenshots give the last finished one. Render targets have their own begin and end pair and may
 * be drawn outside a frame or within one. The software renderer case uses no fixture and builds
 * its own window and renderer.
 */
#include <png.h>

#include <cstdio>
#include <string>

#include "SdlTestSupport.h"
#include "engine/Log.h"

using namespace engine;
using namespace sdltest;

namespace {

constexpr Color4B kBackground{20, 30, 90, 255};
constexpr Color4B kRed{255, 0, 0, 255};

struct Probe {
    float x, y;
    Color4B expected;
};

// Scales a design point to an output pixel and turns y over, because design y runs upwards and
// pixel rows run downwards. In a 384 x 512 frame (10, 10) becomes column 5, row 1014 * 512 / 1024
// = 507. A probe needs y above 0, as y = 0 would give row 512, one past the last. Alpha is not
// compared.
void expectProbes(const FramePixels& f, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        Color4B got = f.at(int(p.x * f.width / 768.f), int((1024.f - p.y) * f.height / 1024.f));
        EXPECT_TRUE(near(got, p.expected)) << "at design (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace

TEST_F(WindowTest, QuadsLandInDesignSpaceStretchedToTheOutput) {
    // An 8 x 8 image in quarters: top red, green; bottom blue, white.
    const Color4B quarters[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Integer division picks the quarter: pixel (5, 2) gives 0 * 2 + 1, green, and pixel
            // (1, 6) gives 1 * 2 + 0, blue.
            Color4B c = quarters[(y / 4) * 2 + x / 4];
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    Texture* four = keep(Texture::createWithPixels("four.png", 8, 8, px));

    backend->beginFrame(kBackground);
    draw(*backend, nullptr, quad(0, 0, 200, 100, kRed));          // flat colour at the lower-left corner
    draw(*backend, four, quad(400, 600, 600, 800));                // v = 0 is the image's top row
    backend->endFrame();

    FramePixels f = frame();
    ASSERT_EQ(f.width, kOutW);
    ASSERT_EQ(f.height, kOutH);
    // The image is stretched from 8 x 8 to 200 x 200, so (450, 750) lies a quarter in from the
    // left and from the top and shows image pixel (2, 2), which is red.
    expectProbes(f, {
        {10, 10, kRed},
        {190, 90, kRed},
        {210, 50, kBackground},
        {100, 110, kBackground},
        {450, 750, {255, 0, 0, 255}},    // upper-left: first row, first pixel
        {550, 750, {0, 255, 0, 255}},
        {450, 650, {0, 0, 255, 255}},
        {550, 650, {255, 255, 255, 255}},
        {700, 1000, kBackground},
    });
}

TEST_F(WindowTest, TurnedQuadsAreDrawnFromTheirVertices) {
    Texture* white = solid("white.png", 8, 8, {255, 255, 255, 255});
    backend->beginFrame(kBackground);
    draw(*backend, white, turnedQuad(384, 512, 200, 200, 45));  // a diamond reaching 141 from its centre
    draw(*backend, white, turnedQuad(150, 200, 200, 20, 90));   // a bar turned upright
    backend->endFrame();

    constexpr Color4B w{255, 255, 255, 255};
    // Inside the diamond the x and y distances from its centre add up to at most 141. The corner
    // probe has 90 + 90 = 180 and so lies outside, though a square of half side 100 would hold it.
    // The upright bar covers x 140 to 160 and y 100 to 300, which leaves (240, 200) bare.
    expectProbes(frame(), {
        {384, 512, w},
        {384 + 130, 512, w},
        {384, 512 - 130, w},
        {384 + 90, 512 + 90, kBackground},  // the unturned square's corner
        {150, 290, w},
        {150, 110, w},
        {240, 200, kBackground},
    });
}

TEST_F(WindowTest, VertexAlphaAndBlendFunctionsMix) {
    struct Case {
        BlendFunc blend;
        Color4B colour;
        Color4B under;
        Color4B expected;
    };
    // The first case gives red 255 * 128 / 255 = 128 and keeps 127 / 255 of the blue. The
    // premultiplied one arrives with its red already scaled and must end the same. The last case
    // adds nothing and keeps 63 / 255 of what is there: 200 becomes 49.4, within the tolerance of
    // 3 around 50.
    const Case cases[] = {
        {BlendFunc::ALPHA_NON_PREMULTIPLIED, {255, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {BlendFunc::ALPHA_PREMULTIPLIED, {128, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {BlendFunc::ALPHA_PREMULTIPLIED, {0, 0, 0, 0}, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {BlendFunc::ADDITIVE, {255, 0, 0, 128}, {0, 0, 200, 255}, {128, 0, 200, 255}},
        {{blend::ONE, blend::ONE}, {100, 100, 0, 255}, {50, 0, 50, 255}, {150, 100, 50, 255}},
        {{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}, {255, 255, 255, 192}, {200, 100, 40, 255}, {50, 25, 10, 255}},
    };
    Texture* white = solid("white.png", 4, 4, {255, 255, 255, 255});
    backend->beginFrame(kBackground);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Columns are 100 wide with gaps of 20, so the sixth ends at 720, inside the 768 of the
        // design width. The probes at 70 + i * 120 hit the column centres.
        float x = 20.f + i * 120.f;
        // The opaque lower quad replaces the background, so the blend under test starts from a
        // known colour.
        draw(*backend, nullptr, quad(x, 100, x + 100, 300, cases[i].under));
        // Odd cases draw without a texture and even ones with a white texture. White leaves the
        // vertex colour as it is, so both ways must blend alike.
        draw(*backend, i % 2 ? nullptr : white, quad(x, 100, x + 100, 300, cases[i].colour), cases[i].blend);
    }
    backend->endFrame();
    FramePixels f = frame();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_TRUE(near(probe(f, 70.f + i * 120.f, 200), cases[i].expected, 3)) << "case " << i;
        EXPECT_TRUE(backend->supportsBlend(cases[i].blend)) << "case " << i;
    }
}

TEST_F(WindowTest, PlaceholdersAreBoxesInTheirNamesColourWithTheNameWritten) {
    Texture* pencil = keep(Texture::createPlaceholder("images/p1pencil.png", 300, 160, false));
    Texture* towel = keep(Texture::createPlaceholder("p1towel_icon.png", 120, 120, true));
    // If the two names gave one colour, the probes below could not tell the boxes apart.
    ASSERT_NE(placeholderColour("images/p1pencil.png"), placeholderColour("p1towel_icon.png"));

    backend->beginFrame(kBackground);
    draw(*backend, pencil, quad(100, 600, 400, 760));
    draw(*backend, towel, turnedQuad(550, 300, 120, 120, 30));
    backend->endFrame();

    FramePixels f = frame();
    Color4B fill = placeholderColour("images/p1pencil.png");
    // The first two probes sit 12 units inside opposite corners, clear of the label. For the
    // turned box, 45 units along an axis leaning 30 degrees clockwise is 45 * sin 30 = 22.5 across
    // and 45 * cos 30 = 39 up.
    expectProbes(f, {
        {112, 612, fill},
        {388, 748, fill},
        {90, 680, kBackground},
        {550 + 22.5f, 300 + 39, placeholderColour("p1towel_icon.png")},  // 45 up its turned axis
    });
    // The label: ink somewhere in the middle of the box.
    int ink = 0;
    // Samples 90 columns by 20 rows around the box's centre at (250, 680) and counts those that
    // differ from the fill by more than 8 in some channel.
    for (float x = 160; x < 340; x += 2)
        for (float y = 660; y < 700; y += 2) ink += !near(probe(f, x, y), fill, 8);
    EXPECT_GT(ink, 10);
    // One cached picture for both quads of the same placeholder.
    unsigned uploads = backend->textureUploads();
    backend->beginFrame(kBackground);
    draw(*backend, pencil, quad(0, 0, 300, 160));
    backend->endFrame();
    EXPECT_EQ(backend->textureUploads(), uploads);
}

TEST_F(WindowTest, PixelsUploadOnceAndAgainWhenTheyChange) {
    Texture* t = solid("swatch.png", 16, 16, kRed);
    // Each call draws the texture twice, so the two calls before the first count make four draws
    // that must share one upload.
    auto frameWith = [&] {
        backend->beginFrame(kBackground);
        draw(*backend, t, quad(100, 100, 300, 300));
        draw(*backend, t, quad(400, 100, 600, 300));
        backend->endFrame();
        return probe(frame(), 200, 200);
    };
    EXPECT_TRUE(near(frameWith(), kRed));
    EXPECT_TRUE(near(frameWith(), kRed));
    EXPECT_EQ(backend->textureUploads(), 1u);

    // Only red and green are rewritten. Blue is already 0 and alpha already 255, so the swatch
    // turns from pure red to pure green.
    for (std::size_t i = 0; i < t->mutablePixels().size(); i += 4) t->mutablePixels()[i] = 0, t->mutablePixels()[i + 1] = 255;
    // Announces the edit made through mutablePixels. The next frame must then upload once more,
    // and only once for its two quads.
    t->markPixelsChanged();
    EXPECT_TRUE(near(frameWith(), {0, 255, 0, 255}));
    EXPECT_EQ(backend->textureUploads(), 2u);

    // The GPU copy goes with the texture.
    EXPECT_EQ(backend->uploadedTextureCount(), 1u);
    // Dropping the fixture's references is not enough while the autorelease pool may still hold
    // one, so the pool is drained before counting.
    textures.clear();
    AutoreleasePool::current().drain();
    EXPECT_EQ(backend->uploadedTextureCount(), 0u);
}

TEST_F(WindowTest, ARenderTargetErasedByStampsShowsWhatLiesBeneath) {
    ASSERT_TRUE(backend->supportsBlend({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}));
    constexpr int W = 768, H = 1024;
    Texture* canvas = keep(Texture::createWithPixels("canvas", W, H, std::vector<uint8_t>(std::size_t(W) * H * 4, 0)));
    Texture* cover = solid("cover.png", 8, 8, {0, 0, 255, 255});
    // A 16 x 16 brush, opaque in a disc of radius 6.
    std::vector<uint8_t> dot(16 * 16 * 4, 0);
    // The centre of a 16 pixel row lies between pixels 7 and 8, hence 7.5. Inside the disc all
    // four bytes are 255, and full alpha makes the eraser blend keep 1 - 1 = 0 of the target.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) <= 36.f)
                for (int c = 0; c < 4; ++c) dot[(y * 16 + x) * 4 + c] = 255;
    Texture* brush = keep(Texture::createWithPixels("White_Dot.png", 16, 16, dot));

    // Painted once, then erased stamp by stamp, outside any frame as a touch callback would.
    backend->clearTarget(canvas, {0, 0, 0, 0});
    backend->beginTarget(canvas);
    draw(*backend, cover, quad(0, 0, W, H));
    backend->endTarget(canvas);
    const BlendFunc eraser{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};
    // 201 stamps, one unit apart, run from x 200 to 400. Each has its own begin and end, so the
    // target must keep its contents from one pass to the next. The disc's radius of 6 grows to 18,
    // so the stroke covers about y 482 to 518.
    for (int i = 0; i <= 200; ++i) {
        float x = 200.f + i, y = 500.f;
        backend->beginTarget(canvas);
        draw(*backend, brush, turnedQuad(x, y, 48, 48, float(i * 37 % 360)), eraser);  // scale 3, any angle
        backend->endTarget(canvas);
    }

    FramePixels t;
    ASSERT_TRUE(backend->readTarget(canvas, t));
    // Target rows are read from the top, so design y 500 is row 1024 - 1 - 500 = 523. The canvas
    // has one pixel to a design unit, so x needs no scaling.
    auto at = [&](int x, int y) { return t.at(x, H - 1 - y); };
    // These comparisons are exact and include alpha, which near() leaves out: an erased pixel must
    // be fully transparent, not just black.
    EXPECT_EQ(at(300, 500), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(205, 505), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(300, 560), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(100, 500), Color4B(0, 0, 255, 255));

    // Shown as a sprite over a red scene: red through the stroke only.
    backend->beginFrame(kRed);
    draw(*backend, canvas, quad(0, 0, 768, 1024));
    backend->endFrame();
    expectProbes(frame(), {{300, 500, kRed}, {380, 498, kRed}, {300, 560, {0, 0, 255, 255}}, {100, 500, {0, 0, 255, 255}}});

    // Cleared, everything beneath shows again.
    backend->clearTarget(canvas, {0, 0, 0, 0});
    backend->beginFrame(kRed);
    draw(*backend, canvas, quad(0, 0, 768, 1024));
    backend->endFrame();
    expectProbes(frame(), {{100, 500, kRed}, {600, 900, kRed}});
}

TEST_F(WindowTest, TargetDrawnInsideAFrameLeavesTheFrameIntact) {
    Texture* canvas = keep(Texture::createWithPixels("canvas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 0)));
    backend->beginFrame(kBackground);
    draw(*backend, nullptr, quad(0, 0, 100, 100, kRed));
    backend->beginTarget(canvas);
    draw(*backend, nullptr, quad(0, 0, 32, 64, {0, 255, 0, 255}));
    backend->endTarget(canvas);
    // Drawn after endTarget, so it lands in the frame again, one canvas pixel to a design unit.
    // Design x 210 is canvas column 10, in the green half, and x 250 is column 50, which is still
    // transparent and shows the background.
    draw(*backend, canvas, quad(200, 200, 264, 264));
    backend->endFrame();
    expectProbes(frame(), {{50, 50, kRed}, {210, 230, {0, 255, 0, 255}}, {250, 230, kBackground}, {150, 150, kBackground}});
}

TEST_F(WindowTest, ScreenshotWritesTheLastFinishedFrame) {
    std::string path = std::string(LUMAVEIL_BINARY_DIR) + "/sdl_screenshot_test.png";
    // A picture left by an earlier run could otherwise be taken for this one's.
    std::remove(path.c_str());
    {
        LogCapture capture;
        EXPECT_FALSE(backend->saveScreenshot(path));  // nothing finished yet
        EXPECT_TRUE(capture.contains("no finished frame"));
    }
    backend->beginFrame(kBackground);
    draw(*backend, nullptr, quad(0, 512, 768, 1024, kRed));
    backend->endFrame();
    backend->beginFrame({0, 0, 0, 255});  // begun but not finished: not in the picture
    draw(*backend, nullptr, quad(0, 0, 768, 1024, {0, 255, 0, 255}));
    ASSERT_TRUE(backend->saveScreenshot(path));
    backend->endFrame();

    // libpng's simplified reader wants the version set before the header is read. The output
    // format comes after that read, which fills in the structure, and PNG_IMAGE_SIZE depends on
    // both. A row stride of 0 means tightly packed rows.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    ASSERT_EQ(image.width, unsigned(kOutW));
    ASSERT_EQ(image.height, unsigned(kOutH));
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &px[(std::size_t(y) * kOutW + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Picture rows start at the top, so row 10 falls in the red upper half and row 502 in the
    // background below it.
    EXPECT_EQ(pixel(10, 10), kRed);
    EXPECT_EQ(pixel(10, kOutH - 10), kBackground);
    std::remove(path.c_str());
}

TEST_F(WindowTest, BadDrawsAreLoggedAndSkipped) {
    LogCapture capture;
    Quad q = quad(0, 0, 100, 100, kRed);
    // Index 40 is past the 4 vertices passed with it, so the call must be logged and leave the
    // background at (50, 50).
    const uint16_t wild[6] = {0, 1, 2, 2, 1, 40};
    // Ten bytes, where 8 x 8 RGBA pixels need 256. Such a texture is expected to appear in its
    // placeholder colour, and drawing it twice must log its name once.
    Texture* broken = keep(Texture::createWithPixels("broken.png", 8, 8, std::vector<uint8_t>(10)));

    backend->beginFrame(kBackground);
    backend->drawTriangles(nullptr, q.v, 4, wild, 6, BlendFunc::ALPHA_PREMULTIPLIED);
    backend->drawTriangles(nullptr, q.v, 4, nullptr, 6, BlendFunc::ALPHA_PREMULTIPLIED);
    draw(*backend, broken, quad(200, 0, 300, 100));
    draw(*backend, broken, quad(200, 0, 300, 100));
    backend->beginTarget(nullptr);
    backend->endTarget(nullptr);
    backend->endFrame();

    EXPECT_TRUE(capture.contains("beyond 4 vertices"));
    EXPECT_TRUE(capture.contains("none given"));
    EXPECT_EQ(capture.count("\"broken.png\""), 1);
    EXPECT_TRUE(capture.contains("render target is null"));
    EXPECT_TRUE(capture.contains("not begun"));
    FramePixels f = frame();
    EXPECT_TRUE(near(probe(f, 50, 50), kBackground));
    EXPECT_TRUE(near(probe(f, 250, 50), placeholderColour("broken.png")));
}

TEST_F(WindowTest, TexturesOutliveTheWindowThatDrewThem) {
    Texture* kept = solid("kept.png", 16, 16, kRed);
    Texture* orphan = solid("orphan.png", 16, 16, kRed);
    backend->beginFrame(kBackground);
    draw(*backend, kept, quad(0, 0, 100, 100));
    draw(*backend, orphan, quad(0, 0, 100, 100));
    backend->endFrame();

    SdlWindowConfig config;
    config.width = kOutW;
    config.height = kOutH;
    window = SdlWindow::create(config);  // the old window closes first
    ASSERT_TRUE(window);
    // The old pointer referred to a backend owned by the replaced window, so it is taken afresh,
    // and presenting is switched off again as in SetUp.
    backend = &window->renderBackend();
    backend->setPresentEnabled(false);
    // solid() appends to `textures`, so index 1 is `orphan` and `kept` stays at index 0.
    textures.erase(textures.begin() + 1);  // `orphan` dies with no renderer around
    AutoreleasePool::current().drain();

    backend->beginFrame(kBackground);
    draw(*backend, kept, quad(0, 0, 100, 100));
    backend->endFrame();
    EXPECT_TRUE(near(probe(frame(), 50, 50), kRed));
    // Only `kept` was drawn through the new backend, so the count starts afresh and does not
    // include the old uploads.
    EXPECT_EQ(backend->uploadedTextureCount(), 1u);
}

TEST(SoftwareRenderer, RefusesTheEraserAndSaysSo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("soft", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    pinLoadedLibrariesForLeakChecks();
    if (!r) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    {
        LogCapture capture;
        // The inner block ends the backend's life before SDL_DestroyRenderer takes away the
        // renderer it was given.
        SdlRenderBackend soft(r);
        EXPECT_FALSE(soft.supportsBlend({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}));
        EXPECT_TRUE(soft.supportsBlend(BlendFunc::ALPHA_NON_PREMULTIPLIED));
        EXPECT_TRUE(capture.contains("not supported by this renderer"));
        // Still draws, with alpha blending in its place.
        Quad q = quad(0, 0, 768, 1024, {255, 0, 0, 255});
        soft.beginFrame({0, 0, 0, 255});
        // A real eraser would leave the frame black, since it adds nothing of the source. Opaque
        // red at the centre shows that alpha blending was used instead.
        soft.drawTriangles(nullptr, q.v, 4, Quad::indices, 6, {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
        soft.endFrame();
        FramePixels f;
        ASSERT_TRUE(soft.readLastFrame(f));
        EXPECT_EQ(f.at(32, 32), Color4B(255, 0, 0, 255));
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
