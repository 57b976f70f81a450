#include "engine/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

#ifndef LUMAVEIL_DEFAULT_ASSETS
#define LUMAVEIL_DEFAULT_ASSETS "assets"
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

std::string FileUtils::defaultAssetsPath() { return LUMAVEIL_DEFAULT_ASSETS; }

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
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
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

std::string FileUtils::getWritablePath() {
    if (_writablePath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg == '/')
            _writablePath = withSlash(std::string(xdg) + "/" + _applicationName);
        else if (home && *home)
            _writablePath = withSlash(std::string(home) + "/.local/share/" + _applicationName);
        else
            _writablePath = withSlash((fs::temp_directory_path() / _applicationName).string());
    }
    if (!createDirectories(_writablePath)) log("cannot create the writable directory \"%s\"", _writablePath.c_str());
    return _writablePath;
}

}  // namespace engine
