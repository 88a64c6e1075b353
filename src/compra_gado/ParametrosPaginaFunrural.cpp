// Pages "Funrural", "Fundepec", "Fundeinfra", "Fundesa" and "TFSA" of the parameter editor:
// the record's contribution settings. The company grids of these pages go into the named
// frames left for them (pnlGradeFundeinfraCategoria, pnlGradeFundeinfraFornecedor,
// pnlGradeFundesa, pnlGradeTfsa).
#include "ParametrosControles.h"
#include "ParametrosFunrural.h"
#include "ParametrosTiposImposto.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::compra_gado {
namespace {

using namespace controles;

// The quoted aliases become the headings of the search list, and the column order matters: the
// description is column 1 and the code column 2, which is the position tipoImposto stores in
// resultado. Swapping the columns means changing that number too. The filter drops codes 1 to 4
// even when ENTRADA is 1, so code 3 is not offered, while code 5 with ENTRADA = 1 is.
const QString kTiposImposto = QStringLiteral(
    "SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_IMPOSTO \"Código\" FROM ORBEX_FIS.TIPO_IMPOSTO "
    "WHERE ENTRADA = 1 AND CODIGO_TIPO_IMPOSTO NOT IN (1,2,3,4)");
// Shared by the Fundesa index edit and the TFSA currency edit, so a change here reaches both
// pages. The code comes first, unlike in kTiposImposto, and neither of those two fields sets
// resultado.
const QString kIndices = QStringLiteral(
    "SELECT CODIGO_INDICE \"Código\", DESCRICAO \"Descrição\", TIPO \"Tipo\" FROM ORBEX_FIN.INDICE");

// A tax type edit: the search lists usable entry types and returns the code (column 2).
CampoCodificado tipoImposto(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                            const QString& descricao)
{
    // The query only feeds the search list. The three arguments after it name the table, its
    // description column and its key column separately, so a change of table has to be made in
    // both places.
    CampoCodificado c = codificado(edit, coluna, botao, rotulo, descricao, kTiposImposto,
                                   QStringLiteral("ORBEX_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    c.resultado = 2;
    c.estilo = framework::pgSingle;
    // The edit's name is captured by value because the rule runs long after this call has
    // returned, while the callers pass temporaries that are gone by then. The name lets the one
    // SaiTipoImposto serve the different tax type edits and tell them apart.
    c.valida = [edit](db::Query& registro) { return SaiTipoImposto(registro, edit); };
    return c;
}

// Makes one editable cell of the composition grid and returns it unplaced, so the caller chooses
// row and column. The widget gets pai as its parent, so Qt deletes it with the group and the
// caller must not. The fixed width keeps the cells of both producer rows equally wide.
ui::DBEdit* editComposicao(QWidget* pai, db::DataSource* fonte, const QString& nome, const QString& coluna)
{
    auto* edit = new ui::DBEdit(pai);
    edit->setObjectName(nome);
    edit->setDataField(coluna);
    edit->setDataSource(fonte);
    edit->setFixedWidth(90);
    return edit;
}

// Read-only figures of the composition grid (totals and the Funrural type's copy).
ui::DBText* leitura(QWidget* pai, db::DataSource* fonte, const QString& nome, const QString& coluna)
{
    auto* t = new ui::DBText(pai);
    t->setObjectName(nome);
    t->setDataField(coluna);
    t->setDataSource(fonte);
    // The frame draws the figure as a box, so it lines up with the edits beside it although
    // nothing can be typed there.
    t->setFrameShape(QFrame::StyledPanel);
    return t;
}

}  // namespace

// Fills pages that already exist, so the page members and campos_ must be set before this runs.
// Plain fields go through ui::addFields and fields with a code search through campos_->adiciona.
// Both add to the page they are given, so the order of the calls is the order on screen, and that
// is why the two kinds of call alternate. A second run would add all the controls again.
void TF_ParametrosCompraGadoDetalhe::criaPaginasFunrural()
{
    // Without a Lista the pages are still built, and the controls are handed a null source. All
    // the fields below share this one source, so they show the same record.
    db::DataSource* fonte = Lista ? Lista->DS_MainTable : nullptr;

    // "Funrural" / "Geral".
    campos_->adiciona(TabSFunruralGeral, fonte,
                      {campoConta(QStringLiteral("DBEdit9"), QStringLiteral("EMPENHO_FUNRURAL"),
                                  QStringLiteral("SpeedButton8"), QStringLiteral("Empenho FUNRURAL"),
                                  QStringLiteral("Label9"), QStringLiteral("DESCRICAO_EMPENHO_FUNRURAL"))});
    // The label is found by its object name, so this works only after the call above has created
    // it, and the text must stay equal to the label name given to campoConta.
    Label9 = exige<QLabel>(QStringLiteral("Label9"));
    // In rgDestacaFunruralNota captions and stored values pair up by position: the second caption
    // stores "1" in DESTACA_FUNRURAL_NOTA. Inserting or reordering a caption without its value
    // would change the meaning of records already saved.
    ui::addFields(TabSFunruralGeral, fonte,
                  {marca(QStringLiteral("chkUtilizaAliquotaDesconto"), QStringLiteral("Alíquota Fixa"),
                         QStringLiteral("UTILIZA_ALIQUOTA_DESCONTO")),
                   marca(QStringLiteral("chkDigitaFunruralOrdemCompra"), QStringLiteral("Digita Valor Livre Funrural"),
                         QStringLiteral("DIGITA_FUNRURAL_ORDEM_COMPRA")),
                   texto(QStringLiteral("edtFunruralPessoaFisica"), QStringLiteral("Pessoa Física"),
                         QStringLiteral("FUNRURAL_PESSOA_FISICA"), 90),
                   texto(QStringLiteral("edtFunruralPessoaJuridica"), QStringLiteral("Pessoa Jurídica"),
                         QStringLiteral("FUNRURAL_PESSOA_JURIDICA"), 90),
                   texto(QStringLiteral("edtDescricaoFunrural"), QStringLiteral("Descrição do campo"),
                         QStringLiteral("DESCRICAO_FUNRURAL")),
                   escolha(QStringLiteral("rgDestacaFunruralNota"), QString(), QStringLiteral("DESTACA_FUNRURAL_NOTA"),
                           {QStringLiteral("Desconta Funrural no Total dos Produtos e no Valor da Nota"),
                            QStringLiteral("Desconta Funrural no Valor da Nota (Destaca Funrural)"),
                            QStringLiteral("Destaca Funrural, sem desconto no Valor da Nota e no Total dos Produtos")},
                           {"0", "1", "2"})},
                  2);
    campos_->adiciona(TabSFunruralGeral, fonte,
                      {tipoImposto(QStringLiteral("dbtTipoImpostoFunrural"), QStringLiteral("TIPO_IMPOSTO_FUNRURAL"),
                                   QStringLiteral("b_TipoFunrural"), QStringLiteral("Tipo Imposto Funrural/Descontos"),
                                   QStringLiteral("DESCRICAO_IMPOSTO_FUNRURAL"))});

    // "Dados Adicionais Danfe": the summary mode above the two texts.
    ui::addFields(TabSFunruralObs, fonte,
                  {escolha(QStringLiteral("rgModoNotaProdutorObs"), QString(), QStringLiteral("MODO_NOTA_PRODUTOR_OBS"),
                           {QStringLiteral("Resumido"), QStringLiteral("Detalhado")}, {"R", "D"})});
    // insertItem belongs to the box layouts and not to QLayout, hence the cast. It is unchecked,
    // so the page must keep a QVBoxLayout.
    auto* obs = static_cast<QVBoxLayout*>(TabSFunruralObs->layout());
    // The mode was appended last, so the last item is moved to the top. With two texts already on
    // the page, count() is 3, takeAt(2) removes the mode and insertItem(0) puts it above them.
    // takeAt hands over ownership of the item and insertItem gives it back to the layout. Anything
    // added between the addFields call and this line would be moved instead of the mode.
    obs->insertItem(0, obs->takeAt(obs->count() - 1));

    // "Composição Alíquota": parts and total per kind of producer, then the parts' tax types.
    QGroupBox* composicao = ui::addGroup(tbsComposicaoAliquota, QStringLiteral("gbComposicaoAliquota"),
                                         QStringLiteral("Composição Alíquota"));
    // The grid starts without a parent and belongs to the group's layout after addLayout. Row 0
    // holds the headings and column 0 the row captions, so the figures start at row 1, column 1.
    auto* grade = new QGridLayout;
    static_cast<QVBoxLayout*>(composicao->layout())->addLayout(grade);
    const QStringList colunas = {QStringLiteral("Contribuição Previdênciaria"), QStringLiteral("GILRAT"),
                                 QStringLiteral("SENAR"), QStringLiteral("FUNRURAL")};
    // Index i goes to grid column i + 1 because column 0 is taken by the row captions: "GILRAT",
    // index 1, lands in column 2 as lblComposicao2. The order of colunas must match the fixed
    // columns 1 to 4 used in the row loop below.
    for (int i = 0; i < colunas.size(); ++i) {
        auto* titulo = new QLabel(colunas[i], composicao);
        titulo->setObjectName(QStringLiteral("lblComposicao%1").arg(i + 1));
        grade->addWidget(titulo, 0, i + 1);
    }
    // prefixo goes into the object names of the widgets and pessoa into the field names of the
    // record. They hold the same text in both rows, but changing one does not have to touch the
    // other.
    struct Linha {
        QString rotulo, prefixo, pessoa;
    };
    const Linha linhas[] = {{QStringLiteral("Pessoa Física"), QStringLiteral("PF"), QStringLiteral("PF")},
                            {QStringLiteral("Pessoa Juridica"), QStringLiteral("PJ"), QStringLiteral("PJ")}};
    // Row 0 is the headings. After the two producer rows the counter stands at 3, and the tax type
    // row below relies on that value.
    int linha = 1;
    for (const Linha& l : linhas) {
        auto* rotulo = new QLabel(l.rotulo, composicao);
        rotulo->setObjectName(QStringLiteral("lblComposicao") + l.prefixo);
        grade->addWidget(rotulo, linha, 0);
        // For the first row this gives edtPFContribuicao on FUNRURAL_PF_CONTRIBUICAO, and for the
        // second edtPJContribuicao on FUNRURAL_PJ_CONTRIBUICAO.
        grade->addWidget(editComposicao(composicao, fonte, QStringLiteral("edt%1Contribuicao").arg(l.prefixo),
                                        QStringLiteral("FUNRURAL_%1_CONTRIBUICAO").arg(l.pessoa)),
                         linha, 1);
        grade->addWidget(editComposicao(composicao, fonte, QStringLiteral("edt%1Gilrat").arg(l.prefixo),
                                        QStringLiteral("FUNRURAL_%1_GILRAL").arg(l.pessoa)),
                         linha, 2);
        grade->addWidget(editComposicao(composicao, fonte, QStringLiteral("edt%1Senar").arg(l.prefixo),
                                        QStringLiteral("FUNRURAL_%1_SENAR").arg(l.pessoa)),
                         linha, 3);
        // Nothing here adds up the three parts: the total is a field of its own in the data
        // source, and the cell shows whatever that field holds.
        grade->addWidget(leitura(composicao, fonte, QStringLiteral("txt%1Total").arg(l.prefixo),
                                 QStringLiteral("FUNRURAL_%1_TOTAL").arg(l.pessoa)),
                         linha, 4);
        ++linha;
    }
    auto* rotuloTipo = new QLabel(QStringLiteral("Tipo Imposto"), composicao);
    rotuloTipo->setObjectName(QStringLiteral("lblComposicaoTipoImposto"));
    grade->addWidget(rotuloTipo, linha, 0);
    // Shows the same field that dbtTipoImpostoFunrural edits on the general page, placed under the
    // FUNRURAL heading in column 4. Being read-only, it leaves a single place where the type can
    // be changed.
    grade->addWidget(leitura(composicao, fonte, QStringLiteral("txtTipoImpostoFunrural"),
                             QStringLiteral("TIPO_IMPOSTO_FUNRURAL")),
                     linha, 4);
    QGroupBox* tipos = ui::addGroup(tbsComposicaoAliquota, QStringLiteral("gbTipoImpostoComposicao"),
                                    QStringLiteral("Tipo Imposto"));
    // The three parts share one list and one rule and differ in their edit names and columns, so
    // each can be charged under a tax type of its own.
    campos_->adiciona(tipos, fonte,
                      {tipoImposto(QStringLiteral("edtTipoImpostoPrevidencia"),
                                   QStringLiteral("TIPO_IMPOSTO_CONTRIBUICAO_PREV"),
                                   QStringLiteral("btnTipoImpostoPrevidencia"),
                                   QStringLiteral("Contribuição Previdenciária"),
                                   QStringLiteral("DESC_IMPOSTO_CONTRIBUICAO_PREV")),
                       tipoImposto(QStringLiteral("edtTipoImpostoGilrat"), QStringLiteral("TIPO_IMPOSTO_GILRAT"),
                                   QStringLiteral("btnTipoImpostoGilrat"), QStringLiteral("GILRAT"),
                                   QStringLiteral("DESC_TIPO_IMPOSTO_GILRAT")),
                       tipoImposto(QStringLiteral("edtTipoImpostoSENAR"), QStringLiteral("TIPO_IMPOSTO_SENAR"),
                                   QStringLiteral("btnTipoImpostoSENAR"), QStringLiteral("SENAR"),
                                   QStringLiteral("DESC_TIPO_IMPOSTO_SENAR"))});

    // "Fundepec".
    ui::addFields(tsFundepec, fonte,
                  {marca(QStringLiteral("chkDescontarFundepec"),
                         QStringLiteral("Descontar Fundepec do Total do Acerto (Valor Pauta)"),
                         QStringLiteral("DESCONTAR_FUNDEPEC")),
                   texto(QStringLiteral("edtDescricaoCampo"), QStringLiteral("Descrição do campo"),
                         QStringLiteral("DESCRICAO_CAMPO_FUNDEPEC")),
                   texto(QStringLiteral("edtAliquotaFundepec"), QStringLiteral("Alíquota"),
                         QStringLiteral("ALIQUOTA_FUNDEPEC"), 90)});
    campos_->adiciona(tsFundepec, fonte,
                      {tipoImposto(QStringLiteral("edtTipoImpostoFundepec"), QStringLiteral("TIPO_IMPOSTO_FUNDEPEC"),
                                   QStringLiteral("btnTipoImpostoFundepec"), QStringLiteral("Tipo Imposto Fundepec"),
                                   QStringLiteral("DESCRICAO_IMPOSTO_FUNDEPEC"))});

    // "Fundeinfra".
    ui::addFields(tsFundeinfra, fonte,
                  {marca(QStringLiteral("chkDescontarFundeinfra"), QStringLiteral("Descontar Fundeinfra"),
                         QStringLiteral("DESCONTAR_FUNDEINFRA")),
                   texto(QStringLiteral("edtDescricaoCampoFundeinfra"), QStringLiteral("Descrição do campo"),
                         QStringLiteral("DESCRICAO_CAMPO_FUNDEINFRA")),
                   texto(QStringLiteral("edtAliquotaFundeinfra"), QStringLiteral("Alíquota"),
                         QStringLiteral("ALIQUOTA_FUNDEINFRA"), 90)});
    campos_->adiciona(tsFundeinfra, fonte,
                      {tipoImposto(QStringLiteral("edtTipoImpostoFundeinfra"), QStringLiteral("TIPO_IMPOSTO_FUNDEINFRA"),
                                   QStringLiteral("btnTipoImpostoFundeinfra"), QStringLiteral("Tipo Imposto"),
                                   QStringLiteral("DESCRICAO_IMPOSTO_FUNDEINFRA"))});
    QGroupBox* isencoes = ui::addGroup(tsFundeinfra, QStringLiteral("gbIsencoesFundeinfra"),
                                       QStringLiteral("Isenções Fundeinfra"));
    // The exemptions nest three levels deep: the group holds these tabs, each tab is a page, and
    // each page holds one empty frame.
    QTabWidget* abasIsencao = paginas(isencoes, QStringLiteral("pgcIsencoesFundeinfra"));
    painel(ui::addPage(abasIsencao, QStringLiteral("tsIsencaoCategoria"), QStringLiteral(" Categoria Entrada ")),
           QStringLiteral("pnlGradeFundeinfraCategoria"));
    painel(ui::addPage(abasIsencao, QStringLiteral("tsIsencaoFornecedor"), QStringLiteral(" Fornecedor ")),
           QStringLiteral("pnlGradeFundeinfraFornecedor"));

    // "Fundesa": the box unlocks the group below it.
    ui::addFields(TabSheetFundesa, fonte,
                  {marca(QStringLiteral("chkFundesaCalcular"), QStringLiteral("Calcular Fundesa"),
                         QStringLiteral("FUNDESA_CALCULAR"))});
    // The group has no title because the check box above it serves as its heading. The index, the
    // tax type and the grid frame all go into the group and not onto the page, so locking the
    // group covers them together.
    QGroupBox* fundesa = ui::addGroup(TabSheetFundesa, QStringLiteral("gbFundesa"), QString());
    // Table, description and key column are left empty, unlike in the TFSA currency edit, which
    // uses the same list. The rule for this field is set by hand just below.
    CampoCodificado indice = codificado(
        QStringLiteral("DBEditFundesaIndice"), QStringLiteral("FUNDESA_CODIGO_INDICE"), QStringLiteral("bFundesaIndice"),
        QStringLiteral("Índice"), QStringLiteral("FUNDESA_DESCRICAO_INDICE"), kIndices, {}, {}, {});
    // The index names the Fundesa grid's value column.
    indice.valida = [this](db::Query& registro) {
        // The caption changes only when SaiIndiceFundesa returns a value. The grid is not created
        // in this method, so the pointer is read when the rule runs and tested first: a grid made
        // later is found, and a missing one is skipped.
        if (const auto rotulo = SaiIndiceFundesa(registro))
            if (DBGridFundesa) DBGridFundesa->setColumnCaption(QStringLiteral("VALOR_INDICE"), *rotulo);
        // Renaming the column is a side effect and not a test, so the code is accepted even when
        // no caption came back.
        return true;
    };
    // The braced list copies indice, so its rule has to be assigned before this call; a later
    // change to the local variable would not reach the field.
    campos_->adiciona(fundesa, fonte,
                      {indice, tipoImposto(QStringLiteral("DBEditFundesaTipoImposto"),
                                           QStringLiteral("FUNDESA_CODIGO_TIPO_IMPOSTO"),
                                           QStringLiteral("bFundesaTipoImposto"), QStringLiteral("Tipo Imposto"),
                                           QStringLiteral("FUNDESA_DESCRICAO_TP_IMPOSTO"))});
    painel(fundesa, QStringLiteral("pnlGradeFundesa"));

    // "TFSA": the box enables the group below it.
    ui::addFields(TabSheet19, fonte,
                  {marca(QStringLiteral("chkTfsaUtiliza"), QStringLiteral("TFSA"), QStringLiteral("TFSA_UTILIZA"))});
    QGroupBox* tfsa = ui::addGroup(TabSheet19, QStringLiteral("gbTfsa"), QString());
    CampoCodificado ocorrencia = codificado(
        QStringLiteral("DBEditOcorrencia"), QStringLiteral("TFSA_CODIGO_OCORRENCIA"),
        QStringLiteral("SpeedButtonOcorrencia"), QStringLiteral("Ocorrência"), QStringLiteral("Descrição Ocorrência"),
        QStringLiteral("SELECT CODIGO_OCORRENCIA \"Código\", DESCRICAO \"Descrição\", TIPO \"Tipo\" FROM "
                       "ORBEX_PEC.OCORRENCIA WHERE DEDUZIR_ACERTO = 1"),
        QStringLiteral("ORBEX_PEC.OCORRENCIA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OCORRENCIA"));
    // Repeats the WHERE clause of the list above, because the query and the table lookup are
    // described separately. Change both together, or the list and the lookup would follow
    // different rules.
    ocorrencia.condicao = QStringLiteral("deduzir_acerto = 1");
    // The function is assigned directly, without a lambda, because this rule needs neither the
    // edit's name nor the editor.
    ocorrencia.valida = SaiOcorrenciaTfsa;
    campos_->adiciona(tfsa, fonte,
                      {ocorrencia, codificado(QStringLiteral("DBEditMoeda"), QStringLiteral("TFSA_CODIGO_INDICE"),
                                              QStringLiteral("SpeedButtonMoeda"), QStringLiteral("Moeda"),
                                              QStringLiteral("Descrição Índice"), kIndices,
                                              QStringLiteral("ORBEX_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("CODIGO_INDICE"))});
    painel(tfsa, QStringLiteral("pnlGradeTfsa"));

    // The stretch takes up the spare height so the fields stay at the top. It has to come last,
    // since anything added after it would sink to the bottom of the page. TabSFunruralObs is left
    // out, so no empty space is added under its texts. Each page listed must have a QVBoxLayout
    // for the cast to hold.
    for (QWidget* pagina : {TabSFunruralGeral, tbsComposicaoAliquota, tsFundepec, tsFundeinfra, TabSheetFundesa,
                            TabSheet19})
        static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

}  // namespace orbex::compra_gado
