#pragma once
// Text texture atlas: pages (image files) and named regions packed into them.
// Reads both the older field names (xy, size, orig, offset, rotate: true) and
// the newer ones (bounds, offsets, rotate: 90); fields are parsed by name, so
// their order and any unknown field do not matter. Page images are not
// loaded here: whoever draws keeps the textures, keyed by page name.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

struct AtlasPage {
    std::string name;  // image file name as written in the atlas
    int width = 0;     // 0 when the page gives no size
    int height = 0;
    bool premultipliedAlpha = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;          // index into TextureAtlas::getPages()
    std::string pageName;
    // Position in the page, top-left origin, in page pixels.
    int x = 0;
    int y = 0;
    // Packed (trimmed) size of the picture itself, before any rotation in
    // the page: a rotated region occupies height x width pixels of the page.
    int width = 0;
    int height = 0;
    // Turned 90 degrees counter-clockwise in the page.
    bool rotated = false;
    // Size before trimming and where the packed part sits in it (offsets
    // from the left and from the bottom of the untrimmed picture).
    int originalWidth = 0;
    int originalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int index = -1;

    // The pixels of the page the region covers (swapped size when rotated).
    Rect pageRect() const {
        return rotated ? Rect(float(x), float(y), float(height), float(width))
                       : Rect(float(x), float(y), float(width), float(height));
    }
};

class TextureAtlas : public Ref {
public:
    // Parses atlas text. Never null: lines it cannot use are logged and
    // skipped, so a bad atlas yields fewer (or no) regions.
    static TextureAtlas* createWithText(const std::string& text, const std::string& sourceName = "atlas");

    const std::vector<AtlasPage>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }
    // First region of that exact name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::string& getSourceName() const { return _sourceName; }

private:
    TextureAtlas() = default;
    void parse(const std::string& text);

    std::string _sourceName;
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
};

}  // namespace engine
