// Pictures of one frame spread over several atlas pages are gathered into
// one, so the frame after draws in a single call and looks the same; what
// the gathering evicted comes back right when drawn again.
#include <cstdio>
#include <string>

#include "SdlTestSupport.h"

using namespace engine;
using namespace sdltest;

namespace {

// "<stem><i>.png"
std::string numbered(const char* stem, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%d.png", stem, i);
    return name;
}

constexpr Color4B kBackground{20, 30, 90, 255};
// 256 x 256 pages hold four 100 x 100 pictures each (with their borders).
constexpr int kPageSide = 256;

struct Spot {
    const Texture* texture;
    float x, y;  // lower-left corner, 100 x 100 design units
};

bool sameFrame(const FramePixels& a, const FramePixels& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2) return false;
    return true;
}

class AtlasTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (backend) backend->setAtlasPageSide(kPageSide);
    }
    FramePixels drawFrame(std::initializer_list<Spot> spots) {
        backend->beginFrame(kBackground);
        for (const Spot& s : spots) draw(*backend, s.texture, quad(s.x, s.y, s.x + 100, s.y + 100));
        backend->endFrame();
        return frame();
    }
};

}  // namespace

TEST_F(AtlasTest, AFrameSpreadOverPagesIsGatheredAndLooksTheSame) {
    Texture* a = solid("a.png", 100, 100, {255, 0, 0, 255});
    Texture* b = solid("b.png", 100, 100, {0, 255, 0, 255});
    Texture* c = keep(Texture::createPlaceholder("c.png", 100, 100, false));
    Texture* d = solid("d.png", 100, 100, {255, 255, 0, 255});
    drawFrame({{a, 0, 0}, {b, 120, 0}, {c, 240, 0}, {d, 360, 0}});  // uploads break the batch
    FramePixels first = drawFrame({{a, 0, 0}, {b, 120, 0}, {c, 240, 0}, {d, 360, 0}});
    EXPECT_EQ(backend->drawCallsInLastFrame(), 1u);
    const Color4B placeholder = probe(first, 260, 20);  // its fill, clear of border and label

    // Page 0 is full: e and f start page 1, and the frame alternates pages.
    Texture* e = solid("e.png", 100, 100, {0, 0, 255, 255});
    Texture* f = solid("f.png", 100, 100, {255, 0, 255, 255});
    const std::initializer_list<Spot> mixed = {{a, 0, 300}, {e, 60, 340}, {b, 120, 300}, {f, 180, 340}};
    FramePixels spread = drawFrame(mixed);
    EXPECT_EQ(backend->atlasPageCount(), 2u);
    EXPECT_EQ(backend->drawCallsInLastFrame(), 4u);
    EXPECT_EQ(backend->atlasRepacks(), 1u);

    FramePixels filledIn = drawFrame(mixed);  // the moved pictures upload into their new places
    EXPECT_TRUE(sameFrame(spread, filledIn));
    FramePixels gathered = drawFrame(mixed);
    EXPECT_EQ(backend->drawCallsInLastFrame(), 1u);
    EXPECT_TRUE(sameFrame(spread, gathered));
    EXPECT_EQ(backend->atlasRepacks(), 1u);
    EXPECT_EQ(backend->atlasPageCount(), 2u);

    // c and d were evicted to make room: they upload again, as they were.
    FramePixels again = drawFrame({{a, 0, 0}, {b, 120, 0}, {c, 240, 0}, {d, 360, 0}});
    EXPECT_TRUE(near(probe(again, 260, 20), placeholder));
    EXPECT_TRUE(near(probe(again, 410, 50), {255, 255, 0, 255}));
    EXPECT_TRUE(near(probe(again, 50, 50), {255, 0, 0, 255}));

    // New pixels for a moved picture land in its new place.
    for (std::size_t i = 0; i < a->mutablePixels().size(); i += 4) a->mutablePixels()[i] = 0;
    a->markPixelsChanged();
    EXPECT_TRUE(near(probe(drawFrame({{a, 0, 0}, {e, 120, 0}}), 50, 50), {0, 0, 0, 255}));

    // Textures evicted or moved die cleanly, and their slots serve others.
    textures.clear();
    AutoreleasePool::current().drain();
    EXPECT_EQ(backend->uploadedTextureCount(), 0u);
    Texture* g = solid("g.png", 100, 100, {0, 255, 255, 255});
    EXPECT_TRUE(near(probe(drawFrame({{g, 0, 0}}), 50, 50), {0, 255, 255, 255}));
    EXPECT_EQ(backend->atlasPageCount(), 2u);
}

