// The pool of connections and the parts of a row every dialect shares.
#include <chrono>
#include <thread>

#include "server/SqlConnection.h"

namespace twq::server {

int64_t SqlRow::number(size_t i) const {
    if (null(i)) return 0;
    try {
        return std::stoll(*cells[i]);
    } catch (const std::exception&) {
        return 0;
    }
}

std::unique_ptr<SqlConnection> SqlPool::take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    return make_();
}

void SqlPool::give(std::unique_ptr<SqlConnection> c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
}

void SqlPool::pause(int attempt) { std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt * attempt)); }

std::unique_ptr<SqlPool> SqlPool::open(const std::string& url) {
    std::unique_ptr<SqlPool> pool;
    if (url.rfind("sqlite:", 0) == 0) {
        std::string file = url.substr(7);
        if (file.empty()) throw SqlError("sqlite: needs a file name (sqlite:scores.db)", false);
        pool = std::make_unique<SqlPool>([file] { return openSqlite(file); });
    } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        pool = std::make_unique<SqlPool>([url] { return openPostgres(url); });
    } else {
        throw SqlError("--db takes sqlite:FILE or postgresql://...", false);
    }
    // Connect once now, so a wrong address ends the start instead of the first request.
    pool->with([](SqlConnection&) {});
    return pool;
}

}  // namespace twq::server
