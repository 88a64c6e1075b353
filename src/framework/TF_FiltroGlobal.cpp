/*
 * Builds a filtered and sorted SELECT around SQL_MAINTABLE from what the user enters in two tabs.
 * Filtro loads the lists and the criterion from the caller's settings, then either shows the
 * dialog or confirms at once. The operator buttons only append text to MemoWhere, which stays
 * freely editable, so the criterion is whatever that text says at confirmation. B_OKClick
 * assembles the statement and has the server test it, and only a passed test sets ResultCommand
 * and aceito_, which Filtro reads to decide what to return.
 */
#include "TF_FiltroGlobal.h"

#include "CriterioFiltro.h"
#include "ParametrosFiltro.h"
#include "TextoVirgulas.h"
#include "ValorCriterio.h"

#include "db/Query.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/WaitCursor.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace orbex::framework {

using ui::named;

namespace {

// Serves both as the mark on a chosen field's list entry and as the SQL keyword, so the leading
// space matters: it is matched, cut off and written back as it stands.
const QString kDesc = QStringLiteral(" desc");
const QString kSelecioneCampo = QStringLiteral("Selecione um campo disponível!");
const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
const QString kErroFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

QLabel* rotulo(const QString& texto, QWidget* parent) { return new QLabel(texto, parent); }

// Double quotes make the name a quoted SQL identifier, so it must match the column's exact case.
QString aspas(const QString& campo) { return QLatin1Char('"') + campo + QLatin1Char('"'); }

QStringList itens(const QListWidget* lista)
{
    QStringList out;
    for (int i = 0; i < lista->count(); ++i) out << lista->item(i)->text();
    return out;
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : TF_Global_Form(owner, 1)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    setOptions(ui::FormOptions{true, false, false, true});
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    ui::onClick(B_OK, [this] { B_OKClick(); });
    ui::onClick(B_Cancela, [this] { setModalResult(Rejected); });
    // Escape goes through the button, so both ways of cancelling run the same handler.
    onEscape = [this] { B_Cancela->click(); };

    PageControl1 = named(new QTabWidget(body()), "PageControl1");
    bodyLayout()->addWidget(PageControl1);

    // Selection criterion: available fields, the criterion text and the operator buttons.
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Critério de Seleção"));
    auto* criterio = new QGridLayout(TabSheet1);
    ListFieldWhere = named(new QListWidget(TabSheet1), "ListFieldWhere");
    MemoWhere = named(new QPlainTextEdit(TabSheet1), "MemoWhere");
    criterio->addWidget(rotulo(QStringLiteral("Campos disponíveis"), TabSheet1), 0, 0);
    criterio->addWidget(rotulo(QStringLiteral("Critério"), TabSheet1), 0, 1);
    criterio->addWidget(ListFieldWhere, 1, 0);
    criterio->addWidget(MemoWhere, 1, 1);
    auto* memoBotoes = new QHBoxLayout;
    B_Limpar = named(new QPushButton(QStringLiteral("&Limpar"), TabSheet1), "B_Limpar");
    B_Restaurar = named(new QPushButton(QStringLiteral("&Restaurar"), TabSheet1), "B_Restaurar");
    memoBotoes->addWidget(B_Limpar);
    memoBotoes->addWidget(B_Restaurar);
    memoBotoes->addStretch();
    criterio->addLayout(memoBotoes, 2, 1);
    ui::onClick(B_Limpar, [this] { MemoWhere->clear(); });
    // Returns to the criterion the dialog opened with, not to the state before the last edit.
    ui::onClick(B_Restaurar, [this] { MemoWhere->setPlainText(StrWhere); });

    GroupBoxOperadores = named(new QGroupBox(QStringLiteral("Operadores"), TabSheet1), "GroupBoxOperadores");
    auto* operadores = new QGridLayout(GroupBoxOperadores);
    criterio->addWidget(GroupBoxOperadores, 3, 0, 1, 2);
    // The caption is not just a label: it is also passed to Expressao as the SQL operator, so
    // changing it changes the generated criterion.
    struct Comparacao {
        const char* name;
        const char* caption;
        const char* hint;
        const char* titulo;
    };
    const Comparacao comparacoes[] = {
        {"B_Igual", "=", "Igual", "Valor igual a"},
        {"B_Diferente", "<>", "Diferente", "Diferente de"},
        {"B_Menor", "<", "Menor", "Menor que"},
        {"B_Maior", ">", "Maior", "Maior que"},
        {"B_MenorIgual", "<=", "Menor ou Igual", "Menor ou igual a"},
        {"B_MaiorIgual", ">=", "Maior ou Igual", "Maior ou igual a"},
    };
    int coluna = 0;
    for (const Comparacao& c : comparacoes) {
        QPushButton* b = operadorButton(c.name, QString::fromUtf8(c.caption), QString::fromUtf8(c.hint));
        operadores->addWidget(b, 0, coluna++);
        // The entry is captured by value because the table is local to the constructor; its
        // pointers stay valid since they refer to string literals.
        ui::onClick(b, [this, c] { Expressao(QString::fromUtf8(c.titulo), QString::fromUtf8(c.caption)); });
    }
    const char* padroes[] = {"B_IniciadoPor", "B_Contendo", "B_FinalizadoPor"};
    const QString padroesCaption[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"),
                                      QStringLiteral("Finalizado por")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = operadorButton(padroes[i], padroesCaption[i], {});
        // Each pattern button spans two columns, at 0, 2 and 4, to fill the width of the six
        // comparison buttons above.
        operadores->addWidget(b, 1, i * 2, 1, 2);
        // ExpressaoLike numbers its options from 1, hence i + 1.
        ui::onClick(b, [this, i] { ExpressaoLike(i + 1); });
    }
    QPushButton* periodo = operadorButton("B_Periodo", QStringLiteral("Período"), {});
    operadores->addWidget(periodo, 2, 0, 1, 2);
    ui::onClick(periodo, [this] { Periodo(); });
    struct Trecho {
        const char* name;
        const char* caption;
        const char* hint;
        const char* trecho;
    };
    const Trecho trechos[] = {{"B_E", "E", "", " AND "},
                              {"B_OU", "OU", "", " OR "},
                              {"B_AbreParenteses", "(", "Abre Parênteses", " ( "},
                              {"B_FechaParenteses", ")", "Fecha Parênteses", " ) "}};
    // The period button takes columns 0 and 1, so these four go into columns 2 to 5.
    coluna = 2;
    for (const Trecho& t : trechos) {
        QPushButton* b = operadorButton(t.name, QString::fromUtf8(t.caption), QString::fromUtf8(t.hint));
        operadores->addWidget(b, 2, coluna++);
        ui::onClick(b, [this, t] { acrescenta(QString::fromUtf8(t.trecho)); });
    }

    // Order: available fields and the chosen ones, in their order.
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet2, QStringLiteral("Classificação"));
    auto* ordem = new QGridLayout(TabSheet2);
    ListFieldOrder = named(new QListWidget(TabSheet2), "ListFieldOrder");
    ListFieldOrderSelect = named(new QListWidget(TabSheet2), "ListFieldOrderSelect");
    B_Adiciona = named(new QPushButton(QStringLiteral("&Adiciona >>"), TabSheet2), "B_Adiciona");
    B_Remove = named(new QPushButton(QStringLiteral("<< &Remove"), TabSheet2), "B_Remove");
    CheckDecrescente = named(new QCheckBox(QStringLiteral("Decrescente"), TabSheet2), "CheckDecrescente");
    ordem->addWidget(rotulo(QStringLiteral("Campos disponíveis"), TabSheet2), 0, 0);
    ordem->addWidget(rotulo(QStringLiteral("Classificar por"), TabSheet2), 0, 2);
    ordem->addWidget(ListFieldOrder, 1, 0, 4, 1);
    ordem->addWidget(B_Adiciona, 1, 1);
    ordem->addWidget(B_Remove, 2, 1);
    ordem->addWidget(CheckDecrescente, 3, 1);
    ordem->addWidget(ListFieldOrderSelect, 1, 2, 4, 1);
    ui::onClick(B_Adiciona, [this] { B_AdicionaClick(); });
    ui::onClick(B_Remove, [this] { B_RemoveClick(); });
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { B_AdicionaClick(); }); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { B_RemoveClick(); }); });
}

