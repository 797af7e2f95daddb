// The localisation table: any text gives a table (perhaps with rows refused), never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/log.hpp"
#include "game/localization/csv_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    static_cast<void>(quiet);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::CSVLoader loader;
    loader.LoadText(text, "fuzz");
    for (const char* language : {"en", "ru", "fr"}) {
        static_cast<void>(loader.GetDictionaryValues(language));
    }
    engine::Log::ClearHistory();
    return 0;
}
