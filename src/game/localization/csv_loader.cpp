/*
 * Reads the localisation table in two stages. ParseCsv splits the text into records in a forward
 * scan and sets broken ones aside; LoadText logs those, takes the first readable record as the
 * header and keeps the rows that fit it. LoadCSV only fetches the text and hands it on. Lookups
 * use the header and rows of the latest load, which replaces the one before.
 */
#include "game/localization/csv_loader.hpp"

#include <unordered_set>

#include "engine/log/log.hpp"
#include "engine/storage/resource_store.hpp"

namespace game {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Carriage returns go too, which takes the CR of a CRLF line end off an unquoted last field.
std::string TrimBlanks(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && (IsBlank(s[begin]) || s[begin] == '\r')) {
        ++begin;
    }
    while (end > begin && (IsBlank(s[end - 1]) || s[end - 1] == '\r')) {
        --end;
    }
    return std::string(s.substr(begin, end - begin));
}

// Index just past the first line feed at or after from (or the end of the text).
std::size_t AfterLineEnd(std::string_view text, std::size_t from) {
    const std::size_t lf = text.find('\n', from);
    return lf == std::string_view::npos ? text.size() : lf + 1;
}

}  // namespace

CsvDocument ParseCsv(std::string_view text) {
    CsvDocument doc;
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first header field.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Counts line feeds inside quoted fields as well, so one record may span several lines.
    std::size_t line = 1;
    std::size_t row = 0;
    while (i < n) {
        const std::size_t recordLine = line;
        CsvRow record;
        record.line = recordLine;
        std::string badWhat;
        bool anyQuoted = false;
        bool endOfRecord = false;
        while (!endOfRecord) {
            // Blanks are skipped before the quote test, so a quote after spaces still opens a
            // quoted field.
            while (i < n && IsBlank(text[i])) {
                ++i;
            }
            std::string field;
            if (i < n && text[i] == '"') {
                anyQuoted = true;
                // Kept because an unclosed quote runs the scan to the end of the text and has to
                // be rewound.
                const std::size_t openLine = line;
                const std::size_t quotePos = i;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        // Looks ahead before taking the quote as the end: "a""b" yields a"b.
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == '\n') {
                        ++line;
                    }
                    field += c;
                    ++i;
                }
                if (!closed) {
                    badWhat = "has a quote opened on line " + std::to_string(openLine) +
                              " that never closes";
                    // Everything after the stray quote is suspect: go on at the next line.
                    i = AfterLineEnd(text, quotePos);
                    // The scan has counted every line to the end of the text; this matches the
                    // rewound position.
                    line = openLine + 1;
                    break;
                }
                while (i < n && IsBlank(text[i])) {
                    ++i;
                }
                // A CR ends the field only before a line feed or at the end of the text; elsewhere
                // it counts as stray text.
                const bool fieldEnds = i >= n || text[i] == ',' || text[i] == '\n' ||
                                       (text[i] == '\r' && (i + 1 >= n || text[i + 1] == '\n'));
                if (!fieldEnds) {
                    badWhat = "has text after the closing quote of field " +
                              std::to_string(record.fields.size() + 1);
                    // Goes on from i, not from the opening quote: breaks inside the closed field
                    // are already counted, so one more line is passed.
                    i = AfterLineEnd(text, i);
                    ++line;
                    break;
                }
            } else {
                // A quote inside an unquoted field is plain text.
                const std::size_t start = i;
                while (i < n && text[i] != ',' && text[i] != '\n') {
                    ++i;
                }
                field = TrimBlanks(text.substr(start, i - start));
            }
            record.fields.push_back(std::move(field));
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == ',') {
                // A comma promises another field, so "a," at the end of the text gives two, the
                // second empty.
                ++i;
            } else {
                if (text[i] == '\r') {
                    ++i;
                }
                if (i < n && text[i] == '\n') {
                    ++i;
                    ++line;
                }
                endOfRecord = true;
            }
        }
        // A lone quoted empty field is still a record; a line of blanks is none and takes no row
        // number.
        const bool blankLine =
            badWhat.empty() && !anyQuoted && record.fields.size() == 1 && record.fields[0].empty();
        if (blankLine) {
            continue;
        }
        // Broken records are numbered too, so logged rows match the records in the text.
        record.row = ++row;
        if (!badWhat.empty()) {
            doc.errors.push_back({record.row, recordLine, std::move(badWhat)});
            continue;
        }
        doc.rows.push_back(std::move(record));
    }
    return doc;
}

