// Grid rows the editor adds through a search instead of typing: the Fundeinfra exemptions,
// the hump products and the employees allowed a freight surcharge.
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "ParametrosAbate.h"
#include "ParametrosFaturamento.h"
#include "ParametrosFunrural.h"
#include "TF_ParametrosCompraGado.h"
#include "db/Field.h"
#include "host/Rotinas.h"
#include "framework/PesquisaCampos.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::compra_gado {

namespace {

// The button bar at the top of the frame `painel`.
QWidget* barraNoTopo(QWidget* painel)
{
    // The bar is a child of the panel, so Qt deletes it together with the panel. Its object name
    // is "barra" plus the panel's name: the panel pnlGradeFundesa gets barrapnlGradeFundesa.
    auto* barra = new QWidget(painel);
    barra->setObjectName(QStringLiteral("barra") + painel->objectName());
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    // This stretch has to stay the last item of the row: it keeps the buttons to the left, and
    // botaoNaBarra counts on it when it works out where to insert.
    linha->addStretch(1);
    // The cast is unchecked, so the panel must already have a QVBoxLayout. Index 0 puts the bar
    // above whatever the panel holds.
    static_cast<QVBoxLayout*>(painel->layout())->insertWidget(0, barra);
    return barra;
}

// A button in that bar, after the ones already there.
QToolButton* botaoNaBarra(QWidget* barra, const QString& nome, const QString& texto)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    auto* linha = static_cast<QHBoxLayout*>(barra->layout());
    // Inserting just before the trailing stretch keeps the buttons in call order. With only the
    // stretch present the count is 1 and the first button goes to index 0; the second finds a
    // count of 2 and goes to index 1.
    linha->insertWidget(linha->count() - 1, b);
    return b;
}

// NOT EXISTS drops the groups that already have a row for the company, so the search cannot offer
// a group twice. pesquisaLinha fills in :CODIGO_EMPRESA.
const QString kGruposSemFundesa = QStringLiteral(
    "SELECT g.id_grupo_especie \"Código\", g.descricao \"Descrição\" FROM orbex_pec.grupo_especie g WHERE NOT EXISTS "
    "(SELECT 1 FROM orbex_pec.parametros_fundesa f WHERE f.id_grupo_especie = g.id_grupo_especie "
    "AND f.codigo_empresa = :CODIGO_EMPRESA)");

}  // namespace

