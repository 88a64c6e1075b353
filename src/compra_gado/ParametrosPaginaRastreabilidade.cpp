// Page "Rastreabilidade" of the parameter editor: general traceability options, the control
// points ("Ponto Controle #1", "Classificação Final"), the European Union habilitation and
// the frame pnlGradeParametrosSumario that the pre-summary grid takes.
#include "ParametrosControles.h"
#include "ParametrosSaidasCampos.h"
#include "ParametrosRastreabilidade.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "ui/DBMemo.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::compra_gado {
namespace {

using namespace controles;
using ui::FieldKind;
using ui::FieldRow;

// Label layouts of the record's company; `ativos` keeps only the active ones.
CampoCodificado layoutEtiqueta(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                               const QString& descricao, bool ativos)
{
    // The %1 is filled with "ATIVO = 1 AND " or with nothing. With ativos true the clause reads
    // WHERE ATIVO = 1 AND CODIGO_EMPRESA = :CODIGO_EMPRESA, and with false only the company test
    // is left. The AND and its trailing space belong to the inserted part, so both forms stay
    // valid SQL. The company remains a bind parameter that must be supplied when the query runs.
    CampoCodificado c = codificado(
        edit, coluna, botao, rotulo, descricao,
        QStringLiteral("SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" FROM ORBEX_VEN.LAYOUT_EXP WHERE %1"
                       "CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .arg(ativos ? QStringLiteral("ATIVO = 1 AND ") : QString()),
        QStringLiteral("ORBEX_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_LAYOUT_EXP"));
    // The same two settings that contendo() applies; keep them in step so all these searches open
    // alike. Column 2 is the description in the query above.
    c.operador = OperadorPesquisa::Contendo;
    c.colunaPadrao = 2;
    return c;
}

// Takes the field by value and returns the changed copy, so it can wrap a codificado call inside a
// braced list. Use it only with queries whose second column is the text to search by, as in the
// reason, API and quality lists below.
CampoCodificado contendo(CampoCodificado c)
{
    c.operador = OperadorPesquisa::Contendo;
    c.colunaPadrao = 2;
    return c;
}

// The integration edits: F3 checks the typed code rather than searching.
CampoCodificado verificaComF3(CampoCodificado c, std::function<bool(db::Query&)> regra)
{
    // The flag sends F3 to the field's rule, so flag and rule are set in one step: the flag alone
    // would leave F3 with nothing to run.
    c.f3RodaSaida = true;
    c.valida = std::move(regra);
    return c;
}

// F3 only while the button is shown and enabled.
CampoCodificado f3ComBotaoAtivo(CampoCodificado c)
{
    // A button can be enabled while hidden, or visible while disabled, so each state has its own
    // flag and both are needed.
    c.f3SoHabilitado = true;
    c.f3SoVisivel = true;
    return c;
}

// Attaches a rule and leaves F3 as it was, which is the difference from verificaComF3. A rule set
// earlier on the same field is replaced. It exists for fields such as those from layoutEtiqueta,
// which takes no rule among its arguments.
CampoCodificado comRegra(CampoCodificado c, std::function<bool(db::Query&)> regra)
{
    c.valida = std::move(regra);
    return c;
}

}  // namespace

// Builds the page from the outside in: the outer tabs, then the fields of each tab, with a second
// set of tabs inside "Ponto de Controle". Plain fields and coded fields are added by different
// calls, so one tab often takes several alternating calls to get the screen order right.
// tbRastreabilidade and campos_ must exist beforehand, and a second run would add everything
// twice.
void TF_ParametrosCompraGadoDetalhe::criaPaginaRastreabilidade()
{
    // Without a Lista the page is still built, with a null source given to the controls. The
    // source for the control points below is obtained separately and does not depend on it.
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;
    // Feeds the choices of cmbPontoControle, much further down. The query must return
    // PONTO_CONTROLE and DESCRICAO, because the lookup there refers to both by name.
    db::DataSource* pontos = lista(this, QStringLiteral("Q_PontoDesclassificacao"), SQL_PontoDesclassificacao);

    QTabWidget* abas = paginas(tbRastreabilidade, QStringLiteral("pgcRastreabilidade"));

    QWidget* gerais = ui::addPage(abas, QStringLiteral("TabSheet9"), QStringLiteral("Dados Gerais"));
    // The memo is written as a bare row of name, caption, column and kind, while the other rows
    // come from the marca and texto helpers. The rows appear in the order given here.
    ui::addFields(gerais, fonte,
                  {marca(QStringLiteral("chkObrigatorioDataAbateTendal"),
                         QStringLiteral("Obrigatório informar Data do Abate na produção Tendal"),
                         QStringLiteral("OBRIGATORIO_DATA_ABATE_TENDAL")),
                   marca(QStringLiteral("chkPesagemRastreabilidade"),
                         QStringLiteral("Utiliza Rastreabilidade na Pesagem de Carcaça"),
                         QStringLiteral("PESAGEM_RASTREABILIDADE")),
                   marca(QStringLiteral("chkPermiteAlterarDia"),
                         QStringLiteral("Permite Manutenção no DIA após início da Rastreabilidade"),
                         QStringLiteral("PERMITE_ALTERAR_DIA")),
                   marca(QStringLiteral("chkDataEmissaoRelatorio"),
                         QStringLiteral("Imprimi Data de Emissão nos Relatórios de  Rastreabilidade"),
                         QStringLiteral("DATA_EMISSAO_RELATORIO")),
                   marca(QStringLiteral("chkClassificaCarcacaPh"),
                         QStringLiteral("Classificar carcaça como 'EX' na Digitação do pH\""),
                         QStringLiteral("CLASSIFICA_CARCACA_PH")),
                   marca(QStringLiteral("chkRebaixamentoProcedencia"),
                         QStringLiteral("Utilizar Controle de Rebaixamento Automático da Procedência"),
                         QStringLiteral("REBAIXAMENTO_PROCEDENCIA")),
                   texto(QStringLiteral("edtPercentRebaixamentoLote"), QStringLiteral("% Rebaixamento do Lote"),
                         QStringLiteral("PERCENT_REBAIXAMENTO_LOTE"), 70),
                   marca(QStringLiteral("chkUtilizaDesclassificacaoBanda"),
                         QStringLiteral("Utilizar Controle Desclassificação por Banda"),
                         QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA")),
                   marca(QStringLiteral("chkCadastrarGtaLoteAbate"),
                         QStringLiteral("Cadastrar Guia Trânsito Animal por Lote Abate"),
                         QStringLiteral("CADASTRAR_GTA_LOTE_ABATE")),
                   marca(QStringLiteral("chkDigitaPhColetor"), QStringLiteral("Digitação de PH por Coletor"),
                         QStringLiteral("DIGITA_PH_COLETOR")),
                   {QStringLiteral("DBMemo3"), QStringLiteral("Procedimento Checagem PH"),
                    QStringLiteral("OBSERVACAO_CHECAGEM_PH"), FieldKind::Memo}});
    // The edit is looked up by the object name that addFields has just given it, so this must
    // follow that call and use exactly the same text. The same goes for the memo below.
    exige<QWidget>(QStringLiteral("edtPercentRebaixamentoLote"))
        ->setToolTip(QStringLiteral(
            "Percentual de ocorrências de Motivos de Desclassificação que rebaixam o lote (R01 e R02)"));
    // The type asked for must be the class that FieldKind::Memo produces. The bar stays visible
    // even when the text is short enough not to need it.
    exige<ui::DBMemo>(QStringLiteral("DBMemo3"))->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QWidget* ponto = ui::addPage(abas, QStringLiteral("TabSheet10"), QStringLiteral("Ponto de Controle"));
    // This choice sits in a frame above the inner tabs because it concerns both control points, so
    // it stays in view whichever tab is open. "No 1º Ponto" stores "1" and "No 2º Ponto" stores
    // "2".
    ui::addFields(painel(ponto, QStringLiteral("pnlPontoControle")), fonte,
                  {escolha(QStringLiteral("rgPontoLeituraCracha"),
                           QStringLiteral("Gerar Crachá\\Etiqueta da Rastreabilidade"),
                           QStringLiteral("PONTO_LEITURA_CRACHA_RASTREAB"),
                           {QStringLiteral("No 1º Ponto"), QStringLiteral("No 2º Ponto")}, {"1", "2"})});
    QTabWidget* pontos1 = paginas(ponto, QStringLiteral("pgcPontoControle"));

    QWidget* ponto1 = ui::addPage(pontos1, QStringLiteral("TabSheetIdentificacaoAnimal"), QStringLiteral("Ponto Controle #1"));
    // The rows are filled by position, so the empty braces in the spin edit hold the places of the
    // items, the values and the lookup, letting 80 land in the width. Leaving one out would shift
    // the width into the wrong member. The radio group stores letters: "Crachá" gives "C" and
    // "Etiqueta" gives "E".
    ui::addFields(ponto1, fonte,
                  {escolha(QStringLiteral("DBRadioGroup1"),
                           QStringLiteral("Método de Identificação do animal na Rastreabilidade"),
                           QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE"),
                           {QStringLiteral("Crachá"), QStringLiteral("Etiqueta")}, {"C", "E"}),
                   {QStringLiteral("cxDBSpinEdit2"), QStringLiteral("Tamanho Crachá"),
                    QStringLiteral("TAMANHO_CRACHA_IDENTIFICACAO"), FieldKind::SpinEdit, {}, {}, {}, 80}});
    // The false leaves out the ATIVO test, so the list also offers layouts that are no longer
    // active. F3 follows the state of btnEtqIdRastreabilidade, so the keyboard cannot open a
    // search that the button does not offer at that moment.
    campos_->adiciona(ponto1, fonte,
                      {f3ComBotaoAtivo(layoutEtiqueta(QStringLiteral("dbEtqIdRastreabilidade"),
                                                      QStringLiteral("ID_LAYOUT_ETQ_IDENTIFICA_ABATE"),
                                                      QStringLiteral("btnEtqIdRastreabilidade"),
                                                      QStringLiteral("Layout Etiqueta Identificação"),
                                                      QStringLiteral("DESCRICAO_LAYOUT_ID"), false))});
    // The port combo gets its items from kPortas and has no separate list of values. The radio
    // group below it does have one: "Apenas assinalar" stores "1" and "Verificar consistência de
    // Dados" stores "2".
    ui::addFields(ponto1, fonte,
                  {{QStringLiteral("DBComboBox1"), QStringLiteral("Porta Impressão"),
                    QStringLiteral("PORTA_IMPRESSAO_PONTO1"), FieldKind::ComboBox, kPortas, {}, {}, 100},
                   escolha(QStringLiteral("rgModoDesclassificaRastreab"),
                           QStringLiteral("Modo de Desclassificação no 1º Ponto"),
                           QStringLiteral("MODO_DESCLASSIFICACAO_RASTREAB"),
                           {QStringLiteral("Apenas assinalar"), QStringLiteral("Verificar consistência de Dados")},
                           {"1", "2"}),
                   marca(QStringLiteral("DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1"),
                         QStringLiteral("Utiliza Tolerância para Idade Diferente de D.I.A"),
                         QStringLiteral("UTILIZA_TOLERANCIA_DESCL_IDADE"))});
    // A frame of its own keeps the tolerance edit and its unit label together, so both can be
    // reached as one through the name pnlTolerancia.
    QFrame* tolerancia = painel(ponto1, QStringLiteral("pnlTolerancia"));
    ui::addFields(tolerancia, fonte,
                  {texto(QStringLiteral("DBEditToleranciaMeses"), QStringLiteral("Tolerância (+-)"),
                         QStringLiteral("TOLERANCIA_MES"), 60)});
    // The unit label belongs to no field, so it is added to the frame's layout by hand, after
    // addFields so that it follows the edit. This relies on painel returning a frame that already
    // has a layout. The frame is the label's parent and deletes it.
    auto* meses = new QLabel(QStringLiteral("Meses"), tolerancia);
    meses->setObjectName(QStringLiteral("lblMeses"));
    tolerancia->layout()->addWidget(meses);
    // The key here is SIGLA, a short text and not a numeric code, and that is what goes into
    // MOTIVO_DESCLASSIFICA_CANALETA. contendo makes the search start on the description, the
    // second column of the list.
    CampoCodificado motivo = contendo(codificado(
        QStringLiteral("DBEdit34"), QStringLiteral("MOTIVO_DESCLASSIFICA_CANALETA"), QStringLiteral("b_motivoDesclassifica"),
        QStringLiteral("Motivo Desclassificação Padrão"), QStringLiteral("DESCRICAO_MOTIVO_DESCLASSIFICA"),
        QStringLiteral("SELECT SIGLA \"Sigla\", DESCRICAO \"Descrição\" FROM ORBEX_PEC.MOTIVO_DESCLASSIFICACAO "
                       "WHERE NVL(ATIVO,1) = 1 "),
        QStringLiteral("ORBEX_PEC.MOTIVO_DESCLASSIFICACAO"), QStringLiteral("DESCRICAO"), QStringLiteral("SIGLA")));
    // The same test as in the list's WHERE clause, so change the two together. NVL turns a null
    // ATIVO into 1, so a reason that was never marked counts as active: null passes, 1 passes and
    // 0 is dropped.
    motivo.condicao = QStringLiteral("nvl(ativo,1) = 1");
    motivo.valida = SaiMotivoDesclassificacao;
    // The list takes a copy, so the condition and the rule must already be set on motivo by now.
    campos_->adiciona(ponto1, fonte, {motivo});
    // cmbPontoControle shows DESCRICAO from the control point query and keeps the matching
    // PONTO_CONTROLE in PONTO_DESCLASS_CRONOLOGIA. DBCheckBoxEtiquetaCouro stays last in the list
    // because the untitled group that follows belongs to it.
    ui::addFields(ponto1, fonte,
                  {marca(QStringLiteral("chkUtilizaSeqEscalaAbate"),
                         QStringLiteral("Obedecer Sequência da Escala Abate no processo"),
                         QStringLiteral("UTILIZA_SEQ_ESCALA_ABATE")),
                   marca(QStringLiteral("chkUtilizaClassificacaoCanaleta"),
                         QStringLiteral("Utiliza Classificação na Canaleta"),
                         QStringLiteral("UTILIZA_CLASSIFICACAO_CANALETA")),
                   marca(QStringLiteral("chkLimpaBrincoPrimeiroPonto"),
                         QStringLiteral("Limpar dados do último Brinco lido no 1º.Ponto"),
                         QStringLiteral("LIMPA_BRINCO_PRIMEIRO_PONTO")),
                   marca(QStringLiteral("DBChckInformaGeneroPonto1"),
                         QStringLiteral("Informar Gênero da Carcaça  no 1º.Ponto"),
                         QStringLiteral("INFORMA_GENERO_PRIMEIRO_PONTO")),
                   marca(QStringLiteral("DBChkBxConfirmaGenero"),
                         QStringLiteral("Confirmar Gênero da Carcaça  na Classificação Final"),
                         QStringLiteral("CONFIRMAR_GENERO_CLAS_FINAL")),
                   marca(QStringLiteral("chkObrigaRacaPrimeiroPonto"),
                         QStringLiteral("Obrigatório a Identificação da Raça no 1º.Ponto"),
                         QStringLiteral("OBRIGA_RACA_PRIMEIRO_PONTO")),
                   marca(QStringLiteral("chkExibirQuadroPonto1"),
                         QStringLiteral("Exibir quadro com as sequências geradas no 1º Ponto"),
                         QStringLiteral("EXIBIR_QUADRO_PONTO1")),
                   marca(QStringLiteral("chkInformarVeiculoPonto1"),
                         QStringLiteral("Informar Veículo Responsável pelo Transporte dos Animais para Abate"),
                         QStringLiteral("INFORMAR_VEICULO_PONTO1")),
                   {QStringLiteral("cmbPontoControle"), QStringLiteral("Ponto Desclassificação Cronologia"),
                    QStringLiteral("PONTO_DESCLASS_CRONOLOGIA"), FieldKind::LookupComboBox, {}, {},
                    ui::Lookup{pontos, QStringLiteral("PONTO_CONTROLE"), QStringLiteral("DESCRICAO")}, 220},
                   marca(QStringLiteral("DBCheckBoxEtiquetaCouro"),
                         QStringLiteral("Imprimir Etiqueta de  Rastreabilidade do Couro"),
                         QStringLiteral("IMPRIMIR_ETIQUETA_COURO_P1"))},
                  2);
    // The title is empty because the check box just above acts as the heading. The layout and the
    // port go into the group, so they can be switched together.
    QGroupBox* couro = ui::addGroup(ponto1, QStringLiteral("GbRastreabilidadeCouro"), QString());
    // The hide label has its own layout column, separate from the identification label, though
    // both search the same list. Here too inactive layouts are offered and F3 depends on the
    // button.
    campos_->adiciona(couro, fonte,
                      {f3ComBotaoAtivo(layoutEtiqueta(QStringLiteral("DBEditLayoutEtqCouro"),
                                                      QStringLiteral("ID_LAYOUT_ETIQUETA_COURO"), QStringLiteral("BEtqCouro"),
                                                      QStringLiteral("Layout"), QStringLiteral("DESCRICAO_LAYOUT_COURO"),
                                                      false))});
    // Uses the same kPortas items as the identification label but a column of its own, so the two
    // labels can go to different printers.
    ui::addFields(couro, fonte,
                  {{QStringLiteral("DBComboBox2"), QStringLiteral("Porta"), QStringLiteral("PORTA_IMPRESSAO_PONTO1_COURO"),
                    FieldKind::ComboBox, kPortas, {}, {}, 100}});

    // final is a keyword only in certain places of a class declaration, so it is valid as a
    // variable name here.
    QWidget* final = ui::addPage(pontos1, QStringLiteral("TabSheet18"), QStringLiteral("Classificação Final"));
    // The mode is stored by position: "Antes da Pesagem do Abate" is "0", "Na Pesagem do Abate" is
    // "1" and "Após a Pesagem do Abate" is "2". A new mode needs both a caption and a value at the
    // same index.
    ui::addFields(final, fonte,
                  {escolha(QStringLiteral("rdgModoClassificacaoFinal"), QStringLiteral("Modo de Classificação Final"),
                           QStringLiteral("MODO_CLASSIFICACAO_FINAL"),
                           {QStringLiteral("Antes da Pesagem do Abate"), QStringLiteral("Na Pesagem do Abate"),
                            QStringLiteral("Após a Pesagem do Abate")},
                           {"0", "1", "2"}),
                   marca(QStringLiteral("DBCheckBoxForaSequencia"),
                         QStringLiteral("Exibir mensagem e solicitar confirmação na Pesagem do Abate caso a carcaça "
                                        "esteja classificada fora de sequência"),
                         QStringLiteral("EXIBIR_CARCACA_FORA_SEQUENCIA")),
                   marca(QStringLiteral("dbchkSolicitarSenhaLeituraManual"), QStringLiteral("Solicita Senha Leitura Manual"),
                         QStringLiteral("SOLICITA_SENHA_CLASS_FINAL")),
                   marca(QStringLiteral("chkManterFocoCalssFinal"), QStringLiteral("Manter tela sempre em Primeiro Plano"),
                         QStringLiteral("MANTER_FOCO_CLASS_FINAL")),
                   marca(QStringLiteral("chkInformarIdadeClassifFinal"), QStringLiteral("Informar Cronologia"),
                         QStringLiteral("INFORMAR_IDADE_CLASSIF_FINAL")),
                   marca(QStringLiteral("chkUtilizaEndClassFinal"),
                         QStringLiteral("Utiliza Endereçamento na Classificação Final"),
                         QStringLiteral("UTILIZA_END_CLASS_FINAL")),
                   marca(QStringLiteral("chkValidaDestinoCamara"), QStringLiteral("Validar Destinos Permitidos na Câmara"),
                         QStringLiteral("VALIDA_DESTINO_CAMARA")),
                   marca(QStringLiteral("chkUtilizaLiberacaoCamara"),
                         QStringLiteral("Utiliza Controle de Liberação de Câmara"),
                         QStringLiteral("UTILIZA_LIBERACAO_CAMARA"))});
    // The true limits this list to active layouts, unlike the two label layouts of the first
    // control point. The field also has its own rule, added by comRegra, and its F3 is not tied to
    // the state of the button.
    campos_->adiciona(final, fonte,
                      {comRegra(layoutEtiqueta(QStringLiteral("DBEdit22"), QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO"),
                                               QStringLiteral("b_Layout"), QStringLiteral("Layout Etiqueta"),
                                               QStringLiteral("ETIQUETA"), true),
                                SaiLayoutEtiquetaClassificacao)});
    ui::addFields(final, fonte,
                  {marca(QStringLiteral("DBCheckBox35"), QStringLiteral("Utiliza Apontamento Ocorrência Qualidade"),
                         QStringLiteral("UTILIZA_APONTAMENTO_OCORRENCIA")),
                   marca(QStringLiteral("chkEtqSimultaneas"), QStringLiteral("Utiliza Impressão de Etiquetas Simultâneas"),
                         QStringLiteral("UTILIZA_ETIQUETAS_SIMULTANEAS"))});
    // Adds one group of three check boxes for a printer. The number is passed as text because it
    // is joined into names: "2" gives the object chkTraseiro_P2 on the field IMPRIMIR_P2_TRASEIRO.
    // The lambda captures by reference, which is enough because it is called only inside this
    // method, while final and fonte still exist.
    const auto impressora = [&](const QString& nome, const QString& titulo, const QString& n) {
        ui::addFields(ui::addGroup(final, nome, titulo), fonte,
                      {marca(QStringLiteral("chkTraseiro_P") + n, QStringLiteral("Traseiro"),
                             QStringLiteral("IMPRIMIR_P%1_TRASEIRO").arg(n)),
                       marca(QStringLiteral("chkDianteiro_P") + n, QStringLiteral("Dianteiro"),
                             QStringLiteral("IMPRIMIR_P%1_DIANTEIRO").arg(n)),
                       marca(QStringLiteral("chkPA_P") + n, QStringLiteral("Ponta de Agulha"),
                             QStringLiteral("IMPRIMIR_P%1_PONTA_AGULHA").arg(n))},
                      3);
    };
    // The groups appear in the order of these calls. A further printer would need another call and
    // also the three matching IMPRIMIR_P fields in the record.
    impressora(QStringLiteral("gbImpressora1"), QStringLiteral("Imprimir na Impressora #1:"), QStringLiteral("1"));
    impressora(QStringLiteral("gbImpressora2"), QStringLiteral("Imprimir na Impressora #2:"), QStringLiteral("2"));
    QGroupBox* automatica = ui::addGroup(
        final, QStringLiteral("gbClassificacaoAutomatizada"),
        QStringLiteral("Classificação Automatizada de Carcaças (Integração com sistema de terceiro)"));
    // The stored value matches the position of the caption: "0" turns the integration off, "1"
    // selects version 1.0 and "2" version 2.0.
    ui::addFields(automatica, fonte,
                  {escolha(QStringLiteral("cxDBRadioGroup5"), QString(), QStringLiteral("UTILIZA_CLASS_AUTO_CARCACA"),
                           {QStringLiteral("Desativado"), QStringLiteral("Versão 1.0"), QStringLiteral("Versão 2.0")},
                           {"0", "1", "2"})});
    // Each field passes through three steps: codificado describes it, contendo sets how the search
    // opens, and verificaComF3 attaches the rule and the F3 flag. The two wrappers change
    // different members, so their nesting order does not affect the result. The API list is sorted
    // by name and the quality list by code, but in both the code is column 1 and the text column
    // 2, as contendo expects.
    campos_->adiciona(
        automatica, fonte,
        {verificaComF3(contendo(codificado(QStringLiteral("edtAPIIntegracaoClassificacaoAutomatica"),
                             QStringLiteral("ID_API_CLASS_AUTO_CARCACA"),
                             QStringLiteral("btnAPIIntegracaoClassificacaoAutomatica"), QStringLiteral("API"),
                             QStringLiteral("DESC_API_CLASS_AUTO_CARCACA"),
                             QStringLiteral("select i.id_integracao_api \"Código\", i.nome \"Descrição\" from "
                                            "orbex_mat.integracao_api i order by i.nome asc "),
                             QStringLiteral("ORBEX_MAT.INTEGRACAO_API"), QStringLiteral("NOME"),
                             QStringLiteral("ID_INTEGRACAO_API"))), SaiApiClassificacaoAutomatica),
         verificaComF3(contendo(codificado(QStringLiteral("edtQualidadePadraoCarcaca"), QStringLiteral("ID_QUALIDADE_CARCACA_IA"),
                             QStringLiteral("btnQualidadePadraoCarcaca"), QStringLiteral("Qualidade Padrão"),
                             QStringLiteral("DESCR_QUAL_PADRAO_CARCACA"),
                             QStringLiteral("select i.ID_QUALIDADE_CARCACA \"Código\", i.DESCRICAO \"Descrição\" from "
                                            "orbex_pec.qualidade_carcaca i order by i.ID_QUALIDADE_CARCACA "),
                             QStringLiteral("ORBEX_PEC.QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_QUALIDADE_CARCACA"))), SaiQualidadePadraoCarcaca)});
    // These go straight onto the page again and not into the automation group, so they stay
    // outside it and appear below it. The print location stores "0" for the final classification
    // and "1" for the weighing.
    ui::addFields(final, fonte,
                  {marca(QStringLiteral("chkValidaClassifFinalBanda"),
                         QStringLiteral("Garantir a Classificação do Animal como um Todo (quando utilizar processo por "
                                        "banda)"),
                         QStringLiteral("VALIDA_CLASSIF_FINAL_BANDA")),
                   marca(QStringLiteral("chkNaoAlteraClassifPontoAnt"),
                         QStringLiteral("Não permitir alterar dados de classificação feitos em pontos anteriores"),
                         QStringLiteral("NAO_ALTERA_CLASSIF_PONTO_ANT")),
                   escolha(QStringLiteral("rdgLocalImpressaoRastreado"),
                           QStringLiteral("Local Impressão Etiqueta Rastreabilidade"),
                           QStringLiteral("LOCAL_IMP_ETQ_RASTREABILIDADE"),
                           {QStringLiteral("Classificação Final"), QStringLiteral("Pesagem Abate")}, {"0", "1"})});

    QWidget* habilitacao = ui::addPage(abas, QStringLiteral("TabSheet11"), QStringLiteral("Habilitação"));
    ui::addFields(habilitacao, fonte,
                  {marca(QStringLiteral("DB_Habilitado_ue"),
                         QStringLiteral("Empresa Habilitada para Exportação União Europeia"),
                         QStringLiteral("HABILITADO_UE"))});
    // The page is handed straight to painel and not kept in a variable, since it gets no fields
    // and no stretch of its own.
    painel(ui::addPage(abas, QStringLiteral("tabParametrosSumario"), QStringLiteral("Importação D.I.A. (Sumário)")),
           QStringLiteral("pnlGradeParametrosSumario"));

    // Runs after the last field has been added, because anything placed after the stretch would
    // end up at the bottom. The control point page is not listed, as its inner tabs fill it, and
    // neither is the summary page, whose frame is there to hold a grid. The cast requires each
    // listed page to have a QVBoxLayout.
    for (QWidget* pagina : {gerais, ponto1, final, habilitacao})
        static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

}  // namespace orbex::compra_gado
