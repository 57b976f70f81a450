#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "JsonDepth.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace engine {

namespace {

// The shortest text that reads back as the same float, so the file stays
// readable ("0.75", not "0.75000000000000000").
std::string floatText(float value) {
    char buffer[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

std::string tempPrefix(const std::string& path) { return fs::path(path).filename().string() + ".tmp."; }

// A temp file is "<store>.tmp.<pid>"; only one whose writer is gone is a
// leftover (another game on the same folder may be mid-flush).
bool ownerIsGone(const std::string& fileName, const std::string& prefix) {
    const std::string digits = fileName.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return true;
    const pid_t pid = pid_t(std::stol(digits));
    if (pid == ::getpid()) return true;  // ours, from an earlier life of this pid: we are not flushing now
    return pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
}

int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

struct KeyValueStore::Values {
    Json object = Json::object();

    // Same type and value; whole numbers read back from the file may come
    // as unsigned, which is no change.
    static bool same(const Json& a, const Json& b) {
        if (a.is_number_integer() && b.is_number_integer()) return a.get<long long>() == b.get<long long>();
        return a.type() == b.type() && a == b;
    }

    bool assign(const std::string& key, Json value) {
        auto it = object.find(key);
        if (it != object.end() && same(*it, value)) return false;
        object[key] = std::move(value);
        return true;
    }
    const Json* find(const std::string& key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
};

KeyValueStore& KeyValueStore::getInstance() {
    // Without a data folder the values live in memory only: never a store
    // in the working folder.
    static KeyValueStore instance([] {
        const std::string dir = FileUtils::getInstance().getWritablePath();
        return dir.empty() ? std::string() : dir + kFileName;
    }());
    return instance;
}

KeyValueStore::KeyValueStore(std::string filePath) : _values(std::make_unique<Values>()) { open(filePath); }

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::open(const std::string& filePath) {
    _path = filePath;
    _values->object = Json::object();
    _dirty = false;
    load();
}

void KeyValueStore::load() {
    fs::path path(_path);
    std::error_code ec;
    // Leftovers of a flush that was cut short; the real file is untouched.
    if (path.has_parent_path() && fs::is_directory(path.parent_path(), ec)) {
        std::string prefix = tempPrefix(_path);
        for (auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && ownerIsGone(name, prefix)) fs::remove(entry.path(), ec);
        }
    }
    if (_path.empty() || !fs::exists(fs::symlink_status(path, ec))) return;  // first run
    // Only a regular file of a store's size is read: a FIFO, a device or a
    // sparse giant is set aside at once like a corrupt one.
    std::string text;
    std::string problem;
    if (auto bytes = FileUtils::readPath(_path, FileKind::Store, &problem))
        text.assign(bytes->begin(), bytes->end());
    if (problem.empty()) {
        // Writing a deeply nested value back would overflow the stack.
        if (jsonNestsDeeperThan(text)) {
            problem = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        } else {
            Json parsed = Json::parse(text, nullptr, false);
            if (!parsed.is_discarded() && parsed.is_object()) {
                _values->object = std::move(parsed);
                return;
            }
            problem = "cannot be parsed";
        }
    }
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = _path + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = _path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(_path, aside, ec);
    if (ec)
        log("key-value store \"%s\" %s and cannot be moved aside (%s); starting empty", _path.c_str(),
            problem.c_str(), ec.message().c_str());
    else
        log("key-value store \"%s\" %s; moved aside to \"%s\", starting empty", _path.c_str(), problem.c_str(),
            aside.c_str());
}

bool KeyValueStore::hasKey(const std::string& key) const { return _values->find(key) != nullptr; }

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Json* v = _values->find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    if (v->is_string()) return v->get_ref<const std::string&>() == "true" || v->get_ref<const std::string&>() == "1";
    return defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Json* v = _values->find(key);
    if (!v) return defaultValue;
    if (v->is_number_unsigned()) return int(std::min<unsigned long long>(v->get<unsigned long long>(), 2147483647ull));
    if (v->is_number_integer()) return int(std::clamp<long long>(v->get<long long>(), -2147483648ll, 2147483647ll));
    if (v->is_number()) return clampToInt(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) return int(std::clamp(std::strtoll(v->get_ref<const std::string&>().c_str(), nullptr, 10),
                                              -2147483648ll, 2147483647ll));
    return defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const Json* v = _values->find(key);
    if (!v) return defaultValue;
    if (v->is_number()) return float(std::clamp(v->get<double>(), -double(FLT_MAX), double(FLT_MAX)));
    if (v->is_boolean()) return v->get<bool>() ? 1.f : 0.f;
    if (v->is_string()) return std::strtof(v->get_ref<const std::string&>().c_str(), nullptr);
    return defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Json* v = _values->find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    if (v->is_number_integer()) return std::to_string(v->get<long long>());
    if (v->is_number()) return floatText(float(std::clamp(v->get<double>(), -double(FLT_MAX), double(FLT_MAX))));
    return defaultValue;
}

void KeyValueStore::committed(const std::string& key, const std::string& valueText, bool changed) {
    if (changed) _dirty = true;
    if (_observer) _observer(key, valueText);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    committed(key, value ? "true" : "false", _values->assign(key, value));
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    committed(key, std::to_string(value), _values->assign(key, value));
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    // Stored as the double its short text reads as, so the file shows "0.1".
    std::string text = floatText(value);
    double stored = std::strtod(text.c_str(), nullptr);
    if (float(stored) != value) stored = double(value);
    committed(key, text, _values->assign(key, stored));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    committed(key, value, _values->assign(key, value));
}

void KeyValueStore::removeKey(const std::string& key) {
    if (_values->object.erase(key) > 0) _dirty = true;
}

bool KeyValueStore::failed(const std::string& line) {
    ++_failedFlushes;
    _lastFailure = line;
    // Every flush of a full disk fails alike: said once, counted after.
    if (line != _reportedFailure) {
        logLine(line + "; the values stay in memory and the game plays on");
        _reportedFailure = line;
    }
    return false;
}

bool KeyValueStore::flush() {
    if (!_dirty) return true;
    ++_flushes;
    if (_path.empty()) return failed("key-value store: no data folder, nothing is saved");
    fs::path path(_path);
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!FileUtils::createDirectories(dir.string())) return failed("key-value store: cannot create \"" + dir.string() + "\"");
    // Bytes that are not UTF-8 become U+FFFD rather than ending the game.
    std::string text = _values->object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string temp = (dir / (tempPrefix(_path) + std::to_string(::getpid()))).string();

    // A fresh file of our own: whatever has the name (a link planted there,
    // a leftover of this pid's earlier life) is removed, never written through.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0) return failed("key-value store: cannot write \"" + temp + "\": " + std::strerror(errno));
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), _path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed("key-value store: flush to \"" + _path + "\" failed: " + std::strerror(err));
    }
    // Make the rename itself durable.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    _dirty = false;
    ++_writes;
    _reportedFailure.clear();
    return true;
}

}  // namespace engine
