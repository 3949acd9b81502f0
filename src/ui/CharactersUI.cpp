/*
 * Runs the character carousel: which card stands in the centre, which are owned, what the next one
 * costs and which character the game shows. Turning rotates charactersList while the slots in
 * charactersPosList stay put, so a position in the list is a place on screen, and a card's `index`
 * is its lasting identity for the unlock list and the stored choice. Configure must fill the
 * unlock and price lists before start() lays the stored state over them. SelectedChar holds an
 * owned choice, while DummyChar may also name a locked card being previewed.
 */
#include "src/ui/CharactersUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/config/GameConfig.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"
#include "src/services/AchievementController.h"
#include "src/ui/CharCard.h"
#include "src/ui/UIController.h"

namespace {
constexpr float kRingDegreesPerSecond = 30;
constexpr float kWrapDistance = 700;  // a card that moves further wrapped round and jumps

// Writes the form that ParseUnlockList reads back: {1, 0, 1} becomes "1,0,1".
std::string JoinList(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    return out;
}

// Letters, digits and "-._~" stay; anything else of an account name is escaped, so that a name can
// only ever be a name inside the address.
std::string EscapeForAddress(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned because isalnum is undefined for negative values other than EOF,
    // and a negative c >> 4 would index before the hex table. A space, 0x20, comes out as "%20",
    // and a character of several bytes is escaped byte by byte.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

eng::RectTransform* RectOf(CharCard& card) { return card.gameObject().getComponent<eng::RectTransform>(); }

// Whether the chosen mode shows the chosen character in the menu's middle (tik-tok's hand does not).
bool ModeShowsCharacter() { return ModeCatalog::Row(play::CurrentMode()).menuCentre != MenuCentre::hand; }
}  // namespace

const eng::CallTable* CharactersUI::calls() const {
    // These strings are the names used by invoke() below and by the layout's bindCall, so a method
    // renamed here must be renamed there too.
    static const eng::CallTable table{
        eng::call<&CharactersUI::SpawnCharacterUI>("SpawnCharacterUI"),
        eng::call<&CharactersUI::RemoveCharacterUI>("RemoveCharacterUI"),
        eng::call<&CharactersUI::RestoreSprite>("RestoreSprite"),
        eng::call<&CharactersUI::RestoreDummy>("RestoreDummy"),
        eng::call<&CharactersUI::UnlockChar>("UnlockChar"),
        eng::call<&CharactersUI::UnlockOnFollow>("UnlockOnFollow"),
        eng::call<&CharactersUI::MoveRight>("MoveRight"),
        eng::call<&CharactersUI::MoveLeft>("MoveLeft"),
    };
    return &table;
}

void CharactersUI::awake() { _instance = this; }

void CharactersUI::onDestroy() {
    // Only the registered carousel clears the pointer, so destroying an older one after a newer
    // one woke leaves the newer one registered.
    if (_instance == this) _instance = nullptr;
}

void CharactersUI::Configure(const GameConfig& config) {
    charsUnlockList.clear();
    // The laid-out ownership serves twice later: as the default when no list is stored, and as the
    // fallback for entries the stored list lacks or garbles.
    for (auto& c : config.characters) charsUnlockList.push_back(c.owned ? 1 : 0);
    charsCostList = config.characterPrices;
    socialAppPackage = config.socialAppPackage;
    socialAppUserPage = config.socialAppUserPage;
    socialWebProfile = config.socialWebProfile;
}

void CharactersUI::start() { InitialPrefsCheck(); }

CharCard* CharactersUI::CardAt(int position) const {
    // The position counts in the turned order and is not a card's `index`. Callers such as TapAt
    // pass centerIndex plus an offset unchecked and rely on null for a place outside the row.
    if (position < 0 || position >= int(charactersList.size())) return nullptr;
    return charactersList[size_t(position)].get();
}

CharCard* CharactersUI::CenterCard() const { return CardAt(centerIndex); }

// ---- Start ----

std::vector<int> CharactersUI::ParseUnlockList(const std::string& stored, const std::vector<int>& laidOut, bool& broken) {
    broken = false;
    std::vector<int> parsed;
    size_t start = 0;
    // The <= gives the text after a last comma its own pass, so "1," reads as two entries, the
    // second empty and therefore broken.
    while (start <= stored.size()) {
        size_t end = stored.find(',', start);
        if (end == std::string::npos) end = stored.size();
        std::string piece = stored.substr(start, end - start);
        // Fewer than nine digits always fit an int, so std::stoi below cannot throw. A sign or a
        // space makes the entry unreadable.
        bool digits = !piece.empty() && piece.size() < 9 &&
                      std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c); });
        if (digits) {
            parsed.push_back(std::stoi(piece) != 0 ? 1 : 0);
        } else {
            // One entry that does not read costs only that card's state, never the others': an
            // owned card must not go back on sale because a neighbour was damaged.
            broken = true;
            // The size before the push is this entry's own place, which keeps the later entries
            // aligned. With {1, 1, 0} laid out, "1,x,0" gives {1, 1, 0} and sets broken.
            size_t i = parsed.size();
            parsed.push_back(i < laidOut.size() ? laidOut[i] : 0);
        }
        start = end + 1;
    }
    // Cards added since the list was stored keep their laid-out state.
    if (parsed.size() < laidOut.size()) {
        // Stored entries overwrite the front of the laid-out list: "0,1" over {1, 0, 0} gives {0,
        // 1, 0}. This relies on new characters being added at the end. A stored list longer than
        // the layout is returned whole, and its extra entries are written back with the next
        // unlock.
        std::vector<int> merged = laidOut;
        std::copy(parsed.begin(), parsed.end(), merged.begin());
        return merged;
    }
    return parsed;
}

