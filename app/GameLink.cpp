// The game library as the executable uses it.

#include "GameLink.h"

#include <cstdio>
#include <string>

#include "App/Globals.h"
#include "App/HostRegistry.h"
#include "App/ScaleCallback.h"
#include "App/AppDelegate.h"
#include "App/SceneFactories.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "platform/SceneScaling.h"

namespace desktop::gamelink {

namespace {

// N is deduced from the array, so the loop fits its size. Entry 0 is skipped: an array {0, 1, 0,
// 1} named T gives " T=101". The leading space lets stateText() join the pieces without a
// separator.
template <size_t N>
std::string flags(const char* name, const bool (&array)[N]) {
    std::string text = std::string(" ") + name + "=";
    for (size_t i = 1; i < N; ++i) text += array[i] ? '1' : '0';
    return text;
}

}  // namespace

bool launch() {
    // What the library-load hook does on the device, then the engine's
    // "launch finished".
    nativeStartEntry(nullptr);
    AppDelegate* app = AppDelegate::getInstance();
    // A null application object counts as a failed launch.
    return app && app->onLaunchFinished();
}

void enterBackground() {
    if (AppDelegate* app = AppDelegate::getInstance()) app->onEnterBackground();
}

void enterForeground() {
    if (AppDelegate* app = AppDelegate::getInstance()) app->onEnterForeground();
}

std::string stateText() {
    // The fixed text takes 54 characters and six 32-bit numbers at most 11 each, so 121 bytes with
    // the terminator fit in 160. Count again when adding a value.
    char head[160];
    std::snprintf(head, sizeof head, "whichLevel=%d var_i=%d levelNo=%d music=%d effects=%d I5_Height=%d", whichLevel,
                  var_i, levelNo, music, effects, I5_Height);
    return head + flags("Eye_Finish_Tool", Eye_Finish_Tool) + flags("Face_Finish_Tool", Face_Finish_Tool) +
           flags("Lip_Finish_Tool", Lip_Finish_Tool) + flags("Nose_Finish_Tool", Nose_Finish_Tool) +
           flags("eyebrow_Finish_Tool", eyebrow_Finish_Tool) + flags("but_Finish_Tool", but_Finish_Tool) +
           flags("EyeBallFinish", EyeBallFinish);
}

void hostScale(const std::string& text) { Java_com_quillorn_hostkit_jni_AndroidJNI_ScaleMyView(text.c_str()); }

bool openScene(const std::string& name) {
    const NamedScene* scene = findGameScene(name);
    // The lookup comes before any change, so an unknown name leaves the level and the running
    // scene as they were.
    if (!scene) return false;
    // Set before make(), so that a scene which reads the level while it is built finds its own. An
    // entry without a positive level keeps the current one.
    if (scene->level > 0) whichLevel = scene->level;
    replaceSceneScaled(scene->make());
    // No transition ends this change, and the scene that switched input off
    // is gone with whatever would have switched it on: leave it on, as a
    // finished transition does.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    return true;
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const NamedScene& s : gameScenes()) names.push_back(s.name);
    return names;
}

std::string hostActivityClassPath() { return hostclass::ACTIVITY; }

void registerHostMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                        HostMethod fn) {
    // The registry hands over a pointer that may be null, while HostMethod takes a reference. Null
    // therefore becomes an empty string, and fn cannot tell a call without an argument from one
    // with empty text.
    HostRegistry::getInstance().registerMethod(classPath, method, signature,
                                               [fn = std::move(fn)](const std::string* argument) {
                                                   fn(argument ? *argument : std::string());
                                               });
}

// The functions DesktopHost registers capture its this pointer, so they must not be called after
// that object is destroyed.
void clearHostMethods() { HostRegistry::getInstance().clear(); }

}  // namespace desktop::gamelink
