/*
 * Builds JSON snapshots of the running game, one method per area, by reading the live controllers.
 * Where a controller is missing, fixed defaults stand in for its values, so those keys stay
 * present in the menu as well as in a run; the escape mode adds a few keys of its own. The level,
 * the rings and the ball hang on the controller that GameController currently holds, reached
 * through boundLevel. The other sections start from singletons, static fields or the engine passed
 * in, and game embeds the result of ads.
 */
#include "src/scenario/GameStateDump.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/ui/RectTransform.h"
#include "src/access/ColorMark.h"
#include "src/ads/Ads_Controller.h"
#include "src/ads/AdvertOverlay.h"
#include "src/characters/CharBase.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController3.h"
#include "src/play/LevelBase.h"
#include "src/player/PlayerData.h"
#include "src/rewards/GiftsController.h"
#include "src/rings/Ring3.h"
#include "src/rings/RingBase.h"
#include "src/rings/RingPiece.h"
#include "src/themes/DayNightController.h"
#include "src/themes/ThemeController.h"
#include "src/themes/Themes.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/CharCard.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/UIController.h"

namespace twq {

using nlohmann::json;

namespace {
json colorJson(const eng::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
// The shape of the colour a renderer shows, whether "Shapes on colours" draws it or not: "none" for
// a colour outside the palette and for a hidden or transparent renderer.
std::string ShapeOfRenderer(eng::SpriteRenderer* r) {
    // Tested in this order so that a null renderer is not dereferenced; an alpha of 0 or below
    // counts as transparent whatever the other channels hold.
    if (!r || !r->isActiveAndEnabled() || r->color.a <= 0) return "none";
    return std::string(ColorMark::ShapeOf(r->color));
}
}  // namespace

json GameStateDump::game(eng::Engine& e) {
    json g;
    auto scenes = e.scenes().loadedNames();
    g["scene"] = scenes;
    // A null controller is reported as the main menu: state "MainMenu", mode 0, divider 1.5 and
    // false for the flags read through it.
    GameController* gc = GameController::_instance;
    g["state"] = gc ? GameController::StateName(gc->CurrentGameState) : "MainMenu";
    g["after321"] = gc ? GameController::PlayerStateName(gc->After321State) : "None";
    g["isGameStarted"] = gc && gc->isGameStarted;
    g["mode"] = gc ? gc->currentGameModeIndex : 0;
    g["speedDivider"] = gc ? gc->SpeedDivider : 1.5f;
    g["isFastMode"] = gc && gc->isFastMode;
    g["respawnDone"] = gc ? gc->RespawnDone : 0;
    // This flag and the next three are static, so they are read even without a controller and show
    // whatever was last assigned.
    g["canTakeInput"] = GameController::CAN_TAKE_INPUT;
    g["ballMoving"] = GameController::BALL_MOVING;
    g["tutorialMode"] = GameController::IS_TUTORIAL_MODE;
    g["isPaused"] = GameController::isPaused;
    g["saveMeCountBool"] = gc && gc->saveMeCountBool;
    g["levelControllerBound"] = gc && gc->levelControllerBound();
    json palette = json::array();
    if (gc)
        for (auto& c : gc->SelectedColorPallete) palette.push_back(colorJson(c));
    g["selectedColorPallete"] = palette;
    g["lastUnclockedCharacterName"] = gc ? gc->lastUnclockedCharacterName : std::string();
    g["totalTimeSpentInGame"] = gc ? gc->totalTimeSpentInGame : 0;
    g["ads"] = ads();
    return g;
}

json GameStateDump::ads() {
    const Ads_Controller* ads = Ads_Controller::instance;
    using Net = Ads_Controller::NetworkList;
    // An empty optional becomes JSON null under rewardOwedBy, which keeps "no reward owed" apart
    // from a network's name.
    auto owed = ads ? ads->rewardOwedBy() : std::nullopt;
    return {
        {"rewardedCondition", Ads_Controller::RewardedName(ads ? ads->RewardedCondition : Ads_Controller::Rewarded::None)},
        {"currentInterstitialIndex", ads ? ads->CurrentInterstitialIndex : 0},
        {"currentRewardedIndex", ads ? ads->CurrentRewardedIndex : 0},
        {"interstitialNetwork", Ads_Controller::NetworkName(ads ? ads->interstitialNetwork : Net::Alpha)},
        {"rewardedNetwork", Ads_Controller::NetworkName(ads ? ads->rewardedNetwork : Net::Alpha)},
        {"rewardOwedBy", owed ? json(Ads_Controller::NetworkName(*owed)) : json()},
        {"videoRewardAmount", Ads_Controller::VIDEO_REWARD_AMOUNT},
        {"overlayShown", AdvertOverlay::instance && AdvertOverlay::instance->Shown()},
    };
}

json GameStateDump::player() {
    json p;
    PlayerData* pd = PlayerData::instance;
    p["currentScore"] = pd ? pd->currentScore : 0;
    p["highScore"] = pd ? pd->highScore : 0;
    p["currency"] = pd ? pd->currency : 0;
    p["tempCurrency"] = pd ? pd->tempCurrency : 0;
    p["lifeTimePlays"] = pd ? pd->lifeTimePlays : 0;
    p["playsThisSession"] = pd ? pd->playsThisSession : 0;
    p["lifetimeScore"] = pd ? pd->lifetimeScore : 0;
    p["NoOfTwirqsPassed"] = pd ? pd->NoOfTwirqsPassed : 0;
    p["SCORE_FOR_TUTORIAL"] = pd ? pd->SCORE_FOR_TUTORIAL : 0;
    return p;
}

namespace {
LevelBase* boundLevel() {
    // Both steps can come up empty: no GameController, or one with no level bound. Callers must
    // take null as an ordinary answer.
    GameController* gc = GameController::_instance;
    return gc ? gc->levelController.get() : nullptr;
}
}  // namespace

json GameStateDump::level() {
    json l;
    LevelBase* lc = boundLevel();
    // An empty string is the sign that no level is bound; the zeros and false values below go with
    // it.
    l["controller"] = lc ? lc->typeName() : "";
    l["gameEnd"] = lc && lc->gameEnd;
    l["scoreMultiplier"] = lc ? lc->GetScoreMultiplier() : 0;
    l["scoreStep"] = lc ? lc->GetScoreStep() : 0;
    l["maxColorsInRing"] = lc ? lc->GetMaxColorsInRing() : 0;
    l["firstRing"] = lc && lc->GetFirstRing();
    l["startSpawn"] = lc && lc->GetStartSpawn();
    json palette = json::array();
    if (lc)
        for (auto& c : lc->GetPalette()) palette.push_back(colorJson(c));
    l["palette"] = palette;
    // The escape mode's kinds of shape.
    if (auto* escape = dynamic_cast<LevelController3*>(lc)) {
        // A dynamic_cast of null gives null, so these two keys appear just for a bound escape
        // controller and are absent, not zero, otherwise.
        l["lastIndex"] = escape->lastIndex;
        l["totalShapes"] = escape->totalShapes;
    }
    return l;
}

json GameStateDump::rings() {
    json out = json::array();
    LevelBase* lc = boundLevel();
    if (!lc) return out;
    for (RingBase* r : lc->GetRings()) {
        // Null entries are skipped, so a ring's place in the output can be lower than its place in
        // the controller's list.
        if (!r) continue;
        json ring;
        ring["kind"] = r->typeName();
        ring["type"] = RingBase::RingTypeName(r->GetRingType());
        auto& t = r->gameObject().transform;
        ring["scale"] = t.localScale.x;
        ring["rotation"] = t.localRotation;
        // An escape shape does not override this getter, so it reports 1.
        ring["direction"] = r->GetRotationDirection();
        json colors = json::array();
        for (auto& c : r->GetRingColors()) colors.push_back(colorJson(c));
        ring["colors"] = colors;
        json pieces = json::array();
        for (RingPiece* p : r->GetPieces()) {
            if (!p) continue;
            // The logical colour and the drawn one are reported apart, since dimming in
            // Ring::UpdateMatchingRing changes the renderer only; without a renderer the logical
            // colour fills both.
            eng::SpriteRenderer* spr = p->spr.get();
            const ColorMark* mark = ColorMark::Of(p->gameObject());
            pieces.push_back({{"color", colorJson(p->color)},
                              {"rendererColor", colorJson(spr ? spr->color : p->color)},
                              {"shape", ShapeOfRenderer(spr)},
                              {"shapeShown", mark && mark->ShownSlot() >= 0},
                              {"collided", p->collided},
                              {"bonusRing", p->bonusRing}});
        }
        ring["pieces"] = pieces;
        // An escape shape: one colour, its step and its kind.
        if (auto* shape = dynamic_cast<Ring3*>(r)) {
            // Ring3 does not override GetPieces, so its "pieces" array is empty and its colour is
            // given here instead.
            ring["color"] = colorJson(shape->ShownColor());
            ring["scaleSpeed"] = shape->scaleSpeed;
            ring["shape"] = shape->shape;
        }
        out.push_back(ring);
    }
    return out;
}

json GameStateDump::ball() {
    json b;
    LevelBase* lc = boundLevel();
    CharBase* ch = lc ? lc->GetCharacter() : nullptr;
    // This branch sets the same keys as the one below. A key added to one must be added to the
    // other, or the keys would depend on whether a ball exists.
    if (!ch) {
        b["x"] = 0;
        b["y"] = 0;
        b["rotation"] = 0;
        b["scaleY"] = 1;
        b["color"] = colorJson(eng::Color::clear());
        b["contactColor"] = colorJson(eng::Color::clear());
        b["isDead"] = false;
        b["active"] = false;
        b["degreesPerSecond"] = 0;
        b["shieldEnabled"] = false;
        b["direction"] = 1;
        b["sprite"] = "";
        b["shape"] = "none";
        b["shapeShown"] = false;
        return b;
    }
    auto& go = ch->gameObject();
    eng::Vec3 p = go.transform.position();
    b["x"] = p.x;
    b["y"] = p.y;
    b["rotation"] = go.transform.rotation();
    b["scaleY"] = go.transform.localScale.y;
    b["color"] = colorJson(ch->GetShownColor());
    b["contactColor"] = colorJson(ch->GetContactColor());
    b["isDead"] = ch->GetIsDead();
    b["active"] = go.activeInHierarchy();
    b["degreesPerSecond"] = ch->GetDegreesPerSecond();
    b["shieldEnabled"] = ch->GetShieldEnabled();
    // Reduced to a sign: -3 would give -1, while 0 counts as 1.
    b["direction"] = ch->GetDirection() < 0 ? -1 : 1;
    b["sprite"] = ch->GetSprite();
    const ColorMark* mark = ColorMark::Of(go);
    // With a mark, the renderer it follows decides, so a hidden one gives "none"; without a mark
    // the shape comes from the shown colour and visibility is not checked here.
    b["shape"] = mark ? ShapeOfRenderer(mark->follow.get()) : std::string(ColorMark::ShapeOf(ch->GetShownColor()));
    b["shapeShown"] = mark && mark->ShownSlot() >= 0;
    return b;
}

json GameStateDump::ui(eng::Engine& e) {
    json u;
    // Filled first, so the keys set below are added to it and would win over an equal name.
    eng::InterfaceDump::fill(e, u);
    UIController* ui = UIController::_instance;
    u["canStartGame"] = ui && ui->canStartGame;
    u["newRecord"] = ui && ui->newRecord;
    // Open panels: the shown interface objects named "...Menu" or "...Panel".
    json panels = json::array();
    e.forEachObject([&](eng::GameObject& o) {
        const std::string& n = o.name;
        // The size tests demand something before the suffix: "PauseMenu" has 9 letters and counts,
        // while an object named just "Menu" has 4 and does not.
        bool panel = (n.size() > 4 && n.ends_with("Menu")) || (n.size() > 5 && n.ends_with("Panel"));
        // The RectTransform test keeps out scene objects that merely have a matching name.
        if (panel && o.activeInHierarchy() && o.getComponent<eng::RectTransform>()) panels.push_back(n);
    });
    u["panels"] = panels;
    return u;
}

json GameStateDump::carousel() {
    json c;
    CharactersUI* cui = CharactersUI::_instance;
    c["isShowing"] = cui && cui->isShowing;
    CharCard* centre = cui ? cui->CenterCard() : nullptr;
    c["centre"] = centre ? centre->GetCharName() : std::string();
    json order = json::array();
    json cards = json::array();
    // The same cards are reported in two orders: with indexes 2, 0, 1 in the list, "order" keeps
    // that sequence of names while "cards" comes out as 0, 1, 2.
    std::vector<CharCard*> byIndex;
    if (cui)
        for (auto& ref : cui->charactersList)
            if (CharCard* card = ref.get()) {
                order.push_back(card->GetCharName());
                byIndex.push_back(card);
            }
    // std::sort is not stable, so cards sharing an index may come out in either order.
    std::sort(byIndex.begin(), byIndex.end(), [](CharCard* a, CharCard* b) { return a->index < b->index; });
    for (CharCard* card : byIndex)
        cards.push_back({{"name", card->GetCharName()},
                         {"index", card->index},
                         {"isUnlocked", card->isUnlocked},
                         {"cost", card->cost},
                         {"openURLToUnlock", card->openURLToUnlock}});
    c["order"] = order;
    c["SelectedChar"] = cui ? cui->SelectedChar : std::string();
    c["DummyChar"] = cui ? cui->DummyChar : std::string();
    c["selectedCharIndex"] = cui ? cui->selectedCharIndex : 0;
    c["cards"] = cards;
    return c;
}

json GameStateDump::themes() {
    json t;
    ThemeController* tc = ThemeController::_instance;
    t["SelectedThemeIndex"] = tc ? tc->SelectedThemeIndex : 0;
    t["CurrentPrice"] = tc ? tc->CurrentPrice : 0;
    t["noOfThemeBought"] = tc ? tc->noOfThemeBought : 0;
    // Cards whose reference is empty are left out, so this array can be shorter than the
    // controller's list.
    json cards = json::array();
    if (tc)
        for (auto& ref : tc->themes)
            if (Themes* card = ref.get())
                cards.push_back({{"name", card->DisplayedName()},
                                 {"isBought", card->isBought},
                                 {"selected", card->SelectedObjects.active()},
                                 {"priceText", card->priceText.text()}});
    t["cards"] = cards;
    return t;
}

json GameStateDump::dayNight() {
    // Needed for the lerp values only; isNightMode is static and is reported without a controller
    // too.
    DayNightController* dn = DayNightController::_instance;
    return {{"isNightMode", DayNightController::isNightMode},
            {"IsLerping", dn && dn->IsLerping},
            {"LerpTime", dn ? dn->LerpTime : 0.0f},
            {"PercentageCompleted", dn ? dn->PercentageCompleted : 0.0f}};
}

json GameStateDump::camera(eng::Engine& e) {
    eng::Camera* cam = eng::Camera::main(e);
    return {{"background", colorJson(cam ? cam->backgroundColor : eng::Color::clear())}};
}

json GameStateDump::tutorial() {
    GameController* gc = GameController::_instance;
    // Reached through GameController, so a missing game controller looks the same as a missing
    // tutorial: zero taps, phase Idle and empty texts.
    const TutorialManager* t = gc ? gc->_tutorialManager.get() : nullptr;
    json out;
    out["taps"] = t ? t->Taps() : 0;
    out["GotIt"] = t && t->GotIt;
    out["canSkip"] = t && t->canSkip;
    out["success"] = t && t->success;
    out["startUsingBtn"] = GameController::IS_TUTORIAL_START_USING_BTN;
    out["phase"] = TutorialManager::PhaseName(t ? t->phase() : TutorialManager::Phase::Idle);
    out["message"] = t ? t->myMessage : std::string();
    out["appraisal"] = t ? t->appraisalString : std::string();
    return out;
}

json GameStateDump::gift() {
    UIController* ui = UIController::_instance;
    // Reached through the interface controller; if either is missing, the gift reads as not
    // activated, with a remaining time of 0 and no text.
    const GiftsController* g = ui ? ui->giftsController.get() : nullptr;
    json out;
    out["isActivated"] = g && g->isActivated;
    out["remainingTime"] = g ? g->remainingTime : 0;
    out["ticking"] = g && g->ticking();
    out["timeText"] = g ? g->timeText.text() : std::string();
    return out;
}

}  // namespace twq