TEST_F(AtlasTest, PicturesThatCannotShareAPageAreNotGatheredEveryFrame) {
    // Five pictures, four to a page: gathering cannot bring them together.
    const Color4B colours[5] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255},
                                {255, 0, 255, 255}};
    Texture* t[5];
    for (int i = 0; i < 5; ++i) t[i] = solid(numbered("p", i).c_str(), 100, 100, colours[i]);
    FramePixels last;
    for (int n = 0; n < 300; ++n) {
        // Drawn from both pages in turn; every other frame only from one.
        if (n % 2)
            drawFrame({{t[0], 0, 0}});
        else
            last = drawFrame({{t[0], 0, 0}, {t[4], 120, 0}, {t[1], 240, 0}, {t[2], 360, 0}, {t[3], 480, 0}});
    }
    EXPECT_LE(backend->atlasRepacks(), 5u);
    for (int i = 0; i < 5; ++i) {
        const float x[5] = {0, 240, 360, 480, 120};
        EXPECT_TRUE(near(probe(last, x[i] + 50, 50), colours[i])) << "picture " << i;
    }
}

TEST_F(AtlasTest, APageNobodyDrewFromLatelyIsReusedBeforeANewOne) {
    Texture* old[4];
    for (int i = 0; i < 4; ++i) old[i] = solid(numbered("old", i).c_str(), 100, 100, {200, 0, 0, 255});
    drawFrame({{old[0], 0, 0}, {old[1], 120, 0}, {old[2], 240, 0}, {old[3], 360, 0}});
    Texture* now = solid("now.png", 100, 100, {0, 200, 0, 255});
    for (int n = 0; n < 130; ++n) drawFrame({{now, 0, 0}});
    ASSERT_EQ(backend->atlasPageCount(), 2u);
    // Page 0 has been idle: the next three pictures fill page 1, and the
    // fourth goes into page 0, packed afresh, instead of a third page.
    Texture* more[4];
    for (int i = 0; i < 4; ++i) more[i] = solid(numbered("more", i).c_str(), 100, 100, {0, 0, 200, 255});
    FramePixels f = drawFrame({{now, 0, 0}, {more[0], 120, 0}, {more[1], 240, 0}, {more[2], 360, 0}, {more[3], 480, 0}});
    EXPECT_EQ(backend->atlasPageCount(), 2u);
    EXPECT_TRUE(near(probe(f, 530, 50), {0, 0, 200, 255}));
    // The evicted old pictures come back when drawn.
    EXPECT_TRUE(near(probe(drawFrame({{old[2], 0, 0}}), 50, 50), {200, 0, 0, 255}));
}

TEST_F(AtlasTest, ASlotFreedAndRefilledWithinAFrameKeepsWhatWasDrawnFromIt) {
    Texture* keepPage = solid("other.png", 100, 100, {0, 0, 255, 255});
    RefPtr<Texture> gone(Texture::createWithPixels("gone.png", 100, 100, std::vector<uint8_t>(100 * 100 * 4, 255)));
    drawFrame({{keepPage, 0, 200}, {gone.get(), 0, 0}});  // both uploaded

    backend->beginFrame(kBackground);
    draw(*backend, keepPage, quad(0, 200, 100, 300));
    draw(*backend, gone.get(), quad(0, 0, 100, 100));
    gone = nullptr;  // dies mid-frame; its slot is free for the next picture
    AutoreleasePool::current().drain();
    Texture* next = solid("next.png", 100, 100, {255, 0, 0, 255});
    draw(*backend, next, quad(200, 0, 300, 100));
    backend->endFrame();
    FramePixels f = frame();
    EXPECT_TRUE(near(probe(f, 50, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(near(probe(f, 250, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(probe(f, 50, 250), {0, 0, 255, 255}));
}

// Pages made ahead (one at once, one as each later frame begins) take every picture,
// so no frame makes one; a picture offered before the frame draws is
// uploaded then, and its draw uploads nothing more.
TEST_F(AtlasTest, PagesMadeAheadAndPicturesPreparedBeforeTheFrameDraws) {
    backend->makeAtlasPagesAhead(3);
    EXPECT_EQ(backend->atlasPageCount(), 1u);
    drawFrame({});  // the first frame makes none
    EXPECT_EQ(backend->atlasPageCount(), 1u);
    drawFrame({});
    EXPECT_EQ(backend->atlasPageCount(), 2u);
    drawFrame({});
    EXPECT_EQ(backend->atlasPageCount(), 3u);
    const Color4B colours[6] = {{255, 0, 0, 255},   {0, 255, 0, 255}, {0, 0, 255, 255},
                                {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};
    Texture* t[6];
    for (int i = 0; i < 6; ++i) t[i] = solid(numbered("ahead", i).c_str(), 100, 100, colours[i]);
    const unsigned before = backend->textureUploads();
    backend->beginFrame(kBackground);
    for (Texture* texture : t) backend->prepareTexture(texture);
    EXPECT_EQ(backend->textureUploads(), before + 6);
    for (int i = 0; i < 6; ++i) draw(*backend, t[i], quad(120.f * i, 0, 120.f * i + 100, 100));
    backend->endFrame();
    EXPECT_EQ(backend->textureUploads(), before + 6);
    EXPECT_EQ(backend->atlasPageCount(), 3u);
    const FramePixels f = frame();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(near(probe(f, 120.f * i + 50, 50), colours[i])) << "picture " << i;
}
