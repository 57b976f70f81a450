/*
 * Collects events from several threads into one ordered stream of stamped lines. The thread that
 * constructs the object owns it: its writes are formatted at once, while those of other threads
 * wait in a queue that the owner empties. A finished line goes to the kept list, the output or
 * both. One mutex guards the shared state, and writeLine expects it to be held already.
 */
#include "Trace.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace desktop {

Trace::Trace() : _owner(std::this_thread::get_id()) {}

// Standard output is only borrowed, so it stays open.
Trace::~Trace() {
    if (_ownsOut && _out) std::fclose(_out);
}

bool Trace::open(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(_mutex);
    _name = path == "-" ? "standard output" : "\"" + path + "\"";
    if (path == "-") {
        _out = stdout;
        _ownsOut = false;
        return true;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write the trace file \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    _out = f;
    _ownsOut = true;
    return true;
}

// The clock is called with the mutex held, which is not recursive: a clock that wrote to this
// trace would deadlock.
void Trace::setClock(std::function<double()> clock) {
    std::lock_guard<std::mutex> lock(_mutex);
    _clock = std::move(clock);
}

void Trace::write(const std::string& kind, const std::string& detail) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (std::this_thread::get_id() != _owner) {
        _pending.emplace_back(kind, detail);
        return;
    }
    // Queued lines go first, so they stay ahead of an event the owner reports after them.
    for (const auto& [k, d] : _pending) writeLine(k, d);
    _pending.clear();
    writeLine(kind, detail);
}

void Trace::flushPending() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (std::this_thread::get_id() != _owner) return;
    for (const auto& [k, d] : _pending) writeLine(k, d);
    _pending.clear();
}

bool Trace::failed() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_error.empty();
}

std::string Trace::error() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _error;
}

void Trace::writeLine(const std::string& kind, const std::string& detail) {
    // As "%.3f" would print it (to_chars with a precision is specified so),
    // for a fraction of snprintf's cost: every trace line has one.
    const double now = _clock ? _clock() : 0.0;
    char time[32];
    // to_chars writes no terminator, so the text is taken up to `end`. A time of 1.5 becomes
    // "1.500".
    const auto [end, ec] = std::to_chars(time, time + sizeof time - 1, now, std::chars_format::fixed, 3);
    std::string line;
    if (ec == std::errc()) {
        line.assign(time, end);
    } else {
        std::snprintf(time, sizeof time, "%.3f", now);  // too long to fit: cut as before
        line = time;
    }
    line += ' ';
    line += kind;
    if (!detail.empty()) line += " " + detail;
    // One event, one line: a stray newline in a detail must not split it.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // Keeping comes before output and does not depend on it, so expectations work without a trace
    // file.
    if (_keep) _sinceMark.push_back(line);
    // After the first failure nothing more is written out, and `_error` keeps the first cause.
    if (_out && _error.empty()) {
        // Cleared so that an old errno is not reported as the cause; if the failed call sets none,
        // EIO stands in.
        errno = 0;
        if (std::fputs(line.c_str(), _out) < 0 || std::fputc('\n', _out) == EOF || std::fflush(_out) != 0)
            _error = "cannot write the trace " + _name + ": " + std::strerror(errno ? errno : EIO);
    }
}

void Trace::setKeepLines(bool keep) {
    std::lock_guard<std::mutex> lock(_mutex);
    _keep = keep;
    if (!keep) _sinceMark.clear();
}

// The lines are dropped whether or not the text was found.
bool Trace::containsSinceMark(const std::string& text) {
    std::lock_guard<std::mutex> lock(_mutex);
    bool found = false;
    for (const std::string& line : _sinceMark) {
        if (line.find(text) != std::string::npos) {
            found = true;
            break;
        }
    }
    _sinceMark.clear();
    return found;
}

// "%g" keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1 gives "1".
std::string Trace::formatNumber(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace desktop
