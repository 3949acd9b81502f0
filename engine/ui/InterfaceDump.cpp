#include "engine/ui/InterfaceDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/OutsideReplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

using nlohmann::json;

double InterfaceDump::number(float v) {
    // JSON has no NaN or infinity, so these become 0.
    if (!std::isfinite(v)) return 0;
    // The shortest decimal that reads back as the same float, so 0.1f dumps as 0.1. Not every
    // standard library we build with has to_chars for floats, so the digits grow until it fits.
    char buf[32];
    // 0.25f fails at one digit, which prints 0.2, and passes at two.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        // Parses the text as a double instead of widening v, because 0.1f widened would print as
        // 0.10000000149011612.
        if (std::strtof(buf, nullptr) == v) return std::strtod(buf, nullptr);
    }
    // Nine significant digits are enough to tell any two floats apart, so this last form needs no
    // check.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return std::strtod(buf, nullptr);
}

namespace {

// Starts at the object itself, so a template's root counts as inside it too.
bool insideTemplate(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate()) return true;
    return false;
}

bool outsideReplay(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (p->getComponent<OutsideReplay>()) return true;
    return false;
}

}  // namespace

json InterfaceDump::build(Engine& e) {
    json ui = json::object();
    fill(e, ui);
    return ui;
}

void InterfaceDump::fill(Engine& e, json& ui) {
    // Which object speaks for each name.
    std::vector<GameObject*> order;
    std::unordered_map<std::string, size_t> byName;
    e.forEachObject([&](GameObject& o) {
        if (!o.getComponent<RectTransform>() || insideTemplate(o) || outsideReplay(o)) return;
        auto [it, added] = byName.try_emplace(o.name, order.size());
        if (added) order.push_back(&o);
        else if (!order[it->second]->activeInHierarchy() && o.activeInHierarchy()) order[it->second] = &o;
    });

    json text = json::object(), active = json::object(), shown = json::object(), alpha = json::object(), pos = json::object(),
         scale = json::object(), interactable = json::object(), clickable = json::object(), reach = json::object(),
         fillAmount = json::object(), colour = json::object(), box = json::object();
    const ScreenShape& screen = e.screen();
    for (GameObject* o : order) {
        const std::string& n = o->name;
        auto* rt = o->getComponent<RectTransform>();
        rt->frame();  // reconciles a moved transform with the anchored position
        auto* txt = o->getComponent<Text>();
        auto* img = o->getComponent<Image>();
        auto* group = o->getComponent<CanvasGroup>();
        auto* button = o->getComponent<Button>();
        if (txt) text[n] = txt->text;
        active[n] = o->activeSelf();
        shown[n] = o->activeInHierarchy();
        if (group) alpha[n] = number(group->alpha);
        else if (img) alpha[n] = number(img->color.a);
        else if (txt) alpha[n] = number(txt->color.a);
        pos[n] = json::array({number(rt->anchoredPosition.x), number(rt->anchoredPosition.y)});
        const Vec3& s = o->transform.localScale;
        scale[n] = json::array({number(s.x), number(s.y), number(s.z)});
        if (button) {
            interactable[n] = button->interactable;
            clickable[n] = button->isClickable();
            if (o->activeInHierarchy()) {
                // Where it is on the screen, in the window's units from its top left corner: the
                // box around the area a press takes (the rectangle as drawn, grown to the
                // button's touch size).
                const UiFrame f = rt->frame();
                const Rect r = f.pressRect(button->touchSize);
                const Vec2 c[4] = {f.matrix.apply({r.x, r.y}), f.matrix.apply({r.x, r.y + r.height}),
                                   f.matrix.apply({r.x + r.width, r.y + r.height}), f.matrix.apply({r.x + r.width, r.y})};
                float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
                for (const Vec2& q : c) {
                    x0 = std::min(x0, q.x);
                    x1 = std::max(x1, q.x);
                    y0 = std::min(y0, q.y);
                    y1 = std::max(y1, q.y);
                }
                const float k = screen.scale, top = screen.y + screen.height;
                box[n] = json::array(
                    {number((x0 - screen.x) * k), number((top - y1) * k), number((x1 - x0) * k), number((y1 - y0) * k)});
                // Whether a press in the middle of that box reaches it, or something drawn over it
                // (a panel, its dimming layer) takes the press.
                const Vec2 middle = f.matrix.apply({r.x + r.width / 2, r.y + r.height / 2});
                reach[n] = InterfaceQuery::buttonFor(InterfaceQuery::hit(e, middle)) == button;
            }
        } else if (group) {
            interactable[n] = group->interactable;
        }
        if (img && img->fillType == ImageFill::Radial360) fillAmount[n] = number(img->fillAmount());
        if (img)
            colour[n] = json::array({number(img->color.r), number(img->color.g), number(img->color.b), number(img->color.a)});
    }
    ui["text"] = std::move(text);
    ui["active"] = std::move(active);
    ui["shown"] = std::move(shown);
    ui["alpha"] = std::move(alpha);
    ui["pos"] = std::move(pos);
    ui["scale"] = std::move(scale);
    ui["interactable"] = std::move(interactable);
    ui["clickable"] = std::move(clickable);
    ui["fill"] = std::move(fillAmount);
    ui["colour"] = std::move(colour);
    ui["box"] = std::move(box);
    ui["reach"] = std::move(reach);
}

}  // namespace eng
