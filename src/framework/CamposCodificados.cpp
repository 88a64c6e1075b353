/*
 * Builds rows of caption, code edit, search button and optional description, and runs the search
 * and exit check behind them. adiciona creates the widgets and stores them in campos_ under the
 * edit's name; the handlers keep only that name and look the row up when they fire. A picked code
 * is written to the record and then goes through sai, the same check that leaving the edit runs.
 * The record is asked from registro_ at each use, so it may be absent or differ between calls.
 */
#include "CamposCodificados.h"

#include "PesquisaGlobal.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::framework {
namespace {

// A null query counts as not editing, so callers can pass the result of registro_() unchecked.
bool editando(const db::Query* q)
{
    return q && (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert);
}

// Whether the user can change the edit now: only then may a refused value take the focus back.
bool podeMudar(const ui::DBEdit* edit)
{
    return edit->isVisible() && edit->isEnabled() && !edit->isReadOnly();
}

// The container's caption grid, shared with the field tables added after it.
QGridLayout* gradeDe(QWidget* container)
{
    // The container must have no layout, a box layout or a grid. In a box only the last item is
    // reused: once something else is added after a grid, the next rows start a new grid below it.
    if (!container->layout()) new QVBoxLayout(container);
    auto* box = qobject_cast<QBoxLayout*>(container->layout());
    if (!box) return qobject_cast<QGridLayout*>(container->layout());
    if (box->count() > 0)
        if (auto* last = qobject_cast<QGridLayout*>(box->itemAt(box->count() - 1)->layout())) return last;
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    return grid;
}

}  // namespace

CamposCodificados::CamposCodificados(std::function<db::Query*()> registro) : registro_(std::move(registro)) {}

void CamposCodificados::adiciona(QWidget* container, db::DataSource* fonte, const std::vector<CampoCodificado>& campos)
{
    QGridLayout* grid = gradeDe(container);
    for (const CampoCodificado& c : campos) {
        // Rows are checked one at a time, so when one is refused the rows before it are already
        // created and registered.
        if (campos_.count(c.edit))
            throw db::Error(QStringLiteral("Campo codificado %1 registrado duas vezes.").arg(c.edit));
        if (c.pesquisa.isEmpty() && !c.montaPesquisa)
            throw db::Error(QStringLiteral("Campo codificado %1 sem pesquisa.").arg(c.edit));
        // An empty QGridLayout already reports one row, so rowCount() alone would leave row 0
        // blank. A new grid gives 0; after that row is filled, rowCount() is still 1 and the next
        // field goes to row 1.
        const int linha = grid->rowCount() == 1 && grid->count() == 0 ? 0 : grid->rowCount();
        auto* rotulo = new QLabel(c.rotulo, container);
        rotulo->setObjectName(c.nomeRotulo.isEmpty() ? QStringLiteral("lbl") + c.edit : c.nomeRotulo);
        auto* edit = new ui::DBEdit(container);
        edit->setObjectName(c.edit);
        edit->setDataField(c.coluna);
        edit->setDataSource(fonte);
        edit->setFixedWidth(90);
        rotulo->setBuddy(edit);
        auto* botao = new QToolButton(container);
        botao->setObjectName(c.botao);
        botao->setText(QStringLiteral("..."));
        // Clicking the button must not take the focus from the edit, or the exit check would judge
        // the old code before the search opens.
        botao->setFocusPolicy(Qt::NoFocus);
        auto* linhaCampo = new QHBoxLayout;
        linhaCampo->addWidget(edit);
        linhaCampo->addWidget(botao);
        ui::DBText* descricao = nullptr;
        QLabel* rotuloDescricao = nullptr;
        // The label description takes precedence: when colunaDescricao is set, descricao is
        // ignored and no DBText is created.
        if (!c.colunaDescricao.isEmpty()) {
            rotuloDescricao = new QLabel(QStringLiteral("-"), container);
            rotuloDescricao->setObjectName(c.nomeDescricao.isEmpty() ? QStringLiteral("desc") + c.edit : c.nomeDescricao);
            linhaCampo->addWidget(rotuloDescricao, 1);
            // A blank code has no description, at once.
            QObject::connect(edit, &QLineEdit::textChanged, rotuloDescricao, [rotuloDescricao](const QString& texto) {
                if (texto.trimmed().isEmpty()) rotuloDescricao->clear();
            });
        } else if (!c.descricao.isEmpty()) {
            descricao = new ui::DBText(container);
            descricao->setObjectName(c.nomeDescricao.isEmpty() ? QStringLiteral("desc") + c.edit : c.nomeDescricao);
            descricao->setDataField(c.descricao);
            descricao->setDataSource(fonte);
            linhaCampo->addWidget(descricao, 1);
        } else {
            linhaCampo->addStretch(1);
        }
        grid->addWidget(rotulo, linha, 0);
        grid->addLayout(linhaCampo, linha, 1);

        // The row is copied, since c belongs to the caller's vector. The handlers below also hold
        // this, so the object must stay at its address for as long as the widgets can fire them.
        campos_[c.edit] = Controles{c, edit, botao, descricao, rotuloDescricao};
        const QString nome = c.edit;
        ui::onClick(botao, [this, nome] { pesquisa(nome); });
        ui::ControlEvents& eventos = ui::ControlEvents::of(edit);
        // A refused value stops what left the edit: the focus stays, and a save that ran the
        // exit check goes no further. A field the user cannot change never holds on.
        eventos.onExit = [this, nome, edit] {
            if (!sai(nome) && podeMudar(edit)) throw db::Abort();
        };
        if (c.aoEntrar)
            eventos.onEnter = [this, entra = c.aoEntrar] {
                if (db::Query* r = registro_()) entra(*r);
            };
        eventos.onKey = [this, nome](QKeyEvent* e) {
            // F3 with a modifier is left unhandled. Plain F3 reports true even when teclaF3
            // declines to search.
            if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
            teclaF3(nome);
            return true;
        };
    }
}

