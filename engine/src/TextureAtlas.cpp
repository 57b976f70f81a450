/*
 * Parses the text of a texture atlas into pages and the named regions on them. The parser goes
 * line by line: a line without a colon is a name, which opens a page at the start or after a blank
 * line and a region otherwise, and a line with a colon is a field of whatever is open. Malformed
 * fields are logged or passed over and parsing goes on, so one bad line does not lose the rest.
 * Regions that gave no original size get their packed size at the end.
 */
#include "engine/TextureAtlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {

// The three extra bytes stripped at the front are those of a UTF-8 byte order mark, which would
// otherwise become part of the first page's name.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n' || s[b] == '\xEF' || s[b] == '\xBB' || s[b] == '\xBF')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

// "2, 4" gives "2" and "4". An empty string gives no items at all, which readInts then turns down
// as too few.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

// Reads `count` integers; false (and nothing written) when any is missing.
bool readInts(const std::vector<std::string>& values, int* out, size_t count) {
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        long v = std::strtol(values[i].c_str(), &end, 10);
        // strtol leaves `end` at the start when it finds no digits. Text after the digits is
        // accepted, so "12px" reads as 12.
        if (end == values[i].c_str()) return false;
        out[i] = int(v);
    }
    return true;
}

}  // namespace

TextureAtlas* TextureAtlas::createWithText(const std::string& text, const std::string& sourceName) {
    auto* atlas = new TextureAtlas();
    atlas->_sourceName = sourceName;
    atlas->parse(text);
    atlas->autorelease();
    return atlas;
}

// The result points into the atlas's own list, so it must not be used after the atlas is gone.
// When names repeat, the first region wins.
const AtlasRegion* TextureAtlas::findRegion(const std::string& name) const {
    for (const auto& r : _regions)
        if (r.name == name) return &r;
    return nullptr;
}

void TextureAtlas::parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    bool expectPage = true;   // the next name line starts a page
    // This and `region` point into vectors that grow, and growth can move the elements. Each
    // push_back is therefore followed by setting the matching pointer again.
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    // Runs parallel to _regions, one flag for each, so both must be pushed together.
    std::vector<bool> origGiven;
    int lineNo = 0;

    auto warn = [&](const char* what, const std::string& line) {
        log("Atlas %s line %d: %s \"%s\"", _sourceName.c_str(), lineNo, what, line.c_str());
    };

    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            // Closing the region here makes fields that follow a blank line go to the page instead
            // of the last region.
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage || !page) {
                _pages.push_back(AtlasPage{line});
                page = &_pages.back();
                region = nullptr;
                expectPage = false;
            } else {
                AtlasRegion r;
                r.name = line;
                // Regions belong to the page opened last, so the first page's regions get index 0.
                r.page = int(_pages.size()) - 1;
                r.pageName = page->name;
                _regions.push_back(r);
                origGiven.push_back(false);
                region = &_regions.back();
            }
            continue;
        }
        if (!page) {
            warn("field before any page, skipped", line);
            continue;
        }
        // The first field after a blank line belongs to the page named on
        // the line before; a field line never starts a page.
        expectPage = false;
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        std::vector<std::string> values = splitValues(value);
        // Copied into the page or region only when readInts succeeds, so a malformed line leaves
        // the values read earlier as they were.
        int v[4] = {0, 0, 0, 0};

        // Until a region name has been read, fields describe the page. That is why "size" is
        // handled both here and below with different targets.
        if (!region) {
            if (key == "size") {
                if (readInts(values, v, 2)) {
                    page->width = v[0];
                    page->height = v[1];
                } else {
                    warn("bad page size", line);
                }
            } else if (key == "pma") {
                page->premultipliedAlpha = (value == "true");
            }
            // format, filter, repeat and anything unknown: not needed here
            continue;
        }

        if (key == "rotate") {
            if (value == "true" || value == "90") {
                region->rotated = true;
            } else if (value == "false" || value == "0") {
                region->rotated = false;
            } else {
                warn("unsupported rotation, region read unrotated", line);
            }
        } else if (key == "xy") {
            if (readInts(values, v, 2)) { region->x = v[0]; region->y = v[1]; } else warn("bad xy", line);
        } else if (key == "size") {
            if (readInts(values, v, 2)) { region->width = v[0]; region->height = v[1]; } else warn("bad size", line);
        } else if (key == "bounds") {
            if (readInts(values, v, 4)) {
                region->x = v[0];
                region->y = v[1];
                region->width = v[2];
                region->height = v[3];
            } else {
                warn("bad bounds", line);
            }
        } else if (key == "orig") {
            if (readInts(values, v, 2)) {
                region->originalWidth = v[0];
                region->originalHeight = v[1];
                // The open region is the last one pushed, so its flag is the last one too.
                origGiven[_regions.size() - 1] = true;
            } else {
                warn("bad orig", line);
            }
        } else if (key == "offset") {
            if (readInts(values, v, 2)) { region->offsetX = v[0]; region->offsetY = v[1]; } else warn("bad offset", line);
        } else if (key == "offsets") {
            if (readInts(values, v, 4)) {
                region->offsetX = v[0];
                region->offsetY = v[1];
                region->originalWidth = v[2];
                region->originalHeight = v[3];
                origGiven[_regions.size() - 1] = true;
            } else {
                warn("bad offsets", line);
            }
        } else if (key == "index") {
            // A malformed index keeps the earlier value and, unlike the other number fields, is
            // not logged.
            if (readInts(values, v, 1)) region->index = v[0];
        }
        // split, pad and unknown fields: ignored
    }

    // Left until all lines are read, because the size may stand before or after other fields. With
    // "bounds: 2, 4, 30, 40" and no original size given, the region's original size becomes 30 by
    // 40.
    for (size_t i = 0; i < _regions.size(); ++i) {
        if (!origGiven[i]) {
            _regions[i].originalWidth = _regions[i].width;
            _regions[i].originalHeight = _regions[i].height;
        }
    }
}

}  // namespace engine
