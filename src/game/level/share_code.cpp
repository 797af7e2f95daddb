/*
 * Turns a level into a short text and back. Encoding picks one of two byte layouts, writes a form
 * byte, six list counts and the objects, then adds a checksum and spells the whole in base64.
 * Decoding undoes these steps in reverse, checking each before the next relies on it, and rebuilds
 * a JSON document that the level parser judges. The writing functions and Unpacker share no
 * description of the layout, so field order and bit positions must be changed in both together.
 */
#include "game/level/share_code.hpp"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/level/level_document.hpp"
#include "game/rules/board.hpp"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

// The form is the first byte of every code and tells Decode which layout follows. Codes already
// handed out carry these numbers, so a changed layout needs a new number rather than a new meaning
// for an old one.
constexpr std::uint8_t kPackedForm = 1;
constexpr std::uint8_t kGeneralForm = 2;
constexpr std::size_t kCrcSize = 4;
// No board holds more objects of a kind than it has cells many times over.
constexpr std::uint32_t kMaxEntries = 1024;
using rules::kColumns;
using rules::kRows;

// The index of a character is its six-bit value, and SextetOf must stay the exact inverse of this
// order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The common reflected CRC-32, with all bits set at the start and inverted at the end; the text
// 123456789 gives 0xCBF43926. The table is built once, on the first call, and lets the loop take a
// whole byte per step.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string ToBase64Url(const Bytes& bytes) {
    std::string out;
    // The exact length without padding: 1 byte gives 2 characters, 2 give 3, and 3 give 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, cut into four sextets from the top. Bytes 1, 0, 0 give the
        // sextets 0, 16, 0, 0, written AQAA.
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // The leftover bytes are shifted to the top of the 24 bits, so the unused low bits of the last
    // character are zero: four of them after one byte, two after two. FromBase64Url insists on
    // that.
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// Gives -1 for anything outside the alphabet, which includes padding, blanks and the plus and
// slash of ordinary base64.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

// Only the canonical spelling is accepted: the unused low bits of the last character must be
// zero, so that no two codes stand for the same bytes and every changed character shows.
bool FromBase64Url(std::string_view text, Bytes& out, std::string& error) {
    // A single character left after the groups of four carries six bits, too few for a byte, so no
    // encoder output has such a length.
    if (text.size() % 4 == 1) {
        error = "its length cannot be";
        return false;
    }
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = SextetOf(c);
        if (v < 0) {
            error = "it holds a character outside the code alphabet";
            return false;
        }
        // Old bits run off the top of the unsigned buffer harmlessly, since fewer than eight
        // unread bits remain after each step.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFu));
        }
    }
    // Here bits is 0, 2 or 4. AQ gives byte 1 with four zero bits over and passes; AR would give
    // the same byte with a one bit over and is refused.
    if ((buffer & ((1u << bits) - 1u)) != 0) {
        error = "its last character is not a code's";
        return false;
    }
    return true;
}

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so that small values of either sign make short varints. The
// right shift yields 0 or -1, which flips all bits of a negative value.
std::uint32_t ZigZag(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}

// The low bit becomes a mask of all zeros or all ones: 3 gives 1 with every bit flipped, which is
// -2.
std::int32_t UnZigZag(std::uint32_t v) {
    return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1u) + 1u));
}

class Writer {
  public:
    void Byte(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    // Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC,
    // 0x02. A 32-bit value takes five bytes at most.
    void Varint(std::uint32_t v) {
        while (v >= 0x80u) {
            bytes_.push_back(static_cast<std::uint8_t>(v | 0x80u));
            v >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(v));
    }
    void Signed(std::int32_t v) { Varint(ZigZag(v)); }
    Bytes& bytes() { return bytes_; }

  private:
    Bytes bytes_;
};

// Reads what Writer wrote, but reports a short input by returning false instead of running past
// the end. It keeps a reference to the bytes, so they must outlive it, and end must not exceed
// their size.
class Reader {
  public:
    Reader(const Bytes& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    bool Byte(std::uint32_t& v) {
        if (at_ >= end_) {
            return false;
        }
        v = bytes_[at_++];
        return true;
    }
    bool Varint(std::uint32_t& v) {
        v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint32_t b = 0;
            if (!Byte(b)) {
                return false;
            }
            // The fifth byte starts at bit 28 and has room for four bits only; higher ones would
            // be lost silently. A fifth byte that asks for a sixth ends the loop and fails as
            // well.
            if (shift == 28 && (b & 0x70u) != 0) {
                return false;  // more than 32 bits
            }
            v |= (b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0) {
                return true;
            }
        }
        return false;
    }
    bool Signed(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!Varint(u)) {
            return false;
        }
        v = UnZigZag(u);
        return true;
    }
    bool AtEnd() const { return at_ == end_; }

