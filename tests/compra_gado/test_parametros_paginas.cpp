// The editor's contribution, billing, slaughter and traceability pages on the server: their
// controls, captions and columns, values saved with the record, the enabling rules that
// follow the record, the locks of an existing record and the read-only opening.
#include "telaparametros.h"

#include "db/Field.h"
#include "ui/BoundControl.h"
#include "ui/DBCheckBox.h"
#include "ui/DBRadioGroup.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

namespace {

// Checks the editor's later pages by looking controls up by component name and comparing them with
// tables of expected captions, columns and locks. The helpers that come first answer what caption
// a control has, which column it is bound to and whether a user could change it, and one picks a
// radio item. The tests open the editor through noEditor, act on controls or on fields of
// MainTable, and then look at dependent controls, at the record or, after a save, at the row on
// the server. Tables that change the demo record do so before the list is opened, so that the show
// steps see the new values.
QString rotulo(Editor& e, QWidget* w)
{
    // Buttons and group boxes carry their own caption, so they are asked first; other controls are
    // captioned by the label that names them as its buddy.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    for (QLabel* l : e.findChildren<QLabel*>())
        if (l->buddy() == w) return l->text();
    // Kept apart from an empty caption on purpose: edtPFGilrat has no label tied to it and yields
    // this text, while DBEdit27 has a label whose text is empty and yields "".
    return QStringLiteral("<no caption>");
}

// Gives the column a control is bound to. The binding interface is a second base next to the
// widget class, so dynamic_cast has to cross over to it; a control without that base yields a
// marker that matches no column name.
QString coluna(QWidget* w)
{
    auto* b = dynamic_cast<ui::BoundControl*>(w);
    return b ? b->dataField() : QStringLiteral("<unbound>");
}

// A user may change it: enabled and, for an edit, not read-only.
bool editavel(QWidget* w)
{
    // A read-only edit still counts as enabled in Qt, so isEnabled() alone would report a locked
    // edit as open. A disabled parent panel also makes isEnabled() false, which is how locks on
    // whole panels show up here.
    if (auto* edit = qobject_cast<ui::DBEdit*>(w)) return edit->isEnabled() && !edit->isReadOnly();
    return w->isEnabled();
}

// Clicks a radio item by its position, counted from 0, which is not the code that gets stored:
// item 2 of rgFormaCalculoVencimento saves "E" and item 1 of rgPontoLeituraCracha saves "2". A
// failed ASSERT leaves only this helper, so the calling test carries on with the choice not made.
void escolhe(Editor& e, const char* grupo, int item)
{
    auto* g = e.component<ui::DBRadioGroup>(grupo);
    ASSERT_NE(g, nullptr) << grupo;
    const auto botoes = g->findChildren<QRadioButton*>();
    ASSERT_GT(botoes.size(), item) << grupo;
    botoes[item]->click();
}

// One expected control: its component name, the caption as rotulo() finds it and the bound column
// as coluna() gives it.
struct Controle {
    const char *nome, *rotulo, *coluna;
};

// Rows are grouped by page only for reading; the test looks each control up by name, so their
// order has no effect. A new row for a plain edit needs a label with that edit as its buddy, or
// "<no caption>" as its text.
const Controle kControles[] = {
    // Funrural and contributions.
    {"DBEdit9", "Empenho FUNRURAL", "EMPENHO_FUNRURAL"},
    {"chkUtilizaAliquotaDesconto", "Alíquota Fixa", "UTILIZA_ALIQUOTA_DESCONTO"},
    {"chkDigitaFunruralOrdemCompra", "Digita Valor Livre Funrural", "DIGITA_FUNRURAL_ORDEM_COMPRA"},
    {"edtFunruralPessoaFisica", "Pessoa Física", "FUNRURAL_PESSOA_FISICA"},
    {"dbtTipoImpostoFunrural", "Tipo Imposto Funrural/Descontos", "TIPO_IMPOSTO_FUNRURAL"},
    {"edtPFGilrat", "<no caption>", "FUNRURAL_PF_GILRAL"},
    {"edtTipoImpostoPrevidencia", "Contribuição Previdenciária", "TIPO_IMPOSTO_CONTRIBUICAO_PREV"},
    {"chkDescontarFundepec", "Descontar Fundepec do Total do Acerto (Valor Pauta)", "DESCONTAR_FUNDEPEC"},
    {"edtTipoImpostoFundepec", "Tipo Imposto Fundepec", "TIPO_IMPOSTO_FUNDEPEC"},
    {"chkDescontarFundeinfra", "Descontar Fundeinfra", "DESCONTAR_FUNDEINFRA"},
    {"chkFundesaCalcular", "Calcular Fundesa", "FUNDESA_CALCULAR"},
    {"DBEditFundesaIndice", "Índice", "FUNDESA_CODIGO_INDICE"},
    {"chkTfsaUtiliza", "TFSA", "TFSA_UTILIZA"},
    {"DBEditMoeda", "Moeda", "TFSA_CODIGO_INDICE"},
    // Billing, payables and reimbursement.
    {"DBEdit3", "Objeto de Custo", "OBJETO_CUSTO_FATURAMENTO"},
    {"DBEdit28", "Grupo ICMS", "CODIGO_GRUPO_ICMS"},
    {"chkUtilizaDescontoLoteAbate", "Utiliza Desconto de peso no Acerto", "UTILIZA_DESCONTO_DEFAULT_PRECO"},
    {"rgFormaCalculoVencimento", "Forma de Cálculo do Vencimento", "FORMA_CALCULO_VENCIMENTO"},
    {"DBCheckBox33", "Somar no valor do Acerto o valor da Devolução", "SOMA_DEVOLUCAO_NOTA_ENTRADA"},
    {"DBEdit37", "Ocorrência Acerto", "CODIGO_OCORRENCIA_DEV_PFISICA"},
    {"DBEdit7", "A Vista", "CATEGORIA_A_VISTA"},
    {"DBEdit30", "NF Saída", "CATEGORIA_DEVOLUCAO_SAIDA"},
    {"chkImprimeDespesasAcessorias", "Imprimir no Acerto o valor de ICMS Origem", "IMPRIME_DESPESAS_ACESSORIAS"},
    {"edtQualidadeSequestro", "Qualidade", "QUALIDADE_SEQUESTRO"},
    {"edtRcmMaximo", "RCM Máximo", "RCM_MAXIMO"},
    {"rgRessarcimento", "Ressarcimento", "RESSARCIMENTO_AUTOMATICO"},
    {"Edt_CodigoBanco", "Banco", "CODIGO_BANCO"},
    {"VENCIMENTO_PROXIMO_MES", "Vencimento no Próximo Mês", "VENCIMENTO_PROXIMO_MES"},
    // Slaughter weighing, schedule, stock and bulletin.
    {"DBCheckBox27", "Imprime Etiqueta Carcaça sem \"Controle de Rastreabilidade\"", "ETQ_ABATE_SEM_RASTREABILIDADE"},
    {"cmbQuandoImprimir", "Quando Imprimir", "QUANDO_IMP_ETQ_CARCACA_ABATE"},
    {"dbLayoutAbate", "Layout", "ID_LAYOUT_ETQ_ABATE"},
    {"chkUtilizaPistolaClassificadora", "Utiliza Pistola Serial para Tipificação de Carcaças",
     "UTILIZA_PISTOLA_CLASSIFICADORA"},
    {"edtTaraPesagemFeto", "Tara Pesagem Feto", "TARA_PESAGEM_FETO"},
    {"edtQuantidadeCabecaAbateHora", "Quantidade Cabeças Abatidas por Hs", "QUANTIDADE_CABECA_ABATE_HORA"},
    {"DBEdit27", "", "IDENTIFICACAO_EMPRESA_ESCALA"},
    {"cmbFormaEscala", "Forma Escala de Abate", "FORMA_ESCALA_ABATE"},
    {"dbedtMovSaidaDevolucao", "Devolução Matéria Prima", "TIPO_MOV_DEVOLUCAO"},
    {"DBSaiClass", "Saída", "TIPO_MOVIMENTACAO_CLASS_SAI"},
    {"rgPortariaBoletimAbate", "Modelo", "PORTARIA_BOLETIM_ABATE"},
    // Traceability.
    {"DBMemo3", "Procedimento Checagem PH", "OBSERVACAO_CHECAGEM_PH"},
    {"rgPontoLeituraCracha", "Gerar Crachá\\Etiqueta da Rastreabilidade", "PONTO_LEITURA_CRACHA_RASTREAB"},
    {"DBRadioGroup1", "Método de Identificação do animal na Rastreabilidade", "METODO_IDENTIFICA_ANIMAL_ABATE"},
    {"DBComboBox1", "Porta Impressão", "PORTA_IMPRESSAO_PONTO1"},
    {"DBEditToleranciaMeses", "Tolerância (+-)", "TOLERANCIA_MES"},
    {"DBEdit34", "Motivo Desclassificação Padrão", "MOTIVO_DESCLASSIFICA_CANALETA"},
    {"cmbPontoControle", "Ponto Desclassificação Cronologia", "PONTO_DESCLASS_CRONOLOGIA"},
    {"rdgModoClassificacaoFinal", "Modo de Classificação Final", "MODO_CLASSIFICACAO_FINAL"},
    {"DBEdit22", "Layout Etiqueta", "LAYOUT_ETIQUETA_CLASSIFICACAO"},
    {"chkPA_P2", "Ponta de Agulha", "IMPRIMIR_P2_PONTA_AGULHA"},
    {"edtQualidadePadraoCarcaca", "Qualidade Padrão", "ID_QUALIDADE_CARCACA_IA"},
    {"DB_Habilitado_ue", "Empresa Habilitada para Exportação União Europeia", "HABILITADO_UE"},
};

TEST_F(TelaParametros, LaterPagesShowTheirControlsBoundToTheRecord)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 for (const Controle& c : kControles) {
                     // Adds the control's name to each failure message of this pass, as the
                     // assertions inside the loop are the same for the whole table.
                     SCOPED_TRACE(c.nome);
                     auto* w = e.component<QWidget>(c.nome);
                     // Leaves the callback on a missing control, since the next lines would use
                     // the null pointer; controls further down the table are then not checked in
                     // that run.
                     ASSERT_NE(w, nullptr);
                     // The captions hold accented letters in UTF-8, so they are converted
                     // explicitly before they are compared.
                     EXPECT_EQ(rotulo(e, w), QString::fromUtf8(c.rotulo));
                     EXPECT_EQ(coluna(w), QString::fromUtf8(c.coluna));
                 }
                 // Check boxes store 1/0 and choices their codes.
                 auto* pistola = e.component<ui::DBCheckBox>("chkUtilizaPistolaClassificadora");
                 EXPECT_EQ(pistola->valueChecked().toString(), "1");
                 EXPECT_EQ(pistola->valueUnchecked().toString(), "0");
                 // The comparison covers order as well as content, because the stored code is
                 // paired with an item by its place in this list.
                 EXPECT_EQ(e.component<ui::DBRadioGroup>("rgRessarcimento")->values(), QStringList({"N", "P", "G"}));
                 EXPECT_EQ(e.component<ui::DBRadioGroup>("rdgLocalImpressaoRastreado")->values(),
                           QStringList({"0", "1"}));
                 // The company grids take the frames left for them.
                 for (const char* grade : {"pnlGradeTfsa", "pnlGradeFundesa", "pnlGradeFundeinfraCategoria",
                                           "pnlGradeFundeinfraFornecedor", "pnlGradeNaturezaOperacao",
                                           "pnlGradeUsuarioValorAdicionalFrete", "pnlGradeTaraGrupoEspecie",
                                           "pnlGradeUsuarioPesagem", "pnlGradeProdutoCupim", "pnlGradeParametrosSumario"})
                     EXPECT_NE(e.component<QFrame>(grade), nullptr) << grade;
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, ValuesSetOnTheLaterPagesAreSavedWithANewRecord)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "2");
                 // Needed before B_Grava: a record whose Funrural totals do not agree with the
                 // percentages is refused and the editor stays open.
                 totaisFunrural(e);
                 for (const char* caixa : {"chkDigitaFunruralOrdemCompra", "chkImprimePautaNota",
                                           "chkUtilizaPistolaClassificadora", "chkDigitaPhColetor"}) {
                     auto* box = e.component<QAbstractButton>(caixa);
                     mostra(box);
                     box->click();
                 }
                 auto* serie = e.component<ui::DBEdit>("edtSerie");
                 mostra(serie);
                 digita(serie, "7");
                 auto* tara = e.component<ui::DBEdit>("edtTaraPesagemFeto");
                 mostra(tara);
                 // Typed with a decimal comma and read back from the server as 12.5, so this also
                 // covers the conversion of the number on its way to the column.
                 digita(tara, "12,5");
                 escolhe(e, "rgFormaCalculoVencimento", 2);
                 escolhe(e, "rgPontoLeituraCracha", 1);
                 e.B_Grava->click();
                 EXPECT_FALSE(e.isVisible());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_FALSE(ficouAberto);
    // The eight columns come back in the order of the steps above: four boxes as 1, the series 7,
    // the weight 12.5, then the codes of the two radio choices. One null among them would turn the
    // whole concatenation into null.
    EXPECT_EQ(valor("select digita_funrural_ordem_compra || '/' || imprime_pauta_nota || '/' || "
                    "utiliza_pistola_classificadora || '/' || digita_ph_coletor || '/' || serie || '/' || "
                    "tara_pesagem_feto || '/' || forma_calculo_vencimento || '/' || ponto_leitura_cracha_rastreab "
                    "from orbex_pec.parametros where codigo_empresa = 2"),
              "1/1/1/1/7/12.5/E/2");
}

