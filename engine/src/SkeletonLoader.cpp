/*
 * Turns a pair of skeleton and atlas files into shared assets. Both texts are read through a
 * replaceable reader, compared with the results already kept, and parsed only when no kept entry
 * matches. The atlas is built before the skeleton, which is parsed against it. The reader, the
 * loader and the kept results are process-wide state with no locking here.
 */
#include "engine/SkeletonLoader.h"

#include <cstring>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

#ifndef ENGINE_DEFAULT_ASSETS_DIR
#define ENGINE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

bool readWholeFile(const std::string& path, FileKind kind, std::string& contents, std::string& why) {
    auto bytes = FileUtils::readPath(path, kind, &why);
    if (!bytes) return false;
    contents.assign(bytes->begin(), bytes->end());
    return true;
}

bool defaultReader(const std::string& path, FileKind kind, std::string& contents, std::string& why) {
    // The reason stays as the caller passed it, so the logged message may end without one.
    if (path.empty()) return false;
    if (readWholeFile(path, kind, contents, why)) return true;
    if (path[0] == '/') return false;
    // The second attempt may overwrite the reason, so the first one is set aside for the choice
    // below.
    std::string first = why;
    if (readWholeFile(std::string(ENGINE_DEFAULT_ASSETS_DIR) + "/" + path, kind, contents, why)) return true;
    // The path as given had it, but could not use it: say that.
    if (first.rfind("cannot be opened", 0) != 0) why = first;
    return false;
}

SkeletonFileReader& currentReader() {
    // Being local to the function, the reader is constructed on first use, so it can already be
    // set while other files' globals are being initialised, before main() runs.
    static SkeletonFileReader reader;
    return reader;
}

FileSkeletonLoader& fileLoader() {
    static FileSkeletonLoader loader;
    return loader;
}

SkeletonLoader*& currentLoader() {
    // Null stands for the built-in file loader. Only the pointer is kept, so whoever sets a loader
    // keeps ownership and must keep it alive while it is installed.
    static SkeletonLoader* loader = nullptr;
    return loader;
}

// Skeletons parsed cleanly (nothing logged, no error), with the texts they
// were parsed from: unchanged texts give the same data, so a later load of
// the same files shares it instead of parsing again (every launch of the
// game builds its title and level screens afresh).
struct ParsedSkeleton {
    std::string jsonFile, atlasFile;
    float scale = 1;
    std::string atlasText, jsonText;
    SkeletonAssets assets;
};
// Each entry holds both full texts as well as the assets, so this limit also bounds memory.
constexpr std::size_t kParsedSkeletons = 16;

std::vector<ParsedSkeleton>& parsedSkeletons() {
    static std::vector<ParsedSkeleton> parsed;
    return parsed;
}

std::string because(const std::string& why) { return why.empty() ? std::string() : ": it " + why; }

// Compares bits, not values: a NaN scale matches itself and can be found again, while 0 and -0
// count as different scales.
bool sameScale(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void forgetParsedSkeletons() { parsedSkeletons().clear(); }
std::size_t parsedSkeletonCount() { return parsedSkeletons().size(); }

void setSkeletonFileReader(SkeletonFileReader reader) { currentReader() = std::move(reader); }

bool readSkeletonFile(const std::string& path, FileKind kind, std::string& contents, std::string& why) {
    const SkeletonFileReader& reader = currentReader();
    // Setting an empty reader brings back the default one.
    return reader ? reader(path, kind, contents, why) : defaultReader(path, kind, contents, why);
}

SkeletonLoader& getSkeletonLoader() { return currentLoader() ? *currentLoader() : fileLoader(); }
void setSkeletonLoader(SkeletonLoader* loader) { currentLoader() = loader; }

SkeletonAssets FileSkeletonLoader::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    std::string atlasText, jsonText, atlasWhy, jsonWhy;
    const bool atlasRead = readSkeletonFile(atlasFile, FileKind::Atlas, atlasText, atlasWhy);
    const bool jsonRead = readSkeletonFile(jsonFile, FileKind::Skeleton, jsonText, jsonWhy);
    auto& parsed = parsedSkeletons();
    if (atlasRead && jsonRead) {
        // The files are read again on each load, so an edited file misses here and is parsed anew.
        // Names must match too, since they are passed into the parsed objects.
        for (const ParsedSkeleton& p : parsed)
            if (p.jsonFile == jsonFile && p.atlasFile == atlasFile && sameScale(p.scale, scale) &&
                p.atlasText == atlasText && p.jsonText == jsonText)
                return p.assets;
    }

    // A parse that says anything is not kept: the next load says it again.
    bool spoke = false;
    // Other threads may log during the parse; only messages from this thread count against the
    // result.
    const std::thread::id self = std::this_thread::get_id();
    const int sink = addLogSink([&spoke, self](const std::string&) {
        if (std::this_thread::get_id() == self) spoke = true;
    });
    SkeletonAssets out;
    if (atlasRead) {
        out.atlas = TextureAtlas::createWithText(atlasText, atlasFile);
    } else {
        // A failed read still goes on with a substitute, so the caller gets objects along with the
        // error text.
        out.error = "Error reading atlas file.";
        log("Error reading atlas file. %s could not be read%s", atlasFile.c_str(), because(atlasWhy).c_str());
        out.atlas = TextureAtlas::createWithText("", atlasFile);
    }
    if (jsonRead) {
        std::string error;
        out.data = SkeletonData::createFromJson(jsonText, out.atlas.get(), scale, jsonFile, &error);
        if (!error.empty()) out.error += (out.error.empty() ? "" : " ") + error;
    } else {
        out.error += std::string(out.error.empty() ? "" : " ") + "Error reading skeleton data file.";
        log("Error reading skeleton data file. %s could not be read%s", jsonFile.c_str(), because(jsonWhy).c_str());
        out.data = SkeletonData::createEmpty(jsonFile);
    }
    // The sink refers to a local variable, so it has to be removed before this function returns.
    removeLogSink(sink);

    if (!spoke && out.ok()) {
        // With 16 entries held, the seventeenth parse drops the first. Order is by insertion; a
        // hit does not move an entry back.
        if (parsed.size() >= kParsedSkeletons) parsed.erase(parsed.begin());  // the oldest
        // The texts can be moved from only now that both parses are done. The entry gets a copy of
        // the result, which is still returned below.
        parsed.push_back({jsonFile, atlasFile, scale, std::move(atlasText), std::move(jsonText), out});
    }
    return out;
}

}  // namespace engine
