// Scenario verbs for the interface, by the names of its objects: click, swipe and choose, and
// look at pictures, texts, buttons, dialogs and where things lie on the screen; the frame count,
// the pointer and the screenshots written.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>

#include "app/verbs/lookups.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menus/menu_base.hpp"
#include "platform/headless/headless_platform.hpp"

namespace app {
namespace {

// An unset label and a label without a key both become a JSON null. ExpectDialog skips those with
// is_string, and Dump writes them out as null.
Json KeyOf(const engine::Ref<game::TextLocalized>& label) {
    if (label && label->Key()) {
        return *label->Key();
    }
    return nullptr;
}

// Whether a rect lies wholly inside another, give or take half a pixel.
bool Inside(const engine::Rect& rect, const engine::Rect& outer) {
    // The half pixel applies to each edge on its own: against an outer rect starting at x = 0, a
    // rect at -0.4 still counts as inside and one at -0.6 does not.
    return rect.x >= outer.x - 0.5f && rect.y >= outer.y - 0.5f &&
           rect.x + rect.w <= outer.x + outer.w + 0.5f &&
           rect.y + rect.h <= outer.y + outer.h + 0.5f;
}

// The name is the whole rest of the line, so it may contain spaces. Press and release each get a
// frame of their own; with both in one frame the interface would not see the pointer go down
// before it is up again.
void Click(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    const engine::Vec2 at = Centre(WidgetNamed(r, args.TextFrom(0)).ScreenRect());
    r.platform().PressAt(at);
    r.Frame();
    r.platform().Release();
    r.Frame();
}

// Leaves the pointer pressed when it returns, because SwipeOut does not release it. Whatever
// follows has to move it on and let go, as DragOriginTo in the level solver does.
void Swipe(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    SwipeOut(r, WidgetNamed(r, args.TextFrom(0)));
}

// choose NAME N: picks option N of a drop-down list.
void Choose(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    auto* dropdown = WidgetNamed(r, args.Word(0)).gameObject().GetComponent<engine::Dropdown>();
    if (dropdown == nullptr) {
        ScenarioRunner::Fail("\"" + args.Word(0) + "\" is not a drop-down list");
    }
    // Sets the option on the component directly instead of opening the list and clicking an entry;
    // the frame after it lets the game react before the next script line.
    dropdown->SetValue(args.Integer(1));
    r.Frame();
}

// The object may be given as a path such as "sounds/Label", since ComponentAt looks it up through
// ObjectAt. What is compared is the sprite's name, not its pixels.
void ExpectPicture(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    const std::string& actual = ComponentAt<engine::Image>(r, args.Word(0), "picture").sprite;
    Expect(actual == args.Word(1), "picture of " + args.Word(0), args.Word(1), actual);
}

void ExpectText(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    // The expected text runs to the end of the line and may hold spaces, while the object's name
    // or path is a single word and may not.
    const std::string expected = args.TextFrom(1);
    const std::string& actual = ComponentAt<engine::Text>(r, args.Word(0), "text").text;
    Expect(actual == expected, "text of " + args.Word(0), "\"" + expected + "\"",
           "\"" + actual + "\"");
}

// Uses ObjectAt rather than ComponentAt because a missing object is an answer here, not a failure.
// An object that is inactive and one that does not exist both count as not shown, so "shown NAME
// false" passes for either.
void ExpectShown(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    const bool actual = ObjectAt(r, args.Word(0)) != nullptr;
    Expect(actual == ParseBool(args.Word(1)), "shown " + args.Word(0), args.Word(1),
           actual ? "true" : "false");
}

void ExpectPressable(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    // The object must be active and carry a Selectable; otherwise ComponentAt fails the script
    // whichever value was expected.
    const bool actual = ComponentAt<engine::Selectable>(r, args.Word(0), "button").IsInteractable();
    Expect(actual == ParseBool(args.Word(1)), "pressable " + args.Word(0), args.Word(1),
           actual ? "true" : "false");
}

// Looks for a localization key, not for the translated words, so the same script line holds in
// every language. One match in the caption or the body of an open dialog is enough.
void ExpectDialog(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(1);
    const std::string& key = args.Word(0);
    std::string shown;
    for (game::ConfirmDialogController* dialog : OpenDialogs(r.runtime().scene())) {
        // Iterates over the addresses of the two labels, so the dialog's own references are read
        // rather than copies of them.
        for (const auto* label : {&dialog->caption, &dialog->body}) {
            const Json k = KeyOf(*label);
            // Labels with no key or an empty one are skipped, which keeps blanks out of the list
            // of keys in the failure message.
            if (k.is_string() && !k.get<std::string>().empty()) {
                if (k.get<std::string>() == key) {
                    return;
                }
                shown += (shown.empty() ? "" : ", ") + k.get<std::string>();
            }
        }
    }
    ScenarioRunner::Fail("no open dialog shows " + key +
                         (shown.empty() ? " (no dialog open)" : " (shown: " + shown + ")"));
}

void ExpectDialogs(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(1);
    const auto actual = static_cast<int>(OpenDialogs(r.runtime().scene()).size());
    Expect(actual == args.Integer(0), "dialogs", args.Word(0), std::to_string(actual));
}

// Whether an interface object lies wholly inside the screen.
void ExpectOnscreen(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    const engine::Vec2 screen = r.runtime().screenSize();
    const bool inside =
        Inside(WidgetNamed(r, args.Word(0)).ScreenRect(), {0.0f, 0.0f, screen.x, screen.y});
    // The answer is compared as text, so the script has to write "yes" or "no"; the other
    // spellings that ParseBool takes, such as "true" or "1", do not match here.
    const std::string actual = inside ? "yes" : "no";
    Expect(actual == args.Word(1), "onscreen " + args.Word(0), args.Word(1), actual);
}

// Whether an interface object lies wholly inside another's rect (a button in its panel).
void ExpectInside(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(3);
    // The order of the names matters: the first is the object that must fit, the second the one
    // around it. As in ExpectOnscreen, the last word must be "yes" or "no".
    const bool inside = Inside(WidgetNamed(r, args.Word(0)).ScreenRect(),
                               WidgetNamed(r, args.Word(1)).ScreenRect());
    const std::string actual = inside ? "yes" : "no";
    Expect(actual == args.Word(2), "inside " + args.Word(0) + " " + args.Word(1), args.Word(2),
           actual);
}

// expect before A B: A comes before B in reading order on the screen (left of it in a row,
// above it in a column), as the buttons of the inventory stand.
void ExpectBefore(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    const engine::Vec2 a = Centre(WidgetNamed(r, args.Word(0)).ScreenRect());
    const engine::Vec2 b = Centre(WidgetNamed(r, args.Word(1)).ScreenRect());
    const bool before = a.y < b.y - 0.5f || (std::abs(a.y - b.y) <= 0.5f && a.x < b.x);
    Expect(before, "before " + args.Word(0) + " " + args.Word(1), "yes", before ? "yes" : "no");
}

// expect scrollbar NAME MIN MAX: the bar's value lies between the two.
void ExpectScrollbar(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(3);
    engine::GameObject* object = r.runtime().scene().Find(args.Word(0));
    const engine::Scrollbar* bar =
        object != nullptr ? object->GetComponent<engine::Scrollbar>() : nullptr;
    if (bar == nullptr) {
        throw engine::InvalidOperation("no scrollbar named " + args.Word(0));
    }
    // The bounds are read as floats, and std::stof throws on a word that does not begin with a
    // number.
    const float low = std::stof(args.Word(1));
    const float high = std::stof(args.Word(2));
    // Both bounds belong to the range: a bar standing exactly at 0 passes for "0 0.1".
    Expect(bar->value() >= low && bar->value() <= high, "scrollbar " + args.Word(0),
           args.Word(1) + " to " + args.Word(2), std::to_string(bar->value()));
}

// expect frame N: the frames run since the game began (each pointer line is one).
void ExpectFrame(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(1);
    // Other verbs move this count too: Click runs two frames, and a swipe runs five, one for the
    // press and four for the moves. Changing how many frames a verb runs shifts the numbers that
    // scripts expect here.
    const auto actual = static_cast<long long>(r.runtime().time().frameCount);
    Expect(actual == args.Integer(0), "frame", args.Word(0), std::to_string(actual));
}

// expect pointer PX PY: where the pointer is, in screen pixels.
void ExpectPointer(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    const engine::Vec2 p = r.runtime().input().pointer;
    // Pointer positions are floats, so each axis may differ by less than half a pixel: 100.4
    // passes for 100, and 100.5 does not.
    Expect(std::abs(p.x - static_cast<float>(args.Number(0))) < 0.5f &&
               std::abs(p.y - static_cast<float>(args.Number(1))) < 0.5f,
           "pointer", args.Word(0) + " " + args.Word(1),
           std::to_string(p.x) + " " + std::to_string(p.y));
}

// expect png FILE W H: a screenshot written there, a PNG of W x H pixels.
void ExpectPng(ScenarioRunner&, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(3);
    std::ifstream in(args.Word(0), std::ios::binary);
    // The start of a PNG up to the end of its size: 8 bytes of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height, which puts the width at byte 16 and the height
    // at byte 20.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that cannot be opened and one shorter than 24 bytes both leave the stream in a failed
    // state, so neither gets as far as having its size read.
    if (!in || !std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
        ScenarioRunner::Fail("no PNG file " + args.Word(0));
    }
    // Puts together a big-endian 32-bit number: the bytes 00 00 04 38 give 4 * 256 + 56 = 1080.
    // The top byte is widened to long long before the shift, since a byte of 0x80 or more moved up
    // by 24 would not fit in a 32-bit int.
    const auto word = [&head](std::size_t at) {
        return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) |
               (head[at + 2] << 8) | head[at + 3];
    };
    const std::string actual = std::to_string(word(16)) + " x " + std::to_string(word(20));
    Expect(word(16) == args.Integer(1) && word(20) == args.Integer(2), "png " + args.Word(0),
           args.Word(1) + " x " + args.Word(2), actual);
}

void Dump(ScenarioRunner& r, TracklayHooks& hooks, Json& out) {
    game::GameScene* scene = hooks.scene();
    if (scene == nullptr) {
        return;
    }
    Json menus = Json::array();
    // Lists the manager's menus whether they are active or not, with a flag for each, whereas the
    // dialogs below appear only while they are open.
    for (game::MenuBase* menu : scene->container().Resolve<game::MenuManager>().Menus()) {
        menus.push_back(
            Json{{"name", menu->gameObject().name()}, {"active", menu->gameObject().activeSelf()}});
    }
    out["menus"] = menus;
    Json dialogs = Json::array();
    for (game::ConfirmDialogController* dialog : OpenDialogs(r.runtime().scene())) {
        // Writes the localization keys, which stay the same when the language changes; a label
        // without a key shows as null.
        dialogs.push_back(Json{{"caption", KeyOf(dialog->caption)}, {"body", KeyOf(dialog->body)}});
    }
    out["dialogs"] = dialogs;
}

// PullOutAndDrop in the level solver runs the script line "swipe NAME", so renaming that entry
// also breaks laying pieces.
constexpr GameVerb kVerbs[] = {
    {"click", Click},
    {"swipe", Swipe},
    {"choose", Choose},
};

// "dialog" and "dialogs" are separate expectations: the first searches the open dialogs for a key,
// the second counts them.
constexpr GameVerb kExpectations[] = {
    {"picture", ExpectPicture},   {"text", ExpectText},
    {"shown", ExpectShown},       {"pressable", ExpectPressable},
    {"dialog", ExpectDialog},     {"dialogs", ExpectDialogs},
    {"onscreen", ExpectOnscreen}, {"inside", ExpectInside},
    {"before", ExpectBefore},     {"scrollbar", ExpectScrollbar},
    {"frame", ExpectFrame},       {"pointer", ExpectPointer},
    {"png", ExpectPng},
};

}  // namespace

VerbTable InterfaceVerbs() {
    return {kVerbs, kExpectations, Dump};
}

}  // namespace app
