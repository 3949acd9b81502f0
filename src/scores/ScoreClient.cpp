/*
 * Keeps finished runs on disk until the score server settles them, and fetches the player's name
 * and the boards. Submit and SubmitText both end in Add, which has the run's file written and
 * queues it; Update delivers the transport's answers and, with no run on the way, sends the front
 * of the outbox. The answers' callbacks change the client's state and raise the version that the
 * screen compares. One stored key goes with every request and also decides which names are
 * suggested.
 */
#include "src/scores/ScoreClient.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/backend/Replay.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FileWriter.h"
#include "src/daily/DailySeed.h"
#include "src/scores/NameSuggestions.h"

using nlohmann::json;

namespace {

// Waits between tries while the server cannot be reached: from 5 seconds up to 5 minutes.
constexpr double kFirstBackoff = 5, kLastBackoff = 300;

// A missing or unreadable file gives an empty string, which then fails the key check or the JSON
// parse like a damaged one.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Accepts just what LoadKey writes: 64 hex digits in lower case.
bool WellFormedKey(const std::string& k) {
    if (k.size() != 64) return false;
    for (char c : k)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A run the server has, or will never take: it leaves the outbox. Anything else (no answer, the
// server busy or failing, too many requests) is tried again.
bool Settled(int status) {
    return status == 200 || status == 201 || status == 202 || status == 400 || status == 401 || status == 404 || status == 413 ||
           status == 422;
}

}  // namespace

// The key and the outbox are loaded before `instance` is set, so code that finds the client
// through it meets both.
ScoreClient::ScoreClient(std::filesystem::path dataDir, std::string server, std::unique_ptr<eng::HttpTransport> transport,
                         bool writeInPlace)
    : dataDir_(std::move(dataDir)), server_(std::move(server)), transport_(std::move(transport)) {
    if (!writeInPlace) writer_ = std::make_unique<eng::FileWriter>();
    LoadKey();
    LoadOutbox();
    instance = this;
}

ScoreClient::~ScoreClient() {
    // A client built later may have taken over `instance`; it must not be cleared for that one.
    if (instance == this) instance = nullptr;
    // The transport's thread may still remove a sent run's file; it goes first.
    transport_.reset();
    // SendNext gives the transport a raw pointer to this writer, so it has to outlive the
    // transport. Left to the members' own destruction, which runs in reverse order of declaration,
    // the writer would go first.
    writer_.reset();
}

// An empty name is what Submit and RefreshBoards skip, so a mode without boards needs no check by
// the caller.
std::string ScoreClient::BoardName(std::string_view stem, bool fast) {
    if (stem.empty()) return {};
    return std::string(stem) + (fast ? "-fast" : "-normal");
}

std::string ScoreClient::DailyBoardName(int64_t utcSeconds) {
    return "daily-" + twq::DailySeed::format(twq::DailySeed::dateAt(utcSeconds));
}

// If a new key cannot be written, it still serves this session, but the next start finds none and
// makes another, which is another player to the server.
void ScoreClient::LoadKey() {
    std::error_code ec;
    auto file = dataDir_ / kKeyFile;
    std::string k = ReadFile(file);
    while (!k.empty() && (k.back() == '\n' || k.back() == ' ')) k.pop_back();
    if (!WellFormedKey(k)) {
        if (std::filesystem::exists(file, ec)) eng::log().warning("Scores: the stored player key is damaged; a new one is made");
        // 256 bits from the system's random source.
        std::random_device rd;
        static constexpr char kHex[] = "0123456789abcdef";
        k.clear();
        // Eight draws of 32 bits give eight digits each, 64 in all, lowest four bits first:
        // 0x00001A2B becomes "b2a10000".
        for (int i = 0; i < 8; ++i) {
            uint32_t v = rd();
            for (int j = 0; j < 8; ++j) k += kHex[(v >> (4 * j)) & 15];
        }
        std::filesystem::create_directories(dataDir_, ec);
        std::string error;
        if (!eng::writeFileAtomically(dataDir_, file, k + "\n", error)) eng::log().error("Scores: " + error);
        // The key is all that identifies the player to the server, so only the file's owner keeps
        // access to it. An error here is ignored and the key is used all the same.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
        ++filesVersion_;
    }
    key_ = k;
    // The salt follows from the key, so a player meets the same row of names again after a
    // restart, from its beginning.
    salt_ = eng::Replay::checksum(k);
}

// Brings back the runs earlier sessions could not send. Only the file and the board are kept in
// memory; BodyOf reads the rest from the file when the run is sent.
void ScoreClient::LoadOutbox() {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dataDir_, ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(kOutboxPrefix, 0) == 0 && e.path().extension() == ".json") files.push_back(e.path());
    }
    // A directory is listed in no fixed order. The names hold checksums, so sorting makes the
    // order repeatable but does not put the oldest run first.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        // With exceptions off, broken JSON comes back as a discarded value, which is no object and
        // is caught by the next check.
        auto j = json::parse(ReadFile(f), nullptr, false);
        if (!j.is_object() || !j.contains("board") || !j["board"].is_string()) {
            eng::log().warning("Scores: an outbox entry is damaged and is left out: " + f.filename().string());
            continue;
        }
        Pending p;
        p.file = f;
        p.board = j["board"].get<std::string>();
        outbox_.push_back(std::move(p));
    }
    if (!outbox_.empty()) eng::log().info("Scores: " + std::to_string(outbox_.size()) + " runs wait to be sent");
}

