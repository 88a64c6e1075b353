#include "ImportacaoSumarioDia.h"

#include "AnomaliasDia.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "host/Rotinas.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace orbex::lotes_rastreados {

namespace {

// The candidate GTAs of the purchase order: (a) GTAs without a slaughter lot, once each, at
// the order's first lot; (b) GTAs tied to a lot of the order. Each with the animals it covers
// (the receipt's pens of the lot when GTAs go by lot, else the receipt's items) and the
// documents stored on it; the current GTA first, then by lot sequence.
const QStringList SQL_ProximoGTALote = {
    QStringLiteral("SELECT /*PRG# 7387*/ C.ORDEM, C.ID_GTA, C.SEQUENCIA, C.TOTAL_GERAL_RECEBIDO,"),
    QStringLiteral("       CASE WHEN MAX(ROWNUM) OVER () = ROWNUM THEN 1  ELSE 0 END ULTIMA_LINHA,"),
    QStringLiteral("       (SELECT COUNT(1) FROM ORBEX_PEC.DIA D WHERE D.ID_GTA = C.ID_GTA) QUANTIDADE_DIA"),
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
    QStringLiteral("                   AND GTA.ID_LOTE_ABATE = LO.ID_LOTE_ABATE AND P.CODIGO_EMPRESA = GTA.CODIGO_EMPRESA) T"),
    QStringLiteral("         GROUP BY T.ORDEM, T.ID_GTA, T.SEQUENCIA"),
    QStringLiteral("         ORDER BY T.ORDEM, T.SEQUENCIA, T.ID_GTA) C")};

const QStringList SQL_ParametrosSumario = {
    QStringLiteral(" SELECT "), QStringLiteral("    ps.id_parametros_sumario, "), QStringLiteral("    ps.codigo_empresa, "),
    QStringLiteral("    ps.motivo_sumario_tag, "), QStringLiteral("    ps.motivo_sumario_descricao, "),
    QStringLiteral("    ps.motivo_sigla_veltrano, "), QStringLiteral("    md.descricao AS descricao_motivo_veltrano "),
    QStringLiteral("FROM "), QStringLiteral("    orbex_pec.parametros_sumario ps "), QStringLiteral("LEFT JOIN "),
    QStringLiteral("    orbex_pec.motivo_desclassificacao md "), QStringLiteral("ON "),
    QStringLiteral("    ps.motivo_sigla_veltrano = md.sigla "), QStringLiteral("WHERE "),
    QStringLiteral("    ps.codigo_empresa = :codigo_empresa ")};

// One round trip per document: the number is looked up in every stored form (14, 15 or 16
// characters that pad to the same 16, so the plain index on the number serves) and the
// document is inserted only when absent; the new key comes back.
const QString SQL_InsereDia = QStringLiteral(
    "INSERT INTO ORBEX_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, IDADE_MESES, DESCLASSIFICADO, "
    "MOTIVO_DESCLASSIFICACAO) "
    "SELECT ORBEX_PEC.SQ_DIA.NEXTVAL, :NUMERO_DIA, :ID_GTA, :SEXO, :DATA_NASCIMENTO, :IDADE_MESES, :DESCLASSIFICADO, "
    ":MOTIVO_DESCLASSIFICACAO FROM DUAL "
    "WHERE NOT EXISTS (SELECT 1 FROM ORBEX_PEC.DIA WHERE NUMERO_DIA IN (:DIA16, :DIA15, :DIA14)) "
    "RETURNING ID_DIA");
const QString SQL_DiaExiste =
    QStringLiteral("SELECT 1 FROM ORBEX_PEC.DIA WHERE NUMERO_DIA IN (:DIA16, :DIA15, :DIA14)");

constexpr int kComprimentoDocumento = 48;
constexpr int kLinhasPorProgresso = 200;

// The stored forms that pad to `canonico`: itself and without one or two leading zeros.
void poeFormas(db::Query& q, const QString& canonico)
{
    const auto sem = [&](int zeros) {
        return canonico.left(zeros) == QString(zeros, QLatin1Char('0')) ? canonico.mid(zeros) : canonico;
    };
    q.paramByName(QStringLiteral("DIA16")).setAsString(canonico);
    q.paramByName(QStringLiteral("DIA15")).setAsString(sem(1));
    q.paramByName(QStringLiteral("DIA14")).setAsString(sem(2));
}

LinhaSumario recusa(LinhaSumario l, const QString& motivo)
{
    l.tipo = LinhaSumario::Tipo::Recusada;
    l.motivoRecusa = motivo;
    return l;
}

// "dd/mm/yy": a two-digit year is of this century unless that lies in the future.
QDate leData(const QString& texto)
{
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return d;
    d = d.addYears(100);
    if (d > QDate::currentDate()) d = d.addYears(-100);
    return d;
}

}  // namespace

