#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

#ifndef ENGINE_DEFAULT_ASSETS_DIR
#define ENGINE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    _searchPaths = {withSlash(defaultAssetsPath())};
    _writablePath.clear();
    _applicationName = "app";
}

std::string FileUtils::defaultAssetsPath() { return ENGINE_DEFAULT_ASSETS_DIR; }

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    _searchPaths.clear();
    for (auto& p : paths) _searchPaths.push_back(withSlash(std::move(p)));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withSlash(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), p);
    else
        _searchPaths.push_back(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : std::string();
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir + name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readPath(path);
}

std::optional<std::vector<uint8_t>> FileUtils::readPath(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    // Read whole, sized from the file: a byte-at-a-time stream cost more than
    // the parsing of what it read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::vector<uint8_t> bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.resize(size_t(st.st_size));
    size_t used = 0;
    for (;;) {
        // Into the buffer as big as the file said; if it grew, or has no
        // size, room for more.
        if (used == bytes.size()) bytes.resize(used + 4096);
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += size_t(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

bool FileUtils::isNameInsideSearchPaths(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto bytes = getDataFromFile(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::createDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

void FileUtils::setWritablePath(const std::string& dir) { _writablePath = withSlash(dir); }

// Without a home the data goes to the temp folder, which everyone shares: a
// folder of the user's own, made 0700, or nothing when someone else has it.
std::string FileUtils::privateTempFolder() const {
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) / (_applicationName + "-" + std::to_string(::getuid()));
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        log("no private data folder: \"%s\" is not a folder of this user's alone (mode 0700); nothing is kept",
            dir.c_str());
        return {};
    }
    return withSlash(dir.string());
}

std::string FileUtils::getWritablePath() {
    if (_writablePath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg == '/')
            _writablePath = withSlash(std::string(xdg) + "/" + _applicationName);
        else if (home && *home)
            _writablePath = withSlash(std::string(home) + "/.local/share/" + _applicationName);
        else
            _writablePath = privateTempFolder();
        if (_writablePath.empty()) return {};
    }
    if (!createDirectories(_writablePath)) log("cannot create the writable directory \"%s\"", _writablePath.c_str());
    return _writablePath;
}

}  // namespace engine
