// SQLite behind SqlConnection: one file in WAL mode, so readers never wait for the writer.
#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <unordered_map>

#include "server/SqlConnection.h"

namespace twq::server {

namespace {

// Runs SQL against one SQLite handle and hands rows back as text cells. The constructor opens the
// handle and sets it up; query() takes a compiled statement from prepared(), binds the parameters,
// steps it to its end and leaves the row count for changed(). Plain SQL without parameters, the
// transaction calls included, goes through script(). Failures leave as SqlError, with one flag for
// a lock held elsewhere and one for a broken constraint. The handle is opened without SQLite's own
// mutex, so a connection must be used by one thread at a time.
class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& file) {
        int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and the message lives in it,
            // so it is read before the close. The destructor does not run after a throw here.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw SqlError("cannot open the SQLite file: " + why, false);
        }
        // Writers queue behind each other for up to this long instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
        // WAL mode is stored in the file; the other two settings belong to this connection and
        // must be set at each open.
        script("PRAGMA journal_mode=WAL");
        script("PRAGMA synchronous=NORMAL");
        script("PRAGMA foreign_keys=ON");
    }
    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses to close a handle that still has some.
        for (auto& [sql, st] : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* st = prepared(sql);
        // A cached statement may still hold the state of its last use. Binding needs it reset, and
        // a reset alone keeps the old values.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (size_t i = 0; i < params.size(); ++i) {
            // $N by name: SQLite numbers parameters by their first appearance, not by N.
            std::string name = "$" + std::to_string(i + 1);
            int at = sqlite3_bind_parameter_index(st, name.c_str());
            // SQL that uses only $1 and $3 has no $2, so that value is passed over.
            if (at == 0) continue;
            const SqlValue& v = params[i];
            int rc = SQLITE_OK;
            if (std::holds_alternative<int64_t>(v)) rc = sqlite3_bind_int64(st, at, std::get<int64_t>(v));
            else if (std::holds_alternative<std::string>(v)) {
                const auto& s = std::get<std::string>(v);
                // SQLITE_TRANSIENT makes SQLite take its own copy.
                rc = sqlite3_bind_text(st, at, s.data(), int(s.size()), SQLITE_TRANSIENT);
            } else rc = sqlite3_bind_null(st, at);
            if (rc != SQLITE_OK) fail("bind");
        }
        std::vector<SqlRow> rows;
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // The reset ends the failed statement; rc is handed on so the flags come from the
                // step.
                sqlite3_reset(st);
                fail("step", rc);
            }
            SqlRow row;
            int n = sqlite3_column_count(st);
            row.cells.reserve(size_t(n));
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_NULL) row.cells.emplace_back();
                else {
                    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    // The text is fetched before its length, because the fetch may convert the
                    // value: the integer 42 becomes "42", two bytes.
                    row.cells.emplace_back(std::string(t, size_t(sqlite3_column_bytes(st, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        // A SELECT does not alter SQLite's count, so changed() speaks of the latest write.
        changed_ = sqlite3_changes64(db_);
        sqlite3_reset(st);
        return rows;
    }
    int64_t changed() const override { return changed_; }

    void script(std::string_view sql) override {
        char* msg = nullptr;
        // sqlite3_exec needs a terminating zero, which a string_view does not promise.
        std::string text(sql);
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) {
            std::string why = msg ? msg : sqlite3_errstr(rc);
            sqlite3_free(msg);
            throw SqlError(why, retryable(rc), (rc & 0xff) == SQLITE_CONSTRAINT);
        }
    }
    // IMMEDIATE: the write lock up front, so two writers never deadlock upgrading a read.
    void begin() override { script("BEGIN IMMEDIATE"); }
    void commit() override { script("COMMIT"); }
    void rollback() override {
        // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(db_)) script("ROLLBACK");
    }
    bool healthy() override { return db_ != nullptr; }
    std::string dialect() const override { return "sqlite"; }

private:
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY.
    static bool retryable(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

    [[noreturn]] void fail(const char* what, int rc = 0) {
        if (rc == 0) rc = sqlite3_errcode(db_);
        throw SqlError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_), retryable(rc), (rc & 0xff) == SQLITE_CONSTRAINT);
    }

    sqlite3_stmt* prepared(std::string_view sql) {
        // The whole SQL text is the key and entries stay until the connection closes, so values
        // belong in parameters, not in the text.
        std::string key(sql);
        auto it = statements_.find(key);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, key.data(), int(key.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            fail("prepare");
        statements_.emplace(std::move(key), st);
        return st;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    int64_t changed_ = 0;
};

}  // namespace

std::unique_ptr<SqlConnection> openSqlite(const std::string& file) { return std::make_unique<SqliteConnection>(file); }

}  // namespace twq::server
