/*
 * Registers a recording function for each entry of a fixed method table and keeps the calls in the
 * order they arrive. The constructor and the destructor walk the same table, so a method added
 * there is both offered and taken away again. The readers work on copies of the list, taken under
 * the mutex that also guards recording.
 */
#include "App/RecordingHost.h"

#include "App/HostRegistry.h"

const std::vector<RecordingHost::Entry>& RecordingHost::contract() {
    using namespace hostclass;
    using namespace hostsig;
    static const std::vector<Entry> entries = {
        {ACTIVITY, "getInstance", NO_ARGUMENTS},
        {ACTIVITY, "showMore", NO_ARGUMENTS},
        {ACTIVITY, "hideMore", NO_ARGUMENTS},
        {ACTIVITY, "mainScreenTrue", NO_ARGUMENTS},
        {ACTIVITY, "mainScreenFalse", NO_ARGUMENTS},
        {PROMOTION, "showInterstitialAd", NO_ARGUMENTS},
        {BRIDGE, "taskbarRemoveCallback", NO_ARGUMENTS},
        {ANALYTICS, "setTrackerWithTrackingId", STRING_ARGUMENT},
        {ANALYTICS, "sendScreen", STRING_ARGUMENT},
    };
    return entries;
}

RecordingHost::RecordingHost() {
    for (const Entry& entry : contract()) {
        // The function holds this, so it must be unregistered before the object is gone. Keys are
        // shared by all recording hosts: a second one takes over the first one's methods, and
        // destroying either removes them.
        HostRegistry::getInstance().registerMethod(entry.classPath, entry.method, entry.signature,
                                                   [this, entry](const std::string* argument) { record(entry, argument); });
    }
}

RecordingHost::~RecordingHost() {
    for (const Entry& entry : contract())
        HostRegistry::getInstance().unregisterMethod(entry.classPath, entry.method, entry.signature);
}

void RecordingHost::record(const Entry& entry, const std::string* argument) {
    std::lock_guard<std::mutex> lock(_mutex);
    // hasArgument keeps a null argument apart from an empty text: callNames gives "sendScreen" for
    // the first and "sendScreen()" for the second.
    Call call{entry.classPath, entry.method, entry.signature, argument != nullptr, argument ? *argument : ""};
    _calls.push_back(std::move(call));
}

std::vector<RecordingHost::Call> RecordingHost::calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<std::string> RecordingHost::callNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls())
        names.push_back(call.hasArgument ? call.method + "(" + call.argument + ")" : call.method);
    return names;
}

int RecordingHost::count(const std::string& method) const {
    int n = 0;
    // Compares the method name alone, so equal names in different classes count together.
    for (const Call& call : calls()) n += call.method == method;
    return n;
}

void RecordingHost::clearCalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}
