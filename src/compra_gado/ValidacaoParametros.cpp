/*
 * Checks the purchase-parameter record just before it is posted and fills the columns derived from
 * others. MainTableBeforePost runs numbered steps in order, and the first one that fails throws
 * db::Abort, so the user deals with one problem per save. The steps read the row through a small
 * wrapper in which an empty number counts as 0, and look codes up with short-lived queries. The
 * editor may be null: moving the focus, changing the page and the steps that depend on the screen
 * are then skipped. The exported lookups only return an answer and leave the refusal to their
 * caller.
 */
#include "ValidacaoParametros.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Dialogs.h"

#include <memory>

namespace orbex::compra_gado {
namespace {

using db::Value;

// Leaves the whole check by exception, so nothing after a call runs and callers need no return. It
// carries no text: the message, any cleared column and any change of focus must come before it.
[[noreturn]] void recusa() { throw db::Abort(); }

// Returns the query prepared but not open, so that the caller can bind the parameters first. The
// caller owns it, and it is released when the check ends, also when recusa throws.
std::unique_ptr<db::Query> consulta(const QStringList& sql)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    return q;
}

// The record being posted, read by column name.
class Registro {
public:
    // Holds only a reference, so it must not outlive the query. Values set or cleared through it
    // go straight into the row about to be posted.
    explicit Registro(db::Query& q) : q_(q) {}
    db::Field& campo(const char* nome) { return q_.fieldByName(QString::fromLatin1(nome)); }
    // Empty: no value (or an empty text).
    bool vazio(const char* nome) { return campo(nome).isNull() || campo(nome).asString().isEmpty(); }
    // Differs from vazio on blanks: a text of two spaces is empty here but filled for vazio.
    bool vazioAparado(const char* nome) { return campo(nome).asString().trimmed().isEmpty(); }
    // A numeric column that is empty counts as 0.
    double numero(const char* nome) { return campo(nome).isNull() ? 0 : campo(nome).asFloat(); }
    // Returned untrimmed. checaRessarcimento trims before it compares, while steps 4 and 16
    // compare the text exactly as it is.
    QString texto(const char* nome) { return campo(nome).asString(); }
    void limpa(const char* nome) { campo(nome).clear(); }
    bool inserindo() const { return q_.state() == db::DataSetState::Insert; }
    db::Query& query() { return q_; }

private:
    db::Query& q_;
};

}  // namespace

// A check that focuses a new control must add its name here: the editor resolves this list once
// while it is built and throws on a name outside it. The list is built on the first call and
// shared from then on.
const QStringList& ControlesFocadosPelaValidacao()
{
    static const QStringList nomes = {
        QStringLiteral("dbLayoutAbate"),          QStringLiteral("DBEdit22"),
        QStringLiteral("DBEdit6"),                QStringLiteral("DBEdit7"),
        QStringLiteral("DBEdit2"),                QStringLiteral("DBEdit29"),
        QStringLiteral("edtPercentualDescontoAbate"), QStringLiteral("edtDiasValidadeOC"),
        QStringLiteral("edtDescricaoCampo"),      QStringLiteral("edtAliquotaFundepec"),
        QStringLiteral("edtTipoImpostoFundepec"), QStringLiteral("edtDescricaoCampoFundeinfra"),
        QStringLiteral("edtAliquotaFundeinfra"),  QStringLiteral("edtTipoImpostoFundeinfra"),
        QStringLiteral("Edt_CodigoEmpresaLocal"), QStringLiteral("Edt_SequencialEspecieTitulo"),
        QStringLiteral("Edt_CodigoContaContabil"), QStringLiteral("Edt_IdEspecieCobranca"),
        QStringLiteral("Edt_CodigoBanco"),        QStringLiteral("Edt_SequencialContaCorrente"),
        QStringLiteral("Edt_Moeda"),              QStringLiteral("SpE_DiaVencimento")};
    return nomes;
}

