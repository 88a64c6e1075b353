/*
 * Turns the text lines of a pre-summary into stored D.I.A. documents. Each line is classified by
 * its fixed columns, and a section line sets the motive carried by the documents below it. All
 * checks and the question about differing ages come before the purchase order is locked. Under the
 * lock, the candidate GTAs are loaded, stored numbers are looked up, and each new document takes
 * the first GTA with room. The inserts and anomaly rows share one transaction, and the outcome is
 * gathered in a summary whose text is meant for the user.
 */
#include "ImportacaoSumarioDia.h"

#include "AnomaliasDia.h"
#include "ConcorrenciaDia.h"
#include "GravacaoDiasImportados.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "host/Rotinas.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace orbex::lotes_rastreados {

namespace {

// The candidate GTAs of the purchase order: (a) GTAs without a slaughter lot, once each, at
// the order's first lot; (b) GTAs tied to a lot of the order; closed GTAs take no documents. Each with the animals it covers
// (the receipt's pens of the lot when GTAs go by lot, else the receipt's items) and the
// documents stored on it and whether the lot is disqualified; the current GTA first, then by
// lot sequence.
const QStringList SQL_ProximoGTALote = {
    QStringLiteral("SELECT /*PRG# 7387*/ C.ORDEM, C.ID_GTA, C.SEQUENCIA, C.TOTAL_GERAL_RECEBIDO,"),
    QStringLiteral("       CASE WHEN MAX(ROWNUM) OVER () = ROWNUM THEN 1  ELSE 0 END ULTIMA_LINHA,"),
    QStringLiteral("       (SELECT COUNT(1) FROM ORBEX_PEC.DIA D WHERE D.ID_GTA = C.ID_GTA) QUANTIDADE_DIA,"),
    QStringLiteral("       (SELECT NVL(MAX(G.DESCLASSIFICADO), 0) FROM ORBEX_PEC.GTA G WHERE G.ID_GTA = C.ID_GTA) +"),
    QStringLiteral("       (SELECT COUNT(1) FROM ORBEX_PEC.HISTORICO_ANOMALIA_GTA H WHERE H.ID_GTA = C.ID_GTA) DESCLASSIFICADA"),
    QStringLiteral("  FROM (SELECT T.ORDEM, T.ID_GTA, T.SEQUENCIA, SUM(T.TOTAL) TOTAL_GERAL_RECEBIDO"),
    QStringLiteral("          FROM (SELECT CASE WHEN :ID_GTA = GTA.ID_GTA THEN 0 ELSE 1 END ORDEM, GTA.ID_GTA,"),
    QStringLiteral("                       (SELECT MIN(LO.SEQUENCIA) FROM ORBEX_PEC.LOTE_ABATE LO"),
    QStringLiteral("                         WHERE LO.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO) SEQUENCIA,"),
    QStringLiteral("                       CASE WHEN P.CADASTRAR_GTA_LOTE_ABATE = 1 THEN"),
    QStringLiteral("                         (SELECT NVL(SUM(NVL(LAC.QUANTIDADE, IRG.QUANTIDADE)), 0)"),
    QStringLiteral("                            FROM ORBEX_PEC.LOTE_ABATE LO, ORBEX_PEC.LOTE_ABATE_CURRAL LAC,"),
    QStringLiteral("                                 ORBEX_PEC.ITEM_RECEBIMENTO_GADO IRG"),
    QStringLiteral("                           WHERE LO.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("                             AND LAC.ID_LOTE_ABATE = LO.ID_LOTE_ABATE"),
    QStringLiteral("                             AND LAC.ID_ITEM_RECEBIMENTO_GADO = IRG.ID_ITEM_RECEBIMENTO_GADO"),
    QStringLiteral("                             AND IRG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO)"),
    QStringLiteral("                       ELSE (SELECT NVL(SUM(IRG.QUANTIDADE), 0) FROM ORBEX_PEC.ITEM_RECEBIMENTO_GADO IRG"),
    QStringLiteral("                              WHERE IRG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) END TOTAL"),
    QStringLiteral("                  FROM ORBEX_PEC.RECEBIMENTO_GADO R, ORBEX_PEC.GTA GTA, ORBEX_PEC.PARAMETROS P"),
    QStringLiteral("                 WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("                   AND GTA.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND GTA.ID_LOTE_ABATE IS NULL"),
    QStringLiteral("                   AND NVL(GTA.FECHADO, 0) = 0"),
    QStringLiteral("                   AND P.CODIGO_EMPRESA = GTA.CODIGO_EMPRESA"),
    QStringLiteral("                   AND EXISTS (SELECT 1 FROM ORBEX_PEC.LOTE_ABATE LO"),
    QStringLiteral("                                WHERE LO.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO)"),
    QStringLiteral("                UNION ALL"),
    QStringLiteral("                SELECT CASE WHEN :ID_GTA = GTA.ID_GTA THEN 0 ELSE 1 END ORDEM, GTA.ID_GTA, LO.SEQUENCIA,"),
    QStringLiteral("                       CASE WHEN P.CADASTRAR_GTA_LOTE_ABATE = 1 THEN"),
    QStringLiteral("                         (SELECT NVL(SUM(NVL(LAC.QUANTIDADE, IRG.QUANTIDADE)), 0)"),
    QStringLiteral("                            FROM ORBEX_PEC.LOTE_ABATE_CURRAL LAC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO IRG"),
    QStringLiteral("                           WHERE LAC.ID_LOTE_ABATE = LO.ID_LOTE_ABATE"),
    QStringLiteral("                             AND LAC.ID_ITEM_RECEBIMENTO_GADO = IRG.ID_ITEM_RECEBIMENTO_GADO"),
    QStringLiteral("                             AND IRG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO)"),
    QStringLiteral("                       ELSE (SELECT NVL(SUM(IRG.QUANTIDADE), 0) FROM ORBEX_PEC.ITEM_RECEBIMENTO_GADO IRG"),
    QStringLiteral("                              WHERE IRG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) END TOTAL"),
    QStringLiteral("                  FROM ORBEX_PEC.LOTE_ABATE LO, ORBEX_PEC.RECEBIMENTO_GADO R, ORBEX_PEC.GTA GTA,"),
    QStringLiteral("                       ORBEX_PEC.PARAMETROS P"),
    QStringLiteral("                 WHERE LO.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("                   AND R.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("                   AND GTA.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO"),
    QStringLiteral("                   AND GTA.ID_LOTE_ABATE = LO.ID_LOTE_ABATE AND P.CODIGO_EMPRESA = GTA.CODIGO_EMPRESA"),
    QStringLiteral("                   AND NVL(GTA.FECHADO, 0) = 0) T"),
    QStringLiteral("         GROUP BY T.ORDEM, T.ID_GTA, T.SEQUENCIA"),
    QStringLiteral("         ORDER BY T.ORDEM, T.SEQUENCIA, T.ID_GTA) C")};

// The left join keeps a parameter whose motive code has no row in the motive table; its section is
// still recognised.
const QStringList SQL_ParametrosSumario = {
    QStringLiteral(" SELECT "), QStringLiteral("    ps.id_parametros_sumario, "), QStringLiteral("    ps.codigo_empresa, "),
    QStringLiteral("    ps.motivo_sumario_tag, "), QStringLiteral("    ps.motivo_sumario_descricao, "),
    QStringLiteral("    ps.motivo_sigla_veltrano, "), QStringLiteral("    md.descricao AS descricao_motivo_veltrano "),
    QStringLiteral("FROM "), QStringLiteral("    orbex_pec.parametros_sumario ps "), QStringLiteral("LEFT JOIN "),
    QStringLiteral("    orbex_pec.motivo_desclassificacao md "), QStringLiteral("ON "),
    QStringLiteral("    ps.motivo_sigla_veltrano = md.sigla "), QStringLiteral("WHERE "),
    QStringLiteral("    ps.codigo_empresa = :codigo_empresa ")};

// Lines between two calls of the progress.
constexpr int kPassoProgresso = 200;
// Compared with the trimmed line, while the fields are cut from the untrimmed one.
constexpr int kComprimentoDocumento = 48;

// A line that starts with what can only be a document number (ten or more characters, most
// of them digits) and holds a date is a document line even when its length or columns are
// off; it is refused with the reason rather than passed over.
bool pareceDocumento(const QString& limpa)
{
    // The number must start the trimmed line and be followed by a blank, so a long run of
    // characters alone on its line does not match.
    static const QRegularExpression numero(QStringLiteral("^(\\S{10,})\\s"));
    static const QRegularExpression data(QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{2,4}"));
    const QRegularExpressionMatch m = numero.match(limpa);
    if (!m.hasMatch() || !data.match(limpa).hasMatch()) return false;
    int digitos = 0;
    for (const QChar c : m.captured(1)) digitos += c.isDigit() ? 1 : 0;
    // Eight digits among at least ten characters tell a number from a long word. A heading such as
    // "PROPRIEDADE 01/02/24" has a long first word and a date, but no digit in that word, so it is
    // passed over.
    return digitos >= 8;
}

// Numbers are ASCII letters and digits: anything else cannot be stored nor read by the tag.
bool numeroValido(const QString& numero)
{
    // isLetterOrNumber alone also accepts accented letters and the digits of other scripts, hence
    // the separate limit of 127. An empty text passes, so the caller checks the length first.
    for (const QChar c : numero)
        if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
    return true;
}

// Works on a copy and keeps the fields read so far, above all the line number the summary shows.
// Replacing the type is what takes the line out of the later steps, which handle only Documento.
LinhaSumario recusa(LinhaSumario l, const QString& motivo)
{
    l.tipo = LinhaSumario::Tipo::Recusada;
    l.motivoRecusa = motivo;
    return l;
}

// "dd/MM/yy" as QDate::fromString reads it (years 1900 to 1999); the plain form is read
// without the format parser, which costs more than all the rest of the line.
QDate leDdMmAa(const QString& texto)
{
    // The fast path needs exactly eight characters with both slashes in place; another shape goes
    // to the format parser.
    if (texto.size() == 8 && texto[2] == u'/' && texto[5] == u'/') {
        int v[6];
        int k = 0;
        for (const qsizetype i : {0, 1, 3, 4, 6, 7}) {
            const char16_t c = texto[i].unicode();
            if (c < u'0' || c > u'9') return QDate::fromString(texto, QStringLiteral("dd/MM/yy"));
            v[k++] = c - u'0';
        }
        // "05/03/21" fills v with 0,5,0,3,2,1 and gives 5 March 1921; leData then moves the
        // century. A day that does not exist, such as 31/02, gives an invalid date, which the
        // caller refuses.
        return QDate(1900 + v[4] * 10 + v[5], v[2] * 10 + v[3], v[0] * 10 + v[1]);
    }
    return QDate::fromString(texto, QStringLiteral("dd/MM/yy"));
}

// "dd/mm/yy": a two-digit year is of this century unless that lies after `hoje`.
QDate leData(const QString& texto, const QDate& hoje)
{
    QDate d = leDdMmAa(texto);
    if (!d.isValid()) return d;
    // The date arrives in the 1900s, so the present century is tried first. With `hoje` at
    // 10/06/2024, "05/03/21" becomes 2021 and stays, while "05/03/30" becomes 2030, lies ahead and
    // goes back to 1930.
    d = d.addYears(100);
    if (d > hoje) d = d.addYears(-100);
    return d;
}

}  // namespace

// Tests go from the broadest to the narrowest: section, length, then each field in turn, and the
// first failing field gives the reason. A line that is neither a section nor like a document comes
// back with its initial type, and the import drops it.
LinhaSumario leLinhaSumario(const QString& linha, int numeroLinha, const QDate& hoje)
{
    LinhaSumario l;
    l.numeroLinha = numeroLinha;
    const QString limpa = linha.trimmed();
    // Tested before the length, so a line holding this word in upper or lower case is a section
    // even when it has exactly the length of a document line.
    if (limpa.toUpper().contains(QLatin1String("ANIMAIS"))) {
        l.tipo = LinhaSumario::Tipo::Secao;
        l.texto = limpa;
        return l;
    }
    if (limpa.size() != kComprimentoDocumento) {
        if (!pareceDocumento(limpa)) return l;
        return recusa(l, QStringLiteral("linha de D.I.A. com %1 caracteres (devem ser %2)")
                             .arg(limpa.size())
                             .arg(kComprimentoDocumento));
    }
    // Set before the fields are checked; every failure below goes through recusa, which overwrites
    // it. Counting from zero, the number is in columns 0 to 14, the age in 17 and 18, the sex in
    // 23 and the birth date in 27 to 34.
    l.tipo = LinhaSumario::Tipo::Documento;
    // Columns count on the line as read.
    const QString numero = linha.mid(0, 15).trimmed();
    if (numero.size() < 14 || numero.size() > 16)
        return recusa(l, QStringLiteral("número \"%1\" deve ter 14, 15 ou 16 caracteres").arg(numero));
    // This check also keeps the unit separator out of the number. GravacaoDiasImportados joins the
    // numbers with that character, and one inside a number would shift the rows of the insert
    // against each other.
    if (!numeroValido(numero)) return recusa(l, QStringLiteral("número \"%1\" com caracteres inválidos").arg(numero));
    // Stored numbers are brought to the same form by the look-up, so the two can be compared as
    // plain texts.
    l.numero = TF_LotesRastreadosD7Detalhe::NumeroDiaCanonico(numero);
    bool idadeOk = false;
    // Trimmed because a one-digit age leaves a blank in its two columns. toInt accepts a sign, so
    // a negative age has to be refused apart.
    l.idadeMeses = linha.mid(17, 2).trimmed().toInt(&idadeOk);
    if (!idadeOk || l.idadeMeses < 0)
        return recusa(l, QStringLiteral("idade \"%1\" não é um número de meses").arg(linha.mid(17, 2)));
    l.sexo = linha.mid(23, 1).toUpper();
    if (l.sexo != QLatin1String("M") && l.sexo != QLatin1String("F"))
        return recusa(l, QStringLiteral("sexo \"%1\" deve ser M ou F").arg(linha.mid(23, 1)));
    l.nascimento = leData(linha.mid(27, 8), hoje);
    if (!l.nascimento.isValid())
        return recusa(l, QStringLiteral("data de nascimento \"%1\" inválida").arg(linha.mid(27, 8)));
    return l;
}

// Whole months from birth to reference, negative when the birth is later. From 15/03/2022 to
// 10/06/2024 the calendar gives 27, and since day 10 comes before day 15 the result is 26.
int mesesEntre(const QDate& referencia, const QDate& nascimento)
{
    int meses = (referencia.year() - nascimento.year()) * 12 + referencia.month() - nascimento.month();
    // Two month ends count as a full month whatever their day numbers: from 31/08/2023 to
    // 29/02/2024 is 6 months, where comparing 29 with 31 would give 5.
    const bool ultimosDias = referencia.day() == referencia.daysInMonth() && nascimento.day() == nascimento.daysInMonth();
    if (!ultimosDias) {
        // Both corrections move toward zero, so an incomplete month is not counted in either
        // direction.
        if (meses > 0 && referencia.day() < nascimento.day()) --meses;
        else if (meses < 0 && referencia.day() > nascimento.day()) ++meses;
    }
    return meses;
}

// --- allocation ---

AlocacaoGta::AlocacaoGta(std::vector<Candidata> candidatas) : candidatas_(std::move(candidatas)) {}

// Chooses without counting; ocupa does the counting. The search restarts at the first candidate
// each time, because a disqualified GTA skipped for a document with a motive may still take a
// later one without.
std::optional<db::Value> AlocacaoGta::proxima(bool comMotivo)
{
    // Cleared first, so that after a search that finds nothing ocupa cannot add to the GTA of an
    // earlier choice.
    escolhida_.reset();
    for (size_t i = 0; i < candidatas_.size(); ++i) {
        const Candidata& c = candidatas_[i];
        if (c.documentos >= c.total || (comMotivo && c.desclassificada)) continue;
        escolhida_ = i;
        return c.idGta;
    }
    return std::nullopt;
}

// To be called once after each proxima that returned a GTA. The choice is not cleared here, so a
// second call would use up another place. With a total of 3 and 2 documents, one call fills the
// GTA and the next search moves on.
void AlocacaoGta::ocupa()
{
    if (escolhida_) ++candidatas_[*escolhida_].documentos;
}

// --- summary ---

QString ResumoImportacao::texto() const
{
    QStringList t;
    // A cancelled import is announced first, but the lists below still show what had been sorted
    // out up to that point.
    if (cancelado) t << QStringLiteral("Importação cancelada: nenhum D.I.A. foi importado.");
    else if (importados == 0 && jaExistentes.isEmpty() && recusadas.isEmpty() && semVaga.isEmpty())
        t << QStringLiteral("Nenhuma linha de D.I.A. encontrada no arquivo.");
    t << QStringLiteral("D.I.A.'s importados: %1").arg(importados);
    t << QStringLiteral("Já existentes (não importados): %1").arg(jaExistentes.size());
    if (!jaExistentes.isEmpty()) t << QStringLiteral("  ") + jaExistentes.join(QStringLiteral(", "));
    t << QStringLiteral("Linhas recusadas: %1").arg(recusadas.size());
    for (const auto& [linha, motivo] : recusadas) t << QStringLiteral("  linha %1: %2").arg(linha).arg(motivo);
    if (!semVaga.isEmpty()) {
        QStringList linhas;
        for (int l : semVaga) linhas << QString::number(l);
        t << QStringLiteral("Sem GTA com vaga (não importadas): %1").arg(semVaga.size());
        t << QStringLiteral("  linhas ") + linhas.join(QStringLiteral(", "));
    }
    return t.join(QStringLiteral("\r\n"));
}

// --- import ---

ImportacaoSumarioDia::ImportacaoSumarioDia(db::Database& database, Contexto contexto)
    : db_(database), ctx_(std::move(contexto))
{
}

// Keeps the order of the query, which AlocacaoGta follows as its order of preference: the current
// GTA is filled before the others.
std::vector<AlocacaoGta::Candidata> ImportacaoSumarioDia::candidatas()
{
    db::Query q;
    q.setDatabaseName(db_.databaseName());
    q.setSql(SQL_ProximoGTALote);
    q.paramByName(QStringLiteral("ID_GTA")).setValue(ctx_.idGta);
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ctx_.idOrdemCompra);
    q.open();
    std::vector<AlocacaoGta::Candidata> c;
    for (q.first(); !q.eof(); q.next())
        c.push_back({q.fieldByName(QStringLiteral("ID_GTA")).value(),
                     int(q.fieldByName(QStringLiteral("TOTAL_GERAL_RECEBIDO")).asFloat()),
                     int(q.fieldByName(QStringLiteral("QUANTIDADE_DIA")).asFloat()),
                     q.fieldByName(QStringLiteral("DESCLASSIFICADA")).asFloat() != 0});
    return c;
}

// Must run before motivoDaSecao. Tags and descriptions are stored in upper case because the
// section line is compared in upper case; the motive code keeps its own case, as it is written to
// the documents.
void ImportacaoSumarioDia::carregaParametros()
{
    db::Query q;
    q.setDatabaseName(db_.databaseName());
    q.setSql(SQL_ParametrosSumario);
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(ctx_.codigoEmpresa);
    q.open();
    parametros_.clear();
    for (q.first(); !q.eof(); q.next())
        parametros_.append({q.fieldByName(QStringLiteral("MOTIVO_SUMARIO_TAG")).asString().toUpper(),
                            q.fieldByName(QStringLiteral("MOTIVO_SUMARIO_DESCRICAO")).asString().toUpper(),
                            q.fieldByName(QStringLiteral("MOTIVO_SIGLA_VELTRANO")).asString()});
}

// The first parameter whose tag and description both occur in the line decides, in the order the
// query returned them. With no match the result is empty, and the documents of that section are
// stored as not disqualified.
QString ImportacaoSumarioDia::motivoDaSecao(const QString& linha)
{
    const QString maiuscula = linha.toUpper();
    for (const Parametro& p : parametros_)
        if (maiuscula.contains(p.tag) && maiuscula.contains(p.descricao)) return p.sigla;
    return {};
}

ResumoImportacao ImportacaoSumarioDia::importa(const QStringList& linhas)
{
    ResumoImportacao resumo;
    carregaParametros();
    // Every line is read and checked first; a document carries the motive of its section.
    QList<LinhaSumario> documentos;
    documentos.reserve(linhas.size());
    QList<LinhaSumario> divergentes;
    // The server's date rules future births and ages. The local date only settles the century of a
    // two-digit year.
    const QDate hoje = host::DataServidor().date();
    const QDate hojeLocal = QDate::currentDate();
    QString motivo;
    for (int i = 0; i < linhas.size(); ++i) {
        LinhaSumario l = leLinhaSumario(linhas[i], i + 1, hojeLocal);
        // Assigned even when no parameter matches, so a section without a motive ends the previous
        // one instead of inheriting it. Documents ahead of the first section have no motive.
        if (l.tipo == LinhaSumario::Tipo::Secao) motivo = motivoDaSecao(l.texto);
        if (l.tipo == LinhaSumario::Tipo::Documento && l.nascimento > hoje)
            l = recusa(l, QStringLiteral("data de nascimento %1 no futuro").arg(l.nascimento.toString(QStringLiteral("dd/MM/yyyy"))));
        if (l.tipo == LinhaSumario::Tipo::Documento) {
            l.motivo = motivo;
            // The copy is taken before the line is moved into the list below, and after its motive
            // is set.
            if (mesesEntre(hoje, l.nascimento) != l.idadeMeses) divergentes << l;
        }
        // Refused lines stay in the list so that the summary can give their reasons; they also
        // count in the progress total.
        if (l.tipo == LinhaSumario::Tipo::Documento || l.tipo == LinhaSumario::Tipo::Recusada)
            documentos << std::move(l);
    }
    // One answer covers all the differing ages, and without a callback they are refused. Asking
    // here, before the transaction, keeps the order from staying locked while the user decides.
    const bool aceitaDivergentes =
        divergentes.isEmpty() || (aceitaIdadesDivergentes && aceitaIdadesDivergentes(divergentes));
    for (LinhaSumario& l : documentos) {
        if (l.tipo == LinhaSumario::Tipo::Recusada) {
            resumo.recusadas.append({l.numeroLinha, l.motivoRecusa});
        } else if (!aceitaDivergentes && mesesEntre(hoje, l.nascimento) != l.idadeMeses) {
            // Written back into the list through the reference, so the look-up and the allocation
            // below no longer see a document in this line.
            l = recusa(l, QStringLiteral("idade (%1) diferente dos meses entre o nascimento e hoje (%2)")
                              .arg(l.idadeMeses)
                              .arg(mesesEntre(hoje, l.nascimento)));
            resumo.recusadas.append({l.numeroLinha, l.motivoRecusa});
        }
    }
    std::sort(resumo.recusadas.begin(), resumo.recusadas.end());

    // Inside a caller's transaction nothing is committed or rolled back here: the exception or the
    // summary goes back and the caller decides.
    const bool propria = !db_.inTransaction();
    if (propria) db_.startTransaction();
    try {
        // Another import or transfer of the order finishes first; what it stored is then seen.
        TravaOrdemCompra(db_, ctx_.idOrdemCompra);
        // Loaded once, after the lock, so the counts include documents stored by an import that
        // held it before. From here on ocupa keeps the counts up to date in memory.
        AlocacaoGta alocacao(candidatas());
        // The file's numbers already stored are looked up at once; the documents are then
        // allocated in order and written in a few statements at the end.
        GravacaoDiasImportados gravacao(db_);
        const QSet<QString> existentes = gravacao.existentes(documentos);
        // The look-up ran before this import's own inserts, so it cannot show a number repeated
        // within the file.
        QSet<QString> gravados;  // numbers of this file already taken
        const int total = int(documentos.size());
        for (int i = 0; i < total; ++i) {
            const LinhaSumario& l = documentos[i];
            if (l.tipo == LinhaSumario::Tipo::Documento) {
                if (existentes.contains(l.numero) || gravados.contains(l.numero)) {
                    // A repeated number is listed here too and takes no place in a GTA; the first
                    // occurrence is the one stored.
                    resumo.jaExistentes << l.numero;
                } else if (const std::optional<db::Value> gta = alocacao.proxima(!l.motivo.isEmpty())) {
                    alocacao.ocupa();
                    gravados.insert(l.numero);
                    gravacao.acrescenta(l, *gta);
                } else {
                    // The loop goes on: with only disqualified GTAs left, a document with a motive
                    // finds no place while a later one without a motive still may.
                    resumo.semVaga << l.numeroLinha;
                }
            }
            const int feitas = i + 1;
            // With 450 lines the calls come at 200, 400 and 450. The last one precedes the final
            // write, so the user can still cancel there. Without a callback the import cannot be
            // cancelled.
            if ((feitas % kPassoProgresso == 0 || feitas == total) && progresso && !progresso(feitas, total)) {
                resumo.cancelado = true;
                break;
            }
        }
        if (resumo.cancelado) {
            // acrescenta writes a run whenever the motive starts or stops, so rows may already be
            // inserted by now; the rollback removes them.
            if (propria) db_.rollback();
            return resumo;
        }
        // The anomaly rows of the new disqualified documents, all those of a motive at once.
        for (const auto& [motivoDia, ids] : gravacao.grava()) GravaAnomaliasDias(db_, ctx_.idRecebimento, ids, {motivoDia});
        // grava throws when the server's row count differs from what was sent, so at this point
        // each number taken stands for one stored row.
        resumo.importados = int(gravados.size());
        if (propria) db_.commit();
    } catch (const db::DatabaseError& e) {
        if (propria && db_.inTransaction()) db_.rollback();
        // Stored meanwhile by a session outside this order's lock (the detail, another order).
        if (DiaDuplicado(e)) throw db::Error(MensagemDiaDuplicado(e));
        throw;
    } catch (...) {
        // Reached by failures that are not database errors, such as an exception from the progress
        // callback.
        if (propria && db_.inTransaction()) db_.rollback();
        throw;
    }
    return resumo;
}

QStringList leArquivoSumario(const QString& caminho)
{
    QFile f(caminho);
    // Both values go in one arg call: with chained calls, a "%2" inside the path would be replaced
    // by the error text.
    if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("Não foi possível ler o arquivo (%1): %2").arg(caminho, f.errorString()));
    QByteArray bytes = f.readAll();
    // A byte-order mark names the encoding; a UTF-8 mark before Latin-1 text would otherwise
    // stick to the first line and spoil its columns.
    if (const std::optional<QStringConverter::Encoding> marcada = QStringConverter::encodingForData(bytes);
        marcada && *marcada != QStringConverter::Utf8) {
        // Handles the marked encodings other than UTF-8; the decoder drops the mark itself, so the
        // first line keeps its columns.
        QStringDecoder decodificador(*marcada);
        return QString(decodificador.decode(bytes)).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // One invalid sequence makes the whole file be read again as Latin-1. The "ú" of a Latin-1
    // "número" is the byte FA, which UTF-8 does not allow, so such a file is recognised by its
    // accents.
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);
    // The pair comes first in the pattern, so a Windows line end splits once and not twice. Blank
    // lines are kept, which makes the line numbers in the summary match those of the file.
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

}  // namespace orbex::lotes_rastreados
