#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// Why a database operation failed, in words fit for the user's message, and
// SQLite's result code when SQLite refused it, so that a caller can tell a
// read-only or damaged file from other failures, with the file it refused.
class DbFailure
{
public:
    explicit DbFailure(QString reason, int sqliteCode = 0, QString file = QString(),
                       int systemError = 0)
        : m_reason(std::move(reason)), m_sqliteCode(sqliteCode), m_file(std::move(file)),
          m_systemError(systemError)
    {
    }
    const QString& reason() const { return m_reason; }
    // The primary result code (SQLITE_READONLY, SQLITE_CORRUPT, ...); 0 when unknown.
    int sqliteCode() const { return m_sqliteCode & 0xff; }
    // The extended result code (SQLITE_READONLY_DIRECTORY, SQLITE_IOERR_WRITE, ...).
    int extendedCode() const { return m_sqliteCode; }
    // The database file that refused; "" when unknown.
    const QString& file() const { return m_file; }
    // The system's error (errno) behind a file that SQLite could not read, write or open, as
    // ENOSPC behind SQLite's "disk I/O error"; 0 when unknown.
    int systemError() const { return m_systemError; }

private:
    QString m_reason;
    int m_sqliteCode = 0;
    QString m_file;
    int m_systemError = 0;
};

// The result of a database operation, or why there is none: the reason
// travels with the result, so a caller never asks afterwards what went wrong.
// It answers as std::expected<T, QString> does (has_value, *, ->, value_or,
// error); the library offers std::expected only from C++23 on.
template <class T> class DbResult
{
public:
    DbResult(const T& value) : m_state(std::in_place_index<0>, value) {}
    DbResult(T&& value) : m_state(std::in_place_index<0>, std::move(value)) {}
    DbResult(DbFailure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() & { return std::get<0>(m_state); }
    const T& operator*() const& { return std::get<0>(m_state); }
    T&& operator*() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }

    template <class U> T value_or(U&& fallback) const&
    {
        return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
    }

    // The reason; only on a failure.
    const QString& error() const { return std::get<1>(m_state).reason(); }
    // The failure itself; only on a failure.
    const DbFailure& failure() const { return std::get<1>(m_state); }

private:
    std::variant<T, DbFailure> m_state;
};

// An operation that gives nothing back but may fail.
template <> class DbResult<void>
{
public:
    DbResult() = default;
    DbResult(DbFailure failure) : m_failure(std::move(failure)) {}

    bool has_value() const { return !m_failure.has_value(); }
    explicit operator bool() const { return has_value(); }

    // The reason; only on a failure.
    const QString& error() const { return m_failure->reason(); }
    // The failure itself; only on a failure.
    const DbFailure& failure() const { return *m_failure; }

private:
    std::optional<DbFailure> m_failure;
};

// Runs the steps (callables giving DbResult<void>) in order and stops at the
// first that fails: its failure, or success when every step succeeded.
template <class... Steps> DbResult<void> inOrder(Steps&&... steps)
{
    DbResult<void> result;
    (static_cast<bool>(result = steps()) && ...);
    return result;
}
