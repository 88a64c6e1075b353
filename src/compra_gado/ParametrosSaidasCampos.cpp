/*
 * The exit checks here take a code from the list's record, look it up in its table and write the
 * description found next to the code. Outside the layout and settlement checks, a null look-up
 * result is the refusal: a message is shown and false is returned. Which of the two fields is
 * emptied then differs from check to check, so compare before merging them. The automated
 * classification click works the other way round, clearing codes and descriptions together when
 * the choice does not use them.
 */
#include "ParametrosSaidasCampos.h"
#include "ParametrosDataset.h"

#include "ValidacaoParametros.h"

#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Dialogs.h"

namespace orbex::compra_gado {

namespace {

// Looks up one column of the row whose key column equals the value, narrowed by an extra SQL
// condition; an empty condition leaves the key alone to decide. Callers read a null result as "no
// acceptable row", so a condition turns an unsuitable row into a missing one.
db::Value busca(const char* tabela, const char* coluna, const char* chave, const char* condicao, const db::Value& valor)
{
    return host::BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave),
                            QString::fromLatin1(condicao), valor);
}

// The shared steps of the integration and default quality exits.
bool saiCodigoAutomatizado(db::Query& registro, const char* coluna, const char* descricao, const char* tabela,
                           const char* nome, const char* chave, const char* mensagem)
{
    // The steps below clear and set fields, so a record that is only being viewed passes
    // untouched.
    if (!editando(registro)) return true;
    db::Field& codigo = campo(registro, coluna);
    // Code 0 means nothing chosen: the old description goes, no look-up runs and the exit passes.
    if (codigo.asFloat() == 0) {
        campo(registro, descricao).clear();
        return true;
    }
    const db::Value achado = busca(tabela, nome, chave, "", codigo.asFloat());
    // Both fields are emptied on refusal, so no description of an earlier code stays beside a code
    // that was not found.
    if (db::isNull(achado)) {
        ui::showError(QString::fromUtf8(mensagem));
        codigo.clear();
        campo(registro, descricao).clear();
        return false;
    }
    campo(registro, descricao).setValue(achado);
    return true;
}

// Reports an inactive layout and leaves its description alone (the save refuses it); the
// user is not held in the edit, which an existing record does not let them change anyway.
// Otherwise stores its description.
bool saiLayout(db::Query& registro, const char* coluna, const char* descricao, bool testaAtivo)
{
    db::Field& id = campo(registro, coluna);
    // A null id skips the active test and goes straight to the look-up. With testaAtivo false, the
    // layout function is not called at all and an inactive layout gets its description like an
    // active one.
    if (!id.isNull() && testaAtivo && host::LayoutExportacaoAtivo(id.asFloat()) == 0) {
        ui::showError(QStringLiteral("O Layout (") + id.asString() +
                      QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
        return true;
    }
    // The look-up result is stored without a null test, and the exit passes whatever it gives.
    campo(registro, descricao).setValue(busca("ORBEX_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", "", id.asFloat()));
    return true;
}

}  // namespace

bool SaiLayoutEtiquetaAbate(db::Query& registro)
{
    return saiLayout(registro, "ID_LAYOUT_ETQ_ABATE", "DESCRICAO_LAYOUT_ABATE", true);
}

bool SaiLayoutEtiquetaClassificacao(db::Query& registro)
{
    // Blanks alone count as an empty cost object: "  " trims to nothing, so the active test is
    // switched off and only the description is refreshed.
    const bool comObjetoCusto = !campo(registro, "OBJETO_CUSTO_FATURAMENTO").asString().trimmed().isEmpty();
    return saiLayout(registro, "LAYOUT_ETIQUETA_CLASSIFICACAO", "ETIQUETA", comObjetoCusto);
}

bool SaiDestinoMortos(db::Query& registro, MortosEm onde)
{
    if (!editando(registro)) return true;
    // The two cases differ only in the column pair; the look-up, the condition and the message are
    // shared.
    const bool viagem = onde == MortosEm::Viagem;
    db::Field& codigo = campo(registro, viagem ? "TIPIFICACAO_MORTOS" : "TIPIFICACAO_SEQUESTRO");
    db::Field& descricao = campo(registro, viagem ? "DESCRICAO_DESTINO_MORTOS" : "DESCRICAO_DESTINO_SEQUEST");
    if (codigo.asFloat() == 0) {
        descricao.clear();
        return true;
    }
    // The condition sits in the search itself, so a rendering typification comes back null exactly
    // like an unknown code. That is why one message names both causes.
    const db::Value achado =
        busca("ORBEX_PEC.TIPIFICACAO_GADO", "DESCRICAO", "ID_TIPIFICACAO_GADO", "graxaria = 0", codigo.asFloat());
    if (db::isNull(achado)) {
        ui::showError(QStringLiteral("Destino não cadastrado ou configurado como \"Graxaria\"!"));
        codigo.clear();
        descricao.clear();
        return false;
    }
    descricao.setValue(achado);
    return true;
}

