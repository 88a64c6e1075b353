/*
 * Lets the user search a statement's rows, filter them by an active flag and mark several of them
 * in a column SEL. Open wraps the caller's statement, opens it, builds the columns and shows the
 * dialog; showing queues Pesquisa, which refilters through linhasExtras. The mark buttons go
 * through marca, which edits SEL in the open dataset, and resultado reads the marks before Open
 * closes the query. Open also resets parametrosPesquisa, so the caller must fill it before each
 * call.
 */
#include "PesquisaGlobal5Report.h"

#include "TitleSort.h"
#include "db/Errors.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

namespace orbex::framework {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

const QString kSel = QStringLiteral("SEL");
// Listed columns from the tenth on still enter the grid and ComboBox1, but with the fifth
// GridColumn value false, like the active flag's own column.
constexpr int kDataColumns = 9;

// Rows whose active flag is not 1 are drawn in red while the filter is shown.
class InativoEmVermelho : public QStyledItemDelegate {
public:
    InativoEmVermelho(TF_PesquisaGlobal5Report* dialog, std::function<bool(int row)> inativo)
        : QStyledItemDelegate(dialog), inativo_(std::move(inativo))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Asked again at each painting of a cell, so the colour follows the data after a new
        // search with nothing to refresh.
        if (inativo_(index.row())) option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    std::function<bool(int)> inativo_;
};

// The parent must already have its layout, because the button is added to it here.
QToolButton* selectionButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    parent->layout()->addWidget(b);
    return b;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TF_PesquisaGlobal5(owner, new ui::DBGrid), cxGrid1(DBGrid1)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    DBGrid1 = nullptr;  // this dialog's grid is cxGrid1
    // Makes SEL editable for marca and cxGrid1DblClick, which edit and post row by row.
    Query->setCachedUpdates(true);
    Query->setUpdateObject(&emMemoria_);

    pnlAtivo = new QFrame(body());
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativoLayout = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativoLayout->addWidget(chkAtivos);
    ativoLayout->addWidget(chkInativos);
    bodyLayout()->insertWidget(1, pnlAtivo);
    for (QCheckBox* box : {chkAtivos, chkInativos})
        ui::onClick(box, [this] { Pesquisa(); });

    pnlMultiplasSelecao = new QFrame(body());
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    // Has to exist before the first selectionButton call.
    new QHBoxLayout(pnlMultiplasSelecao);
    b_SelecionarTodos = selectionButton(pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("+"),
                                        QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = selectionButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("-"),
                                       QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = selectionButton(pnlMultiplasSelecao, "b_InverterSelecao", QStringLiteral("±"),
                                        QStringLiteral("Inverter Seleção"));
    // Position 2 counts on pnlAtivo having been inserted at 1 already.
    bodyLayout()->insertWidget(2, pnlMultiplasSelecao);
    ui::onClick(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); });
    ui::onClick(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); });
    ui::onClick(b_InverterSelecao, [this] { b_InverterSelecaoClick(); });

    cxGrid1->onDblClick = [this] { cxGrid1DblClick(); };
    cxGrid1->setItemDelegate(new InativoEmVermelho(this, [this](int row) {
        // Painting can happen with the filter hidden or the query closed, so both are tested
        // before the field is looked up; a missing column means no red.
        if (!ativoVisivel() || !Query->active()) return false;
        const db::Field* ativo = Query->findField(parametrosPesquisa.nomeCampoAtivo);
        return ativo && Query->valueAt(row, ativo->index()).toInt() != 1;
    }));
    // Showing runs the search with the current text (after the modal loop has started, so
    // that a single match may close the dialog at once).
    onShow = [this] {
        chkAtivos->setChecked(true);
        chkInativos->setChecked(false);
        Word_Search->setFocus();
        Word_Search->selectAll();
        QTimer::singleShot(0, this, [this] { ui::guarded([this] { Pesquisa(); }); });
    };
    reset();
}

bool TF_PesquisaGlobal5Report::ativoVisivel() const
{
    // isHidden tells what setVisible asked for. isVisible would be false until the dialog itself
    // is on screen, and Open uses the panel before that.
    return !pnlAtivo->isHidden();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> lista;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        // With multiple selection the statement must return SEL as its first column.
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // Any occurrence of these letters counts, so the result must have a column ATIVO;
        // otherwise linhasExtras throws.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.contains(QStringLiteral("ATIVO"), Qt::CaseInsensitive))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        // As a subquery, any statement lets the outer condition name its result columns, computed
        // ones and aliases included.
        abre({QStringLiteral("SELECT T.*  FROM ("), p.Sql, QStringLiteral(") T "), kClausulaWhere, kClausulaOrderBy});
        mostraPainel(true);
        montaColunas();
        // Must follow montaColunas, which refills the list. The position counts only the listed
        // columns, without SEL and the active flag: the default 2 selects the second of them. The
        // default operator 3 is the third entry, "Contendo" in operadoresFlavour5.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        // A cancel leaves the pointer null, while accepting with nothing marked gives an empty
        // list, so callers can tell them apart.
        if (escolheu(showModal())) lista = resultado();
    } catch (...) {
        // Silent by design: the caller receives what was collected.
    }
    Query->close();
    reset();
    return lista;
}

