// Files as a hostile or broken disk would hand them over: every reader
// refuses what it cannot use with a log line, and never crashes, hangs or
// holds more memory than the game can use.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonNode.h"
#include "engine/SoundEngine.h"
#include "engine/TextureCache.h"
#include "media_TestFiles.h"

using namespace engine;
using namespace media_test;
namespace fs = std::filesystem;

namespace {

// Wraps the inner text in that many JSON arrays: nested(3) gives [[[0]]]. The brackets balance, so
// the text is well-formed and only its depth can be the reason for a refusal.
std::string nested(int depth, const std::string& inner = "0") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

// A PNG signature, a valid IHDR chunk of the given size, and the start of
// an image data chunk cut off after `tail` more bytes.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h, size_t tail) {
    // The last four bytes are the chunk length, high byte first: 13 for two four-byte sizes and
    // the five single bytes added below. The length stays out of the separate chunk vector because
    // the checksum does not cover it.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) chunk.push_back(uint8_t(v >> s));
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    // A PNG checksum runs over the chunk type and its data. It has to be right here, or a decoder
    // could refuse the file for a bad checksum before it looks at the width and height under test.
    uLong crc = crc32(0, chunk.data(), uInt(chunk.size()));
    out.insert(out.end(), chunk.begin(), chunk.end());
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(crc >> s));
    // An IDAT chunk that promises more than the file holds.
    out.insert(out.end(), {0, 1, 0, 0, 'I', 'D', 'A', 'T', 0x78, 0x9c});
    // The chunk header above promises 65536 bytes (0, 1, 0, 0) while the callers pass a tail of 45
    // or 1000, so the data always ends early.
    out.resize(out.size() + tail, 0);
    return out;
}

// Gives each test its own temp folder and log capture. The texture cache and file utilities are
// process-wide singletons, so TearDown resets them; otherwise search paths and textures set by one
// test would carry over into the next.
class HostileTest : public ::testing::Test {
protected:
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override {
        TextureCache::getInstance().reset();
        FileUtils::getInstance().reset();
        AutoreleasePool::current().drain();
        setLogToStderr(true);
    }
    std::string storePath() const { return dir.file("store.json"); }
    std::vector<std::string> setAside() const {
        std::vector<std::string> names;
        // Lists what a store has moved out of the way in the temp folder. rfind with position 0
        // can match only at the start of the name, so it works as a prefix test. Directory order
        // is unspecified, so callers should rely on the count or the names and not on the
        // sequence.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("store.json.corrupt-", 0) == 0)
                names.push_back(e.path().filename().string());
        return names;
    }
    TempDir dir;
    LogCapture logs;
};

// --- skeletons -----------------------------------------------------------------

TEST_F(HostileTest, ADeeplyNestedSkeletonIsRefusedWithOneLine) {
    const std::string json = R"({"bones":[{"name":"root"}],"animations":{"idle":{"deform":)" + nested(200000) +
                             "}}}";
    std::string error;
    RefPtr<SkeletonData> data = SkeletonData::createFromJson(json, nullptr, 1.f, "deep.json", &error);
    // A refusal still yields an object, but an empty one, so callers can go on without a null
    // check; the reason comes back through the error string and also as one log line.
    ASSERT_NE(data.get(), nullptr);
    EXPECT_TRUE(data->isEmpty());
    EXPECT_NE(error.find("nests deeper than 64"), std::string::npos) << error;
    EXPECT_EQ(logs.count("deep.json"), 1);

    // Real files nest a dozen levels; they still read.
    const std::string fine = R"({"bones":[{"name":"root"}],"animations":{"idle":{"deform":)" + nested(40) +
                             R"(,"bones":{"root":{"rotate":[{"time":2.5,"angle":10}]}}}}})";
    // The three enclosing objects and 40 arrays make 43 levels, under the limit of 64. The odd
    // deform value does not stop the bones beside it from being read, and the last key at 2.5 s
    // sets the duration.
    data = SkeletonData::createFromJson(fine, nullptr, 1.f, "fine.json", &error);
    EXPECT_FLOAT_EQ(data->getAnimationDuration("idle"), 2.5f);
}