bool SaiQualidadeMortos(db::Query& registro, MortosEm onde)
{
    if (!editando(registro)) return true;
    const bool viagem = onde == MortosEm::Viagem;
    db::Field& codigo = campo(registro, viagem ? "QUALIDADE_MORTOS" : "QUALIDADE_SEQUESTRO");
    db::Field& descricao = campo(registro, viagem ? "DESCRICAO_QUALIDADE_MORTOS" : "DESCRICAO_QUALIDADE_SEQUEST");
    if (codigo.asFloat() == 0) {
        descricao.clear();
        return true;
    }
    // No extra condition here: any carcass quality with this id is accepted.
    const db::Value achado = busca("ORBEX_PEC.QUALIDADE_CARCACA", "DESCRICAO", "ID_QUALIDADE_CARCACA", "", codigo.asFloat());
    if (db::isNull(achado)) {
        ui::showWarning(QStringLiteral("Qualidade não Cadastrada no Sistema!"));
        // Unlike SaiDestinoMortos, the code is kept. It is still not 0, so leaving the edit again
        // repeats the look-up and refuses it again until it is corrected or emptied.
        descricao.clear();
        return false;
    }
    descricao.setValue(achado);
    return true;
}

bool SaiCategoriaComplemento(db::Query& registro)
{
    // There is no edit state test here, unlike in the dead-animal checks.
    db::Field& categoria = campo(registro, "CATEGORIA_COMPLEMENTO");
    db::Field& descricao = campo(registro, "DESCRICAO_CATEGORIA_COMPL");
    if (categoria.asString().trimmed().isEmpty()) {
        descricao.clear();
        return true;
    }
    const db::Value achado = busca("ORBEX_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                   "NOTA_COMPLEMENTO = 1 and ATIVA = 1 ", categoria.asFloat());
    // Stored before the null test on purpose of order: a refused category overwrites the old
    // description with the null result, so the refusal below has only the category left to clear.
    descricao.setValue(achado);
    if (!db::isNull(achado)) return true;
    ui::showWarning(QStringLiteral("Categoria informada não é uma categoria de complemento ou não esta cadastrada ou "
                                   "não está Ativa! "));
    categoria.clear();
    return false;
}

bool SaiOcorrenciaAcerto(db::Query& registro)
{
    const db::Value codigo = campo(registro, "CODIGO_OCORRENCIA_DEV_PFISICA").value();
    // The check runs before anything is written, so a refused occurrence leaves the description as
    // it was. The look-up that follows needs no condition of its own, because the code has already
    // passed.
    if (!ValidarOcorrenciaAcerto(codigo)) return false;
    campo(registro, "DESCRICAO_OCORRENCIA_ACERTO")
        .setValue(busca("ORBEX_PEC.OCORRENCIA", "DESCRICAO", "CODIGO_OCORRENCIA", "",
                        campo(registro, "CODIGO_OCORRENCIA_DEV_PFISICA").asFloat()));
    return true;
}

bool SaiMotivoDesclassificacao(db::Query& registro)
{
    db::Field& sigla = campo(registro, "MOTIVO_DESCLASSIFICA_CANALETA");
    if (sigla.asString().isEmpty()) return true;
    // The sigla is compared as text, not as a number. nvl makes a reason with a null ativo count
    // as active: null becomes 1 and is accepted, while 0 stays 0, finds no row and is refused.
    const db::Value achado =
        busca("ORBEX_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA", "nvl(ativo,1) = 1", sigla.asString());
    if (db::isNull(achado)) {
        ui::showWarning(QStringLiteral("Motivo Desclassificação não encontrado, ou não esta ativo!"));
        sigla.clear();
        return false;
    }
    campo(registro, "DESCRICAO_MOTIVO_DESCLASSIFICA").setValue(achado);
    return true;
}

bool SaiApiClassificacaoAutomatica(db::Query& registro)
{
    // The integration's NOME serves as the description; code 0 and refusals follow the shared
    // steps.
    return saiCodigoAutomatizado(registro, "ID_API_CLASS_AUTO_CARCACA", "DESC_API_CLASS_AUTO_CARCACA",
                                 "ORBEX_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API",
                                 "Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!");
}

bool SaiQualidadePadraoCarcaca(db::Query& registro)
{
    // This searches the same table as SaiQualidadeMortos, but through the shared steps, so here a
    // refused code is cleared together with its description.
    return saiCodigoAutomatizado(registro, "ID_QUALIDADE_CARCACA_IA", "DESCR_QUAL_PADRAO_CARCACA",
                                 "ORBEX_PEC.QUALIDADE_CARCACA", "DESCRICAO", "ID_QUALIDADE_CARCACA",
                                 "Atenção! Qualidade padrão de carcaças não localizada. Por favor verifique!");
}

bool EscolheuClassificacaoAutomatica(db::Query& registro)
{
    // Only the value 2 keeps the integration and quality. It returns before edit(), so choosing it
    // changes nothing else in the record.
    if (campo(registro, "UTILIZA_CLASS_AUTO_CARCACA").asFloat() == 2) return true;
    registro.edit();
    // Codes and descriptions are cleared as pairs; a new column that depends on the choice belongs
    // in this list too.
    for (const char* nome : {"ID_API_CLASS_AUTO_CARCACA", "DESC_API_CLASS_AUTO_CARCACA", "ID_QUALIDADE_CARCACA_IA",
                             "DESCR_QUAL_PADRAO_CARCACA"})
        campo(registro, nome).clear();
    return false;
}

}  // namespace orbex::compra_gado
