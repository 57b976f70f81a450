#pragma once
// Screen views and the tracker id, passed to the host's analytics class.

#include <string>

class GoogleAnalytics {
public:
    GoogleAnalytics() = delete;
    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void sendScreen(const std::string& screenName);
};

// The bridge functions behind the two wrappers; they make the host call and
// log under the tag "GoogleAnalyticsJni" when the host lacks the method.
void Java_org_hostkit_lib_HostkitGoogleAnalytics_setTrackerWithTrackingIdJni(const char* trackingId);
void Java_org_hostkit_lib_HostkitGoogleAnalytics_sendScreenJni(const char* screenName);
