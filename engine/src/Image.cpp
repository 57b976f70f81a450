/*
 * Converts between PNG bytes in memory and 8-bit RGBA pixels through libpng, and checks or
 * measures a PNG without decoding it. Decoding and checking both run in withReader, which tests
 * the signature, owns the libpng structs and lends them to a function that has the header checked
 * first. libpng reports errors by longjmp, so the functions that read or write through it set
 * their own jump target, and what must outlive a jump belongs to their callers. Encoding follows
 * the same pattern, while readPngSize looks at raw header bytes only.
 */
#include "engine/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {

struct ReadState {
    const uint8_t* data;
    std::size_t size;
    std::size_t pos;
    std::string error;
};

void readCallback(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Compared as bytes left, which cannot wrap because pos never passes size. png_error does not
    // return, and errorCallback keeps the reason set here, as it only fills an empty one.
    if (state->size - state->pos < count) {
        state->error = "truncated PNG data";
        png_error(png, "truncated");
    }
    std::memcpy(out, state->data + state->pos, count);
    state->pos += count;
}

// libpng requires that this never returns. The jump skips destructors, but the temporary string is
// already gone when its statement ends.
void errorCallback(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    if (state && state->error.empty()) state->error = std::string("corrupt PNG data: ") + message;
    png_longjmp(png, 1);
}

void warningCallback(png_structp, png_const_charp) {}

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The header and the limits checked before anything is allocated. Whatever
// must survive a longjmp lives outside the setjmp frame.
bool readCheckedHeader(png_structp png, png_infop info, ReadState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &state, readCallback);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0) {
        state.error = "unsupported PNG size";
        return false;
    }
    // Pictures are drawn on a 768 x 1024 design; bigger ones only hold memory.
    if (w > kMaxImageSide || h > kMaxImageSide) {
        state.error = "PNG is " + std::to_string(w) + " x " + std::to_string(h) + ", more than " +
                      std::to_string(kMaxImageSide) + " a side";
        return false;
    }
    // Deflate packs at most about 1032 bytes into one, so a header asking for
    // more than the rest of the file can hold is refused before allocating.
    const std::size_t raw = std::size_t(h) * (png_get_rowbytes(png, info) + 1);
    // Each row has one filter byte besides its pixels. A 1000 x 1000 picture with 4 bytes a pixel
    // needs 1000 * 4001 = 4001000 bytes, so at least 3844 must remain in the file: 3844 * 1040 +
    // 4096 = 4001856.
    if ((state.size - state.pos) * 1040 + 4096 < raw) {
        state.error = "truncated PNG data (" + std::to_string(state.size) + " bytes for " + std::to_string(w) +
                      " x " + std::to_string(h) + ")";
        return false;
    }
    return true;
}

bool decodeInto(png_structp png, png_infop info, ReadState& state, Image& out,
                std::vector<png_bytep>& rows) {
    if (!readCheckedHeader(png, info, state)) return false;
    // Set again, since the target set in readCheckedHeader died when that function returned.
    if (setjmp(png_jmpbuf(png))) return false;
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // From here to the filler every colour type is brought to 8-bit RGBA. A tRNS chunk becomes
    // real alpha, and pictures without any get 0xff, opaque.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // no-op when alpha is present
    png_set_interlace_handling(png);
    // Makes png_get_rowbytes describe the rows after the conversions; the check below would
    // otherwise see the file's own layout.
    png_read_update_info(png, info);
    // libpng writes whole rows through bare pointers, so a row longer than w * 4 would run into
    // the next one, and the last past the end of the pixels.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) {
        state.error = "unsupported PNG pixel layout";
        return false;
    }
    out.width = int(w);
    out.height = int(h);
    out.rgba.assign(std::size_t(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + std::size_t(y) * w * 4;
    png_read_image(png, rows.data());
    // Reads on to IEND, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    return true;
}

// Runs `read` on a libpng reader over `data`, after the signature check;
// on failure `error` says why.
template <typename Read>
bool withReader(const uint8_t* data, std::size_t size, std::string& error, Read read) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        error = size < 8 && size > 0 && std::memcmp(data, kSignature, size) == 0 ? "truncated PNG data"
                                                                                : "not a PNG file";
        return false;
    }
    ReadState state{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, errorCallback, warningCallback);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    bool ok = read(png, info, state);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) error = state.error.empty() ? "corrupt PNG data" : state.error;
    return ok;
}

