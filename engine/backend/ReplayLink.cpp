/*
 * Packs a replay into link text and unpacks it again. pack keeps the header and trailer lines as
 * text, turns the events between them into compact bytes, adds a CRC-32 and writes it all in
 * base64url. unpack checks the CRC, rebuilds the replay's text line by line and hands it to
 * Replay::parse, so a link goes through the same reader as a replay's text. Frames, clocks and
 * pointer positions are coded relative to earlier events, so both sides must update that state in
 * the same way at the same steps.
 */
#include "engine/backend/ReplayLink.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/backend/PngWriter.h"

namespace eng {

namespace {

constexpr uint8_t kFormat = 1;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The top two bits of an event's tag byte, which leaves room for no fifth kind. The lower six bits
// belong to the kind.
enum Tag : uint8_t { kInput = 0, kClock = 1, kClipboard = 2, kText = 3 };

// The pointer's flags as bits, in the order of a replay file's letters.
uint32_t flagBits(const FrameInput& in) {
    // Bit i is entry i, and setFlags must list the same fields in the same order. pointerDown with
    // pointerHeld gives 0b101.
    const bool f[] = {in.pointerDown, in.pointerUp,   in.pointerHeld, in.pressKey, in.backKey,
                      in.focusLost,   in.focusGained, in.paused,      in.resumed,  in.quit};
    uint32_t bits = 0;
    for (int i = 0; i < 10; ++i)
        if (f[i]) bits |= 1u << i;
    return bits;
}

void setFlags(FrameInput& in, uint32_t bits) {
    bool* f[] = {&in.pointerDown, &in.pointerUp,   &in.pointerHeld, &in.pressKey, &in.backKey,
                 &in.focusLost,   &in.focusGained, &in.paused,      &in.resumed,  &in.quit};
    for (int i = 0; i < 10; ++i) *f[i] = (bits >> i) & 1u;
}

// The flag sets a run's inputs nearly always have: down and held, up, held, none.
constexpr std::array<uint32_t, 4> kCommonFlags = {0b101, 0b010, 0b100, 0};
// Says that the flag bits follow as a varint because kCommonFlags lacks them. It is the largest
// value four bits hold; unpack refuses the unused indexes 4 to 14.
constexpr uint8_t kOtherFlags = 15;

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += char(uint8_t(v) | 0x80);
        v >>= 7;
    }
    out += char(uint8_t(v));
}

void putString(std::string& out, std::string_view s) {
    putVarint(out, s.size());
    out += s;
}

void putFloat(std::string& out, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i) out += char(uint8_t(u >> (8 * i)));
}

// Moves the sign to the lowest bit, so small steps either way stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3.
uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
int64_t unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

// Reads the binary form; every read is checked against the end.
struct Reader {
    std::string_view data;
    size_t at = 0;
    // No read sets this back to true, and byte() gives 0 past the end, so a caller may read
    // several values and test once.
    bool ok = true;

    uint8_t byte() {
        if (at >= data.size()) return ok = false, 0;
        return uint8_t(data[at++]);
    }
    uint64_t varint() {
        uint64_t v = 0;
        // Ten groups of seven bits cover all 64. A tenth byte that still announces another is
        // refused, which bounds the loop.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = byte();
            if (!ok) return 0;
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return ok = false, 0;
    }
    std::string_view string() {
        uint64_t n = varint();
        // `at` never passes data.size(), so the subtraction cannot wrap, and comparing this way
        // avoids the overflow at + n could have.
        if (!ok || n > data.size() - at) return ok = false, std::string_view();
        std::string_view s = data.substr(at, size_t(n));
        at += size_t(n);
        return s;
    }
    float f32() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(byte()) << (8 * i);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
};

std::string base64url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        acc = (acc << 8) | uint8_t(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    // The last bits are filled up with zeros on the right, and no '=' is added: the single byte 1
    // becomes "AQ".
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> unbase64url(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        size_t v = kAlphabet.find(c);
        if (v == std::string_view::npos) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char(uint8_t(acc >> bits));
        }
    }
    // Bits left over, fewer than eight, make no byte and are dropped. In base64url's output they
    // are the zero filling.
    return out;
}

