/*
 * Runs a GradeDefinicao: the constructor hangs its rules on the query's events, so every insert,
 * edit, post or delete passes through them whether it starts in the grid control or in code. A
 * company must be bound by prepara or abre before rows are read or added, since new rows take
 * empresa_ from there.
 */
#include "ParametrosGrades.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "host/Rotinas.h"

namespace orbex::compra_gado {

namespace {

// Aborting in a before-event cancels the operation silently, leaving the data as it was.
void recusaSeSomenteLeitura(const GradeEmpresa& grade)
{
    if (grade.somenteLeitura()) throw db::Abort();
}

}  // namespace

GradeEmpresa::GradeEmpresa(GradeDefinicao definicao, QObject* parent)
    : QObject(parent), definicao_(std::move(definicao)), query_(this), dataSource_(this)
{
    query_.setObjectName(definicao_.nome);
    query_.setSql(definicao_.select);
    update_.insertSql = definicao_.insertSql;
    update_.modifySql = definicao_.modifySql;
    update_.deleteSql = definicao_.deleteSql;
    // Without a cache each post or delete runs its statement at once; a statement that fails
    // leaves the row in edit, unposted, instead of a cached row the table never got.
    query_.setUpdateObject(&update_);
    dataSource_.setDataSet(&query_);

    query_.beforeInsert = [this](db::Query&) { recusaSeSomenteLeitura(*this); };
    query_.beforeEdit = [this](db::Query&) { recusaSeSomenteLeitura(*this); };
    query_.beforeDelete = [this](db::Query&) { recusaSeSomenteLeitura(*this); };
    // The definition's own defaults run last, so they can read or replace the id and company set
    // here.
    query_.onNewRecord = [this](db::Query& q) {
        if (!definicao_.campoId.isEmpty())
            q.fieldByName(definicao_.campoId).setValue(host::ProximoSequencial(definicao_.sequencia));
        if (!definicao_.campoEmpresa.isEmpty()) q.fieldByName(definicao_.campoEmpresa).setValue(empresa_);
        if (definicao_.valoresNovaLinha) definicao_.valoresNovaLinha(q);
    };
    query_.beforePost = [this](db::Query&) {
        recusaSeSomenteLeitura(*this);
        if (definicao_.verificaLinha) definicao_.verificaLinha(*this);
    };
    query_.onFieldValidate = [this](db::Field& f) {
        if (definicao_.validaCampo) definicao_.validaCampo(*this, f);
    };
    query_.onFieldChange = [this](db::Field& f) {
        if (definicao_.aoMudarCampo) definicao_.aoMudarCampo(*this, f);
    };
    // Applied on every open; columns the select does not return are skipped.
    query_.afterOpen = [this](db::Query& q) {
        for (const QString& nome : definicao_.camposSomenteLeitura)
            if (db::Field* f = q.findField(nome)) f->setReadOnly(true);
        for (const auto& [nome, formato] : definicao_.formatos)
            if (db::Field* f = q.findField(nome)) f->setDisplayFormat(formato);
    };
}

void GradeEmpresa::abre(double empresa)
{
    prepara(empresa);
    query_.open();
}

void GradeEmpresa::prepara(double empresa)
{
    empresa_ = empresa;
    // Closed before rebinding, so rows of the previous company never stay visible under the new
    // one.
    query_.close();
    if (!definicao_.parametroEmpresa.isEmpty()) query_.paramByName(definicao_.parametroEmpresa).setValue(empresa);
}

void GradeEmpresa::fecha() { query_.close(); }

void GradeEmpresa::setSomenteLeitura(bool somente)
{
    somenteLeitura_ = somente;
    // A pending row is discarded, because beforePost would refuse it from now on.
    if (somente && emEdicao()) query_.cancel();
}

bool GradeEmpresa::emEdicao() const
{
    return query_.state() == db::DataSetState::Insert || query_.state() == db::DataSetState::Edit;
}

// Only db::Abort becomes false; a database error passes on to the caller.
bool GradeEmpresa::gravaPendente()
{
    if (!emEdicao()) return true;
    try {
        query_.post();
    } catch (const db::Abort&) {
        return false;
    }
    return true;
}

}  // namespace orbex::compra_gado
