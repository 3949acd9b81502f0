#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace twq::server {

// One value bound to a statement's $1, $2 ...: SQL NULL, a whole number or text.
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// A row as text (NULL as nothing); the store turns the columns it knows back into numbers.
struct SqlRow {
    std::vector<std::optional<std::string>> cells;
    std::string text(size_t i) const { return i < cells.size() && cells[i] ? *cells[i] : std::string(); }
    int64_t number(size_t i) const;
    bool null(size_t i) const { return i >= cells.size() || !cells[i]; }
};

// A statement the database refused. `retry` marks the faults another attempt can get past: a
// serialization failure or deadlock (PostgreSQL and the engines that speak its protocol), a busy
// or locked file (SQLite), a dropped connection.
struct SqlError : std::runtime_error {
    SqlError(const std::string& what, bool retry, bool conflict = false)
        : std::runtime_error(what), retry(retry), conflict(conflict) {}
    bool retry;
    bool conflict;  // a unique key already held
};

// One connection to the database. Every statement goes through prepare-and-bind: the SQL text is
// a constant of the program (numbered parameters $1, $2 ... in both dialects) and what came from
// outside only ever travels as a bound value. Statements are prepared once per connection and
// kept by their text. Not shared between threads: the pool hands a connection to one at a time.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // Rows changed by the last statement.
    virtual int64_t changed() const = 0;
    // Plain SQL with no parameters, for the migrations' DDL.
    virtual void script(std::string_view sql) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool healthy() = 0;
    virtual std::string dialect() const = 0;
};

// Connections to one database, made on demand and reused.
class SqlPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;
    explicit SqlPool(Factory make) : make_(std::move(make)) {}

    // A connection for the length of `fn`; a connection that broke is dropped, not returned.
    template <typename Fn>
    auto with(Fn&& fn) -> decltype(fn(std::declval<SqlConnection&>()));

    // `fn` inside one transaction, run again on a fault marked `retry` (a few times, with a short,
    // growing pause): the way serialization failures of distributed engines are meant to be met.
    template <typename Fn>
    auto transaction(Fn&& fn) -> decltype(fn(std::declval<SqlConnection&>()));

    // "sqlite:FILE" or "postgresql://..." ("postgres://" too). Throws SqlError when it cannot
    // connect.
    static std::unique_ptr<SqlPool> open(const std::string& url);

private:
    std::unique_ptr<SqlConnection> take();
    void give(std::unique_ptr<SqlConnection> c);
    static void pause(int attempt);

    Factory make_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

template <typename Fn>
auto SqlPool::with(Fn&& fn) -> decltype(fn(std::declval<SqlConnection&>())) {
    auto c = take();
    struct Back {
        SqlPool& pool;
        std::unique_ptr<SqlConnection>& c;
        ~Back() {
            if (c && c->healthy()) pool.give(std::move(c));
        }
    } back{*this, c};
    return fn(*c);
}

template <typename Fn>
auto SqlPool::transaction(Fn&& fn) -> decltype(fn(std::declval<SqlConnection&>())) {
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        try {
            return with([&](SqlConnection& c) {
                c.begin();
                try {
                    if constexpr (std::is_void_v<decltype(fn(c))>) {
                        fn(c);
                        c.commit();
                    } else {
                        auto r = fn(c);
                        c.commit();
                        return r;
                    }
                } catch (...) {
                    try {
                        c.rollback();
                    } catch (...) {}
                    throw;
                }
            });
        } catch (const SqlError& e) {
            if (!e.retry || attempt >= kAttempts) throw;
            pause(attempt);
        }
    }
}

std::unique_ptr<SqlConnection> openSqlite(const std::string& file);
std::unique_ptr<SqlConnection> openPostgres(const std::string& url);

}  // namespace twq::server
