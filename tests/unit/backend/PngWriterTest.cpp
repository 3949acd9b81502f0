/*
 * Checks the PNG writer by decoding its output again with a small decoder kept in this file and
 * comparing pixels. A generated picture goes through the encoder, then decodePng walks the chunks,
 * joins the image data, strips the zlib wrapper, runs the Inflater over what is left and reverses
 * the row filters. The decoder borrows the writer's own CRC-32 and Adler-32 functions, so a
 * mistake in those would cancel out here; the first test therefore pins them to known values.
 * Other tests feed raw bytes straight to the deflater, and cover row stride, bad arguments and
 * writing to disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/PngWriter.h"

using eng::PngWriter;

namespace {

// A small inflater for the two block kinds our writer may produce (stored and fixed Huffman),
// so the tests read back what was written without an image library.
class Inflater {
public:
    Inflater(const uint8_t* data, size_t size) : d_(data), n_(size) {}

    // Appends the decoded bytes to out and returns false at the first malformed or truncated
    // block, leaving whatever was decoded so far in out. The loop ends only after a block whose
    // final bit is set, so a stream lacking that bit fails by running out of input.
    bool run(std::vector<uint8_t>& out) {
        bool last = false;
        while (!last) {
            if (!bits(1, last)) return false;
            uint32_t type;
            if (!bits(2, type)) return false;
            if (type == 0) {
                // Stored data starts on a byte boundary, so the rest of the current byte is
                // skipped: after a three-bit block header at the start, pos_ goes from 3 to 8. A
                // position already on a boundary stays put.
                pos_ = (pos_ + 7) & ~size_t(7);
                if (pos_ / 8 + 4 > n_) return false;
                const uint8_t* p = d_ + pos_ / 8;
                uint16_t len = uint16_t(p[0] | p[1] << 8), nlen = uint16_t(p[2] | p[3] << 8);
                // The length is stored twice, the second time with its bits inverted, so 5 comes
                // as 0x0005 and 0xFFFA. Both this and the bounds check must pass before the insert
                // reads from p.
                if (uint16_t(~nlen) != len || pos_ / 8 + 4 + len > n_) return false;
                out.insert(out.end(), p + 4, p + 4 + len);
                pos_ += (4 + size_t(len)) * 8;
            } else if (type == 1) {
                if (!fixedBlock(out)) return false;
            } else {
                return false;
            }
        }
        return true;
    }
    // Rounds a partly read byte up to a whole one, so 17 bits count as 3 bytes. The round-trip
    // test uses it to show that nothing lies between the last block and the checksum.
    size_t bytesUsed() const { return (pos_ + 7) / 8; }

private:
    template <class T>
    bool bits(int count, T& v) {
        // Plain fields arrive least significant bit first, both within a byte and within the
        // value: the bits 1, 0, 1 read in that order make 5. A count of zero yields 0 and succeeds
        // even at the end of the data, which symbols without extra bits depend on.
        uint32_t r = 0;
        for (int i = 0; i < count; ++i, ++pos_) {
            if (pos_ / 8 >= n_) return false;
            r |= uint32_t((d_[pos_ / 8] >> (pos_ % 8)) & 1) << i;
        }
        v = static_cast<T>(r);
        return true;
    }
    // Reads a Huffman code most significant bit first.
    bool code(int count, uint32_t& v) {
        v = 0;
        for (int i = 0; i < count; ++i, ++pos_) {
            if (pos_ / 8 >= n_) return false;
            v = (v << 1) | ((d_[pos_ / 8] >> (pos_ % 8)) & 1);
        }
        return true;
    }
    bool literal(uint32_t& sym) {
        uint32_t c;
        if (!code(7, c)) return false;
        // The fixed code has lengths of 7, 8 and 9 bits, and no short code is the start of a
        // longer one, so the code is grown a bit at a time and tested against the ranges of each
        // length. For 'A' (65) the first seven bits give 0x38, above 0x17; the eighth makes 0x71,
        // and 0x71 - 0x30 = 65.
        if (c <= 0x17) return sym = 256 + c, true;
        uint32_t b;
        if (!code(1, b)) return false;
        c = c << 1 | b;
        if (c >= 0x30 && c <= 0xBF) return sym = c - 0x30, true;
        if (c >= 0xC0 && c <= 0xC7) return sym = 280 + c - 0xC0, true;
        if (!code(1, b)) return false;
        c = c << 1 | b;
        if (c >= 0x190 && c <= 0x1FF) return sym = 144 + c - 0x190, true;
        return false;
    }
    bool fixedBlock(std::vector<uint8_t>& out) {
        static const int lbase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int lextra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int dbase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const int dextra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            uint32_t sym;
            if (!literal(sym)) return false;
            if (sym < 256) {
                out.push_back(uint8_t(sym));
            } else if (sym == 256) {
                return true;
            } else {
                // Codes for 286 and 287 exist in the fixed table but stand for no length.
                // Rejecting them here also keeps the index into lbase and lextra within their 29
                // entries.
                if (sym > 285) return false;
                uint32_t e = 0, dsym = 0, de = 0;
                if (!bits(lextra[sym - 257], e)) return false;
                // The symbol picks a base length and the extra bits add to it: symbol 266 is index
                // 9, base 13 with one extra bit, so it means 13 or 14.
                int len = lbase[sym - 257] + int(e);
                // The distance code is read most significant bit first but its extra bits least
                // significant first, hence the two readers. Five bits can hold 30 and 31, which
                // lie outside the tables, so that test has to come before dextra is indexed.
                if (!code(5, dsym) || dsym > 29 || !bits(dextra[dsym], de)) return false;
                size_t dist = size_t(dbase[dsym]) + de;
                if (dist > out.size()) return false;
                // Copying byte by byte lets a match overlap its own output. out grows with each
                // push, so the source moves along too: distance 1 with length 258 repeats the last
                // byte 258 times. A block copy of the range would read bytes not yet written.
                for (int i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
            }
        }
    }

    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
};

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct Decoded {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Predicts from the left, upper and upper-left bytes by taking the one nearest to a + b - c. With
// a = 10, b = 20, c = 12 the estimate is 18, the differences are 8, 2 and 6, and b wins. Ties must
// go to a, then b, because encoder and decoder have to choose alike.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Checks every chunk's CRC and the zlib wrapper, then undoes the row filters.
Decoded decodePng(const std::vector<uint8_t>& png) {
    Decoded r;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0) return r.error = "signature", r;
    std::vector<uint8_t> idat;
    size_t pos = 8;
    bool ended = false;
    std::vector<std::string> order;
    // Twelve bytes are the smallest chunk: four each for length, type and CRC around an empty
    // body. A shorter tail stops the loop, and the check on pos afterwards reports it.
    while (pos + 12 <= png.size()) {
        uint32_t len = be32(&png[pos]);
        if (pos + 12 + len > png.size()) return r.error = "chunk length", r;
        std::string type(reinterpret_cast<const char*>(&png[pos + 4]), 4);
        order.push_back(type);
        uint32_t crc = be32(&png[pos + 8 + len]);
        // The CRC covers the type and the body but not the length field, hence 4 + len bytes
        // starting at the type.
        if (PngWriter::crc32(&png[pos + 4], 4 + len) != crc) return r.error = "crc of " + type, r;
        const uint8_t* body = &png[pos + 8];
        if (type == "IHDR") {
            if (len != 13) return r.error = "IHDR size", r;
            r.width = int(be32(body));
            r.height = int(be32(body + 4));
            if (body[8] != 8 || body[9] != 6 || body[10] || body[11] || body[12]) return r.error = "IHDR fields", r;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks at arbitrary points, so the
            // bodies are joined first and inflated once afterwards.
            idat.insert(idat.end(), body, body + len);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + len;
    }
    if (!ended || pos != png.size()) return r.error = "no IEND at the end", r;
    if (order.front() != "IHDR") return r.error = "IHDR not first", r;
    // Six bytes are the two-byte header plus the four-byte Adler sum. The header read as a
    // big-endian number must divide by 31, as 0x7801 = 30721 = 31 * 991 does, and a low nibble of
    // 8 names deflate.
    if (idat.size() < 6 || (idat[0] * 256 + idat[1]) % 31 != 0 || (idat[0] & 0x0F) != 8) return r.error = "zlib header", r;
    std::vector<uint8_t> raw;
    Inflater inf(idat.data() + 2, idat.size() - 6);
    if (!inf.run(raw)) return r.error = "inflate", r;
    if (PngWriter::adler32(raw.data(), raw.size()) != be32(&idat[idat.size() - 4])) return r.error = "adler32", r;
    size_t row = size_t(r.width) * 4;
    // Each row carries one filter byte before its pixels: a 64x48 picture needs (256 + 1) * 48 =
    // 12336 bytes. The exact match also keeps the row loop below inside raw.
    if (raw.size() != (row + 1) * size_t(r.height)) return r.error = "data size", r;
    r.rgba.resize(row * size_t(r.height));
    for (int y = 0; y < r.height; ++y) {
        uint8_t filter = raw[size_t(y) * (row + 1)];
        const uint8_t* src = &raw[size_t(y) * (row + 1) + 1];
        uint8_t* dst = &r.rgba[size_t(y) * row];
        const uint8_t* up = y > 0 ? dst - row : nullptr;
        for (size_t x = 0; x < row; ++x) {
            // Neighbours are taken from the output already decoded, not from src, since the
            // filters predict from real pixel bytes. Four bytes back is the same channel of the
            // pixel to the left; anything outside the picture counts as 0.
            int a = x >= 4 ? dst[x - 4] : 0, b = up ? up[x] : 0, c = (up && x >= 4) ? up[x - 4] : 0;
            int pred = 0;
            switch (filter) {
                case 0:
                    break;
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
                    return r.error = "filter type", r;
            }
            // The sum wraps modulo 256, as the filters require: 250 with a prediction of 10 gives
            // 4.
            dst[x] = uint8_t(src[x] + pred);
        }
    }
    r.ok = true;
    return r;
}

std::vector<uint8_t> picture(int w, int h, int kind) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    // The seed depends on kind alone, so a failing noise case gives the same pixels on the next
    // run.
    std::mt19937 rng(uint32_t(kind + 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            switch (kind) {
                case 0:  // flat, like a background
                    p[0] = 20, p[1] = 40, p[2] = 60, p[3] = 255;
                    break;
                case 1:  // gradients
                    p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x + y), p[3] = uint8_t(255 - x);
                    break;
                default:  // noise, which compresses badly
                    for (int k = 0; k < 4; ++k) p[k] = uint8_t(rng());
            }
        }
    return px;
}

}  // namespace

TEST(Backend_PngWriter, ChecksumsMatchTheStandardValues) {
    const char* digits = "123456789";
    EXPECT_EQ(PngWriter::crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::adler32(reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u);
    // Adler sums over long inputs must not overflow between the modulo steps.
    std::vector<uint8_t> ff(100000, 0xFF);
    // The reference sum reduces after each byte, which is slow but cannot overflow, so it can
    // judge an implementation that reduces less often.
    uint32_t a = 1, b = 0;
    for (uint8_t v : ff) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(PngWriter::adler32(ff.data(), ff.size()), (b << 16) | a);
    // Chained calls give the same as one call.
    EXPECT_EQ(PngWriter::crc32(ff.data() + 10, 90, PngWriter::crc32(ff.data(), 10)), PngWriter::crc32(ff.data(), 100));
}

TEST(Backend_PngWriter, DeflateRoundTrips) {
    std::mt19937 rng(7);
    std::vector<std::vector<uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back({42});
    inputs.push_back(std::vector<uint8_t>(100000, 0));  // long runs: maximum-length matches
    std::vector<uint8_t> mixed;
    for (int i = 0; i < 120000; ++i) mixed.push_back(i % 5000 < 2500 ? uint8_t(rng() % 3) : uint8_t(i / 13));
    inputs.push_back(mixed);
    std::vector<uint8_t> far;  // repeats just inside and beyond the 32K window
    for (int i = 0; i < 40000; ++i) far.push_back(uint8_t(rng()));
    far.insert(far.end(), far.begin(), far.begin() + 1000);
    far.insert(far.end(), far.begin() + 7700, far.begin() + 9000);
    inputs.push_back(far);
    for (const auto& in : inputs) {
        SCOPED_TRACE(in.size());
        std::vector<uint8_t> z = PngWriter::deflate(in.data(), in.size());
        // Guards the pointer and size arithmetic below: with fewer than six bytes, z.size() - 6
        // would wrap round to a huge number.
        ASSERT_GE(z.size(), 6u);
        std::vector<uint8_t> out;
        Inflater inf(z.data() + 2, z.size() - 6);
        ASSERT_TRUE(inf.run(out));
        EXPECT_EQ(inf.bytesUsed(), z.size() - 6);
        EXPECT_EQ(out, in);
    }
    std::vector<uint8_t> zeros(100000, 0);
    // Shows that matches are really used, which a round trip alone would not. At 258 bytes a
    // match, 388 matches of 13 bits (8 for the length, 5 for the distance) come to about 631
    // bytes, whereas stored blocks would exceed 100000.
    EXPECT_LT(PngWriter::deflate(zeros.data(), zeros.size()).size(), 1000u);
}

TEST(Backend_PngWriter, PicturesDecodeToTheSamePixels) {
    struct Case {
        int w, h, kind;
    };
    const Case cases[] = {{1, 1, 0}, {1, 50, 1}, {50, 1, 2}, {64, 48, 0}, {64, 48, 1}, {64, 48, 2}, {300, 200, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " kind " << c.kind);
        std::vector<uint8_t> px = picture(c.w, c.h, c.kind);
        Decoded d = decodePng(PngWriter::encode(px.data(), c.w, c.h, size_t(c.w) * 4));
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        EXPECT_EQ(d.rgba, px);
    }
}

TEST(Backend_PngWriter, RowStrideIsHonoured) {
    const int w = 10, h = 7;
    std::vector<uint8_t> tight = picture(w, h, 2);
    // Each row takes 64 bytes, 40 of pixels and 24 of filler. An encoder that ignored the stride
    // would pull 0xEE bytes into the picture and shift the later rows.
    std::vector<uint8_t> padded(size_t(w * 4 + 24) * h, 0xEE);
    for (int y = 0; y < h; ++y) std::memcpy(&padded[size_t(y) * (w * 4 + 24)], &tight[size_t(y) * w * 4], w * 4);
    Decoded d = decodePng(PngWriter::encode(padded.data(), w, h, w * 4 + 24));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.rgba, tight);
}

TEST(Backend_PngWriter, WriteReportsFailureAndBadInput) {
    std::vector<uint8_t> px = picture(4, 4, 1);
    EXPECT_FALSE(PngWriter::write("/nonexistent-dir/x.png", px.data(), 4, 4, 16));
    EXPECT_TRUE(PngWriter::encode(nullptr, 4, 4, 16).empty());
    EXPECT_TRUE(PngWriter::encode(px.data(), 0, 4, 16).empty());

    std::string path = testing::TempDir() + "png_writer_test.png";
    ASSERT_TRUE(PngWriter::write(path, px.data(), 4, 4, 16));
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Decoded d = decodePng(bytes);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.rgba, px);
    std::remove(path.c_str());
}
