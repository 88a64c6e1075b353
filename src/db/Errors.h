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

// The silent abort: cancels the current action without any message.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace orbex::db
