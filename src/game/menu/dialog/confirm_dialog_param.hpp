#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/localization/localisation_system.hpp"

namespace game {

// A yes/no question: localisation keys for the texts (none: an empty caption or body,
// the template's own button label) and what each answer runs.
class ConfirmDialogParam {
  public:
    using Action = std::function<void()>;
    using Key = std::optional<std::string>;

    ConfirmDialogParam(Key body, Action yes, Action no)
        : body_(std::move(body)), yes_(std::move(yes)), no_(std::move(no)) {}
    ConfirmDialogParam(Key caption, Key body, Action yes, Action no, Key yesText, Key noText)
        : caption_(std::move(caption)),
          body_(std::move(body)),
          yes_(std::move(yes)),
          no_(std::move(no)),
          yesText_(std::move(yesText)),
          noText_(std::move(noText)) {}
    virtual ~ConfirmDialogParam() = default;

    const Key& Caption() const { return caption_; }
    const Key& Body() const { return body_; }
    const Action& Yes() const { return yes_; }
    const Action& No() const { return no_; }
    const Key& YesText() const { return yesText_; }
    const Key& NoText() const { return noText_; }

    void SetCaption(Key caption) { caption_ = std::move(caption); }
    void SetBody(Key body) { body_ = std::move(body); }
    // Values for the body's "{name}" places ("You have {balance}").
    const TextValues& BodyValues() const { return bodyValues_; }
    void SetBodyValues(TextValues values) { bodyValues_ = std::move(values); }
    // A notice with one answer: the decline button is hidden, the accept button centred.
    bool OneAnswer() const { return oneAnswer_; }
    void SetOneAnswer() { oneAnswer_ = true; }

  private:
    Key caption_;
    Key body_;
    Action yes_;
    Action no_;
    Key yesText_;
    Key noText_;
    TextValues bodyValues_;
    bool oneAnswer_ = false;
};

}  // namespace game
