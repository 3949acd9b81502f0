/*
 * Shows a list one page at a time over a fixed set of row objects: filling, turning and resetting
 * all end in Draw, which limits the page and rewrites every row.
 */
#include "src/services/NativeListView.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Rounds up, so 17 entries over 8 rows give (17 + 7) / 8 = 3. Never below 1, which keeps Draw's
// page limits valid for an empty list.
int NativeListView::pages() const {
    int per = int(rows.size());
    if (per == 0 || entries_.empty()) return 1;
    return (int(entries_.size()) + per - 1) / per;
}

void NativeListView::Fill(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    Draw();
}

void NativeListView::Turn(int by) {
    page_ += by;
    Draw();
}

void NativeListView::FirstPage() {
    page_ = 0;
    Draw();
}

std::string NativeListView::Short(const std::string& text) {
    if (text.size() <= kNameChars) return text;
    // Sizes are in bytes: a text of 31 keeps at most 27, plus three dots.
    std::size_t cut = kNameChars - 3;
    // Never inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

void NativeListView::Draw() {
    // Turn may step past either end, and a new list may be shorter, so the page is corrected
    // before it picks the first entry.
    page_ = std::clamp(page_, 0, pages() - 1);
    const std::size_t first = std::size_t(page_) * rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Entry* e = first + i < entries_.size() ? &entries_[first + i] : nullptr;
        if (eng::GameObject* o = r.row.get()) o->setActive(e != nullptr);
        if (!e) continue;
        if (eng::Text* t = r.name.get()) t->text = Short(e->name);
        if (eng::Text* t = r.goal.get()) t->text = Short(e->goal);
        if (eng::Text* t = r.value.get()) t->text = e->value;
        if (eng::GameObject* m = r.mark.get()) m->setActive(e->complete);
        if (eng::Image* g = r.ground.get()) g->color = e->own ? ownGround : rowGround;
    }
    if (eng::GameObject* o = empty.get()) o->setActive(entries_.empty());
    if (eng::GameObject* o = pager.get()) o->setActive(pages() > 1);
    if (eng::Text* t = pageLabel.get()) t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages());
}
