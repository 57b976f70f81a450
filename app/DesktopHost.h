#pragma once
// The desktop stand-in for the host application. It answers every static
// method the game calls into the host: one log line and one trace line per
// call, analytics screen views appended to a local file in the writable
// directory (nothing goes over the network), and the title screen's back-key
// hand-over ("getInstance") taken as the player quitting the game.

#include <functional>
#include <string>

namespace desktop {

class Trace;

class DesktopHost {
public:
    using Method = std::function<void(const std::string& argument)>;
    // Registers one host method under (class path, method name, signature).
    using Registrar = std::function<void(const std::string& classPath, const std::string& method,
                                         const std::string& signature, Method method_)>;

    static constexpr const char* kAnalyticsFileName = "analytics_screens.txt";

    // `writableDir` ends in '/'. `clock` gives the game time for the
    // analytics lines; `trace` may be null.
    DesktopHost(std::string writableDir, std::function<double()> clock, Trace* trace);

    // Every method of the bridge table; `activityClassPath` is the host
    // activity's class path as the game calls it.
    void registerAll(const Registrar& registrar, const std::string& activityClassPath);

    bool quitRequested() const { return _quit; }
    const std::string& trackingId() const { return _trackingId; }
    std::string analyticsFilePath() const { return _dir + kAnalyticsFileName; }
    int callCount() const { return _calls; }

private:
    void called(const std::string& method, const std::string& argument, bool withArgument);
    void sendScreen(const std::string& screen);
    std::string _dir;
    std::function<double()> _clock;
    Trace* _trace;
    std::string _trackingId;
    bool _quit = false;
    int _calls = 0;
};

}  // namespace desktop