void CharactersUI::InitialPrefsCheck() {
    auto& prefs = gameObject().engine().prefs();
    charactersPosList.clear();
    selectedCharIndex = StoredKeys::ReadInt(StoredKeys::selectedCharIndex, centerIndex);
    bool broken = false;
    std::string stored = prefs.getString(StoredKeys::CharUnlockList, JoinList(charsUnlockList));
    charsUnlockList = ParseUnlockList(stored, charsUnlockList, broken);
    if (broken)
        eng::log().warning("Characters: the stored unlock list \"" + stored +
                           "\" has entries that do not read; those cards keep their laid-out state");
    for (auto& ref : charactersList) {
        auto* card = ref.get();
        auto* rect = card ? RectOf(*card) : nullptr;
        // The slots must be recorded before CenterSelectedChar turns the list. A missing card
        // still takes an entry, so that slot i goes on matching list position i.
        charactersPosList.push_back(rect ? rect->anchoredPosition : eng::Vec2{});
    }
    NoOfCharacterBought = StoredKeys::ReadCount(StoredKeys::NoOfCharacterBought);
    InitUpdateCharCards();
    CenterSelectedChar();
}

void CharactersUI::InitUpdateCharCards() {
    int n = StoredKeys::ReadCount(StoredKeys::LAST_UPDATED_COST_VALUE);
    // One price goes to all the cards, because the price depends on how many price steps have
    // passed and not on the character.
    int price = PriceAt(n);
    for (size_t i = 0; i < charactersList.size(); ++i) {
        auto* card = charactersList[i].get();
        if (!card) continue;
        int unlocked = i < charsUnlockList.size() ? charsUnlockList[i] : 0;
        card->Init(int(i), unlocked, price);
    }
}

int CharactersUI::PriceAt(int n) {
    if (charsCostList.empty()) return 0;
    // With prices {100, 200, 300}, step 1 costs 200 and step 5 costs 300. The flag keeps the
    // warning to one per carousel, since this runs again on each price lookup.
    if (n >= 0 && n < int(charsCostList.size())) return charsCostList[size_t(n)];
    if (!priceStepWarned_) {
        priceStepWarned_ = true;
        eng::log().warning("Characters: price step " + std::to_string(n) + " is past the price list; the last price holds");
    }
    return charsCostList.back();
}

