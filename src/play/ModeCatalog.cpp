/*
 * Looks a mode's parts up by index in one list of rows, copied from GameModeRows on first use,
 * with an empty row standing in for an index out of range so that callers need only test for null.
 */
#include "src/play/ModeCatalog.h"

#include <vector>

namespace {

std::vector<ModeRow>& Rows() {
    static std::vector<ModeRow> rows = [] {
        int n = 0;
        const ModeRow* own = GameModeRows(n);
        return std::vector<ModeRow>(own, own + n);
    }();
    return rows;
}

// Counted from GameModeRows rather than from Rows(), which may already hold added rows when this
// is first asked.
int& OwnCount() {
    static int n = [] {
        int count = 0;
        GameModeRows(count);
        return count;
    }();
    return n;
}

}  // namespace

int ModeCatalog::Count() { return int(Rows().size()); }

const ModeRow& ModeCatalog::Row(int mode) {
    static const ModeRow none{};
    return IsMode(mode) ? Rows()[size_t(mode)] : none;
}

std::string ModeCatalog::SceneName(int mode) { return "GameMode_" + std::to_string(mode) + "_Scene"; }

LevelBase* ModeCatalog::ControllerOn(eng::GameObject& levelObject, int mode) {
    const ModeRow& row = Row(mode);
    return row.bind ? row.bind(levelObject) : nullptr;
}

void ModeCatalog::BuildScene(eng::Engine& engine, const GameConfig& config, int mode) {
    const ModeRow& row = Row(mode);
    if (row.build) row.build(engine, config);
}

bool ModeCatalog::Playable(int mode) { return Row(mode).offered; }

void ModeCatalog::ReportBest(int mode, AchievementController& achievements, int score) {
    const ModeRow& row = Row(mode);
    if (row.reportBest) row.reportBest(achievements, score);
}

int ModeCatalog::ModeOfBoard(int board) {
    // Rows without a leaderboard hold -1, so a negative board would match the first of them.
    if (board < 0) return -1;
    for (int m = 0; m < Count(); ++m)
        if (Row(m).board == board) return m;
    return -1;
}

const char* ModeCatalog::ServerBoard(int mode) {
    const char* stem = Row(mode).serverBoard;
    return stem ? stem : "";
}

// push_back may move the rows, so a reference got earlier from Row must not be used after this.
int ModeCatalog::Add(const ModeRow& row) {
    Rows().push_back(row);
    return Count() - 1;
}

void ModeCatalog::RemoveAdded() { Rows().resize(size_t(OwnCount())); }