TEST_F(TelaParametros, PistolBoxChangeIsSavedAndShownAgain)
{
    // The second pass relies on the row saved by the first. The demo record starts at 0, the first
    // click stores 1, and the next opening must show the box checked before the click brings it
    // back to 0.
    for (const char* esperado : {"1", "0"}) {
        SCOPED_TRACE(esperado);
        auto& l = abreLista();
        noEditor([&] { l.B_Altera->click(); },
                 [&](Editor& e) {
                     auto* pistola = e.component<ui::DBCheckBox>("chkUtilizaPistolaClassificadora");
                     ASSERT_TRUE(pistola->isEnabled()) << "an existing record may change it";
                     mostra(pistola);
                     // The box must start opposite to the value expected after the click: when "0"
                     // is to be stored, it has to be checked on opening.
                     EXPECT_EQ(pistola->isChecked(), QString(esperado) == "0") << "shows the stored value";
                     pistola->click();
                     totaisFunrural(e);
                     e.B_Grava->click();
                 });
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(valor("select utiliza_pistola_classificadora from orbex_pec.parametros where codigo_empresa = 1"),
                  esperado);
    }
}

TEST_F(TelaParametros, CheckBoxesUnlockTheControlsThatDependOnThem)
{
    // A check box and one control that is open only while the box is checked.
    struct Regra {
        const char *caixa, *dependente;
    };
    // A box appears twice where it governs two controls, for example DBCheckBox33 with an edit and
    // with a button, because each is unlocked separately.
    const Regra regras[] = {
        {"DBCheckBox27", "cmbQuandoImprimir"},
        {"chkUtilizaDescontoLoteAbate", "edtPercentualDescontoAbate"},
        {"chkUtilizaValidadeOC", "edtDiasValidadeOC"},
        {"DBCheckBox33", "DBEdit37"},
        {"DBCheckBox33", "SpeedButton21"},
        {"chkNomenclaturaPadrao", "edtCodigoItemNfeComplemento"},
        {"chkImprimeDespesasAcessorias", "chkRatearIcmsItens"},
        {"chkInformarAnimaisMortos", "DBEditDestino"},
        {"chkInformarAnimaisMortos", "btnQualidadeSequestro"},
        {"chkUtilizaBonificacaoRcm", "edtIndiceBonificacaoMax"},
        {"chkFundesaCalcular", "DBEditFundesaIndice"},
        {"chkFundesaCalcular", "bFundesaTipoImposto"},
        {"chkTfsaUtiliza", "DBEditOcorrencia"},
        {"DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1", "DBEditToleranciaMeses"},
        {"DBChckInformaGeneroPonto1", "DBChkBxConfirmaGenero"},
        {"DBCheckBoxEtiquetaCouro", "DBEditLayoutEtqCouro"},
        {"DBCheckBoxEtiquetaCouro", "BEtqCouro"},
        {"chkEtqSimultaneas", "chkDianteiro_P2"},
    };
    auto& l = abreLista();
    // Uses a new record, since the boxes have to start unchecked and an existing record would have
    // many of these controls locked for another reason.
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 for (const Regra& r : regras) {
                     SCOPED_TRACE(std::string(r.caixa) + " -> " + r.dependente);
                     auto* caixa = e.component<QAbstractButton>(r.caixa);
                     auto* dependente = e.component<QWidget>(r.dependente);
                     ASSERT_TRUE(caixa && dependente);
                     // Each rule ends with the box cleared again, so a second rule for the same
                     // box meets this starting state too.
                     ASSERT_FALSE(caixa->isChecked()) << "a new record starts without it";
                     EXPECT_FALSE(editavel(dependente));
                     caixa->click();
                     EXPECT_TRUE(editavel(dependente));
                     caixa->click();
                     // Going back to locked matters as much as unlocking: a control that stayed
                     // open would accept a value for an option that is switched off.
                     EXPECT_FALSE(editavel(dependente));
                 }
                 EXPECT_EQ(e.MainTable->fieldByName("PERC_DESCONTO_ACERTO_PRECO").asFloat(), 0)
                     << "clearing the weight discount zeroes its percentage";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, ChoicesShowHideAndFillTheControlsThatDependOnThem)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 // Final classification before the weighing: print place shown, out-of-sequence box enabled.
                 escolhe(e, "rdgModoClassificacaoFinal", 0);
                 EXPECT_FALSE(e.component<QWidget>("rdgLocalImpressaoRastreado")->isHidden());
                 EXPECT_TRUE(e.component<QWidget>("DBCheckBoxForaSequencia")->isEnabled());
                 // Item 2 must undo both effects of item 0, so the rule is seen to run on each
                 // change and not only on the first one.
                 escolhe(e, "rdgModoClassificacaoFinal", 2);
                 EXPECT_TRUE(e.component<QWidget>("rdgLocalImpressaoRastreado")->isHidden());
                 EXPECT_FALSE(e.component<QWidget>("DBCheckBoxForaSequencia")->isEnabled());

                 // Badge size only for badge identification.
                 escolhe(e, "DBRadioGroup1", 1);
                 EXPECT_FALSE(e.component<QWidget>("cxDBSpinEdit2")->isEnabled());
                 escolhe(e, "DBRadioGroup1", 0);
                 EXPECT_TRUE(e.component<QWidget>("cxDBSpinEdit2")->isEnabled());

                 // Automated classification: the integration only with version 2.0, cleared otherwise.
                 escolhe(e, "cxDBRadioGroup5", 2);
                 EXPECT_TRUE(editavel(e.component<QWidget>("edtAPIIntegracaoClassificacaoAutomatica")));
                 // A value is put in first so that the null found after switching to item 1 is
                 // known to be the work of the switch.
                 e.MainTable->fieldByName("ID_API_CLASS_AUTO_CARCACA").setAsFloat(3);
                 escolhe(e, "cxDBRadioGroup5", 1);
                 EXPECT_FALSE(editavel(e.component<QWidget>("edtAPIIntegracaoClassificacaoAutomatica")));
                 EXPECT_FALSE(e.component<QWidget>("btnQualidadePadraoCarcaca")->isEnabled());
                 EXPECT_TRUE(e.MainTable->fieldByName("ID_API_CLASS_AUTO_CARCACA").isNull());

                 // Reimbursement: fields enabled and defaults filled once it is not "Não Gerar".
                 EXPECT_FALSE(editavel(e.component<QWidget>("Edt_CodigoEmpresaLocal")));
                 escolhe(e, "rgRessarcimento", 1);
                 EXPECT_TRUE(editavel(e.component<QWidget>("Edt_CodigoEmpresaLocal")));
                 // Nothing in the test writes the prefix, so it must have been filled in by the
                 // change of the reimbursement choice. The blanks around the slash are part of the
                 // stored text.
                 EXPECT_EQ(e.MainTable->fieldByName("PREFIXO_DOCUMENTO").asString(), "RESSARCIMENTO / ");
                 // Choosing a reimbursement mode is not enough for the bank: this edit stays
                 // locked while its neighbours open, because it also depends on the species of the
                 // title.
                 EXPECT_FALSE(editavel(e.component<QWidget>("Edt_CodigoBanco"))) << "only for a 'CO' species";

                 // Schedule identification: a new record starts with "0" as its own text, so "Outra";
                 // "Razão Social" hides and empties it, "Outra" shows it again.
                 auto* identificacao = e.component<ui::DBEdit>("DBEdit27");
                 EXPECT_TRUE(e.component<QRadioButton>("rb_outra")->isChecked());
                 EXPECT_FALSE(identificacao->isHidden());
                 e.component<QRadioButton>("rb_razao_social")->click();
                 EXPECT_TRUE(identificacao->isHidden());
                 // Hiding the edit must also empty its column, otherwise a text the user can no
                 // longer see would be saved with the record.
                 EXPECT_TRUE(e.MainTable->fieldByName("IDENTIFICACAO_EMPRESA_ESCALA").isNull());
                 e.component<QRadioButton>("rb_outra")->click();
                 EXPECT_FALSE(identificacao->isHidden());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, ExistingRecordLocksTheLaterPagesTheModeRulesName)
{
    // The member editavel holds the expected answer and shares its name with the free function
    // that works out the actual one; the comparison below uses both.
    struct Caso {
        const char* nome;
        bool editavel;
    };
    // Locked and open controls are mixed on purpose, because the mode rules work by panel: two
    // controls on one tab can differ, such as chkGravaDadosPorta and
    // chkUtilizaPistolaClassificadora on the upper and lower parts of the same page.
    const Caso casos[] = {
        {"chkImprimePautaNota", false},           // upper panel of "Faturamento"
        {"edtSerie", false},
        {"DBEdit16", false},                      // "Título a Pagar"
        {"DBEdit7", false},                       // "Natureza da Operação / Categoria"
        {"chkRatearIcmsItens", false},            // "Despesas Acessórias (ICMS Origem)"
        {"chkUtilizaBonificacaoRcm", false},      // "Bonificação"
        {"chkGravaDadosPorta", false},            // upper part of "Abate" / "Geral"
        {"DBComboBox8", false},
        {"chkFechamentoEscalaAbate", false},      // "Escala"
        {"edtQuantidadeCabecaAbateHora", false},
        {"edtTipoMovimentacaoSaida", false},      // "Estoque"
        {"chkPesagemRastreabilidade", false},     // "Rastreabilidade"
        {"rdgModoClassificacaoFinal", false},
        {"chkDigitaFunruralOrdemCompra", true},   // "Funrural" stays editable
        {"chkDescontarFundepec", true},           // Fundepec, Fundeinfra, Fundesa, TFSA keep theirs
        {"chkDescontarFundeinfra", true},
        {"chkFundesaCalcular", true},
        {"chkTfsaUtiliza", true},
        {"rgRessarcimento", true},                // "Ressarcimento"
        {"chkUtilizaPistolaClassificadora", true},  // lower part of "Abate" / "Geral"
        {"chkResumoSexo", true},
        {"rgPortariaBoletimAbate", true},         // "Boletim de Abate"
        {"DBMemo3", true},                        // re-enabled by the show step
        {"chkEtqSimultaneas", true},
        {"cxDBRadioGroup5", true},
        {"DBEntClass", true},                     // an empty reclassification type may still be set
        {"DBSaiClass", false},
    };
    // Emptied before opening, since the lock on DBEntClass depends on the stored value. Its
    // counterpart DBSaiClass is left as it is and has to stay locked.
    pg->exec("update orbex_pec.parametros set tipo_movimentacao_class_ent = null where codigo_empresa = 1");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 ASSERT_EQ(e.MainTable->state(), db::DataSetState::Edit);
                 for (const Caso& c : casos) {
                     auto* w = e.component<QWidget>(c.nome);
                     ASSERT_NE(w, nullptr) << c.nome;
                     // EXPECT lets the loop go on after a mismatch, so one run reports each wrong
                     // lock in the table.
                     EXPECT_EQ(editavel(w), c.editavel) << c.nome;
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, RestrictedUserChangesNothingOnTheLaterPages)
{
    // coalesce puts a dash in place of a null. Without it one null column would make the whole
    // text null both before and after, and a change in the other column would go unnoticed.
    const std::string consulta = "select coalesce(utiliza_pistola_classificadora::text, '-') || '/' || "
                                 "coalesce(descontar_fundepec::text, '-') from orbex_pec.parametros where codigo_empresa = 1";
    const QString antes = valor(consulta);
    conectaComo("consulta");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 EXPECT_FALSE(e.B_Grava->isEnabled());
                 for (const char* caixa : {"chkUtilizaPistolaClassificadora", "chkDescontarFundepec"}) {
                     auto* box = e.component<QAbstractButton>(caixa);
                     mostra(box);
                     // click() does nothing on a disabled button, so the test holds whether the
                     // box is locked or the change is dropped on closing; what counts is the row
                     // compared at the end.
                     box->click();
                 }
                 e.close();
             });
    // Runs the same query as before the user was switched, so the two texts are equal only if
    // neither column changed.
    EXPECT_EQ(valor(consulta), antes);
}

}  // namespace

