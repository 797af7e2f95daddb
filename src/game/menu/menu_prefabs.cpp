#include "game/menu/menu_prefabs.hpp"
#include "game/menu/play_screen_layout.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/easing.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/widget.hpp"
#include "game/editor/debug_game_button_panel_controller.hpp"
#include "game/editor/scrollbar_incrementer.hpp"
#include "game/hint/hint_button_controller.hpp"
#include "game/inventory/swipe_detector.hpp"
#include "game/level/level_package_btn.hpp"
#include "game/level/level_type_money.hpp"
#include "game/localization/localisation_keys.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/dialog/congradulation_dialog_controller.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/menu/dialog/purchase_dialog_controller.hpp"
#include "game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
#include "game/menu/elements/balance_controller.hpp"
#include "game/menu/elements/daily_button_controller.hpp"
#include "game/menu/elements/game_button_panel_controller.hpp"
#include "game/menu/elements/horizontal_layout_group.hpp"
#include "game/menu/elements/level_select_controller.hpp"
#include "game/menu/elements/menu_slide_animation.hpp"
#include "game/menu/elements/play_screen_layout_controller.hpp"
#include "game/menu/elements/start_button_panel_controller.hpp"
#include "game/menu/elements/start_menu_layout_controller.hpp"
#include "game/menu/items_ui/current_menu_button_controller.hpp"
#include "game/menu/items_ui/level_grid_button.hpp"
#include "game/menu/items_ui/level_name_controller.hpp"
#include "game/menu/items_ui/menu_button_controller.hpp"
#include "game/menu/items_ui/scroll_controller.hpp"
#include "game/menu/menu_colours.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/menu/menus/start_menu_more_level.hpp"
#include "game/menu/menus/start_menu_one_level.hpp"
#include "game/menu/menus/start_option_menu.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/solvable/solvable_controller.hpp"
#include "game/train/train_speed_controller.hpp"
#include "game/train/wagon_count_controller.hpp"
#include "game/undo/undo_controller.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Anchors and pivots are fractions of a rectangle, with x from the left and y from the bottom. An
// offset from kTop therefore goes down with a negative y, and one from kBottom goes up with a
// positive y.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kLeft{0.0f, 0.5f};
constexpr Vec2 kRight{1.0f, 0.5f};

const Color kInk = Color::Rgb(0x2b2b2b);
const Color kBackground = kMenuBackground;
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// From a dialog window's bottom edge to its buttons' bottom edge.
constexpr float kDialogButtonLift = 190.0f;

// The small buttons at the top bar's right end: their size and the step from one to the next.
constexpr float kBarButtonSize = 104.0f;
constexpr float kBarButtonStep = 114.0f;

// A menu's root: a canvas over the whole screen that lets the pointer through.
GameObject& MenuRoot(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject& root = scene.CreateObject(name, parent);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::Widget>(false).Stretch();
    return root;
}

// An object laid out by a widget that takes no pointer.
GameObject& Group(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor,
                  Vec2 pivot, Vec2 offset, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::Widget>(false).Place(anchor, pivot, offset, size);
    return o;
}

// The image is its own layout widget, so no separate Widget is added to the object. The reference
// is returned because callers often go on to set preserveAspect or stretchWidth, or to hang
// children and a button on its object.
engine::Image& Picture(Scene& scene, GameObject& parent, const std::string& name,
                       const std::string& sprite, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size,
                       Color tint = Color::White()) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& image = o.AddComponent<engine::Image>(sprite, tint);
    image.Place(anchor, pivot, offset, size);
    return image;
}

// A panel as wide as its parent, in three pieces (panel_left, panel_middle, panel_right):
// the ends keep their own aspect and the middle stretches, so the rounded ends keep their
// shape at any length and each piece is rasterised at the size it is drawn at. Made before
// the parent's other children, so it lies under them.
std::vector<engine::Ref<GameObject>> LongPanel(Scene& scene, GameObject& parent, float height) {
    const float endWidth = height * 60.0f / 400.0f;
    // The middle runs a little under each end, so no seam opens where the pieces are put on
    // whole pixels.
    engine::Image& middle = Picture(scene, parent, "Background", "panel_middle", kCentre, kCentre,
                                    {0.0f, 0.0f}, {-1.6f * endWidth, height});
    middle.stretchWidth = true;
    engine::Image& left = Picture(scene, parent, "BackgroundLeft", "panel_left", kLeft, kLeft,
                                  {0.0f, 0.0f}, {endWidth, height});
    engine::Image& right = Picture(scene, parent, "BackgroundRight", "panel_right", kRight, kRight,
                                   {0.0f, 0.0f}, {endWidth, height});
    return {&middle.gameObject(), &left.gameObject(), &right.gameObject()};
}

// A column's panel for a wide screen, over the whole of its parent (placed when the play
// screen is arranged for one), hidden until then.
engine::Widget& ColumnPanel(Scene& scene, GameObject& parent) {
    engine::Image& panel =
        Picture(scene, parent, "ColumnPanel", "panel", kCentre, kCentre, {}, {100.0f, 100.0f});
    panel.raycastTarget = false;
    panel.gameObject().SetActive(false);
    return panel;
}

// Covers the whole parent. Callers make it before the parent's other contents, so that those lie
// over it; made later, it would cover them.
engine::Image& Backdrop(Scene& scene, GameObject& parent, const std::string& name, Color color) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& image = o.AddComponent<engine::Image>(std::string(), color);
    image.Stretch();
    return image;
}

// A label; a "$" key is shown in the player's language.
engine::Text& Label(Scene& scene, GameObject& parent, const std::string& name,
                    const std::string& text, Vec2 anchor, Vec2 offset, Vec2 size, float fontSize,
                    engine::TextAlign align = engine::TextAlign::Center) {
    // The pivot is fixed at the centre, so the offset names the middle of the label, unlike
    // Picture, whose caller chooses the pivot. Each label gets a TextLocalized, even one holding a
    // plain number; the dialogs fetch it back with GetComponent for the texts they set by key.
    GameObject& o = scene.CreateObject(name, &parent);
    auto& label = o.AddComponent<engine::Text>(text);
    label.Place(anchor, kCentre, offset, size);
    label.fontSize = fontSize;
    label.color = kInk;
    label.align = align;
    o.AddComponent<TextLocalized>();
    return label;
}

engine::Button& PictureButton(Scene& scene, GameObject& parent, const std::string& name,
                              const std::string& sprite, Vec2 anchor, Vec2 pivot, Vec2 offset,
                              Vec2 size) {
    // Picture and button share one object. Callers reach it through the returned button's
    // gameObject() to hang a label or a badge on it, and such children then move and hide together
    // with the button.
    engine::Image& image = Picture(scene, parent, name, sprite, anchor, pivot, offset, size);
    image.preserveAspect = true;
    return image.gameObject().AddComponent<engine::Button>();
}

// A dialog button: its picture and, under it, its label (the template's default key).
engine::Button& DialogButton(Scene& scene, GameObject& window, const std::string& name,
                             const std::string& sprite, float x, const std::string& labelKey) {
    // High enough that the label under the button keeps clear of the frame's border.
    engine::Button& button = PictureButton(scene, window, name, sprite, kBottom, kBottom,
                                           {x, kDialogButtonLift}, {170.0f, 170.0f});
    Label(scene, button.gameObject(), "Text", labelKey, kBottom, {0.0f, -45.0f}, {360.0f, 70.0f},
          40.0f);
    return button;
}

// A dialog's root: a canvas of its own over the menu it opens on (its order counts from the
// menu's, so it stays just above it), whose wide-screen reference holds the window whole:
// turned sideways the window is as large as the screen's height allows, never cut off.
GameObject& DialogRoot(Scene& scene, GameObject* parent, const std::string& name, Vec2 window) {
    GameObject& root = scene.CreateObject(name, parent);
    root.AddComponent<engine::Canvas>().landscapeReference = {window.x + 100.0f, window.y + 80.0f};
    root.AddComponent<engine::Widget>(false).Stretch();
    return root;
}

