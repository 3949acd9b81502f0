#include "src/share/RunPath.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "engine/core/DetMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/characters/CharBase.h"
#include "src/daily/DailyRun.h"
#include "src/play/LevelBase.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/share/ShareCardWriter.h"
#include "src/themes/DayNightController.h"

namespace {
constexpr size_t kReservedFrames = 60 * 60 * 10;
constexpr float kRadToDeg = 180 / 3.14159265f;

std::string DayOf(std::int64_t utc) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm day{};
    if (!gmtime_r(&t, &day)) return {};
    return std::to_string(day.tm_mday) + " " + kMonths[day.tm_mon % 12] + " " + std::to_string(day.tm_year + 1900);
}
}  // namespace

void RunPath::awake() {
    instance = this;
    last_.angles.reserve(kReservedFrames);
}

void RunPath::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RunPath::update() {
    const bool playing = play::IsGameStarted() && !play::IsTutorialMode();
    if (playing && !playing_) {
        // A continue goes on with its score and the way the ball went: only a run from nothing
        // is another run, as to who played it and to what its card draws.
        if (!runOpen_) {
            last_.builtInPlayer = false;
            last_.angles.clear();
        }
        runOpen_ = true;
        last_.mode = play::CurrentMode();
        last_.fast = play::IsFastMode();
        last_.daily = DailyRun::instance ? DailyRun::instance->RunDay() : std::nullopt;
    }
    playing_ = playing;
    if (!playing && play::InMenuState()) runOpen_ = false;
    if (!playing) return;
    if (PlayerData::instance) last_.score = PlayerData::instance->currentScore;
    LevelBase* lc = play::BoundMode();
    CharBase* ch = lc ? lc->GetCharacter() : nullptr;
    if (!ch) return;
    const eng::GameObject& go = ch->gameObject();
    eng::Vec3 p = go.transform.position();
    // A ball on its orbit gives its angle by where it is; the tik-tok hand turns about the centre
    // and points along its rotation.
    float angle = (p.x * p.x + p.y * p.y > 0.01f) ? eng::math::atan2(p.y, p.x) * kRadToDeg : go.transform.rotation() + 90;
    if (last_.angles.size() == last_.angles.capacity()) return;  // past ten minutes the card has enough
    last_.angles.push_back(angle);
}

twq::ShareCard RunPath::Card() const {
    twq::ShareCard card;
    card.score = last_.score;
    // The mode's name as the modes panel shows it.
    card.mode = ModeCatalog::Row(last_.mode).title;
    card.fast = last_.fast;
    card.angles = last_.angles;
    card.day = last_.daily ? "Daily \xC2\xB7 " + twq::DailySeed::shortName(*last_.daily)
                           : DayOf(gameObject().engine().services().clock().utcSeconds());
    card.night = DayNightController::isNightMode;
    card.palette = play::PublishedPalette();
    return card;
}

std::filesystem::path RunPath::WriteCard() const {
    if (last_.angles.empty()) return {};
    twq::ShareCard card = Card();
    std::string name = "twirqs-" + card.mode + (card.fast ? "-fast-" : "-") + std::to_string(card.score) + ".png";
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // What is shared is the same on every build and in a replay; only where the store keeps its
    // files is the picture drawn (a replay's store is in memory; the page keeps it for the share).
    const std::filesystem::path& dir = gameObject().engine().prefs().directory();
    std::filesystem::path file = dir / "shares" / name;
    if (!dir.empty()) ShareCardWriter::Write(card, file);
    return file;
}