QPushButton* TF_FiltroGlobal::operadorButton(const char* name, const QString& caption, const QString& hint)
{
    auto* b = named(new QPushButton(caption, GroupBoxOperadores), name);
    b->setToolTip(hint);
    // Keeps Enter in the dialog from pressing an operator button.
    b->setAutoDefault(false);
    return b;
}

QString TF_FiltroGlobal::Filtro(db::Query& query, bool Oculto)
{
    // The pointer is kept after the return, and literal looks field types up through it, so the
    // query must outlive any later use of the operator methods.
    query_ = &query;
    const QString atual = query.sqlText();
    // Starting from the current statement means a run that is never accepted leaves no result from
    // an earlier one behind.
    ResultCommand = atual;
    Parametros.clear();
    for (const db::Param& p : salvaParametros(query)) Parametros.push_back({p.value(), p.name(), p.dataType()});

    QStringList campos = query.fieldNames();
    campos.sort();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(campos);
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(itensVirgulas(OrderBy));
    const QStringList escolhidos = itens(ListFieldOrderSelect);
    ListFieldOrder->clear();
    for (const QString& campo : campos)
        if (!escolhidos.contains(campo) && !escolhidos.contains(campo + kDesc)) ListFieldOrder->addItem(campo);
    MemoWhere->setPlainText(Criterio);
    StrWhere = Criterio;

    // Cleared before each run; B_OKClick sets it again only when the server accepts the statement.
    aceito_ = false;
    if (Oculto)
        B_OKClick();
    else
        showModal();
    const bool confirmado = aceito_;
    // Both settings are taken over even after a cancel, so the next opening starts from the text
    // and order last seen in the dialog.
    Criterio = MemoWhere->toPlainText();
    OrderBy = textoVirgulas(itens(ListFieldOrderSelect));
    return confirmado ? ResultCommand : atual;
}