// The parts every question has: backdrop, window, caption, body, Yes and No.
struct DialogParts {
    // Callers add further children to the window and return the root; the controller sits on the
    // root, not on the window.
    GameObject* root = nullptr;
    GameObject* window = nullptr;
};

template <class Controller>
DialogParts DialogFrame(Scene& scene, GameObject* parent, const std::string& name, Vec2 window,
                        const std::string& yesSprite, const std::string& noSprite) {
    GameObject& root = DialogRoot(scene, parent, name, window);
    // The backdrop dims what is behind and keeps the pointer off it.
    Backdrop(scene, root, "Backdrop", kDim);
    engine::Image& frame =
        Picture(scene, root, "Window", "panel", kCentre, kCentre, {0.0f, 0.0f}, window);
    GameObject& w = frame.gameObject();
    engine::Text& caption =
        Label(scene, w, "Caption", "", kTop, {0.0f, -90.0f}, {window.x - 80.0f, 100.0f}, 56.0f);
    engine::Text& body =
        Label(scene, w, "Body", "", kTop, {0.0f, -240.0f}, {window.x - 100.0f, 180.0f}, 40.0f);
    engine::Button& yes = DialogButton(scene, w, "Yes", yesSprite, -window.x * 0.22f,
                                       std::string(LocalisationKeys::DIALOG_YES));
    engine::Button& no = DialogButton(scene, w, "No", noSprite, window.x * 0.22f,
                                      std::string(LocalisationKeys::DIALOG_NO));
    auto& controller = root.AddComponent<Controller>();
    controller.caption = caption.gameObject().GetComponent<TextLocalized>();
    controller.body = body.gameObject().GetComponent<TextLocalized>();
    controller.Yes = &yes;
    controller.No = &no;
    return {&root, &w};
}

// A round picture button with its label under it.
engine::Button& LabelledButton(Scene& scene, GameObject& parent, const std::string& name,
                               const std::string& sprite, Vec2 offset, float size,
                               const std::string& labelKey, float fontSize) {
    // The label's centre lies one font size below the picture, so larger text hangs lower: at 64
    // the 80 high label starts 24 below the edge, at 48 it starts 8 below.
    engine::Button& button =
        PictureButton(scene, parent, name, sprite, kCentre, kCentre, offset, {size, size});
    Label(scene, button.gameObject(), "Text", labelKey, kBottom, {0.0f, -fontSize}, {420.0f, 80.0f},
          fontSize);
    return button;
}

// One package: the status picture, the package's name, the lock with "coming soon" and
// the price tag with a coin.
LevelPackageBtn& PackageButton(Scene& scene, GameObject& parent, LevelPackage package,
                               Vec2 offset) {
    const std::string packageName = LevelPackageExtension::ToString(package);
    const Vec2 size{510.0f, 170.0f};
    engine::Image& picture = Picture(scene, parent, "Package_" + packageName, "button_develop",
                                     kTop, kCentre, offset, size);
    GameObject& o = picture.gameObject();
    auto& button = o.AddComponent<engine::Button>();
    // The badge of the picture takes the left third; the texts use the rest.
    engine::Text& name = Label(scene, o, "Name",
                               std::string(LocalisationKeys::PACKAGE_PREFIX) + packageName +
                                   std::string(LocalisationKeys::PACKAGE_NAME_SUFFIX),
                               kCentre, {80.0f, 28.0f}, {340.0f, 70.0f}, 36.0f);
    name.wrap = false;

    GameObject& lock = Group(scene, o, "Lock", kCentre, kCentre, {}, size);
    // On the badge at the left, inside the button and clear of the name.
    Picture(scene, lock, "Icon", "lock", kCentre, kCentre, {-150.0f, -30.0f}, {60.0f, 60.0f})
        .preserveAspect = true;
    Label(scene, lock, "Text", std::string(LocalisationKeys::PACKAGE_IN_DEVELOP), kCentre,
          {80.0f, -38.0f}, {320.0f, 60.0f}, 32.0f);

    GameObject& tag = Picture(scene, o, "levelTypeMoneyVirtual", "price_tag", kCentre, kCentre,
                              {80.0f, -36.0f}, {230.0f, 66.0f})
                          .gameObject();
    engine::Image& coin =
        Picture(scene, tag, "icon", "coin", kCentre, kCentre, {-52.0f, 0.0f}, {54.0f, 54.0f});
    coin.preserveAspect = true;
    engine::Text& price = Label(scene, tag, "price", "0", kCentre, {34.0f, 0.0f}, {110.0f, 60.0f},
                                40.0f, engine::TextAlign::Left);
    // A green tick on the tag's end while the coins pay for it.
    engine::Image& canBuy =
        Picture(scene, tag, "Affordable", "check", kRight, kCentre, {0.0f, 0.0f}, {50.0f, 50.0f});
    canBuy.preserveAspect = true;
    auto& money = tag.AddComponent<LevelTypeMoney>();
    money.icon = &coin;
    money.price = &price;
    money.affordableMark = &canBuy.gameObject();

    // An open package: how many of its levels are done, and a mark once all are.
    engine::Text& progress =
        Label(scene, o, "Progress", "", kCentre, {80.0f, -36.0f}, {230.0f, 66.0f}, 40.0f);
    progress.wrap = false;
    // Before the count, clear of the grid button on the right.
    engine::Image& done =
        Picture(scene, o, "Done", "check", kCentre, kCentre, {-38.0f, -36.0f}, {50.0f, 50.0f});
    done.preserveAspect = true;

    // The grid of the package's levels, on the button's lower right corner.
    engine::Button& levels = PictureButton(scene, o, "LevelsBtn_" + packageName, "button_levels",
                                           {1.0f, 0.0f}, kCentre, {-40.0f, 10.0f}, {96.0f, 96.0f});

    auto& controller = o.AddComponent<LevelPackageBtn>();
    controller.levelPackage = package;
    controller.progressLabel = &progress;
    controller.doneMark = &done.gameObject();
    controller.startBtn = &button;
    controller.locked = &lock;
    controller.levelTypeMoneyVirtual = &money;
    controller.nameLabel = &name;
    controller.levelsBtn = &levels;
    return controller;
}

// One button of a package's level grid: its tile, its number, a tick, a star and a lock.
engine::ObjectTemplate MakeLevelGridButton() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        constexpr float kSize = 210.0f;
        engine::Image& tile = Picture(scene, *parent, "LevelButton", "level_next", {0.0f, 1.0f},
                                      kCentre, {}, {kSize, kSize});
        GameObject& o = tile.gameObject();
        auto& button = o.AddComponent<engine::Button>();
        GameObject& numberObject = scene.CreateObject("Number", &o);
        auto& number = numberObject.AddComponent<engine::Text>("1");
        number.Place(kCentre, kCentre, {0.0f, 4.0f}, {kSize, 110.0f});
        number.fontSize = 84.0f;
        number.color = kInk;
        number.wrap = false;
        engine::Image& check = Picture(scene, o, "Check", "check", {1.0f, 1.0f}, kCentre,
                                       {-30.0f, -30.0f}, {72.0f, 72.0f});
        check.preserveAspect = true;
        engine::Image& star = Picture(scene, o, "Star", "star", {0.0f, 1.0f}, kCentre,
                                      {30.0f, -30.0f}, {72.0f, 72.0f});
        star.preserveAspect = true;
        engine::Image& lock = Picture(scene, o, "Lock", "lock", {1.0f, 1.0f}, kCentre,
                                      {-30.0f, -30.0f}, {64.0f, 64.0f});
        lock.preserveAspect = true;
        auto& controller = o.AddComponent<LevelGridButton>();
        controller.button = &button;
        controller.image = &tile;
        controller.number = &number;
        controller.check = &check.gameObject();
        controller.star = &star.gameObject();
        controller.lock = &lock.gameObject();
        return o;
    };
}