const CamposCodificados::Controles& CamposCodificados::controles(const QString& edit) const
{
    // References into a std::map stay valid when other entries are added, so callers may hold the
    // result across later registrations.
    const auto it = campos_.find(edit);
    if (it == campos_.end()) throw db::Error(QStringLiteral("Campo %1 não encontrado.").arg(edit));
    return it->second;
}

const CampoCodificado& CamposCodificados::campo(const QString& edit) const { return controles(edit).campo; }
ui::DBEdit* CamposCodificados::editDe(const QString& edit) const { return controles(edit).edit; }
QToolButton* CamposCodificados::botaoDe(const QString& edit) const { return controles(edit).botao; }
ui::DBText* CamposCodificados::descricaoDe(const QString& edit) const { return controles(edit).descricao; }
QLabel* CamposCodificados::rotuloDescricaoDe(const QString& edit) const { return controles(edit).rotuloDescricao; }

QStringList CamposCodificados::nomes() const
{
    QStringList r;
    // The names come out in the map's sorted order, not in the order of registration.
    for (const auto& [nome, c] : campos_) r << nome;
    return r;
}

bool CamposCodificados::teclaF3(const QString& edit)
{
    const Controles& c = controles(edit);
    // A locked field keeps its code: no search while it or its button is locked.
    if (c.edit->isReadOnly() || !c.edit->isEnabled()) return false;
    if (c.campo.f3SoHabilitado && !c.botao->isEnabled()) return false;
    if (c.campo.f3SoVisivel && !c.botao->isVisible()) return false;
    // True here means that F3 was acted on, not that the value was accepted; the result of sai is
    // dropped.
    if (c.campo.f3RodaSaida) {
        sai(edit);
        return true;
    }
    pesquisa(edit);
    return true;
}