LinhaSumario leLinhaSumario(const QString& linha, int numeroLinha)
{
    LinhaSumario l;
    l.numeroLinha = numeroLinha;
    const QString limpa = linha.trimmed();
    if (limpa.toUpper().contains(QLatin1String("ANIMAIS"))) {
        l.tipo = LinhaSumario::Tipo::Secao;
        l.texto = limpa;
        return l;
    }
    if (limpa.size() != kComprimentoDocumento) return l;
    l.tipo = LinhaSumario::Tipo::Documento;
    // Columns count on the line as read.
    const QString numero = linha.mid(0, 15).trimmed();
    if (numero.size() < 14 || numero.size() > 16)
        return recusa(l, QStringLiteral("número \"%1\" deve ter 14, 15 ou 16 caracteres").arg(numero));
    l.numero = TF_LotesRastreadosD7Detalhe::NumeroDiaCanonico(numero);
    bool idadeOk = false;
    l.idadeMeses = linha.mid(17, 2).trimmed().toInt(&idadeOk);
    if (!idadeOk || l.idadeMeses < 0)
        return recusa(l, QStringLiteral("idade \"%1\" não é um número de meses").arg(linha.mid(17, 2)));
    l.sexo = linha.mid(23, 1).toUpper();
    if (l.sexo != QLatin1String("M") && l.sexo != QLatin1String("F"))
        return recusa(l, QStringLiteral("sexo \"%1\" deve ser M ou F").arg(linha.mid(23, 1)));
    l.nascimento = leData(linha.mid(27, 8));
    if (!l.nascimento.isValid())
        return recusa(l, QStringLiteral("data de nascimento \"%1\" inválida").arg(linha.mid(27, 8)));
    return l;
}

int mesesEntre(const QDate& referencia, const QDate& nascimento)
{
    int meses = (referencia.year() - nascimento.year()) * 12 + referencia.month() - nascimento.month();
    const bool ultimosDias = referencia.day() == referencia.daysInMonth() && nascimento.day() == nascimento.daysInMonth();
    if (!ultimosDias) {
        if (meses > 0 && referencia.day() < nascimento.day()) --meses;
        else if (meses < 0 && referencia.day() > nascimento.day()) ++meses;
    }
    return meses;
}

// --- allocation ---

AlocacaoGta::AlocacaoGta(std::vector<Candidata> candidatas) : candidatas_(std::move(candidatas)) {}

std::optional<db::Value> AlocacaoGta::proxima()
{
    while (atual_ < candidatas_.size()) {
        const Candidata& c = candidatas_[atual_];
        if (c.documentos < c.total) return c.idGta;
        ++atual_;
    }
    return std::nullopt;
}

void AlocacaoGta::ocupa()
{
    if (atual_ < candidatas_.size()) ++candidatas_[atual_].documentos;
}

// --- summary ---

