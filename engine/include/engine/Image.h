#pragma once
// PNG decoding and encoding. Decoded images are always RGBA, 8 bits a
// channel, rows top to bottom: palettes, grey, 16-bit and interlaced files are
// converted on the way in.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};

// The largest picture decoded, in pixels a side.
inline constexpr unsigned kMaxImageSide = 4096;

// Decodes a PNG held in memory. On failure returns false and puts a short
// reason into `error` ("not a PNG file", "truncated PNG data", ...).
bool decodePng(const uint8_t* data, std::size_t size, Image& out, std::string& error);
bool decodePng(const std::vector<uint8_t>& data, Image& out, std::string& error);

// Checks a PNG without inflating its pixels: the header and its limits (as
// decodePng checks them) and every chunk whole up to the end. True when only
// the compressed data itself can still fail; `error` as for decodePng.
bool checkPng(const uint8_t* data, std::size_t size, int& width, int& height, std::string& error);

// Reads just the size from the PNG header; false when the header is unusable.
bool readPngSize(const uint8_t* data, std::size_t size, int& width, int& height);

// Encodes RGBA pixels (rows top to bottom) as a PNG.
bool encodePng(const Image& image, std::vector<uint8_t>& out, std::string& error);
// Writes a PNG file; on failure logs why and returns false.
bool writePngFile(const std::string& path, const Image& image);

}  // namespace engine
