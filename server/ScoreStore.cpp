/*
 * Keeps players, runs and each player's best per board in SQL, and works out ranks when they are
 * asked for instead of storing them. A run enters as checking with a lease; its holder ends it
 * with decide or gives it up with release, and once the lease has passed, staleRuns lists it and
 * claim takes it over. An accepted verdict feeds the bests table, which the board queries read.
 * Writes go through SqlPool::transaction, which may run its lambda again, so those lambdas must
 * change nothing but the database.
 */
#include "server/ScoreStore.h"

#include "server/SqlConnection.h"

namespace twq::server {

namespace {

// The order of a board, and "better than (score $2, time $3, id $4)" in that order.
constexpr const char* kBetter = "(score > $2 OR (score = $2 AND (achieved_at < $3 OR (achieved_at = $3 AND player_id < $4))))";

// Text other than the two verdicts reads as Checking, so an unknown status is never taken for a
// verdict.
ScoreStore::Status statusOf(const std::string& s) {
    if (s == "accepted") return ScoreStore::Status::Accepted;
    if (s == "refused") return ScoreStore::Status::Refused;
    return ScoreStore::Status::Checking;
}

}  // namespace

// These are the same words the runs table holds, so a change here must also reach statusOf and the
// SQL in this class.
const char* statusName(ScoreStore::Status s) {
    switch (s) {
        case ScoreStore::Status::Accepted:
            return "accepted";
        case ScoreStore::Status::Refused:
            return "refused";
        default:
            return "checking";
    }
}

// Inserts first and then looks the key up, so a first visit and a later one take the same path,
// and two first visits at once end with one player. For a known key the id returned is the stored
// one, not publicId.
ScoreStore::Player ScoreStore::playerFor(const std::string& keyHash, const std::string& publicId, int64_t nowMs) {
    return pool_.transaction([&](SqlConnection& c) {
        c.query("INSERT INTO players (id, key_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                {publicId, keyHash, nowMs});
        auto rows = c.query("SELECT id, name FROM players WHERE key_hash = $1", {keyHash});
        // No row for the key means the insert was skipped because publicId belongs to another key.
        // The error is not marked for retry, as another attempt would meet the same row.
        if (rows.empty()) throw SqlError("a player's id is taken by another key", false);
        return Player{rows[0].text(0), rows[0].text(1)};
    });
}

std::optional<ScoreStore::Player> ScoreStore::findPlayer(const std::string& keyHash) {
    return pool_.with([&](SqlConnection& c) -> std::optional<Player> {
        auto rows = c.query("SELECT id, name FROM players WHERE key_hash = $1", {keyHash});
        if (rows.empty()) return std::nullopt;
        return Player{rows[0].text(0), rows[0].text(1)};
    });
}

ScoreStore::NameResult ScoreStore::setName(const std::string& playerId, const std::string& name, const std::string& fold) {
    // The catch sits outside the transaction, so the failed attempt is already rolled back when
    // Taken is returned.
    try {
        return pool_.transaction([&](SqlConnection& c) {
            auto held = c.query("SELECT id FROM players WHERE name_fold = $1", {fold});
            // A name held by the same player passes, so players can change how their own name is
            // written while its fold stays the same.
            if (!held.empty() && held[0].text(0) != playerId) return NameResult::Taken;
            c.query("UPDATE players SET name = $2, name_fold = $3 WHERE id = $1", {playerId, name, fold});
            return NameResult::Set;
        });
    } catch (const SqlError& e) {
        // Two players taking one name at the same moment: the unique index decides.
        if (e.conflict) return NameResult::Taken;
        throw;
    }
}

bool ScoreStore::addRun(const Run& r) {
    return pool_.transaction([&](SqlConnection& c) {
        c.query(
            "INSERT INTO runs (id, player_id, board, claimed, status, replay, submitted_at, lease_until) "
            "VALUES ($1, $2, $3, $4, 'checking', $5, $6, $7) ON CONFLICT DO NOTHING",
            {r.id, r.playerId, r.board, r.claimed, r.replay, r.submittedAt, r.leaseUntil});
        // A skipped insert changes 0 rows, which is how a repeated submission is told from a new
        // one.
        return c.changed() == 1;
    });
}

std::optional<ScoreStore::Run> ScoreStore::run(const std::string& id, bool withReplay) {
    return pool_.with([&](SqlConnection& c) -> std::optional<Run> {
        // Columns are read by position, so both statements must keep the same first nine; the
        // replay comes last because only one of them selects it.
        auto rows = c.query(withReplay ? "SELECT id, player_id, board, claimed, score, status, reason, submitted_at, "
                                         "lease_until, replay FROM runs WHERE id = $1"
                                       : "SELECT id, player_id, board, claimed, score, status, reason, submitted_at, "
                                         "lease_until FROM runs WHERE id = $1",
                            {id});
        if (rows.empty()) return std::nullopt;
        const SqlRow& row = rows[0];
        Run r;
        r.id = row.text(0);
        r.playerId = row.text(1);
        r.board = row.text(2);
        r.claimed = row.number(3);
        r.score = row.number(4);
        r.status = statusOf(row.text(5));
        r.reason = row.text(6);
        r.submittedAt = row.number(7);
        r.leaseUntil = row.number(8);
        if (withReplay) r.replay = row.text(9);
        return r;
    });
}

// Only lists candidates and takes nothing: two servers may get the same ids, and claim then
// settles which of them has each run.
std::vector<std::string> ScoreStore::staleRuns(int64_t nowMs, int limit) {
    return pool_.with([&](SqlConnection& c) {
        auto rows = c.query(
            "SELECT id FROM runs WHERE status = 'checking' AND lease_until < $1 "
            "ORDER BY submitted_at, id LIMIT $2",
            {nowMs, int64_t(limit)});
        std::vector<std::string> ids;
        for (auto& row : rows) ids.push_back(row.text(0));
        return ids;
    });
}

bool ScoreStore::claim(const std::string& id, int64_t nowMs, int64_t leaseUntil) {
    return pool_.transaction([&](SqlConnection& c) {
        // The lease is tested and moved in one statement, so one of two rivals wins. With a lease
        // of 5000, now 6000 and a new lease of 66000, the first update changes one row; the second
        // finds 66000, which is not below 6000, and changes none.
        c.query("UPDATE runs SET lease_until = $2 WHERE id = $1 AND status = 'checking' AND lease_until < $3",
                {id, leaseUntil, nowMs});
        return c.changed() == 1;
    });
}

// A lease of 0 is below any current time, so the next claim succeeds without a wait. The status
// test leaves a decided run untouched.
void ScoreStore::release(const std::string& id) {
    pool_.transaction(
        [&](SqlConnection& c) { c.query("UPDATE runs SET lease_until = 0 WHERE id = $1 AND status = 'checking'", {id}); });
}

void ScoreStore::decide(const std::string& id, bool accepted, int64_t score, const std::string& reason, int64_t nowMs) {
    pool_.transaction([&](SqlConnection& c) {
        c.query(
            "UPDATE runs SET status = $2, score = $3, reason = $4, checked_at = $5 "
            "WHERE id = $1 AND status = 'checking'",
            {id, std::string(accepted ? "accepted" : "refused"), score, reason, nowMs});
        // changed() speaks of the last statement, so it must be read before the next query.
        // Returning here still commits, which is what stores a refusal; a run decided earlier
        // changes 0 rows and cannot reach the bests.
        if (c.changed() != 1 || !accepted) return;
        auto rows = c.query("SELECT player_id, board FROM runs WHERE id = $1", {id});
        if (rows.empty()) return;
        // The first accepted run on a board inserts a row, and later ones replace it only with a
        // higher score. An equal score keeps the old achieved_at, so repeating a best of 20 does
        // not cost the player their place among others with 20.
        c.query(
            "INSERT INTO bests (board, player_id, score, run_id, achieved_at) VALUES ($1, $2, $3, $4, $5) "
            "ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, run_id = excluded.run_id, "
            "achieved_at = excluded.achieved_at WHERE excluded.score > bests.score",
            {rows[0].text(1), rows[0].text(0), score, id, nowMs});
    });
}

std::vector<ScoreStore::Entry> ScoreStore::top(const std::string& board, int n) {
    return pool_.with([&](SqlConnection& c) {
        auto rows = c.query(
            "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id "
            "WHERE b.board = $1 ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT $2",
            {board, int64_t(n)});
        std::vector<Entry> out;
        // The rank is the position in the sorted rows, so equal scores get different ranks, the
        // earlier one first.
        for (size_t i = 0; i < rows.size(); ++i)
            out.push_back({int64_t(i + 1), rows[i].text(0), rows[i].text(1), rows[i].number(2)});
        return out;
    });
}

std::optional<ScoreStore::Entry> ScoreStore::entryOf(const std::string& board, const std::string& playerId) {
    return pool_.with([&](SqlConnection& c) -> std::optional<Entry> {
        auto me = c.query(
            "SELECT b.score, b.achieved_at, p.name FROM bests b JOIN players p ON p.id = b.player_id "
            "WHERE b.board = $1 AND b.player_id = $2",
            {board, playerId});
        if (me.empty()) return std::nullopt;
        int64_t score = me[0].number(0), at = me[0].number(1);
        // The rank is one more than the number of entries ahead. With scores 30, 20 at time 100,
        // 20 at time 200 and 10, the second 20 has two ahead and ranks 3.
        auto ahead = c.query(std::string("SELECT COUNT(*) FROM bests WHERE board = $1 AND ") + kBetter,
                             {board, score, at, playerId});
        return Entry{ahead.empty() ? 1 : ahead[0].number(0) + 1, playerId, me[0].text(2), score};
    });
}

std::vector<ScoreStore::Entry> ScoreStore::around(const std::string& board, const std::string& playerId, int n) {
    auto me = entryOf(board, playerId);
    if (!me) return {};
    return pool_.with([&](SqlConnection& c) {
        // Entry carries no time, so it is read here for the tie-break in the two queries below.
        auto at = c.query("SELECT achieved_at FROM bests WHERE board = $1 AND player_id = $2", {board, playerId});
        int64_t when = at.empty() ? 0 : at[0].number(0);
        std::vector<SqlValue> p = {board, me->score, when, playerId, int64_t(n)};
        // Sorted in reverse board order so that LIMIT keeps the nearest entries ahead and not the
        // top of the board.
        auto before = c.query(std::string("SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON "
                                          "p.id = b.player_id WHERE b.board = $1 AND ") +
                                  "(b.score > $2 OR (b.score = $2 AND (b.achieved_at < $3 OR (b.achieved_at = $3 AND "
                                  "b.player_id < $4)))) ORDER BY b.score, b.achieved_at DESC, b.player_id DESC LIMIT $5",
                              p);
        auto after = c.query(std::string("SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON "
                                         "p.id = b.player_id WHERE b.board = $1 AND ") +
                                 "(b.score < $2 OR (b.score = $2 AND (b.achieved_at > $3 OR (b.achieved_at = $3 AND "
                                 "b.player_id > $4)))) ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT $5",
                             p);
        std::vector<Entry> out;
        // For a player at rank 5 with n = 2, the rows ahead arrive as ranks 4 and 3; counting
        // starts at 5 - 2 = 3 and the loop walks them backwards, giving 3, 4, then the player,
        // then 6 and 7. At rank 1 there are no rows ahead and the loop is skipped.
        int64_t rank = me->rank - int64_t(before.size());
        for (size_t i = before.size(); i-- > 0;)
            out.push_back({rank++, before[i].text(0), before[i].text(1), before[i].number(2)});
        out.push_back(*me);
        rank = me->rank + 1;
        for (auto& row : after) out.push_back({rank++, row.text(0), row.text(1), row.number(2)});
        return out;
    });
}

std::vector<std::pair<std::string, ScoreStore::Entry>> ScoreStore::bestsOf(const std::string& playerId) {
    // The list is read in full and its connection given back before entryOf takes one for each
    // board. A board where the player no longer has an entry is left out.
    auto boards = pool_.with([&](SqlConnection& c) {
        auto rows = c.query("SELECT board FROM bests WHERE player_id = $1 ORDER BY board", {playerId});
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.text(0));
        return out;
    });
    std::vector<std::pair<std::string, Entry>> out;
    for (auto& b : boards)
        if (auto e = entryOf(b, playerId)) out.emplace_back(b, *e);
    return out;
}

// Counts accepted runs, not bests, so several by one player on one board all count.
int64_t ScoreStore::acceptedCount() {
    return pool_.with([&](SqlConnection& c) {
        auto rows = c.query("SELECT COUNT(*) FROM runs WHERE status = 'accepted'");
        return rows.empty() ? 0 : rows[0].number(0);
    });
}

}  // namespace twq::server