void TF_PesquisaGlobal5Report::montaColunas()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    QStringList nomes = Query->fieldNames();
    ComboBox1->clear();
    std::vector<ui::GridColumn> colunas;
    if (p.utilizaMultiplasSelecao) colunas.push_back({kSel, QStringLiteral(" "), 24, {}, true, true});
    QStringList listadas;
    for (int i = 0; i < nomes.size(); ++i) {
        // The first column is skipped by position, whatever its name; the test by name below
        // catches a SEL found elsewhere.
        if (p.utilizaMultiplasSelecao && i == 0) continue;  // SEL, the selection flag
        if (nomes[i].toUpper() == p.nomeCampoAtivo.toUpper()) continue;
        if (p.utilizaMultiplasSelecao && nomes[i].toUpper() == kSel) continue;
        listadas << nomes[i];
    }
    ComboBox1->addItems(listadas);
    for (int i = 0; i < listadas.size(); ++i) colunas.push_back({listadas[i], {}, 0, {}, i < kDataColumns});
    if (!p.nomeCampoAtivo.isEmpty() && Query->findField(p.nomeCampoAtivo))
        colunas.push_back({p.nomeCampoAtivo, {}, 0, {}, false});
    cxGrid1->setColumns(std::move(colunas));
    // Up to three columns share the grid's width; more take the width of their contents.
    cxGrid1->horizontalHeader()->setSectionResizeMode(listadas.size() > 3 ? QHeaderView::ResizeToContents
                                                                          : QHeaderView::Stretch);
}

QStringList TF_PesquisaGlobal5Report::linhasExtras() const
{
    if (!ativoVisivel()) return {};
    const db::Field* ativo = Query->findField(parametrosPesquisa.nomeCampoAtivo);
    if (!ativo) throw db::Error(QStringLiteral("A pesquisa não tem a coluna %1.").arg(parametrosPesquisa.nomeCampoAtivo));
    // Uses the name as the result spells it, not as the caller typed it, because a quoted SQL name
    // is case-sensitive.
    const QString coluna = nomeColuna(ativo->fieldName());
    // Gives for example ` AND "ATIVO" = 1 `, which continues the search condition. With both boxes
    // checked no line is added; with neither, Pesquisa has stopped before reaching here.
    if (chkAtivos->isChecked() && !chkInativos->isChecked()) return {QStringLiteral(" AND ") + coluna + QStringLiteral(" = 1 ")};
    if (chkInativos->isChecked() && !chkAtivos->isChecked()) return {QStringLiteral(" AND ") + coluna + QStringLiteral(" = 0 ")};
    return {};
}

void TF_PesquisaGlobal5Report::Pesquisa()
{
    if (ativoVisivel() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showInformation(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    TF_PesquisaGlobal5::Pesquisa();
}

void TF_PesquisaGlobal5Report::marca(const std::function<int(int)>& novo)
{
    if (!Query->active() || Query->isEmpty()) return;
    // Looked up before the controls are disabled, so a missing SEL throws with nothing to undo.
    db::Field& sel = Query->fieldByName(kSel);
    const db::Query::Bookmark aqui = Query->bookmark();
    Query->disableControls();
    try {
        for (Query->first(); !Query->eof(); Query->next()) {
            Query->edit();
            // The field follows the current row: novo receives that row's mark and returns the new
            // one. Inverting turns 1 into 0 and anything else into 1.
            sel.setValue(novo(int(sel.asInteger())));
            Query->post();
        }
    } catch (...) {
        // The grid must be reconnected on failure too; the cursor then stays on the row that
        // failed.
        Query->enableControls();
        throw;
    }
    Query->gotoBookmark(aqui);
    Query->enableControls();
}

void TF_PesquisaGlobal5Report::cxGrid1DblClick()
{
    // Double click adds this row to those already marked, then accepts, so earlier marks are
    // returned as well.
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->active() && !Query->isEmpty()) {
        Query->edit();
        Query->fieldByName(kSel).setValue(1);
        Query->post();
    }
    B_OK->click();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::resultado()
{
    auto lista = std::make_unique<QStringList>();
    const TParametrosPesquisa& p = parametrosPesquisa;
    if (!Query->active() || Query->isEmpty()) return lista;
    if (!p.utilizaMultiplasSelecao) {
        *lista << colunaAtual(p.ResultField.toInt()).toString();
        return lista;
    }
    db::Field& valor = Query->field(p.ResultField.toInt());
    // A single row is returned even when unmarked, which spares the user marking the only match.
    if (Query->recordCount() == 1) {
        Query->first();
        *lista << valor.asString();
        return lista;
    }
    const db::Field& sel = Query->fieldByName(kSel);
    // Values come out in the order of the rows on screen, and both fields read the current row, so
    // the cursor has to move.
    for (Query->first(); !Query->eof(); Query->next())
        if (sel.asInteger() == 1) *lista << valor.asString();
    return lista;
}

}  // namespace orbex::framework