// The level grid over the package panel: a header with the package's name, back, and the
// levels in rows that scroll up and down. Shown only when a package's grid is opened.
LevelSelectController& LevelSelectPanel(Scene& scene, GameObject& packages) {
    GameObject& root = scene.CreateObject("LevelSelect", &packages);
    root.AddComponent<engine::Widget>().Stretch();  // takes the pointer off the packages
    Backdrop(scene, root, "Background", kBackground);
    engine::Button& back =
        PictureButton(scene, root, "LevelSelectBack", "button_back", {0.0f, 1.0f}, {0.0f, 1.0f},
                      {40.0f, -60.0f}, {150.0f, 150.0f});
    engine::Text& header =
        Label(scene, root, "Header", "", kTop, {60.0f, -135.0f}, {760.0f, 120.0f}, 72.0f);
    header.wrap = false;

    GameObject& view = scene.CreateObject("LevelGrid", &root);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.vertical = true;
    // From under the header to the foot of the screen.
    scroll.Place(kTop, kTop, {0.0f, -270.0f}, {1000.0f, 1600.0f});
    GameObject& contentObject = scene.CreateObject("LevelGridContent", &view);
    auto& content = contentObject.AddComponent<engine::Widget>(false);
    const float width = LevelSelectController::kStep * LevelSelectController::kColumns;
    content.Place(kTop, kTop, {0.0f, 0.0f}, {width, 0.0f});
    scroll.content = &content;

    auto& controller = root.AddComponent<LevelSelectController>();
    controller.backBtn = &back;
    controller.header = header.gameObject().GetComponent<TextLocalized>();
    controller.grid = &scroll;
    controller.content = &content;
    controller.buttonTemplate = MakeLevelGridButton();
    root.SetActive(false);
    return controller;
}

// A panel of the title screen that slides sideways; inactive while out of sight.
void AddPanelSwitch(engine::Animator& animator, GameObject& first, GameObject& second) {
    constexpr float kDuration = 0.3f;
    engine::Ref<GameObject> a(&first);
    engine::Ref<GameObject> b(&second);
    // t runs 0..1; `toSecond` tells the direction.
    auto slide = [a, b](bool toSecond) {
        return [a, b, toSecond](GameObject&, float t) {
            GameObject* pa = a.get();
            GameObject* pb = b.get();
            if (pa == nullptr || pb == nullptr) {
                return;
            }
            // A panel's width: the reference's on a tall screen, the screen's on a wide one.
            const float width = engine::Widget::LayoutOf(*pb)->size.x;
            const float eased = engine::Evaluate(engine::Ease::OutQuad, t);
            const float shift = toSecond ? eased : 1.0f - eased;
            pa->SetActive(shift < 1.0f);
            pb->SetActive(shift > 0.0f);
            engine::Widget::LayoutOf(*pa)->offset = {-width * shift, 0.0f};
            engine::Widget::LayoutOf(*pb)->offset = {width * (1.0f - shift), 0.0f};
        };
    };
    // It starts on the title.
    animator.AddState(StartOptionMenu::kTitleState, slide(false), kDuration);
    animator.AddState(StartOptionMenu::kPackagesState, slide(true), kDuration);
    animator.AddTransition(StartOptionMenu::kChangeTrigger, StartOptionMenu::kPackagesState,
                           StartOptionMenu::kTitleState);
    animator.AddTransition(StartOptionMenu::kChangeTrigger, StartOptionMenu::kTitleState,
                           StartOptionMenu::kPackagesState);
}

// The options follow the order of kAll, so an index chosen in a drop-down is also an index into
// kAll. Sorting or filtering here would break that match.
std::vector<std::string> PackageOptions() {
    std::vector<std::string> options;
    for (LevelPackage package : LevelPackageExtension::kAll) {
        options.push_back(LevelPackageExtension::ToString(package));
    }
    return options;
}

// A button of the developer panel: a plain panel picture with its label key.
engine::Button& PanelButton(Scene& scene, GameObject& parent, const std::string& name,
                            std::string_view labelKey, Vec2 offset, Vec2 size) {
    // Anchor and pivot are both the upper left corner, so offsets count from the corner of the
    // parent: {10, -10} is 10 to the right and 10 down. The label fills the button exactly.
    engine::Image& image = Picture(scene, parent, name, "panel", {0.0f, 1.0f}, {0.0f, 1.0f}, offset,
                                   size, Color::Rgb(0xfff3c4));
    Label(scene, image.gameObject(), "Text", std::string(labelKey), kCentre, {0.0f, 0.0f}, size,
          34.0f);
    return image.gameObject().AddComponent<engine::Button>();
}

engine::Text& PanelLine(Scene& scene, GameObject& parent, const std::string& name, Vec2 offset,
                        Vec2 size, float fontSize) {
    // Not made through Label: there is no TextLocalized on it, and the pivot is the upper left
    // corner instead of the centre. With wrap off the text stays on its one line, however long it
    // gets.
    GameObject& o = scene.CreateObject(name, &parent);
    auto& text = o.AddComponent<engine::Text>();
    text.Place({0.0f, 1.0f}, {0.0f, 1.0f}, offset, size);
    text.fontSize = fontSize;
    text.color = kInk;
    text.align = engine::TextAlign::Left;
    text.wrap = false;
    return text;
}

// A drop-down on a picture, its caption a label filling the picture in the given size; the
// list's items are drawn at itemFontSize (the drop-down's own size when none is given).
engine::Dropdown& CaptionedDropdown(Scene& scene, GameObject& picture,
                                    std::vector<std::string> options, float captionFontSize,
                                    std::optional<float> itemFontSize = std::nullopt) {
    auto& dropdown = picture.AddComponent<engine::Dropdown>();
    // At least one option is required, since front() is read below to fill the caption. It is read
    // from the drop-down and not from the parameter, which is empty after the move. The caption
    // gets no TextLocalized, so options appear as they are written.
    dropdown.options = std::move(options);
    dropdown.itemColor = Color::Rgb(0xf5f0e1);
    if (itemFontSize) {
        dropdown.itemFontSize = *itemFontSize;
    }
    GameObject& caption = scene.CreateObject("Label", &picture);
    auto& captionText = caption.AddComponent<engine::Text>(dropdown.options.front());
    captionText.Stretch();
    captionText.fontSize = captionFontSize;
    captionText.color = kInk;
    dropdown.captionText = &captionText;
    return dropdown;
}

// The editor's panel: check, save (into the package of the drop-down) and update on the
// first line, what the last action did on the second, the board's share code on the third.
DebugGameButtonPanelController& DebugPanel(Scene& scene, GameObject& bar) {
    engine::Image& back = Picture(scene, bar, "DebugPanel", "panel", {0.0f, 1.0f}, {0.0f, 1.0f},
                                  {0.0f, 0.0f}, {700.0f, kTopBarHeight}, Color::Rgb(0xe8f1d4));
    GameObject& panel = back.gameObject();
    auto& controller = panel.AddComponent<DebugGameButtonPanelController>();
    // The buttons on the first line; the last action's outcome and the solver's verdict, two
    // lines each, across the panel; the share code beside its copy button. Every text is cut
    // at its box, so none runs under a neighbour or the buttons beside the panel.
    const Vec2 button{150.0f, 76.0f};
    controller.checkBtn = &PanelButton(scene, panel, "checkBtn", LocalisationKeys::DEBUG_CHECK,
                                       {10.0f, -8.0f}, button);
    controller.saveBtn = &PanelButton(scene, panel, "saveBtn", LocalisationKeys::DEBUG_SAVE,
                                      {170.0f, -8.0f}, button);

    engine::Image& choiceImage = Picture(scene, panel, "package", "panel", {0.0f, 1.0f},
                                         {0.0f, 1.0f}, {330.0f, -8.0f}, {200.0f, 76.0f});
    controller.package =
        &CaptionedDropdown(scene, choiceImage.gameObject(), PackageOptions(), 30.0f, 30.0f);

    controller.updateBtn = &PanelButton(scene, panel, "updateBtn", LocalisationKeys::DEBUG_UPDATE,
                                        {540.0f, -8.0f}, button);
    const auto line = [&](const char* name, Vec2 offset, Vec2 size, float fontSize,
                          bool twoLines) -> engine::Text& {
        engine::Text& text = PanelLine(scene, panel, name, offset, size, fontSize);
        text.wrap = twoLines;
        text.clipToRect = true;
        return text;
    };
    controller.status = &line("Status", {14.0f, -88.0f}, {672.0f, 48.0f}, 21.0f, true);
    controller.verdict = &line("Verdict", {14.0f, -138.0f}, {672.0f, 48.0f}, 21.0f, true);
    controller.code = &line("Code", {14.0f, -190.0f}, {516.0f, 42.0f}, 18.0f, false);
    controller.copyBtn = &PanelButton(scene, panel, "copyBtn", LocalisationKeys::DEBUG_COPY,
                                      {540.0f, -186.0f}, {150.0f, 48.0f});
    return controller;
}