void CharactersUI::CenterSelectedChar() {
    if (charactersList.empty()) return;
    auto owned = [](CharCard* c) { return c && c->isUnlocked == 1; };
    CharCard* target = nullptr;
    for (auto& ref : charactersList)
        if (ref && ref->index == selectedCharIndex && owned(ref.get())) target = ref.get();
    if (!target) {
        // The stored choice names no owned card: the first owned one plays.
        for (auto& ref : charactersList)
            if (owned(ref.get()) && (!target || ref->index < target->index)) target = ref.get();
        if (gameObject().engine().prefs().hasKey(StoredKeys::selectedCharIndex))
            eng::log().warning("Characters: stored choice " + std::to_string(selectedCharIndex) +
                               " is no owned card; using the first owned one");
    }
    // This also covers a list whose owned cards have all gone from the layout.
    if (!target) {
        // Nothing owned at all: the first card is given, so the ball always has a picture.
        eng::log().warning("Characters: no card is owned; the first one is given");
        target = charactersList.front().get();
        if (!target) return;
        target->UpdateCard(1);
        // The list has not been turned yet, so the front card and entry 0 belong together. The
        // gift is marked in memory here and reaches the stored list with the next WriteUnlocks.
        if (!charsUnlockList.empty()) charsUnlockList[0] = 1;
    }
    // Each turn moves the cards one place towards the front: a target at position 5 with the
    // centre at 2 needs three. The count stops the loop after one full round if the centre never
    // meets the target.
    for (size_t turns = 0; CenterCard() != target && turns < charactersList.size(); ++turns)
        std::rotate(charactersList.begin(), charactersList.begin() + 1, charactersList.end());
    for (size_t i = 0; i < charactersList.size() && i < charactersPosList.size(); ++i)
        if (auto* card = charactersList[i].get())
            if (auto* rect = RectOf(*card)) rect->anchoredPosition = charactersPosList[i];
    std::string name = target->GetCharName();
    SelectedChar = DummyChar = name;
    // UpdateChar also stores the index, so a fallback card replaces a stored choice that named no
    // owned card.
    UpdateChar(name, target->index);
}

// ---- Showing and hiding ----

void CharactersUI::SpawnCharacterUI(bool shouldRotate) {
    rotateEnabled = shouldRotate;
    isShowing = true;
    // A fade left over from an earlier show or turn would otherwise go on driving the price's
    // alpha against the new one.
    costText.KillTweens();
    for (int i = 0; i < int(charactersList.size()); ++i) {
        CharCard* card = CardAt(i);
        if (!card) continue;
        // With the centre at 2, positions 0 to 4 are 2, 1, 0, 1 and 2 columns away, and position 5
        // onwards gets scale 0.
        int off = std::abs(i - centerIndex);
        // Cards past the two columns each side wait out of sight: a wide screen would show them.
        float s = off == 0 ? centerScale : (off == 1 ? secondColumnScale : (off == 2 ? thirdColumnScale : 0.0f));
        if (off == 0) {
            if (card->isUnlocked == 1) {
                play::UpdateChar(card->GetCharName());
                costText.FadeTo(0, 0.1f);
            } else {
                // The price is written as the carousel comes in, not only on the first turn.
                WriteCenterCost(*card);
                costText.FadeTo(1, 0.1f);
                play::UpdateLastUnlockedCharacter();
            }
        }
        eng::scaleTo(card->gameObject(), {s, s, s}, 0.3f);
        // Rings are looked up by position and not by card, as they belong to the slots.
        if (size_t(i) < characterRingList.size()) characterRingList[size_t(i)].ScaleTo({s, s, s}, 0.3f);
    }
    if (auto* b = unlockBtn.get()) b->setEnabled(true);
    UpdateUnlockLabel();
    if (auto* ui = UIController::_instance) ui->OntapCanvas.setActive(true);
    if (auto* btn = play::CharUnlockButton()) {
        if (auto* img = btn->getComponent<eng::Image>()) img->setEnabled(true);
        btn->setActive(true);
    }
    // Coming 0.15 seconds after the character calls above, this gives DummyChar the last word on
    // the sprite, so a locked card in the centre is previewed again.
    invoke("RestoreDummy", 0.15f);
}

void CharactersUI::RemoveCharacterUI() {
    // Cleared at once, so that MoveRight, MoveLeft and TapAt refuse while the cards are still
    // shrinking.
    isShowing = false;
    if (auto* btn = play::CharUnlockButton()) btn->setActive(false);
    costText.KillTweens();
    for (auto& ref : charactersList)
        if (auto* card = ref.get()) eng::scaleTo(card->gameObject(), {0, 0, 0}, 0.3f);
    for (auto& ring : characterRingList) ring.ScaleTo({0, 0, 0}, 0.3f);
    if (auto* b = unlockBtn.get()) b->setEnabled(false);
    costText.FadeTo(0, 0.1f);
}

