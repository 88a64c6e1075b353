#pragma once
// The library's data module: the connection Data_Base, the interface language and the
// synchronisation with the host's session.
#include <QObject>
#include <QString>

#include <memory>

typedef struct pg_conn PGconn;

namespace orbex::db {
class Database;
}

namespace orbex::host {

class Localizer;

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    db::Database* Database1() const { return database_.get(); }

    // Attaches Data_Base to the host's session and adopts its parameters and language.
    void DBSync(PGconn* handle);
    // The host's "*BDE*" rows as NAME=VALUE lines; the rows are deleted after reading.
    QString LeParametrosSessao();
    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);

    int activeLanguage() const { return language_; }

    // Translator of the toolkit's own texts, from the optional file beside the host.
    Localizer* const cxLocalizer;

signals:
    // The dispatcher's active language changed (1 Portuguese, 2 Spanish, 3 English).
    void languageChanged(int language);

private:
    void DataModuleCreate();
    void Database1AfterConnect();
    void setLanguage(int language);

    std::unique_ptr<db::Database> database_;
    int language_ = 1;
};

// The one instance, created at start-up.
extern TDataModule_Library* DataModule_Library;

}  // namespace orbex::host
