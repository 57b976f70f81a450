/*
 * Gives the media tests directories that delete themselves, whole-file reads and writes, and
 * sample data made in memory. pngBytes encodes what patternImage fills, so a test can decode the
 * bytes and compare them with the same pattern. The byte makers touch no disk; a test passes their
 * result to writeFile when it needs a file.
 */
#pragma once
// Small helpers for the media tests: a scratch directory and files made on
// the spot (PNG, gzip, base64).

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace media_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumaveil-media-XXXXXX").string();
        // mkdtemp fills in the six X in place, so it needs a writable buffer, and returns that
        // same buffer, which is copied here.
        _path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the next line can read the file.
    std::ofstream(path, std::ios::binary) << bytes;
}
inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}
inline std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A w x h RGBA image whose pixel (x, y) is (x*10, y*10, x+y, 255 - x).
inline engine::Image patternImage(int w, int h) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    uint8_t* p = image.rgba.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            // Values wrap at 256: x = 26 gives 260, stored as 4.
            p[0] = uint8_t(x * 10);
            p[1] = uint8_t(y * 10);
            p[2] = uint8_t(x + y);
            p[3] = uint8_t(255 - x);
        }
    return image;
}

inline std::vector<uint8_t> pngBytes(int w, int h) {
    std::vector<uint8_t> out;
    std::string error;
    engine::encodePng(patternImage(w, h), out, error);
    return out;
}

inline std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
    z_stream zs{};
    // 15 is the window size in bits; adding 16 makes zlib write a gzip header and trailer.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so one deflate call can finish; total_out then trims the excess.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // Three bytes form 24 bits, read as four 6-bit digits from the top: "Man" gives 19, 22, 5,
        // 46, which is "TWFu".
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        for (int k = 3; k >= 0; --k) out += abc[(v >> (6 * k)) & 63];
    }
    // One byte left over gives two digits and two pads ("M" is "TQ=="), two bytes give three and
    // one ("Ma" is "TWE="). Empty input matches neither branch.
    if (i + 1 == in.size()) {
        uint32_t v = uint32_t(in[i]) << 16;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace media_test
