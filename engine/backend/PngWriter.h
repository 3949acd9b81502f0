#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes 8-bit RGBA pictures as PNG files with our own small deflate (LZ77 with the fixed
// Huffman codes), so screenshots need no image library.
class PngWriter {
public:
    // rgba: height rows of width * 4 bytes, each row strideBytes apart, top row first.
    static std::vector<uint8_t> encode(const uint8_t* rgba, int width, int height, size_t strideBytes);
    // False when the file cannot be written; a half-written file is removed.
    static bool write(const std::string& path, const uint8_t* rgba, int width, int height, size_t strideBytes);

    // The checksums PNG and zlib use, exposed for tests and other file formats.
    static uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
    // A zlib stream of data.
    static std::vector<uint8_t> deflate(const uint8_t* data, size_t size);
};

}  // namespace eng
