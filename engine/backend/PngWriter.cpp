/*
 * Turns RGBA pixels into a PNG in memory and can write it to a file. encode() filters each row,
 * deflate() packs the filtered rows into one zlib stream of matches and literals with fixed
 * Huffman codes, and putChunk() frames each part with its length and checksum. Apart from the CRC
 * table, built on first use, nothing is kept between calls.
 */
#include "engine/backend/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Collects bits and passes on whole bytes, so fewer than 8 bits wait between calls and the 64-bit
// accumulator has ample room for the next. Bits above count must be zero or they would leak into
// the following value. flush() pads the last byte with zeros and belongs at the end of the stream.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Bits go in least significant first, as deflate wants.
    void put(uint32_t bits, int count) {
        acc_ |= static_cast<uint64_t>(bits) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // Huffman codes are defined most significant bit first.
    void putCode(uint32_t code, int count) {
        // The 8-bit code 0x30 (00110000) becomes 0x0C (00001100), so put() sends its top bit
        // first.
        uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((code >> i) & 1u) << (count - 1 - i);
        put(reversed, count);
    }
    void flush() {
        if (used_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int used_ = 0;
};

// Entry i belongs to length symbol 257 + i: the shortest length it covers, with the number of
// extra bits that say how far above it the length lies.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances, where the index itself is the 5-bit code.
constexpr std::array<uint16_t, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Takes any symbol of the fixed code, not just bytes: 256 ends the block and 257 upwards are
// lengths. Symbol 255 becomes 0x190 + 111 = 0x1FF in 9 bits.
void putLiteral(BitWriter& w, uint32_t v) {
    if (v <= 143) w.putCode(0x30 + v, 8);
    else if (v <= 255) w.putCode(0x190 + (v - 144), 9);
    else if (v <= 279) w.putCode(v - 256, 7);
    else w.putCode(0xC0 + (v - 280), 8);
}

// Length must be 3 to 258 and distance 1 to 32768, or the searches run off the tables. Length 20
// at distance 100 gives symbol 269 with 2 extra bits holding 1, then distance code 13 with 5 extra
// bits holding 3. Extra bits go through put(), not putCode(), as they are not Huffman codes.
void putMatch(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length) --li;
    putLiteral(w, 257 + li);
    if (kLengthExtra[li]) w.put(length - kLengthBase[li], kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.putCode(di, 5);
    if (kDistExtra[di]) w.put(distance - kDistBase[di], kDistExtra[di]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// Limits the candidates tried at each position, trading some file size for speed.
constexpr int kMaxChain = 32;

// Reads three bytes, so callers first check that three remain. Different triples may share a hash;
// that costs time only, since deflate() compares the bytes themselves.
uint32_t hash3(const uint8_t* p) {
    uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The checksum covers the type and the data but not the length, hence start is taken after the
// length is written.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putBigEndian(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. A decoder repeats this
// choice, so the order must stay. For a = 10, b = 20, c = 10 the estimate is 20 and b wins.
uint8_t paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return pb <= pc ? uint8_t(b) : uint8_t(c);
}

}  // namespace

uint32_t PngWriter::crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverted on the way in and out, so an earlier result passed as crc continues the sum over
    // the next piece.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        // 5552 bytes is the most that can be summed before the 32-bit sums overflow.
        size_t n = std::min<size_t>(size, 5552);
        size -= n;
        while (n--) {
            a += *data++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::deflate(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size / 4 + 64);
    out.push_back(0x78);  // 32K window, deflate
    out.push_back(0x01);  // fastest level, no dictionary; (0x78 0x01) % 31 == 0
    BitWriter w(out);
    w.put(1, 1);  // final block
    w.put(1, 2);  // fixed Huffman codes

    // head holds the newest position for each hash, and prev links each position to the one before
    // it with the same hash; -1 ends a chain. prev is a ring of one window, so old links get
    // overwritten.
    std::vector<int32_t> head(size_t(1) << kHashBits, -1);
    std::vector<int32_t> prev(kWindow, -1);
    auto insert = [&](size_t i) {
        uint32_t h = hash3(data + i);
        prev[i & (kWindow - 1)] = head[h];
        head[h] = static_cast<int32_t>(i);
    };

    size_t i = 0;
    while (i < size) {
        int bestLen = 0, bestDist = 0;
        if (i + kMinMatch <= size) {
            int32_t cand = head[hash3(data + i)];
            int maxLen = static_cast<int>(std::min<size_t>(kMaxMatch, size - i));
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                size_t c = static_cast<size_t>(cand);
                if (i - c > static_cast<size_t>(kWindow)) break;
                // The match may run past i into bytes it produces itself: after a single zero, a
                // long run of zeros is coded as matches at distance 1.
                int len = 0;
                while (len < maxLen && data[c + len] == data[i + len]) ++len;
                // Strictly longer, so among equal lengths the nearest candidate stays, which needs
                // no more distance bits.
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = static_cast<int>(i - c);
                    if (len == maxLen) break;
                }
                int32_t next = prev[c & (kWindow - 1)];
                if (next >= cand) break;  // the slot was reused by a newer position
                cand = next;
            }
        }
        if (bestLen >= kMinMatch) {
            putMatch(w, bestLen, bestDist);
            // Positions inside the match are entered too, so later matches can start there. This
            // loop also moves i past the match.
            for (int k = 0; k < bestLen; ++k, ++i)
                if (i + kMinMatch <= size) insert(i);
        } else {
            putLiteral(w, data[i]);
            if (i + kMinMatch <= size) insert(i);
            ++i;
        }
    }
    putLiteral(w, 256);  // end of block
    w.flush();
    // Summed over the input, not the compressed bytes, as zlib requires.
    putBigEndian(out, adler32(data, size));
    return out;
}

std::vector<uint8_t> PngWriter::encode(const uint8_t* rgba, int width, int height, size_t strideBytes) {
    if (!rgba || width <= 0 || height <= 0) return {};
    const size_t rowBytes = size_t(width) * 4;
    // Each row is one filter byte followed by its pixels: 9 bytes for a row 2 pixels wide.
    std::vector<uint8_t> raw((rowBytes + 1) * size_t(height));
    std::vector<uint8_t> candidate(rowBytes);
    std::vector<uint8_t> zeros(rowBytes, 0);

    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * strideBytes;
        const uint8_t* up = y > 0 ? rgba + size_t(y - 1) * strideBytes : zeros.data();
        uint8_t* dst = raw.data() + size_t(y) * (rowBytes + 1);
        // Pick the filter with the smallest sum of signed residuals, the usual rule of thumb.
        long bestScore = -1;
        for (uint8_t filter = 0; filter < 5; ++filter) {
            long score = 0;
            for (size_t x = 0; x < rowBytes; ++x) {
                // Four bytes back is the same channel of the pixel to the left. Neighbours outside
                // the picture count as 0, and predictions use the unfiltered bytes, which a
                // decoder has rebuilt by then.
                int a = x >= 4 ? row[x - 4] : 0, b = up[x], c = x >= 4 ? up[x - 4] : 0;
                int pred = 0;
                switch (filter) {
                    case 1:
                        pred = a;
                        break;
                    case 2:
                        pred = b;
                        break;
                    case 3:
                        pred = (a + b) / 2;
                        break;
                    case 4:
                        pred = paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                // The difference wraps modulo 256: 5 - 10 is stored as 251 and scores 256 - 251 =
                // 5.
                uint8_t v = uint8_t(row[x] - pred);
                candidate[x] = v;
                score += v < 128 ? v : 256 - v;
            }
            // On a tie the lower filter number stays; the first filter is taken because bestScore
            // starts at -1.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                dst[0] = filter;
                std::memcpy(dst + 1, candidate.data(), rowBytes);
            }
        }
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t ihdr[13];
    auto be = [](uint8_t* p, uint32_t v) {
        p[0] = uint8_t(v >> 24);
        p[1] = uint8_t(v >> 16);
        p[2] = uint8_t(v >> 8);
        p[3] = uint8_t(v);
    };
    be(ihdr, uint32_t(width));
    be(ihdr + 4, uint32_t(height));
    ihdr[8] = 8;   // bits per channel
    ihdr[9] = 6;   // RGBA
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filters
    ihdr[12] = 0;  // not interlaced
    putChunk(png, "IHDR", ihdr, sizeof ihdr);
    std::vector<uint8_t> z = deflate(raw.data(), raw.size());
    putChunk(png, "IDAT", z.data(), z.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

bool PngWriter::write(const std::string& path, const uint8_t* rgba, int width, int height, size_t strideBytes) {
    std::vector<uint8_t> png = encode(rgba, width, height, strideBytes);
    if (png.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose() comes first in the condition so that it runs even after a short write. Its result
    // counts because buffered bytes may fail to reach the disk only then.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace eng