void CharactersUI::update() {
    if (!rotateEnabled) return;
    // Scaled by the frame time to keep the speed even: at 60 frames a second a ring turns half a
    // degree a frame.
    float step = kRingDegreesPerSecond * gameObject().engine().deltaTime();
    for (size_t i = 0; i < characterRingList.size() && i < charactersList.size(); ++i)
        if (auto* o = characterRingList[i].object.get()) o->transform.rotate(step);
}

// ---- Turning ----

void CharactersUI::MoveRight(bool updatePos) {
    // Not while the row is hidden or still coming in (the centre card small).
    CharCard* centre = CardAt(centerIndex);
    if (!centre || centre->gameObject().transform.localScale.x <= 0.2f || !isShowing) return;
    // The front card goes to the back and the rest move up: A B C D E with the centre at 2 becomes
    // B C D E A, and D takes the centre from C.
    std::rotate(charactersList.begin(), charactersList.begin() + 1, charactersList.end());
    // Without updatePos only the order changes; no card moves or is chosen until a later call runs
    // UpdatePos.
    if (updatePos) UpdatePos();
}

void CharactersUI::MoveLeft(bool updatePos) {
    // Not while the row is hidden or still coming in (the centre card small).
    CharCard* centre = CardAt(centerIndex);
    if (!centre || centre->gameObject().transform.localScale.x <= 0.2f || !isShowing) return;
    // The reverse iterators turn the list the other way: A B C D E becomes E A B C D, which puts B
    // in the centre.
    std::rotate(charactersList.rbegin(), charactersList.rbegin() + 1, charactersList.rend());
    if (updatePos) UpdatePos();
}

bool CharactersUI::TapAt(eng::Vec2 canvasPoint) {
    if (!isShowing) return false;
    // The nearest cards first: a card further out may lie under a nearer one's edge.
    for (int off : {1, -1, 2, -2}) {
        CharCard* card = CardAt(centerIndex + off);
        eng::RectTransform* rect = card ? RectOf(*card) : nullptr;
        // A card scaled down to almost nothing still has its rectangle, so without the scale check
        // an unseen card could take the tap.
        if (!rect || card->gameObject().transform.localScale.x <= 0.05f || !rect->contains(canvasPoint)) continue;
        for (int step = 0; step < (off < 0 ? -off : off); ++step) {
            // Only the last step updates positions. A tap two columns out therefore passes the
            // card between without choosing or storing it, and starts one set of tweens instead of
            // two.
            bool last = step + 1 == (off < 0 ? -off : off);
            if (off > 0) MoveRight(last);
            else MoveLeft(last);
        }
        return true;
    }
    return false;
}

void CharactersUI::UpdatePos() {
    for (int i = 0; i < int(charactersList.size()); ++i) {
        CharCard* card = CardAt(i);
        if (!card) continue;
        auto& o = card->gameObject();
        int off = std::abs(i - centerIndex);
        if (off == 0) {
            eng::scaleTo(o, {centerScale, centerScale, centerScale}, 0.3f);
            UpdateCard(i);
        } else if (off == 1) {
            UpdateCard(i);
            eng::scaleTo(o, {secondColumnScale, secondColumnScale, secondColumnScale}, 0.3f);
        } else if (off == 2) {
            eng::scaleTo(o, {thirdColumnScale, thirdColumnScale, thirdColumnScale}, 0.3f);
        } else {
            eng::scaleTo(o, {0, 0, 0}, 0.3f);
        }
        if (size_t(i) >= charactersPosList.size()) continue;
        eng::Vec2 slot = charactersPosList[size_t(i)];
        auto* rect = RectOf(*card);
        if (!rect) continue;
        // The layout puts slots 122 apart, so a single turn slides. Crossing a row of eight is
        // 854, which jumps, and the wrapping card does not sweep over the others.
        if (std::abs(rect->anchoredPosition.x - slot.x) > kWrapDistance) {
            rect->anchoredPosition = slot;
        } else {
            UIWidget w;
            w.Bind(o);
            w.AnchoredTo(slot, 0.3f);
        }
    }
    UpdateUnlockLabel();
}

