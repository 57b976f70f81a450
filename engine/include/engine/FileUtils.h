#pragma once
// Where files come from and where the game may write. Read-only files are
// looked up by name in a list of search paths (the assets folder by default);
// the writable directory holds what the game keeps across runs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a file is to the game, for the size it may have.
enum class FileKind { Picture, Skeleton, Atlas, Particles, Sound, Manifest, Script, Store };

class FileUtils {
public:
    static FileUtils& getInstance();

    // Search paths, tried in order. The default is the assets folder.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The path of `name` in the first search path that has it, or "" when
    // none does. Absolute names are taken as they stand.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Every read is of one kind and refused past its kind's size, far above
    // the largest real file of that kind: a sparse or endless file must not
    // take the machine's memory.
    static std::size_t sizeLimit(FileKind kind);
    static const char* kindName(FileKind kind);
    // The whole file, or nothing when it cannot be found or read, is not a
    // regular file or is larger than its kind may be. Why is put in `why`
    // when given, else logged; a name no search path has leaves it empty
    // and logs nothing.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name, FileKind kind,
                                                        std::string* why = nullptr) const;
    std::optional<std::string> getStringFromFile(const std::string& name, FileKind kind,
                                                 std::string* why = nullptr) const;
    // A file at a path already found (not looked up again).
    static std::optional<std::vector<uint8_t>> readPath(const std::string& path, FileKind kind,
                                                        std::string* why = nullptr);
    // Whether a file that is handed on by its path (a sound the mixer opens
    // itself) could be read as its kind: regular and not too big. Says why
    // as readPath does.
    static bool isReadable(const std::string& path, FileKind kind, std::string* why = nullptr);
    // Whether a name read from an asset file stays inside the search paths:
    // relative, without "..".
    static bool isNameInsideSearchPaths(const std::string& name);

    // The writable directory, ending in '/', created when first asked for:
    // $XDG_DATA_HOME/<application>, else ~/.local/share/<application>,
    // else <temp>/<application>-<uid> (the user's alone), unless set. ""
    // when there is none of those to be had or it cannot be made; then
    // `problem`, when given, says why, else that is logged (once a folder).
    std::string getWritablePath(std::string* problem = nullptr);
    void setWritablePath(const std::string& dir);
    // The folder name under the data home; the program names itself.
    void setApplicationName(const std::string& name) { _applicationName = name; }

    // Back to the defaults (tests).
    void reset();

    static std::string defaultAssetsPath();
    static bool createDirectories(const std::string& dir);

private:
    FileUtils();
    std::string privateTempFolder(std::string& problem) const;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::string _reportedProblem;  // the last one logged
    std::string _applicationName = "app";
};

}  // namespace engine
