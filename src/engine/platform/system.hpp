#pragma once

#include <string>
#include <utility>

namespace engine {

// What the game asks of the system around it: addresses, the clipboard, quitting, the
// language.
class System {
  public:
    virtual ~System() = default;

    virtual void OpenUrl(const std::string& url) = 0;
    // The system clipboard's text; a backend without one keeps it for the run.
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
    virtual std::string ClipboardText() const { return clipboard_; }
    // Whether there is anything to quit to (a browser page has none: it is left instead).
    virtual bool CanQuit() const { return true; }
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // Two-letter code of the system language ("en", "ru", "fr").
    virtual std::string SystemLanguage() const = 0;
    // Today on the device's own calendar, "YYYY-MM-DD", or the date given to OverrideToday
    // (a test, a run that plays another day).
    std::string Today() const;
    void OverrideToday(std::string date) { today_ = std::move(date); }

  private:
    std::string clipboard_;
    std::string today_;
};

}  // namespace engine
