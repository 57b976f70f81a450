/*
 * Defines the game's process-wide variables with their starting values, and one function that puts
 * those values back. Each starting value stands twice, in its definition and in resetGlobals, so a
 * changed default or a new variable has to be entered in both places. A reset only overwrites the
 * variables; it frees nothing that the pointers refer to.
 */
#include "App/Globals.h"

#include <algorithm>
#include <iterator>

int whichLevel = 1;
int var_i = 0;
int levelNo = 1;
int Runnnig_View = 0;
int CharacterNo = 1;

bool Eye_Finish_Tool[10] = {};
bool Face_Finish_Tool[10] = {};
bool Lip_Finish_Tool[10] = {};
bool Nose_Finish_Tool[15] = {};
bool eyebrow_Finish_Tool[10] = {};
bool but_Finish_Tool[15] = {};
bool EyeBallFinish[25] = {};

// Launch sets isIphone5 to true, I5_Width to 120 and BtnScaleY to 0.8, so for those three the
// values here hold only until then.
bool isIphone5 = false;
int I5_Height = 0;
int I5_Width = 0;
float BtnScaleY = 1.0f;

int music = 1;
int effects = 1;

bool Yes_Open_popup = false;
bool ispopupopen = false;

float ScalePixels = 100.0f;

engine::SkeletonData* mydata[SKELETON_DATA_SLOTS] = {};

SettingPanel* settingObj11 = nullptr;
Injury_Board* inj_boardP1 = nullptr;
SettingPanel* settingObj12 = nullptr;
Injury_Board* inju_board = nullptr;
SettingPanel* settingObj21 = nullptr;
Main_Character* charcter = nullptr;
SettingPanel* settingObj31 = nullptr;
Injury_Board* inj_board_Lips = nullptr;
SettingPanel* settingObj32_PS = nullptr;
SettingPanel* settingObj33 = nullptr;
SettingPanel* settingObj41 = nullptr;
SettingPanel* settingObj42 = nullptr;
SettingPanel* settingObj43 = nullptr;
SettingPanel* settingObj44 = nullptr;

namespace {
// N is deduced from the array itself, so a call covers all of it, 10 flags or 25. T{} is false for
// flags and null for pointers.
template <class T, size_t N>
void clear(T (&values)[N]) {
    std::fill(std::begin(values), std::end(values), T{});
}
}  // namespace

void resetGlobals() {
    whichLevel = 1;
    var_i = 0;
    levelNo = 1;
    Runnnig_View = 0;
    CharacterNo = 1;
    clear(Eye_Finish_Tool);
    clear(Face_Finish_Tool);
    clear(Lip_Finish_Tool);
    clear(Nose_Finish_Tool);
    clear(eyebrow_Finish_Tool);
    clear(but_Finish_Tool);
    clear(EyeBallFinish);
    isIphone5 = false;
    I5_Height = 0;
    I5_Width = 0;
    BtnScaleY = 1.0f;
    music = 1;
    effects = 1;
    Yes_Open_popup = false;
    ispopupopen = false;
    ScalePixels = 100.0f;
    clear(mydata);
    // The list holds the variables' addresses, so *p writes to the globals themselves and not to
    // copies of their values.
    for (SettingPanel** p : {&settingObj11, &settingObj12, &settingObj21, &settingObj31, &settingObj32_PS,
                             &settingObj33, &settingObj41, &settingObj42, &settingObj43, &settingObj44})
        *p = nullptr;
    inj_boardP1 = nullptr;
    inju_board = nullptr;
    inj_board_Lips = nullptr;
    charcter = nullptr;
}