bool CSVLoader::LoadCSV(const engine::ResourceStore& resources) {
    engine::Log::Info("load ==== ");
    const auto text = resources.LoadText(kTablePath);
    if (!text) {
        engine::Log::Error(std::string("Localisation table \"") + kTablePath +
                           "\" is missing; texts will show their keys");
        // The earlier table is dropped, so a failed load leaves no old texts behind.
        source_ = kTablePath;
        header_.clear();
        rows_.clear();
        return false;
    }
    engine::Log::Info(std::string("load ==== ") + kTablePath + " (" + std::to_string(text->size()) +
                      " bytes)");
    LoadText(*text, kTablePath);
    return true;
}

void CSVLoader::LoadText(std::string_view text, std::string_view sourceName) {
    source_ = std::string(sourceName);
    header_.clear();
    rows_.clear();
    CsvDocument doc = ParseCsv(text);
    const auto report = [&](std::size_t row, std::size_t line, const std::string& what) {
        engine::Log::Error("Localisation table \"" + source_ + "\": row " + std::to_string(row) +
                           " (line " + std::to_string(line) + ") " + what + "; skipped");
    };
    for (const CsvError& error : doc.errors) {
        report(error.row, error.line, error.what);
    }
    if (doc.rows.empty()) {
        engine::Log::Error("Localisation table \"" + source_ + "\" has no header row");
        return;
    }
    // A broken first record leaves the header to the first readable one.
    header_ = doc.rows.front().fields;
    if (header_.size() < 2) {
        engine::Log::Error("Localisation table \"" + source_ +
                           "\" has no language column in its header");
    }
    std::unordered_map<std::string, std::size_t> firstRowOfKey;
    for (std::size_t r = 1; r < doc.rows.size(); ++r) {
        CsvRow& row = doc.rows[r];
        // A readable record has at least one field, so front() is valid.
        const std::string keyText = row.fields.front().empty()
                                        ? std::string("(empty key)")
                                        : "key \"" + row.fields.front() + "\"";
        // Lets GetDictionaryValues index a kept row by any header column without a bounds check.
        if (row.fields.size() != header_.size()) {
            report(row.row, row.line,
                   keyText + " has " + std::to_string(row.fields.size()) + " fields, expected " +
                       std::to_string(header_.size()));
            continue;
        }
        const std::string& key = row.fields.front();
        if (key.empty() || key.front() != '$') {
            report(row.row, row.line, keyText + " does not begin with \"$\"");
            continue;
        }
        // An existing entry is left alone, so it->second is the first row with this key. Rows
        // refused above never claim a key.
        const auto [it, fresh] = firstRowOfKey.emplace(key, row.row);
        if (!fresh) {
            report(row.row, row.line,
                   keyText + " repeats row " + std::to_string(it->second) + ", which stays");
            continue;
        }
        // The reference key points into row, so it must not be used after this move.
        rows_.push_back(std::move(row));
    }
}

std::unordered_map<std::string, std::string> CSVLoader::GetDictionaryValues(
    std::string_view attributeId) const {
    std::unordered_map<std::string, std::string> values;
    // Column 0 holds the keys, so 0 can mean "not found", and the search starts at 1.
    std::size_t column = 0;
    for (std::size_t c = 1; c < header_.size(); ++c) {
        if (header_[c] == attributeId) {
            column = c;
            break;
        }
    }
    if (column == 0) {
        engine::Log::Error("Localisation table \"" + source_ + "\" has no column \"" +
                           std::string(attributeId) + "\"");
        return values;
    }
    values.reserve(rows_.size());
    for (const CsvRow& row : rows_) {
        values.emplace(row.fields.front(), row.fields[column]);
    }
    return values;
}

}  // namespace game
