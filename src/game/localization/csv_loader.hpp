#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class ResourceStore;
}

namespace game {

// One record of a CSV table: its fields unquoted, and where it starts in the text.
struct CsvRow {
    std::size_t row = 0;   // 1-based record number, the header is row 1
    std::size_t line = 0;  // 1-based line on which the record starts
    std::vector<std::string> fields;
};

// A record that could not be read; the reader skips it and goes on with the next one.
struct CsvError {
    std::size_t row = 0;
    std::size_t line = 0;
    std::string what;
};

struct CsvDocument {
    std::vector<CsvRow> rows;
    std::vector<CsvError> errors;
};

// Reads comma-separated text: fields may be quoted, a quoted field may hold commas,
// line breaks and doubled quotes (""), line ends may be LF or CRLF, and blanks around a
// quoted field are ignored. A record with a quote that never closes, or with text after
// a closing quote, is reported and skipped; reading goes on at the next line. Blank
// lines are no records.
CsvDocument ParseCsv(std::string_view text);

// The text table of the game: a header "key,<lang>,<lang>..." and one row per key.
class CSVLoader {
  public:
    // The table's path in the resource store, without extension.
    static constexpr const char* kTablePath = "Localisation/Localization";

    // Loads the table from the resource store; false (and an error line) when it is
    // missing. Bad rows are logged, one line each, naming the row.
    bool LoadCSV(const engine::ResourceStore& resources);
    // The same from text already in hand; sourceName names it in log lines.
    void LoadText(std::string_view text, std::string_view sourceName);

    // Key to text for one column ("en", "ru", "fr"); an empty map when the header has no
    // such column. A duplicated key keeps its first row.
    std::unordered_map<std::string, std::string> GetDictionaryValues(
        std::string_view attributeId) const;

    const std::vector<std::string>& Header() const { return header_; }

  private:
    std::string source_;
    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;  // the rows that passed the checks, header excluded
};

}  // namespace game
