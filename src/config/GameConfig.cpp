/*
 * Builds the game's settings: built-in values first, then the usable values of a JSON text laid
 * over them. Load reads game.json and falls back to Defaults when it cannot; FromJsonText starts
 * from Defaults and takes the sections one by one, so a bad or absent section leaves the others
 * alone. The helpers at the top check type and range and either return a default or report a
 * refusal. Prices and achievement bands are taken or refused as whole lists, while themes and
 * characters lose only their unusable entries.
 */
#include "src/config/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/RegularFile.h"

using nlohmann::json;

namespace {

// One bad channel refuses the whole colour, so the result is either read in full or def, not a
// mixture.
eng::Color ColorFrom(const json& j, const eng::Color& def) {
    // "#rrggbb" / "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0..1.
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // Counted after the optional # is gone, so ff8000 and #ff8000 read alike, and the short
        // form #fff is refused.
        if (s.size() != 6 && s.size() != 8) return def;
        // std::stoi would throw on a pair without digits and would accept a sign or stop halfway
        // through a pair, so each character is checked first.
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return def;
        // For #ff8000 the pairs at 0, 2 and 4 are 255, 128 and 0, giving 1, about 0.502 and 0;
        // without a fourth pair alpha is 1.
        auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return def;
            // Clamped, not scaled: [255, 128, 0] reads as (1, 1, 0).
            v[i] = eng::clamp01(j[i].get<float>());
        }
        return {v[0], v[1], v[2], v[3]};
    }
    return def;
}

std::vector<eng::Color> PaletteFrom(const json& j) {
    std::vector<eng::Color> out;
    if (!j.is_array()) return out;
    for (auto& c : j) {
        // A marker no readable colour can equal, since both forms yield channels from 0 to 1. A
        // refused entry is dropped without a log line and the later colours move up one place.
        eng::Color bad{-1, -1, -1, -1};
        eng::Color col = ColorFrom(c, bad);
        if (!(col == bad)) out.push_back(col);
    }
    return out;
}

std::string StringAt(const json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// The value 1e39 lies above FLT_MAX, about 3.4e38, and gives def; 2 and 0.5 are both taken, as
// whole numbers count as numbers here.
float FloatAt(const json& j, const char* key, float def) {
    auto it = j.find(key);
    // Beyond a float's range the conversion is undefined: such a value keeps the default too.
    if (it == j.end() || !it->is_number() || !(std::fabs(it->get<double>()) <= FLT_MAX)) return def;
    return it->get<float>();
}

// A JSON whole number within [lo, hi], read without wrapping: 4294967296 is not 0, and a number
// beyond 64 bits is not negative.
bool WholeIn(const json& v, long long lo, long long hi, int& out) {
    if (v.is_number_unsigned()) {
        auto n = v.get<unsigned long long>();
        // A negative hi is ruled out before the cast, which would turn it into a huge unsigned
        // bound.
        if (hi < 0 || n > static_cast<unsigned long long>(hi)) return false;
        // Written before the lower bound is tested: with lo at 1, a value of 0 sets out to 0 and
        // still returns false. Callers must go by the result, not by out.
        out = static_cast<int>(n);
        return static_cast<long long>(n) >= lo;
    }
    // The parser stores 5.0 and 1e3 as floating point, so they are refused although their values
    // are whole.
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    if (n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}

// An id a game service can be given: some text without spaces or control characters.
bool UsableId(const json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty() || s.size() > 256) return false;
    // Read as unsigned, so the bytes of non-ASCII UTF-8 text, 0x80 and up, do not turn negative
    // and count as control characters.
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Prices: a list of whole numbers from 1 up. One bad entry (a negative price would pay the buyer)
// refuses the list, which keeps the built-in prices.
std::vector<int> PricesAt(const json& j, const char* key, const std::vector<int>& def, const std::string& source) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    std::vector<int> out;
    // An empty list is refused like a bad one, so a file cannot leave the game without prices.
    bool ok = it->is_array() && !it->empty();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        int price = 0;
        ok = WholeIn((*it)[i], 1, INT_MAX, price);
        // A refused price may land here as well, but ok is then false and the whole of out is
        // dropped.
        out.push_back(price);
    }
    if (ok) return out;
    eng::log().warning("Config: " + source + ": " + key + " is not a list of whole numbers from 1 to " + std::to_string(INT_MAX) +
                       "; using the built-in prices");
    return def;
}