void CharactersUI::UpdateCard(int index) {
    CharCard* card = CardAt(index);
    if (!card) return;
    if (index != centerIndex) {
        card->UpdateForSide();
        return;
    }
    std::string name = card->UpdateForCenter();
    if (card->isUnlocked == 1) {
        // Bringing an owned card to the centre is already the choice; no press is needed. In a
        // mode that shows no character, the name is noted but the sprite and the stored index stay
        // as they are.
        SelectedChar = DummyChar = name;
        if (ModeShowsCharacter()) UpdateChar(name, card->index);
        costText.KillTweens();
        costText.FadeTo(0, 0.1f);
        return;
    }
    // A locked card is only previewed: DummyChar changes, while SelectedChar and the stored index
    // keep the owned choice for RestoreSprite to return to.
    if (ModeShowsCharacter()) UpdateSprite(name);
    WriteCenterCost(*card);
    costText.KillTweens();
    costText.FadeTo(0, 0.1f);
    eng::TweenOptions later;
    // The wait outlasts the 0.1 second fade-out and nearly all of the cards' 0.3 second move, so
    // the price appears under a card that has arrived.
    later.delay = 0.28f;
    costText.FadeTo(1, 0.3f, later);
}

std::string CharactersUI::PriceText(int cost) {
    // Whole thousands only, rounded down: 12500 shows as "^ 12K", while 9999 is still written in
    // full.
    if (cost > 9999) return "^ " + std::to_string(cost / 1000) + "K";
    if (cost != 0) return "^ " + std::to_string(cost);
    return "Free";
}

void CharactersUI::WriteCenterCost(CharCard& card) { costText.setText(PriceText(PriceOf(card))); }

// A follow card needs a page to follow. Without a link it is sold for coins like the others, and
// the label, the price and the button all ask here so that they agree.
bool CharactersUI::UnlocksByFollow(const CharCard& card) { return card.openURLToUnlock && !play::SocialPageLink().empty(); }

int CharactersUI::PriceOf(const CharCard& card) {
    if (!card.openURLToUnlock) return card.cost;
    // The current price step is looked up afresh instead of taking card.cost, which is 0 for a
    // follow card and would give it away.
    return UnlocksByFollow(card) ? 0 : PriceAt(StoredKeys::ReadCount(StoredKeys::LAST_UPDATED_COST_VALUE));
}

std::string CharactersUI::GetCenterCharName() {
    CharCard* card = CenterCard();
    return card && card->isUnlocked == 1 ? card->GetCharName() : std::string("LOCKED");
}

void CharactersUI::UpdateUnlockLabel() {
    CharCard* card = CenterCard();
    if (!card) return;
    unlockLabel.setText(card->isUnlocked == 1 ? "PLAY" : (UnlocksByFollow(*card) ? "FOLLOW" : "UNLOCK"));
}

// ---- Playing and unlocking ----

void CharactersUI::UnlockChar() {
    costText.KillTweens();
    CharCard* card = CenterCard();
    if (!card || !play::HasGameController()) return;
    // The one button acts on the centre card's state: an owned card starts a run, a follow card
    // opens its panel, and the rest are bought.
    if (card->isUnlocked == 1) {
        play::RequestRunStart();
        // A start refused (the day/night blend is running) leaves the button where it was.
        if (play::IsGameStarted() || play::RunStartPending())
            if (auto* btn = play::CharUnlockButton())
                if (auto* img = btn->getComponent<eng::Image>()) img->setEnabled(false);
        return;
    }
    // Tested before the purchase because PriceOf is 0 for such a card, and it must go through the
    // panel instead.
    if (UnlocksByFollow(*card)) {
        if (auto* img = charImage.image.get()) img->sprite = card->charSprite;
        if (auto* ui = UIController::_instance) ui->GModeUIPanel_Open(ui->followMenu.get());
        return;
    }
    // Nothing is marked as owned until the purchase is accepted, so a refusal leaves the card, the
    // lists and the price step untouched.
    if (!play::PurchaseCharacter(PriceOf(*card))) {
        if (auto* ui = UIController::_instance) ui->OfferCoinShop(PriceOf(*card));
        return;
    }
    costText.FadeTo(0, 0.1f);
    card->UpdateCard(1);
    std::string name = card->GetCharName();
    SelectedChar = name;
    UpdateChar(name, card->index);
    WriteUnlocks(*card);
    // The step moves on only after this purchase has been charged, so the raised price applies
    // from the next character.
    UpdateCostValue();
    UpdateUnlockLabel();
}

