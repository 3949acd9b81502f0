#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One list screen of the desktop's game-services stand-in: rows of a name (with a goal under it)
// and a value, a page of rows at a time, a line for an empty list and the page buttons when
// there is more than a page.
class NativeListView {
public:
    struct Entry {
        std::string name;
        std::string goal;  // a second, smaller line; empty: none
        std::string value;
        bool complete = false;  // drawn with a check mark
        bool own = false;       // the player's own row (a world board's): on a tinted ground
    };
    struct Row {
        eng::ObjectRef row;
        eng::Ref<eng::Text> name;
        eng::Ref<eng::Text> goal;
        eng::Ref<eng::Text> value;
        eng::ObjectRef mark;
        eng::Ref<eng::Image> ground;
    };

    // Names and goals longer than this many characters are cut short on screen, to stay clear of
    // the value.
    static constexpr std::size_t kNameChars = 30;

    // Scene references, set by the builder.
    eng::ObjectRef screen;
    std::vector<Row> rows;
    eng::ObjectRef empty;  // shown when there is nothing to list
    eng::ObjectRef pager;  // the page buttons and the page label
    eng::Ref<eng::Text> pageLabel;
    eng::Color rowGround;
    eng::Color ownGround;

    // Lists these entries; the page stays where it was while it still exists.
    void Fill(std::vector<Entry> entries);
    // Moves by whole pages, stopping at the first and the last.
    void Turn(int pages);
    void FirstPage();

    int page() const { return page_; }
    int pages() const;
    const std::vector<Entry>& entries() const { return entries_; }
    // A name or goal as a row shows it.
    static std::string Short(const std::string& text);

private:
    void Draw();

    std::vector<Entry> entries_;
    int page_ = 0;
};
