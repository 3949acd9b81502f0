#include "src/services/NativeScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuild.h"
#include "src/art/ArtPaths.h"
#include "src/config/GameConfig.h"
#include "src/services/NativeScreensOverlay.h"
#include "src/uikit/WideLayout.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace widgets = eng::widgets;

// Above every canvas of the game, below the advert overlay (1000).
constexpr int kSortOrder = 900;
// The one place that sets the page size: NativeListView counts its pages from the rows built here.
constexpr int kRowsPerPage = 8;

// On a wide screen (640 units tall) a list window is wide and low: the page of rows on the left,
// the icon, the title and the keys in a column on the right.
constexpr Vec2 kWideWindow{900, 580};
constexpr float kWideRowsX = -kWideWindow.x / 2 + 28 + 244, kWideSideX = 258;
constexpr float kWideFirstRow = -(kWideWindow.y - (kRowsPerPage - 1) * 62.0f - 54) / 2 - 27;

// Anchors are fractions of the parent, with y growing upwards, so offsets from the top or right
// edge are negative.
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopRight{1, 1};
constexpr Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};

// The game's soft day palette.
constexpr Color kInk{0.22f, 0.24f, 0.29f, 1};
constexpr Color kInkSoft{0.45f, 0.47f, 0.53f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOrange{0.96f, 0.55f, 0.2f, 1};
constexpr Color kBlue{0.3f, 0.68f, 0.86f, 1};
constexpr Color kGreen{0.24f, 0.68f, 0.4f, 1};
constexpr Color kDim{0.06f, 0.07f, 0.1f, 0.6f};
constexpr Color kRow{0.1f, 0.12f, 0.18f, 0.05f};
constexpr Color kOwnRow{0.3f, 0.68f, 0.86f, 0.22f};
constexpr Color kKey{0.94f, 0.95f, 0.97f, 1};
constexpr Color kNote{0.16f, 0.18f, 0.22f, 1};

// A round key: a light disc that takes the pointer with an icon on it; the icon turned by
// `iconTurn` degrees.
GameObject& RoundKey(GameObject& parent, GameObject& target, const std::string& name, Vec2 anchor, Vec2 pos, float size,
                     const char* icon, const char* op, float iconTurn = 0) {
    auto& b = widgets::node(parent, name, anchor, pos, {size, size});
    widgets::picture(b, art::paths::ui("Disc"), kKey, true);
    b.addComponent<eng::Button>().bindCall(&target, op);
    auto& glyph = widgets::node(b, name + "Icon", kCentre, {0, 0}, {size * 0.5f, size * 0.5f});
    widgets::picture(glyph, art::paths::icon(icon), kInkSoft);
    glyph.transform.localRotation = iconTurn;
    return b;
}

// A full-screen layer that dims the game and takes every press meant for it.
GameObject& Backdrop(GameObject& root, const char* name) {
    auto& screen = widgets::fill(root, name);
    widgets::picture(screen, "", kDim, true);
    // Hiding this layer hides the whole screen built under it, so NativeScreensOverlay::Show
    // switches just this object.
    screen.setActive(false);
    return screen;
}

// The game services' list screen: its icon and title, a close key, a page of rows of a name and
// goal with a value, a line for an empty list and page keys. `singular` names the rows' objects.
void BuildList(GameObject& root, NativeListView& view, const std::string& plural, const std::string& singular, const char* icon,
               Color iconColor, const char* title, const char* emptyLine, bool marks) {
    auto& wide = WideLayout::On(root);
    auto& screen = Backdrop(root, (plural + "Screen").c_str());
    auto& window = widgets::node(screen, plural + "Window", kCentre, {0, 0}, {560, 760});
    auto& card = widgets::picture(window, art::paths::ui("Panel"), kWhite, true);
    card.preserveAspect = false;
    wide.place(window, {0, 0}, kWideWindow);
    wide.addPicture(card, art::paths::ui("PanelWide"));

    auto& iconObject = widgets::node(window, plural + "Icon", kTop, {0, -62}, {64, 64});
    widgets::picture(iconObject, art::paths::icon(icon), iconColor);
    wide.move(iconObject, {kWideSideX, -100});
    auto& titleObject = widgets::node(window, plural + "Title", kTop, {0, -122}, {440, 48});
    widgets::label(titleObject, title, 34, kInk);
    wide.place(titleObject, {kWideSideX, -160}, {360, 48});
    RoundKey(window, root, plural + "CloseBtn", kTopRight, {-46, -46}, 56, "Close", "Close");

    for (int i = 0; i < kRowsPerPage; ++i) {
        const std::string n = "_" + std::to_string(i);
        auto& row = widgets::node(window, singular + "Row" + n, kTop, {0, -192.0f - 62.0f * float(i)}, {488, 54});
        wide.move(row, {kWideRowsX, kWideFirstRow - 62.0f * float(i)});
        NativeListView::Row r;
        r.ground = &widgets::picture(row, "", kRow);
        const bool goals = marks;
        auto& name = widgets::node(row, singular + "Name" + n, kLeft, {18, goals ? 9.0f : 0.0f}, {330, 34}, {0, 0.5f});
        auto& value = widgets::node(row, singular + "Value" + n, kRight, {marks ? -54.0f : -18.0f, 0}, {150, 54}, {1, 0.5f});
        r.row = &row;
        r.name = &widgets::label(name, "", 22, kInk, eng::TextAlign::Left);
        if (goals) {
            auto& goal = widgets::node(row, singular + "Goal" + n, kLeft, {18, -14}, {330, 24}, {0, 0.5f});
            r.goal = &widgets::label(goal, "", 16, kInkSoft, eng::TextAlign::Left);
        }
        r.value = &widgets::label(value, "", 22, kInkSoft, eng::TextAlign::Right);
        if (marks) {
            auto& mark = widgets::node(row, singular + "Check" + n, kRight, {-26, 0}, {28, 28});
            widgets::picture(mark, art::paths::icon("Check"), kGreen);
            r.mark = &mark;
        }
        row.setActive(false);
        view.rows.push_back(r);
    }

    auto& empty = widgets::node(window, plural + "Empty", kCentre, {0, 20}, {480, 60});
    widgets::label(empty, emptyLine, 24, kInkSoft);
    wide.move(empty, {kWideRowsX, 20});
    auto& pager = widgets::node(window, plural + "Pager", kBottom, {0, 58}, {340, 64});
    wide.move(pager, {kWideSideX, 90});
    RoundKey(pager, root, plural + "PrevBtn", kLeft, {32, 0}, 56, "Back", "PreviousPage");
    RoundKey(pager, root, plural + "NextBtn", kRight, {-32, 0}, 56, "Back", "NextPage", 180);
    view.pageLabel = &widgets::label(widgets::node(pager, plural + "Page", kCentre, {0, 0}, {180, 48}), "", 24, kInkSoft);
    pager.setActive(false);

    view.rowGround = kRow;
    view.ownGround = kOwnRow;
    view.screen = &screen;
    view.empty = &empty;
    view.pager = &pager;
}

// The share sheet: a sheet from the bottom edge with the chooser's title, the subject, the text
// and whether it went to the clipboard.
void BuildShare(GameObject& root, NativeScreensOverlay& overlay) {
    auto& screen = Backdrop(root, "ShareScreen");
    // Its lower corners stay below the screen's edge.
    auto& sheet = widgets::node(screen, "ShareWindow", kBottom, {0, -40}, {640, 500}, {0.5f, 0});
    widgets::picture(sheet, art::paths::ui("PanelWide"), kWhite, true).preserveAspect = false;
    widgets::picture(widgets::node(sheet, "ShareGrip", kTop, {0, -16}, {64, 6}), "", {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0.35f});

    widgets::picture(widgets::node(sheet, "ShareIcon", kTop, {0, -64}, {52, 52}), art::paths::icon("Share"), kBlue);
    // The title, subject, text and status start empty and are written by OpenShare for each share.
    overlay.shareTitle = &widgets::label(widgets::node(sheet, "ShareTitle", kTop, {0, -116}, {460, 40}), "", 28, kInk);
    RoundKey(sheet, root, "ShareCloseBtn", kTopRight, {-46, -46}, 56, "Close", "Close");
    overlay.shareSubject = &widgets::label(widgets::node(sheet, "ShareSubject", kTop, {0, -164}, {560, 36}), "", 26, kOrange);

    auto& box = widgets::node(sheet, "ShareBox", kTop, {0, -270}, {568, 150});
    widgets::picture(box, "", kRow);
    overlay.shareText = &widgets::label(widgets::fill(box, "ShareText", 10), "", 23, kInk);

    auto& status = widgets::node(sheet, "ShareStatusRow", kTop, {0, -382}, {560, 40});
    auto& mark = widgets::node(status, "ShareCopied", kCentre, {-158, 0}, {28, 28});
    widgets::picture(mark, art::paths::icon("Check"), kGreen);
    overlay.shareCopiedMark = &mark;
    overlay.shareStatus = &widgets::label(widgets::fill(status, "ShareStatus"), "", 24, kInkSoft);
    overlay.shareScreen = &screen;
}

// The sign-in note at the top: it lets every press through.
void BuildSignInNote(GameObject& root, NativeScreensOverlay& overlay) {
    // The note's shape is two discs and a bar. Each disc is 60 wide and centred 30 from its end,
    // and the bar is 440 - 60 = 380 wide, so it runs from one disc's centre to the other's and
    // covers the inner halves.
    constexpr float w = 440, h = 60;
    auto& note = widgets::node(root, "SignInNote", kTop, {0, -70}, {w, h});
    widgets::picture(widgets::node(note, "SignInNoteLeft", kLeft, {h / 2, 0}, {h, h}), art::paths::ui("Disc"), kNote);
    widgets::picture(widgets::node(note, "SignInNoteRight", kRight, {-h / 2, 0}, {h, h}), art::paths::ui("Disc"), kNote);
    widgets::picture(widgets::node(note, "SignInNoteMiddle", kCentre, {0, 0}, {w - h, h}), "", kNote);
    overlay.signInText = &widgets::label(widgets::fill(note, "SignInText"), "", 23, kWhite);
    overlay.signInNote = &note;
    note.setActive(false);
}

}  // namespace