// Under the level list: a scrollbar that moves the list and a button at each end that steps
// it by a tenth.
void LevelListStepper(Scene& scene, GameObject& panel, engine::ScrollRect& list) {
    // The bar lays out its object (its handle follows the value); the picture is a child.
    GameObject& barObject = scene.CreateObject("LevelScrollbar", &panel);
    auto& bar = barObject.AddComponent<engine::Scrollbar>();
    // The bar reaches from 30 to 100 above the panel's bottom and the step buttons from 20 to 110,
    // which leaves them below a list that starts at 120. Sideways the bar ends at 360 and a step
    // button begins at 385.
    bar.Place(kBottom, kBottom, {0.0f, 30.0f}, {720.0f, 70.0f});
    engine::Image& track = Picture(scene, barObject, "Track", "panel", kCentre, kCentre,
                                   {0.0f, 0.0f}, {720.0f, 70.0f}, Color::Rgb(0xdfe9c8));
    // Neither picture takes the pointer, so a press on the track or the handle goes to the
    // scrollbar object itself.
    track.raycastTarget = false;
    engine::Image& handle = Picture(scene, barObject, "Handle", "panel", kCentre, kCentre,
                                    {0.0f, 0.0f}, {144.0f, 70.0f}, Color::Rgb(0x7cb342));
    handle.raycastTarget = false;
    bar.handle = &handle;
    // Moving the list can make it report its new position to the listener at the end of this
    // function. That one writes the bar's value without notifying, so the two do not call each
    // other in a circle.
    bar.onValueChanged.AddListener([view = engine::Ref<engine::ScrollRect>(&list)](float v) {
        if (engine::ScrollRect* s = view.get()) {
            s->SetHorizontalNormalizedPosition(v);
        }
    });
    const auto stepButton = [&](const char* name, const char* label, float x) -> engine::Button& {
        engine::Image& image = Picture(scene, panel, name, "panel", kBottom, kBottom, {x, 20.0f},
                                       {110.0f, 90.0f}, Color::Rgb(0xfff3c4));
        Label(scene, image.gameObject(), "Text", label, kCentre, {0.0f, 0.0f}, {110.0f, 90.0f},
              56.0f);
        return image.gameObject().AddComponent<engine::Button>();
    };
    engine::Button& back = stepButton("ScrollLeft", "<", -440.0f);
    engine::Button& forward = stepButton("ScrollRight", ">", 440.0f);
    // The two steppers mirror each other: same bar, same step, and each knows the opposite button.
    // With steps of 0.1 over a range of 0 to 1, ten presses take the list from one end to the
    // other.
    auto& down = back.gameObject().AddComponent<ScrollbarIncrementer>();
    down.Target = &bar;
    down.TheOtherButton = &forward;
    down.Step = 0.1f;
    auto& up = forward.gameObject().AddComponent<ScrollbarIncrementer>();
    up.Target = &bar;
    up.TheOtherButton = &back;
    up.Step = 0.1f;
    back.interactable = false;  // the list starts at its left end
    // The listener is kept by the button, so it holds a reference that it tests at each press
    // instead of a bare pointer to the stepper.
    back.AddListener([stepper = engine::Ref<ScrollbarIncrementer>(&down)] {
        if (ScrollbarIncrementer* s = stepper.get()) {
            s->Decrement();
        }
    });
    forward.AddListener([stepper = engine::Ref<ScrollbarIncrementer>(&up)] {
        if (ScrollbarIncrementer* s = stepper.get()) {
            s->Increment();
        }
    });
    // A finger dragging the list moves the bar too (silently: the list is already there), and
    // a step button is pressable while there is room its way.
    list.onValueChanged.AddListener([follower = engine::Ref<engine::Scrollbar>(&bar),
                                     left = engine::Ref<engine::Button>(&back),
                                     right = engine::Ref<engine::Button>(&forward)](float v) {
        if (engine::Scrollbar* b = follower.get()) {
            b->SetValueWithoutNotify(v);
        }
        // At v 0 only the right button can be pressed, at 1 only the left, and at 0.3 both. The
        // tests are exact, so a position just short of an end still allows one more step.
        if (engine::Button* l = left.get()) {
            l->interactable = v > 0.0f;
        }
        if (engine::Button* r = right.get()) {
            r->interactable = v < 1.0f;
        }
    });
}

}  // namespace

// The lambda captures nothing, so one template can be run any number of times, and each run gives
// an independent menu. The three start menus share the root name StartMenu; what tells them apart
// is the menu component.
engine::ObjectTemplate MakeStartMenuOneLevel() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = MenuRoot(scene, parent, "StartMenu");
        Backdrop(scene, root, "Background", kBackground);
        GameObject& panel = Group(scene, root, "Panel", kCentre, kCentre, {}, {1080.0f, 1920.0f});
        Label(scene, panel, "Title", std::string(LocalisationKeys::START_TITLE), kTop,
              {0.0f, -420.0f}, {900.0f, 200.0f}, 110.0f);
        engine::Button& play = PictureButton(scene, panel, "_button", "button_play", kCentre,
                                             kCentre, {0.0f, 0.0f}, {420.0f, 420.0f});
        // Both texts are children of the play button and hang below it, with centres at 70 and
        // 160. The lower one is filled by CurrentMenuButtonController, which gets it together with
        // the button.
        Label(scene, play.gameObject(), "Caption", std::string(LocalisationKeys::START_PLAY),
              kBottom, {0.0f, -70.0f}, {700.0f, 90.0f}, 64.0f);
        engine::Text& levelLabel = Label(scene, play.gameObject(), "Text", "", kBottom,
                                         {0.0f, -160.0f}, {800.0f, 70.0f}, 44.0f);
        auto& current = play.gameObject().AddComponent<CurrentMenuButtonController>();
        current.text = &levelLabel;
        current.button = &play;

        auto& menu = root.AddComponent<StartMenuOneLevel>();
        menu._button = &current;
        auto& animator = root.AddComponent<engine::Animator>();
        // Only the panel slides; the background is its sibling and stays put. The first offset is
        // the place laid out above, the second lies 1920 lower, a whole panel height, so nothing
        // of a panel this high is left in its old place.
        AddSlideAnimation(animator,
                          {{panel.GetComponent<engine::Widget>(), {0.0f, 0.0f}, {0.0f, -1920.0f}}});
        menu.animator = &animator;
        return root;
    };
}