void CamposCodificados::pesquisa(const QString& edit)
{
    const Controles& c = controles(edit);
    const CampoCodificado& campo = c.campo;
    if (campo.focaCampo && c.edit->isVisible() && c.edit->isEnabled()) c.edit->setFocus();
    // The casts give the three dialog types a common one. pesquisaSimples wins over pesquisa2, and
    // the choice of Open below must keep the same order, or one dialog would be prepared and
    // another opened.
    TF_PesquisaBase* dialogo = campo.pesquisaSimples ? static_cast<TF_PesquisaBase*>(F_PesquisaGlobal)
                               : campo.pesquisa2     ? static_cast<TF_PesquisaBase*>(F_PesquisaGlobal2)
                                                     : static_cast<TF_PesquisaBase*>(F_PesquisaGlobal5);
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    db::Query* registro = registro_();
    const QString sql = campo.montaPesquisa ? campo.montaPesquisa() : campo.pesquisa;

    // Values go as parameters, typed as the record's columns of the same name (a Null stays
    // a typed Null); the dialog keeps the values of names its statement still has.
    dialogo->Query->close();
    dialogo->Query->setSql(sql);
    for (int i = 0; i < dialogo->Query->params().count(); ++i) {
        db::Param& p = dialogo->Query->params()[i];
        const db::Field* f = registro && registro->active() ? registro->findField(p.name()) : nullptr;
        if (!f) continue;
        p.setDataType(f->dataType());
        p.setValue(f->value());
    }
    // Running after the loop, this can also override a value taken from the record.
    if (campo.parametrosPesquisa) campo.parametrosPesquisa(*dialogo->Query);
    QVariant valor;
    if (campo.pesquisaSimples) {
        F_PesquisaGlobal->ResultField = campo.resultado;
        F_PesquisaGlobal->WordSearch = campo.estilo == pgWordSearch;
        valor = F_PesquisaGlobal->Open();
    } else if (campo.pesquisa2) {
        // The enum counts up from 1, so Iniciado is passed as 1 and Igual as 4.
        valor = F_PesquisaGlobal2->Open(sql, campo.resultado, campo.colunaPadrao, int(campo.operador), campo.estilo);
    } else {
        valor = F_PesquisaGlobal5->Open(sql, campo.resultado, campo.colunaPadrao, int(campo.operador), campo.estilo);
    }
    // A Null result means nothing was picked. Returning before edit() keeps a cancelled search
    // from putting a browsed record into the Edit state.
    if (db::isNull(valor) || !registro) return;
    if (!editando(registro)) registro->edit();
    if (campo.guardaEscolha)
        campo.guardaEscolha(*registro, valor);
    else
        registro->fieldByName(campo.coluna).setValue(valor);
    sai(edit);  // the field's exit judges the picked value
}

bool CamposCodificados::sai(const QString& edit)
{
    const Controles& c = controles(edit);
    const CampoCodificado& campo = c.campo;
    db::Query* registro = registro_();
    bool aceito = true;
    // A field with a label description is judged by descreve alone; its valida and preenche are
    // not run.
    if (c.rotuloDescricao) {
        aceito = descreve(c, registro);
    } else {
        // Also covers a missing record, so the dereferences below always have one. This return
        // skips aposSair, whereas a field with a label description reaches it in any state.
        if (!editando(registro)) return true;
        if (campo.valida)
            aceito = campo.valida(*registro);
        else
            busca(c, *registro);
    }
    if (!aceito && podeMudar(c.edit)) c.edit->setFocus();
    // Runs after a refused value too, once the focus has been sent back.
    if (campo.aposSair) campo.aposSair();
    return aceito;
}

bool CamposCodificados::descreve(const Controles& c, db::Query* registro)
{
    const CampoCodificado& campo = c.campo;
    // The edit's text decides whether the code is blank, but the look-up uses the record's value,
    // so the typed text must have reached the record before this runs.
    if (c.edit->text().trimmed().isEmpty()) {
        c.rotuloDescricao->clear();
        return true;
    }
    // The record's value keeps the column's type (numbers are compared as numbers).
    const db::Value codigo = registro && registro->active() ? registro->fieldByName(campo.coluna).value() : db::Value();
    const db::Value descricao = host::BuscaValor(campo.tabela, campo.colunaDescricao, campo.chave, campo.condicao, codigo);
    // A Null description is treated like an unknown code, whichever of the two caused it.
    if (!db::isNull(descricao)) {
        c.rotuloDescricao->setText(descricao.toString());
        return true;
    }
    // Emptied before the box opens, so the previous code's description does not stand beside the
    // refused one.
    c.rotuloDescricao->clear();
    ui::showMessage(campo.tipoNaoEncontrado, campo.naoEncontrado);
    return false;
}

void CamposCodificados::busca(const Controles& c, db::Query& registro)
{
    const CampoCodificado& campo = c.campo;
    const db::Value codigo = registro.fieldByName(campo.coluna).value();
    // Without vazioNaoBusca an empty code goes on to the loop, which sets the destination columns
    // to Null. Both returns here leave them as they were.
    if (campo.vazioNaoBusca && db::isNull(codigo)) return;
    if (!campo.exigeColuna.isEmpty() && registro.fieldByName(campo.exigeColuna).isNull()) return;
    // There is one look-up per pair, so two pairs mean two calls with the same code. The code was
    // read before the loop, so writing a destination cannot change the key of the next look-up.
    for (const auto& [origem, destino] : campo.preenche)
        registro.fieldByName(destino).setValue(
            db::isNull(codigo) ? db::Value() : host::BuscaValor(campo.tabela, origem, campo.chave, campo.condicao, codigo));
}

}  // namespace orbex::framework