namespace {

TEST_F(TelaParametros, UnitOtherThanKgClearsAndDisablesGroupingByUnitValue)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 auto* unidade = e.campos().editDe("DBEditUnidadeMedidaNotaEntrada");
                 auto* agrupar = e.component<QAbstractButton>("chkAgruparItensValorUnitario");
                 mostra(unidade);
                 digita(unidade, "kg");
                 ASSERT_TRUE(agrupar->isEnabled());
                 // Sets the column to 1, so the 0 expected after the change of unit shows a real
                 // clearing and not a value that was never set.
                 agrupar->click();
                 EXPECT_EQ(e.MainTable->fieldByName("AGRUPAR_ITENS_VALOR_UNITARIO").asFloat(), 1);
                 // Any change of the unit goes through the same leaving step, which here has two
                 // jobs: to clear and lock the grouping and still to fetch the description of the
                 // new unit.
                 digita(unidade, "CB");
                 EXPECT_FALSE(agrupar->isEnabled());
                 EXPECT_EQ(e.MainTable->fieldByName("AGRUPAR_ITENS_VALOR_UNITARIO").asFloat(), 0);
                 EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_UNIDADE_MEDIDA").asString(), "Cabeça")
                     << "the description is still looked up";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, LeavingTheReceivingPlaceEmptyWarnsAndGoesBack)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 auto* local = e.component<ui::DBEdit>("edtLocalRecebimentoAnimais");
                 mostra(local);
                 // Queued before the typing, because the warning is raised while the edit is being
                 // left, inside the call to digita.
                 caixas.expectMessage(ui::MessageKind::Warning, "Atenção! Informe o Local Recebimento de Animais.");
                 // Three blanks count as empty, so the check cannot be passed by pressing the
                 // space bar.
                 digita(local, "   ");
                 caixas.verify();
                 // The focus must be back on the edit after the warning; a real text afterwards
                 // lets it go, which shows that the user is held only while the place is missing.
                 EXPECT_TRUE(local->hasFocus());
                 digita(local, "Curral 2");
                 EXPECT_FALSE(local->hasFocus());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

