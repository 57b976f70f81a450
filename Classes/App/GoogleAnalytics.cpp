/*
 * Passes the tracker id and screen names to the host's analytics class through the host registry.
 * Both wrappers go through a bridge function into callAnalytics, which makes the call and logs
 * when the method is not registered. The caller gets no result either way.
 */
#include "App/GoogleAnalytics.h"

#include "App/HostRegistry.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";

void callAnalytics(const char* method, const char* text) {
    // Building a std::string from null is undefined, so a null text is sent as an empty one.
    const std::string argument = text ? text : "";
    if (!HostRegistry::getInstance().callStaticVoid(hostclass::ANALYTICS, method, hostsig::STRING_ARGUMENT,
                                                    &argument))
        logTagged(kTag, "Failed to find static method of %s", method);
}
}  // namespace

void Java_org_hostkit_lib_HostkitGoogleAnalytics_setTrackerWithTrackingIdJni(const char* trackingId) {
    callAnalytics("setTrackerWithTrackingId", trackingId);
}

void Java_org_hostkit_lib_HostkitGoogleAnalytics_sendScreenJni(const char* screenName) {
    logTagged(kTag, "called");
    callAnalytics("sendScreen", screenName);
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    Java_org_hostkit_lib_HostkitGoogleAnalytics_setTrackerWithTrackingIdJni(trackingId.c_str());
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    Java_org_hostkit_lib_HostkitGoogleAnalytics_sendScreenJni(screenName.c_str());
}
