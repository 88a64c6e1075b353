/*
 * Builds the pieces from which the editor's pages are put together. The first helpers return plain
 * descriptions (ui::FieldRow, CampoCodificado) and create no widget. painel and paginas create
 * widgets and append them to the parent's vertical layout, so the order of calls is the order on
 * screen. lista pairs a query with a data source and leaves the query closed.
 */
#include "ParametrosControles.h"

#include "db/DataSource.h"
#include "db/Query.h"

#include <QFrame>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbex::compra_gado::controles {

const QStringList kPortas = {"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
const QStringList kPortasRomaneio = {"PRN", "TSPRN", "LPT1", "LPT2", "LPT3"};

ui::FieldRow marca(const QString& nome, const QString& rotulo, const QString& coluna)
{
    return {nome, rotulo, coluna, ui::FieldKind::CheckBox, {}, {"1", "0"}};
}

ui::FieldRow escolha(const QString& nome, const QString& rotulo, const QString& coluna, const QStringList& itens,
                     const QStringList& valores)
{
    return {nome, rotulo, coluna, ui::FieldKind::RadioGroup, itens, valores};
}

ui::FieldRow texto(const QString& nome, const QString& rotulo, const QString& coluna, int largura)
{
    return {nome, rotulo, coluna, ui::FieldKind::Edit, {}, {}, {}, largura};
}

CampoCodificado codificado(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                           const QString& descricao, const QString& pesquisa, const QString& tabela,
                           const QString& campo, const QString& chave)
{
    CampoCodificado c;
    c.edit = edit;
    c.coluna = coluna;
    c.botao = botao;
    c.rotulo = rotulo;
    c.descricao = descricao;
    c.pesquisa = pesquisa;
    c.tabela = tabela;
    c.chave = chave;
    // Without both a source column and a target for the description, preenche is left as it was,
    // so the lookup has no column to copy.
    if (!campo.isEmpty() && !descricao.isEmpty()) c.preenche = {{campo, descricao}};
    return c;
}

namespace {
QVBoxLayout* layoutDe(QWidget* pai)
{
    // A layout constructed with a widget as parent installs itself on it. The parent must have no
    // layout or a QVBoxLayout: for another kind the cast gives null, and the callers use the
    // result at once.
    if (!pai->layout()) new QVBoxLayout(pai);
    return qobject_cast<QVBoxLayout*>(pai->layout());
}
}  // namespace

QFrame* painel(QWidget* pai, const QString& nome)
{
    auto* frame = new QFrame(pai);
    frame->setObjectName(nome);
    new QVBoxLayout(frame);
    // Without margins the content placed in the frame later fills it to the edge.
    frame->layout()->setContentsMargins(0, 0, 0, 0);
    layoutDe(pai)->addWidget(frame);
    return frame;
}

QTabWidget* paginas(QWidget* pai, const QString& nome)
{
    auto* abas = new QTabWidget(pai);
    abas->setObjectName(nome);
    layoutDe(pai)->addWidget(abas);
    return abas;
}

db::DataSource* lista(QObject* dono, const QString& nome, const QString& sql)
{
    auto* q = new db::Query(dono);
    q->setObjectName(nome);
    q->setSql(sql);
    auto* fonte = new db::DataSource(dono);
    fonte->setDataSet(q);
    return fonte;
}

}  // namespace orbex::compra_gado::controles
