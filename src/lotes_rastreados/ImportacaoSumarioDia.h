#pragma once
// The import of a slaughter pre-summary (text) into the D.I.A. documents of a purchase
// order's GTAs: section lines name the disqualification motive of the documents that follow,
// document lines are 48 characters in fixed columns. The documents go to the candidate GTAs
// in order while each has room; a document of a section with a motive is disqualified and
// its motive recorded in the anomaly history. The whole import is one transaction.
#include "db/Types.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orbex::db {
class Database;
}

namespace orbex::lotes_rastreados {

// One line of a pre-summary, as read.
struct LinhaSumario {
    enum class Tipo { Outra, Secao, Documento, Recusada };
    Tipo tipo = Tipo::Outra;
    int numeroLinha = 0;   // from 1
    QString texto;         // section lines: the line
    QString numero;        // canonical 16-character number
    int idadeMeses = 0;
    QString sexo;
    QDate nascimento;
    QString motivoRecusa;  // refused lines
    QString motivo;        // documents: the motive of their section (empty: none)
};

// Reads one line: a section ("ANIMAIS"), a document (48 characters: number in columns 1-15,
// age 18-19, sex 24, birth date "dd/mm/yy" 28-35) checked as a typed document is, or other.
// A two-digit year is of this century unless that lies after `hoje`.
LinhaSumario leLinhaSumario(const QString& linha, int numeroLinha, const QDate& hoje = QDate::currentDate());

// Whole months from `nascimento` to `referencia`, truncated (as months_between does).
int mesesEntre(const QDate& referencia, const QDate& nascimento);

// The candidate GTAs in order; the next document goes to the first one that still has room.
// A disqualified lot takes no document with a motive: it could then neither be requalified
// nor have the document's motive removed.
class AlocacaoGta {
public:
    struct Candidata {
        db::Value idGta;
        int total = 0;      // animals the GTA covers
        int documentos = 0;  // documents already stored on it
        bool desclassificada = false;
    };
    explicit AlocacaoGta(std::vector<Candidata> candidatas);
    // The GTA of the next document (`comMotivo`: of a section with a motive), or nullopt when
    // every candidate that may take it is full. The place is taken only by `ocupa` (a
    // document that turns out to exist takes none).
    std::optional<db::Value> proxima(bool comMotivo = false);
    void ocupa();

private:
    std::vector<Candidata> candidatas_;
    std::optional<size_t> escolhida_;
};

// What an import did, line by line.
struct ResumoImportacao {
    int importados = 0;
    QStringList jaExistentes;                 // numbers already stored
    QList<QPair<int, QString>> recusadas;     // line number, reason
    QList<int> semVaga;                       // lines left over with every GTA full
    bool cancelado = false;
    bool completo() const { return !cancelado && importados > 0 && jaExistentes.isEmpty() && recusadas.isEmpty() && semVaga.isEmpty(); }
    // The counts, the numbers already present and each refused or left-over line.
    QString texto() const;
};

class ImportacaoSumarioDia {
public:
    struct Contexto {
        db::Value idGta, idOrdemCompra, idRecebimento, codigoEmpresa;
    };
    ImportacaoSumarioDia(db::Database& database, Contexto contexto);

    // Called every few lines with the lines done (checked against the stored numbers and
    // given their GTA) and the total; false cancels the import. The last call comes before
    // the documents are written.
    std::function<bool(int feitas, int total)> progresso;
    // Lines whose age differs from the months since birth: true imports them, false refuses them.
    std::function<bool(const QList<LinhaSumario>& divergentes)> aceitaIdadesDivergentes;

    // Imports the lines in one transaction of its own (rolled back when cancelled or on a
    // server error, which is thrown again), or inside the caller's when one is running.
    ResumoImportacao importa(const QStringList& linhas);

private:
    db::Database& db_;
    Contexto ctx_;
    std::vector<AlocacaoGta::Candidata> candidatas();
    QString motivoDaSecao(const QString& linha);
    void carregaParametros();
    struct Parametro {
        QString tag, descricao, sigla;
    };
    QList<Parametro> parametros_;
};

// Reads a text file as lines (UTF-8, or Latin-1 when it is not valid UTF-8).
QStringList leArquivoSumario(const QString& caminho);

}  // namespace orbex::lotes_rastreados
