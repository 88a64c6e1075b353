#pragma once
// The host's own database session: login, current company and the parameter rows the
// host leaves in its session table for the library.
#include <QString>

#include <utility>
#include <vector>

typedef struct pg_conn PGconn;

class HostSession {
public:
    HostSession() = default;
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Logs in as `user` on `database` (server and password from the libpq environment).
    // Returns false with lastError() set on failure.
    bool open(const QString& user, const QString& database);
    PGconn* handle() const { return conn_; }
    QString lastError() const { return error_; }
    // Whether the open session has gone (the server ended it, say), and the client's word on it.
    bool lost() const;
    QString connectionError() const;

    bool setCompany(int company);
    // Replaces the host's "*BDE*" rows with these NAME=VALUE parameters, in order.
    bool leaveParameters(const std::vector<std::pair<QString, QString>>& params);
    // The server's database user (as the suite shows it) and company name, for the window.
    QString userName();
    QString companyName(int company);

private:
    bool exec(const char* sql, const std::vector<QString>& params, QString* firstValue = nullptr);
    PGconn* conn_ = nullptr;
    QString error_;
};
