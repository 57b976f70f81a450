/*
 * Checks the PNG functions and the texture, sprite frame and animation code that relies on them.
 * The Image tests work on bytes in memory. The TextureCacheTest fixture writes pictures into a
 * scratch directory, its one search path, and follows them through addImage, the decode at the
 * first getPixels, purges and reloads. Besides pixels, the tests watch the captured log, the
 * decode counter and the bytes of decoded pixels. The caches are singletons, reset around each
 * test; a test drains the autorelease pool before it counts on an unheld texture being freed.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/Animation.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "media_TestFiles.h"

using namespace engine;
using namespace media_test;

namespace {

// Writes a 3 x 2 PNG in the given layout with libpng directly, so the decoder
// meets files it did not write itself. Returns the file bytes.
struct Layout {
    const char* name;
    int colourType;
    int depth;
    int interlace;
    bool transparency;  // tRNS chunk on palette images
};

// libpng's write callback. It may be called many times with pieces of the file, so it appends to
// the vector handed over in png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

std::vector<uint8_t> writeLayout(const Layout& layout) {
    const int w = 3, h = 2;
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The result is then empty, which the
    // caller asserts against.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, w, h, layout.depth, layout.colourType, layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{200, 100, 50}, {0, 0, 255}};
    // One alpha for two palette entries: entry 0 becomes 128, and entry 1, past the end of the
    // list, stays opaque.
    png_byte alpha[1] = {128};
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 2);
        if (layout.transparency) png_set_tRNS(png, info, alpha, 1, nullptr);
    }
    // Writes the chunks ahead of the pixels, so palette and transparency must be set before it.
    // The calls that follow change how the rows are read, not the header.
    png_write_info(png, info);
    if (layout.depth == 16) png_set_swap(png);  // rows below are little-endian 16-bit
    if (layout.depth < 8) png_set_packing(png);  // rows below hold one pixel a byte
    // Palette images fall to 1 here, but their branch below writes an index and does not use it.
    int channels = layout.colourType == PNG_COLOR_TYPE_GRAY ? 1 : layout.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    // Gives 7 for Adam7 and 1 without interlacing. Each pass is fed all the rows again, and libpng
    // picks the pixels that belong to it.
    int passes = png_set_interlace_handling(png);
    std::vector<std::vector<uint8_t>> rows(h);
    for (int y = 0; y < h; ++y) {
        auto& row = rows[y];
        for (int x = 0; x < w; ++x) {
            int index = (x + y) % 2;  // palette: 0 1 0 / 1 0 1
            if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
                row.push_back(uint8_t(index));
            } else if (layout.depth == 16) {
                for (int c = 0; c < channels; ++c) {
                    // Times 257 puts the same value in both bytes: 80 becomes 0x5050, so reducing
                    // to 8 bits gives 80 whether the low byte is dropped or rounded.
                    uint16_t v = uint16_t((x * 40 + c * 10) * 257);
                    row.push_back(uint8_t(v & 0xff));
                    row.push_back(uint8_t(v >> 8));
                }
            } else {
                for (int c = 0; c < channels; ++c) row.push_back(uint8_t(x * 40 + c * 10));
            }
        }
    }
    for (int pass = 0; pass < passes; ++pass)
        for (auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

TEST(Image, EncodedRgbaDecodesToTheSamePixels) {
    // Width differs from height and alpha runs from 255 down to 249, so swapped sides or a lost
    // alpha channel would show.
    Image original = patternImage(7, 5);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodePng(original, bytes, error)) << error;
    Image decoded;
    ASSERT_TRUE(decodePng(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 7);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.rgba, original.rgba);
    int w = 0, h = 0;
    ASSERT_TRUE(readPngSize(bytes.data(), bytes.size(), w, h));
    // Both sides in one number: 7 and 5 give 705, swapped they would give 507.
    EXPECT_EQ(w * 100 + h, 705);
}

TEST(Image, OtherLayoutsBecomeRgbaTopToBottom) {
    const Layout layouts[] = {
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, false},
        {"palette 1-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_NONE, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, PNG_INTERLACE_NONE, false},
        {"rgb 16-bit interlaced", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_ADAM7, false},
        {"rgb interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, false},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::vector<uint8_t> bytes = writeLayout(layout);
        ASSERT_FALSE(bytes.empty());
        Image image;
        std::string error;
        ASSERT_TRUE(decodePng(bytes, image, error)) << error;
        ASSERT_EQ(image.width, 3);
        ASSERT_EQ(image.height, 2);
        ASSERT_EQ(image.rgba.size(), 3u * 2 * 4);
        // Rows are 3 pixels of 4 bytes, top row first: px(2, 1, 0) reads byte (1 * 3 + 2) * 4 =
        // 20.
        auto px = [&](int x, int y, int c) { return int(image.rgba[(y * 3 + x) * 4 + c]); };
        if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
            // (0,0) is entry 0, (1,0) entry 1, (0,1) entry 1: rows stay in order.
            EXPECT_EQ(px(0, 0, 0), 200);
            // Entry 0 is the one that the tRNS chunk covers; without the chunk the decoder has to
            // fill in 255.
            EXPECT_EQ(px(0, 0, 3), layout.transparency ? 128 : 255);
            EXPECT_EQ(px(1, 0, 2), 255);
            EXPECT_EQ(px(0, 1, 2), 255);
            EXPECT_EQ(px(1, 0, 3), 255);
        } else if (layout.colourType == PNG_COLOR_TYPE_GRAY) {
            // Column 2 was written as 2 * 40 = 80. Grey must be spread over all three colours, and
            // the 16-bit file must give the same 80.
            EXPECT_EQ(px(2, 1, 0), 80);
            EXPECT_EQ(px(2, 1, 1), 80);
            EXPECT_EQ(px(2, 1, 2), 80);
            EXPECT_EQ(px(2, 1, 3), 255);
        } else {
            // Red, green and blue were written as 80 + 0, 80 + 10 and 80 + 20, so a wrong channel
            // order shows.
            EXPECT_EQ(px(2, 1, 0), 80);
            EXPECT_EQ(px(2, 1, 1), 90);
            EXPECT_EQ(px(2, 1, 2), 100);
            EXPECT_EQ(px(1, 0, 3), 255);
        }
    }
}

TEST(Image, BrokenInputGivesAClearReason) {
    std::vector<uint8_t> good = pngBytes(16, 16);
    // Input that matches the signature as far as it goes counts as truncated; input that departs
    // from it, or is empty, is no PNG file at all.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a PNG file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG file"},
        {"half a signature", std::vector<uint8_t>(good.begin(), good.begin() + 5), "truncated PNG data"},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "truncated PNG data"},
        {"cut in the pixels", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "truncated PNG data"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        std::string error;
        EXPECT_FALSE(decodePng(c.bytes, image, error));
        EXPECT_EQ(error, c.reason);
        // A failed decode leaves no partial pixels behind, even when the cut comes in the middle
        // of them.
        EXPECT_TRUE(image.rgba.empty());
    }
    std::vector<uint8_t> scrambled = good;
    // The signature and header chunk take 8 + 25 = 33 bytes and stay intact, as does the 12-byte
    // end chunk. The damage lies between them, and the check below accepts any reason that
    // mentions PNG.
    for (std::size_t i = 40; i < scrambled.size() - 12; ++i) scrambled[i] ^= 0x5a;
    Image image;
    std::string error;
    EXPECT_FALSE(decodePng(scrambled, image, error));
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
}

// Gives each test empty caches and its own search directory. The decode counter is not reset here,
// so tests compare it with a value taken at their start.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setSearchPaths({dir.path()});
        TextureCache::getInstance().reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        AutoreleasePool::current().drain();
        setLogToStderr(false);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().reset();
        // Drained after both caches have let go, so textures that were waiting in the pool do not
        // reach the next test.
        AutoreleasePool::current().drain();
        FileUtils::getInstance().reset();
        setLogToStderr(true);
    }
    void manifest(const std::string& rows) { writeFile(dir.file("manifest.tsv"), "# name\twidth\theight\n" + rows); }

    TempDir dir;
    LogCapture logs;
    TextureCache& cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, LoadsAFileOnceAndReportsItPresent) {
    ASSERT_TRUE(writePngFile(dir.file("a.png"), patternImage(12, 34)));
    // Writing into a directory that does not exist fails and logs once. The log is then cleared,
    // so the last check of this test speaks of loading alone.
    EXPECT_FALSE(writePngFile(dir.file("no/such/dir/shot.png"), patternImage(2, 2)));
    EXPECT_EQ(logs.count("cannot write PNG"), 1);
    logs.clear();
    Texture* t = cache.addImage("a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getContentSize(), Size(12, 34));
    EXPECT_EQ(t->getPixels(), patternImage(12, 34).rgba);
    EXPECT_EQ(cache.addImage("a.png"), t);
    EXPECT_TRUE(cache.isImagePresent("a.png"));
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TextureCacheTest, MissingImagesArePlaceholdersSizedByTheManifest) {
    manifest("wide.png\t2100\t300\nbad line\nnot\tnumbers\there\n");
    Texture* wide = cache.addImage("wide.png");
    EXPECT_TRUE(wide->isPlaceholder());
    // A name in the manifest is a placeholder but not missing, and counts as present. Missing is
    // for names that have neither a file nor a row.
    EXPECT_FALSE(wide->isMissing());
    EXPECT_EQ(wide->getName(), "wide.png");
    EXPECT_EQ(wide->getContentSize(), Size(2100, 300));
    EXPECT_TRUE(cache.isImagePresent("wide.png"));
    // Said once, so a run can tell what it still draws as a placeholder.
    cache.addImage("wide.png");
    EXPECT_EQ(logs.count("image \"wide.png\" has no file; drawing its 2100 x 300 placeholder"), 1);
    EXPECT_EQ(logs.count("line 3 ignored"), 1);
    EXPECT_EQ(logs.count("line 4 ignored"), 1);

    Texture* none = cache.addImage("nowhere.png");
    EXPECT_TRUE(none->isMissing());
    EXPECT_EQ(none->getContentSize(), Size(64, 64));
    EXPECT_FALSE(cache.isImagePresent("nowhere.png"));
    EXPECT_EQ(cache.imageSize("wide.png"), Size(2100, 300));
    // The size query does not fall back to 64 x 64, so a caller can tell an unknown name from a
    // known size.
    EXPECT_FALSE(cache.imageSize("nowhere.png").has_value());

    // One warning per name, also across purges and reloads.
    cache.addImage("nowhere.png");
    cache.removeAllTextures();
    AutoreleasePool::current().drain();
    cache.addImage("nowhere.png");
    EXPECT_EQ(logs.count("image \"nowhere.png\" not found; drawing a 64 x 64 placeholder"), 1);
    // Counts any line that has the name, so a second warning in other words would fail too.
    EXPECT_EQ(logs.count("nowhere.png"), 1);
}

TEST_F(TextureCacheTest, BrokenFilesAreLoggedAndBecomePlaceholders) {
    manifest("cut.png\t40\t50\n");
    std::vector<uint8_t> good = pngBytes(40, 50);
    writeFile(dir.file("cut.png"), std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
    writeFile(dir.file("text.png"), std::string("this is not an image"));

    Texture* cut = cache.addImage("cut.png");
    EXPECT_TRUE(cut->isPlaceholder());
    EXPECT_FALSE(cut->isMissing());
    EXPECT_EQ(cut->getContentSize(), Size(40, 50));
    Texture* text = cache.addImage("text.png");
    EXPECT_TRUE(text->isPlaceholder());
    // A broken file takes its placeholder size from the manifest, as cut.png does; without a row
    // it gets 64 x 64.
    EXPECT_EQ(text->getContentSize(), Size(64, 64));
    // The file exists, so the image is present although it cannot be decoded.
    EXPECT_TRUE(cache.isImagePresent("text.png"));
    EXPECT_EQ(logs.count("image \"cut.png\" cannot be decoded (truncated PNG data)"), 1);
    EXPECT_EQ(logs.count("image \"text.png\" cannot be decoded (not a PNG file)"), 1);
}

TEST_F(TextureCacheTest, PurgingKeepsHeldTexturesAlive) {
    writeFile(dir.file("held.png"), pngBytes(8, 8));
    writeFile(dir.file("loose.png"), pngBytes(4, 4));
    RefPtr<Texture> held = cache.addImage("held.png");  // as a sprite keeps its texture
    cache.addImage("loose.png");
    // Empties the pool first, so the cache's reference is the last one on loose.png and the purge
    // can free it.
    AutoreleasePool::current().drain();
    std::size_t live = Ref::liveCount();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("loose.png"), nullptr);
    // One object fewer: loose.png is gone, while held.png stays because of the RefPtr.
    EXPECT_EQ(Ref::liveCount(), live - 1);

    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    // The cache has given up its reference, which leaves the one in held.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->getPixels(), patternImage(8, 8).rgba);  // still drawable

    Texture* again = cache.addImage("held.png");  // loads afresh
    // The cache does not look for textures still alive outside it, so the same name now has two
    // objects. A picture kept across purges behaves differently, as the next test shows.
    EXPECT_NE(again, held.get());
    EXPECT_EQ(again->getContentSize(), Size(8, 8));
}

// What a purge does to the cache is the same for a kept picture; only
// asking for it again brings back the same texture, read and decoded once.
TEST_F(TextureCacheTest, APictureKeptAcrossPurgesComesBackWithoutBeingReadAgain) {
    writeFile(dir.file("ring.png"), pngBytes(8, 8));
    // This call also loads the picture: the lookup below finds it although addImage has not been
    // called.
    cache.keepAcrossPurges("ring.png");
    AutoreleasePool::current().drain();
    Texture* ring = cache.getTextureForKey("ring.png");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPixels(), patternImage(8, 8).rgba);
    // Taken after the first getPixels, so any later difference would be a second decode.
    const std::size_t decodes = TextureCache::decodeCount();

    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getTextureForKey("ring.png"), nullptr);
    writeFile(dir.file("ring.png"), "no longer a picture");  // not read again
    // The same object comes back although the file now holds plain text, which shows that the disk
    // was not consulted.
    EXPECT_EQ(cache.addImage("ring.png"), ring);
    EXPECT_EQ(cache.getTextureForKey("ring.png"), ring);
    EXPECT_EQ(ring->getPixels(), patternImage(8, 8).rgba);
    EXPECT_EQ(TextureCache::decodeCount(), decodes);
    EXPECT_TRUE(logs.lines().empty());

    // Held by nothing but the cache, it is unused like any other picture.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("ring.png"), nullptr);
    EXPECT_EQ(cache.addImage("ring.png"), ring);

    // After a reset nothing is kept: the broken file now makes a placeholder.
    cache.reset();
    EXPECT_TRUE(cache.addImage("ring.png")->isPlaceholder());
}

TEST_F(TextureCacheTest, SpriteFramesAndAnimationsUseWholeImages) {
    writeFile(dir.file("f1.png"), pngBytes(10, 20));
    writeFile(dir.file("f2.png"), pngBytes(30, 40));
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    SpriteFrame* f1 = frames.getSpriteFrameForFile("f1.png");
    ASSERT_NE(f1, nullptr);
    // A frame made from a file covers the whole picture, starting at 0, 0.
    EXPECT_EQ(f1->getRect(), Rect(0, 0, 10, 20));
    EXPECT_EQ(f1->getTexture(), cache.getTextureForKey("f1.png"));
    EXPECT_EQ(frames.getSpriteFrameForFile("f1.png"), f1);

    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("f1.png");
    animation->addSpriteFrameWithFile("f2.png");
    // A null frame is logged and left out, so the count stays 2 and the duration is 2 * 0.25 =
    // 0.5.
    animation->addSpriteFrame(nullptr);
    animation->setDelayPerUnit(0.25f);
    // Holds the animation through the pool drain further down; the raw pointer alone would not
    // keep it alive.
    RefPtr<Animation> keep = animation;
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[1]->getOriginalSize(), Size(30, 40));
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.5f);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());
    EXPECT_EQ(logs.count("null sprite frame"), 1);

    frames.getSpriteFrameForFile("f2.png");
    RefPtr<SpriteFrame> shown = frames.getSpriteFrameForFile("f2.png");
    AutoreleasePool::current().drain();
    frames.removeUnusedSpriteFrames();
    // Removed although the animation still shows f1.png: the animation has a frame of its own, so
    // the cached one counts as unused.
    EXPECT_EQ(frames.getSpriteFrameByName("f1.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("f2.png"), shown.get());

    // The purge of a scene change: the held frame keeps its picture.
    frames.removeSpriteFrames();
    cache.removeAllTextures();
    // A frame holds its texture, so neither purge takes the picture away from a frame that is
    // still in use.
    EXPECT_EQ(shown->getTexture()->getContentSize(), Size(30, 40));
    EXPECT_EQ(keep->getFrames()[0]->getTexture()->getPixels(), patternImage(10, 20).rgba);
}

// A picture is not decoded when loaded, nor when reloaded after a purge,
// until its pixels are asked for, and then gives exactly what a fresh decode
// gives.
TEST_F(TextureCacheTest, APictureDecodesOnlyWhenItsPixelsAreNeeded) {
    writeFile(dir.file("page.png"), pngBytes(12, 7));
    // The counter is static and runs on from test to test, so only differences from this value
    // mean anything.
    std::size_t decodes = TextureCache::decodeCount();
    Texture* first = cache.addImage("page.png");
    EXPECT_FALSE(first->isPlaceholder());
    EXPECT_FALSE(first->hasPixelsMade());
    // The size is known from the header, before any pixel is decoded.
    EXPECT_EQ(first->getContentSize(), Size(12, 7));
    EXPECT_EQ(TextureCache::decodeCount(), decodes);
    EXPECT_EQ(cache.decodedBytes(), 0u);
    EXPECT_EQ(first->getPixels(), patternImage(12, 7).rgba);
    EXPECT_EQ(TextureCache::decodeCount(), decodes + 1);
    // 12 * 7 pixels of 4 bytes, 336 in all.
    EXPECT_EQ(cache.decodedBytes(), 12u * 7 * 4);
    cache.removeAllTextures();
    // Nothing else holds the first texture, so this frees it along with its pixels; the pointer
    // must not be used after this.
    AutoreleasePool::current().drain();
    EXPECT_EQ(cache.decodedBytes(), 0u);

    Texture* again = cache.addImage("page.png");
    EXPECT_FALSE(again->isPlaceholder());
    EXPECT_FALSE(again->hasPixelsMade());
    EXPECT_EQ(again->getContentSize(), Size(12, 7));
    // The reload after the purge cost no decode: the count is still one above the start.
    EXPECT_EQ(TextureCache::decodeCount(), decodes + 1);
    EXPECT_EQ(again->getPixels(), patternImage(12, 7).rgba);
    EXPECT_TRUE(again->hasPixelsMade());
    EXPECT_EQ(TextureCache::decodeCount(), decodes + 2);

    // Written pixels stay written: the picture is made once, not per request.
    cache.removeAllTextures();
    RefPtr<Texture> painted = cache.addImage("page.png");
    // Asking for writable pixels also makes them, which accounts for the third decode although
    // getPixels has not been called yet.
    painted->mutablePixels()[0] = 7;
    EXPECT_EQ(painted->getPixels()[0], 7);
    EXPECT_EQ(TextureCache::decodeCount(), decodes + 3);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TextureCacheTest, AChangedFileIsDecodedAfresh) {
    Image before = patternImage(6, 6), after = patternImage(6, 6);
    // Byte 5 is the green of pixel (1, 0), which the pattern leaves at 0.
    after.rgba[5] = 99;  // same size, other pixels
    ASSERT_TRUE(writePngFile(dir.file("p.png"), before));
    // The first version is loaded but its pixels are not asked for, so there is no decode to count
    // for it.
    cache.addImage("p.png");
    cache.removeAllTextures();
    ASSERT_TRUE(writePngFile(dir.file("p.png"), after));
    std::size_t decodes = TextureCache::decodeCount();
    Texture* changed = cache.addImage("p.png");
    EXPECT_EQ(changed->getPixels(), after.rgba);
    EXPECT_EQ(TextureCache::decodeCount(), decodes + 1);

    // Broken, then mended: the verdict follows the bytes.
    cache.removeAllTextures();
    std::vector<uint8_t> good = pngBytes(9, 9);
    writeFile(dir.file("p.png"), std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
    EXPECT_TRUE(cache.addImage("p.png")->isPlaceholder());
    cache.removeAllTextures();
    // Loaded twice while broken, yet the log has one line for it at the end.
    EXPECT_TRUE(cache.addImage("p.png")->isPlaceholder());
    cache.removeAllTextures();
    writeFile(dir.file("p.png"), good);
    Texture* mended = cache.addImage("p.png");
    // The earlier failure does not stick to the name: with whole bytes the same file loads as a
    // picture again.
    EXPECT_FALSE(mended->isPlaceholder());
    EXPECT_EQ(mended->getPixels(), patternImage(9, 9).rgba);
    EXPECT_EQ(logs.count("image \"p.png\" cannot be decoded (truncated PNG data)"), 1);
}

namespace {
// A PNG whose header and chunks are whole but whose compressed pixels are not.
std::vector<uint8_t> spoiledPixels(std::vector<uint8_t> png, bool fixCrc) {
    // The first chunk follows the 8-byte signature. A chunk is length, type, data and checksum, 12
    // bytes plus the data: the 13-byte header chunk at 8 is followed by one at 33.
    std::size_t at = 8;
    for (;;) {
        const uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
                                (uint32_t(png[at + 2]) << 8) | uint32_t(png[at + 3]);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
            // Leaves the first two data bytes, the zlib header, so the stream starts out valid and
            // fails further in.
            for (std::size_t i = at + 8 + 2; i < at + 8 + length; ++i) png[i] ^= 0xa5;
            if (fixCrc) {
                // The checksum covers the 4 type bytes and the data but not the length, and is
                // stored high byte first.
                const uLong crc = crc32(0, &png[at + 4], uInt(length + 4));
                for (int k = 0; k < 4; ++k) png[at + 8 + length + std::size_t(k)] = uint8_t(crc >> (24 - 8 * k));
            }
            return png;
        }
        at += 12 + length;
    }
}
}  // namespace

// Loading reads the header and checks that every chunk is whole; pixels that
// still turn out unreadable when first asked for make the texture its
// placeholder at the size it was laid out with, said once as a broken file is.
TEST_F(TextureCacheTest, PixelsUnreadableWhenFirstNeededFallBackToThePlaceholder) {
    // One file fails on its checksum, the other in decompression. Both pass the check made at
    // loading, so loading does not compare the checksum of the pixel chunk.
    const struct {
        const char* name;
        bool fixCrc;
    } cases[] = {{"crc.png", false}, {"deflate.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.file(c.name), spoiledPixels(pngBytes(40, 30), c.fixCrc));
        // Held, because the same object has to be looked at before and after it turns into a
        // placeholder.
        RefPtr<Texture> t = cache.addImage(c.name);
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), Size(40, 30));
        EXPECT_TRUE(logs.lines().empty());
        // This call is the one that decodes, fails and logs; the texture changes into its
        // placeholder here.
        EXPECT_TRUE(t->getPixels().empty());
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_FALSE(t->isMissing());
        // Neither name is in a manifest, so a fresh placeholder would be 64 x 64; the 40 x 30
        // comes from the header read at loading.
        EXPECT_EQ(t->getContentSize(), Size(40, 30));
        EXPECT_EQ(logs.count(std::string("image \"") + c.name + "\" cannot be decoded (corrupt PNG data: "), 1);
        EXPECT_EQ(logs.count("; drawing a 40 x 30 placeholder"), 1);
        cache.removeAllTextures();
        EXPECT_TRUE(cache.addImage(c.name)->getPixels().empty());  // said once
        // Still one line after the purge and a second failed load of the same bytes.
        EXPECT_EQ(logs.count(c.name), 1);
        logs.clear();
    }
    EXPECT_EQ(cache.decodedBytes(), 0u);
}

// The header checks decodePng makes, made without inflating a byte.
TEST(Image, CheckingAPictureGivesTheDecodersVerdictOnItsHeaderAndChunks) {
    const std::vector<uint8_t> good = pngBytes(16, 9);
    // The end chunk is exactly 12 bytes, having no data. Without it every remaining chunk is
    // whole, and the missing end alone gives the file away.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;  // null: passes
    } cases[] = {
        {"whole", good, nullptr},
        {"empty", {}, "not a PNG file"},
        {"half a signature", std::vector<uint8_t>(good.begin(), good.begin() + 5), "truncated PNG data"},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "truncated PNG data"},
        {"cut in the pixels", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "truncated PNG data"},
        {"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12), "truncated PNG data"},
        {"spoiled pixels", spoiledPixels(good, true), nullptr},  // only a decode can tell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        std::string error;
        const bool ok = checkPng(c.bytes.data(), c.bytes.size(), w, h, error);
        EXPECT_EQ(ok, c.reason == nullptr) << error;
        if (ok) {
            EXPECT_EQ(w, 16);
            EXPECT_EQ(h, 9);
        } else {
            EXPECT_EQ(error, c.reason);
            Image image;
            std::string decoded;
            EXPECT_FALSE(decodePng(c.bytes, image, decoded));
            EXPECT_EQ(decoded, error);
        }
    }
}

// A folder of pictures tiny on disk and huge decoded: the decoded pixels stay
// within the budget. What only the cache holds is dropped to make room; past
// that the picture is its placeholder, said once.
TEST_F(TextureCacheTest, DecodedPicturesStayWithinTheirBudget) {
    Image blank;
    blank.width = blank.height = 2048;
    // All zeros compress to almost nothing, which makes a small file with a large decoded size.
    blank.rgba.assign(std::size_t(2048) * 2048 * 4, 0);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(blank, png, error)) << error;
    ASSERT_LT(png.size(), 64u << 10);  // a 16 MB picture in a few kilobytes
    // Gives back the 16 MB of the source image before the decoding starts.
    blank = Image{};
    const std::size_t one = std::size_t(2048) * 2048 * 4;
    const int kFiles = 10;
    for (int i = 0; i < kFiles; ++i) writeFile(dir.file("zero" + std::to_string(i) + ".png"), png);
    EXPECT_EQ(TextureCache::kDecodedBudget, std::size_t(512) << 20);
    // Four pictures of 2048 * 2048 * 4 bytes, 16 MB each, make the 64 MB named in the log line.
    cache.setDecodedBudget(4 * one);

    std::vector<RefPtr<Texture>> shown;  // as sprites hold them
    // Each texture is held outside the cache, so none can be dropped to make room for another.
    for (int i = 0; i < kFiles; ++i) shown.emplace_back(cache.addImage("zero" + std::to_string(i) + ".png"));
    EXPECT_EQ(cache.decodedBytes(), 0u);
    std::size_t peak = 0;
    for (auto& t : shown) {
        // Decoded in order: the first four fill the budget, and the fifth would need 80 MB, so it
        // and those after it become placeholders.
        t->getPixels();
        peak = std::max(peak, cache.decodedBytes());
    }
    EXPECT_EQ(peak, 4 * one);
    for (int i = 0; i < kFiles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[std::size_t(i)]->isPlaceholder(), i >= 4);
        EXPECT_EQ(shown[std::size_t(i)]->getContentSize(), Size(2048, 2048));
    }
    EXPECT_EQ(logs.count("decoded pictures would pass their 64 MB budget at \"zero4.png\""), 1);
    // Six pictures were refused but one line was written, naming the first of them.
    EXPECT_EQ(logs.lines().size(), 1u);

    // Nothing shows the first two any more: their room goes to new pictures.
    shown[0].reset();
    shown[1].reset();
    AutoreleasePool::current().drain();
    EXPECT_EQ(cache.decodedBytes(), 4 * one);  // the cache still holds them
    writeFile(dir.file("late.png"), png);
    writeFile(dir.file("later.png"), png);
    // Held, so that making room for the second new picture cannot drop this one.
    RefPtr<Texture> late = cache.addImage("late.png");
    RefPtr<Texture> later = cache.addImage("later.png");
    EXPECT_EQ(late->getPixels().size(), one);
    EXPECT_EQ(later->getPixels().size(), one);
    EXPECT_EQ(cache.getTextureForKey("zero0.png"), nullptr);
    // Two pictures went out and two came in, so the total is back at the limit. No new line was
    // logged, since room could be made.
    EXPECT_EQ(cache.decodedBytes(), 4 * one);
    EXPECT_EQ(logs.lines().size(), 1u);
}

// Decoding ahead on worker threads changes when pixels are made, never what
// a texture gives: the same pixels, the same placeholder and line for a file
// that turns out unreadable, pictures dropped before their turn skipped, and
// switching it off with work queued leaves that work to the first need.
TEST_F(TextureCacheTest, PicturesDecodedAheadGiveWhatAFirstNeedDecodeGives) {
    const int kPictures = 24;
    // Each picture has its own size, 9 x 7 for i = 1 and 10 x 9 for i = 2, so pixels delivered to
    // the wrong texture would not match.
    for (int i = 0; i < kPictures; ++i) writeFile(dir.file("p" + std::to_string(i) + ".png"), pngBytes(8 + i, 5 + 2 * i));
    writeFile(dir.file("spoiled.png"), spoiledPixels(pngBytes(40, 30), true));
    auto name = [](int i) { return "p" + std::to_string(i) + ".png"; };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        cache.setDecodeAhead(2);
        std::vector<RefPtr<Texture>> kept;
        for (int i = 0; i < kPictures; ++i) {
            RefPtr<Texture> t = cache.addImage(name(i));
            // Every third picture leaves the cache at once: 8 of the 24 are dropped and 16 are
            // kept.
            if (i % 3 == 0) {
                cache.removeTextureForKey(name(i));  // gone before any worker gets to it, or while one does
                continue;
            }
            kept.push_back(t);
        }
        RefPtr<Texture> spoiled = cache.addImage("spoiled.png");
        if (round == 2) cache.setDecodeAhead(0);  // queued work left undone
        // i names the picture and k its place in kept; k moves on only for those not dropped.
        for (int i = 0, k = 0; i < kPictures; ++i) {
            if (i % 3 == 0) continue;
            EXPECT_EQ(kept[std::size_t(k++)]->getPixels(), patternImage(8 + i, 5 + 2 * i).rgba) << name(i);
        }
        EXPECT_TRUE(spoiled->getPixels().empty());
        EXPECT_TRUE(spoiled->isPlaceholder());
        // Reported in the first round alone. Later rounds load the same bytes again, and neither
        // the purge nor clearing the captured log brings the line back.
        EXPECT_EQ(logs.count("image \"spoiled.png\" cannot be decoded (corrupt PNG data: "), round == 0 ? 1 : 0);
        kept.clear();
        spoiled.reset();
        cache.removeAllTextures();
        AutoreleasePool::current().drain();
        cache.setDecodeAhead(0);
        EXPECT_EQ(cache.decodedBytes(), 0u);
        logs.clear();
    }
}

// Workers begin a picture only while it fits the budget; the main thread
// makes room or draws the placeholder as it would without them.
TEST_F(TextureCacheTest, DecodingAheadKeepsWithinTheBudget) {
    const int kPictures = 10;
    const std::size_t one = 512 * 512 * 4;  // a megabyte
    const std::vector<uint8_t> png = pngBytes(512, 512);
    for (int i = 0; i < kPictures; ++i) writeFile(dir.file("b" + std::to_string(i) + ".png"), png);
    cache.setDecodedBudget(3 * one);
    cache.setDecodeAhead(2);
    std::vector<RefPtr<Texture>> shown;
    for (int i = 0; i < kPictures; ++i) shown.emplace_back(cache.addImage("b" + std::to_string(i) + ".png"));
    // Gives the workers about half a second to fill the budget. Running out of time is no failure,
    // since getPixels below decodes whatever they have not.
    for (int spin = 0; spin < 500 && cache.decodedBytes() < 3 * one; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Keeps sampling for a while, to catch a worker that starts one picture too many after the
    // budget is full.
    for (int spin = 0; spin < 50; ++spin) {
        EXPECT_LE(cache.decodedBytes(), 3 * one);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE(i);
        // The first three loaded take the whole 3 MB, whoever decodes them. The others are held in
        // shown, so no room can be made and their pixels stay empty.
        EXPECT_EQ(shown[std::size_t(i)]->getPixels().empty(), i >= 3);
        EXPECT_LE(cache.decodedBytes(), 3 * one);
    }
    EXPECT_EQ(logs.count("decoded pictures would pass their 3 MB budget at \"b3.png\""), 1);
    cache.setDecodeAhead(0);
}

// Room is made from pictures that hold pixels: the one asking, held by the
// cache alone, is never dropped from under its own decode.
TEST_F(TextureCacheTest, MakingRoomNeverDropsThePictureBeingDecoded) {
    const std::size_t one = 64 * 64 * 4;
    writeFile(dir.file("held.png"), pngBytes(64, 64));
    writeFile(dir.file("alone.png"), pngBytes(64, 64));
    // Room for exactly one picture of 64 * 64 * 4 = 16384 bytes.
    cache.setDecodedBudget(one);
    RefPtr<Texture> held = cache.addImage("held.png");
    // Fills the budget with a picture that cannot be dropped, because held refers to it.
    held->getPixels();
    cache.addImage("alone.png");
    AutoreleasePool::current().drain();  // the cache's reference is its only one
    // A plain pointer on purpose: a RefPtr would add a reference, and the picture would no longer
    // be held by the cache alone.
    Texture* alone = cache.getTextureForKey("alone.png");
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->getPixels().empty());  // past the budget, and still alive
    EXPECT_TRUE(alone->isPlaceholder());
    EXPECT_EQ(cache.getTextureForKey("alone.png"), alone);
    // The budget is still taken by held.png; the refused picture added nothing to it.
    EXPECT_EQ(cache.decodedBytes(), one);
}