TEST_F(HostileTest, HugeNumbersInASkeletonClampInsteadOfOverflowing) {
    // 1e300 fits a double but neither a float nor an int, and 1e39 is just past the float range of
    // about 3.4e38. A plain cast of such a value is undefined behaviour in C++, so the reader has
    // to clamp before it converts.
    const std::string json = R"({"bones":[{"name":"root","x":1e300,"rotation":-1e300,"scaleX":1e39}],
        "animations":{"a":{"events":[{"time":1,"name":"e","int":1e300},{"time":2,"name":"f","int":-1e300}],
                           "bones":{"root":{"rotate":[{"time":1e300,"angle":1e300,"curve":[1e300,0,1,1]}]}}}}})";
    RefPtr<SkeletonData> data = SkeletonData::createFromJson(json, nullptr, 1.f, "big.json");
    ASSERT_EQ(data->getBones().size(), 1u);
    EXPECT_EQ(data->getBones()[0].x, FLT_MAX);
    EXPECT_EQ(data->getBones()[0].rotation, -FLT_MAX);
    const SkeletonAnimation* a = data->findAnimation("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->events.size(), 2u);
    EXPECT_EQ(a->events[0].intValue, INT_MAX);
    EXPECT_EQ(a->events[1].intValue, INT_MIN);
    // The duration follows the latest key time, here 1e300 clamped, and not the events at 1 and 2.
    EXPECT_EQ(a->duration, FLT_MAX);
}

TEST_F(HostileTest, AHundredThousandChainedBonesLoadInLinearTime) {
    constexpr int kBones = 100000;
    std::string json = R"({"bones":[{"name":"b0"})";
    // Each bone names the one before it as its parent, so bone i has parent i - 1 and the chain is
    // as deep as the list is long.
    for (int i = 1; i < kBones; ++i)
        json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"(","x":1})";
    json += R"(],"slots":[{"name":"s","bone":"b99999"}]})";
    // The clock starts after the text is built, so only parsing and linking are measured.
    const auto start = std::chrono::steady_clock::now();
    RefPtr<SkeletonData> data = SkeletonData::createFromJson(json, nullptr, 1.f, "chain.json");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(data->getBones().size(), size_t(kBones));
    // The last bone has index 99999, so its parent is 99998. The checks that follow look up a bone
    // and a slot by name, which shows that names still lead to the right index at this size.
    EXPECT_EQ(data->getBones().back().parent, kBones - 2);
    EXPECT_EQ(data->findBoneIndex("b77777"), 77777);
    EXPECT_EQ(data->findSlotIndex("s"), 0);
    EXPECT_EQ(data->getSlots()[0].bone, kBones - 1);
    EXPECT_LT(seconds, 20.0);  // a search per bone took half a minute (optimised)
}

// --- bounded reads ---------------------------------------------------------------

// A file of `size` bytes that takes no room on the disk.
void makeSparse(const std::string& path, std::size_t size) {
    // resize_file needs an existing file, hence the empty one first. The added bytes read back as
    // zeros.
    writeFile(path, std::string());
    fs::resize_file(path, size);
}