// The level of the day's button: its name, today's difficulty under it and a mark once it is
// done today.
engine::Widget& DailyButton(Scene& scene, GameObject& parent, Vec2 offset) {
    // As large as a package's button, whose picture it shares.
    const Vec2 size{510.0f, 170.0f};
    engine::Image& picture =
        Picture(scene, parent, "DailyBtn", "button_open", kTop, kCentre, offset, size);
    GameObject& o = picture.gameObject();
    auto& button = o.AddComponent<engine::Button>();
    engine::Text& name =
        Label(scene, o, "Name", "$daily.name", kCentre, {80.0f, 28.0f}, {340.0f, 70.0f}, 36.0f);
    name.wrap = false;
    engine::Text& info =
        Label(scene, o, "Info", "", kCentre, {70.0f, -36.0f}, {300.0f, 66.0f}, 32.0f);
    info.wrap = false;
    engine::Image& done =
        Picture(scene, o, "Done", "check", kCentre, kCentre, {215.0f, -36.0f}, {46.0f, 46.0f});
    done.preserveAspect = true;
    auto& daily = o.AddComponent<DailyButtonController>();
    daily.button = &button;
    daily.info = info.gameObject().GetComponent<TextLocalized>();
    daily.doneMark = &done.gameObject();
    return picture;
}

engine::ObjectTemplate MakeStartOptionMenu() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = MenuRoot(scene, parent, "StartMenu");
        root.GetComponent<engine::Canvas>()->landscapeReference =
            StartMenuLayoutController::kLandscapeReference;
        auto& arrangement = root.AddComponent<StartMenuLayoutController>();
        Backdrop(scene, root, "Background", kBackground);
        GameObject& panel = Group(scene, root, "Panel", kCentre, kCentre, {}, {1080.0f, 1920.0f});

        GameObject& title =
            Group(scene, panel, "TitlePanel", kCentre, kCentre, {}, {1080.0f, 1920.0f});
        arrangement.panel = panel.GetComponent<engine::Widget>();
        arrangement.titlePanel = title.GetComponent<engine::Widget>();
        arrangement.title =
            &Label(scene, title, "Title", std::string(LocalisationKeys::START_TITLE), kTop,
                   {0.0f, -380.0f}, {900.0f, 200.0f}, 130.0f);
        engine::Image& train = Picture(scene, title, "Train", "train", kTop, kCentre,
                                       {-60.0f, -560.0f}, {140.0f, 140.0f});
        train.preserveAspect = true;
        engine::Image& wagon = Picture(scene, title, "Wagon", "vagon", kTop, kCentre,
                                       {80.0f, -560.0f}, {140.0f, 140.0f});
        wagon.preserveAspect = true;
        arrangement.train = &train;
        arrangement.wagon = &wagon;
        engine::Button& start =
            LabelledButton(scene, title, "startBtn", "button_play", {0.0f, 40.0f}, 380.0f,
                           std::string(LocalisationKeys::START_START), 64.0f);
        engine::Button& options =
            LabelledButton(scene, title, "optionBtn", "button_options", {-230.0f, -470.0f}, 200.0f,
                           std::string(LocalisationKeys::START_OPTIONS), 48.0f);
        engine::Button& quit =
            LabelledButton(scene, title, "exitGameBtn", "button_exit", {230.0f, -470.0f}, 200.0f,
                           std::string(LocalisationKeys::START_QUIT), 48.0f);
        arrangement.startBtn = engine::Widget::LayoutOf(start.gameObject());
        arrangement.optionBtn = engine::Widget::LayoutOf(options.gameObject());
        arrangement.exitGameBtn = engine::Widget::LayoutOf(quit.gameObject());

        GameObject& packages = Group(scene, panel, "PackagePanel", kCentre, kCentre,
                                     {1080.0f, 0.0f}, {1080.0f, 1920.0f});
        arrangement.packagePanel = packages.GetComponent<engine::Widget>();
        engine::Button& back =
            PictureButton(scene, packages, "backBtn", "button_back", {0.0f, 1.0f}, {0.0f, 1.0f},
                          {40.0f, -60.0f}, {150.0f, 150.0f});
        Label(scene, packages, "Header", std::string(LocalisationKeys::PACKAGES_HEADER), kTop,
              {60.0f, -135.0f}, {760.0f, 120.0f}, 72.0f);
        // The coins the player has, under the heading: what the prices are measured against.
        GameObject& coins =
            Group(scene, packages, "PanelCoins", kTop, kCentre, {0.0f, -262.0f}, {400.0f, 90.0f});
        Picture(scene, coins, "Coin", "coin", kCentre, kCentre, {-70.0f, 0.0f}, {72.0f, 72.0f})
            .preserveAspect = true;
        engine::Text& panelBalance =
            Label(scene, coins, "PanelBalance", "0", kCentre, {90.0f, 0.0f}, {220.0f, 90.0f}, 56.0f,
                  engine::TextAlign::Left);
        panelBalance.wrap = false;
        coins.AddComponent<BalanceController>().balance = &panelBalance;
        std::size_t index = 0;
        std::vector<LevelPackageBtn*> packageButtons;
        for (const LevelPackage package : LevelPackageExtension::kAll) {
            const std::size_t row = index / 2;
            const bool alone = index + 1 == LevelPackageExtension::kAll.size() && index % 2 == 0;
            const float x = alone ? 0.0f : (index % 2 == 0 ? -265.0f : 265.0f);
            packageButtons.push_back(&PackageButton(
                scene, packages, package, {x, -420.0f - 250.0f * static_cast<float>(row)}));
            ++index;
        }

        for (LevelPackageBtn* button : packageButtons) {
            arrangement.packages.emplace_back(engine::Widget::LayoutOf(button->gameObject()));
            arrangement.levelsButtons.emplace_back(
                engine::Widget::LayoutOf(button->levelsBtn->gameObject()));
        }

        // The level of the day, open to every player, under the packages.
        arrangement.packages.emplace_back(&DailyButton(
            scene, packages, {0.0f, -420.0f - 250.0f * static_cast<float>((index + 1) / 2)}));

        GameObject& small = Group(scene, packages, "ButtonPanel", kBottom, kBottom, {0.0f, 90.0f},
                                  {1000.0f, 170.0f});
        const auto smallButton = [&](const std::string& name, const std::string& sprite,
                                     float x) -> GameObject& {
            return PictureButton(scene, small, name, sprite, kCentre, kCentre, {x, 0.0f},
                                 {150.0f, 150.0f})
                .gameObject();
        };
        auto& buttons = small.AddComponent<StartButtonPanelController>();
        buttons.exitBtn = &smallButton("exitBtn", "button_exit", -240.0f);
        // Each sound button shows how the sound is now; pressing it switches.
        buttons.volumeOffBtn = &smallButton("volumeOffBtn", "sound_on", 0.0f);
        buttons.volumeOnBtn = &smallButton("volumeOnBtn", "sound_off", 0.0f);
        buttons.languageBtn = &smallButton("languageBtn", "button_language", 240.0f);
        arrangement.smallButtons = small.GetComponent<engine::Widget>();
        for (GameObject* button : {buttons.exitBtn.get(), buttons.volumeOffBtn.get(),
                                   buttons.volumeOnBtn.get(), buttons.languageBtn.get()}) {
            arrangement.smallButtonList.emplace_back(engine::Widget::LayoutOf(*button));
        }
        // Over everything else of the package panel.
        LevelSelectController& grid = LevelSelectPanel(scene, packages);
        for (LevelPackageBtn* button : packageButtons) {
            button->levelSelect = &grid;
        }
        arrangement.levelGrid = grid.grid.get();
        packages.SetActive(false);

        auto& menu = root.AddComponent<StartOptionMenu>();
        menu.startBtn = &start;
        menu.optionBtn = &options;
        menu.backBtn = &back;
        menu.exitGameBtn = &quit;
        auto& animator = root.AddComponent<engine::Animator>();
        AddSlideAnimation(animator,
                          {{panel.GetComponent<engine::Widget>(), {0.0f, 0.0f}, {0.0f, -1920.0f}}});
        menu.animator = &animator;
        // The panel switch has an animator of its own, so that it never cuts the menu's
        // opening slide short.
        auto& panels = panel.AddComponent<engine::Animator>();
        AddPanelSwitch(panels, title, packages);
        menu.panelAnimator = &panels;
        return root;
    };
}