// Header lines are those before the first event; the trailer is the watch and end lines.
void splitText(const std::string& text, std::string& header, std::string& trailer) {
    size_t prefs = text.find("\nprefs ");
    size_t headerEnd = prefs == std::string::npos ? 0 : text.find('\n', prefs + 1) + 1;
    header = text.substr(0, headerEnd);
    // The search starts at the line break that ends the header, so a watch line directly after it,
    // in a replay without events, is found too.
    size_t watch = text.find("\nwatch ", headerEnd == 0 ? 0 : headerEnd - 1);
    size_t end = text.rfind("\nend ");
    // Without a watch line the trailer starts at the end line. It stops just before the sum line,
    // which unpack works out anew.
    size_t trailerStart = (watch != std::string::npos ? watch : end) + 1;
    size_t sum = text.rfind("\nsum ");
    trailer = text.substr(trailerStart, sum + 1 - trailerStart);
}

}  // namespace

bool ReplayLink::isLink(std::string_view arg) { return arg.find("run=") != std::string_view::npos; }

std::string ReplayLink::pack(const Replay& replay) {
    std::string header, trailer;
    splitText(replay.toText(), header, trailer);
    std::string out;
    out += char(kFormat);
    putString(out, header);
    putVarint(out, replay.events.size());
    uint64_t frame = 0;
    int64_t clock = 0;
    // The last pointer position and the one before it. The starting values must equal those in
    // unpack, as the first input may refer to them instead of writing its position.
    Vec2 last[2] = {{320, 480}, {320, 480}};
    for (const ReplayEvent& e : replay.events) {
        // Relies on the events being in frame order, since the difference is unsigned. Steps below
        // 128 take one byte.
        putVarint(out, e.frame - frame);
        frame = e.frame;
        switch (e.kind) {
            case ReplayEvent::Kind::Input: {
                Vec2 p = e.input.pointerPos;
                uint8_t pos = (p.x == last[0].x && p.y == last[0].y) ? 1 : (p.x == last[1].x && p.y == last[1].y) ? 2 : 0;
                uint32_t bits = flagBits(e.input);
                uint8_t flags = kOtherFlags;
                for (size_t i = 0; i < kCommonFlags.size(); ++i)
                    if (kCommonFlags[i] == bits) flags = uint8_t(i);
                // Kind, flag index and position share one byte: pointerHeld alone at the last
                // position has index 2 and pos 1, so the tag is 2 << 2 | 1 = 9.
                out += char((kInput << 6) | (flags << 2) | pos);
                if (flags == kOtherFlags) putVarint(out, bits);
                if (pos == 0) {
                    putFloat(out, p.x);
                    putFloat(out, p.y);
                }
                // pos 2 swaps the two entries, and pos 0 puts the new position in front and drops
                // the older one.
                if (pos != 1) {
                    last[1] = last[0];
                    last[0] = p;
                }
                break;
            }
            case ReplayEvent::Kind::Clock: {
                int64_t step = e.utc - clock;
                clock = e.utc;
                // Steps from -1 to 61 are stored in the tag as 0 to 62, and 63 says that a zigzag
                // varint follows. A step of 1 gives 64 | 2 = 66. The first clock is measured from
                // 0, so a present-day time takes the long form.
                if (step >= -1 && step <= 61) {
                    out += char((kClock << 6) | uint8_t(step + 1));
                } else {
                    out += char((kClock << 6) | 63);
                    putVarint(out, zigzag(step));
                }
                break;
            }
            case ReplayEvent::Kind::Clipboard:
                out += char((kClipboard << 6) | (e.copied ? 1 : 0));
                break;
            default: {
                // Anything else keeps its line as the file has it, after the frame.
                std::string line;
                Replay::appendEvent(line, e);
                out += char(kText << 6);
                // The frame is cut off because it was already written as a step; unpack puts it
                // back in front for parseEvent.
                putString(out, std::string_view(line).substr(line.find(' ') + 1));
            }
        }
    }
    putString(out, trailer);
    uint32_t crc = PngWriter::crc32(reinterpret_cast<const uint8_t*>(out.data()), out.size());
    for (int i = 0; i < 4; ++i) out += char(uint8_t(crc >> (8 * i)));
    return base64url(out);
}