QString ResumoImportacao::texto() const
{
    QStringList t;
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
                     int(q.fieldByName(QStringLiteral("QUANTIDADE_DIA")).asFloat())});
    return c;
}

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
    QList<LinhaSumario> lidas;
    QList<LinhaSumario> divergentes;
    const QDate hoje = host::DataServidor().date();
    for (int i = 0; i < linhas.size(); ++i) {
        LinhaSumario l = leLinhaSumario(linhas[i], i + 1);
        if (l.tipo == LinhaSumario::Tipo::Documento && l.nascimento > hoje)
            l = recusa(l, QStringLiteral("data de nascimento %1 no futuro").arg(l.nascimento.toString(QStringLiteral("dd/MM/yyyy"))));
        if (l.tipo == LinhaSumario::Tipo::Documento && mesesEntre(hoje, l.nascimento) != l.idadeMeses) divergentes << l;
        if (l.tipo != LinhaSumario::Tipo::Outra) lidas << l;
    }
    if (!divergentes.isEmpty() && !(aceitaIdadesDivergentes && aceitaIdadesDivergentes(divergentes))) {
        for (LinhaSumario& l : lidas)
            if (l.tipo == LinhaSumario::Tipo::Documento && mesesEntre(hoje, l.nascimento) != l.idadeMeses)
                l = recusa(l, QStringLiteral("idade (%1) diferente dos meses entre o nascimento e hoje (%2)")
                                  .arg(l.idadeMeses)
                                  .arg(mesesEntre(hoje, l.nascimento)));
    }

    const bool propria = !db_.inTransaction();
    if (propria) db_.startTransaction();
    try {
        carregaParametros();
        AlocacaoGta alocacao(candidatas());
        db::Query insere, existe;
        for (db::Query* q : {&insere, &existe}) q->setDatabaseName(db_.databaseName());
        insere.setSql(SQL_InsereDia);
        existe.setSql(SQL_DiaExiste);
        QString motivo;
        int feitas = 0;
        for (const LinhaSumario& l : std::as_const(lidas)) {
            if (progresso && ++feitas % kLinhasPorProgresso == 0 && !progresso(feitas, lidas.size())) {
                resumo.cancelado = true;
                break;
            }
            switch (l.tipo) {
            case LinhaSumario::Tipo::Secao:
                motivo = motivoDaSecao(l.texto);
                host::LimpaClausulaIn(11);
                if (!motivo.isEmpty()) host::InsereClausulaIn(11, motivo);
                continue;
            case LinhaSumario::Tipo::Recusada:
                resumo.recusadas.append({l.numeroLinha, l.motivoRecusa});
                continue;
            default: break;
            }
            const std::optional<db::Value> gta = alocacao.proxima();
            if (!gta) {
                poeFormas(existe, l.numero);
                existe.open();
                if (existe.isEmpty()) resumo.semVaga << l.numeroLinha;
                else resumo.jaExistentes << l.numero;
                existe.close();
                continue;
            }
            insere.close();
            insere.paramByName(QStringLiteral("NUMERO_DIA")).setAsString(l.numero);
            insere.paramByName(QStringLiteral("ID_GTA")).setValue(*gta);
            insere.paramByName(QStringLiteral("SEXO")).setAsString(l.sexo);
            insere.paramByName(QStringLiteral("DATA_NASCIMENTO")).setAsDate(l.nascimento);
            insere.paramByName(QStringLiteral("IDADE_MESES")).setAsInteger(l.idadeMeses);
            insere.paramByName(QStringLiteral("DESCLASSIFICADO")).setAsInteger(motivo.isEmpty() ? 0 : 1);
            insere.paramByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).setAsString(motivo);
            poeFormas(insere, l.numero);
            insere.open();
            if (insere.isEmpty()) {
                resumo.jaExistentes << l.numero;
                continue;
            }
            alocacao.ocupa();
            ++resumo.importados;
            if (!motivo.isEmpty())
                GravaAnomaliasDia(db_, ctx_.idRecebimento, insere.fieldByName(QStringLiteral("ID_DIA")).value(), {motivo});
        }
        insere.close();
        if (progresso && !resumo.cancelado && !progresso(lidas.size(), lidas.size())) resumo.cancelado = true;
        if (resumo.cancelado) {
            if (propria) db_.rollback();
            resumo.importados = 0;
            return resumo;
        }
        if (propria) db_.commit();
    } catch (...) {
        if (propria && db_.inTransaction()) db_.rollback();
        throw;
    }
    return resumo;
}

QStringList leArquivoSumario(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("Não foi possível ler o arquivo (%1): %2").arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

}  // namespace orbex::lotes_rastreados