void CharactersUI::WriteUnlocks(CharCard& card) {
    // Uses the card's own index, since its position in the list changes with each turn.
    if (card.index >= 0 && card.index < int(charsUnlockList.size())) charsUnlockList[size_t(card.index)] = 1;
    gameObject().engine().prefs().setString(StoredKeys::CharUnlockList, JoinList(charsUnlockList));
    // The saturating add keeps the count from overflowing, and the achievement below receives the
    // same total that was stored.
    int bought = StoredKeys::SaturatingAdd(StoredKeys::ReadCount(StoredKeys::NoOfCharacterBought), 1);
    StoredKeys::Write(StoredKeys::NoOfCharacterBought, bought);
    NoOfCharacterBought = bought;
    if (auto* ach = AchievementController::_instance) ach->NoOfCharacterUnlocked(bought);
}

void CharactersUI::UnlockOnFollow() {
    auto& services = gameObject().engine().services();
    auto* ui = UIController::_instance;
    if (!services.network().isReachable()) {
        eng::log().info("Error. Check internet connection!");
        if (ui) {
            ui->PromptHeadingText.setText("Error!");
            ui->infoText.setText("Check internet connection!");
            ui->PromptPanelMenu(1, true);
        }
        return;
    }
    costText.KillTweens();
    CharCard* card = CenterCard();
    // Checked again on the press, as the centre card may have changed or been unlocked since the
    // panel opened. In that case the panel closes and no page is opened.
    if (!card || card->isUnlocked == 1 || !UnlocksByFollow(*card)) {
        if (ui) ui->GModeUIPanel_Close(ui->followMenu.get());
        return;
    }
    std::string account = EscapeForAddress(card->URL);
    // The app is preferred when installed, with the account as a query value; otherwise the name
    // is appended to the web profile's address. Escaping first turns "a b" into "a%20b" in both.
    if (IsAppInstalled(socialAppPackage)) services.urls().open(socialAppUserPage + "?username=" + account);
    else services.urls().open(socialWebProfile + account);
    // Unlocked at once: nothing can tell whether the player followed.
    std::string name = card->GetCharName();
    SelectedChar = name;
    costText.FadeTo(0, 0.1f);
    card->UpdateCard(1);
    UpdateChar(name, card->index);
    // A follow counts as a character bought, but UpdateCostValue is not called, so it does not
    // raise the price of the others.
    WriteUnlocks(*card);
    UpdateUnlockLabel();
    if (ui) ui->GModeUIPanel_Close(ui->followMenu.get());
}

bool CharactersUI::IsAppInstalled(const std::string& bundleID) {
    return gameObject().engine().services().apps().isInstalled(bundleID);
}

void CharactersUI::UpdateCostValue() {
    // The stored number is a step into the price list, not a price. It may run past the end of the
    // list, where PriceAt holds the last price.
    int n = StoredKeys::SaturatingAdd(StoredKeys::ReadCount(LAST_UPDATED_COST_VALUE), 1);
    StoredKeys::Write(LAST_UPDATED_COST_VALUE, n);
    UpdateCost();
}

void CharactersUI::UpdateCost() {
    int n = StoredKeys::ReadCount(LAST_UPDATED_COST_VALUE);
    eng::log().info("Update Cost");
    eng::log().info("Last Updated Cost = " + std::to_string(n));
    int price = PriceAt(n);
    for (auto& ref : charactersList)
        if (auto* card = ref.get()) card->UpdateCost(price);
    costText.setText(std::to_string(price));
}

void CharactersUI::UpdateChar(const std::string& charName, int index) {
    play::UpdateChar(charName);
    selectedCharIndex = index;
    // The index is what CenterSelectedChar looks for at the next start, so callers must pass the
    // card's `index` and not its position in the row.
    StoredKeys::Write(StoredKeys::selectedCharIndex, index);
}

void CharactersUI::UpdateSprite(const std::string& name) {
    play::UpdateSprite(name);
    // Remembered so that RestoreDummy can show the same preview again after something else has
    // changed the sprite.
    DummyChar = name;
}

// Goes back to the owned choice, dropping a locked character's preview from the sprite; DummyChar
// itself is kept.
void CharactersUI::RestoreSprite() { play::UpdateSprite(SelectedChar); }

void CharactersUI::RestoreDummy() { play::UpdateSprite(DummyChar); }
