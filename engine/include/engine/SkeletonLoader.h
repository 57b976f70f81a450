#pragma once
// The replaceable loading step of skeletons: (JSON file, atlas file, scale)
// to shared, parsed data. A cache can stand in as the current loader and hand
// out data it parsed before; several instances may share one SkeletonData.

#include <functional>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/SkeletonData.h"
#include "engine/TextureAtlas.h"

namespace engine {

struct SkeletonAssets {
    RefPtr<SkeletonData> data;    // never null after a load: empty when the JSON failed
    RefPtr<TextureAtlas> atlas;   // never null after a load: no regions when the atlas failed
    // Empty on success, else "Error reading atlas file." and/or
    // "Error reading skeleton data file." followed by the reader's reason.
    std::string error;
    bool ok() const { return error.empty(); }
};

class SkeletonLoader {
public:
    virtual ~SkeletonLoader() = default;
    virtual SkeletonAssets load(const std::string& jsonFile, const std::string& atlasFile, float scale) = 0;
};

// Reads both files on every call. What a clean parse (no error, nothing
// logged) gave is kept with the texts it came from, process-wide: the same
// names, scale and texts give the same shared data; a changed file, or a
// parse that logged, is parsed again.
class FileSkeletonLoader : public SkeletonLoader {
public:
    SkeletonAssets load(const std::string& jsonFile, const std::string& atlasFile, float scale) override;
};
// The kept parses (at most 16, oldest forgotten first).
void forgetParsedSkeletons();
std::size_t parsedSkeletonCount();

// The loader skeleton instances are built through. Not owned; null puts the
// file loader back.
SkeletonLoader& getSkeletonLoader();
void setSkeletonLoader(SkeletonLoader* loader);
inline SkeletonAssets loadSkeletonAssets(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return getSkeletonLoader().load(jsonFile, atlasFile, scale);
}

// How the file loader reads a file: by default the path as given, then
// relative to the default assets folder, refused past its kind's size.
// Replace it to use other search paths; an empty function restores the
// default. On failure `why` says what was wrong with the file.
using SkeletonFileReader =
    std::function<bool(const std::string& path, FileKind kind, std::string& contents, std::string& why)>;
void setSkeletonFileReader(SkeletonFileReader reader);
bool readSkeletonFile(const std::string& path, FileKind kind, std::string& contents, std::string& why);

}  // namespace engine