engine::ObjectTemplate MakeStartMenuMoreLevel() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = MenuRoot(scene, parent, "StartMenu");
        Backdrop(scene, root, "Background", kBackground);
        // Holds everything that slides: the headings, the drop-down, the list and its stepper are
        // children of this panel, so one entry in the slide animation moves them together.
        GameObject& panel = Group(scene, root, "Panel", kCentre, kCentre, {}, {1080.0f, 1920.0f});
        Label(scene, panel, "Header", std::string(LocalisationKeys::LEVELS_HEADER), kTop,
              {0.0f, -120.0f}, {1000.0f, 120.0f}, 72.0f);
        Label(scene, panel, "PackageLabel", std::string(LocalisationKeys::LEVELS_PACKAGE), kTop,
              {-260.0f, -290.0f}, {420.0f, 100.0f}, 48.0f, engine::TextAlign::Right);

        engine::Image& choiceImage = Picture(scene, panel, "levelType", "panel", kTop, kTop,
                                             {200.0f, -240.0f}, {480.0f, 110.0f});
        engine::Dropdown& dropdown =
            CaptionedDropdown(scene, choiceImage.gameObject(), PackageOptions(), 48.0f);

        // The list scrolls sideways: ten rows of level buttons, column after column.
        GameObject& list = scene.CreateObject("LevelList", &panel);
        auto& scroll = list.AddComponent<engine::ScrollRect>();
        // The list starts 120 above the bottom, which keeps that strip free for the scrollbar and
        // the step buttons of LevelListStepper. Changing this offset means checking their heights
        // too.
        scroll.Place(kBottom, kBottom, {0.0f, 120.0f}, {1000.0f, 1480.0f});
        Backdrop(scene, list, "Viewport", Color{1.0f, 1.0f, 1.0f, 0.25f});
        GameObject& content = scene.CreateObject("Content", &list);
        auto& layout = content.AddComponent<HorizontalLayoutGroup>();
        // Anchor and pivot lie at the left edge, so whatever width the content gets, it extends to
        // the right and its first column stays at the start of the list.
        layout.Place(kLeft, kLeft, {0.0f, 0.0f}, {0.0f, 1480.0f});
        // Buttons 110 high, as MakeMenuButtonPrefab makes them, need 10 times 110 plus 9 gaps of
        // 24, which is 1316 and fits the height of 1480. An eleventh row would still fit at 1450,
        // a twelfth would not.
        layout.rows = 10;
        layout.spacing = 24.0f;
        scroll.content = &layout;
        // Called when the list has its content, and after the list itself, so the bar and the step
        // buttons lie over it.
        LevelListStepper(scene, panel, scroll);

        auto& menu = root.AddComponent<StartMenuMoreLevel>();
        menu.levelType = &dropdown;
        auto& animator = root.AddComponent<engine::Animator>();
        AddSlideAnimation(animator,
                          {{panel.GetComponent<engine::Widget>(), {0.0f, 0.0f}, {0.0f, -1920.0f}}});
        menu.animator = &animator;
        return root;
    };
}

