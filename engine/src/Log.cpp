/*
 * Sends each log line to stderr and to the registered callbacks, and offers a capture object that
 * stores lines for later queries. One mutex guards the sink table, the id counter and the stderr
 * switch. It stays held while the sinks run, so a sink must not log, add or remove sinks itself.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::map<int, LogSink>& sinks() {
    static std::map<int, LogSink> s;
    return s;
}
int g_nextSink = 1;
bool g_stderr = true;
}  // namespace

void logLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (g_stderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& [id, sink] : sinks()) sink(line);
}

// Formatted text beyond 1023 bytes is cut, since vsnprintf keeps the last byte of the buffer for
// the terminator.
void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

int addLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    int id = g_nextSink++;
    sinks()[id] = std::move(sink);
    return id;
}

void removeLogSink(int id) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinks().erase(id);
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    g_stderr = on;
}

struct LogCapture::Store {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : _store(new Store) {
    Store* store = _store;
    _id = addLogSink([store](const std::string& line) {
        std::lock_guard<std::mutex> lock(store->mutex);
        store->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Deregister before deleting: removeLogSink waits for the mutex that is held during delivery,
    // so no callback can still be using the store once it returns.
    removeLogSink(_id);
    delete _store;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_store->mutex);
    return _store->lines;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_store->mutex);
    int n = 0;
    for (auto& l : _store->lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_store->mutex);
    _store->lines.clear();
}

}  // namespace engine
