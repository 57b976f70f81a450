// The generated pictures keep what tells a child what to do: each hint of a
// set shows its own step, each stage of a progression looks different from
// the others, each switch its own sign. A drawing that stops reading the
// stage or the step from the name gives identical pictures, which this finds.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace fs = std::filesystem;

namespace {

// Pictures that must all differ from one another. Comparison stays inside a set, so two sets may
// hold equal pictures. The label is used only in failure messages.
struct PictureSet {
    const char* what;
    std::vector<std::string> files;
};

// Fills the pattern once for each number, in the order given. The pattern needs exactly one %d,
// and a name longer than 79 characters would be cut to fit the buffer. The list form serves sets
// with gaps: "lip_hint_%d.png" with 1, 2, 3, 4, 6, 7 gives six names and leaves out
// lip_hint_5.png.
std::vector<std::string> numbered(const char* pattern, std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) {
        char name[80];
        std::snprintf(name, sizeof name, pattern, n);
        out.push_back(name);
    }
    return out;
}

// Both ends are included, so 0 to 3 gives four names; a first number above the last gives none.
// The braces around n choose the list overload, whose single name is then taken.
std::vector<std::string> numbered(const char* pattern, int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(numbered(pattern, {n})[0]);
    return out;
}

// Adds names that do not fit the numbered pattern, such as the creamed lip after its five
// stitching stages. The list is taken by value, so the caller's own is left unchanged.
std::vector<std::string> plus(std::vector<std::string> files, std::initializer_list<const char*> more) {
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. Each name must match a file in the media directory exactly, since a picture that
// cannot be read fails the test.
const std::vector<PictureSet>& pictureSets() {
    static const std::vector<PictureSet> sets = {
        // the corner hints, one set a scene
        {"level 1's first hints", numbered("phase1_view1_hint%d.png", 1, 4)},
        {"level 1's zoomed hints", numbered("phase1_view2_hint%d.png", 1, 5)},
        {"level 2's hints", numbered("phase2_hint_Face_%d.png", 1, 6)},
        {"level 3's first hints", numbered("phase3_view1_hint%d.png", 1, 4)},
        {"level 3's zoomed hints", numbered("lip_hint_%d.png", {1, 2, 3, 4, 6, 7})},
        {"level 4's first hints", numbered("phase4hint%d.png", 1, 4)},
        {"level 4's cut hints", numbered("phase4_Nose_2_%d.png", 1, 4)},
        {"level 4's X-ray hints", numbered("phase4_Nose_4%d.png", 1, 3)},
        {"level 4's stitching hints", numbered("nhint%d.png", 1, 4)},
        {"level 5's hints", numbered("First_Tool_use_%d.png", 1, 8)},
        {"level 6's hints", numbered("image_Tool_Hint_%d.png", 1, 12)},
        {"level 7's hints", numbered("P7_HintImage_%d.png", 1, 9)},
        {"level 8's hints", numbered("P8_ToolHint_%d.png", 1, 8)},
        {"level 9's hints", numbered("P9_Tool_Hint_%d.png", 1, 16)},
        // progressions
        {"the lip syringe filling and emptying", numbered("lipsInjectionUse%d.png", 1, 4)},
        {"the lips filling out", numbered("lipsZoomLips%d.png", 1, 3)},
        {"the lip's cut stitched, then creamed", plus(numbered("lipsZoominjury%d.png", 1, 5), {"lipsZoominjuryCream.png"})},
        {"the brow's cut stitched", numbered("P7_Zoom_Injury_%d.png", 1, 5)},
        {"the finger's cut stitched", numbered("phase2_stich_injury_%d.png", {1, 3, 5, 7})},
        {"the finger's cut widened", numbered("phase2_plucker_injury_%d.png", 1, 3)},
        {"the finger's X-ray: empty, broken, opened, set",
         {"phase2_xray_screen_1_.png", "phase2_xray_hand.png", "phase2_tool_6_hand_1.png", "phase2_tool_6_hand_2.png"}},
        {"the eye held open wider", plus(numbered("Char_eye_Frame_Animation_%d.png", 1, 5),
                                        {"Char_eye_Frame_Animation_Normal.png"})},
        {"level 1's syringe emptying", numbered("p1syringe_%d.png", 0, 3)},
        {"level 2's syringe emptying", numbered("syringe_%d.png", 0, 3)},
        {"level 1's lashes: long, trimmed, curled", numbered("eyelash%d.png", 1, 3)},
        {"level 4's cut opening and healing", numbered("nose_problem%d.png", 1, 4)},
        // switches: each its own sign, on and off told apart
        {"the title's switches and HOME",
         {"setting_sound_on.png", "setting_sound_off.png", "setting_micon.png", "setting_micoff.png", "Setting_1_1.png"}},
    };
    return sets;
}

// Returns false with the reason in error, either from here when the file does not open or from the
// decoder when its bytes are no usable PNG.
bool readPicture(const fs::path& path, engine::Image& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration. Binary mode above keeps the bytes unchanged on platforms that translate line
    // ends.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::decodePng(data, image, error);
}

}  // namespace

// Loads a whole set before comparing it, then moves to the next, so the decoded pictures of only
// one set are in memory at a time.
TEST(AppMedia, NoTwoPicturesOfASetOrAProgressionAreTheSame) {
    const fs::path media = fs::path(LUMAVEIL_BINARY_DIR) / "media";
    if (!fs::is_directory(media)) GTEST_SKIP() << "no media made in this build";
    for (const PictureSet& set : pictureSets()) {
        std::vector<engine::Image> images(set.files.size());
        for (std::size_t i = 0; i < set.files.size(); ++i) {
            std::string error;
            // A picture that cannot be read ends the whole test here, leaving later sets
            // unchecked, because an image that was not loaded has nothing to compare. Equal
            // pictures only record a failure, so one run can list several such pairs.
            ASSERT_TRUE(readPicture(media / set.files[i], images[i], error)) << set.what << ": " << set.files[i] << ": "
                                                                              << error;
        }
        // Starting j after i compares each pair once and no picture with itself: 4 pictures make 6
        // pairs, 16 make 120. Sizes are compared along with the pixels because equal bytes can
        // form different shapes, as a plain 2 by 8 and a plain 4 by 4 picture do. Only exact
        // equality counts, so a single differing byte is enough to pass.
        for (std::size_t i = 0; i < images.size(); ++i)
            for (std::size_t j = i + 1; j < images.size(); ++j)
                EXPECT_FALSE(images[i].width == images[j].width && images[i].height == images[j].height &&
                             images[i].rgba == images[j].rgba)
                    << set.what << ": " << set.files[i] << " and " << set.files[j] << " are the same picture";
    }
}
