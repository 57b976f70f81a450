#include "DesktopHost.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "Trace.h"
#include "engine/Log.h"

namespace desktop {

namespace {
constexpr const char* kNoArguments = "()V";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";
constexpr const char* kPromotionActivity = "org/hostkit/lib/TavActivity";
constexpr const char* kBridgeClass = "com/quillorn/hostkit/jni/AndroidJNI";
constexpr const char* kAnalyticsClass = "org/hostkit/lib/HostkitGoogleAnalytics";
}  // namespace

DesktopHost::DesktopHost(std::string writableDir, std::function<double()> clock, Trace* trace)
    : _dir(std::move(writableDir)), _clock(std::move(clock)), _trace(trace) {
    if (!_dir.empty() && _dir.back() != '/') _dir += '/';
}

void DesktopHost::registerAll(const Registrar& registrar, const std::string& activityClassPath) {
    auto plain = [&](const std::string& classPath, const std::string& name, std::function<void()> extra = {}) {
        registrar(classPath, name, kNoArguments, [this, name, extra](const std::string&) {
            called(name, {}, false);
            if (extra) extra();
        });
    };
    plain(activityClassPath, "getInstance", [this] {
        // The back key on the title screen: on the device the host leaves the
        // game; here the player has quit.
        engine::log("Desktop host: the player left the game");
        _quit = true;
    });
    plain(activityClassPath, "showMore");
    plain(activityClassPath, "hideMore");
    plain(activityClassPath, "mainScreenTrue");
    plain(activityClassPath, "mainScreenFalse");
    plain(kPromotionActivity, "showInterstitialAd");
    plain(kBridgeClass, "taskbarRemoveCallback");
    registrar(kAnalyticsClass, "setTrackerWithTrackingId", kStringArgument, [this](const std::string& id) {
        called("setTrackerWithTrackingId", id, true);
        _trackingId = id;
    });
    registrar(kAnalyticsClass, "sendScreen", kStringArgument, [this](const std::string& screen) {
        called("sendScreen", screen, true);
        sendScreen(screen);
    });
}

void DesktopHost::called(const std::string& method, const std::string& argument, bool withArgument) {
    ++_calls;
    if (withArgument)
        engine::log("Desktop host: %s(\"%s\")", method.c_str(), argument.c_str());
    else
        engine::log("Desktop host: %s()", method.c_str());
    if (_trace) _trace->write("host", withArgument ? method + " " + argument : method);
}

void DesktopHost::sendScreen(const std::string& screen) {
    std::string path = analyticsFilePath();
    // Appended only to a regular file of our own: a link or a pipe planted
    // under its name in the data folder is neither followed nor waited on.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        engine::log("Desktop host: cannot append the screen view to \"%s\"", path.c_str());
        return;
    }
    // Game time, tracker, screen: repeatable runs give repeatable files.
    std::fprintf(f, "%.3f\t%s\t%s\n", _clock ? _clock() : 0.0, _trackingId.c_str(), screen.c_str());
    std::fclose(f);
}

}  // namespace desktop