// Runs a statement in the global search dialog and hands back what Open returns. Without a dialog
// the result is an empty QVariant. The callers test the result with db::isNull before they write
// anything.
QVariant TF_ParametrosCompraGadoDetalhe::pesquisaLinha(const QString& sql, int padrao, OperadorPesquisa operador,
                                                       double empresa)
{
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) return {};
    // The dialog is shared by all these searches, so its query is closed and given the new
    // statement before the loop below reads the parameters.
    dialogo->Query->close();
    dialogo->Query->setSql(sql);
    // The company goes as a parameter where the statement names it.
    for (int i = 0; i < dialogo->Query->params().count(); ++i)
        if (dialogo->Query->params()[i].name().compare(QStringLiteral("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0)
            dialogo->Query->params()[i].setValue(empresa);
    return dialogo->Open(sql, 1, padrao, int(operador), framework::pgWordSearch);
}

// Finds the grids and their panels by object name, so both must have been created before this
// runs. The handlers test somenteLeitura() at the moment of the click, because the grid's state
// then is what counts, not its state while the buttons are wired.
void TF_ParametrosCompraGadoDetalhe::ligaInclusoes()
{
    // Fundeinfra: a row exempts one entry category or one supplier of the company.
    struct Isencao {
        const char *painel, *grid, *botao, *coluna;
        const QString& pesquisa;
    };
    const Isencao isencoes[] = {
        {"pnlGradeFundeinfraCategoria", "DBGridFundeinfraCategoria", "btnInsertCategoriaEntrada",
         "CATEGORIA_ENTRADA_ISENTA", SQL_PesquisaCategoriaFundeinfra},
        {"pnlGradeFundeinfraFornecedor", "DBGridFundeinfraFornecedor", "btnInsertFornecedor", "CODIGO_FORNECEDOR_ISENTO",
         SQL_PesquisaFornecedorFundeinfra},
    };
    for (const Isencao& i : isencoes) {
        GradeEmpresa* grade = exigeGrade(QString::fromLatin1(i.grid));
        QWidget* barra = barraNoTopo(exige<QWidget>(QString::fromLatin1(i.painel)));
        // The handler outlives this function, so it captures copies of these strings. Capturing
        // the loop variable by reference would leave it pointing into a local table that is gone
        // by the time of the click.
        const QString coluna = QString::fromLatin1(i.coluna);
        const QString pesquisa = i.pesquisa;
        ui::onClick(botaoNaBarra(barra, QString::fromLatin1(i.botao), QStringLiteral("Incluir")),
                    [this, grade, coluna, pesquisa] {
                        if (grade->somenteLeitura()) return;
                        const QVariant escolhido =
                            pesquisaLinha(pesquisa, 2, OperadorPesquisa::Iniciado, grade->empresa());
                        // A null result ends the handler before anything has been written or
                        // appended.
                        if (db::isNull(escolhido)) return;
                        // Called only once something has been chosen, so giving up the search does
                        // not trigger it. The Fundesa handler below calls it before searching.
                        gravaRegistroPendente();
                        grade->query().append();
                        grade->query().fieldByName(coluna).setValue(escolhido);
                        grade->query().post();
                        // Reading the grid again for the same company shows the posted row as the
                        // grid's own statement returns it, not just with the one column set above.
                        grade->abre(grade->empresa());
                    });
    }

    // Fundesa: a species group without a row of the company yet; the row is posted when left.
    GradeEmpresa* fundesa = exigeGrade(QStringLiteral("DBGridFundesa"));
    QWidget* barraFundesa = barraNoTopo(exige<QWidget>(QStringLiteral("pnlGradeFundesa")));
    ui::onClick(botaoNaBarra(barraFundesa, QStringLiteral("bfundesaGrupoEspecie"), QStringLiteral("Incluir")),
                [this, fundesa] {
                    if (fundesa->somenteLeitura()) return;
                    gravaRegistroPendente();
                    // A row still being edited from an earlier click is settled before another one
                    // is appended; if that fails, the search does not open. Doing it before the
                    // search also lets kGruposSemFundesa see the stored row and leave its group
                    // out.
                    if (!fundesa->gravaPendente()) return;
                    const QVariant grupo = pesquisaLinha(kGruposSemFundesa, 1, OperadorPesquisa::Iniciado, fundesa->empresa());
                    if (db::isNull(grupo)) return;
                    db::Query& linha = fundesa->query();
                    linha.append();
                    linha.fieldByName(QStringLiteral("ID_GRUPO_ESPECIE")).setValue(grupo);
                    // This row is not posted and read again here as in the other grids, so its
                    // description has to be looked up from the chosen group's code for the grid to
                    // show it.
                    linha.fieldByName(QStringLiteral("DESCRICAO_GRUPO_ESPECIE"))
                        .setValue(host::BuscaValor(QStringLiteral("ORBEX_PEC.GRUPO_ESPECIE"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("ID_GRUPO_ESPECIE"), QString(), grupo));
                    // Focus moves to the grid so that the user can go on filling in the row just
                    // appended.
                    DBGridFundesa->setFocus();
                });
    // Altering a Fundesa row by button is switched off: the grid is edited in place.
    botaoNaBarra(barraFundesa, QStringLiteral("SpeedButton24"), QStringLiteral("Alterar"))->setEnabled(false);

    // Weighing-change permissions: an active employee not yet authorised for any company.
    GradeEmpresa* pesagem = exigeGrade(QStringLiteral("DBGridUsuarioPesagem"));
    QWidget* barraPesagem = barraNoTopo(exige<QWidget>(QStringLiteral("pnlGradeUsuarioPesagem")));
    ui::onClick(botaoNaBarra(barraPesagem, QStringLiteral("B_AdicionaUsuario"), QStringLiteral("Incluir")),
                [this, pesagem] {
                    if (pesagem->somenteLeitura()) return;
                    const QVariant usuario = pesquisaLinha(SQL_PesquisaUsuarioPesagem, 2, OperadorPesquisa::Contendo);
                    if (db::isNull(usuario)) return;
                    // USUARIO is the only column to fill in, so the row is posted at once, unlike
                    // a Fundesa row, which stays open for editing.
                    pesagem->query().append();
                    pesagem->query().fieldByName(QStringLiteral("USUARIO")).setValue(usuario);
                    pesagem->query().post();
                    pesagem->abre(pesagem->empresa());
                });
    ui::onClick(botaoNaBarra(barraPesagem, QStringLiteral("B_ExcluiUsuario"), QStringLiteral("Excluir")),
                [pesagem] {
                    // The deletion acts on the current row, so an empty grid is turned away before
                    // the user is asked to confirm.
                    if (pesagem->somenteLeitura() || pesagem->query().isEmpty()) return;
                    if (!ui::confirm(QStringLiteral("Deseja excluir registro?"))) return;
                    pesagem->query().deleteRecord();
                });

    // Hump products: marking and unmarking a product is for every company.
    GradeEmpresa* produtos = exigeGrade(QStringLiteral("DBGridProdutoCupim"));
    QWidget* barraProdutos = barraNoTopo(exige<QWidget>(QStringLiteral("pnlGradeProdutoCupim")));
    ui::onClick(botaoNaBarra(barraProdutos, QStringLiteral("btnIncluirProduto"), QStringLiteral("Incluir")),
                [this, produtos] {
                    if (produtos->somenteLeitura()) return;
                    const QVariant codigo = pesquisaLinha(SQL_PesquisaProdutoCupim, 2, OperadorPesquisa::Contendo);
                    if (db::isNull(codigo)) return;
                    // A product enters the list by being marked with 1 and leaves it by being
                    // marked with 0 in the handler below. Neither goes through the grid's query,
                    // so the grid must be read again to show the change.
                    AtualizaProdutoCupim(1, codigo.toString());
                    produtos->abre(produtos->empresa());
                });
    ui::onClick(botaoNaBarra(barraProdutos, QStringLiteral("btnExcluiProduto"), QStringLiteral("Excluir")),
                [produtos] {
                    if (produtos->somenteLeitura() || produtos->query().isEmpty()) return;
                    if (!ui::confirm(QStringLiteral("Deseja excluir registro?"))) return;
                    // The code comes from the grid's current row, which is why an empty grid is
                    // refused above and why the reopening comes last.
                    AtualizaProdutoCupim(0, produtos->query().fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString());
                    produtos->abre(produtos->empresa());
                });

    // The freight surcharge permission belongs to the employee.
    GradeEmpresa* usuarios = usuariosValorAdicionalFrete_ = exigeGrade(QStringLiteral("DBGridUsuarioValorAdicionalFrete"));
    QWidget* barraUsuarios = barraNoTopo(exige<QWidget>(QStringLiteral("pnlGradeUsuarioValorAdicionalFrete")));
    QToolButton* incluiUsuario = botaoNaBarra(barraUsuarios, QStringLiteral("BtnIncluirUsuarioValorAdicionalFrete"),
                                              QStringLiteral("Inclui Usuário CCE"));
    QToolButton* excluiUsuario = botaoNaBarra(barraUsuarios, QStringLiteral("BtnExcluirUsuarioValorAdicionalFrete"),
                                              QStringLiteral("Exclui Usuário CCE"));
    // The grid and its two buttons are kept in members because HabilitaUsuarioValorAdicionalFrete
    // and mostraPermissaoValorAdicionalFrete use them later; both need this method to have run
    // first.
    botoesValorAdicionalFrete_ = {incluiUsuario, excluiUsuario};
    ui::onClick(incluiUsuario,
                [this, usuarios] {
                    // The permission is written through Lista, not through the grid's query, so
                    // without it there is nothing to do.
                    if (usuarios->somenteLeitura() || !Lista) return;
                    const QVariant usuario = pesquisaLinha(SQL_PesquisaUsuarioValorAdicionalFrete, 2, OperadorPesquisa::Iniciado);
                    // A chosen employee can still be refused by this second test, and then nothing
                    // is stored. The null test comes first so that only a real choice is converted
                    // to text.
                    if (db::isNull(usuario) || !UsuarioPodeReceberValorAdicionalFrete(usuario.toString())) return;
                    Lista->AtualizaPermissaoUsuarioValorAdicionalFrete(usuario.toString(), puIncluir);
                    usuarios->abre(0);
                });
    ui::onClick(excluiUsuario,
                [this, usuarios] {
                    if (usuarios->somenteLeitura() || !Lista || usuarios->query().isEmpty()) return;
                    if (!ui::confirm(QStringLiteral("Deseja excluir a permissão do usuário?"))) return;
                    Lista->AtualizaPermissaoUsuarioValorAdicionalFrete(
                        usuarios->query().fieldByName(QStringLiteral("USERNAME")).asString(), puExcluir);
                    usuarios->abre(0);
                });

    // Not stored in the record: ticked while some employee holds the permission; clearing it
    // revokes the permission of every employee.
    chkUtilizaPermissaoValorAdicionalFrete =
        new QCheckBox(QStringLiteral("Utiliza Permissão para Informar Valor Adicional no Frete"), tabFechamentoFrete);
    chkUtilizaPermissaoValorAdicionalFrete->setObjectName(QStringLiteral("chkUtilizaPermissaoValorAdicionalFrete"));
    static_cast<QVBoxLayout*>(tabFechamentoFrete->layout())->insertWidget(0, chkUtilizaPermissaoValorAdicionalFrete);
    // The signal is clicked and not toggled because Qt does not emit clicked for setChecked.
    // Setting the box from code, here or in mostraPermissaoValorAdicionalFrete, therefore cannot
    // revoke permissions.
    ui::connectGuarded(chkUtilizaPermissaoValorAdicionalFrete, &QAbstractButton::clicked, this, [this, usuarios](bool marcado) {
        if (usuarios->somenteLeitura()) {
            // Qt has already changed the box when the handler runs, so a locked grid needs the
            // change undone: a click on a ticked box arrives with false and the box is set back to
            // true.
            chkUtilizaPermissaoValorAdicionalFrete->setChecked(!marcado);
            return;
        }
        // Only unticking writes, and only while the grid is open with rows. Ticking the box stores
        // nothing by itself; it just opens the way to add employees.
        if (!marcado && Lista && usuarios->query().active() && !usuarios->query().isEmpty())
            Lista->AtualizaPermissaoUsuarioValorAdicionalFrete(QString(), puExcluir);
        // This must follow the revocation, because unticking closes the grid and the test above
        // needs its query still open.
        HabilitaUsuarioValorAdicionalFrete(marcado);
    });
}

void TF_ParametrosCompraGadoDetalhe::HabilitaUsuarioValorAdicionalFrete(bool habilita)
{
    for (QWidget* b : botoesValorAdicionalFrete_) b->setEnabled(habilita);
    GradeEmpresa* usuarios = usuariosValorAdicionalFrete_;
    habilita ? usuarios->abre(0) : usuarios->fecha();
}

void TF_ParametrosCompraGadoDetalhe::mostraPermissaoValorAdicionalFrete()
{
    // The employees were read with the company's grids as the editor opened: their rows are
    // current (the grid's rows do not depend on the company).
    GradeEmpresa* usuarios = usuariosValorAdicionalFrete_;
    // An earlier call may have closed the grid in the branch below, so it is opened again when
    // needed; a grid that is already open is not read twice.
    if (!usuarios->query().active()) usuarios->abre(0);
    const bool algum = !usuarios->query().isEmpty();
    // The rows decide the whole state. With three employees the buttons are enabled, the grid
    // stays open and the box is ticked; with none, the buttons are disabled, the grid is closed
    // and the box is cleared until the user ticks it.
    for (QWidget* b : botoesValorAdicionalFrete_) b->setEnabled(algum);
    if (!algum) usuarios->fecha();
    chkUtilizaPermissaoValorAdicionalFrete->setChecked(algum);
}

}  // namespace orbex::compra_gado
