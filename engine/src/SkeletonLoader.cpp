#include "engine/SkeletonLoader.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"

#ifndef ENGINE_DEFAULT_ASSETS_DIR
#define ENGINE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

bool readWholeFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    contents = buffer.str();
    return true;
}

bool defaultReader(const std::string& path, std::string& contents) {
    if (path.empty()) return false;
    if (readWholeFile(path, contents)) return true;
    if (path[0] == '/') return false;
    return readWholeFile(std::string(ENGINE_DEFAULT_ASSETS_DIR) + "/" + path, contents);
}

SkeletonFileReader& currentReader() {
    static SkeletonFileReader reader;
    return reader;
}

FileSkeletonLoader& fileLoader() {
    static FileSkeletonLoader loader;
    return loader;
}

SkeletonLoader*& currentLoader() {
    static SkeletonLoader* loader = nullptr;
    return loader;
}

}  // namespace

void setSkeletonFileReader(SkeletonFileReader reader) { currentReader() = std::move(reader); }

bool readSkeletonFile(const std::string& path, std::string& contents) {
    const SkeletonFileReader& reader = currentReader();
    return reader ? reader(path, contents) : defaultReader(path, contents);
}

SkeletonLoader& getSkeletonLoader() { return currentLoader() ? *currentLoader() : fileLoader(); }
void setSkeletonLoader(SkeletonLoader* loader) { currentLoader() = loader; }

SkeletonAssets FileSkeletonLoader::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonAssets out;
    std::string text;
    if (readSkeletonFile(atlasFile, text)) {
        out.atlas = TextureAtlas::createWithText(text, atlasFile);
    } else {
        out.error = "Error reading atlas file.";
        log("Error reading atlas file. %s could not be read", atlasFile.c_str());
        out.atlas = TextureAtlas::createWithText("", atlasFile);
    }
    text.clear();
    if (readSkeletonFile(jsonFile, text)) {
        std::string error;
        out.data = SkeletonData::createFromJson(text, out.atlas.get(), scale, jsonFile, &error);
        if (!error.empty()) out.error += (out.error.empty() ? "" : " ") + error;
    } else {
        out.error += std::string(out.error.empty() ? "" : " ") + "Error reading skeleton data file.";
        log("Error reading skeleton data file. %s could not be read", jsonFile.c_str());
        out.data = SkeletonData::createEmpty(jsonFile);
    }
    return out;
}

}  // namespace engine
