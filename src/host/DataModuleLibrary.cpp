/*
 * Sets up the library's database connection and keeps the interface language in step with the host
 * program. The constructor fills in default connection parameters, hooks the session set-up to the
 * connect event and then looks for the translation file. DBSync later borrows the host's session:
 * it reads the host's parameters through that session, puts them in place of the defaults and
 * takes the language from them. The queries reach the connection by its name, Data_Base, not
 * through a pointer.
 */
#include "DataModuleLibrary.h"

#include "Localizer.h"

#include "db/Database.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

namespace orbex::host {

// The constructor does not set this pointer, so it stays null until it is assigned elsewhere.
TDataModule_Library* DataModule_Library = nullptr;

namespace {
// The role's password is configuration, never part of the code; it is read when an own
// session needs it and is neither logged nor shown.
QString rolePassword()
{
    return QString::fromLocal8Bit(qgetenv("ORBEX_ROLE_PASSWORD"));
}
}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      cxLocalizer(new Localizer),
      database_(std::make_unique<db::Database>(QStringLiteral("Data_Base")))
{
    // The Qt parent now owns the localizer and deletes it together with this module.
    cxLocalizer->setParent(this);
    setObjectName(QStringLiteral("DataModule_Library"));
    database_->setObjectName(QStringLiteral("Database1"));
    // DEFAULT COMPANY is read back in Database1AfterConnect. LANGUAGE is absent here, so it can
    // only come from the host's rows in DBSync.
    database_->setParams({QStringLiteral("SERVER NAME="), QStringLiteral("NET PROTOCOL=TNS"),
                          QStringLiteral("OPEN MODE=READ/WRITE"), QStringLiteral("SCHEMA CACHE SIZE=8"),
                          QStringLiteral("LANGDRIVER=BLLT1PT0"), QStringLiteral("SQLQRYMODE=SERVER"),
                          QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
                          QStringLiteral("SCHEMA CACHE TIME=-1"), QStringLiteral("MAX ROWS=-1"),
                          QStringLiteral("BATCH COUNT=200"), QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
                          QStringLiteral("SCHEMA CACHE DIR="), QStringLiteral("ENABLE BCD=FALSE"),
                          QStringLiteral("ENABLE INTEGERS=FALSE"), QStringLiteral("LIST SYNONYMS=NONE"),
                          QStringLiteral("ROWSET SIZE=20"), QStringLiteral("BLOBS TO CACHE=6144"),
                          QStringLiteral("BLOB SIZE=8192"), QStringLiteral("USER NAME="),
                          QStringLiteral("PASSWORD="), QStringLiteral("DEFAULT COMPANY=1")});
    database_->afterConnect = [this](db::Database&) { Database1AfterConnect(); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Closes while the members still exist, before the connection object itself is destroyed.
    database_->close();
}

void TDataModule_Library::DataModuleCreate()
{
    // The grid texts' translation file is optional and lies beside the host executable.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFileInfo::exists(path)) return;
    if (!cxLocalizer->loadFile(path)) return;
    // A file with a single section still works, because the index is clamped to the last one.
    cxLocalizer->selectLanguage(1);  // the file's second language
    cxLocalizer->activate();
}

void TDataModule_Library::DBSync(PGconn* handle)
{
    database_->close();           // 1. closes every dataset first; a borrowed session stays open
    database_->attach(handle);    // 2.
    const QString params = LeParametrosSessao();  // 3. a failure leaves params and language as they were
    database_->detach();          // 4.
    // The host's lines are not merged with the constructor's defaults: a default such as DEFAULT
    // COMPANY is gone unless the host sends it too.
    database_->setParams(params.isEmpty() ? QStringList() : params.split(QLatin1Char('\n')));  // 5.
    database_->attach(handle);    // 6.
    bool ok = false;              // 7.
    const int language = database_->param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    // A host row LANGUAGE with value 2 selects language 2; a missing or non-numeric value falls
    // back to 1.
    setLanguage(ok ? language : 1);
}

// Turns a row named *BDE*LANGUAGE with C_VALUE 2 into the line LANGUAGE=2, in the order of
// n_value. Because the rows are deleted, a second call returns an empty text until the host writes
// new ones.
QString TDataModule_Library::LeParametrosSessao()
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from orbex.orbex_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("NAME")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + q.fieldByName(QStringLiteral("C_VALUE")).asString();
    }
    q.close();
    q.setSql(QStringLiteral("delete orbex.orbex_session where name like '*BDE*%'"));
    q.execSql();
    return lines.join(QLatin1Char('\n'));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.execSql();
}

// The role comes first, so that rights granted through it already apply to the two procedure
// calls. Its password is part of the statement text because SET ROLE takes no bind variables.
void TDataModule_Library::Database1AfterConnect()
{
    db::Query q;  // freed on every path, also when a statement fails
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY ") + rolePassword());
    q.execSql();
    q.setSql(QStringLiteral("BEGIN ORBEX.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    bool ok = false;
    double company = database_->param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    q.setSql(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"));
    // The text "7" selects company 7; a missing or unreadable parameter selects company 1.
    q.paramByName(QStringLiteral("empresa")).setAsFloat(ok ? company : 1);
    q.execSql();
}

// Stores the value and updates the screens before the signal goes out, so receivers already see
// the new state. The signal is sent even when the language is unchanged or outside 1 to 3.
void TDataModule_Library::setLanguage(int language)
{
    language_ = language;
    // 1, 2 and 3 switch every registered screen; other values leave the texts as they are.
    ui::LanguageDispatcher::instance().setLanguage(language);
    emit languageChanged(language);
}

}  // namespace orbex::host