// A run of this session is put together from memory, so sending it need not wait for its file. A
// run from LoadOutbox has neither replay nor text, and its file is the body as it stands. It is
// static and uses only the Pending given, since writer and transport may call it on their threads.
std::string ScoreClient::BodyOf(const Pending& p) {
    if (p.replay || !p.text.empty())
        return json{{"board", p.board}, {"score", p.score}, {"replay", p.replay ? p.replay->toText() : p.text}}.dump();
    return ReadFile(p.file);
}

void ScoreClient::Submit(const std::string& board, int score, std::shared_ptr<const eng::Replay> replay) {
    if (board.empty() || !replay) return;
    Pending p;
    p.board = board;
    p.score = score;
    p.replay = std::move(replay);
    Add(std::move(p));
}

void ScoreClient::SubmitText(const std::string& board, int score, std::string replayText) {
    if (board.empty()) return;
    Pending p;
    p.board = board;
    p.score = score;
    p.text = std::move(replayText);
    Add(std::move(p));
}

// A replay is told apart by board, score, frame count and seed, a submitted text by its whole
// text.
void ScoreClient::Add(Pending p) {
    // One file per run, named by what it holds: the same run kept twice is one file.
    uint64_t id = eng::Replay::checksum(
        p.board + "\n" + std::to_string(p.score) + "\n" +
        (p.replay ? std::to_string(p.replay->frames) + " " + std::to_string(p.replay->seed) : p.text));
    char hex[17];
    // Leading zeros are kept, so the id always fills 16 digits, and the buffer has one more place
    // for the final null.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(id));
    p.file = dataDir_ / (std::string(kOutboxPrefix) + hex + ".json");
    // Only waiting runs are compared: once a run has left the outbox, the same run would be queued
    // and sent again.
    for (const Pending& q : outbox_)
        if (q.file == p.file) return;
    if (writer_) {
        // The write may happen after `p` has been moved into the outbox, so the writer gets a copy
        // of its own.
        Pending copy = p;
        writer_->write(p.file, [copy] { return BodyOf(copy); });
    } else {
        std::string error;
        if (!eng::writeFileAtomically(dataDir_, p.file, BodyOf(p), error)) eng::log().error("Scores: " + error);
    }
    ++filesVersion_;
    outbox_.push_back(std::move(p));
    retryAt_ = 0;  // a new run goes at once, whatever the last failure
    Changed();
}

// With "/" the path stands alone and the page's origin applies. Any other server is put in front
// as it is, so it must not end in a slash.
std::string ScoreClient::Url(const std::string& path) const { return (server_ == "/" ? "" : server_) + path; }

// Polling comes first, so an answer that frees `sending_` lets the next run go in the same call.
// `now` must come from one clock throughout, as retryAt_ is reckoned from it.
void ScoreClient::Update(double now) {
    transport_->poll();
    if (!askedMe_) AskMe();
    if (!sending_ && !outbox_.empty() && now >= retryAt_) SendNext(now);
}

void ScoreClient::SendNext(double now) {
    sending_ = true;
    // A copy, because the body may be made on another thread while the outbox changes.
    const Pending p = outbox_.front();
    eng::HttpTransport::Request r;
    r.method = "POST";
    r.url = Url("/v1/runs");
    r.bearer = key_;
    r.makeBody = [p] { return BodyOf(p); };
    // `away` may run on the transport's thread, so it captures the writer and the path but not the
    // client; the client's own state is changed in the answer callback below. The writer is null
    // when files are written in place.
    eng::FileWriter* writer = writer_.get();
    std::filesystem::path file = p.file;
    // The file goes once the server has the run; after the writer has written it, so it cannot
    // come back.
    r.away = [writer, file](const eng::HttpAnswer& a) {
        if (!Settled(a.status)) return;
        if (writer) writer->drain();
        std::error_code ec;
        std::filesystem::remove(file, ec);
    };
    // The wait counts from the time of sending: a first failure of a run sent at 100 sets the next
    // try to 105, even if the answer came at 103.
    transport_->send(std::move(r), [this, file, now](const eng::HttpAnswer& a) {
        sending_ = false;
        reachable_ = a.status != 0;
        if (Settled(a.status)) {
            // Add only appends and one run is sent at a time, so the front should still be this
            // run; comparing the file keeps another from being dropped in its place.
            if (!outbox_.empty() && outbox_.front().file == file) outbox_.pop_front();
            ++filesVersion_;  // its file is gone
            // A refusal settles the run too. It has already left the outbox, and the log is where
            // the server's reason remains.
            if (a.status == 422 || a.status >= 400) {
                auto j = json::parse(a.body, nullptr, false);
                std::string why = j.is_object() && j.contains("reason") && j["reason"].is_string() ? j["reason"].get<std::string>()
                                                                                                   : "";
                eng::log().warning("Scores: the server refused a run (" + std::to_string(a.status) + ") " + why);
            } else {
                eng::log().info("Scores: a run was sent");
            }
            backoff_ = 0;
            retryAt_ = 0;
        } else {
            // The waits run 5, 10, 20, 40, 80, 160 and then 300 seconds, as 320 is cut to the
            // limit. Add clears retryAt_ but not this, so a new run that fails as well goes on
            // from the longer wait.
            backoff_ = backoff_ == 0 ? kFirstBackoff : std::min(kLastBackoff, backoff_ * 2);
            retryAt_ = now + backoff_;
        }
        Changed();
    });
}

