#pragma once
// The run's event trace: one line per event, "<time> <kind> <detail>", the
// time in seconds of the game clock with three decimals. Lines are kept in
// memory for the script's expectations and, when an output is set, written
// out at once. Thread-safe: log lines can come from a host thread. Such a
// line is held until the thread that made the trace writes or flushes, and
// stamped then: the game clock is only read on the main thread.

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace desktop {

class Trace {
public:
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // "-" is standard output. False (with `error` set) when it cannot be opened.
    bool open(const std::string& path, std::string& error);
    void setClock(std::function<double()> clock);

    void write(const std::string& kind, const std::string& detail = {});
    // Writes the lines other threads left (main thread; each frame).
    void flushPending();

    // Whether a line could not be written out; then `error` says why.
    bool failed() const;
    std::string error() const;

    // Keep the lines since the last mark for containsSinceMark (scripts).
    void setKeepLines(bool keep);
    // Whether a line written since the last mark contains `text`; then sets
    // the mark at the end of the trace.
    bool containsSinceMark(const std::string& text);

    static std::string formatNumber(double value);

private:
    void writeLine(const std::string& kind, const std::string& detail);
    mutable std::mutex _mutex;
    std::thread::id _owner;
    std::vector<std::pair<std::string, std::string>> _pending;
    std::string _error;
    std::string _name;  // the file, for the error
    std::function<double()> _clock;
    std::FILE* _out = nullptr;
    bool _ownsOut = false;
    bool _keep = false;
    std::vector<std::string> _sinceMark;
};

}  // namespace desktop
