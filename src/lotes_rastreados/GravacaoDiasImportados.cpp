#include "GravacaoDiasImportados.h"

#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Database.h"
#include "db/Errors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace orbex::lotes_rastreados {

namespace {

constexpr QChar kSeparador = QChar(0x1f);

// The stored forms are 14, 15 or 16 characters that pad to the same 16, so the plain index
// on the number serves. The import holds its purchase order's lock, so what the look-up
// finds includes what any other import of the order stored.
const QString SQL_DiasExistentes = QStringLiteral(
    "SELECT NUMERO_DIA FROM ORBEX_PEC.DIA WHERE NUMERO_DIA = ANY (STRING_TO_ARRAY(:FORMAS, CHR(31)))");

// Only the disqualified documents return their new keys, for their anomaly rows. Texts are
// cast as the columns ask, without a routine per row.
QStringList sqlInsereDias(bool comMotivo)
{
    QStringList sql = {
        QStringLiteral("INSERT INTO ORBEX_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, IDADE_MESES,"),
        QStringLiteral("                           DESCLASSIFICADO, MOTIVO_DESCLASSIFICACAO)"),
        QStringLiteral("SELECT ORBEX_PEC.SQ_DIA.NEXTVAL, L.NUMERO, CAST(L.GTA AS NUMERIC), L.SEXO, CAST(L.NASCIMENTO AS DATE),"),
        comMotivo ? QStringLiteral("       CAST(L.IDADE AS NUMERIC), 1, L.MOTIVO")
                  : QStringLiteral("       CAST(L.IDADE AS NUMERIC), 0, NULL"),
        QStringLiteral("  FROM (SELECT UNNEST(STRING_TO_ARRAY(:NUMEROS, CHR(31))) NUMERO, UNNEST(STRING_TO_ARRAY(:GTAS, CHR(31))) GTA,"),
        QStringLiteral("               UNNEST(STRING_TO_ARRAY(:SEXOS, CHR(31))) SEXO,"),
        QStringLiteral("               UNNEST(STRING_TO_ARRAY(:NASCIMENTOS, CHR(31))) NASCIMENTO,")};
    if (!comMotivo) return sql << QStringLiteral("               UNNEST(STRING_TO_ARRAY(:IDADES, CHR(31))) IDADE) L");
    return sql << QStringLiteral("               UNNEST(STRING_TO_ARRAY(:IDADES, CHR(31))) IDADE,")
               << QStringLiteral("               UNNEST(STRING_TO_ARRAY(:MOTIVOS, CHR(31))) MOTIVO) L")
               << QStringLiteral("RETURNING ID_DIA, MOTIVO_DESCLASSIFICACAO");
}

void junta(QString& coluna, bool primeiro, QStringView valor)
{
    if (!primeiro) coluna += kSeparador;
    coluna += valor;
}

// "yyyy-MM-dd" of a date of a four-digit year, without the formatter (which costs more than
// the rest of the line).
void juntaData(QString& coluna, bool primeiro, const QDate& d)
{
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    const char16_t texto[] = {char16_t(u'0' + ano / 1000 % 10), char16_t(u'0' + ano / 100 % 10),
                              char16_t(u'0' + ano / 10 % 10),   char16_t(u'0' + ano % 10),
                              u'-',                             char16_t(u'0' + mes / 10),
                              char16_t(u'0' + mes % 10),        u'-',
                              char16_t(u'0' + dia / 10),        char16_t(u'0' + dia % 10)};
    junta(coluna, primeiro, QStringView(texto, 10));
}

}  // namespace

GravacaoDiasImportados::GravacaoDiasImportados(db::Database& base)
{
    for (db::Query* q : {&existe_, &insere_, &insereComMotivo_}) q->setDatabaseName(base.databaseName());
    existe_.setSql(SQL_DiasExistentes);
    insere_.setSql(sqlInsereDias(false));
    insereComMotivo_.setSql(sqlInsereDias(true));
}