// Achievement bands: each a count from 1 up and a usable id. One bad entry refuses the list.
std::vector<GameConfig::Threshold> ThresholdsAt(const json& j, const char* key, const std::vector<GameConfig::Threshold>& def,
                                                const std::string& source) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    std::vector<GameConfig::Threshold> out;
    // Unlike prices, an empty array is accepted and replaces the built-in bands with none.
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        const json& t = (*it)[i];
        int count = 0;
        // The order matters: on a const JSON object, operator[] needs the key to exist, so
        // contains runs before each lookup.
        ok = t.is_object() && t.contains("count") && WholeIn(t["count"], 1, INT_MAX, count) && t.contains("id") &&
             UsableId(t["id"]);
        // Name and goal are optional. A band without a name still counts as a band but does not
        // appear in NamedAchievements.
        if (ok) out.push_back({count, t["id"].get<std::string>(), StringAt(t, "name", ""), StringAt(t, "goal", "")});
    }
    if (ok) return out;
    eng::log().warning("Config: " + source + ": achievements." + key + " needs entries of a count from 1 to " +
                       std::to_string(INT_MAX) + " and an id without spaces; using the built-in ones");
    return def;
}

// An achievement's own id (`key` of j, the achievement `name`): a usable one, or the default with
// a log line.
std::string IdAt(const json& j, const char* key, const std::string& def, const std::string& source, const char* name) {
    auto it = j.find(key);
    // An absent key is no mistake and keeps the default silently; the log line is for a value that
    // is there and refused.
    if (it == j.end()) return def;
    if (UsableId(*it)) return it->get<std::string>();
    eng::log().warning("Config: " + source + ": achievements." + name + " is not a usable id; using the built-in one");
    return def;
}

// Counts each colour once, whatever its place: a palette of a, b, a gives 2.
size_t DistinctColours(const std::vector<eng::Color>& palette) {
    std::vector<eng::Color> seen;
    for (const eng::Color& c : palette)
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    return seen.size();
}

}  // namespace

GameConfig GameConfig::Defaults() {
    GameConfig c;
    Theme classic;
    classic.name = "Classic";
    // Day and night hold six different colours each, the least FromJsonText accepts for a theme
    // from a file.
    classic.day = {{0.631f, 0.231f, 0.325f, 1}, {0.051f, 0.584f, 0.925f, 1}, {0.122f, 0.733f, 0.639f, 1},
                   {1.000f, 0.878f, 0.141f, 1}, {0.306f, 0.145f, 0.624f, 1}, {0.875f, 0.329f, 0.000f, 1}};
    classic.night = {{0.753f, 0.349f, 0.478f, 1}, {0.435f, 0.800f, 0.984f, 1}, {0.310f, 0.925f, 0.784f, 1},
                     {1.000f, 0.957f, 0.325f, 1}, {0.580f, 0.341f, 0.949f, 1}, {0.925f, 0.396f, 0.184f, 1}};
    c.themes.push_back(classic);
    c.themePrices = {500};
    // Not set until a release sets them: a button without its page says so.
    c.storePageLink = "";
    c.socialPageLink = "";
    c.shareText = "Twirqs";
    // One row per mode in the order of leaderboardNames, with the normal board at 0 and the fast
    // one at 1. FromJsonText indexes both tables up to row 3, so each needs its four rows.
    c.leaderboards.assign(4, {"", ""});
    c.leaderboardNames = {
        {"Classic", "Fast classic"}, {"Tik-tok", "Fast tik-tok"}, {"Inverse", "Fast inverse"}, {"Escape", "Fast escape"}};
    // The characters the art has, in carousel order: two owned, two unlocked by a follow.
    for (const char* name : {"Arrow", "Orb", "Star", "Heart", "Diamond", "Rocket", "Donut", "Fish", "Ghost", "Kitty", "Planet",
                             "Flower", "Shuriken", "Bolt"})
        c.characters.push_back({name});
    // These marks go by position, counted from 0: here Arrow and Orb, below at 8 and 9 Ghost and
    // Kitty. A name inserted earlier in the list would shift them to other characters.
    c.characters[0].owned = c.characters[1].owned = true;
    c.characters[8].follow = "twirqs";
    c.characters[9].follow = "twirqs.games";
    // One step more than the cards coins buy: the step index reaches that after the last purchase.
    c.characterPrices = {250, 500, 750, 1000, 1500, 2500, 4000, 6000, 9000, 12000, 15000, 20000, 30000};
    return c;
}