  private:
    const Bytes& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
};

template <class E>
std::int32_t Code(E e) {
    return static_cast<std::int32_t>(e);
}

bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low && v <= high;
}

bool OnBoard(const Vector2Int& p) {
    return InRange(p.x, 0, kColumns - 1) && InRange(p.y, 0, kRows - 1);
}

// Whether every value fits the packed form: cells on the board, small codes and turns.
bool Packable(const TubeLevel& level) {
    // The packed layout has no place for these three fields, and Unpacker fills them in as zero,
    // so any other value needs the general form.
    if (level.wight != 0 || level.height != 0 || Code(level.levelPackage) != 0) {
        return false;
    }
    for (const auto& e : level.inventory) {
        if (!OnBoard(e.position) || !InRange(Code(e.tubeType), 0, 15) || !InRange(e.rotate, 0, 3) ||
            !InRange(Code(e.projection), 0, 3)) {
            return false;
        }
    }
    for (const auto& e : level.stations) {
        if (!OnBoard(e.position) || !InRange(e.rotate, 0, 3) ||
            !InRange(Code(e.stationType), 0, 15)) {
            return false;
        }
    }
    for (const auto& e : level.stones) {
        if (!OnBoard(e.position) || !InRange(Code(e.stoneType), 0, 255)) {
            return false;
        }
    }
    for (const auto& e : level.trains) {
        if (!OnBoard(e.position) || !InRange(Code(e.trainType), 0, 255)) {
            return false;
        }
    }
    for (const auto& e : level.portals) {
        if (!OnBoard(e.position) || !InRange(e.rotate, 0, 3)) {
            return false;
        }
    }
    for (const auto& e : level.rivers) {
        // Six bits of type and two of turn fill the byte exactly, hence the limit of 63.
        if (!OnBoard(e.position) || !InRange(e.rotate, 0, 3) ||
            !InRange(Code(e.riverType), 0, 63)) {
            return false;
        }
    }
    return true;
}

// All counts come before the first object, in the order Unpacker uses for its keys and its Entry
// cases.
void WriteCounts(Writer& w, const TubeLevel& level) {
    for (const std::size_t n : {level.inventory.size(), level.stations.size(), level.stones.size(),
                                level.trains.size(), level.portals.size(), level.rivers.size()}) {
        w.Varint(static_cast<std::uint32_t>(n));
    }
}

void WritePacked(Writer& w, const TubeLevel& level) {
    const auto cell = [&w](const Vector2Int& p) {
        // Cells are numbered row by row, so x 2 and y 1 give kColumns + 2. One byte holds the
        // number only while the board has at most 256 cells.
        w.Byte(static_cast<std::uint32_t>(p.y * kColumns + p.x));
    };
    w.Byte(kPackedForm);
    WriteCounts(w, level);
    for (const auto& e : level.inventory) {
        cell(e.position);
        // Type in the top four bits, then two for the turn and two for the projection: 5, 2 and 1
        // make 0x59.
        w.Byte(static_cast<std::uint32_t>((Code(e.tubeType) << 4) | (e.rotate << 2) |
                                          Code(e.projection)));
    }
    for (const auto& e : level.stations) {
        cell(e.position);
        // Unlike pieces and rivers, a station has its turn in the high bits and its type in the
        // low ones.
        w.Byte(static_cast<std::uint32_t>((e.rotate << 4) | Code(e.stationType)));
    }
    for (const auto& e : level.stones) {
        cell(e.position);
        w.Byte(static_cast<std::uint32_t>(Code(e.stoneType)));
    }
    for (const auto& e : level.trains) {
        cell(e.position);
        w.Byte(static_cast<std::uint32_t>(Code(e.trainType)));
    }
    for (const auto& e : level.portals) {
        cell(e.position);
        w.Byte(static_cast<std::uint32_t>(e.rotate));
    }
    for (const auto& e : level.rivers) {
        cell(e.position);
        w.Byte(static_cast<std::uint32_t>((Code(e.riverType) << 2) | e.rotate));
    }
}

// Every number goes out as a signed varint, so negative or off-board values survive, at the price
// of a longer code. The fields of each object must keep the order in which Unpacker asks for them.
void WriteGeneral(Writer& w, const TubeLevel& level) {
    const auto cell = [&w](const Vector2Int& p) {
        w.Signed(p.x);
        w.Signed(p.y);
    };
    w.Byte(kGeneralForm);
    w.Signed(level.wight);
    w.Signed(level.height);
    w.Signed(Code(level.levelPackage));
    WriteCounts(w, level);
    for (const auto& e : level.inventory) {
        cell(e.position);
        w.Signed(Code(e.tubeType));
        w.Signed(e.rotate);
        w.Signed(Code(e.projection));
    }
    for (const auto& e : level.stations) {
        cell(e.position);
        w.Signed(e.rotate);
        w.Signed(Code(e.stationType));
    }
    for (const auto& e : level.stones) {
        cell(e.position);
        w.Signed(Code(e.stoneType));
    }
    for (const auto& e : level.trains) {
        cell(e.position);
        w.Signed(Code(e.trainType));
    }
    for (const auto& e : level.portals) {
        cell(e.position);
        w.Signed(e.rotate);
    }
    for (const auto& e : level.rivers) {
        cell(e.position);
        w.Signed(Code(e.riverType));
        w.Signed(e.rotate);
    }
}