QString TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    // A list can have a current item that is not selected, and such an item does not count as a
    // choice.
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::acrescenta(const QString& trecho)
{
    MemoWhere->setPlainText(MemoWhere->toPlainText() + trecho);
}

std::optional<QString> TF_FiltroGlobal::literal(const QString& campo, const QString& valor)
{
    db::Field* f = query_ ? query_->findField(campo) : nullptr;
    // A field the query does not know is treated as text.
    const db::DataType tipo = f ? f->dataType() : db::DataType::String;
    try {
        return literalValor(tipo, valor);
    } catch (const CriterioInvalido& e) {
        // For dates the message shows the expected format instead of the converter's own text.
        ui::showError(tipoValor(tipo) == TipoValor::Data ? kDataInvalida : e.message());
        return std::nullopt;
    }
}

void TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    const std::optional<QString> valor = ui::inputBox(titulo, titulo);
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::showError(kSelecioneCampo);
        return;
    }
    if (!valor || valor->trimmed().isEmpty()) return;
    // A value that does not fit the field's type has already been reported by literal, and the
    // criterion stays as it was. For field PRECO and operator >= the added text is "PRECO" in
    // double quotes, then >=, then the literal, each preceded by a space.
    if (const std::optional<QString> v = literal(campo, *valor))
        acrescenta(QLatin1Char(' ') + aspas(campo) + QLatin1Char(' ') + operador + QLatin1Char(' ') + *v);
}

void TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    static const QString nomes[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"),
                                    QStringLiteral("Finalizado por")};
    // Guards the nomes[opcao - 1] access below.
    if (opcao < 1 || opcao > 3) return;
    const QString campo = campoSelecionado();
    // Raises an exception where Expressao and Periodo show a message, so a caller has to be ready
    // for db::Error.
    if (campo.isEmpty()) throw db::Error(QStringLiteral("Nenhum campo foi selecionado !"));
    const std::optional<QString> valor = ui::inputBox(nomes[opcao - 1], nomes[opcao - 1]);
    if (!valor || valor->trimmed().isEmpty()) return;
    const QString v = valor->trimmed();
    // For the value AB the options 1, 2 and 3 give AB%, %AB% and %AB.
    const QString padrao = opcao == 1 ? v + QLatin1Char('%') : opcao == 2 ? QLatin1Char('%') + v + QLatin1Char('%')
                                                                           : QLatin1Char('%') + v;
    acrescenta(QLatin1Char(' ') + aspas(campo) + QStringLiteral(" like ") + literalTexto(padrao));
}