TEST_F(HostileTest, EveryReadIsOfARegularFileWithinItsKindsLimit) {
    const std::string fifo = dir.file("fifo");
    // Opening a FIFO for reading normally waits until someone writes to it, and nobody does here.
    // A reader that opened it in the plain way would hang, so it must find out what kind of file
    // this is without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.file("folder"));
    const FileKind kinds[] = {FileKind::Picture, FileKind::Skeleton,  FileKind::Atlas,  FileKind::Particles,
                              FileKind::Sound,   FileKind::Manifest, FileKind::Script, FileKind::Store};
    for (FileKind kind : kinds) {
        const std::string name = FileUtils::kindName(kind);
        SCOPED_TRACE(name);
        const std::size_t limit = FileUtils::sizeLimit(kind);
        // Far above the largest real file of every kind (a 65 KB skeleton,
        // a 193 KB sound, a 15 KB script), and bounded.
        EXPECT_GE(limit, std::size_t(1) << 20);
        EXPECT_LE(limit, std::size_t(64) << 20);
        makeSparse(dir.file("over"), limit + 1);
        struct Case {
            std::string path, reason;
        };
        // Sizes in the message are rounded up to whole MiB: one byte over a 1 MiB limit is
        // reported as 2 MiB, which is why the expected text adds one to the limit.
        const Case cases[] = {
            {dir.file("over"), "is " + std::to_string((limit >> 20) + 1) + " MiB, larger than a"},
            {fifo, "is not a regular file"},
            {"/dev/zero", "is not a regular file"},
            {dir.file("folder"), "is a directory"},
            {dir.file("absent"), "cannot be opened (No such file or directory)"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            std::string why;
            const auto start = std::chrono::steady_clock::now();
            // With a string to fill, the reason goes to the caller; the second readPath below
            // passes none and expects the same reason in the log instead.
            EXPECT_FALSE(FileUtils::readPath(c.path, kind, &why).has_value());
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            // isReadable has to agree with readPath, or a caller that asks first would be promised
            // a file it then cannot read.
            EXPECT_FALSE(FileUtils::isReadable(c.path, kind));
            // Without a place for the reason, it is the one line logged.
            logs.clear();
            EXPECT_FALSE(FileUtils::readPath(c.path, kind).has_value());
            // Asserted and not just expected, because the next line indexes the first entry.
            ASSERT_EQ(logs.lines().size(), 1u);
            EXPECT_NE(logs.lines()[0].find("\"" + c.path + "\" " + c.reason), std::string::npos) << logs.lines()[0];
            // Covers both reads and the isReadable call, since the clock was started before the
            // first of them.
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
        }
    }
    // Right at the limit a file still reads.
    makeSparse(dir.file("atlas"), FileUtils::sizeLimit(FileKind::Atlas));
    auto atlas = FileUtils::readPath(dir.file("atlas"), FileKind::Atlas);
    ASSERT_TRUE(atlas.has_value());
    EXPECT_EQ(atlas->size(), FileUtils::sizeLimit(FileKind::Atlas));
}

TEST_F(HostileTest, AFileThatSaysNoSizeIsReadToItsEndOrRefusedOneBytePastTheLimit) {
    // Files under /proc say they are empty.
    auto status = FileUtils::readPath("/proc/self/status", FileKind::Atlas);
    // The reported size is zero although there is text to read, so a reader that sized its buffer
    // from the reported size alone would return nothing. It has to read on until the end of the
    // file.
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(std::string(status->begin(), status->end()).find("Name:"), std::string::npos);
    // One that never ends, as a skeleton's atlas linked to it would be.
    if (::access("/proc/self/pagemap", R_OK) != 0) GTEST_SKIP() << "no /proc/self/pagemap to read here";
    // The link is followed because it leads to a regular file; being a link is no reason for
    // refusal here. The size check made before reading cannot catch it, so the limit must also
    // hold while bytes come in.
    fs::create_symlink("/proc/self/pagemap", dir.file("Nurse.atlas"));
    std::string why;
    EXPECT_FALSE(FileUtils::readPath(dir.file("Nurse.atlas"), FileKind::Atlas, &why).has_value());
    // No size of the file itself is named, unlike "is 2 MiB, larger than" for a file whose size is
    // known beforehand: reading stopped at the limit, so the full length was never learned.
    EXPECT_EQ(why, "is larger than an atlas may be (1 MiB)");
}

TEST_F(HostileTest, OversizedAssetsAreRefusedWithOneLineAndTheGameGoesOn) {
    // The files are then asked for by bare name, the way the game names its assets. Each is one
    // byte over the limit of its kind.
    FileUtils::getInstance().setSearchPaths({dir.path()});
    makeSparse(dir.file("big.png"), FileUtils::sizeLimit(FileKind::Picture) + 1);
    makeSparse(dir.file("big.json"), FileUtils::sizeLimit(FileKind::Skeleton) + 1);
    makeSparse(dir.file("big.plist"), FileUtils::sizeLimit(FileKind::Particles) + 1);
    makeSparse(dir.file("big.mp3"), FileUtils::sizeLimit(FileKind::Sound) + 1);
    makeSparse(dir.file("big.atlas"), FileUtils::sizeLimit(FileKind::Atlas) + 1);

    // What a caller gets back differs by kind: a placeholder texture, a skeleton node with empty
    // data, a null emitter, and for a sound nothing but the log line.
    Texture* texture = TextureCache::getInstance().addImage("big.png");
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(logs.count("image \"big.png\" cannot be decoded (is 65 MiB, larger than a picture may be (64 MiB))"), 1);

    RefPtr<SkeletonNode> skeleton(SkeletonNode::createWithFile("big.json", "big.atlas", 1.f));
    ASSERT_NE(skeleton.get(), nullptr);
    EXPECT_TRUE(skeleton->getData()->isEmpty());
    // The skeleton's two files are refused separately, so each gets its own line with its own
    // limit.
    EXPECT_EQ(logs.count("big.atlas could not be read: it is 2 MiB, larger than an atlas may be (1 MiB)"), 1);
    EXPECT_EQ(logs.count("big.json could not be read: it is 17 MiB, larger than a skeleton may be (16 MiB)"), 1);

    EXPECT_EQ(ParticleEmitter::createFromFile("big.plist"), nullptr);
    EXPECT_EQ(logs.count("particle file \"big.plist\" is 5 MiB, larger than a particle file may be (4 MiB)"), 1);

    SoundEngine::getInstance().playEffect("big.mp3");
    EXPECT_EQ(logs.count("sound \"big.mp3\" at \"" + dir.file("big.mp3") + "\" is 33 MiB, larger than a sound may be"),
              1);
}

// --- images --------------------------------------------------------------------

TEST_F(HostileTest, PicturesTooBigOrLongerThanTheirDataAreRefusedBeforeAllocating) {
    struct Case {
        uint32_t w, h;
        size_t tail;
        const char* reason;
    };
    // The first three cases break the limit on the sides. The last two pass it, one of them at
    // exactly 4096, and fail because the file holds far too little data for the size its header
    // claims.
    const Case cases[] = {
        {16384, 16384, 45, "16384 x 16384, more than 4096 a side"},
        {4097, 1, 45, "more than 4096 a side"},
        {1, 5000, 45, "more than 4096 a side"},
        {4096, 4096, 45, "bytes for 4096 x 4096"},
        {2000, 2000, 1000, "truncated PNG data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Image image;
        std::string error;
        EXPECT_FALSE(decodePng(pngHeader(c.w, c.h, c.tail), image, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The buffer must stay empty on refusal. For 16384 x 16384 at four bytes a pixel it would
        // take 1 GiB, on the word of a file under a hundred bytes long.
        EXPECT_TRUE(image.rgba.empty());
    }
    // The largest size still decodes.
    Image image;
    std::string error;
    ASSERT_TRUE(decodePng(pngBytes(4096, 2), image, error)) << error;
    EXPECT_EQ(image.width, 4096);

    // Through the cache: one line, and a placeholder of the manifest's size.
    writeFile(dir.file("huge.png"), pngHeader(16384, 16384, 45));
    FileUtils::getInstance().setSearchPaths({dir.path()});
    Texture* texture = TextureCache::getInstance().addImage("huge.png");
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(logs.count("more than 4096 a side"), 1);
}

TEST_F(HostileTest, ImageNamesFromFilesStayInsideTheAssetFolders) {
    fs::create_directories(dir.file("assets"));
    // This file really exists and is a valid picture, so the refusals below come from where the
    // name leads and not from a missing file.
    writeFile(dir.file("outside.png"), pngBytes(4, 4));
    writeFile(dir.file("assets/inside.png"), pngBytes(4, 4));
    FileUtils::getInstance().setSearchPaths({dir.file("assets")});

    // Three ways out of the folder: a leading "..", an absolute path, and a path that enters sub
    // first and then climbs two levels, which comes to ../outside.png.
    const std::string names[] = {"../outside.png", dir.file("outside.png"), "sub/../../outside.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileUtils::isNameInsideSearchPaths(name));
        const std::string text = "<plist><dict><key>maxParticles</key><integer>5</integer>"
                                 "<key>particleLifespan</key><real>1</real>"
                                 "<key>textureFileName</key><string>" + name + "</string></dict></plist>";
        // The address difference is the index of the name, 0 to 2, and gives each emitter its own
        // file name. It works only because the loop variable is a reference into the array.
        auto emitter = ParticleEmitter::createFromText(text, "burst-" + std::to_string(&name - names) + ".plist");
        // A bad image name costs the emitter its texture but not its existence; the other settings
        // still apply.
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->getTexture(), nullptr);
        EXPECT_TRUE(logs.contains("\"" + name + "\" lies outside the asset folders"));

        const std::string atlasText = "\n" + name + "\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                      "repeat: none\nr\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n"
                                      "  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
        // The atlas takes the same rule by another path: atlas, data and node are all created, and
        // only the page texture is left null.
        RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(atlasText, "bad.atlas");
        RefPtr<SkeletonData> data =
            SkeletonData::createFromJson(R"({"bones":[{"name":"root"}]})", atlas.get(), 1.f, "bad.json");
        RefPtr<SkeletonNode> node = SkeletonNode::createWithData(data.get());
        EXPECT_EQ(node->getPageTexture(0), nullptr);
        EXPECT_TRUE(logs.contains("atlas bad.atlas: page \"" + name + "\" lies outside the asset folders"));
    }
    // The check goes by the name alone: sub/dir/x.png does not exist and passes. Two dots inside a
    // file name, as in a..b.png, are no step to the parent folder.
    for (const char* fine : {"inside.png", "sub/dir/x.png", "a..b.png"}) EXPECT_TRUE(FileUtils::isNameInsideSearchPaths(fine));
    // The counterpart to the refusals: a name inside the folder loads the real picture.
    auto emitter = ParticleEmitter::createFromText(
        "<plist><dict><key>textureFileName</key><string>inside.png</string></dict></plist>", "ok.plist");
    ASSERT_NE(emitter->getTexture(), nullptr);
    EXPECT_FALSE(emitter->getTexture()->isPlaceholder());
}

TEST_F(HostileTest, ARelativeSearchPathFindsRealPicturesAndTheManifest) {
    fs::create_directories(dir.file("assets"));
    writeFile(dir.file("assets/real.png"), pngBytes(3, 5));
    writeFile(dir.file("assets/manifest.tsv"), "# name\twidth\theight\nmissing.png\t40\t20\n");
    const fs::path old = fs::current_path();
    // The working folder belongs to the whole process, so it is put back at the end. The loop uses
    // EXPECT, which does not leave the test on failure, so the restoring line is still reached.
    fs::current_path(dir.path());
    for (const std::string& path : {std::string("assets"), std::string("./assets/"), dir.file("assets")}) {
        SCOPED_TRACE(path);
        // Without this reset the second and third pass could get the texture loaded by the first,
        // and their own form of the path would go untested.
        TextureCache::getInstance().reset();
        FileUtils::getInstance().setSearchPaths({path});
        Texture* real = TextureCache::getInstance().addImage("real.png");
        EXPECT_FALSE(real->isPlaceholder());
        EXPECT_EQ(real->getPixelsWide(), 3);
        Texture* missing = TextureCache::getInstance().addImage("missing.png");
        // There is no such file, so the size can only come from the manifest row, 40 by 20. That
        // shows the manifest itself was found through the relative path.
        EXPECT_EQ(missing->getContentSize().width, 40.f);
        EXPECT_EQ(missing->getContentSize().height, 20.f);
    }
    fs::current_path(old);
}

TEST_F(HostileTest, ManifestRowsMayMarkAPictureSeeThroughAndNothingElse) {
    writeFile(dir.file("manifest.tsv"),
              "shade.png\t768\t1024\tsee-through\nbox.png\t10\t20\nodd.png\t10\t20\tglass\n");
    FileUtils::getInstance().setSearchPaths({dir.path()});
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_TRUE(cache.addImage("shade.png")->isSeeThrough());
    EXPECT_EQ(cache.addImage("shade.png")->getContentSize().height, 1024.f);
    EXPECT_FALSE(cache.addImage("box.png")->isSeeThrough());
    // An unknown word in the fourth column drops the whole row, not just the mark, so the picture
    // counts as missing although its size was given.
    EXPECT_TRUE(cache.addImage("odd.png")->isMissing());
    EXPECT_TRUE(logs.contains("line 3 ignored"));

    // The game's own: pictures whose real art shows what lies behind them.
    cache.reset();
    FileUtils::getInstance().setSearchPaths({LUMAVEIL_ASSETS});
    for (const char* name : {"Complete_PopupBg.png", "P7_Char_Character.png", "P7_Char_EyeBrow.png",
                             "P7_Char_EyeLinner.png", "P7_Char_EyeLash.png", "towel_face.png", "p1_cotton_line.png",
                             "p1_ointment_line.png"})
        EXPECT_TRUE(cache.addImage(name)->isSeeThrough()) << name;
    for (const char* name : {"phase2_background.png", "P7_Char_EB.png", "P7_Char_EyeBall.png"})
        EXPECT_FALSE(cache.addImage(name)->isSeeThrough()) << name;
    // Tools waiting at the right edge keep their name on the screen.
    EXPECT_LE(cache.addImage("p1light_off.png")->getContentSize().width, 2 * (768 - 743));
    EXPECT_GE(cache.addImage("P7_Tool_1.png")->getContentSize().width, 440.f);
    // The corner hints at x 695, pulsing to 1.1.
    for (const char* name : {"phase1_view1_hint1.png", "phase1_view2_hint5.png"})
        EXPECT_LE(695 + 1.1f * cache.addImage(name)->getContentSize().width / 2, 768.f) << name;
}

// --- particles -----------------------------------------------------------------

TEST_F(HostileTest, ParticlesThatCannotOutliveAFrameAreNotEmitted) {
    struct Case {
        double lifespan, variance;
        bool emits;
    };
    // A frame lasts 1/60 s, about 0.0167. The longest possible life decides: 0.01 + 0.005 = 0.015
    // falls short and emits nothing, while 1e-30 with a variance of 1 can reach a second and
    // emits.
    const Case cases[] = {{1e-30, 0, false}, {0.01, 0.005, false}, {1e-30, 1, true}, {0.5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lifespan << " +- " << c.variance);
        const std::string text = "<plist><dict><key>maxParticles</key><integer>100000</integer>"
                                 "<key>particleLifespan</key><real>" + std::to_string(c.lifespan) + "</real>"
                                 "<key>particleLifespanVariance</key><real>" +
                                 std::to_string(c.variance) + "</real></dict></plist>";
        std::string error;
        auto config = ParticleConfig::parse(text, error);
        ASSERT_TRUE(config) << error;
        config->particleLifespan = float(c.lifespan);  // std::to_string rounds 1e-30 to 0
        ParticleEmitter emitter(*config);
        for (int frame = 0; frame < 10; ++frame) emitter.update(1.f / 60.f);
        EXPECT_EQ(emitter.getEmittedCount() > 0, c.emits);
    }
}

TEST_F(HostileTest, HugeNumbersInAParticleFileClamp) {
    const std::string text = "<plist><dict><key>emitterType</key><real>1e300</real>"
                             "<key>speed</key><real>1e300</real><key>maxParticles</key><real>-1e300</real>"
                             "<key>angle</key><real>-1e300</real></dict></plist>";
    std::string error;
    auto config = ParticleConfig::parse(text, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(config->speed, FLT_MAX);
    EXPECT_EQ(config->angle, -FLT_MAX);
    // A count has its floor at zero, so -1e300 does not become INT_MIN as it would for a plain
    // int; the float settings clamp to the float range on either side.
    EXPECT_EQ(config->maxParticles, 0);
}

// --- the store -----------------------------------------------------------------

TEST_F(HostileTest, AStringThatIsNotUtf8IsStoredAndTheFlushSucceeds) {
    {
        // The inner block ends this store before the next one opens the same path, so the values
        // checked below must have come through the file.
        KeyValueStore store(storePath());
        store.setStringForKey("name", "caf\xe9");
        store.setIntegerForKey("level", 3);
        EXPECT_TRUE(store.flush());
    }
    KeyValueStore store(storePath());
    // The lone byte 0xE9 is not valid UTF-8, and JSON text must be. It comes back as the
    // replacement character U+FFFD, three bytes long, with the letters before it kept.
    EXPECT_EQ(store.getStringForKey("name"), "caf\xef\xbf\xbd");
    EXPECT_EQ(store.getIntegerForKey("level"), 3);
}

TEST_F(HostileTest, HugeStoredNumbersClampToTheirType) {
    // The wide value is the largest unsigned 64-bit number and the low one the smallest signed, so
    // clamping must work from either integer form as well as from a double. Numbers held as
    // strings follow the same rule.
    writeFile(storePath(), R"({"big":1e300,"small":-1e300,"wide":18446744073709551615,"low":-9223372036854775808,
                              "text":"99999999999999999999","neg":"-99999999999"})");
    KeyValueStore store(storePath());
    EXPECT_EQ(store.getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("small"), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("wide"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("low"), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("text"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("neg"), INT_MIN);
    EXPECT_EQ(store.getFloatForKey("big"), FLT_MAX);
    EXPECT_EQ(store.getFloatForKey("small"), -FLT_MAX);
    EXPECT_FALSE(store.getStringForKey("big").empty());
}

TEST_F(HostileTest, AStoreThatCannotBeKeptOrReadIsSetAsideAndTheGameStartsEmpty) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get the store
        // path as their argument.
        void (*make)(const std::string& path);
        const char* line;
    };
    const Case cases[] = {
        {"nested 100,000 deep",
         [](const std::string& p) { writeFile(p, "{\"isFirstTime\":true,\"x\":" + nested(100000) + "}"); },
         "nests deeper than 64 levels; moved aside"},
        {"a directory",
         [](const std::string& p) {
             // The folder inside makes this directory non-empty, so a plain remove would fail on
             // it; moving it aside works all the same.
             fs::create_directories(p + "/inner");
         },
         "is a directory; moved aside"},
        // Set aside at once: none of these is read.
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file; moved aside"},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file; moved aside"},
        {"sparse, past a store's size", [](const std::string& p) { makeSparse(p, FileUtils::sizeLimit(FileKind::Store) + 1); },
         "is 5 MiB, larger than a store may be (4 MiB); moved aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before set aside, so the count of one further down belongs to this
        // case. remove_all is needed because one of them is a directory with content.
        for (const auto& name : setAside()) fs::remove_all(dir.file(name));
        c.make(storePath());
        logs.clear();
        const auto start = std::chrono::steady_clock::now();
        KeyValueStore store(storePath());
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
        EXPECT_TRUE(logs.contains(c.line)) << (logs.lines().empty() ? "" : logs.lines().back());
        // The deeply nested file does say isFirstTime is true, yet the answer is false: nothing is
        // kept from a file that is refused.
        EXPECT_FALSE(store.getBoolForKey("isFirstTime"));
        EXPECT_EQ(setAside().size(), 1u);
        store.setBoolForKey("isFirstTime", true);
        EXPECT_TRUE(store.flush());
        // Moving the old entry away frees the path, so the flush creates a new regular file there
        // and does not write into the FIFO, device or folder.
        EXPECT_TRUE(fs::is_regular_file(storePath()));
        KeyValueStore again(storePath());
        EXPECT_TRUE(again.getBoolForKey("isFirstTime"));
        // mkfifo, create_symlink and the other makers need the path free for the next case.
        fs::remove(storePath());
    }
}

TEST_F(HostileTest, TheStoresTempFileIsAlwaysAFreshOneAndALinkPlantedThereIsNotWrittenThrough) {
    const std::string victim = dir.file("victim.txt");
    writeFile(victim, "keep me");
    // Under the name this process's flush will use, as a leftover would be.
    const std::string temp = storePath() + ".tmp." + std::to_string(::getpid());
    KeyValueStore store(storePath());
    // Planted after the store has opened and before it flushes, because opening a store also
    // clears old temp files and might take the link away first.
    fs::create_symlink(victim, temp);
    store.setIntegerForKey("level", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(victim), "keep me");
    // symlink_status looks at the link itself. A plain exists on the path would follow it to the
    // victim file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    // If the link had been renamed into place, the store path would now be a link to the victim.
    EXPECT_FALSE(fs::is_symlink(storePath()));
    EXPECT_EQ(KeyValueStore(storePath()).getIntegerForKey("level"), 4);
}

TEST_F(HostileTest, FailedFlushesAreSaidOnceCountedAndSaidAgainAfterOneSucceeds) {
    // A data folder that cannot be made: under a regular file.
    writeFile(dir.file("blocker"), "x");
    KeyValueStore store(dir.file("blocker") + "/store.json");
    for (int i = 0; i < 5; ++i) {
        // A new value on each round gives the flush something to write.
        store.setIntegerForKey("n", i);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_TRUE(store.isDirty());
    // flushCount counts attempts, failed ones included, so after five failures both counters stand
    // at 5.
    EXPECT_EQ(store.flushCount(), 5);
    EXPECT_EQ(store.failedFlushCount(), 5);
    EXPECT_NE(store.lastFailure().find("cannot create"), std::string::npos) << store.lastFailure();
    EXPECT_EQ(logs.count("key-value store: cannot create"), 1);
    EXPECT_EQ(logs.count("the values stay in memory and the game plays on"), 1);

    fs::remove(dir.file("blocker"));
    // With the blocking file gone the folder can be made, and the same store object recovers by
    // itself: the last value set, 4, reaches the disk.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(dir.file("blocker") + "/store.json").getIntegerForKey("n"), 4);
    fs::remove_all(dir.file("blocker"));
    writeFile(dir.file("blocker"), "x");
    store.setIntegerForKey("n", 9);
    EXPECT_FALSE(store.flush());
    // The success in between re-arms the message, so the sixth failure is logged as a second line,
    // while the failure count runs on from 5 to 6.
    EXPECT_EQ(logs.count("key-value store: cannot create"), 2);
    EXPECT_EQ(store.failedFlushCount(), 6);

    // Without a file the values live in memory, and no flush passes for a save.
    KeyValueStore memoryOnly("");
    memoryOnly.setBoolForKey("a", true);
    EXPECT_FALSE(memoryOnly.flush());
    EXPECT_TRUE(memoryOnly.getBoolForKey("a"));
    EXPECT_EQ(logs.count("key-value store: no data folder"), 1);
}

TEST_F(HostileTest, OnlyTempFilesOfGamesNoLongerRunningAreRemoved) {
    // A child that has ended: its pid names nobody.
    pid_t gone = fork();
    // _exit ends the child at once. An ordinary exit would run the parent's exit handlers and
    // flush its copied output buffers a second time.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child keeps its pid as a zombie and would still look like a
    // running process.
    waitpid(gone, nullptr, 0);
    // The parent of this process serves as a pid that is alive and is not our own.
    const std::string live = storePath() + ".tmp." + std::to_string(getppid());
    const std::string dead = storePath() + ".tmp." + std::to_string(gone);
    const std::string odd = storePath() + ".tmp.x";
    for (const auto& f : {live, dead, odd}) writeFile(f, "{}");
    // Opening the store is enough to clear the leftovers; no flush is needed. A suffix that is no
    // pid at all, as in the odd name, counts as a leftover too.
    KeyValueStore store(storePath());
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(odd));
}

// --- the data folder -------------------------------------------------------------

TEST_F(HostileTest, WithoutAHomeTheDataFolderIsTheUsersAlone) {
    // The optional keeps a variable that was not set apart from one set to an empty string, so the
    // loop at the end can restore either state.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    // With neither home variable set, the folder falls back to the temp folder and carries the
    // user id in its name, so users sharing that folder do not meet in one.
    const std::string expected = dir.file("game-" + std::to_string(::getuid()));

    FileUtils& files = FileUtils::getInstance();
    // Starts the file utilities over before asking, so each call judges the folder as it stands at
    // that moment.
    auto fresh = [&] {
        files.reset();
        files.setApplicationName("game");
        return files.getWritablePath();
    };
    EXPECT_EQ(fresh(), expected + "/");
    struct stat st {};
    // lstat does not follow links, so the mode read is that of the entry itself. The mask below
    // leaves out the file type bits.
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ::chmod(expected.c_str(), 0755);  // made open by someone: not trusted
    EXPECT_EQ(fresh(), "");
    EXPECT_TRUE(logs.contains("no private data folder"));
    fs::remove_all(expected);
    fs::create_directories(dir.file("elsewhere"));
    ::chmod(dir.file("elsewhere").c_str(), 0700);
    // The target is a real folder with mode 0700, so only the link in between can be the reason
    // for the empty answer.
    fs::create_directory_symlink(dir.file("elsewhere"), expected);  // a link planted in its place
    EXPECT_EQ(fresh(), "");

    // A temp folder that is not there: nothing, never a folder in the
    // working one.
    const fs::path old = fs::current_path();
    fs::create_directories(dir.file("work"));
    fs::current_path(dir.file("work"));
    ::setenv("TMPDIR", dir.file("missing").c_str(), 1);
    std::string problem;
    files.reset();
    files.setApplicationName("game");
    EXPECT_EQ(files.getWritablePath(&problem), "");
    EXPECT_NE(problem.find("there is no temp folder"), std::string::npos) << problem;
    // An empty temp path must not turn into a relative one, which would put the data wherever the
    // game was started.
    EXPECT_TRUE(fs::is_empty(dir.file("work")));
    fs::current_path(old);

    // A home where no folder can be made: nothing, and said once.
    ::setenv("HOME", "/dev/null", 1);
    logs.clear();
    files.reset();
    files.setApplicationName("game");
    // Nothing can be created below /dev/null, which is no directory. Asking three times gives the
    // same empty answer but only one log line.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(files.getWritablePath(), "");
    EXPECT_EQ(logs.count("cannot create the data directory \"/dev/null/.local/share/game/\""), 1);
    files.reset();

    for (const Saved& s : saved) {
        // The environment is shared by the whole process, so later tests would otherwise run with
        // this test's home and temp folder.
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
        else ::unsetenv(s.name);
    }
}

}  // namespace