void buildNativeScreens(eng::Engine& e, const GameConfig& config) {
    if (NativeScreensOverlay::instance) return;
    auto& root = e.createObject("NativeScreens");
    root.addComponent<eng::RectTransform>();
    root.addComponent<eng::Canvas>().sortOrder = kSortOrder;
    auto& overlay = root.addComponent<NativeScreensOverlay>();
    overlay.Configure(config);

    BuildList(root, overlay.achievements, "Achievements", "Achievement", "Achievements", kOrange, "Achievements",
              "No achievements yet", true);
    BuildList(root, overlay.leaderboards, "Leaderboards", "Leaderboard", "Leaderboards", kBlue, "Leaderboards",
              "No leaderboards yet", false);
    // With a score server, the key for another display name, across from the close key.
    // On a wide screen both keys stand side by side in the column beside the rows, over the page
    // keys.
    auto& wide = WideLayout::On(root);
    if (eng::GameObject* window = root.findChild("LeaderboardsWindow")) {
        auto& name = RoundKey(*window, root, "LeaderboardsNameBtn", {0, 1}, {46, -46}, 56, "Retry", "ChooseName");
        wide.place(name, kCentre, {kWideSideX - 60, -40}, {56, 56});
        name.setActive(false);
        overlay.nameKey = &name;
        // The best run's key at the window's lower right corner, beside the page keys.
        auto& watch = RoundKey(*window, root, "LeaderboardsWatchBtn", {1, 0}, {-46, 46}, 56, "Play", "WatchBestRun");
        wide.place(watch, kCentre, {kWideSideX + 60, -40}, {56, 56});
        watch.setActive(false);
        overlay.watchKey = &watch;
    }
    BuildShare(root, overlay);
    BuildSignInNote(root, overlay);
    e.keepAcrossLoads(&root);
}
