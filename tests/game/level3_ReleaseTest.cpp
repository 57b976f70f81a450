// Every tool of the level let go short of its target, as one table: it is
// back on the panel, available and pulsing, the pointing hand and the
// panel's buttons show again, no corner picture stays, and picked again it
// clicks but does not repeat its prompt; then it still does its task.

#include "level3_Fixture.h"

namespace level3test {
namespace {

// One row per tool, read by name: icon, finish and finished all choose their branch by comparing
// this string, and it also becomes the test's name. The click sound is expected on every pick, the
// prompt on the first pick only.
struct ReleaseRow {
    const char* name;
    int scene;
    int tasksBefore;  // tasks of the scene played first
    Vec2 pick;
    const char* prompt;  // null: none on the first pick
    const char* click;
};

class Level3Release : public Level3Test, public ::testing::WithParamInterface<ReleaseRow> {
public:
    // The panel icon that must return to its place. Each scene's last tool is the fallback, so a
    // name no branch knows does not fail here: it yields the lamp, the injection icon or the
    // bandage. EmptySyringe and FilledSyringe both rely on that, as they share injectionIcon.
    Sprite* icon(const ReleaseRow& row) const {
        const std::string n = row.name;
        if (row.scene == 1) {
            Phase3_Lips1* one = first();
            if (n == "Tissue") return one->tissueIcon;
            if (n == "Injection") return one->injectionIcon;
            if (n == "Marker") return one->markerIcon;
            if (n == "Towel") return one->towelIcon;
            return one->lampSprite;
        }
        if (row.scene == 2) {
            Ps_lips_File* two = zoomed();
            if (n == "WaxStrip") return two->waxBoxIcon;
            if (n == "Cotton") return two->cottonIcon;
            if (n == "Knife") return two->knifeIcon;
            return two->injectionIcon;
        }
        PS_File_2* three = stitching();
        return n == "Needle" ? three->needleIcon : three->bandageIcon;
    }
    // The later scenes are asked first, and first() is used only when neither of them is there.
    // panel() keeps the same order, so both speak of the same scene.
    Sprite* hand() const {
        if (stitching()) return stitching()->handSprite;
        if (zoomed()) return zoomed()->handSprite;
        return first()->handSprite;
    }
    // The panel numbers do not follow the scene order: scene 2 has settingObj33 and scene 3 has
    // settingObj32_PS.
    SettingPanel* panel() const {
        if (stitching()) return settingObj32_PS;
        if (zoomed()) return settingObj33;
        return settingObj31;
    }
    bool anyCornerHintShown() const {
        // The first scene's pictures count only while no later scene is there; otherwise the
        // blocks below decide.
        if (Phase3_Lips1* one = first(); one && !zoomed() && !stitching()) {
            for (int n = 1; n <= 4; ++n)
                if (one->cornerHints[n]->isVisible()) return true;
        }
        if (Ps_lips_File* two = zoomed()) {
            for (int n = 1; n <= 4; ++n)
                if (two->cornerHints[n]->isVisible()) return true;
        }
        // The stitching scene is asked about pictures 6 and 7 only, not 1 to 4 as in the other
        // two.
        if (PS_File_2* three = stitching()) return three->cornerHints[6]->isVisible() || three->cornerHints[7]->isVisible();
        return false;
    }
    // Brings the scene to the moment the row's tool can be taken. The two syringe rows both start
    // after three tasks and differ only by the extra fillSyringe. In scene 3 tasksBefore is not
    // read: the bandage gets its stitches from the branch on its name.
    void setUpRow(const ReleaseRow& row) {
        startScene(row.scene);
        const std::string n = row.name;
        if (row.scene == 1) playFirstSceneTasks(row.tasksBefore);
        if (row.scene == 2) {
            playZoomedSceneTasks(row.tasksBefore);
            if (n == "FilledSyringe") fillSyringe();
        }
        if (row.scene == 3 && n == "Bandage") {
            placeNeedle();
            stitchAll();
        }
        stepFrames(40);  // the pop-ins are over
    }
    // The row's tool, used to the end of its task.
    void finish(const ReleaseRow& row) {
        const std::string n = row.name;
        if (n == "Tissue") useTissue();
        if (n == "Injection") useInjection();
        if (n == "Marker") useMarker();
        if (n == "Towel") useTowel();
        if (n == "Light") useLight();
        if (n == "WaxStrip") useWax();
        if (n == "Cotton") useCotton();
        if (n == "Knife") useKnife();
        if (n == "EmptySyringe") fillSyringe();
        if (n == "FilledSyringe") injectSyringe();
        if (n == "Needle") placeNeedle();
        if (n == "Bandage") useBandage();
    }
    // Most tools are judged by their Lip_Finish_Tool flag. The light, the empty syringe and the
    // needle are judged by what follows from them: the zoomed scene being there, the syringe
    // filled, the stitching begun. Injection and FilledSyringe share flag 2, so the latter's row
    // needs that flag still clear when scene 2 starts.
    bool finished(const ReleaseRow& row) const {
        const std::string n = row.name;
        if (n == "Tissue") return Lip_Finish_Tool[1];
        if (n == "Injection" || n == "FilledSyringe") return Lip_Finish_Tool[2];
        if (n == "Marker") return Lip_Finish_Tool[3];
        if (n == "Towel") return Lip_Finish_Tool[4];
        if (n == "Light") return zoomed() != nullptr;
        if (n == "WaxStrip") return Lip_Finish_Tool[5];
        if (n == "Cotton") return Lip_Finish_Tool[6];
        if (n == "Knife") return Lip_Finish_Tool[7];
        if (n == "EmptySyringe") return zoomed()->syringeFill == Ps_lips_File::SYRINGE_FILLED;
        if (n == "Needle") return stitching()->toolState == PS_File_2::STITCHING;
        return Lip_Finish_Tool[9];
    }
};

TEST_P(Level3Release, LetGoShortOfTheTargetComesBackAndStaysUsable) {
    const ReleaseRow row = GetParam();
    setUpRow(row);
    Sprite* tool = icon(row);
    // Read after the setup, so it is the resting place the icon must return to exactly.
    const Vec2 home = tool->getPosition();
    // The counts are compared as differences because the tasks played in the setup make sounds
    // too: the Marker row, for one, has already picked two tools with the same click.
    const int prompts = row.prompt ? plays(row.prompt) : 0;
    const int clicks = plays(row.click);

    down(row.pick);
    EXPECT_EQ(plays(row.click), clicks + 1);
    if (row.prompt) { EXPECT_EQ(plays(row.prompt), prompts + 1); }
    // The pointing hand is away while a tool is held, which gives the check after the release its
    // meaning.
    EXPECT_FALSE(hand()->isVisible());
    // Off to the right along the panel, away from every target.
    glide(row.pick, Vec2(700, 300), 3);
    up(Vec2(700, 300));

    EXPECT_TRUE(hand()->isVisible());
    EXPECT_TRUE(panel()->panelMenu->isVisible());
    EXPECT_FALSE(anyCornerHintShown());
    EXPECT_EQ(tool->getPosition(), home);
    EXPECT_TRUE(tool->isVisible());
    // The light is left out of the opacity and pulse checks; its place and visibility are still
    // tested above.
    if (std::string(row.name) != "Light") {
        // The bandage keeps the 225 the stitching gave it.
        EXPECT_EQ(tool->getOpacity(), std::string(row.name) == "Bandage" ? 225 : 255);
        // Pulsing again: the pulse runs forever.
        EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    }
    // Guards the check at the end: the short drop itself must not have completed the task.
    EXPECT_FALSE(finished(row));

    // Taken again: the click, not the prompt; and the task can be done.
    finish(row);
    if (row.prompt) { EXPECT_EQ(plays(row.prompt), prompts + 1); }
    // At least two, not exactly two, since a task may need several picks. The wax takes two
    // strips, each with its own click, so that row ends at clicks + 3.
    EXPECT_GE(plays(row.click), clicks + 2);
    stepFrames(5);
    EXPECT_TRUE(finished(row));
}

// Within scenes 1 and 2 tasksBefore follows the order of play, so a new tool in the middle shifts
// the rows after it. The sound names must stay spelled as the scenes play them, the blank before
// the extension included, or the counts do not rise.
const ReleaseRow kRows[] = {
    {"Tissue", 1, 0, at::tissueIcon, "CLEAN IT .mp3", "Tap Button.mp3"},
    {"Injection", 1, 1, at::injectionIcon, nullptr, "Tap Button.mp3"},
    {"Marker", 1, 2, at::markerIcon, "MARK IT PROPERLY .mp3", "Tap Button.mp3"},
    {"Towel", 1, 3, at::towelIcon, "PUT ON THE CLOTH .mp3", "Tap Button.mp3"},
    {"Light", 1, 4, at::light, nullptr, "LIGHT.mp3"},
    {"WaxStrip", 2, 0, at::waxBox, "REMOVE THE UNWANTED HAIR .mp3", "Other button.mp3"},
    {"Cotton", 2, 1, at::cottonIcon, "APPLY THE ANTISEPTIC SOLUTION .mp3", "Other button.mp3"},
    {"Knife", 2, 2, at::knifeIcon, "MAKE THE SCAR CAREFULLY .mp3", "Other button.mp3"},
    {"EmptySyringe", 2, 3, at::injectionIcon2, nullptr, "Other button.mp3"},
    {"FilledSyringe", 2, 3, at::filledIcon, "TIME FOR THE INJECTION .mp3", "Other button.mp3"},
    {"Needle", 3, 0, at::needleIcon, "TAKE THE STITCHES .mp3", "Other button.mp3"},
    {"Bandage", 3, 0, at::bandageIcon, "PUT ON THE BANDADE .mp3", "Other button.mp3"},
};

// The row's name is used unchanged as the test's suffix, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryTool, Level3Release, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ReleaseRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level3test
