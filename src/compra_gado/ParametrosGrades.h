#pragma once
// The grids of the purchase parameters editor whose rows belong to the record's company and
// are written to their table as soon as a row is posted or deleted. One class serves them
// all; each grid is described by a GradeDefinicao (statements, key, sequence, defaults and
// row checks), built by the page files.
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace orbex::compra_gado {

class GradeEmpresa;

struct GradeDefinicao {
    QString nome;             // the query's object name (Q_TFSA, qryUsuario, ...)
    QString select;           // takes the company as the parameter `parametroEmpresa`
    QString parametroEmpresa = QStringLiteral("codigo_empresa");
    QStringList insertSql, modifySql, deleteSql;
    QString campoId;          // key column filled from `sequencia` on a new row (empty: none)
    QString sequencia;
    QString campoEmpresa = QStringLiteral("CODIGO_EMPRESA");  // empty: the rows are not per company
    std::function<void(db::Query&)> valoresNovaLinha;         // further defaults of a new row
    // Checks a row before it is posted; throws db::Abort (after telling the user) to refuse.
    std::function<void(GradeEmpresa&)> verificaLinha;
    // Checks a value as it is written to a field of the row; throwing refuses it.
    std::function<void(GradeEmpresa&, db::Field&)> validaCampo;
    // Runs after a field of the row changed (descriptions looked up beside a code).
    std::function<void(GradeEmpresa&, db::Field&)> aoMudarCampo;
    QStringList camposSomenteLeitura;                         // look-up columns shown, never typed
    QList<QPair<QString, QString>> formatos;                  // (column, display format)
};

class GradeEmpresa : public QObject {
    Q_OBJECT
public:
    explicit GradeEmpresa(GradeDefinicao definicao, QObject* parent = nullptr);

    // (Re)opens the rows of the company; the company is bound, never written into the text.
    void abre(double empresa);
    // Closes the rows and binds the company: ready to open (with other queries).
    void prepara(double empresa);
    void fecha();
    double empresa() const { return empresa_; }

    // A user with the update restriction sees the rows but cannot insert, edit or delete.
    void setSomenteLeitura(bool somente);
    bool somenteLeitura() const { return somenteLeitura_; }

    // Posts a row being inserted or edited; false when a check refused it (the row stays).
    bool gravaPendente();
    bool emEdicao() const;

    db::Query& query() { return query_; }
    db::DataSource& dataSource() { return dataSource_; }
    const GradeDefinicao& definicao() const { return definicao_; }

private:
    GradeDefinicao definicao_;
    db::Query query_;
    db::UpdateSql update_;
    db::DataSource dataSource_;
    double empresa_ = 0;
    bool somenteLeitura_ = false;
};

}  // namespace orbex::compra_gado
