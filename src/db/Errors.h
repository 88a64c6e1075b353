#pragma once
// Errors of the dataset client.
#include <QString>

#include <exception>
#include <string>

namespace orbex::db {

// Base of every error the library raises on purpose; what() is the UTF-8 message.
class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// An error reported by the database server. message() is the server's text as the error
// presentation passes it on (primary message, then DETAIL/HINT lines when present).
class DatabaseError : public Error {
public:
    DatabaseError(QString message, QString sqlState = {}) : Error(std::move(message)), sqlState_(std::move(sqlState)) {}
    const QString& sqlState() const { return sqlState_; }

private:
    QString sqlState_;
};

// A cached modify or delete did not find its row as it was read: another session changed or
// deleted it since (or the statement addressed several rows). message() is the technical
// account; the toolkit shows the user a text in the session's language.
class RecordChangedError : public Error {
public:
    RecordChangedError(QString message, int rowsAffected) : Error(std::move(message)), rowsAffected_(rowsAffected) {}
    int rowsAffected() const { return rowsAffected_; }

private:
    int rowsAffected_;
};

// The server session was lost. message() is the client library's own text; the server
// rolled back whatever the session had not committed, unless the session was lost while a
// COMMIT was on its way, when nobody here can tell whether it took effect.
class ConnectionLostError : public DatabaseError {
public:
    ConnectionLostError(QString message, bool duringCommit)
        : DatabaseError(std::move(message), QStringLiteral("08006")), duringCommit_(duringCommit) {}
    bool duringCommit() const { return duringCommit_; }

private:
    bool duringCommit_;
};

// The silent abort: cancels the current action without any message.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace orbex::db