// Every chunk up to IEND lies whole within the data; a length libpng would
// refuse is left for the decoder to name.
bool chunksComplete(const uint8_t* data, std::size_t size) {
    auto be32 = [&](std::size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    };
    // Starts behind the signature. A chunk has 4 bytes of length, 4 of type and 4 of CRC around
    // its data, hence the 12. One is stepped over only when it fits, so `at` never passes size.
    std::size_t at = 8;
    while (size - at >= 12) {
        const uint32_t length = be32(at);
        if (length > 0x7fffffffu) return true;
        if (size - at - 12 < length) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + std::size_t(length);
    }
    return false;
}

}  // namespace

// A failed decode can leave the pixels half filled, so the picture is emptied again. `rows` is
// declared out here so that a jump cannot skip its destructor.
bool decodePng(const uint8_t* data, std::size_t size, Image& out, std::string& error) {
    out = Image{};
    std::vector<png_bytep> rows;
    bool ok = withReader(data, size, error, [&](png_structp png, png_infop info, ReadState& state) {
        return decodeInto(png, info, state, out, rows);
    });
    if (!ok) out = Image{};
    return ok;
}

// Cheaper than a decode and weaker: the compressed pixels are not unpacked, so decodePng can still
// fail on a file that passes here.
bool checkPng(const uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    width = height = 0;
    png_uint_32 w = 0, h = 0;
    bool ok = withReader(data, size, error, [&](png_structp png, png_infop info, ReadState& state) {
        if (!readCheckedHeader(png, info, state)) return false;
        w = png_get_image_width(png, info);
        h = png_get_image_height(png, info);
        return true;
    });
    // Runs only after the signature matched, so the 8 bytes that chunksComplete skips are there.
    if (ok && !chunksComplete(data, size)) {
        error = "truncated PNG data";
        ok = false;
    }
    if (ok) {
        width = int(w);
        height = int(h);
    }
    return ok;
}

bool decodePng(const std::vector<uint8_t>& data, Image& out, std::string& error) {
    return decodePng(data.data(), data.size(), out, error);
}

// No size limit is applied here. Bytes 00 00 03 00 at offset 16 give a width of 768. A value from
// 2^31 up turns negative as an int and is refused along with 0.
bool readPngSize(const uint8_t* data, std::size_t size, int& width, int& height) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big endian).
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](std::size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    };
    width = int(be32(16));
    height = int(be32(20));
    return width > 0 && height > 0;
}

namespace {

struct WriteState {
    std::vector<uint8_t>* out;
    std::string error;
};

void writeCallback(png_structp png, png_bytep data, png_size_t count) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + count);
}

// Nothing is buffered here; a null pointer instead would have libpng treat the state as a stdio
// FILE.
void flushCallback(png_structp) {}

void writeErrorCallback(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    if (state) state->error = message;
    png_longjmp(png, 1);
}

bool encodeInto(png_structp png, png_infop info, WriteState& state, const Image& image,
                std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, writeCallback, flushCallback);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rows.resize(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(image.rgba.data() + std::size_t(y) * image.width * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool encodePng(const Image& image, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    // The rows are read through bare pointers, so the pixels must match exactly: 2 x 2 needs 16
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        error = "image size does not match its pixels";
        return false;
    }
    WriteState state{&out, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, writeErrorCallback, warningCallback);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows;
    bool ok = encodeInto(png, info, state, image, rows);
    png_destroy_write_struct(&png, &info);
    if (!ok) error = state.error.empty() ? "PNG encoding failed" : state.error;
    return ok;
}

bool writePngFile(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!encodePng(image, bytes, error)) {
        log("cannot write PNG \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing writes out what is still buffered, so the test after it catches a full disk as well
    // as a failed open.
    file.close();
    if (!file) {
        log("cannot write PNG \"%s\": write failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
