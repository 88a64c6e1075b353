#pragma once
// The writes of a pre-summary import: one look-up of the file's numbers already stored, then
// the new documents in one insert per run of documents with or without a section motive (so
// keys follow the file's order). Documents travel as texts joined by the unit separator,
// which no checked line holds: a few statements whatever the file's length.
#include "ImportacaoSumarioDia.h"

#include "db/Query.h"

#include <QPair>
#include <QSet>

namespace orbex::lotes_rastreados {

class GravacaoDiasImportados {
public:
    explicit GravacaoDiasImportados(db::Database& base);

    // The canonical numbers of the documents of `linhas` already stored, in any stored form.
    QSet<QString> existentes(const QList<LinhaSumario>& linhas);
    // Adds a new document for GTA `gta`; written by `grava`, or before when the run changes.
    void acrescenta(const LinhaSumario& linha, const db::Value& gta);
    // The keys of new disqualified documents of one motive.
    using Desclassificados = QPair<QString, QList<db::Value>>;
    // Writes what is pending; the new disqualified documents by motive. Throws when the
    // server stored fewer rows than were sent.
    QList<Desclassificados> grava();

private:
    void gravaTrecho();

    struct Colunas {
        qsizetype linhas = 0;
        QString numeros, gtas, sexos, nascimentos, idades, motivos;
    } colunas_;
    bool comMotivo_ = false;
    db::Value gta_;
    QString gtaTexto_;
    QList<Desclassificados> desclassificados_;
    db::Query existe_, insere_, insereComMotivo_;
};

}  // namespace orbex::lotes_rastreados