engine::ObjectTemplate MakeGameMenu() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        // The board shows through the middle: only the two bars are drawn.
        GameObject& root = MenuRoot(scene, parent, "GameMenu");
        // A wide screen gets its own arrangement (PlayScreenLayoutController, below).
        root.GetComponent<engine::Canvas>()->landscapeReference = kPlayScreenLandscape;
        auto& arrangement = root.AddComponent<PlayScreenLayoutController>();

        GameObject& bar = scene.CreateObject("TopBar", &root);
        auto& top = bar.AddComponent<engine::Widget>();
        top.Place(kTop, kTop, {0.0f, 0.0f}, {1080.0f, kTopBarHeight});
        arrangement.barPanel = LongPanel(scene, bar, kTopBarHeight);
        arrangement.barColumn = &ColumnPanel(scene, bar);
        arrangement.topBar = &top;
        // Room up to the restart button, so "Уровень CROSSROADS 9" stays on one line.
        engine::Text& name = Label(scene, bar, "LevelName", "", kLeft, {350.0f, 30.0f},
                                   {650.0f, 90.0f}, 46.0f, engine::TextAlign::Left);
        name.wrap = false;
        auto& levelName = bar.AddComponent<LevelNameController>();
        levelName.text = &name;
        arrangement.levelName = &name;

        engine::Image& coin =
            Picture(scene, bar, "Coin", "coin", kLeft, kCentre, {70.0f, -50.0f}, {70.0f, 70.0f});
        coin.preserveAspect = true;
        engine::Text& balance = Label(scene, bar, "Balance", "0", kLeft, {230.0f, -50.0f},
                                      {220.0f, 80.0f}, 52.0f, engine::TextAlign::Left);
        arrangement.coin = &coin;
        arrangement.balance = &balance;
        auto& balanceController = bar.AddComponent<BalanceController>();
        balanceController.balance = &balance;

        // The wagons: how many, a buy button and the badge saying one is affordable.
        engine::Image& wagon =
            Picture(scene, bar, "Wagon", "vagon", kLeft, kCentre, {390.0f, -50.0f}, {80.0f, 80.0f});
        wagon.preserveAspect = true;
        engine::Text& wagons = Label(scene, bar, "WagonCount", "0", kLeft, {490.0f, -50.0f},
                                     {100.0f, 80.0f}, 52.0f, engine::TextAlign::Left);
        engine::Button& buy = PictureButton(scene, bar, "buy", "wagon_buy", kLeft, kCentre,
                                            {610.0f, -50.0f}, {110.0f, 110.0f});
        arrangement.wagon = &wagon;
        arrangement.wagonCount = &wagons;
        arrangement.buy = engine::Widget::LayoutOf(buy.gameObject());
        // On the corner away from the picture's own plus sign.
        engine::Image& badge = Picture(scene, buy.gameObject(), "AvailableCount", "badge",
                                       {0.0f, 1.0f}, kCentre, {8.0f, -8.0f}, {54.0f, 54.0f});
        engine::Text& badgeCount =
            Label(scene, badge.gameObject(), "Text", "1", kCentre, {}, {54.0f, 54.0f}, 34.0f);
        badgeCount.color = Color::White();
        auto& available = badge.gameObject().AddComponent<AvailableCountIndicator>();
        available.count = &badgeCount;
        arrangement.badgeCount = &badgeCount;
        auto& wagonCount = bar.AddComponent<WagonCountController>();
        wagonCount.count = &wagons;
        wagonCount.buy = &buy;

        // The right end holds two rows of small buttons: restart and exit over undo and redo,
        // and before them the solvability check over the train's speed.
        const auto barButton = [&](const std::string& name, const std::string& sprite, int column,
                                   int row) -> engine::Button& {
            const Vec2 at{-30.0f - kBarButtonStep * static_cast<float>(column),
                          row == 0 ? kBarButtonStep / 2.0f : -kBarButtonStep / 2.0f};
            return PictureButton(scene, bar, name, sprite, kRight, kRight, at,
                                 {kBarButtonSize, kBarButtonSize});
        };
        engine::Button& restart = barButton("restartBtn", "button_restart", 1, 0);
        engine::Button& exit = barButton("exitBtn", "button_exit", 0, 0);
        auto& panel = bar.AddComponent<GameButtonPanelController>();
        panel.restartBtn = &restart;
        panel.exitBtn = &exit;

        engine::Button& solvable = barButton("solvableBtn", "button_solvable", 2, 0);
        // Its answer, in a line under the top bar, with the hint that marks the pieces to lift.
        engine::Image& answer = Picture(scene, root, "SolvablePanel", "panel", kTop, kTop,
                                        {0.0f, -kTopBarHeight - 12.0f}, {820.0f, 120.0f});
        engine::Text& answerText = Label(scene, answer.gameObject(), "solvableText", "", kLeft,
                                         {300.0f, 0.0f}, {560.0f, 90.0f}, 46.0f);
        answerText.wrap = false;
        engine::Button& showLift =
            PictureButton(scene, answer.gameObject(), "solvableHintBtn", "hint", kRight, kRight,
                          {-24.0f, 0.0f}, {96.0f, 96.0f});
        // What it costs, beside it.
        Label(scene, showLift.gameObject(), "Text", "-1", kLeft, {-26.0f, 0.0f}, {60.0f, 60.0f},
              44.0f);
        auto& solvableController = root.AddComponent<SolvableController>();
        solvableController.solvableBtn = &solvable;
        solvableController.panel = &answer.gameObject();
        solvableController.solvableText = answerText.gameObject().GetComponent<TextLocalized>();
        solvableController.showBtn = &showLift;
        arrangement.solvablePanel = &answer;
        arrangement.solvableText = &answerText;

        // Under restart and exit: take back the last action, do it again.
        engine::Button& undo = barButton("undoBtn", "button_undo", 1, 1);
        engine::Button& redo = barButton("redoBtn", "button_redo", 0, 1);
        auto& undoController = bar.AddComponent<UndoController>();
        undoController.undoBtn = &undo;
        undoController.redoBtn = &redo;

        // Shown while the train drives.
        engine::Button& speed = barButton("speedBtn", "button_speed", 2, 1);
        engine::Text& speedLabel = Label(scene, speed.gameObject(), "Text", "1\u00d7", kCentre,
                                         {0.0f, -18.0f}, {90.0f, 44.0f}, 38.0f);
        speedLabel.wrap = false;
        auto& speedController = bar.AddComponent<TrainSpeedController>();
        speedController.speedBtn = &speed;
        speedController.label = &speedLabel;

        // The inventory row: a sideways scroll view; the inventory puts its buttons in
        // "InventoryContent", which lays them out left to right.
        GameObject& row = scene.CreateObject("InventoryRow", &root);
        auto& scroll = row.AddComponent<engine::ScrollRect>();
        // It runs from the left edge up to the hint panel, however wide the screen: on a
        // landscape screen all the kinds fit, and what does not fit goes under the hint panel.
        scroll.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                     {-kHintPanelWidth, kInventoryRowHeight});
        scroll.stretchWidth = true;
        // A drag scrolls it only after travelling as far sideways as a swipe travels up to
        // pull a piece out, so the two never race.
        scroll.dragThresholdPx = SwipeDetector::kDefaultThreshold;
        // Scrolling comes back when the finger that pulled a piece out lets go.
        auto& rowController = row.AddComponent<ScrollController>();
        arrangement.rowPanel = LongPanel(scene, row, kInventoryRowHeight);
        arrangement.rowColumn = &ColumnPanel(scene, row);
        arrangement.inventory = &scroll;
        arrangement.inventoryRow = &rowController;
        GameObject& content = scene.CreateObject("InventoryContent", &row);
        auto& layout = content.AddComponent<HorizontalLayoutGroup>();
        layout.Place(kLeft, kLeft, {0.0f, 0.0f}, {0.0f, kInventoryRowHeight});
        layout.rows = 1;
        scroll.content = &layout;
        arrangement.inventoryContent = &layout;
        // A mark at each end where more buttons lie beyond it; the pointer goes through.
        const auto more = [&](const char* name, const char* sprite, Vec2 side) -> GameObject& {
            engine::Image& mark = Picture(scene, row, name, sprite, side, side, {0.0f, 0.0f},
                                          {70.0f, kInventoryRowHeight});
            mark.raycastTarget = false;
            mark.gameObject().SetActive(false);
            return mark.gameObject();
        };
        rowController.moreBefore = &more("MoreBefore", "row_more_left", kLeft);
        rowController.moreAfter = &more("MoreAfter", "row_more_right", kRight);
        // The same for the column of a wide screen (placed when arranged for one).
        GameObject& above = more("MoreAbove", "row_more_up", kTop);
        GameObject& below = more("MoreBelow", "row_more_down", kBottom);
        rowController.moreAbove = &above;
        rowController.moreBelow = &below;
        arrangement.moreAbove = engine::Widget::LayoutOf(above);
        arrangement.moreBelow = engine::Widget::LayoutOf(below);

        // The hint button at the end of the row, with the count of hints owned.
        engine::Image& hintPanel =
            Picture(scene, root, "HintPanel", "panel", {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f},
                    {kHintPanelWidth, kInventoryRowHeight});
        engine::Button& help = PictureButton(scene, hintPanel.gameObject(), "HelpBtn", "hint",
                                             kCentre, kCentre, {0.0f, 22.0f}, {150.0f, 150.0f});
        engine::Text& hintCount = Label(scene, hintPanel.gameObject(), "HintCount", "0", kBottom,
                                        {0.0f, 34.0f}, {180.0f, 56.0f}, 44.0f);
        auto& hints = hintPanel.gameObject().AddComponent<HintButtonController>();
        hints.count = &hintCount;
        hints.helpBtn = &help;
        arrangement.hintPanel = &hintPanel;

        auto& menu = root.AddComponent<GameMenu>();
        menu.levelName = &levelName;
        menu.inventoryRow = &rowController;
        // Over the top bar's left part, so restart and exit stay in reach.
        menu.debugPanel = &DebugPanel(scene, bar);
        auto& animator = root.AddComponent<engine::Animator>();
        const engine::Vec2 down{0.0f, -(kInventoryRowHeight + 40.0f)};
        // On a wide screen the columns slide in from the sides.
        const float aside = kPlayScreenLandscape.x / 2.0f;
        AddSlideAnimation(
            animator,
            {{&top, {0.0f, 0.0f}, {0.0f, kTopBarHeight + 40.0f}, engine::Vec2{-aside, 0.0f}},
             {&scroll, {0.0f, 0.0f}, down, engine::Vec2{aside, 0.0f}},
             {&hintPanel, {0.0f, 0.0f}, down, engine::Vec2{aside, 0.0f}}});
        menu.animator = &animator;
        return root;
    };
}

// The plain question: the shared frame with nothing added. In a window 760 high the body ends 330
// below the top and the buttons begin at 470, so 140 is left for a taller body.
engine::ObjectTemplate MakeConfirmDialog() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        DialogParts parts = DialogFrame<YesNoConfirmDialogController>(
            scene, parent, "ConfirmDialog", {900.0f, 760.0f}, "check", "button_no");
        return *parts.root;
    };
}

engine::ObjectTemplate MakeCongradulationDialog() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        DialogParts parts = DialogFrame<CongradulationDialogController>(
            scene, parent, "CongradulationDialog", {900.0f, 1100.0f}, "button_next", "button_menu");
        GameObject& w = *parts.window;
        auto& controller = *parts.root->GetComponent<CongradulationDialogController>();
        struct Row {
            const char* name;
            std::string_view key;
            engine::Ref<engine::Text> CongradulationDialogController::*field;
        };
        const Row rows[] = {
            {"RailwayLenght", LocalisationKeys::CONGRADULATION_RAILWAY,
             &CongradulationDialogController::RailwayLenght},
            {"WagonCount", LocalisationKeys::CONGRADULATION_WAGONS,
             &CongradulationDialogController::WagonCount},
            {"Reward", LocalisationKeys::CONGRADULATION_REWARD,
             &CongradulationDialogController::Reward},
        };
        // The three numbers under the message; without a message the window gives up the
        // message's band and the numbers move up into it.
        GameObject& numbers =
            Group(scene, w, "Numbers", kTop, kTop, {0.0f, -370.0f}, {900.0f, 300.0f});
        float y = -50.0f;
        for (const Row& r : rows) {
            Label(scene, numbers, std::string(r.name) + "Caption", std::string(r.key), kTop,
                  {-120.0f, y}, {520.0f, 80.0f}, 44.0f, engine::TextAlign::Left);
            engine::Text& value = Label(scene, numbers, r.name, "0", kTop, {300.0f, y},
                                        {200.0f, 80.0f}, 52.0f, engine::TextAlign::Right);
            controller.*(r.field) = &value;
            y -= 100.0f;
        }
        controller.window = engine::Widget::LayoutOf(w);
        controller.numbers = numbers.GetComponent<engine::Widget>();
        controller.bodyBand = 190.0f;
        return *parts.root;
    };
}

