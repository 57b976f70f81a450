/*
 * Turns asset names into whole files in memory, refusing what is too large for its kind, and finds
 * the folder the program may write to. A name is tried against the search paths in order, and
 * readPath checks the file it opened before reading it. Reasons for a refusal go to the caller's
 * string when one is given, otherwise to the log. The writable folder, once chosen, is kept, so a
 * later change of _applicationName does not move it, and it is created again on request if it has
 * gone.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>

#include "engine/Log.h"

#ifndef ENGINE_DEFAULT_ASSETS_DIR
#define ENGINE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {
// Lets folder and name be joined by plain concatenation. An empty string stays empty, as a slash
// alone would mean the root folder.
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
    _reportedProblem.clear();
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

// An absolute name skips the search paths; otherwise the first folder with a regular file of that
// name wins. With the error_code form a folder that cannot be looked into just does not match,
// instead of throwing.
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

std::size_t FileUtils::sizeLimit(FileKind kind) {
    constexpr std::size_t MiB = 1024 * 1024;
    switch (kind) {
    case FileKind::Picture: return 64 * MiB;  // a 4096 x 4096 picture that does not compress at all
    case FileKind::Skeleton: return 16 * MiB;
    case FileKind::Atlas: return 1 * MiB;
    case FileKind::Particles: return 4 * MiB;  // an embedded texture included
    case FileKind::Sound: return 32 * MiB;
    case FileKind::Manifest: return 4 * MiB;
    case FileKind::Script: return 32 * MiB;  // twice a day of the monkey's random input
    case FileKind::Store: return 4 * MiB;
    }
    return 0;
}

const char* FileUtils::kindName(FileKind kind) {
    switch (kind) {
    case FileKind::Picture: return "picture";
    case FileKind::Skeleton: return "skeleton";
    case FileKind::Atlas: return "atlas";
    case FileKind::Particles: return "particle file";
    case FileKind::Sound: return "sound";
    case FileKind::Manifest: return "manifest";
    case FileKind::Script: return "script";
    case FileKind::Store: return "store";
    }
    return "file";
}

namespace {

// Rounded up, so a picture one byte over its 64 MiB is reported as 65 MiB and not as the very
// limit it exceeds.
std::string megabytes(unsigned long long bytes) {
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MiB";
}

std::string tooLarge(FileKind kind, long long size) {
    std::string why = "is ";
    why += size > 0 ? megabytes((unsigned long long)size) + ", " : std::string();
    const std::string name = FileUtils::kindName(kind);
    why += name[0] == 'a' ? "larger than an " : "larger than a ";
    return why + name + " may be (" + megabytes(FileUtils::sizeLimit(kind)) + ")";
}

// Why a file with this status is not read as `kind`, or "".
std::string refusal(const struct stat& st, FileKind kind) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if ((unsigned long long)st.st_size > FileUtils::sizeLimit(kind)) return tooLarge(kind, st.st_size);
    return {};
}

// Returns false in either case, so a check can return this call directly. A caller that takes the
// reason also takes over reporting it.
bool refuse(const std::string& path, std::string reason, std::string* why) {
    if (why)
        *why = std::move(reason);
    else
        log("file \"%s\" %s; not read", path.c_str(), reason.c_str());
    return false;
}

// Call it right after the failure, before another call can change errno.
std::string withErrno(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

}  // namespace

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name, FileKind kind,
                                                                std::string* why) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        // A missing file is no refusal: no value together with an empty reason means not found,
        // and nothing is logged.
        if (why) why->clear();
        return std::nullopt;
    }
    return readPath(path, kind, why);
}

bool FileUtils::isReadable(const std::string& path, FileKind kind, std::string* why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return refuse(path, withErrno("cannot be opened"), why);
    std::string reason = refusal(st, kind);
    return reason.empty() || refuse(path, reason, why);
}

std::optional<std::vector<uint8_t>> FileUtils::readPath(const std::string& path, FileKind kind, std::string* why) {
    // Not blocking: a FIFO under an asset's name must not hang the game; it
    // is refused below like any file that is not a regular one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        refuse(path, withErrno("cannot be opened"), why);
        return std::nullopt;
    }
    struct stat st {};
    // The status comes from the open descriptor, not from the path, so what is checked is what
    // gets read even if the name passes to another file meanwhile.
    std::string reason = ::fstat(fd, &st) == 0 ? refusal(st, kind) : withErrno("cannot be read");
    const std::size_t limit = sizeLimit(kind);
    std::vector<uint8_t> bytes;
    std::size_t used = 0;
    // An allocation that fails in here must not leave the function, or the descriptor would stay
    // open.
    try {
        // Read whole, sized from the file: a byte-at-a-time stream cost more
        // than the parsing of what it read. A file that says no size (under
        // /proc) or grows is read on in whole pages (some such files read
        // in nothing else), a page past the limit at most.
        constexpr std::size_t kPage = 4096;
        if (reason.empty()) bytes.resize(std::size_t(st.st_size));
        while (reason.empty()) {
            // A full buffer does not prove the end, only a read of 0 does. A file of 10000 bytes
            // fills its buffer, gets one page more (14096), reads 0 and ends. With no size given
            // the buffer goes 4096, 8192, 16384 and on.
            if (used == bytes.size()) {
                if (used > limit) {
                    reason = tooLarge(kind, 0);
                    break;
                }
                // Doubling only past the size the file gave: at its end one
                // page shows that it ends.
                const bool pastItsSize = used > std::size_t(st.st_size) || st.st_size == 0;
                bytes.resize(std::min(limit + kPage, used + (pastItsSize ? std::max(used, kPage) : kPage)));
            }
            ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) reason = withErrno("cannot be read");
            if (n <= 0) break;
            used += size_t(n);
        }
    } catch (const std::bad_alloc&) {
        reason = "cannot be read (out of memory)";
    }
    ::close(fd);
    if (!reason.empty()) {
        refuse(path, reason, why);
        return std::nullopt;
    }
    // Drops the unread tail: the extra page, or what a file that shrank no longer had.
    bytes.resize(used);
    return bytes;
}

// Judged by the text alone, part by part: "a/../b" is refused though it would stay inside, while
// "a..b" passes since no whole part is "..".
bool FileUtils::isNameInsideSearchPaths(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name, FileKind kind,
                                                        std::string* why) const {
    auto bytes = getDataFromFile(name, kind, why);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Success means the folder is there afterwards, since create_directories returns false for one
// that already existed.
bool FileUtils::createDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

void FileUtils::setWritablePath(const std::string& dir) { _writablePath = withSlash(dir); }

// Without a home the data goes to the temp folder, which everyone shares: a
// folder of the user's own, made 0700, or nothing when someone else has it.
// Never one in the working folder, as a temp folder that is not there would
// give.
std::string FileUtils::privateTempFolder(std::string& problem) const {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec || !temp.is_absolute()) {
        problem = "HOME is not set and there is no temp folder (";
        problem += ec ? ec.message() : std::string("a relative one");
        problem += ")";
        return {};
    }
    // The result of mkdir is not looked at, as the folder may be there from an earlier run; the
    // check below decides either way.
    fs::path dir = temp / (_applicationName + "-" + std::to_string(::getuid()));
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    // lstat does not follow a link, so a link under this name is no directory and is refused. Mode
    // 0755 & 077 leaves 055 and is refused too, while 0700 leaves 0.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        problem = "HOME is not set and \"" + dir.string() + "\" is not a folder of this user's alone (mode 0700)";
        return {};
    }
    return withSlash(dir.string());
}

std::string FileUtils::getWritablePath(std::string* problem) {
    std::string why;
    std::string path = _writablePath;
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg == '/')
            path = withSlash(std::string(xdg) + "/" + _applicationName);
        else if (home && *home)
            path = withSlash(std::string(home) + "/.local/share/" + _applicationName);
        else
            path = privateTempFolder(why);
        // Kept even when creating it fails below, so the next call tries the same folder again. An
        // empty path makes the next call choose anew.
        _writablePath = path;
    }
    if (!path.empty() && !createDirectories(path)) {
        why = "cannot create the data directory \"" + path + "\"";
        path.clear();
    }
    // A caller that passes `problem` gets the reason each time; without it, a reason is logged
    // only when it differs from the last one.
    if (problem)
        *problem = why;
    else if (!why.empty() && why != _reportedProblem)
        logLine("no private data folder: " + why + "; nothing is kept");
    if (!why.empty()) _reportedProblem = why;
    return path;
}

}  // namespace engine
