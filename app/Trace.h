#pragma once
// The run's event trace: one line per event, "<time> <kind> <detail>", the
// time in seconds of the game clock with three decimals. Lines are kept in
// memory for the script's expectations and, when an output is set, written
// out at once. Thread-safe: log lines can come from a host thread.

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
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

    // Keep the lines since the last mark for containsSinceMark (scripts).
    void setKeepLines(bool keep);
    // Whether a line written since the last mark contains `text`; then sets
    // the mark at the end of the trace.
    bool containsSinceMark(const std::string& text);

    static std::string formatNumber(double value);

private:
    mutable std::mutex _mutex;
    std::function<double()> _clock;
    std::FILE* _out = nullptr;
    bool _ownsOut = false;
    bool _keep = false;
    std::vector<std::string> _sinceMark;
};

}  // namespace desktop