void ScoreClient::AskMe() {
    // Set before the answer is in, or Update would send another request each frame.
    askedMe_ = true;
    eng::HttpTransport::Request r;
    r.url = Url("/v1/players/me");
    r.bearer = key_;
    transport_->send(std::move(r), [this](const eng::HttpAnswer& a) {
        reachable_ = a.status != 0;
        if (a.status != 200) {
            askedMe_ = a.status >= 400 && a.status < 500;  // no answer: ask again next time
            return;
        }
        auto j = json::parse(a.body, nullptr, false);
        if (!j.is_object()) return;
        if (j.contains("id") && j["id"].is_string()) playerId_ = j["id"].get<std::string>();
        if (j.contains("name") && j["name"].is_string()) name_ = j["name"].get<std::string>();
        Changed();
    });
}

void ScoreClient::RefreshBoards(const std::vector<std::string>& boards) {
    for (const std::string& b : boards) {
        if (b.empty()) continue;
        eng::HttpTransport::Request r;
        r.url = Url("/v1/boards/" + b + "?top=10");
        r.bearer = key_;
        transport_->send(std::move(r), [this, b](const eng::HttpAnswer& a) {
            reachable_ = a.status != 0;
            if (a.status == 0) {
                Changed();
                return;
            }
            auto j = json::parse(a.body, nullptr, false);
            // An answer that cannot be used leaves the board fetched earlier in place.
            if (a.status != 200 || !j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return;
            Board board;
            auto entry = [&](const json& e) {
                Entry out;
                if (!e.is_object()) return out;
                out.rank = e.value("rank", int64_t(0));
                out.score = e.value("score", int64_t(0));
                if (e.contains("name") && e["name"].is_string()) out.name = e["name"].get<std::string>();
                // Matches against the id that AskMe or PutName stored, so rows are told as the
                // player's only once that has come.
                out.mine = e.contains("player") && e["player"].is_string() && e["player"].get<std::string>() == playerId_;
                return out;
            };
            for (const json& e : j["entries"]) board.top.push_back(entry(e));
            if (j.contains("me") && j["me"].is_object()) {
                board.me = entry(j["me"]);
                // The server gives this row as the player's own, so it counts as such even before
                // the id is known.
                board.me->mine = true;
            }
            boards_[b] = std::move(board);
            Changed();
        });
    }
}

// Null until a first usable answer. Boards are never erased, so the pointer stays valid while the
// client lives, but a later answer changes what it points to.
const ScoreClient::Board* ScoreClient::BoardOf(const std::string& board) const {
    auto it = boards_.find(board);
    return it == boards_.end() ? nullptr : &it->second;
}

// The count of refusals starts anew with each press, while nameTry_ runs on, so a press moves to
// the next suggestion even after a name was accepted.
void ScoreClient::ChooseNextName() {
    nameAttempts_ = 0;
    PutName();
}

void ScoreClient::PutName() {
    std::string name = NameSuggestions::At(salt_, nameTry_++);
    nameNote_ = "Asking for " + name + "...";
    Changed();
    eng::HttpTransport::Request r;
    r.method = "PUT";
    r.url = Url("/v1/players/me");
    r.bearer = key_;
    r.body = json{{"name", name}}.dump();
    transport_->send(std::move(r), [this, name](const eng::HttpAnswer& a) {
        reachable_ = a.status != 0;
        if (a.status == 200) {
            name_ = name;
            nameNote_.clear();
            auto j = json::parse(a.body, nullptr, false);
            if (j.is_object() && j.contains("id") && j["id"].is_string()) playerId_ = j["id"].get<std::string>();
        } else if (a.status == 409 && ++nameAttempts_ < 5) {
            // Reached while fewer than five names in a row were taken: the fifth 409 ends the
            // search with a note. PutName has already called Changed, hence the return.
            PutName();
            return;
        } else {
            nameNote_ = a.status == 0 ? "No score server: try again later" : "That name could not be had";
        }
        Changed();
    });
}
