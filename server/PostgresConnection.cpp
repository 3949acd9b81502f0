// PostgreSQL behind SqlConnection, through libpq. Only what the engines that speak its protocol
// also run: prepared statements, SERIALIZABLE transactions, ON CONFLICT; no functions of our own.
#include <libpq-fe.h>

#include <unordered_map>

#include "server/SqlConnection.h"

namespace twq::server {

namespace {

// Holds one libpq connection and turns its results into rows or a thrown SqlError. query() gets a
// statement name from prepared(), sends the parameters as text and copies the cells out; script()
// sends its SQL directly, and begin(), commit() and rollback() go through it. Each result passes
// check(), which frees it before throwing, so callers free only the ones that succeeded. The
// statement names belong to this connection's session and nothing here takes a lock, so one thread
// at a time may use it.
class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) {
        conn_ = PQconnectdb(url.c_str());
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message names the host and the user, never the password.
            std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // The destructor does not run when a constructor throws, so the connection is closed
            // here, after its message has been copied.
            PQfinish(conn_);
            conn_ = nullptr;
            throw SqlError("cannot connect to PostgreSQL: " + trim(why), true);
        }
        script("SET client_min_messages = warning");
    }
    ~PostgresConnection() override { PQfinish(conn_); }

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override {
        const std::string& name = prepared(sql);
        // text owns the characters that values points to, and is sized up front so those pointers
        // stay good. A null parameter keeps its nullptr, which libpq sends as SQL NULL: 5 and null
        // become "5" and nullptr.
        std::vector<std::string> text(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (std::holds_alternative<int64_t>(params[i])) text[i] = std::to_string(std::get<int64_t>(params[i]));
            else if (std::holds_alternative<std::string>(params[i])) text[i] = std::get<std::string>(params[i]);
            else continue;
            values[i] = text[i].c_str();
        }
        PGresult* r = PQexecPrepared(conn_, name.c_str(), int(params.size()), values.data(), nullptr, nullptr, 0);
        check(r);
        std::vector<SqlRow> rows;
        int n = PQntuples(r), cols = PQnfields(r);
        rows.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            rows[size_t(i)].cells.reserve(size_t(cols));
            for (int c = 0; c < cols; ++c) {
                // Asked first because PQgetvalue gives an empty string for NULL as well.
                if (PQgetisnull(r, i, c)) rows[size_t(i)].cells.emplace_back();
                else rows[size_t(i)].cells.emplace_back(std::string(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c))));
            }
        }
        const char* tuples = PQcmdTuples(r);
        // The count is an empty string for commands that have none, and stoll would throw on it.
        // For a SELECT it is the number of rows returned.
        changed_ = tuples && *tuples ? std::stoll(tuples) : 0;
        PQclear(r);
        return rows;
    }
    int64_t changed() const override { return changed_; }

    void script(std::string_view sql) override {
        std::string s(sql);
        PGresult* r = PQexec(conn_, s.c_str());
        check(r);
        PQclear(r);
    }
    // Under this level a conflict may show up in any statement or only at COMMIT, so a retry has
    // to repeat the whole transaction.
    void begin() override { script("BEGIN ISOLATION LEVEL SERIALIZABLE"); }
    void commit() override { script("COMMIT"); }
    void rollback() override {
        // With no transaction open there is nothing to undo, and nothing is sent.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) script("ROLLBACK");
    }
    // A connection still inside a transaction, even a failed one, does not count as healthy.
    bool healthy() override { return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE; }
    std::string dialect() const override { return "postgresql"; }

private:
    static std::string trim(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s;
    }

    // Throws (and frees r) unless r is a success.
    void check(PGresult* r) {
        // libpq returns a null result when it runs out of memory or cannot send the command.
        ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
        // Copied, as is the message below, because both point into r, which is freed before the
        // throw.
        std::string code = r && PQresultErrorField(r, PG_DIAG_SQLSTATE) ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : "";
        // The primary message only: the detail lines quote the values (a name, a key's hash).
        const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::string why = trim(primary ? primary : PQerrorMessage(conn_));
        PQclear(r);
        bool lost = PQstatus(conn_) != CONNECTION_OK;
        // 40001 serialization failure, 40P01 deadlock; a lost connection gets a fresh one.
        bool retry = code == "40001" || code == "40P01" || lost;
        // 23505 is a unique violation, reported by its own flag and not as a reason to retry.
        throw SqlError("PostgreSQL " + code + ": " + why, retry, code == "23505");
    }

    const std::string& prepared(std::string_view sql) {
        std::string key(sql);
        auto it = names_.find(key);
        if (it != names_.end()) return it->second;
        // Names count up as q0, q1 and so on, and stay unique because entries are never removed. A
        // failed prepare throws before the insert, leaving its number free.
        std::string name = "q" + std::to_string(names_.size());
        PGresult* r = PQprepare(conn_, name.c_str(), key.c_str(), 0, nullptr);
        check(r);
        PQclear(r);
        // The reference survives later inserts, since unordered_map does not move its elements
        // when it grows.
        return names_.emplace(std::move(key), std::move(name)).first->second;
    }

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> names_;
    int64_t changed_ = 0;
};

}  // namespace

std::unique_ptr<SqlConnection> openPostgres(const std::string& url) { return std::make_unique<PostgresConnection>(url); }

}  // namespace twq::server
