#include "server/Migrations.h"

#include <chrono>
#include <thread>

#include "server/SqlConnection.h"

namespace twq::server {

const std::vector<Migrations::Step>& Migrations::steps() {
    static const std::vector<Step> all = {
        {1,
         {
             // id: public, made from the key; key_hash: SHA-256 of the key, the key itself is
             // never kept. name_fold holds the name in lower case, so names differing only in
             // case are one name.
             "CREATE TABLE players (id TEXT PRIMARY KEY, key_hash TEXT NOT NULL UNIQUE, name TEXT, "
             "name_fold TEXT UNIQUE, created_at BIGINT NOT NULL)",
             // Every submitted run with its replay. status: checking, accepted or refused;
             // a checking run whose lease_until has passed is checked again by any server.
             "CREATE TABLE runs (id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players (id), "
             "board TEXT NOT NULL, claimed BIGINT NOT NULL, score BIGINT, status TEXT NOT NULL, reason TEXT, "
             "replay TEXT NOT NULL, submitted_at BIGINT NOT NULL, checked_at BIGINT, lease_until BIGINT NOT NULL)",
             "CREATE INDEX runs_waiting ON runs (status, lease_until)",
             "CREATE INDEX runs_player ON runs (player_id, board)",
             // The best accepted score of each player on each board.
             "CREATE TABLE bests (board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players (id), "
             "score BIGINT NOT NULL, run_id TEXT NOT NULL, achieved_at BIGINT NOT NULL, "
             "PRIMARY KEY (board, player_id))",
             "CREATE INDEX bests_order ON bests (board, score DESC, achieved_at, player_id)",
         }},
    };
    return all;
}

int Migrations::run(SqlPool& pool) {
    // Two servers starting at once may both try a step; the loser's transaction fails (the table
    // or the version row exists) and it looks again.
    constexpr int kAttempts = 10;
    for (int attempt = 1;; ++attempt) {
        try {
            pool.with([](SqlConnection& c) {
                c.script(
                    "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
                    "applied_at BIGINT NOT NULL)");
            });
            int at = 0;
            for (const Step& step : steps()) {
                pool.transaction([&](SqlConnection& c) {
                    if (!c.query("SELECT version FROM schema_migrations WHERE version = $1", {int64_t(step.version)}).empty())
                        return;
                    for (auto sql : step.statements) c.script(sql);
                    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
                    c.query("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                            {int64_t(step.version), int64_t(now)});
                });
                at = step.version;
            }
            return at;
        } catch (const SqlError&) {
            if (attempt >= kAttempts) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * attempt));
        }
    }
}

}  // namespace twq::server