// Lists the two single achievements first, then the bands family by family in their stored order.
// A name is what admits an entry; the id is not looked at.
std::vector<GameConfig::Listed> GameConfig::NamedAchievements() const {
    std::vector<Listed> out;
    if (!tutorialCompletedName.empty()) out.push_back({tutorialCompletedId, tutorialCompletedName, tutorialCompletedGoal});
    if (!playedAllModesName.empty()) out.push_back({playedAllModesId, playedAllModesName, playedAllModesGoal});
    for (const auto* list : {&scoreAchievements, &ticTokScore, &inverseScore, &escapeScore, &twirqsPassed, &gamesPlayed,
                             &charactersUnlocked, &themesBought, &gameTime})
        for (const Threshold& t : *list)
            if (!t.name.empty()) out.push_back({t.id, t.name, t.goal});
    return out;
}

const std::vector<eng::Color>& GameConfig::DefaultPalette() const {
    // The static empty palette gives the reference something to point at after the return. With a
    // theme present the reference points into this object, so it must not outlive it or a change
    // to its themes.
    static const std::vector<eng::Color> none;
    return themes.empty() ? none : themes.front().day;
}

GameConfig GameConfig::Load(const std::filesystem::path& dataDir) {
    auto path = dataDir / "game.json";
    std::string text, why;
    // Any status but Read ends in the built-in values, whether the file is absent or reading
    // failed; an empty reason is logged as a missing file.
    if (eng::readRegularFile(path, text, why, kMaxFileBytes) != eng::ReadStatus::Read) {
        eng::log().warning("Config: " + path.string() + " cannot be read (" + (why.empty() ? "no such file" : why) +
                           "); using the built-in values");
        return Defaults();
    }
    return FromJsonText(text, path.string());
}

