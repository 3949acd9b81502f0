#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twq::server {

class SqlPool;

// What the boards and runs are, over one database. Every method is one short transaction (retried
// on serialization failures), so any number of servers can share the database and a server killed
// at any point leaves nothing half done: a run is either stored or not, a verdict and the best it
// makes land together.
class ScoreStore {
public:
    explicit ScoreStore(SqlPool& pool) : pool_(pool) {}

    struct Player {
        std::string id;
        std::string name;  // empty until chosen
    };
    // The player of a key, made on first use.
    Player playerFor(const std::string& keyHash, const std::string& publicId, int64_t nowMs);
    // The player of a key if the server has seen it.
    std::optional<Player> findPlayer(const std::string& keyHash);
    enum class NameResult { Set, Taken };
    NameResult setName(const std::string& playerId, const std::string& name, const std::string& fold);

    enum class Status { Checking, Accepted, Refused };
    struct Run {
        std::string id, playerId, board;
        int64_t claimed = 0, score = 0;
        Status status = Status::Checking;
        std::string reason;
        std::string replay;
        int64_t submittedAt = 0, leaseUntil = 0;
    };
    // Stores a new run as checking, leased to the caller until `leaseUntil`. False when a run with
    // this id is already stored (a submission sent again): nothing changes.
    bool addRun(const Run& run);
    std::optional<Run> run(const std::string& id, bool withReplay = false);
    // Runs still checking whose lease has passed (their server died or had no room), oldest first.
    std::vector<std::string> staleRuns(int64_t nowMs, int limit);
    // Takes the lease of a checking run whose lease has passed; false when another server did.
    bool claim(const std::string& id, int64_t nowMs, int64_t leaseUntil);
    // Ends the lease of a run still checking, so that any server may take it at once.
    void release(const std::string& id);
    // The verdict; an accepted run becomes its player's best when it beats it. A run already
    // decided is left as it is.
    void decide(const std::string& id, bool accepted, int64_t score, const std::string& reason, int64_t nowMs);

    struct Entry {
        int64_t rank = 0;
        std::string playerId, name;
        int64_t score = 0;
    };
    // Ordered by score, then who got there first, then id: the same order on every server.
    std::vector<Entry> top(const std::string& board, int n);
    // The player's entry with up to `n` on each side; empty when the player has no score there.
    std::vector<Entry> around(const std::string& board, const std::string& playerId, int n);
    std::optional<Entry> entryOf(const std::string& board, const std::string& playerId);
    // The player's best on every board: (board, score, rank).
    std::vector<std::pair<std::string, Entry>> bestsOf(const std::string& playerId);
    int64_t acceptedCount();

private:
    SqlPool& pool_;
};

const char* statusName(ScoreStore::Status s);

}  // namespace twq::server
