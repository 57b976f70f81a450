#pragma once
// A host for tests: offers every static method the game calls (the host
// activity's, the promotion activity's, the bridge's and the analytics
// class's) and records each call in order. It registers itself when made
// and takes its methods away when it goes. For an empty host, clear the
// registry instead.

#include <mutex>
#include <string>
#include <vector>

class RecordingHost {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        bool hasArgument = false;
        std::string argument;
    };

    RecordingHost();
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    std::vector<Call> calls() const;
    // Method names in call order, "name(argument)" for string methods.
    std::vector<std::string> callNames() const;
    int count(const std::string& method) const;
    void clearCalls();

    struct Entry {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    // Every method of the host contract.
    static const std::vector<Entry>& contract();

private:
    void record(const Entry& entry, const std::string* argument);
    mutable std::mutex _mutex;
    std::vector<Call> _calls;
};