GameConfig GameConfig::FromJsonText(const std::string& text, const std::string& source) {
    GameConfig c = Defaults();
    // With exceptions turned off, malformed text comes back as a discarded value, tested below,
    // instead of throwing.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::log().warning("Config: " + source + " is not a JSON object; using the built-in values");
        return c;
    }

    if (auto t = j.find("themes"); t != j.end() && t->is_array()) {
        std::vector<Theme> themes;
        for (auto& th : *t) {
            if (!th.is_object()) continue;
            Theme theme;
            // The fallback number counts the themes accepted so far, not the place in the file: if
            // the first of two unnamed themes is left out, the second becomes Theme 1.
            theme.name = StringAt(th, "name", "Theme " + std::to_string(themes.size() + 1));
            theme.day = PaletteFrom(th.value("day", json()));
            theme.night = PaletteFrom(th.value("night", json()));
            // Night borrows the day palette only when no night colour could be read. A night list
            // with three good colours is not topped up, and the test below leaves the theme out.
            if (theme.night.empty()) theme.night = theme.day;
            // The ring modes draw up to five distinct colours and the ball takes one more; the
            // same colour twice would make a ring the ball cannot tell apart.
            if (DistinctColours(theme.day) < 6 || DistinctColours(theme.night) < 6) {
                eng::log().warning("Config: theme \"" + theme.name + "\" has fewer than six different colours; left out");
                continue;
            }
            themes.push_back(std::move(theme));
        }
        // The file's themes replace the built-in list instead of adding to it.
        if (!themes.empty()) c.themes = std::move(themes);
        else eng::log().warning("Config: " + source + " has no usable theme; using the built-in one");
    }
    // Read apart from the themes: a file with several themes and no themePrices keeps the single
    // built-in price of 500.
    c.themePrices = PricesAt(j, "themePrices", c.themePrices, source);

    if (auto l = j.find("links"); l != j.end() && l->is_object()) {
        // Only web addresses: the game opens these, so nothing else may slip in. Empty: not set.
        auto web = [&](const char* key, const std::string& def) {
            // An absent or wrongly typed link becomes def here and goes through the same test; an
            // explicit empty text passes and clears the link.
            std::string v = StringAt(*l, key, def);
            if (v.empty() || v.rfind("https://", 0) == 0) return v;
            eng::log().warning(std::string("Config: links.") + key + " is not an https address; using the built-in one");
            return def;
        };
        c.storePageLink = web("storePage", c.storePageLink);
        c.socialPageLink = web("socialPage", c.socialPageLink);
        c.shareText = StringAt(*l, "shareText", c.shareText);
        c.socialWebProfile = web("socialWebProfile", c.socialWebProfile);
        c.socialAppPackage = StringAt(*l, "socialAppPackage", c.socialAppPackage);
        // The app's own link: a scheme and a path, nothing that could carry a second address.
        std::string appPage = StringAt(*l, "socialAppUserPage", c.socialAppUserPage);
        // An empty text has no :// and is refused, so unlike the web links this one cannot be
        // cleared from the file.
        bool plain = appPage.find("://") != std::string::npos && appPage.find_first_of(" ?#&\"\n") == std::string::npos;
        if (plain) c.socialAppUserPage = appPage;
        else eng::log().warning("Config: links.socialAppUserPage is not a plain app link; using the built-in one");
    }

    if (auto sc = j.find("scores"); sc != j.end() && sc->is_object()) {
        // An address of its own and nothing else: no path, query or credentials to carry along.
        std::string v = StringAt(*sc, "server", "");
        while (v.size() > 1 && v.back() == '/') v.pop_back();
        auto after = v.find("://");
        bool scheme = v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0;
        bool plain = after != std::string::npos && v.find_first_of("/?#@ \"\n", after + 3) == std::string::npos;
        if (v.empty() || v == "/" || (scheme && plain && v.size() > after + 3)) c.scoresServer = v;
        else eng::log().warning("Config: scores.server is not an http(s) address of a server; no score server is used");
    }

    if (auto a = j.find("achievements"); a != j.end() && a->is_object()) {
        // A single achievement is its id, or an object with its id, name and goal; an id it
        // cannot be given keeps the built-in one.
        auto single = [&](const char* key, std::string& id, std::string& name, std::string& goal) {
            // The id, name and goal passed in hold the built-in values and serve as both default
            // and target, so an absent key changes nothing.
            auto it = a->find(key);
            if (it == a->end()) return;
            if (it->is_object()) {
                // In this form the id is a member of the entry; in the other the entry itself is
                // the id, so IdAt looks up key in the section. An object without an id can still
                // change the name and goal.
                id = IdAt(*it, "id", id, source, key);
                name = StringAt(*it, "name", name);
                goal = StringAt(*it, "goal", goal);
            } else {
                id = IdAt(*a, key, id, source, key);
            }
        };
        single("tutorialCompleted", c.tutorialCompletedId, c.tutorialCompletedName, c.tutorialCompletedGoal);
        single("playedAllModes", c.playedAllModesId, c.playedAllModesName, c.playedAllModesGoal);
        // Each family is judged alone: a bad entry in one list leaves the others as the file gives
        // them.
        c.scoreAchievements = ThresholdsAt(*a, "score", c.scoreAchievements, source);
        c.ticTokScore = ThresholdsAt(*a, "ticTokScore", c.ticTokScore, source);
        c.inverseScore = ThresholdsAt(*a, "inverseScore", c.inverseScore, source);
        c.escapeScore = ThresholdsAt(*a, "escapeScore", c.escapeScore, source);
        c.twirqsPassed = ThresholdsAt(*a, "twirqsPassed", c.twirqsPassed, source);
        c.gamesPlayed = ThresholdsAt(*a, "gamesPlayed", c.gamesPlayed, source);
        c.charactersUnlocked = ThresholdsAt(*a, "charactersUnlocked", c.charactersUnlocked, source);
        c.themesBought = ThresholdsAt(*a, "themesBought", c.themesBought, source);
        c.gameTime = ThresholdsAt(*a, "gameTime", c.gameTime, source);
    }
    if (auto lb = j.find("leaderboards"); lb != j.end() && lb->is_array()) {
        for (size_t m = 0; m < 4 && m < lb->size(); ++m) {
            const json& row = (*lb)[m];
            // Rows belong to modes by position, so a null can stand in for a mode that keeps its
            // built-in row. Rows past the fourth are not read.
            if (!row.is_object()) continue;
            c.leaderboards[m][0] = StringAt(row, "normal", c.leaderboards[m][0]);
            c.leaderboards[m][1] = StringAt(row, "fast", c.leaderboards[m][1]);
            c.leaderboardNames[m][0] = StringAt(row, "normalName", c.leaderboardNames[m][0]);
            c.leaderboardNames[m][1] = StringAt(row, "fastName", c.leaderboardNames[m][1]);
        }
    }

    if (auto ad = j.find("ads"); ad != j.end() && ad->is_object()) {
        c.adFill = eng::clamp01(FloatAt(*ad, "fill", c.adFill));
        float load = FloatAt(*ad, "loadTime", c.adLoadTime);
        // Zero is a valid load time, whereas the advert length below must be above zero; a value
        // out of range keeps the built-in one without a log line.
        c.adLoadTime = load >= 0 ? load : c.adLoadTime;
        float len = FloatAt(*ad, "advertLength", c.advertLength);
        c.advertLength = len > 0 ? len : c.advertLength;
        c.placementName = StringAt(*ad, "placement", c.placementName);
        c.alphaKey = StringAt(*ad, "alphaKey", c.alphaKey);
        c.bravoKey = StringAt(*ad, "bravoKey", c.bravoKey);
        c.charlieKey = StringAt(*ad, "charlieKey", c.charlieKey);
        c.deltaKey = StringAt(*ad, "deltaKey", c.deltaKey);
        c.deltaAppId = StringAt(*ad, "deltaAppId", c.deltaAppId);
        c.deltaInterstitialUnitId = StringAt(*ad, "deltaInterstitialUnitId", c.deltaInterstitialUnitId);
    }

    if (auto d = j.find("daily"); d != j.end() && d->is_object()) {
        // Counts from 0 to a million coins; anything else keeps the built-in value.
        struct Field {
            const char* key;
            int* out;
        } fields[] = {{"rewardBase", &c.daily.rewardBase}, {"rewardStep", &c.daily.rewardStep}, {"rewardCap", &c.daily.rewardCap}};
        for (const Field& f : fields) {
            auto it = d->find(f.key);
            if (it == d->end()) continue;
            int v = 0;
            // Both ends count, so 0 and 1000000 are taken. On a refusal *f.out still holds the
            // built-in count, which is the number the log line prints.
            if (WholeIn(*it, 0, 1000000, v)) *f.out = v;
            else eng::log().warning(source + ": daily." + f.key + " is not a count of coins; using " + std::to_string(*f.out));
        }
        // At least the day's own; ten years at most.
        if (auto it = d->find("keptEntries"); it != d->end()) {
            int v = 0;
            if (WholeIn(*it, 1, 3650, v)) c.daily.keptEntries = v;
            else
                eng::log().warning(source + ": daily.keptEntries is not a number of days' entries from 1 to 3650; using " +
                                   std::to_string(c.daily.keptEntries));
        }
    }

    if (auto ch = j.find("characters"); ch != j.end() && ch->is_array()) {
        std::vector<Character> chars;
        for (auto& e : *ch) {
            if (!e.is_object()) continue;
            auto n = e.find("name");
            // The name is the one thing an entry must have; without it the character is dropped
            // silently.
            if (n == e.end() || !n->is_string()) continue;
            auto pr = e.find("price");
            int price = 0;
            // A missing, negative or fractional price becomes 0 and the character stays in the
            // list.
            if (pr == e.end() || !WholeIn(*pr, 0, INT_MAX, price)) price = 0;
            auto owned = e.find("owned");
            // Only a JSON true marks a character as owned; 1 or the text "true" reads as not
            // owned.
            chars.push_back({n->get<std::string>(), price, owned != e.end() && owned->is_boolean() && owned->get<bool>(),
                             StringAt(e, "follow", "")});
        }
        // The list is replaced whole, so a built-in character the file does not name is gone. With
        // no usable entry the built-in list stays.
        if (!chars.empty()) c.characters = std::move(chars);
    }
    c.characterPrices = PricesAt(j, "characterPrices", c.characterPrices, source);
    return c;
}
