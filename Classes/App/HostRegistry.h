#pragma once
// The host application's static methods, as the game finds them: by class
// path, method name and signature (JNI notation), looked up at the moment of
// each call. The host (the desktop stand-in, a test's recording host)
// registers what it offers; a call to anything not registered is "not found".
//
// Tagged diagnostics are engine log lines of the form "<tag>: <text>", for
// example "GoogleAnalyticsJni: Failed to find static method of sendScreen".

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

// The host classes the game calls into.
namespace hostclass {
// The host activity: back-key hand-over and the promotion calls. Its path is
// the host's configuration; this is ours.
inline constexpr const char* ACTIVITY = "org/hostkit/lib/HostkitActivity";
inline constexpr const char* PROMOTION = "org/hostkit/lib/TavActivity";
inline constexpr const char* BRIDGE = "com/quillorn/hostkit/jni/AndroidJNI";
inline constexpr const char* ANALYTICS = "org/hostkit/lib/HostkitGoogleAnalytics";
}  // namespace hostclass

namespace hostsig {
inline constexpr const char* NO_ARGUMENTS = "()V";
inline constexpr const char* STRING_ARGUMENT = "(Ljava/lang/String;)V";
}  // namespace hostsig

class HostRegistry {
public:
    // The argument is null for "()V" methods and the text for string ones.
    using Method = std::function<void(const std::string* argument)>;

    static HostRegistry& getInstance();

    // Replaces a method registered under the same key; an empty function
    // removes it.
    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        Method method);
    void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;
    // Forgets every method: an empty host.
    void clear();

    // Calls the method when it is registered; false when it is not found.
    // The method runs outside the registry's lock, so it may register or call.
    bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                        const std::string* argument = nullptr) const;

private:
    HostRegistry() = default;
    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex _mutex;
    std::map<Key, Method> _methods;
};

// "<tag>: <formatted text>" through the engine log.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
