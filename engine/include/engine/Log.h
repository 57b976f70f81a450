#pragma once
// The engine log. Every line goes to the registered sinks (the trace, test
// captures) and, unless switched off, to standard error. Thread-safe: the
// host's scale callback logs from its own thread.

#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

using LogSink = std::function<void(const std::string&)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);
void setLogToStderr(bool on);

// Collects log lines for as long as it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    void clear();

private:
    int _id;
    struct Store;
    Store* _store;
};

}  // namespace engine
