// The preference document as text: the reader that keeps every intact key of a damaged
// file, and the writer.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/utf8.hpp"
#include "engine/storage/preference_store.hpp"

namespace engine {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
// A file damaged all over would give a line per spot; past this many the rest are counted.
constexpr std::size_t kMaxFaults = 40;

std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Shortened(std::string text) {
    constexpr std::size_t kMaxShown = 40;
    if (text.size() > kMaxShown) {
        text = text.substr(0, kMaxShown) + "...";
    }
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// What a scan of one token found.
enum class Scan {
    Good,
    Bad,    // not what the document's grammar allows here
    Ended,  // the text ends inside it
};

// Reads a preference document. A well-formed one is read as JSON: every key holding a 32-bit
// integer is kept and every other key dropped by name. A damaged one (cut short, a byte
// changed, a byte lost or added) is read member by member: each `"key": integer` followed by a
// blank, a comma or the closing brace is kept, and at a damaged spot the reader tries again at
// every following quote, so one bad byte costs only the member it lies in. Every byte is looked
// at a few times at most: the time is linear in the size of the text.
class PreferenceReader {
  public:
    explicit PreferenceReader(std::string_view text) : text_(text) {}

    PreferenceStore::Parsed Read() {
        PreferenceStore::Parsed strict;
        if (ReadWellFormed(strict)) {
            return strict;
        }
        ReadDamaged();
        if (hidden_ > 0) {
            out_.faults.push_back("and " + std::to_string(hidden_) + " more damaged spots");
        }
        return std::move(out_);
    }

  private:
    std::size_t Blanks(std::size_t at) const {
        while (at < text_.size() && IsBlank(text_[at])) {
            ++at;
        }
        return at;
    }

    // A string at text_[at] == '"': its value goes to out (when given); end is the position
    // after the closing quote. Raw control bytes and text that is not UTF-8 are bad.
    Scan String(std::size_t at, std::string* out, std::size_t& end) const {
        std::size_t i = at + 1;
        while (i < text_.size()) {
            const char c = text_[i];
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"') {
                end = i + 1;
                return Scan::Good;
            }
            if (byte < 0x20) {
                return Scan::Bad;
            }
            if (c == '\\') {
                if (i + 1 >= text_.size()) {
                    return Scan::Ended;
                }
                const char e = text_[i + 1];
                if (e == 'u') {
                    std::uint32_t code = 0;
                    const Scan hex = Hex4(i + 2, code);
                    if (hex != Scan::Good) {
                        return hex;
                    }
                    i += 6;
                    if (code >= 0xdc00 && code <= 0xdfff) {
                        return Scan::Bad;  // a low surrogate alone
                    }
                    if (code >= 0xd800 && code <= 0xdbff) {
                        if (i + 1 >= text_.size()) {
                            return Scan::Ended;
                        }
                        if (text_[i] != '\\' || text_[i + 1] != 'u') {
                            return Scan::Bad;
                        }
                        std::uint32_t low = 0;
                        const Scan second = Hex4(i + 2, low);
                        if (second != Scan::Good) {
                            return second;
                        }
                        if (low < 0xdc00 || low > 0xdfff) {
                            return Scan::Bad;
                        }
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                        i += 6;
                    }
                    if (out != nullptr) {
                        AppendUtf8(*out, code);
                    }
                    continue;
                }
                const std::string_view simple = "\"\\/bfnrt";
                const std::string_view meant = "\"\\/\b\f\n\r\t";
                const std::size_t which = simple.find(e);
                if (which == kNone) {
                    return Scan::Bad;
                }
                if (out != nullptr) {
                    *out += meant[which];
                }
                i += 2;
                continue;
            }
            std::size_t length = 1;
            if (byte >= 0x80) {
                length = Utf8SequenceLength(text_, i);
                if (length == 0) {
                    // A sequence the text's end cuts short is cut, not bad.
                    return i + 4 > text_.size() && byte >= 0xc2 && byte <= 0xf4 ? Scan::Ended
                                                                                : Scan::Bad;
                }
            }
            if (out != nullptr) {
                out->append(text_.substr(i, length));
            }
            i += length;
        }
        return Scan::Ended;
    }

    Scan Hex4(std::size_t at, std::uint32_t& code) const {
        code = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (at + k >= text_.size()) {
                return Scan::Ended;
            }
            const int digit = HexValue(text_[at + k]);
            if (digit < 0) {
                return Scan::Bad;
            }
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return Scan::Good;
    }

    struct Number {
        Scan scan = Scan::Bad;
        std::size_t end = 0;
        bool integer = true;
        bool fits = false;  // an integer within 32 bits
        std::int32_t value = 0;
    };

    // A JSON number at text_[at]: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    Number ReadNumber(std::size_t at) const {
        Number number;
        std::size_t i = at;
        const bool negative = i < text_.size() && text_[i] == '-';
        i += negative ? 1 : 0;
        const auto digits = [&]() {
            const std::size_t from = i;
            while (i < text_.size() && IsDigit(text_[i])) {
                ++i;
            }
            return i - from;
        };
        const std::size_t first = i;
        const std::size_t whole = digits();
        if (whole == 0) {
            number.scan = i >= text_.size() ? Scan::Ended : Scan::Bad;
            return number;
        }
        if (whole > 1 && text_[first] == '0') {
            number.scan = Scan::Bad;  // no leading zeros
            return number;
        }
        if (whole <= 10) {
            std::int64_t magnitude = 0;
            for (std::size_t k = first; k < first + whole; ++k) {
                magnitude = magnitude * 10 + (text_[k] - '0');
            }
            const std::int64_t value = negative ? -magnitude : magnitude;
            number.fits = value >= std::numeric_limits<std::int32_t>::min() &&
                          value <= std::numeric_limits<std::int32_t>::max();
            number.value = number.fits ? static_cast<std::int32_t>(value) : 0;
        }
        if (i < text_.size() && text_[i] == '.') {
            number.integer = false;
            ++i;
            if (digits() == 0) {
                number.scan = i >= text_.size() ? Scan::Ended : Scan::Bad;
                return number;
            }
        }
        if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
            number.integer = false;
            ++i;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) {
                ++i;
            }
            if (digits() == 0) {
                number.scan = i >= text_.size() ? Scan::Ended : Scan::Bad;
                return number;
            }
        }
        number.fits = number.fits && number.integer;
        number.end = i;
        number.scan = Scan::Good;
        return number;
    }

    // true, false or null at text_[at].
    Scan Literal(std::size_t at, std::size_t& end) const {
        for (const std::string_view word : {"true", "false", "null"}) {
            if (text_[at] != word[0]) {
                continue;
            }
            const std::string_view here = text_.substr(at, word.size());
            if (here == word) {
                end = at + word.size();
                return Scan::Good;
            }
            return word.starts_with(here) ? Scan::Ended : Scan::Bad;
        }
        return Scan::Bad;
    }

    // Any JSON value at text_[at], for values of the wrong kind in a well-formed document.
    // Nested values are followed with a stack of their own, never by recursion.
    bool SkipValue(std::size_t at, std::size_t& end) const {
        std::vector<char> open;  // the closing bracket of every value still open
        std::size_t i = at;
        for (;;) {
            // A value starts here.
            i = Blanks(i);
            if (i >= text_.size()) {
                return false;
            }
            const char c = text_[i];
            if (c == '{' || c == '[') {
                const char close = c == '{' ? '}' : ']';
                i = Blanks(i + 1);
                if (i < text_.size() && text_[i] == close) {
                    ++i;
                } else {
                    open.push_back(close);
                    if (close == '}' && !KeyThenColon(i, i)) {
                        return false;
                    }
                    continue;
                }
            } else if (c == '"') {
                if (String(i, nullptr, i) != Scan::Good) {
                    return false;
                }
            } else if (c == '-' || IsDigit(c)) {
                const Number number = ReadNumber(i);
                if (number.scan != Scan::Good) {
                    return false;
                }
                i = number.end;
            } else if (Literal(i, i) != Scan::Good) {
                return false;
            }
            // A value ended: close what it ends, or go on to the next one.
            for (;;) {
                if (open.empty()) {
                    end = i;
                    return true;
                }
                i = Blanks(i);
                if (i >= text_.size()) {
                    return false;
                }
                if (text_[i] == open.back()) {
                    open.pop_back();
                    ++i;
                    continue;
                }
                if (text_[i] != ',') {
                    return false;
                }
                ++i;
                if (open.back() == '}' && !KeyThenColon(Blanks(i), i)) {
                    return false;
                }
                break;
            }
        }
    }

    // A key and its colon at text_[at] == '"'; after is the position after the colon.
    bool KeyThenColon(std::size_t at, std::size_t& after) const {
        std::size_t end = 0;
        if (at >= text_.size() || text_[at] != '"' || String(at, nullptr, end) != Scan::Good) {
            return false;
        }
        end = Blanks(end);
        if (end >= text_.size() || text_[end] != ':') {
            return false;
        }
        after = end + 1;
        return true;
    }

    static std::string WrongKind(const std::string& shown) {
        return "must be a 32-bit integer, got " + shown;
    }

    // The whole text as the JSON object the game writes; false at the first thing that is
    // not JSON (the damaged reading takes over).
    bool ReadWellFormed(PreferenceStore::Parsed& out) const {
        std::size_t i = Blanks(0);
        if (i >= text_.size()) {
            return false;
        }
        if (text_[i] != '{') {
            std::size_t end = 0;
            if (SkipValue(i, end) && Blanks(end) == text_.size()) {
                out.faults.push_back("the top level is not an object");
                return true;
            }
            return false;
        }
        i = Blanks(i + 1);
        if (i < text_.size() && text_[i] == '}') {
            return Blanks(i + 1) == text_.size();
        }
        for (;;) {
            if (i >= text_.size() || text_[i] != '"') {
                return false;
            }
            std::string key;
            std::size_t end = 0;
            if (String(i, &key, end) != Scan::Good) {
                return false;
            }
            i = Blanks(end);
            if (i >= text_.size() || text_[i] != ':') {
                return false;
            }
            i = Blanks(i + 1);
            if (i >= text_.size()) {
                return false;
            }
            const char c = text_[i];
            if (c == '-' || IsDigit(c)) {
                const Number number = ReadNumber(i);
                if (number.scan != Scan::Good) {
                    return false;
                }
                if (number.fits) {
                    out.values.emplace_back(std::move(key), number.value);
                } else {
                    out.faults.push_back(
                        "dropped " + Shortened(Quoted(key)) + ": " +
                        WrongKind(Shortened(std::string(text_.substr(i, number.end - i)))));
                }
                i = number.end;
            } else {
                std::size_t after = 0;
                std::string shown;
                if (c == '"') {
                    std::string value;
                    if (String(i, &value, after) != Scan::Good) {
                        return false;
                    }
                    shown = Shortened(Quoted(value));
                } else if (c == '{' || c == '[') {
                    if (!SkipValue(i, after)) {
                        return false;
                    }
                    shown = c == '{' ? "an object" : "an array";
                } else {
                    if (Literal(i, after) != Scan::Good) {
                        return false;
                    }
                    shown = std::string(text_.substr(i, after - i));
                }
                out.faults.push_back("dropped " + Shortened(Quoted(key)) + ": " + WrongKind(shown));
                i = after;
            }
            i = Blanks(i);
            if (i >= text_.size()) {
                return false;
            }
            if (text_[i] == '}') {
                return Blanks(i + 1) == text_.size();
            }
            if (text_[i] != ',') {
                return false;
            }
            i = Blanks(i + 1);
        }
    }

    void Fault(std::string line) {
        if (out_.faults.size() < kMaxFaults) {
            out_.faults.push_back(std::move(line));
        } else {
            ++hidden_;
        }
    }

    // One line per damaged stretch: the reader is at a bad spot until a member reads well.
    void Damaged(std::size_t at) {
        if (damaged_) {
            return;
        }
        damaged_ = true;
        if (text_[at] == '\0') {
            Fault("a NUL byte at offset " + std::to_string(at) + ", read on at the next key");
        } else {
            Fault("damaged at offset " + std::to_string(at) + ", read on at the next key");
        }
    }

    void BreaksOff() { Fault("the text breaks off at offset " + std::to_string(text_.size())); }

    bool Follows(std::size_t at) const {
        const char c = text_[at];
        return IsBlank(c) || c == ',' || c == '}';
    }

    enum class Member {
        Read,       // kept or dropped by name; next_ is after its value
        Damaged,    // not a member: try again at the next quote after its start
        BrokenOff,  // the text ends inside it
    };

    // One `"key": value` at text_[at] == '"'.
    Member ReadMember(std::size_t at) {
        std::string key;
        std::size_t i = 0;
        Scan scan = String(at, &key, i);
        if (scan != Scan::Good) {
            return scan == Scan::Ended ? Member::BrokenOff : Member::Damaged;
        }
        i = Blanks(i);
        if (i >= text_.size()) {
            return Member::BrokenOff;
        }
        if (text_[i] != ':') {
            return Member::Damaged;
        }
        i = Blanks(i + 1);
        if (i >= text_.size()) {
            return Member::BrokenOff;
        }
        const char c = text_[i];
        std::size_t end = 0;
        std::string shown;
        bool keep = false;
        std::int32_t value = 0;
        if (c == '-' || IsDigit(c)) {
            const Number number = ReadNumber(i);
            scan = number.scan;
            end = number.end;
            keep = number.fits;
            value = number.value;
            if (scan == Scan::Good && !keep) {
                shown = Shortened(std::string(text_.substr(i, end - i)));
            }
        } else if (c == '"') {
            std::string text;
            scan = String(i, &text, end);
            shown = Shortened(Quoted(text));
        } else if (c == 't' || c == 'f' || c == 'n') {
            scan = Literal(i, end);
            shown = std::string(text_.substr(i, end - i));
        } else {
            // Nested values are never written by the game: here they are damage.
            return Member::Damaged;
        }
        if (scan == Scan::Ended || (scan == Scan::Good && end >= text_.size())) {
            Fault("dropped " + Shortened(Quoted(key)) + ": cut short by the end of the text");
            return Member::BrokenOff;
        }
        if (scan == Scan::Bad || !Follows(end)) {
            return Member::Damaged;
        }
        if (keep) {
            out_.values.emplace_back(std::move(key), value);
        } else {
            Fault("dropped " + Shortened(Quoted(key)) + ": " + WrongKind(shown));
        }
        next_ = end;
        return Member::Read;
    }

    void ReadDamaged() {
        std::size_t i = Blanks(0);
        if (i >= text_.size()) {
            BreaksOff();
            return;
        }
        if (text_[i] == '{') {
            i = Blanks(i + 1);
        } else {
            Damaged(i);
            i = text_.find('"', i);
        }
        while (i < text_.size()) {
            if (text_[i] == '}') {
                if (Blanks(i + 1) == text_.size()) {
                    return;  // closed as it should be
                }
                Damaged(Blanks(i + 1));
                i = text_.find('"', i + 1);
                continue;
            }
            if (text_[i] != '"') {
                Damaged(i);
                i = text_.find('"', i);
                continue;
            }
            const Member member = ReadMember(i);
            if (member == Member::BrokenOff) {
                BreaksOff();
                return;
            }
            if (member == Member::Damaged) {
                Damaged(i);
                i = text_.find('"', i + 1);
                continue;
            }
            damaged_ = false;
            i = Blanks(next_);
            if (i < text_.size() && text_[i] == ',') {
                i = Blanks(i + 1);
            }
        }
        BreaksOff();
    }

    std::string_view text_;
    PreferenceStore::Parsed out_;
    std::size_t next_ = 0;
    std::size_t hidden_ = 0;
    bool damaged_ = false;
};

}  // namespace

PreferenceStore::Parsed PreferenceStore::ParseText(std::string_view text) {
    return PreferenceReader(text).Read();
}

std::string PreferenceStore::FormatText(
    const std::vector<std::pair<std::string, int32_t>>& values) {
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "\n  " : ",\n  ") + Quoted(values[i].first) + ": " +
                std::to_string(values[i].second);
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

}  // namespace engine