// Reads the bytes back into the level document's JSON form, field by field; the level
// reader then judges the values as it judges a level file.
class Unpacker {
  public:
    // Expects the form byte to be consumed already, with packed telling which form it named.
    Unpacker(Reader& r, bool packed) : r_(r), packed_(packed) {}

    bool Read(Json& doc, std::string& error) {
        std::int32_t wight = 0;
        std::int32_t height = 0;
        std::int32_t package = 0;
        // In the packed form these stay zero and no bytes are read for them.
        if (!packed_ && (!r_.Signed(wight) || !r_.Signed(height) || !r_.Signed(package))) {
            return Short(error);
        }
        std::array<std::uint32_t, 6> counts{};
        for (std::uint32_t& n : counts) {
            if (!r_.Varint(n)) {
                return Short(error);
            }
            // Checked before any list is built, so a few bytes claiming a huge count are turned
            // away at once.
            if (n > kMaxEntries) {
                error = "it lists more objects than a board holds";
                return false;
            }
        }
        doc = Json::object();
        doc["wight"] = wight;
        doc["height"] = height;
        doc["levelPackage"] = package;
        static constexpr const char* kKeys[] = {"inventory", "stations", "stones",
                                                "trains",    "portals",  "rivers"};
        for (std::size_t k = 0; k < counts.size(); ++k) {
            Json list = Json::array();
            for (std::uint32_t i = 0; i < counts[k]; ++i) {
                Json entry = Json::object();
                if (!Entry(k, entry)) {
                    return Short(error);
                }
                list.push_back(std::move(entry));
            }
            doc[kKeys[k]] = std::move(list);
        }
        // The counts must account for the whole body; extra bytes mean that it was not written by
        // this layout.
        if (!r_.AtEnd()) {
            error = "bytes are left over after the level";
            return false;
        }
        return true;
    }

  private:
    // One entry of the k-th list, in the order of the level document's lists.
    bool Entry(std::size_t k, Json& entry) {
        switch (k) {
            case 0:
                return Piece(entry);
            case 1:
                return Station(entry);
            case 2:
                return Stone(entry);
            case 3:
                return Train(entry);
            case 4:
                return Portal(entry);
            default:
                return River(entry);
        }
    }

    // Returns false in every case, so that a caller can set the message and leave in one
    // statement.
    static bool Short(std::string& error) {
        error = "it ends in the middle of the level";
        return false;
    }

    // A packed cell is split back by remainder and quotient, the reverse of the numbering in
    // WritePacked.
    bool Cell(Json& entry) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (packed_) {
            std::uint32_t v = 0;
            if (!r_.Byte(v)) {
                return false;
            }
            // A value past the board's last cell is kept as it is and judged by the reader.
            x = static_cast<std::int32_t>(v % kColumns);
            y = static_cast<std::int32_t>(v / kColumns);
        } else if (!r_.Signed(x) || !r_.Signed(y)) {
            return false;
        }
        entry["position"] = Json{{"x", x}, {"y", y}};
        return true;
    }
    // One unsigned byte in the packed form, a signed varint in the general one. Where a packed
    // byte holds several fields, the caller takes it apart.
    bool Value(std::int32_t& v) {
        std::uint32_t b = 0;
        if (packed_) {
            if (!r_.Byte(b)) {
                return false;
            }
            v = static_cast<std::int32_t>(b);
            return true;
        }
        return r_.Signed(v);
    }

    bool Piece(Json& e) {
        if (!Cell(e)) {
            return false;
        }
        std::int32_t type = 0;
        std::int32_t rotate = 0;
        std::int32_t projection = 0;
        if (packed_) {
            std::int32_t b = 0;
            if (!Value(b)) {
                return false;
            }
            // Undoes the packing in WritePacked: 0x59 gives type 5, turn 2 and projection 1.
            type = b >> 4;
            rotate = (b >> 2) & 3;
            projection = b & 3;
        } else if (!Value(type) || !Value(rotate) || !Value(projection)) {
            return false;
        }
        e["tubeType"] = type;
        e["rotate"] = rotate;
        e["projection"] = projection;
        return true;
    }
    bool Station(Json& e) {
        if (!Cell(e)) {
            return false;
        }
        std::int32_t rotate = 0;
        std::int32_t type = 0;
        if (packed_) {
            std::int32_t b = 0;
            if (!Value(b)) {
                return false;
            }
            // All four high bits are kept, so a byte made by other means can yield a turn up to
            // 15, although Packable admits only 0 to 3. It goes into the JSON unchanged.
            rotate = b >> 4;
            type = b & 15;
        } else if (!Value(rotate) || !Value(type)) {
            return false;
        }
        e["rotate"] = rotate;
        e["stationType"] = type;
        return true;
    }
    bool Stone(Json& e) {
        std::int32_t type = 0;
        if (!Cell(e) || !Value(type)) {
            return false;
        }
        e["stoneType"] = type;
        return true;
    }
    bool Train(Json& e) {
        std::int32_t type = 0;
        if (!Cell(e) || !Value(type)) {
            return false;
        }
        e["trainType"] = type;
        return true;
    }
    bool Portal(Json& e) {
        std::int32_t rotate = 0;
        if (!Cell(e) || !Value(rotate)) {
            return false;
        }
        e["rotate"] = rotate;
        return true;
    }
    bool River(Json& e) {
        if (!Cell(e)) {
            return false;
        }
        std::int32_t type = 0;
        std::int32_t rotate = 0;
        if (packed_) {
            std::int32_t b = 0;
            if (!Value(b)) {
                return false;
            }
            type = b >> 2;
            rotate = b & 3;
        } else if (!Value(type) || !Value(rotate)) {
            return false;
        }
        e["riverType"] = type;
        e["rotate"] = rotate;
        return true;
    }

    Reader& r_;
    bool packed_;
};

}  // namespace