engine::ObjectTemplate MakePurchaseDialog() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        const Vec2 window{900.0f, 1300.0f};
        DialogParts parts = DialogFrame<PurchaseDialogController>(scene, parent, "PurchaseDialog",
                                                                  window, "check", "button_no");
        GameObject& w = *parts.window;
        auto& controller = *parts.root->GetComponent<PurchaseDialogController>();
        engine::Image& picture =
            Picture(scene, w, "purchaseImage", "", kTop, kTop, {0.0f, -170.0f}, {240.0f, 240.0f});
        picture.preserveAspect = true;
        controller.purchaseImage = &picture;
        engine::Text& name = Label(scene, w, "PurchaseName", "", kTop, {0.0f, -470.0f},
                                   {window.x - 100.0f, 90.0f}, 54.0f);
        controller.PurchaseName = name.gameObject().GetComponent<TextLocalized>();
        engine::Text& desc = Label(scene, w, "PurchaseDesc", "", kTop, {0.0f, -600.0f},
                                   {window.x - 120.0f, 170.0f}, 38.0f);
        controller.PurchaseDesc = desc.gameObject().GetComponent<TextLocalized>();

        // The price: its caption, a coin and the number, on one row.
        Label(scene, w, "PriceCaption", std::string(LocalisationKeys::PURCHASE_PRICE), kTop,
              {-200.0f, -760.0f}, {300.0f, 90.0f}, 46.0f, engine::TextAlign::Right);
        Picture(scene, w, "Coin", "coin", kTop, kCentre, {20.0f, -760.0f}, {80.0f, 80.0f})
            .preserveAspect = true;
        engine::Text& price = Label(scene, w, "Price", "0", kTop, {210.0f, -760.0f},
                                    {260.0f, 90.0f}, 60.0f, engine::TextAlign::Left);
        controller.Price = &price;
        // What the player has, beside the price.
        engine::Text& balance = Label(scene, w, "YourCoins", "", kTop, {0.0f, -860.0f},
                                      {window.x - 120.0f, 80.0f}, 40.0f);
        controller.Balance = balance.gameObject().GetComponent<TextLocalized>();
        return *parts.root;
    };
}

engine::ObjectTemplate MakeOptionDialog() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        const Vec2 window{920.0f, 1460.0f};
        GameObject& root = DialogRoot(scene, parent, "OptionDialog", window);
        Backdrop(scene, root, "Backdrop", kDim);
        engine::Image& frame =
            Picture(scene, root, "Window", "panel", kCentre, kCentre, {0.0f, 0.0f}, window);
        GameObject& w = frame.gameObject();
        Label(scene, w, "Caption", std::string(LocalisationKeys::SETTING_HEADER), kTop,
              {0.0f, -100.0f}, {window.x - 80.0f, 110.0f}, 64.0f);

        auto& controller = root.AddComponent<OptionDialogController>();
        // A row: its caption on the left, its control on the right.
        const auto caption = [&](const std::string& name, std::string_view key, float y) {
            Label(scene, w, name, std::string(key), kTop, {-200.0f, y}, {420.0f, 100.0f}, 48.0f,
                  engine::TextAlign::Left);
        };
        const auto toggle = [&](const std::string& name, float y) -> engine::Toggle& {
            engine::Image& image =
                Picture(scene, w, name, "toggle", kTop, kCentre, {230.0f, y}, {360.0f, 120.0f});
            auto& t = image.gameObject().AddComponent<engine::Toggle>();
            engine::Image& mark = Picture(scene, image.gameObject(), "Checkmark", "toggle_knob",
                                          kRight, kRight, {-10.0f, 0.0f}, {100.0f, 100.0f});
            mark.preserveAspect = true;
            t.checkmark = &mark.gameObject();
            // On one line beside the knob, the longest word ("Désactivé") included.
            engine::Text& label = Label(scene, image.gameObject(), "Label", "", kCentre,
                                        {-52.0f, 0.0f}, {236.0f, 90.0f}, 40.0f);
            label.wrap = false;
            return t;
        };
        caption("MusicCaption", LocalisationKeys::SETTING_MUSIC, -260.0f);
        controller.music = &toggle("music", -260.0f);
        caption("SoundsCaption", LocalisationKeys::SETTING_SOUNDS, -420.0f);
        controller.sounds = &toggle("sounds", -420.0f);

        caption("LanguageCaption", LocalisationKeys::SETTING_LANGUAGE, -580.0f);
        engine::Image& choice = Picture(scene, w, "language", "panel", kTop, kCentre,
                                        {230.0f, -580.0f}, {360.0f, 120.0f});
        // Each language by its own name, whatever language is shown.
        controller.language = &CaptionedDropdown(scene, choice.gameObject(),
                                                 {"English", "Русский", "Français"}, 44.0f, 44.0f);

        const auto wide = [&](const std::string& name, const std::string& sprite,
                              std::string_view key, float y) -> engine::Button& {
            engine::Image& image =
                Picture(scene, w, name, sprite, kTop, kCentre, {0.0f, y}, {780.0f, 140.0f});
            auto& button = image.gameObject().AddComponent<engine::Button>();
            Label(scene, image.gameObject(), "Text", std::string(key), kCentre, {0.0f, 0.0f},
                  {720.0f, 110.0f}, 44.0f);
            return button;
        };
        controller.rate = &wide("rate", "button_wide", LocalisationKeys::SETTING_RATE, -790.0f);
        controller.resetProgressBtn = &wide("resetProgressBtn", "button_wide_danger",
                                            LocalisationKeys::SETTING_RESET, -970.0f);
        engine::Button& close = PictureButton(scene, w, "close", "check", kBottom, kBottom,
                                              {0.0f, kDialogButtonLift}, {170.0f, 170.0f});
        Label(scene, close.gameObject(), "Text", std::string(LocalisationKeys::SETTING_CLOSE),
              kBottom, {0.0f, -45.0f}, {360.0f, 70.0f}, 40.0f);
        controller.close = &close;
        return root;
    };
}

engine::ObjectTemplate MakeMenuButtonPrefab() {
    return [](Scene& scene, GameObject* parent) -> GameObject& {
        // Built directly instead of through Picture, which needs a parent by reference, while here
        // the parent is a pointer. Image and button both sit on the root, so the whole picture can
        // be pressed.
        GameObject& root = scene.CreateObject("MenuButton", parent);
        auto& image = root.AddComponent<engine::Image>("button_open");
        // The picture is three times as wide as it is high, with the play mark on the left.
        image.Place(kCentre, kCentre, {}, {330.0f, 110.0f});
        auto& button = root.AddComponent<engine::Button>();
        // Made without Label and so without a TextLocalized. The text is shifted 25 to the right
        // and covers -75 to 125, which keeps it off the left part of the picture.
        GameObject& textObject = scene.CreateObject("Text", &root);
        auto& text = textObject.AddComponent<engine::Text>();
        text.Place(kCentre, kCentre, {25.0f, 0.0f}, {200.0f, 90.0f});
        text.fontSize = 30.0f;
        text.color = kInk;
        // The lock and the check mark share the upper right corner and the same size. Both are
        // left active here, with the check mark on top; MenuButtonController gets the two objects
        // to switch.
        engine::Image& lock = Picture(scene, root, "Lock", "lock", {1.0f, 1.0f}, {1.0f, 1.0f},
                                      {0.0f, 0.0f}, {56.0f, 56.0f});
        lock.preserveAspect = true;
        engine::Image& complete = Picture(scene, root, "Complete", "check", {1.0f, 1.0f},
                                          {1.0f, 1.0f}, {0.0f, 0.0f}, {56.0f, 56.0f});
        complete.preserveAspect = true;
        auto& controller = root.AddComponent<MenuButtonController>();
        controller.text = &text;
        controller.button = &button;
        controller.Lock = &lock.gameObject();
        controller.Complete = &complete.gameObject();
        return root;
    };
}

}  // namespace game
