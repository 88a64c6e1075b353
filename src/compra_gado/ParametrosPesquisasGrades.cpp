// Columns of the company grids whose value is picked in the shared search (the cell's button
// or F3 in it): the picked code goes into the row and its description is looked up beside it.
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "ParametrosRastreabilidade.h"
#include "db/Field.h"
#include "host/Rotinas.h"
#include "ui/DBGrid.h"


namespace orbex::compra_gado {

namespace {

struct ColunaPesquisada {
    const char* grid;
    const char* coluna;   // the column the user is on
    QString sql;
    int padrao;
    OperadorPesquisa operador;
    const char* codigo;   // the row's field that takes the picked code
    // The description: `campo` of `tabela` by `chave` = the code, into `destino` (empty: none).
    const char *tabela, *campo, *chave, *destino;
    bool posta = false;   // the row is written at once
};

const QString kEspecies = QStringLiteral(
    "select eg.id_especie_gado \"Código\", eg.descricao \"Descrição\" from orbex_pec.especie_gado eg");
const QString kCategorias = QStringLiteral(
    "SELECT /*PRG #6102*/ CNE.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", CNE.DESCRICAO \"Descrição\" FROM "
    "ORBEX_MAT.CATEGORIA_NOTA_ENTRADA CNE");
const QString kNaturezas = QStringLiteral(
    "SELECT /*PRG #6102*/ NOP.CODIGO_NATUREZA_OPERACAO \"Código\", NOP.Nome \"Descrição\" FROM "
    "ORBEX_MAT.NATUREZA_OPERACAO NOP");
const QString kGrupos = QStringLiteral(
    "SELECT id_grupo_especie \"Código\", descricao \"Descrição\" FROM orbex_pec.grupo_especie order by descricao");
const QString kEspeciesAtivas = QStringLiteral(
    "SELECT id_especie_gado \"Código\", descricao \"Descrição\" FROM orbex_pec.especie_gado where ativo = 1 "
    "order by descricao");

const std::vector<ColunaPesquisada>& colunasPesquisadas()
{
    static const std::vector<ColunaPesquisada> colunas = {
        {"DBGridTfsa", "ID_ESPECIE_GADO", kEspecies, 2, OperadorPesquisa::Contendo, "ID_ESPECIE_GADO", "ORBEX_PEC.ESPECIE_GADO", "DESCRICAO",
         "ID_ESPECIE_GADO", "Descrição Espécie"},
        {"DBGridNaturezaOperacao", "SEQUENCIAL_CATEGORIA_ENTRADA", kCategorias, 1, OperadorPesquisa::Iniciado, "SEQUENCIAL_CATEGORIA_ENTRADA",
         "ORBEX_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA"},
        {"DBGridNaturezaOperacao", "NATUREZA_DENTRO_ESTADO", kNaturezas, 2, OperadorPesquisa::Iniciado, "NATUREZA_DENTRO_ESTADO", "", "", "", ""},
        {"DBGridNaturezaOperacao", "NATUREZA_FORA_ESTADO", kNaturezas, 2, OperadorPesquisa::Iniciado, "NATUREZA_FORA_ESTADO", "", "", "", ""},
        {"DBGridTaraGrupoEspecie", "GRUPO_DESCRICAO", kGrupos, 2, OperadorPesquisa::Contendo, "ID_GRUPO_ESPECIE", "ORBEX_PEC.GRUPO_ESPECIE",
         "DESCRICAO", "ID_GRUPO_ESPECIE", "GRUPO_DESCRICAO"},
        {"DBGridProdutoCupim", "ID_ESPECIE_GADO_CUPIM", kEspeciesAtivas, 2, OperadorPesquisa::Contendo, "ID_ESPECIE_GADO_CUPIM",
         "ORBEX_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "DESCRICAO_ESPECIE", true},
        {"cxGridParametrosSumario", "MOTIVO_SIGLA_VELTRANO", SQL_PesquisaSiglaMotivo, 2, OperadorPesquisa::Contendo, "MOTIVO_SIGLA_VELTRANO",
         "", "", "", ""},
    };
    return colunas;
}

}  // namespace

void TF_ParametrosCompraGadoDetalhe::ligaPesquisasDasGrades()
{
    for (const auto& g : gradesEmpresa_) {
        ui::DBGrid* grid = g.grid;
        GradeEmpresa* grade = g.grade;
        for (const ColunaPesquisada& c : colunasPesquisadas()) {
            if (grid->objectName() != QLatin1String(c.grid)) continue;
            // The cell's button and F3 in the cell.
            grid->setColumnButton(QString::fromLatin1(c.coluna), [this, grade, &c] {
                if (c.posta && grade->query().isEmpty()) return;
                pesquisaColuna(*grade, c.sql, c.padrao, c.operador, [grade, &c](const QVariant& codigo) {
                    db::Query& linha = grade->query();
                    // The grid's own field checks (a sigla's) run as the code is written.
                    linha.fieldByName(QString::fromLatin1(c.codigo)).setValue(codigo);
                    if (*c.destino)
                        linha.fieldByName(QString::fromUtf8(c.destino))
                            .setValue(host::BuscaValor(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo),
                                                       QString::fromLatin1(c.chave), QString(), codigo));
                    if (c.posta) linha.post();
                });
            });
        }
    }
}

void TF_ParametrosCompraGadoDetalhe::pesquisaColuna(GradeEmpresa& grade, const QString& sql, int padrao,
                                                    OperadorPesquisa operador,
                                                    const std::function<void(const QVariant&)>& preenche)
{
    // On an empty grid the edit below starts a new row.
    if (grade.somenteLeitura() || !grade.query().active()) return;
    const QVariant codigo = pesquisaLinha(sql, padrao, operador);
    if (db::isNull(codigo)) return;
    if (!grade.emEdicao()) grade.query().edit();
    preenche(codigo);
}

}  // namespace orbex::compra_gado