// One value outside the packed limits moves the whole level to the general form; the two are not
// mixed. A level with no objects and zero header fields takes 7 bytes, 11 with the checksum, and
// so 15 characters.
std::string ShareCode::Encode(const TubeLevel& level) {
    Writer w;
    if (Packable(level)) {
        WritePacked(w, level);
    } else {
        WriteGeneral(w, level);
    }
    const Bytes& bytes = w.bytes();
    return OfBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ShareCode::OfBytes(std::string_view packed) {
    Bytes bytes(packed.begin(), packed.end());
    // Taken before the loop appends to the same vector, so the checksum covers the form byte and
    // the body but not itself.
    const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
    // Highest byte first, the order in which Decode puts it together again.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>((crc >> shift) & 0xFFu));
    }
    return ToBase64Url(bytes);
}

// The checks run from cheap to costly, and the first that fails supplies the message. The error
// text is left untouched on success, and a null pointer for it is allowed.
std::optional<TubeLevel> ShareCode::Decode(std::string_view code, std::string* error) {
    std::string why;
    const auto fail = [&](const std::string& reason) -> std::optional<TubeLevel> {
        if (error != nullptr) {
            *error = "Not a level code: " + reason;
        }
        return std::nullopt;
    };
    if (code.empty()) {
        return fail("it is empty");
    }
    if (code.size() > kMaxLength) {
        return fail("it is longer than any level's");
    }
    Bytes bytes;
    if (!FromBase64Url(code, bytes, why)) {
        return fail(why);
    }
    // At least a form byte and the checksum must be there. This also keeps the subtraction below
    // from wrapping around and makes bytes[0] valid.
    if (bytes.size() < 1 + kCrcSize) {
        return fail("it is too short");
    }
    const std::size_t body = bytes.size() - kCrcSize;
    std::uint32_t stored = 0;
    for (std::size_t i = body; i < bytes.size(); ++i) {
        stored = (stored << 8) | bytes[i];
    }
    if (Crc32(bytes.data(), body) != stored) {
        return fail("its checksum does not match (a character is wrong or missing)");
    }
    // Comes after the checksum, so a mistyped character is reported as damage and not as an
    // unknown form.
    if (bytes[0] != kPackedForm && bytes[0] != kGeneralForm) {
        return fail("it is of a form this game does not know");
    }
    // The reader ends where the checksum begins, so a truncated level cannot take checksum bytes
    // for its own data.
    Reader reader(bytes, body);
    std::uint32_t form = 0;
    // Steps past the form byte so that Unpacker starts at the counts; the length check above means
    // this read cannot fail.
    reader.Byte(form);
    Json doc;
    Unpacker unpacker(reader, form == kPackedForm);
    if (!unpacker.Read(doc, why)) {
        return fail(why);
    }
    std::string parseError;
    // Unpacking proves only that the bytes have the right structure. Whether the values make a
    // level is decided here, and the parser's own message is passed on.
    std::optional<TubeLevel> level = LevelDocument::Parse(doc.dump(), "level code", &parseError);
    if (!level) {
        return fail(parseError);
    }
    return level;
}

}  // namespace game
