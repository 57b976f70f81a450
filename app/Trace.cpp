#include "Trace.h"

#include <cerrno>
#include <cstring>

namespace desktop {

Trace::Trace() = default;

Trace::~Trace() {
    if (_ownsOut && _out) std::fclose(_out);
}

bool Trace::open(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(_mutex);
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

void Trace::setClock(std::function<double()> clock) {
    std::lock_guard<std::mutex> lock(_mutex);
    _clock = std::move(clock);
}

void Trace::write(const std::string& kind, const std::string& detail) {
    std::lock_guard<std::mutex> lock(_mutex);
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", _clock ? _clock() : 0.0);
    std::string line = std::string(time) + " " + kind;
    if (!detail.empty()) line += " " + detail;
    // One event, one line: a stray newline in a detail must not split it.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (_keep) _sinceMark.push_back(line);
    if (_out) {
        std::fputs(line.c_str(), _out);
        std::fputc('\n', _out);
        std::fflush(_out);
    }
}

void Trace::setKeepLines(bool keep) {
    std::lock_guard<std::mutex> lock(_mutex);
    _keep = keep;
    if (!keep) _sinceMark.clear();
}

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

std::string Trace::formatNumber(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace desktop
