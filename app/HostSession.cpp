/*
 * Wraps one libpq connection that the object owns from open() until its destructor. Everything
 * after login goes through exec(), which binds text parameters and keeps the server's message in
 * error_ when a statement fails. open() must succeed before the other statements are sent.
 */
#include "HostSession.h"

#include <libpq-fe.h>

HostSession::~HostSession()
{
    if (conn_) PQfinish(conn_);
}

bool HostSession::open(const QString& user, const QString& database)
{
    // These byte arrays own the text that values[] points to, so they must live until the connect
    // call returns.
    const QByteArray u = user.toUtf8(), d = database.toUtf8();
    const char* keys[] = {"user", "dbname", "application_name", nullptr};
    const char* values[] = {u.constData(), d.constData(), "orbex_demo_host", nullptr};
    // The final 1 lets libpq expand a dbname that is itself a connection string or URI.
    conn_ = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which is needed
        // even after a failed login.
        error_ = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQfinish(conn_);
        conn_ = nullptr;
        return false;
    }
    return true;
}

// PQstatus reports what the client has noticed so far and sends nothing to the server. A session
// that was never opened does not count as lost.
bool HostSession::lost() const { return conn_ && PQstatus(conn_) != CONNECTION_OK; }

QString HostSession::connectionError() const
{
    return conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
}

bool HostSession::exec(const char* sql, const std::vector<QString>& params, QString* firstValue)
{
    std::vector<QByteArray> bytes;
    std::vector<const char*> values;
    for (const QString& p : params) bytes.push_back(p.toUtf8());
    // values holds bare pointers into bytes, which must outlive the call below. An empty string is
    // sent as empty text, not as SQL NULL.
    for (const QByteArray& b : bytes) values.push_back(b.constData());
    PGresult* res = PQexecParams(conn_, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok) error_ = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
    else if (firstValue && PQntuples(res) > 0) *firstValue = QString::fromUtf8(PQgetvalue(res, 0, 0));
    PQclear(res);
    return ok;
}

bool HostSession::setCompany(int company)
{
    return exec("select pkg_orbex.set_empresa($1::numeric)", {QString::number(company)});
}

bool HostSession::leaveParameters(const std::vector<std::pair<QString, QString>>& params)
{
    // In LIKE the asterisks are literal and only % is a wildcard.
    if (!exec("delete from orbex.orbex_session where name like '*BDE*%'", {})) return false;
    int order = 1;
    for (const auto& [name, value] : params) {
        // n_value numbers the rows from 1 in list order: a second pair named SERVER NAME becomes
        // "*BDE*SERVER NAME" with n_value 2.
        if (!exec("insert into orbex.orbex_session (name, c_value, n_value) values ($1, $2, $3::numeric)",
                  {QStringLiteral("*BDE*") + name, value, QString::number(order++)}))
            return false;
    }
    return true;
}

QString HostSession::userName()
{
    QString v;
    exec("select orbex.usuario_sessao()", {}, &v);
    return v;
}

QString HostSession::companyName(int company)
{
    // Stays empty for an unknown company as well as for a failed query.
    QString v;
    exec("select razao_social from orbex_fis.empresa where codigo_empresa = $1::numeric",
         {QString::number(company)}, &v);
    return v;
}
