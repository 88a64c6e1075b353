// The company grids of the editor's later pages: each named frame takes a button bar and a
// grid over its GradeEmpresa, opened for the record's company when the editor shows.
#include "TF_ParametrosCompraGadoDetalhe.h"
#include "ParametrosDataset.h"

#include "ParametrosAbate.h"
#include "ParametrosControles.h"
#include "ParametrosFaturamento.h"
#include "ParametrosFunrural.h"
#include "ParametrosRastreabilidade.h"
#include "TF_ParametrosCompraGado.h"
#include "db/Field.h"
#include "framework/Restricoes.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QToolButton>

namespace orbex::compra_gado {

namespace {

// What a grid's buttons do; a grid may have none of them.
const QString kExcluiRegistro = QStringLiteral("Deseja excluir registro?");

// grades() fills these fields by position, so their order here must match its braces. A button is
// created only for a name that is not empty; trailing fields left out keep the defaults below.
struct Botoes {
    QString inclui{}, altera{}, exclui{};
    QString confirmacao{};    // asked before deleting (empty: none)
    // Alter and delete are enabled exactly while the grid has rows.
    bool soComLinhas = false;
    // Rows that refer to the record: include and alter save a pending record first. The
    // others only post their own pending row before any button acts.
    bool gravaRegistro = true;
    QString dicaInclui{}, dicaAltera{}, dicaExclui{};
};

// One line of the grades() table. painel names a frame that must already exist, while grid is the
// object name given to the grid created inside it, by which the rest of the editor finds it.
struct Grade {
    const char* painel;
    const char* grid;
    // Receives the record's query, because some definitions are built from it (Fundesa, nature of
    // operation); the others ignore it.
    std::function<GradeDefinicao(db::Query&)> definicao;
    std::vector<ui::GridColumn> colunas;
    Botoes botoes;
    bool digitavel = true;  // false: rows come from searches, the grid only shows them
};

// The order here is the order in which the grids are built, kept in gradesEmpresa_ and queued for
// opening.
std::vector<Grade> grades()
{
    using C = ui::GridColumn;
    // Adapts a definition that takes no argument to the signature of Grade::definicao; it copies
    // the function pointer, so the result outlives this call.
    auto semRegistro = [](GradeDefinicao (*f)()) { return [f](db::Query&) { return f(); }; };
    // Reading one entry: DBGridFundeinfraCategoria has two empty names, then its delete button,
    // kExcluiRegistro and true. It therefore gets only "Excluir", which asks first and is enabled
    // with rows; gravaRegistro stays true, and the last false makes the grid display only.
    return {
        {"pnlGradeTfsa", "DBGridTfsa", semRegistro(&DefinicaoTfsa),
         {C("ID_ESPECIE_GADO", "Código Espécie", 90), C("Descrição Espécie", "Descrição", 200),
          C("ALIQUOTA", "Alíquota", 110), C("TIPO", "Tipo", 80)},
         {"b_Adiciona", {}, "b_Exclui", {}, false, true, QStringLiteral("Inclui Vencimento"), {},
          QStringLiteral("Exclui Vencimento")}},
        {"pnlGradeFundesa", "DBGridFundesa", [](db::Query& r) { return DefinicaoFundesa(r); },
         {C("ID_GRUPO_ESPECIE", "Grupo Espécie", 90), C("DESCRICAO_GRUPO_ESPECIE", "Descrição", 200),
          C("VALOR_INDICE", "Valor Índice", 110), C("VALOR_CABECA", "Valor Cabeça R$", 110)},
         {{}, {}, "SpeedButton25"}},
        {"pnlGradeFundeinfraCategoria", "DBGridFundeinfraCategoria", semRegistro(&DefinicaoFundeinfraCategoria),
         {C("CATEGORIA_ENTRADA_ISENTA", "Código", 80), C("DESCRICAO_CATEGORIA", "Descrição", 250)},
         {{}, {}, "btnDeleteCategoriaEntrada", kExcluiRegistro, true}, false},
        {"pnlGradeFundeinfraFornecedor", "DBGridFundeinfraFornecedor", semRegistro(&DefinicaoFundeinfraFornecedor),
         {C("CODIGO_FORNECEDOR_ISENTO", "Código", 80), C("RAZAO_SOCIAL", "Descrição", 250)},
         {{}, {}, "btnDeleteFornecedor", kExcluiRegistro, true}, false},
        {"pnlGradeNaturezaOperacao", "DBGridNaturezaOperacao",
         [](db::Query& r) { return DefinicaoNaturezaOperacao(r); },
         {C("SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada", 100), C("DESCRICAO_CATEGORIA", "Descrição", 200),
          C("NATUREZA_DENTRO_ESTADO", "CFOP Dentro Estado", 110), C("NATUREZA_FORA_ESTADO", "CFOP Fora Estado", 110),
          C("GERA_FINANCEIRO", "Gerar Financeiro", 90, {}, true, true)},
         {"SpeedButton17", "SpeedButton18", "SpeedButton19", {}, true}},
        {"pnlGradeUsuarioValorAdicionalFrete", "DBGridUsuarioValorAdicionalFrete",
         semRegistro(&DefinicaoUsuarioValorAdicionalFrete), {C("USERNAME", "Usuário", 200)}, {}, false},
        {"pnlGradeTaraGrupoEspecie", "DBGridTaraGrupoEspecie", semRegistro(&DefinicaoTaraGrupoEspecie),
         {C("GRUPO_DESCRICAO", "Grupo Espécie", 200), C("TARA", "Tara Pesagem Carcaça", 160)},
         {"btnInserirTaraPesagem", {}, "btnExcluirTaraPesagem"}},
        {"pnlGradeUsuarioPesagem", "DBGridUsuarioPesagem", semRegistro(&DefinicaoUsuarioPermiteAltPesagem),
         {C("USUARIO", "Usuários Autorizados", 200)}, {}, false},
        {"pnlGradeProdutoCupim", "DBGridProdutoCupim", semRegistro(&DefinicaoProdutoCupim),
         {C("CODIGO_PRODUTO", "Código", 90), C("DESCRICAO", "Descrição", 200),
          C("ID_ESPECIE_GADO_CUPIM", "Espécie Origem", 90), C("DESCRICAO_ESPECIE", "Descrição", 150)},
         {}},
        {"pnlGradeParametrosSumario", "cxGridParametrosSumario", semRegistro(&DefinicaoParametrosSumario),
         {C("MOTIVO_SUMARIO_TAG", "Tag", 120), C("MOTIVO_SUMARIO_DESCRICAO", "Descrição", 220),
          C("MOTIVO_SIGLA_VELTRANO", "Sigla", 80), C("DESCRICAO_MOTIVO_VELTRANO", "Motivo", 200)},
         {"btnIncluirTagSumarioDIA", "btnEditarTagSumarioDIA", "btnExcluirTagSumarioDIA",
          QStringLiteral("Deseja excluir o registro selecionado?"), false, false,
          QStringLiteral("Incluir nova Tag Sumário"), QStringLiteral("Editar Tag Sumário"),
          QStringLiteral("Excluir Tag Sumário")}},
    };
}

// barra must already have its layout, since the button is added to it here. The bar owns the
// button, and the object name is what later lookups through exige rely on.
QToolButton* botao(QWidget* barra, const QString& nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    barra->layout()->addWidget(b);
    return b;
}

}  // namespace

// The record belongs to the list when the editor has one, otherwise to the editor's own MainTable.
// Go through this method so that both cases work on the same query.
db::Query* TF_ParametrosCompraGadoDetalhe::registro() const { return Lista ? Lista->MainTable : MainTable; }

// Does nothing unless the record is being edited, so a grid button pressed on a record that is
// only shown triggers no save.
void TF_ParametrosCompraGadoDetalhe::gravaRegistroPendente()
{
    db::Query* r = registro();
    if (!editando(r)) return;
    GravaComPendentes();  // as "&Grava" saves; a refusal leaves the record in edit
    // The user is still in the editor after this intermediate save, so the record goes back to
    // edit for further changes.
    r->edit();
}

// Only builds the widgets and their wiring; the company is set later by preparaGradesEmpresa. Each
// GradeEmpresa is a child of the editor and each grid a child of its frame, so the handlers below
// can hold plain pointers to them.
void TF_ParametrosCompraGadoDetalhe::criaGradesEmpresa()
{
    db::Query* r = registro();
    // The table is a temporary that lives only as long as this loop. Handlers must copy what they
    // need from g, never capture it by reference.
    for (Grade& g : grades()) {
        auto* painel = exige<QFrame>(QString::fromLatin1(g.painel));
        auto* grade = new GradeEmpresa(g.definicao(*r), this);
        auto* grid = new ui::DBGrid(painel);
        grid->setObjectName(QString::fromLatin1(g.grid));
        grid->setDataSource(&grade->dataSource());
        grid->setColumns(g.colunas);
        // A starting value only: preparaGradesEmpresa sets it again, combined with the editor's
        // read-only state.
        grid->setReadOnly(!g.digitavel);
        grid->setMinimumHeight(90);

        const Botoes& b = g.botoes;
        // Without a single button name no bar is made, as for DBGridUsuarioPesagem and
        // DBGridProdutoCupim.
        if (!b.inclui.isEmpty() || !b.altera.isEmpty() || !b.exclui.isEmpty()) {
            auto* barra = new QWidget(painel);
            new QHBoxLayout(barra);
            barra->layout()->setContentsMargins(0, 0, 0, 0);
            const bool gravaRegistro = b.gravaRegistro;
            // Include and alter: the record first (rows that refer to it), then the grid's own row.
            const auto antes = [this, grade, gravaRegistro] {
                if (gravaRegistro) gravaRegistroPendente();
                // False means that the grid's own row is still pending, and the include and alter
                // handlers then stop before touching the query.
                return grade->gravaPendente();
            };
            QToolButton* inclui =
                b.inclui.isEmpty() ? nullptr : botao(barra, b.inclui, QStringLiteral("Incluir"), b.dicaInclui);
            QToolButton* altera =
                b.altera.isEmpty() ? nullptr : botao(barra, b.altera, QStringLiteral("Alterar"), b.dicaAltera);
            // Created before the handlers are connected because the include handler captures this
            // pointer, which is null when the grid has no delete button.
            QToolButton* exclui =
                b.exclui.isEmpty() ? nullptr : botao(barra, b.exclui, QStringLiteral("Excluir"), b.dicaExclui);
            if (inclui)
                ui::onClick(inclui, [grade, grid, antes, exclui] {
                    if (!antes()) return;
                    grade->query().append();
                    grid->setFocus();
                    // The appended row can be deleted at once, even if the button was disabled
                    // while the grid was empty.
                    if (exclui) exclui->setEnabled(true);
                });
            if (altera)
                ui::onClick(altera, [grade, grid, antes] {
                    if (!antes()) return;
                    grade->query().edit();  // an empty grid starts a new row
                    grid->setFocus();
                });
            if (exclui)
                ui::onClick(exclui, [grade, gravaRegistro, confirmacao = b.confirmacao] {
                    // Deleting never saves the record. A grid tied to the record goes straight on
                    // with its current row, while one that is not tied must first get its pending
                    // row posted.
                    if (!gravaRegistro && !grade->gravaPendente()) return;
                    // Tested before the question, so the user is not asked to confirm a deletion
                    // when there is no row.
                    if (!grade->query().active() || grade->query().isEmpty()) return;
                    if (!confirmacao.isEmpty() && !ui::confirm(confirmacao)) return;
                    grade->query().deleteRecord();
                });
            static_cast<QHBoxLayout*>(barra->layout())->addStretch(1);
            painel->layout()->addWidget(barra);
        }
        painel->layout()->addWidget(grid);
        // Rows not tied to the record's save are posted as the user leaves their grid.
        if (!b.gravaRegistro) ui::ControlEvents::of(grid).onExit = [grade] { grade->gravaPendente(); };
        // atualizaBotoes starts empty and stays so for grids without soComLinhas; callers must
        // test it before calling.
        GradeNaTela naTela{grade, grid, g.digitavel, {}};
        if (b.soComLinhas) {
            QList<QWidget*> botoes;
            for (const QString& nome : {b.altera, b.exclui})
                if (!nome.isEmpty()) botoes << exige<QWidget>(nome);
            // A grid locked by the record's mode keeps its buttons locked as well.
            naTela.atualizaBotoes = [grade, grid, botoes] {
                // WA_ForceDisabled is set when the grid itself was disabled, not when a parent
                // was. Testing isEnabled() instead would also lock the buttons because of a
                // disabled page or frame, and they would not recover by themselves when it is
                // enabled again.
                const bool linhas = grade->query().active() && !grade->query().isEmpty() &&
                                    !grade->somenteLeitura() && !grid->testAttribute(Qt::WA_ForceDisabled);
                for (QWidget* w : botoes) w->setEnabled(linhas);
            };
            // The buttons follow the data source: opening, appending, deleting or changing state
            // recalculates them.
            db::DataSource* fonte = &grade->dataSource();
            for (auto sinal : {&db::DataSource::stateChanged, &db::DataSource::dataChanged,
                               &db::DataSource::layoutChanged})
                connect(fonte, sinal, this, naTela.atualizaBotoes);
        }
        // Must come after the connections, which copy atualizaBotoes; once moved from, naTela no
        // longer holds a usable function.
        gradesEmpresa_.push_back(std::move(naTela));
    }

    DBGridFundesa = exige<ui::DBGrid>(QStringLiteral("DBGridFundesa"));
    // Runs after the loop because it looks up grids, buttons and gradesEmpresa_ entries that the
    // loop creates.
    criaListasDasGrades();
}

void TF_ParametrosCompraGadoDetalhe::criaListasDasGrades()
{
    // TFSA: the type is picked from its list; the detail menu adds and deletes like the buttons.
    controles::lista(this, QStringLiteral("Q_PesquisaTipo"), SQL_PesquisaTipoTfsa);
    Q_PesquisaTipo = exige<db::Query>(QStringLiteral("Q_PesquisaTipo"));
    DBGridTfsa = exige<ui::DBGrid>(QStringLiteral("DBGridTfsa"));
    gradeTfsa_ = exigeGrade(QStringLiteral("DBGridTfsa"));
    DBGridTfsa->setMenu(PopupMenu2);
    const auto clica = [this](const QString& nome) {
        // The button is looked up once, when the menu is connected. Checking isEnabled() at click
        // time makes the menu obey the same locks as the button, such as the TFSA box being
        // unticked.
        return [botao = exige<QAbstractButton>(nome)] {
            if (botao->isEnabled()) botao->click();
        };
    };
    connect(Adiciona1, &QAction::triggered, this, clica(QStringLiteral("b_Adiciona")));
    connect(Exclui1, &QAction::triggered, this, clica(QStringLiteral("b_Exclui")));
    // The TFSA grid has no alter button, so the menu offers no alter entry either.
    Modifica1->setVisible(false);

    // Pre-summary: Del empties the sigla (its check empties the reason), Tab stays in the grid.
    auto* sumario = exige<ui::DBGrid>(QStringLiteral("cxGridParametrosSumario"));
    sumario->setColumnClearsOnDelete(QStringLiteral("MOTIVO_SIGLA_VELTRANO"));
    sumario->setTabStaysInGrid(true);
    // The bands depend on the column order in grades(): tag and description are columns 0 and 1,
    // sigla and reason 2 and 3. Reordering the columns there requires changing this line.
    sumario->setBands({{QStringLiteral("Sumário de Animais Abatidos"), 0, 2}, {QStringLiteral("Veltrano"), 2, 2}});
}

// Needs Q_PesquisaTipo open. It reads the whole list into pairs of CODIGO, the value, and
// DESCRICAO, the text, replacing the previous choices of the TIPO column.
void TF_ParametrosCompraGadoDetalhe::mostraListasDasGrades()
{
    db::Query* tipos = Q_PesquisaTipo;
    ui::PickList itens;
    for (tipos->first(); !tipos->eof(); tipos->next())
        itens.emplace_back(tipos->fieldByName(QStringLiteral("CODIGO")).value(),
                           tipos->fieldByName(QStringLiteral("DESCRICAO")).asString());
    DBGridTfsa->setColumnPickList(QStringLiteral("TIPO"), std::move(itens));
}

// Reruns the button rule on demand, for changes that the data source does not signal, such as the
// grid being enabled or disabled. Grids without the rule are skipped.
void TF_ParametrosCompraGadoDetalhe::atualizaBotoesDasGrades()
{
    for (const auto& g : gradesEmpresa_)
        if (g.atualizaBotoes) g.atualizaBotoes();
}

// Searches by the grid's object name and returns null when none matches; exigeGrade is the variant
// for callers that cannot work without the grid.
GradeEmpresa* TF_ParametrosCompraGadoDetalhe::gradeEmpresa(const QString& nomeGrid) const
{
    for (const auto& g : gradesEmpresa_)
        if (g.grid->objectName() == nomeGrid) return g.grade;
    return nullptr;
}

GradeEmpresa* TF_ParametrosCompraGadoDetalhe::exigeGrade(const QString& nomeGrid) const
{
    GradeEmpresa* grade = gradeEmpresa(nomeGrid);
    if (!grade) ui::componenteAusente(this, nomeGrid);
    return grade;
}

// The order matters: prepare sets the company and the locks, the queries then open together, and
// only after that can the pick list and the caption be read from data.
void TF_ParametrosCompraGadoDetalhe::abreGradesEmpresa()
{
    // Either the general restriction or the editor's own NO_Update is enough to lock the grids.
    std::vector<db::Query*> queries = preparaGradesEmpresa(framework::LeRestricoes().NO_Update || NO_Update);
    db::Query::openTogether(queries);
    mostraGradesEmpresa();
}

// Returns the queries still to be opened, ten grids and then the TFSA type list; the caller must
// open them before calling mostraGradesEmpresa. The pointers remain owned by their grids and by
// the editor.
std::vector<db::Query*> TF_ParametrosCompraGadoDetalhe::preparaGradesEmpresa(bool somenteLeitura)
{
    const db::Value codigo = empresa();
    // A record without a company yet gives 0, so the grids are still prepared.
    const double empresaDoRegistro = db::isNull(codigo) ? 0 : codigo.toDouble();
    std::vector<db::Query*> queries;
    for (const auto& g : gradesEmpresa_) {
        g.grade->setSomenteLeitura(somenteLeitura);
        // A display-only grid stays read-only even when the user may change data: with
        // somenteLeitura false and digitavel false the result is still true.
        g.grid->setReadOnly(somenteLeitura || !g.digitavel);
        g.grade->prepara(empresaDoRegistro);
        queries.push_back(&g.grade->query());
    }
    // Closed first so that the joint opening reads the types afresh.
    Q_PesquisaTipo->close();
    queries.push_back(Q_PesquisaTipo);
    return queries;
}

void TF_ParametrosCompraGadoDetalhe::mostraGradesEmpresa()
{
    mostraListasDasGrades();
    // The value column is named after the record's index (a new record has none yet).
    const QString rotulo = registro()->fieldByName(QStringLiteral("FUNDESA_DESCRICAO_INDICE_GRID")).asString();
    // The default is set explicitly when there is no index name; otherwise the caption of the
    // record shown before would remain.
    DBGridFundesa->setColumnCaption(QStringLiteral("VALOR_INDICE"), rotulo.isEmpty() ? QStringLiteral("Valor Índice") : rotulo);
}

void TF_ParametrosCompraGadoDetalhe::gravaTfsaPendente()
{
    // The row's own check refuses the whole save: its Abort goes up to the validation.
    if (gradeTfsa_->emEdicao()) gradeTfsa_->query().post();
}

}  // namespace orbex::compra_gado