QSet<QString> GravacaoDiasImportados::existentes(const QList<LinhaSumario>& linhas)
{
    std::vector<QStringView> numeros;
    for (const LinhaSumario& l : linhas)
        if (l.tipo == LinhaSumario::Tipo::Documento) numeros.push_back(l.numero);
    // The canonical numbers, then those with one leading zero less, then two, each run in
    // order: the server sorts the forms for the index scan, and runs in order cost it least.
    std::sort(numeros.begin(), numeros.end());
    QString formas;
    for (const qsizetype zeros : {0, 1, 2})
        for (const QStringView numero : numeros)
            if (numero.startsWith(QStringView(u"00").first(zeros))) junta(formas, formas.isEmpty(), numero.mid(zeros));
    QSet<QString> achados;
    if (formas.isEmpty()) return achados;
    existe_.paramByName(QStringLiteral("FORMAS")).setAsString(formas);
    existe_.open();
    for (existe_.first(); !existe_.eof(); existe_.next())
        achados.insert(TF_LotesRastreadosD7Detalhe::NumeroDiaCanonico(existe_.field(0).asString()));
    existe_.close();
    return achados;
}

void GravacaoDiasImportados::acrescenta(const LinhaSumario& l, const db::Value& gta)
{
    if (colunas_.linhas > 0 && comMotivo_ != !l.motivo.isEmpty()) gravaTrecho();
    comMotivo_ = !l.motivo.isEmpty();
    if (gta != gta_) {
        gta_ = gta;
        gtaTexto_ = QString::number(gta.toDouble(), 'f', 0);
    }
    const bool primeiro = colunas_.linhas++ == 0;
    junta(colunas_.numeros, primeiro, l.numero);
    junta(colunas_.gtas, primeiro, gtaTexto_);
    junta(colunas_.sexos, primeiro, l.sexo);
    juntaData(colunas_.nascimentos, primeiro, l.nascimento);
    junta(colunas_.idades, primeiro, QString::number(l.idadeMeses));
    if (comMotivo_) junta(colunas_.motivos, primeiro, l.motivo);
}

QList<GravacaoDiasImportados::Desclassificados> GravacaoDiasImportados::grava()
{
    gravaTrecho();
    return std::exchange(desclassificados_, {});
}

void GravacaoDiasImportados::gravaTrecho()
{
    if (colunas_.linhas == 0) return;
    db::Query& q = comMotivo_ ? insereComMotivo_ : insere_;
    const Colunas c = std::exchange(colunas_, {});
    q.paramByName(QStringLiteral("NUMEROS")).setAsString(c.numeros);
    q.paramByName(QStringLiteral("GTAS")).setAsString(c.gtas);
    q.paramByName(QStringLiteral("SEXOS")).setAsString(c.sexos);
    q.paramByName(QStringLiteral("NASCIMENTOS")).setAsString(c.nascimentos);
    q.paramByName(QStringLiteral("IDADES")).setAsString(c.idades);
    if (!comMotivo_) {
        q.execSql();
        if (q.rowsAffected() != c.linhas)
            throw db::Error(QStringLiteral("A gravação dos D.I.A.'s não gravou todas as linhas."));
        return;
    }
    q.paramByName(QStringLiteral("MOTIVOS")).setAsString(c.motivos);
    q.open();
    if (q.recordCount() != c.linhas)
        throw db::Error(QStringLiteral("A gravação dos D.I.A.'s não devolveu todas as chaves."));
    for (q.first(); !q.eof(); q.next()) {
        const QString motivo = q.field(1).asString();
        auto grupo = std::find_if(desclassificados_.begin(), desclassificados_.end(),
                                  [&motivo](const Desclassificados& d) { return d.first == motivo; });
        if (grupo == desclassificados_.end()) grupo = desclassificados_.insert(desclassificados_.end(), {motivo, {}});
        grupo->second << q.field(0).value();
    }
    q.close();
}

}  // namespace orbex::lotes_rastreados
