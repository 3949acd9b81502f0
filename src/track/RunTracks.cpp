/*
 * Records the run being played and compares it, frame by frame, with an earlier one. load fills a
 * table of best tracks by mode and speed; afterFrame appends to current_, then uses framesOfPlay_
 * as the common clock to look up the best run's score for the pace mark or the raced run's ball
 * position for the ghost. keepBest puts a copy of current_ into the table. Tracks are shared and
 * const, so replacing a best leaves a ghost that still races the old one intact.
 */
#include "src/track/RunTracks.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "src/access/AccessSettings.h"
#include "src/play/ModeCatalog.h"
#include "src/track/GhostBall.h"
#include "src/track/PaceMark.h"

namespace twq {

namespace {
// Room for ten minutes of play from the start, so a run allocates nothing as it goes.
constexpr size_t kReservedFrames = 10 * 60 * RunTrack::kFramesPerSecond;
}  // namespace

RunTracks::RunTracks(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)), best_(size_t(ModeCatalog::Count())) {
    current_.ball.reserve(kReservedFrames);
    current_.scores.reserve(kReservedFrames / RunTrack::kFramesPerSecond);
    instance = this;
}

RunTracks::~RunTracks() {
    if (instance == this) instance = nullptr;
}

void RunTracks::load(ReplayFile bestRunFile) {
    for (int m = 0; m < int(best_.size()); ++m)
        for (int f = 0; f < 2; ++f) {
            auto file = RunTrack::besideReplay(bestRunFile(dataDir_, m, f == 1));
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) continue;
            std::string error;
            auto t = RunTrack::load(file, error);
            // The mode and speed inside the file must match the slot it was looked up for; f is 0
            // for normal and 1 for fast.
            if (!t || t->mode != m || t->fast != (f == 1)) {
                eng::log().warning("Run track ignored: " + (t ? file.filename().string() + " is another mode's" : error));
                continue;
            }
            best_[size_t(m)][size_t(f)] = std::make_shared<const RunTrack>(std::move(*t));
        }
}

void RunTracks::afterFrame(eng::Engine& e, const Frame& f) {
    // Cleared before the recording below, so the frame that starts a run can be its first. clear()
    // keeps the reserved room, and racing_ is fixed here: a ghost set in mid-run waits for the
    // next run.
    if (f.newRun) {
        current_.mode = f.mode;
        current_.fast = f.fast;
        current_.ball.clear();
        current_.scores.clear();
        framesOfPlay_ = 0;
        racing_ = ghost_;
    }
    if (f.playing) {
        current_.ball.push_back(f.ball);
        ++framesOfPlay_;
        if (framesOfPlay_ % RunTrack::kFramesPerSecond == 0) current_.scores.push_back(f.score);
        current_.finalScore = f.score;
    }
    // The pace mark: in a run with no ghost to race, against the best of its mode and speed.
    const RunTrack* best = f.playing ? this->best(f.mode, f.fast) : nullptr;
    paceShown_ = best && !racing_ && AccessSettings::ghostAndPace;
    // With 130 frames played, scoreAt reads the best run's score after 2 s; 17 now against 12 then
    // gives +5.
    if (paceShown_) pace_ = f.score - best->scoreAt(framesOfPlay_);
    if (PaceMark* mark = PaceMark::instance) {
        if (paceShown_) mark->Show(pace_);
        else mark->Hide();
    }
    moveGhost(e, f);
}

void RunTracks::moveGhost(eng::Engine& e, const Frame& f) {
    // Position n - 1 belongs to frame n, so at least one frame must have been played; once the
    // raced track has no more positions the ghost is hidden.
    const bool show = f.playing && racing_ && AccessSettings::ghostAndPace && !AccessSettings::reduceMotion &&
                      framesOfPlay_ >= 1 && framesOfPlay_ <= racing_->ball.size();
    GhostBall* ghost = ghostBall_.get();
    if (!show) {
        if (ghost) ghost->Hide();
        return;
    }
    if (!ghost) {
        // Made once per scene the first time it shows (a mode's scene takes it away with it).
        auto& o = e.createObject("GhostBall");
        // Added before GhostBall, whose awake looks for it.
        o.addComponent<eng::SpriteRenderer>();
        ghost = &o.addComponent<GhostBall>();
        ghostBall_ = ghost;
        if (f.ballObject) ghost->LookLike(*f.ballObject);
    } else if (f.newRun && f.ballObject) {
        ghost->LookLike(*f.ballObject);
    }
    ghost->Place(racing_->ball[framesOfPlay_ - 1]);
}

std::shared_ptr<const RunTrack> RunTracks::keepBest(int mode, bool fast) {
    if (mode < 0 || size_t(mode) >= best_.size()) return nullptr;
    // A copy, so current() still answers and the recording keeps its reserved buffers.
    auto kept = std::make_shared<const RunTrack>(current_);
    best_[size_t(mode)][fast ? 1 : 0] = kept;
    return kept;
}

const RunTrack* RunTracks::best(int mode, bool fast) const {
    if (mode < 0 || size_t(mode) >= best_.size()) return nullptr;
    return best_[size_t(mode)][fast ? 1 : 0].get();
}

bool RunTracks::ghostOfBest(int mode, bool fast) {
    if (mode < 0 || size_t(mode) >= best_.size() || !best_[size_t(mode)][fast ? 1 : 0]) return false;
    ghost_ = best_[size_t(mode)][fast ? 1 : 0];
    return true;
}

nlohmann::json RunTracks::dump() const {
    nlohmann::json t;
    t["framesOfPlay"] = framesOfPlay_;
    t["paceShown"] = paceShown_;
    t["pace"] = pace_;
    GhostBall* ghost = ghostBall_.get();
    t["ghostShown"] = ghost && ghost->Shown();
    eng::Vec2 at = ghost ? ghost->Position() : eng::Vec2{};
    t["ghostX"] = at.x;
    t["ghostY"] = at.y;
    t["racing"] = bool(racing_);
    return t;
}

}  // namespace twq
