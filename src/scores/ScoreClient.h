#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class FileWriter;
class HttpTransport;
struct Replay;
}  // namespace eng

// The game's side of the score server (scores.server in game.json). Each new best and each daily
// entry goes first into an outbox kept beside the stored settings (one file per run,
// scores-outbox-<id>.json, which the browser build keeps in its storage too), then to the server,
// one at a time; a run leaves the outbox only when the server has it (or has refused it for good),
// so a run is never lost, and the server knows a run sent again as the same run, so it is never
// counted twice. A server that cannot be reached is tried again later, less and less often.
//
// The player is a random key made at first use and kept in the data folder (scores-key), never in
// the stored settings, which replays carry. The leaderboards screen asks for boards and reads what
// came; nothing here waits on the network or the disk inside a frame: the desktop's requests and
// files go on threads, the browser's through fetch and its in-memory files.
class ScoreClient {
public:
    static inline ScoreClient* instance = nullptr;

    // `server`: "https://host[:port]" or "/" (the page's own origin). With `writeInPlace` (no
    // threads: the browser build) the outbox is written at once.
    ScoreClient(std::filesystem::path dataDir, std::string server, std::unique_ptr<eng::HttpTransport> transport,
                bool writeInPlace);
    ~ScoreClient();
    ScoreClient(const ScoreClient&) = delete;
    ScoreClient& operator=(const ScoreClient&) = delete;

    // "classic-normal" ... "escape-fast" from a mode's board stem and the speed; empty for a mode
    // without boards (an empty stem).
    static std::string BoardName(std::string_view stem, bool fast);
    static std::string DailyBoardName(int64_t utcSeconds);

    // A run for the board: kept, then sent.
    void Submit(const std::string& board, int score, std::shared_ptr<const eng::Replay> replay);
    void SubmitText(const std::string& board, int score, std::string replayText);
    // Once a frame: hands on answers, sends what waits when it is time.
    void Update(double nowSeconds);
    // Asks for these boards' top 10 and the player's rank (answers come in Update).
    void RefreshBoards(const std::vector<std::string>& boards);
    // Asks the server for the next suggested name; a name another player has is skipped.
    void ChooseNextName();

    struct Entry {
        int64_t rank = 0;
        std::string name;  // empty: the player has chosen none
        int64_t score = 0;
        bool mine = false;
    };
    struct Board {
        std::vector<Entry> top;
        std::optional<Entry> me;
    };
    const Board* BoardOf(const std::string& board) const;
    // Whether the last request got an answer; false before any.
    bool Reachable() const { return reachable_; }
    // Changes whenever something the screen shows changes.
    uint64_t Version() const { return version_; }
    const std::string& Name() const { return name_; }
    // A short line about the name: "Choosing a name...", "Name taken, trying another".
    const std::string& NameNote() const { return nameNote_; }
    std::size_t Waiting() const { return outbox_.size(); }
    // Changes whenever a file of the client's (the key, an outbox entry) was written or removed:
    // the browser build then carries the folder over to the page's storage.
    uint64_t FilesVersion() const { return filesVersion_; }
    const std::string& PlayerId() const { return playerId_; }

    static constexpr const char* kKeyFile = "scores-key";
    static constexpr const char* kOutboxPrefix = "scores-outbox-";

private:
    struct Pending {
        std::filesystem::path file;
        std::string board;
        int score = 0;
        std::shared_ptr<const eng::Replay> replay;  // null: the file holds the body
        std::string text;                           // the replay's text when submitted as text
    };
    void LoadKey();
    void LoadOutbox();
    void Add(Pending p);
    void SendNext(double now);
    void AskMe();
    void PutName();
    std::string Url(const std::string& path) const;
    static std::string BodyOf(const Pending& p);
    void Changed() { ++version_; }

    std::filesystem::path dataDir_;
    std::string server_;
    std::unique_ptr<eng::HttpTransport> transport_;
    std::unique_ptr<eng::FileWriter> writer_;  // null when writing in place
    std::string key_;
    uint64_t salt_ = 0;
    std::string playerId_;
    std::string name_;
    std::string nameNote_;
    uint32_t nameTry_ = 0;
    int nameAttempts_ = 0;
    std::deque<Pending> outbox_;
    bool sending_ = false;
    double retryAt_ = 0;
    double backoff_ = 0;
    bool reachable_ = false;
    bool askedMe_ = false;
    std::map<std::string, Board> boards_;
    uint64_t version_ = 0;
    uint64_t filesVersion_ = 0;
};
