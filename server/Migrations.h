#pragma once
#include <string_view>
#include <vector>

namespace twq::server {

class SqlPool;

// The schema, as numbered steps run in order at start. A step is applied once, inside a
// transaction with its row in schema_migrations, so several servers starting together on one
// database agree on what ran. The same SQL serves SQLite, PostgreSQL and the distributed engines
// that speak PostgreSQL's protocol: plain tables and indexes, no functions, no sequences (order
// comes from scores, times and ids, never from insertion).
class Migrations {
public:
    struct Step {
        int version;
        std::vector<std::string_view> statements;
    };
    static const std::vector<Step>& steps();
    // Brings the database up to the last step; returns the schema version it ends at.
    static int run(SqlPool& pool);
};

}  // namespace twq::server