std::optional<Replay> ReplayLink::unpack(std::string_view link, std::string_view version, std::string& error) {
    size_t at = link.find("run=");
    if (at != std::string_view::npos) link = link.substr(at + 4);
    // Whatever follows the code in an address, from the next & or #, is cut off. With neither,
    // npos keeps the whole rest.
    link = link.substr(0, link.find_first_of("&#"));
    auto refuse = [&](const char* why) {
        error = std::string("the link is ") + why;
        return std::nullopt;
    };
    if (link.empty()) return refuse("empty");
    if (link.size() > kMaxLinkBytes) return refuse("too long to be a run");
    std::optional<std::string> bytes = unbase64url(link);
    // Five bytes are the format byte and the CRC; with fewer than four, the subtraction below
    // would wrap.
    if (!bytes || bytes->size() < 5) return refuse("damaged: it holds characters a link never has, or is cut short");
    std::string_view body(bytes->data(), bytes->size() - 4);
    uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) crc |= uint32_t(uint8_t((*bytes)[body.size() + size_t(i)])) << (8 * i);
    if (crc != PngWriter::crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()))
        return refuse("damaged or cut short (its check does not match)");

    Reader in{body};
    if (in.byte() != kFormat) return refuse("of a format this game does not read");
    std::string text(in.string());
    uint64_t count = in.varint();
    // Every event takes at least two bytes.
    if (!in.ok || count > body.size() / 2) return refuse("damaged");
    // Lives across the loop because its frame adds up from event to event. appendEvent writes only
    // the fields of e.kind, so values left from another kind do not reach the text.
    ReplayEvent e;
    int64_t clock = 0;
    Vec2 last[2] = {{320, 480}, {320, 480}};
    for (uint64_t i = 0; i < count && in.ok; ++i) {
        e.frame += in.varint();
        uint8_t tag = in.byte();
        e.input = FrameInput{};
        switch (tag >> 6) {
            case kInput: {
                e.kind = ReplayEvent::Kind::Input;
                uint8_t flags = (tag >> 2) & 15, pos = tag & 3;
                setFlags(e.input, flags == kOtherFlags          ? uint32_t(in.varint())
                                  : flags < kCommonFlags.size() ? kCommonFlags[flags]
                                                                : (in.ok = false, 0u));
                if (pos == 0) {
                    float x = in.f32();
                    float y = in.f32();
                    e.input.pointerPos = {x, y};
                } else if (pos <= 2) {
                    e.input.pointerPos = last[pos - 1];
                } else {
                    in.ok = false;
                }
                if (pos != 1) {
                    last[1] = last[0];
                    last[0] = e.input.pointerPos;
                }
                break;
            }
            case kClock: {
                e.kind = ReplayEvent::Kind::Clock;
                uint8_t step = tag & 63;
                clock += step == 63 ? unzigzag(in.varint()) : int64_t(step) - 1;
                e.utc = clock;
                break;
            }
            case kClipboard:
                e.kind = ReplayEvent::Kind::Clipboard;
                e.copied = tag & 1;
                break;
            default: {
                // Read back as the file's own line would be, with every check the file's reader makes.
                std::string line = std::to_string(e.frame) + " " + std::string(in.string());
                std::string what;
                ReplayEvent read;
                // Leaves only the switch; the test after it ends the loop.
                if (!in.ok) break;
                if (!Replay::parseEvent(line, read, what)) return refuse("damaged: an event does not read");
                e = read;
            }
        }
        if (!in.ok) break;
        Replay::appendEvent(text, e);
        text += '\n';
    }
    std::string_view trailer = in.string();
    if (!in.ok || in.at != body.size()) return refuse("damaged");
    text += trailer;
    // The link's own check stands for the file's sum.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Replay::checksum(text)));
    text += "sum " + std::string(sum) + "\n";
    // The header and trailer were copied without a look at their contents, so this is where their
    // lines are read.
    return Replay::parse(text, version, error);
}

}  // namespace eng
