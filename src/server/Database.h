#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

/// One SQLite connection. Every failure throws std::runtime_error. Not thread-safe.
class Database {
public:
    using Values = std::initializer_list<std::variant<std::int64_t, std::string>>;

    struct Row {
        std::vector<std::string> columns;

        const std::string& text(std::size_t column) const { return columns.at(column); }
        std::int64_t wide(std::size_t column) const { return std::stoll(text(column)); }
        int number(std::size_t column) const { return static_cast<int>(wide(column)); }
    };

    explicit Database(const std::string& path);

    /// Runs statements that take no values.
    void script(const char* sql);
    std::vector<Row> rows(const char* sql, Values values = {});
    std::optional<Row> row(const char* sql, Values values = {});
    /// The first column of the first row; 0 if there is none.
    int number(const char* sql, Values values = {});
    /// Tells whether any row was changed, which is how a repeated request is recognised.
    bool change(const char* sql, Values values = {});

    /// Keeps everything that `work` changes, or nothing if it throws.
    void transaction(const std::function<void()>& work);

private:
    void check(bool succeeded) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace server
