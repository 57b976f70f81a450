#pragma once
// The game's process-wide state: plain globals that outlive scenes. None is
// persisted; every process starts from the values in Globals.cpp. All of
// them are read and written on the engine's main thread only.

namespace engine {
class SkeletonData;
}
class SettingPanel;
class Injury_Board;
class Main_Character;

// Level and navigation.
extern int whichLevel;    // the current level, 1..9
extern int var_i;         // the level list's icon index
extern int levelNo;       // the level list's page, 1 or 2
extern int Runnnig_View;  // body part in view: 1 eye, 2 face, 3 lips, 4 nose
extern int CharacterNo;   // the patient variant in picture names

// Task flags, indexed from 1 (entry 0 is never used).
extern bool Eye_Finish_Tool[10];
extern bool Face_Finish_Tool[10];
extern bool Lip_Finish_Tool[10];
extern bool Nose_Finish_Tool[15];
extern bool eyebrow_Finish_Tool[10];
extern bool but_Finish_Tool[15];
extern bool EyeBallFinish[25];

// Tall-screen layout.
extern bool isIphone5;
extern int I5_Height;
extern int I5_Width;
extern float BtnScaleY;

// The title screen's sound switches (1 on, 0 off).
extern int music;
extern int effects;

// Popup flags of the own boards of levels 5 and 6.
extern bool Yes_Open_popup;
extern bool ispopupopen;

// The host's banner squeeze, as a percentage of the screen height.
extern float ScalePixels;

// The skeleton-data cache's slots; slot 0 stays empty.
inline constexpr int SKELETON_DATA_SLOTS = 200;
extern engine::SkeletonData* mydata[SKELETON_DATA_SLOTS];

// Shared layers of the running scene; valid only while that scene lives.
extern SettingPanel* settingObj11;
extern Injury_Board* inj_boardP1;
extern SettingPanel* settingObj12;
extern Injury_Board* inju_board;
extern SettingPanel* settingObj21;
extern Main_Character* charcter;
extern SettingPanel* settingObj31;
extern Injury_Board* inj_board_Lips;
extern SettingPanel* settingObj32_PS;
extern SettingPanel* settingObj33;
extern SettingPanel* settingObj41;
extern SettingPanel* settingObj42;
extern SettingPanel* settingObj43;
extern SettingPanel* settingObj44;

// Back to the values a fresh process starts with (tests, relaunch). The
// cache's slots are only forgotten here: the cache owns what they point at.
void resetGlobals();
