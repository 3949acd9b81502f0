/*
 * Shows a list of entries on a fixed set of row objects, one page at a time. Filling, turning and
 * going back to the first page change the entries or the page number, then redraw the screen from
 * both.
 */
#include "src/services/NativeListView.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Text.h"

int NativeListView::pages() const {
    int per = int(rows.size());
    if (per == 0 || entries_.empty()) return 1;
    // Rounds up so a part-filled last page counts: 17 entries on 8 rows give (17 + 7) / 8 = 3.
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

std::string NativeListView::ShortId(const std::string& id) {
    if (id.size() <= kIdChars) return id;
    std::size_t cut = kIdChars - 3;
    // Never inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(id[cut]) & 0xC0) == 0x80) --cut;
    return id.substr(0, cut) + "...";
}

void NativeListView::Draw() {
    // A turn past either end, or a shorter list, is brought back into range here; pages() is at
    // least 1, so the upper bound never falls below 0.
    page_ = std::clamp(page_, 0, pages() - 1);
    const std::size_t first = std::size_t(page_) * rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Entry* e = first + i < entries_.size() ? &entries_[first + i] : nullptr;
        if (eng::GameObject* o = r.row.get()) o->setActive(e != nullptr);
        if (!e) continue;
        if (eng::Text* t = r.id.get()) t->text = ShortId(e->id);
        if (eng::Text* t = r.value.get()) t->text = e->value;
        if (eng::GameObject* m = r.mark.get()) m->setActive(e->complete);
    }
    if (eng::GameObject* o = empty.get()) o->setActive(entries_.empty());
    if (eng::GameObject* o = pager.get()) o->setActive(pages() > 1);
    if (eng::Text* t = pageLabel.get()) t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages());
}
