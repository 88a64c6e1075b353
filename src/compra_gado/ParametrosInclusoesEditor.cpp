// Grid rows the editor adds through a search instead of typing: the Fundeinfra exemptions,
// the hump products and the employees allowed a freight surcharge.
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "ParametrosAbate.h"
#include "ParametrosFaturamento.h"
#include "ParametrosFunrural.h"
#include "TF_ParametrosCompraGado.h"
#include "db/Field.h"
#include "framework/PesquisaCampos.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::compra_gado {

namespace {

// A button in the bar at the top of the frame `painel` (the bar is made on first use).
QToolButton* botaoNaBarra(QWidget* painel, const QString& nome, const QString& texto)
{
    const QString nomeBarra = QStringLiteral("barra") + painel->objectName();
    auto* barra = painel->findChild<QWidget*>(nomeBarra, Qt::FindDirectChildrenOnly);
    if (!barra) {
        barra = new QWidget(painel);
        barra->setObjectName(nomeBarra);
        auto* linha = new QHBoxLayout(barra);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->addStretch(1);
        static_cast<QVBoxLayout*>(painel->layout())->insertWidget(0, barra);
    }
    auto* b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    auto* linha = static_cast<QHBoxLayout*>(barra->layout());
    linha->insertWidget(linha->count() - 1, b);
    return b;
}

}  // namespace

QVariant TF_ParametrosCompraGadoDetalhe::pesquisaLinha(const QString& sql, int padrao, int operador)
{
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) return {};
    dialogo->Query->close();
    dialogo->Query->setSql(sql);
    return dialogo->Open(sql, 1, padrao, operador, framework::pgWordSearch);
}

void TF_ParametrosCompraGadoDetalhe::ligaInclusoes()
{
    // Fundeinfra: a row exempts one entry category or one supplier of the company.
    struct Isencao {
        const char *painel, *grid, *botao, *coluna;
        QString (*pesquisa)(double);
    };
    const Isencao isencoes[] = {
        {"pnlGradeFundeinfraCategoria", "DBGridFundeinfraCategoria", "btnInsertCategoriaEntrada",
         "CATEGORIA_ENTRADA_ISENTA", &SqlPesquisaCategoriaFundeinfra},
        {"pnlGradeFundeinfraFornecedor", "DBGridFundeinfraFornecedor", "btnInsertFornecedor", "CODIGO_FORNECEDOR_ISENTO",
         &SqlPesquisaFornecedorFundeinfra},
    };
    for (const Isencao& i : isencoes) {
        GradeEmpresa* grade = gradeEmpresa(QString::fromLatin1(i.grid));
        auto* painel = component<QWidget>(QString::fromLatin1(i.painel));
        const QString coluna = QString::fromLatin1(i.coluna);
        const auto pesquisa = i.pesquisa;
        ui::onClick(botaoNaBarra(painel, QString::fromLatin1(i.botao), QStringLiteral("Incluir")),
                    [this, grade, coluna, pesquisa] {
                        if (grade->somenteLeitura()) return;
                        const QVariant escolhido = pesquisaLinha(pesquisa(grade->empresa()), 2, 1);
                        if (db::isNull(escolhido)) return;
                        gravaRegistroPendente();
                        grade->query().append();
                        grade->query().fieldByName(coluna).setValue(escolhido);
                        grade->query().post();
                        grade->abre(grade->empresa());
                    });
    }

    // Hump products: marking and unmarking a product is for every company.
    GradeEmpresa* produtos = gradeEmpresa(QStringLiteral("DBGridProdutoCupim"));
    auto* painelProdutos = component<QWidget>(QStringLiteral("pnlGradeProdutoCupim"));
    ui::onClick(botaoNaBarra(painelProdutos, QStringLiteral("btnIncluirProduto"), QStringLiteral("Incluir")),
                [this, produtos] {
                    if (produtos->somenteLeitura()) return;
                    const QVariant codigo = pesquisaLinha(SQL_PesquisaProdutoCupim, 2, 3);
                    if (db::isNull(codigo)) return;
                    AtualizaProdutoCupim(1, codigo.toString());
                    produtos->abre(produtos->empresa());
                });
    ui::onClick(botaoNaBarra(painelProdutos, QStringLiteral("btnExcluiProduto"), QStringLiteral("Excluir")),
                [produtos] {
                    if (produtos->somenteLeitura() || produtos->query().isEmpty()) return;
                    if (!ui::confirm(QStringLiteral("Deseja excluir registro?"))) return;
                    AtualizaProdutoCupim(0, produtos->query().fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString());
                    produtos->abre(produtos->empresa());
                });

    // The freight surcharge permission belongs to the employee.
    GradeEmpresa* usuarios = gradeEmpresa(QStringLiteral("DBGridUsuarioValorAdicionalFrete"));
    auto* painelUsuarios = component<QWidget>(QStringLiteral("pnlGradeUsuarioValorAdicionalFrete"));
    ui::onClick(botaoNaBarra(painelUsuarios, QStringLiteral("BtnIncluirUsuarioValorAdicionalFrete"),
                             QStringLiteral("Inclui Usuário CCE")),
                [this, usuarios] {
                    if (usuarios->somenteLeitura() || !Lista) return;
                    const QVariant usuario = pesquisaLinha(SQL_PesquisaUsuarioValorAdicionalFrete, 2, 1);
                    if (db::isNull(usuario) || !UsuarioPodeReceberValorAdicionalFrete(usuario.toString())) return;
                    Lista->AtualizaPermissaoUsuarioValorAdicionalFrete(usuario.toString(), puIncluir);
                    usuarios->abre(0);
                });
    ui::onClick(botaoNaBarra(painelUsuarios, QStringLiteral("BtnExcluirUsuarioValorAdicionalFrete"),
                             QStringLiteral("Exclui Usuário CCE")),
                [this, usuarios] {
                    if (usuarios->somenteLeitura() || !Lista || usuarios->query().isEmpty()) return;
                    if (!ui::confirm(QStringLiteral("Deseja excluir a permissão do usuário?"))) return;
                    Lista->AtualizaPermissaoUsuarioValorAdicionalFrete(
                        usuarios->query().fieldByName(QStringLiteral("USERNAME")).asString(), puExcluir);
                    usuarios->abre(0);
                });
}

}  // namespace orbex::compra_gado
