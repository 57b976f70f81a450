#pragma once
// Everything the executable needs of the game library, in one place: the
// launch, background and foreground handlers, the host bridge's registry,
// the host's scale callback and a text view of the shared state.

#include <functional>
#include <string>
#include <vector>

namespace desktop::gamelink {

// Creates the one application object and runs its launch handler; false
// when the launch failed.
bool launch();
void enterBackground();
void enterForeground();

// The host's scale callback with `text`; may be called from any thread.
void hostScale(const std::string& text);

// "whichLevel=1 var_i=0 ... Eye_Finish_Tool=000000000 ..." (flag arrays
// from entry 1).
std::string stateText();

// Replaces the running scene with the game's scene of that name (setting
// the level it belongs to), without a transition, and leaves input on as a
// finished transition would; false for an unknown name.
bool openScene(const std::string& name);
// The names openScene knows, in play order.
std::vector<std::string> sceneNames();

// The host activity's class path, as the game calls it.
std::string hostActivityClassPath();
using HostMethod = std::function<void(const std::string& argument)>;
void registerHostMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                        HostMethod fn);
// Drops every registered host method (before the host goes away).
void clearHostMethods();

}  // namespace desktop::gamelink