namespace {

TEST_F(TelaParametros, ExistingRecordKeepsSomeControlsOpenByTheirStoredValue)
{
    // One state of the demo record and the lock that must follow from it. The first member is a
    // piece of a SET clause, not a whole statement.
    struct Caso {
        const char* atualiza;  // the demo record's columns before opening
        const char* controle;
        bool editavel;
    };
    // Where a control appears with two values, the pair shows that the stored value decides and
    // not the existing record alone: an empty yield leaves edtRendimentoPadraoCarcaca open, while
    // 52 locks it.
    const Caso casos[] = {
        {"informar_animais_mortos = 0", "chkInformarAnimaisMortos", true},
        {"informar_animais_mortos = 1", "chkInformarAnimaisMortos", false},
        {"informar_animais_mortos = 1", "DBEditDestino", false},
        {"rendimento_padrao_carcaca = null", "edtRendimentoPadraoCarcaca", true},
        {"rendimento_padrao_carcaca = 52", "edtRendimentoPadraoCarcaca", false},
        {"solicita_senha_class_final = null", "dbchkSolicitarSenhaLeituraManual", true},
        {"solicita_senha_class_final = 1", "dbchkSolicitarSenhaLeituraManual", false},
        {"manter_foco_class_final = null", "chkManterFocoCalssFinal", true},
        {"habilitado_ue = 1", "DB_Habilitado_ue", false},
        {"utiliza_class_auto_carcaca = '1'", "edtQualidadePadraoCarcaca", false},
        {"utiliza_class_auto_carcaca = '2'", "edtQualidadePadraoCarcaca", true},
        {"imprimir_etiqueta_couro_p1 = 1", "DBEditLayoutEtqCouro", true},
        {"imprimir_etiqueta_couro_p1 = 0", "BEtqCouro", false},
        {"tfsa_utiliza = 1", "DBEditMoeda", true},
        {"tfsa_utiliza = 0", "DBEditMoeda", false},
        {"fundesa_calcular = 0", "DBEditFundesaTipoImposto", false},
        {"ressarcimento_automatico = 'G'", "Edt_Moeda", true},
        {"ressarcimento_automatico = 'N'", "Edt_Moeda", false},
    };
    // The updates add up, since nothing puts a column back between passes:
    // utiliza_class_auto_carcaca is still '2' when the later TFSA cases run. A new case has to set
    // each column its result depends on.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.atualiza) + " / " + c.controle);
        pg->exec(std::string("update orbex_pec.parametros set ") + c.atualiza + " where codigo_empresa = 1");
        // List and editor are opened anew in each pass, because the locks are worked out from the
        // record as it is when the editor is shown.
        auto& l = abreLista();
        noEditor([&] { l.B_Altera->click(); },
                 [&](Editor& e) {
                     auto* w = e.component<QWidget>(c.controle);
                     ASSERT_NE(w, nullptr);
                     EXPECT_EQ(editavel(w), c.editavel);
                 });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

namespace {

TEST_F(TelaParametros, SearchesOfTheLaterPagesRunOnTheServer)
{
    // These are names of edits, not columns; each must be registered with the editor's coded
    // fields, which the test checks before it asks for the entry.
    const char* const edits[] = {
        "DBEdit9", "dbtTipoImpostoFunrural", "edtTipoImpostoPrevidencia", "edtTipoImpostoGilrat", "edtTipoImpostoSENAR",
        "edtTipoImpostoFundepec", "edtTipoImpostoFundeinfra", "DBEditFundesaIndice", "DBEditFundesaTipoImposto",
        "DBEditOcorrencia", "DBEditMoeda", "DBEdit3", "DBEdit28", "DBEditUnidadeMedidaNotaEntrada", "DBEdit16",
        "DBEdit37", "DBEdit6", "DBEdit7", "DBEdit4", "DBEdit5", "DBEdit2", "DBEdit29", "DBEdit30", "DBEdit31",
        "DBEdit32", "DBEditDestino", "DBEditQualidade", "edtDestinoSequestro", "edtQualidadeSequestro",
        "Edt_CodigoEmpresaLocal", "Edt_SequencialEspecieTitulo", "Edt_CodigoContaContabil", "Edt_IdEspecieCobranca",
        "Edt_CodigoBanco", "Edt_Moeda", "dbLayoutAbate", "edtTipoMovimentacao", "edtTipoMovimentacaoEntrada",
        "edtTipoMovimentacaoSaida", "dbedtMovSaidaDevolucao", "DBEntClass", "DBSaiClass", "dbEtqIdRastreabilidade",
        "DBEdit34", "DBEditLayoutEtqCouro", "DBEdit22", "edtAPIIntegracaoClassificacaoAutomatica",
        "edtQualidadePadraoCarcaca"};
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 for (const char* edit : edits) {
                     SCOPED_TRACE(edit);
                     ASSERT_TRUE(e.campos().contem(edit));
                     const compra_gado::CampoCodificado* c = &e.campos().campo(edit);
                     // A fresh query for each edit, so that parameters and columns of the previous
                     // search cannot carry over.
                     db::Query q;
                     // Some searches build their SQL at run time and others have a fixed text; the
                     // builder wins where there is one.
                     q.setSql(c->montaPesquisa ? c->montaPesquisa() : c->pesquisa);
                     // The value 1 is only a filler so that the statement can run. Whether it
                     // finds rows is of no interest; the test is about SQL that the server
                     // accepts.
                     for (int i = 0; i < q.params().count(); ++i) q.params()[i].setValue(1);
                     EXPECT_NO_THROW(q.open());
                     // The search must return at least two columns and reach the one its result is
                     // taken from: with resultado at 3, a query of two columns would fail here.
                     EXPECT_GE(q.fieldCount(), std::max(2, c->resultado));
                     // The description look-up on leaving runs as well.
                     if (c->preenche.isEmpty() || c->valida) continue;  // own checks: their own tests
                     // Written to the field directly, since many of these edits are locked on an
                     // existing record; sai() then runs the look-up as if the edit had been left.
                     e.MainTable->fieldByName(c->coluna).setAsString("1");
                     EXPECT_NO_THROW(e.campos().sai(edit));
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