namespace {

// With no editor, or a control that cannot take the focus, the refusal simply goes on without
// moving it.
void foca(EditorDaValidacao* editor, const QString& controle)
{
    if (editor && editor->podeFocar(controle)) editor->foca(controle);
}

// Step 1: the TFSA occurrence must deduct from the settlement.
void checaOcorrenciaTfsa(Registro& r)
{
    auto q = consulta({QStringLiteral(" Select p.codigo_ocorrencia, p.deduzir_acerto From ORBEX_PEC.OCORRENCIA p "
                                      "where p.CODIGO_OCORRENCIA = :codigo_ocorrencia ")});
    // The value is bound as it is, null included; a null code equals nothing in SQL and finds no
    // row.
    q->paramByName(QStringLiteral("codigo_ocorrencia")).setValue(r.campo("TFSA_CODIGO_OCORRENCIA").value());
    q->open();
    // Only an occurrence that is found and has 0 in DEDUZIR_ACERTO is refused; without a row the
    // step passes. Whether a code must be given at all is decided in step 8, for records that use
    // TFSA.
    if (!q->isEmpty() && q->fieldByName(QStringLiteral("DEDUZIR_ACERTO")).asFloat() == 0) {
        ui::showWarning(QStringLiteral("Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"));
        recusa();
    }
}

// Steps 2 and 3: a label layout in use must be active.
void checaLayoutAtivo(Registro& r, const char* coluna, const QString& controle, EditorDaValidacao* editor)
{
    // An empty column means no layout is in use and passes without a lookup. For a filled one, any
    // answer other than 0 counts as active.
    if (r.vazio(coluna) || host::LayoutExportacaoAtivo(r.numero(coluna)) != 0) return;
    ui::showError(QStringLiteral("O Layout (") + r.texto(coluna) + QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    // The focus has to move before recusa, because that call does not return.
    foca(editor, controle);
    recusa();
}

// Step 11: an account of the unified chart valid for the company.
void checaEmpenho(Registro& r, const char* coluna, const QString& mensagem)
{
    // The account must be active, of financial type 1, without child accounts, and belong to the
    // company or to a company that has it as a branch. For example, if FILIAL lists company 5 as a
    // branch of company 1, a record of company 5 may use accounts of either. The two tables are
    // joined by account code, so an account present in only one of them is refused.
    auto q = consulta({QStringLiteral(
        "SELECT /*PRG# 6101*/ E.CODIGO_EMPENHO FROM ORBEX_GER.EMPENHO E, ORBEX_FIS.CONTA_CONTABIL CC "
        "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA AND "
        "((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM ORBEX_FIS.FILIAL E "
        "WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND "
        "ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(r.numero("CODIGO_EMPRESA"));
    // An empty column matches no row and is therefore refused, so callers must guard a column that
    // is allowed to be empty.
    q->paramByName(QStringLiteral("CODIGO_EMPENHO")).setValue(r.campo(coluna).value());
    q->open();
    if (q->isEmpty()) {
        ui::showError(mensagem);
        recusa();
    }
}

// Steps 19 and 30 to 32: a withholding tax type must exist, be of entry notes and not be one
// of the note's own taxes (codes 1 to 4). Refusing clears the column.
void checaTipoImposto(Registro& r, const char* coluna, const QString& nome)
{
    auto q = consulta({QStringLiteral("SELECT /*PRG #6101*/ t.codigo_tipo_imposto, t.entrada, t.descricao FROM "
                                      "orbex_fis.tipo_imposto t WHERE t.codigo_tipo_imposto = :codigo_tipo_imposto")});
    q->paramByName(QStringLiteral("codigo_tipo_imposto")).setAsFloat(r.numero(coluna));
    q->open();
    // Stays empty when the code passes. The missing row is tested first, because ENTRADA can be
    // read only from a row that was found; the first reason that applies is the one shown.
    QString mensagem;
    // The last test refuses the whole numbers 1 to 4 only: 3 is refused even when it is registered
    // for entry, while 5 passes. The comparison with int(codigo) keeps a fraction such as 2.5 out
    // of that range.
    const double codigo = r.numero(coluna);
    if (q->isEmpty()) mensagem = QStringLiteral("Tipo Imposto ") + nome + QStringLiteral(" não cadastrado !");
    else if (q->fieldByName(QStringLiteral("ENTRADA")).asFloat() == 0)
        mensagem = QStringLiteral("Tipo Imposto ") + nome + QStringLiteral(" não é do tipo entrada !");
    else if (codigo >= 1 && codigo <= 4 && codigo == int(codigo)) mensagem = QStringLiteral("Tipo Imposto inválido !");
    if (mensagem.isEmpty()) return;
    ui::showError(mensagem);
    // The row being edited keeps the column empty after the refusal. On the next save the tax type
    // counts as not set, and its step is skipped unless the user enters another code.
    r.limpa(coluna);
    recusa();
}

// A tax type that must differ from another one that is set; refusing clears `coluna`.
void checaDiferente(Registro& r, const char* coluna, const char* outra, const QString& mensagem)
{
    // An empty other column cannot clash. Without that test two unset columns would both read as 0
    // and look equal. With 12 in both columns the save is refused; with 12 against an empty column
    // it passes.
    if (r.vazio(outra) || r.numero(coluna) != r.numero(outra)) return;
    ui::showError(mensagem);
    r.limpa(coluna);
    recusa();
}

// Steps 27 and 28: the fields a fund needs, each with its message and control.
struct Exigido {
    const char* coluna;
    // Decoded with fromUtf8 because the text carries accents. The column and control names go
    // through fromLatin1 and must stay plain ASCII.
    const char* mensagem;
    const char* controle;
};
// The order of the list is the order of the complaints, and only the first empty field is
// reported. Emptiness is judged by vazio, so a rate of 0 counts as filled.
void checaExigidos(Registro& r, std::initializer_list<Exigido> exigidos, EditorDaValidacao* editor)
{
    for (const Exigido& e : exigidos) {
        if (!r.vazio(e.coluna)) continue;
        ui::showInformation(QString::fromUtf8(e.mensagem));
        foca(editor, QString::fromLatin1(e.controle));
        recusa();
    }
}

// Only mode 2 works with an API. In any other mode the code and its description are wiped, so the
// record keeps no leftover choice from an earlier setting. In mode 2 the description is taken
// again from the registered name at each save, replacing whatever the column held.
void checaClassificacaoAutomatica(Registro& r)
{
    if (r.numero("UTILIZA_CLASS_AUTO_CARCACA") != 2) {
        r.limpa("ID_API_CLASS_AUTO_CARCACA");
        r.limpa("DESC_API_CLASS_AUTO_CARCACA");
        return;
    }
    // An empty code and an explicit 0 are treated alike. Both columns are cleared before refusing,
    // so no description stays beside a missing code.
    if (r.numero("ID_API_CLASS_AUTO_CARCACA") == 0) {
        ui::showError(QStringLiteral(
            "Atenção! É obrigatório informar a Api de Classificação Automatizada de Carcaças. Por favor verifique!"));
        r.limpa("ID_API_CLASS_AUTO_CARCACA");
        r.limpa("DESC_API_CLASS_AUTO_CARCACA");
        recusa();
    }
    auto q = consulta({QStringLiteral(
        "SELECT I.NOME FROM ORBEX_MAT.INTEGRACAO_API I WHERE I.ID_INTEGRACAO_API = :ID_INTEGRACAO_API")});
    q->paramByName(QStringLiteral("ID_INTEGRACAO_API")).setAsFloat(r.numero("ID_API_CLASS_AUTO_CARCACA"));
    q->open();
    if (q->isEmpty()) {
        ui::showError(QStringLiteral("Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!"));
        // The unknown code itself is kept for the user to correct; only the description, which no
        // longer belongs to anything, is removed.
        r.limpa("DESC_API_CLASS_AUTO_CARCACA");
        recusa();
    }
    r.campo("DESC_API_CLASS_AUTO_CARCACA").setValue(q->fieldByName(QStringLiteral("NOME")).value());
}

void checaRessarcimento(Registro& r, EditorDaValidacao* editor)
{
    // Only "N" switches the reimbursement off. An empty column or any other value runs all the
    // checks below.
    if (r.texto("RESSARCIMENTO_AUTOMATICO").trimmed() == QStringLiteral("N")) return;
    // Shared refusal for the required fields. The reimbursement page is shown before the focus is
    // asked for, because a control on a hidden page is not focusable and foca would then do
    // nothing.
    auto falta = [&](bool faltando, const char* mensagem, const char* controle) {
        if (!faltando) return;
        ui::showInformation(QString::fromUtf8(mensagem));
        if (editor) editor->mostraPaginaRessarcimento();
        foca(editor, QString::fromLatin1(controle));
        recusa();
    };
    // Bank and current account are required only for the species type "CO". For those two a 0 is
    // treated as missing, just like an empty column.
    const bool cobranca = r.texto("TIPO_ESPECIE_COBRANCA").trimmed() == QStringLiteral("CO");
    falta(r.vazioAparado("CODIGO_EMPRESA_LOCAL"), "É necessário informar a Empresa Local do Ressarcimento!",
          "Edt_CodigoEmpresaLocal");
    falta(r.vazioAparado("CODIGO_ESPECIE_RESSARCIMENTO"), "É necessário informar a Espécie do Ressarcimento!",
          "Edt_SequencialEspecieTitulo");
    falta(r.vazioAparado("CONTA_CONTABIL"), "É necessário informar a Conta Contábil do Ressarcimento!",
          "Edt_CodigoContaContabil");
    falta(r.vazioAparado("ID_ESPECIE_COBRANCA"), "É necessário informar a Espécie Cobrança do Ressarcimento!",
          "Edt_IdEspecieCobranca");
    falta(cobranca && r.numero("CODIGO_BANCO") == 0, "É necessário informar o Banco do Ressarcimento!", "Edt_CodigoBanco");
    falta(cobranca && r.numero("NUMERO_CONTA_CORRENTE") == 0, "É necessário informar a Conta Corrente do Ressarcimento!",
          "Edt_SequencialContaCorrente");
    falta(r.vazioAparado("CODIGO_INDICE"), "É necessário informar a Moeda do Ressarcimento!", "Edt_Moeda");
    // The only field of this group with a default: a blank prefix is filled in instead of refused.
    // This happens before the due-day check, so the prefix may already be set when that check
    // refuses.
    if (r.vazioAparado("PREFIXO_DOCUMENTO")) r.campo("PREFIXO_DOCUMENTO").setValue(QStringLiteral("RESSARCIMENTO /"));
    // Goes through numero, so an explicit 0 is refused like an empty column.
    falta(r.numero("DIAS_VENCIMENTO") == 0, "É necessário informar o Dia Vencimento do Ressarcimento!", "SpE_DiaVencimento");
}

}  // namespace

// Answers true when the company has no nature-of-operation row for the category, so the category
// is free to use here. Otherwise it shows `rotulo` with the fixed text, and `local` after a line
// break to tell the user where the field is, and answers false.
bool ValidarCategoriaNaturezaOperacao(double categoria, double empresa, const QString& local, const QString& rotulo)
{
    auto q = consulta({QStringLiteral(
        "SELECT /*PRG #6101*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, PNO.SEQUENCIAL_CATEGORIA_ENTRADA "
        "FROM ORBEX_PEC.PARAMETROS_NATUREZA_OPERACAO PNO WHERE PNO.SEQUENCIAL_CATEGORIA_ENTRADA = "
        ":SEQUENCIAL_CATEGORIA_ENTRADA AND PNO.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    // Numbers travel as numbers: this server compares a number column with a number only.
    q->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).setAsFloat(categoria);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    q->open();
    if (q->isEmpty()) return true;
    ui::showError(rotulo +
                  QStringLiteral(" Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique") +
                  QLatin1Char('\r') + local);
    return false;
}

// An unregistered category counts as inactive, the same as one with 0 in ATIVA. It shows no
// message, so the caller has to word the refusal.
bool CategoriaInativa(double categoria)
{
    auto q = consulta({QStringLiteral("select ativa from orbex_mat.categoria_nota_entrada where "
                                      "sequencial_categoria_entrada = :sequencial_categoria_entrada")});
    q->setObjectName(QStringLiteral("Q_validaCategoriaAtiva"));
    q->paramByName(QStringLiteral("sequencial_categoria_entrada")).setAsFloat(categoria);
    q->open();
    return q->isEmpty() || q->fieldByName(QStringLiteral("ATIVA")).asFloat() == 0;
}

// Asks three things in turn, each with its own warning: whether a code was given, whether it is
// registered and whether its type is "D". A false result means the user has already been told, so
// the caller only has to refuse.
bool ValidarOcorrenciaAcerto(const db::Value& codigo)
{
    const QString titulo = QStringLiteral("Atenção");
    // Null, an empty text and 0 all count as not given, so none of them reaches the lookup.
    if (db::isNull(codigo) || codigo.toString().isEmpty() || codigo.toDouble() == 0) {
        ui::showWarning(QStringLiteral("Ocorrência Acerto não informada!"), titulo);
        return false;
    }
    auto q = consulta({QStringLiteral(" select tipo from orbex_pec.ocorrencia where codigo_ocorrencia = :codigo_ocorrencia ")});
    q->paramByName(QStringLiteral("codigo_ocorrencia")).setValue(codigo);
    q->open();
    if (q->isEmpty()) {
        ui::showWarning(QStringLiteral("Ocorrência não cadastrada!"), titulo);
        return false;
    }
    // Compared exactly, without trimming: any type other than "D" is refused, an empty one
    // included.
    if (q->fieldByName(QStringLiteral("TIPO")).asString() != QStringLiteral("D")) {
        ui::showWarning(QStringLiteral("Ocorrência não permitida! Informe apenas ocorrências do tipo Débito"), titulo);
        return false;
    }
    return true;
}

// The step order is part of the behaviour, because the first failure hides the later ones. Steps
// 13, 16, 33 and 34 also write into the row, and some refusals clear a column, so a refused save
// can still leave the record changed on screen. With a null editor, steps 11, 18 and 25 are
// skipped.
void MainTableBeforePost(db::Query& mainTable, EditorDaValidacao* editor)
{
    Registro r(mainTable);
    // aviso and erro differ only in the kind of dialog. Neither returns, so the code after a call
    // can rely on its condition being false.
    auto aviso = [](const char* texto) {
        ui::showWarning(QString::fromUtf8(texto));
        recusa();
    };
    auto erro = [](const char* texto) {
        ui::showError(QString::fromUtf8(texto));
        recusa();
    };

    checaOcorrenciaTfsa(r);                                                                     // 1
    checaLayoutAtivo(r, "ID_LAYOUT_ETQ_ABATE", QStringLiteral("dbLayoutAbate"), editor);        // 2
    checaLayoutAtivo(r, "LAYOUT_ETIQUETA_CLASSIFICACAO", QStringLiteral("DBEdit22"), editor);   // 3
    if (r.numero("UTILIZA_DESCLASSIFICACAO_BANDA") == 1 && r.texto("METODO_IDENTIFICA_ANIMAL_ABATE") == "C")  // 4
        aviso("Atenção! Quando o Método de Identificação do animal na Rastreabilidade é por \"Crahá\", não é "
              "possível utilizar o \"Controle Desclassificação por Banda\"!");
    // Either fund may be on alone, and both may be off. Past this step at most one of the two is
    // 1, so at most one of steps 27 and 28 has fields to check.
    if (r.numero("DESCONTAR_FUNDEPEC") == 1 && r.numero("DESCONTAR_FUNDEINFRA") == 1)           // 5
        aviso("Atenção! Não pode ativar a geração do Fundepec e Fundeinfra ao mesmo tempo. Desative uma opção!.");
    if (r.numero("UTILIZA_WORKFLOW_PRECO_ACERTO") == 1 && r.vazio("FORMA_CONTROLE_WORKFLOW_ACERTO"))  // 6
        aviso("Atenção! Informe a Forma de Controle de Alteração de Preços no Acerto - Aba Faturamento");
    // An empty tolerance reads as 0 and is refused like an explicit 0, but only while the option
    // is on.
    if (r.numero("UTILIZA_TOLERANCIA_DESCL_IDADE") == 1 && r.numero("TOLERANCIA_MES") == 0)     // 7
        aviso("Atenção! Informe a Tolerância para Desclassificação por Idade - Aba Abate - Rastreabilidade - "
              "Ponto de Controle - Ponto de Controle #1");
    // The occurrence and the currency are required only while TFSA is in use; with the option off
    // both may stay empty.
    if (r.numero("TFSA_UTILIZA") == 1) {                                                        // 8
        if (r.vazio("TFSA_CODIGO_OCORRENCIA"))
            aviso("Atenção! Informe o Código da Ocorrência TFSA no Acerto - Aba Faturamento / TFSA");
        if (r.vazio("TFSA_CODIGO_INDICE"))
            aviso("Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA");
    }
    if (r.vazio("LOCAL_RECEBIMENTO_ANIMAIS"))                                                   // 9
        aviso("Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala.");
    // size() counts characters, blanks included: "Sede" has 4 and is refused, "Curral" has 6 and
    // passes.
    if (r.texto("LOCAL_RECEBIMENTO_ANIMAIS").size() < 5)
        aviso("Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 caracteres.");
    {                                                                                           // 10
        // The category is checked only on a new record or when its code has changed. A record that
        // still holds 12, with 12 as the old value, can be saved for other changes even if
        // category 12 has since been deactivated. Comparing as text also covers a column that was
        // empty before.
        db::Field& devolucao = r.campo("CATEGORIA_DEVOLUCAO_SAIDA");
        const bool mudou = r.inserindo() || devolucao.value().toString() != devolucao.oldValue().toString();
        // An empty category is passed on as 0, since numero turns null into 0.
        if (mudou && !host::CategoriaPedidoAtiva(r.numero("CATEGORIA_DEVOLUCAO_SAIDA"))) recusa();
    }
    // Applies only with the unified chart. The transfer account may stay empty, hence its own
    // guard; the other three are passed on unguarded, so in this mode each must hold a valid
    // account.
    if (editor && editor->UsaPlanoContasUnificado()) {                                          // 11
        checaEmpenho(r, "EMPENHO_FUNRURAL",
                     QStringLiteral("Conta Contábil Funrural inválida, não pertencente á empresa ou não visível no "
                                    "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
        if (!r.vazio("EMPENHO_TRANSFERENCIA"))
            checaEmpenho(r, "EMPENHO_TRANSFERENCIA",
                         QStringLiteral("Conta Contábil Transferência inválida, não pertencente a empresa ou não visível "
                                        "no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
        checaEmpenho(r, "EMPENHO_ADIANTAMENTO",
                     QStringLiteral("Conta Contábil Compra inválida, não pertencente á empresa ou não visível no Módulo "
                                    "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
        checaEmpenho(r, "EMPENHO_ADIANTAMENTO_ICMS",
                     QStringLiteral("Conta Contábil Adiantamento ICMS inválida, não pertencente á empresa ou não visível "
                                    "no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
    }
    // The function has already shown its warning, so a false answer leads straight to the refusal.
    if (r.numero("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1 &&                                        // 12
        !ValidarOcorrenciaAcerto(r.campo("CODIGO_OCORRENCIA_DEV_PFISICA").value()))
        recusa();
    // The sequential is derived from the group code: it is emptied together with the code, and
    // looked up again at each save whether or not the code has changed.
    if (r.vazio("CODIGO_GRUPO_ICMS")) {                                                         // 13
        r.limpa("SEQUENCIAL_GRUPO_ICMS");
    } else {
        auto q = consulta({QStringLiteral("SELECT /*PRG# 1733*/ sequencial_grupo_icms SEQUENCIAL FROM "
                                          "ORBEX_VEN.Grupo_Icms WHERE (Codigo_Grupo_Icms = :cod_grupo_icms)")});
        q->paramByName(QStringLiteral("cod_grupo_icms")).setAsInteger(r.campo("CODIGO_GRUPO_ICMS").asInteger());
        q->open();
        if (!q->isEmpty()) r.campo("SEQUENCIAL_GRUPO_ICMS").setValue(q->fieldByName(QStringLiteral("SEQUENCIAL")).value());
    }
    if (r.numero("UTILIZA_END_CLASS_FINAL") == 1 && r.vazio("CODIGO_ALMOXARIFADO_PADRAO"))     // 14
        erro("Como Utiliza Endereçamento na Classificação Final, o Almoxarifado Padrão deve ser preenchido! ");
    // Only presence is tested, through vazio, so a limit or index of 0 counts as filled. Using
    // numero here would refuse it.
    if (r.numero("UTILIZA_BONIFICACAO_RCM") == 1) {                                             // 15
        if (r.vazio("RCM_MINIMO")) erro("É necessário informar um valor para o RCM Mínimo! ");
        if (r.vazio("RCM_MAXIMO")) erro("É necessário informar um valor para o RCM Máximo! ");
        if (r.vazio("INDICE_BONIFICACAO_MIN")) erro("É necessário informar uma aliquota para o Índice de Bonificação Mínimo! ");
        if (r.vazio("INDICE_BONIFICACAO_MAX")) erro("É necessário informar uma aliquota para o Índice de Bonificação Máximo! ");
    }
    {                                                                                           // 16
        // The stored code is derived from the description: "Única" gives UN, "Traseiro/Dianteiro"
        // gives TD and "Traseiro/PA/Dianteiro" gives TP. The match is exact, accents and capitals
        // included, and an empty description is refused as well. A new form needs a branch here
        // and a line in the warning.
        const QString forma = r.texto("DESCRICAO_FORMA_IMPRESSAO_ETQ");
        if (forma == QStringLiteral("Única")) r.campo("FORMA_IMPRESSAO_ETIQUETA").setValue(QStringLiteral("UN"));
        else if (forma == QStringLiteral("Traseiro/Dianteiro")) r.campo("FORMA_IMPRESSAO_ETIQUETA").setValue(QStringLiteral("TD"));
        else if (forma == QStringLiteral("Traseiro/PA/Dianteiro")) r.campo("FORMA_IMPRESSAO_ETIQUETA").setValue(QStringLiteral("TP"));
        else {
            ui::showWarning(QStringLiteral("O campo \"Forma de Impressão Etiqueta\" deve conter algum dos seguintes valores:") +
                                QStringLiteral("\r-> Única\r\n-> Traseiro/Dianteiro\r-> Traseiro/PA/Dianteiro"),
                            QStringLiteral(".:: Advertência ::."));
            recusa();
        }
    }
    struct CategoriaNatureza {                                                                  // 17
        const char* coluna;
        const char* rotulo;
        const char* local;
    };
    // Each of the three categories must be absent from the company's nature-of-operation table.
    // They are tried in this order, and the first clash ends the save with the message already
    // shown. An empty category is looked up as 0.
    for (const CategoriaNatureza& c :
         {CategoriaNatureza{"CATEGORIA_A_PRAZO", "Categoria A Prazo",
                            "Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - Campo A Prazo. "},
          CategoriaNatureza{"CATEGORIA_A_VISTA", "Categoria A Vista",
                            "Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - A Vista. "},
          CategoriaNatureza{"CATEGORIA_DEVOLUCAO_ENTRADA", "Categoria de Devolução",
                            "Na Aba Faturamento -  Natureza da Operação / Categoria - Devolução - Grupo Categoria - NF Entrada. "}}) {
        if (!ValidarCategoriaNaturezaOperacao(r.numero(c.coluna), r.numero("CODIGO_EMPRESA"), QString::fromUtf8(c.local),
                                              QString::fromUtf8(c.rotulo)))
            recusa();
    }
    struct CategoriaAtiva {                                                                     // 18
        const char* coluna;
        const char* controle;
        const char* mensagem;
    };
    for (const CategoriaAtiva& c :
         {CategoriaAtiva{"CATEGORIA_A_PRAZO", "DBEdit6", "Categoria a Prazo informada não está ativa! "},
          CategoriaAtiva{"CATEGORIA_A_VISTA", "DBEdit7", "Categoria a Vista informada não está ativa! "},
          CategoriaAtiva{"CATEGORIA_COMPLEMENTO", "DBEdit2", "Categoria de Complemento informada não está ativa! "},
          CategoriaAtiva{"CATEGORIA_DEVOLUCAO_ENTRADA", "DBEdit29", "Categoria de Devolução de Entrada informada não está ativa! "}}) {
        // Only while its edit can take the focus, as the screen shows it.
        const QString controle = QString::fromLatin1(c.controle);
        // The tests go from cheap to costly, so the database is asked only about a filled category
        // whose edit can take the focus. While the category page is hidden, podeFocar is false and
        // that category is passed over without a query.
        if (r.vazio(c.coluna) || !editor || !editor->podeFocar(controle) || !CategoriaInativa(r.numero(c.coluna))) continue;
        ui::showError(QString::fromUtf8(c.mensagem));
        editor->foca(controle);
        recusa();
    }
    // Checked ahead of the other tax types because steps 30 to 32 compare theirs with this one.
    if (!r.vazio("TIPO_IMPOSTO_FUNRURAL")) checaTipoImposto(r, "TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Funrural/Descontos"));  // 19
    if (!r.vazio("UNIDADE_MEDIDA_NOTA_ENTRADA")) {                                              // 20
        auto q = consulta({QStringLiteral(" select visivel_faturamento_entrada from orbex_mat.unidade_medida u where "
                                          "codigo_unidade_medida = :codigo_unidade_medida ")});
        q->paramByName(QStringLiteral("codigo_unidade_medida")).setAsString(r.texto("UNIDADE_MEDIDA_NOTA_ENTRADA"));
        q->open();
        if (q->isEmpty()) aviso("Atenção Unidade de Medida Nota Entrada não cadastrada!");
        // Read by position: the visibility flag is the single selected column, and 0 means the
        // unit may not be used on entry notes.
        if (q->field(0).asFloat() == 0)
            aviso("Atenção Unidade de Medida não permitida para o Faturamento de Entrada de Matéria Prima!");
    }
    if (r.numero("UTILIZA_DESCONTO_DEFAULT_PRECO") == 1 && r.numero("PERC_DESCONTO_ACERTO_PRECO") == 0) {  // 21
        // aviso cannot be used here: it throws at once, and the focus has to move between the
        // message and the refusal. Step 22 follows the same pattern.
        ui::showWarning(QStringLiteral("É Necessário Informar um Percentual de Desconto para o Acerto!"));
        foca(editor, QStringLiteral("edtPercentualDescontoAbate"));
        recusa();
    }
    if (r.numero("UTILIZA_VALIDADE_OC") == 1 && r.numero("DIAS_VALIDADE_OC") == 0) {            // 22
        ui::showWarning(QStringLiteral("É Necessário Informar uma quantidade de dias para Validade!"));
        foca(editor, QStringLiteral("edtDiasValidadeOC"));
        recusa();
    }
    {                                                                                           // 23
        // Adding the flags counts the ticked summaries, which holds as long as each column is 0, 1
        // or empty. For example 1 + 1 + 0 + 1 + 0 = 3 passes, while 5 and 0 are refused.
        const double resumos = r.numero("EXIBIR_RESUMO_ABATE_DESTINO") + r.numero("EXIBIR_RESUMO_ABATE_SEXO") +
                               r.numero("EXIBIR_RESUMO_ABATE_PESO") + r.numero("EXIBIR_RESUMO_ABATE_ESPECIE") +
                               r.numero("EXIBIR_RESUMO_ABATE_CLASSIF");
        if (resumos == 5)
            aviso("Não é Permitido marcar os Cinco resumos para o Abate, devido ao Posicionamento de Tela, Marque no "
                  "Máximo Quatro!");
        if (resumos == 0) aviso("É Necessário Marcar ao Menos um Resumo de Abate!");
    }
    if (r.numero("RENDIMENTO_PADRAO_CARCACA") < 0)                                              // 24
        aviso("ATENÇÃO! O Redinmento Padrão da Carcaça deverá ser maior que 0 (Zero). Por favor verique.");
    // A refusal in steps 1 to 24 leaves the pending TFSA row alone. Steps 26 to 34 can still
    // refuse after this call, so a saved TFSA row does not mean that the record was accepted.
    if (editor) editor->gravaTfsaPendente();                                                    // 25
    // The destinations and qualities for dead and for seized animals are required together; one
    // missing value out of the four is enough, and the single message does not say which.
    if (r.numero("INFORMAR_ANIMAIS_MORTOS") == 1 &&                                             // 26
        (r.vazio("TIPIFICACAO_MORTOS") || r.vazio("QUALIDADE_MORTOS") || r.vazio("TIPIFICACAO_SEQUESTRO") ||
         r.vazio("QUALIDADE_SEQUESTRO")))
        aviso("Operação não permitida! Foi marcado o campo Informar Animais Mortos no Acerto e não foram informados "
              "todos os dados referentes ao Destino e a Qualidade. Por favor verifique.");
    if (r.numero("DESCONTAR_FUNDEPEC") == 1)                                                    // 27
        checaExigidos(r,
                      {{"DESCRICAO_CAMPO_FUNDEPEC", "É necessário informar a Descrição do Campo Fundepec!", "edtDescricaoCampo"},
                       {"ALIQUOTA_FUNDEPEC", "É necessário informar a Alíquota Fundepec!", "edtAliquotaFundepec"},
                       {"TIPO_IMPOSTO_FUNDEPEC", "É necessário informar o Tipo Imposto Fundepec!", "edtTipoImpostoFundepec"}},
                      editor);
    if (r.numero("DESCONTAR_FUNDEINFRA") == 1)                                                  // 28
        checaExigidos(r,
                      {{"DESCRICAO_CAMPO_FUNDEINFRA", "É necessário informar a Descrição do Campo Fundeinfra!",
                        "edtDescricaoCampoFundeinfra"},
                       {"ALIQUOTA_FUNDEINFRA", "É necessário informar a Alíquota Fundeinfra!", "edtAliquotaFundeinfra"},
                       {"TIPO_IMPOSTO_FUNDEINFRA", "É necessário informar o Tipo Imposto Fundeinfra!", "edtTipoImpostoFundeinfra"}},
                      editor);
    // The two values are compared exactly, with no tolerance: 1.5 against a total of 1.5 passes,
    // 1.5 against 1.48 does not. Empty counts as 0, so a record with neither value passes, and one
    // with only a non-zero percentage is refused.
    if (r.numero("FUNRURAL_PESSOA_FISICA") != r.numero("FUNRURAL_PF_TOTAL"))                   // 29
        aviso("Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da Composição da "
              "Alíquota - Aba Faturamento - Funrural - Composição Alíquota");
    if (r.numero("FUNRURAL_PESSOA_JURIDICA") != r.numero("FUNRURAL_PJ_TOTAL"))
        aviso("Atenção! O Percetual do Funrural Pessoa Jurídica esta diferente do Total de Percentual da Composição da "
              "Alíquota - Aba Faturamento - Funrural - Composição Alíquota");
    // Each tax type is compared only with types checked before it, and a clash clears the later
    // one. If this column and the Funrural type both hold 9, this column is emptied and the
    // Funrural type stays.
    if (!r.vazio("TIPO_IMPOSTO_CONTRIBUICAO_PREV")) {                                           // 30
        checaTipoImposto(r, "TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Contribuição Previdenciária"));
        checaDiferente(r, "TIPO_IMPOSTO_CONTRIBUICAO_PREV", "TIPO_IMPOSTO_FUNRURAL",
                       QStringLiteral("Tipo Imposto Contribuição Previdenciária não pode ser Igual ao Tipo Imposto "
                                      "Funrural! Por favor Verique."));
    }
    // The existence check runs before the comparisons, so a code that is both unregistered and
    // repeated is reported as not registered.
    if (!r.vazio("TIPO_IMPOSTO_GILRAT")) {                                                      // 31
        checaTipoImposto(r, "TIPO_IMPOSTO_GILRAT", QStringLiteral("GILRAT"));
        checaDiferente(r, "TIPO_IMPOSTO_GILRAT", "TIPO_IMPOSTO_CONTRIBUICAO_PREV",
                       QStringLiteral("Tipo Imposto GILRAT não pode ser igual ao Tipo Imposto Contribuição "
                                      "Previdenciária! Por favor Verifique."));
        checaDiferente(r, "TIPO_IMPOSTO_GILRAT", "TIPO_IMPOSTO_FUNRURAL",
                       QStringLiteral("Tipo Imposto GILRAT não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique."));
    }
    // An unset GILRAT or Funrural type is passed over in its comparison, so a record with only the
    // SENAR type needs nothing more than a valid code.
    if (!r.vazio("TIPO_IMPOSTO_SENAR")) {                                                       // 32
        checaTipoImposto(r, "TIPO_IMPOSTO_SENAR", QStringLiteral("SENAR"));
        checaDiferente(r, "TIPO_IMPOSTO_SENAR", "TIPO_IMPOSTO_GILRAT",
                       QStringLiteral("Tipo Imposto SENAR não pode ser igual ao Tipo Imposto GILRAT! Por favor Verifique."));
        checaDiferente(r, "TIPO_IMPOSTO_SENAR", "TIPO_IMPOSTO_FUNRURAL",
                       QStringLiteral("Tipo Imposto SENAR não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique."));
    }
    // Writes as well as checks: even without a refusal it may clear or replace the API columns, so
    // those columns are final only after this step.
    checaClassificacaoAutomatica(r);                                                            // 33
    // Runs last, so the reimbursement page is brought to the front only when no earlier step had
    // anything to refuse.
    checaRessarcimento(r, editor);                                                              // 34
}

}  // namespace orbex::compra_gado