void TF_FiltroGlobal::Periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::showError(kSelecioneCampo);
        return;
    }
    const std::optional<QString> inicial = ui::inputBox(QStringLiteral("Valor Inicial"), QStringLiteral("Valor Inicial"));
    if (!inicial || inicial->trimmed().isEmpty()) return;
    const std::optional<QString> final = ui::inputBox(QStringLiteral("Valor Final"), QStringLiteral("Valor Final"));
    if (!final || final->trimmed().isEmpty()) return;
    // Both ends are converted before anything is appended, so an invalid final value cannot leave
    // half a BETWEEN in the criterion.
    const std::optional<QString> de = literal(campo, *inicial);
    if (!de) return;
    const std::optional<QString> ate = literal(campo, *final);
    if (!ate) return;
    acrescenta(QLatin1Char(' ') + aspas(campo) + QStringLiteral(" BETWEEN ") + *de + QStringLiteral(" AND ") + *ate);
}

void TF_FiltroGlobal::B_AdicionaClick()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item) return;
    // Copied first, because the item is deleted on the next line. takeItem hands its ownership to
    // the caller, hence the delete.
    const QString campo = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    // Added at the end, so the order of adding is the order of the sort keys.
    ListFieldOrderSelect->addItem(CheckDecrescente->isChecked() ? campo + kDesc : campo);
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item) return;
    QString campo = item->text();
    // The list of available fields holds bare names, so the descending mark has to go; otherwise
    // adding the field again could double it.
    if (campo.endsWith(kDesc)) campo.chop(kDesc.size());
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(campo);
    // New items land at the end, and sorting puts the returned field back among the others.
    ListFieldOrder->sortItems();
}

void TF_FiltroGlobal::B_OKClick()
{
    // Trimmed, so a criterion of blanks or line breaks counts as none.
    const QString criterio = MemoWhere->toPlainText().trimmed();
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString condicao;
    // The parentheses keep an OR on either side from escaping its part: A = 1 OR B = 2 with the
    // extra condition C = 3 gives (A = 1 OR B = 2) AND (C = 3).
    if (!criterio.isEmpty() && !extra.isEmpty())
        condicao = QLatin1Char('(') + criterio + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    else if (!criterio.isEmpty() || !extra.isEmpty())
        condicao = QLatin1Char('(') + criterio + extra + QLatin1Char(')');

    QString ordem;
    if (ListFieldOrderSelect->count() > 0) {
        QStringList campos;
        // Taken by value because the mark is cut off the copy. The entries "NOME desc" and "ID"
        // become the quoted names "NOME" desc,"ID".
        for (QString campo : itens(ListFieldOrderSelect)) {
            const bool desc = campo.endsWith(kDesc);
            if (desc) campo.chop(kDesc.size());
            campos << aspas(campo) + (desc ? kDesc : QString());
        }
        ordem = kMarcaOrderBy + QStringLiteral(" order by ") + campos.join(QLatin1Char(','));
    }

    // Wrapping the initial statement as a subquery lets the condition and the order follow it even
    // when it has a WHERE of its own.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    const QString onde = condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao;
    // An always false condition lets the server check the statement without returning rows. Since
    // condicao is in parentheses, the added "and" applies to the whole of it, even when it
    // contains an OR.
    const QString teste = condicao.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" and 1 = 0");

    // The parameters saved by Filtro are rebuilt for the test, because the wrapped statement may
    // still refer to them.
    std::vector<db::Param> parametros;
    for (const ParametroFiltro& p : Parametros) {
        db::Param& param = parametros.emplace_back(p.nome, p.tipo);
        param.setValue(p.valor);
    }
    QString erro;
    bool aceito;
    {
        ui::WaitCursor espera;
        aceito = servidorAceita({base + onde + teste + ordem}, parametros, &erro);
    }
    if (!aceito) {
        ui::showError(kErroFiltro + erro);
        // Leaves the dialog open with the text untouched, so the user can correct the criterion.
        return;
    }
    // Same statement as the tested one, but without the false condition.
    ResultCommand = base + onde + ordem;
    aceito_ = true;
    // A hidden run has no modal loop to end; Filtro reads aceito_ instead.
    if (isVisible()) setModalResult(Accepted);
}

}  // namespace orbex::framework
