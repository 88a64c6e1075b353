/*
 * Edits one ICMS group and manages its items from the same form. The group's fields are bound to
 * the list's data source, so they change the list's current row, while the items live in a query
 * of this form that is reopened for the group each time the form is shown. Adding or modifying an
 * item first goes through GravaGrupoNovo, since an item needs the key of a stored group. Item
 * events delegate to shared functions for defaults, formatting and checks, using the settings read
 * in FormShow. Item editing, copying and printing each open a window of their own.
 */
#include "TF_Grupo_Icms_Detalhe.h"
#include "BotaoTexto.h"

#include "GrupoIcmsSql.h"
#include "ItemGrupoIcmsRegistro.h"
#include "RelatorioGrupoIcms.h"
#include "TF_Grupo_Icms.h"
#include "TF_Grupo_Icms_Detalhe_Copiar.h"
#include "TF_Grupo_Icms_Item.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "framework/EntryGrid.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orbex::grupo_icms {

TF_Grupo_Icms_Detalhe* F_Grupo_Icms_Detalhe = nullptr;

namespace {

const QString kChaveGrupo = QStringLiteral("SEQUENCIAL_GRUPO_ICMS");

}  // namespace

// The list must already have its data source, because criaControles binds the group's fields to
// it.
TF_Grupo_Icms_Detalhe::TF_Grupo_Icms_Detalhe(QWidget* owner, TF_Grupo_Icms* lista)
    : TF_DetailGrid2(owner), Lista(lista)
{
    F_Grupo_Icms_Detalhe = this;
    setObjectName(QStringLiteral("F_Grupo_Icms_Detalhe"));
    setWindowTitle(QStringLiteral("Grupo Icms Detalhe"));
    // Enter stays in the group's fields.
    ui::FormOptions opcoes = options();
    opcoes.enterMovesFocus = false;
    setOptions(opcoes);
    // The items come before the controls because the grid needs DS_Item_Grupo_Icms, and
    // FirstTabField needs the DBEdit1 that criaControles makes.
    criaItens();
    criaControles();
    FirstTabField = DBEdit1;
    onShow = [this] { FormShow(); };
    resize(720, 480);
}

TF_Grupo_Icms_Detalhe::~TF_Grupo_Icms_Detalhe()
{
    // Another editor may have taken the global since, and then it must stay.
    if (F_Grupo_Icms_Detalhe == this) F_Grupo_Icms_Detalhe = nullptr;
}

void TF_Grupo_Icms_Detalhe::criaItens()
{
    Q_Item_Grupo_Icms = new db::Query(this);
    Q_Item_Grupo_Icms->setObjectName(QStringLiteral("Q_Item_Grupo_Icms"));
    Q_Item_Grupo_Icms->setSql(SQL_Item_Grupo_Icms);
    Q_Item_Grupo_Icms->setCachedUpdates(true);
    Upd_Item_Grupo_Icms.insertSql = SQL_InsertItemGrupoIcms();
    Upd_Item_Grupo_Icms.modifySql = SQL_ModifyItemGrupoIcms();
    Upd_Item_Grupo_Icms.deleteSql = SQL_DeleteItemGrupoIcms;
    Q_Item_Grupo_Icms->setUpdateObject(&Upd_Item_Grupo_Icms);
    // The group key is bound in this handler, so a plain close and open is enough to load the
    // items of the current group.
    Q_Item_Grupo_Icms->beforeOpen = [this](db::Query&) { Q_Item_Grupo_IcmsBeforeOpen(); };
    Q_Item_Grupo_Icms->afterOpen = [this](db::Query&) { Q_Item_Grupo_IcmsAfterOpen(); };
    Q_Item_Grupo_Icms->afterInsert = [this](db::Query&) { Q_Item_Grupo_IcmsAfterInsert(); };
    Q_Item_Grupo_Icms->beforePost = [this](db::Query&) { Q_Item_Grupo_IcmsBeforePost(); };
    DS_Item_Grupo_Icms = new db::DataSource(this);
    DS_Item_Grupo_Icms->setObjectName(QStringLiteral("DS_Item_Grupo_Icms"));
    DS_Item_Grupo_Icms->setDataSet(Q_Item_Grupo_Icms);
}

void TF_Grupo_Icms_Detalhe::criaControles()
{
    auto* grupo = new QWidget(body());
    grupo->setObjectName(QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(grupo);
    // Builds one labelled field per grid row. A largura of 0 leaves the width to the layout, as
    // for the description, while 90 fixes it.
    const auto campo = [&](const QString& nome, const QString& rotulo, const QString& coluna, int linha, int largura) {
        auto* label = new QLabel(rotulo, grupo);
        auto* edit = new ui::DBEdit(grupo);
        edit->setObjectName(nome);
        edit->setDataSource(Lista->DS_Grupo_Icms);
        edit->setDataField(coluna);
        if (largura) edit->setFixedWidth(largura);
        label->setBuddy(edit);
        grade->addWidget(label, linha, 0);
        grade->addWidget(edit, linha, 1);
        return edit;
    };
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("Grupo Icms"), QStringLiteral("CODIGO_GRUPO_ICMS"), 0, 90);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 1, 0);
    bodyLayout()->addWidget(grupo);

    auto* comandos = new QHBoxLayout;
    b_adiciona = botao(body(), comandos, QStringLiteral("b_adiciona"), QStringLiteral("A&diciona"));
    b_modifica = botao(body(), comandos, QStringLiteral("b_modifica"), QStringLiteral("M&odifica"));
    b_exclui = botao(body(), comandos, QStringLiteral("b_exclui"), QStringLiteral("E&xclui"));
    SpeedButton2 = botao(body(), comandos, QStringLiteral("SpeedButton2"), QStringLiteral("&Copiar"));
    comandos->addStretch(1);
    bodyLayout()->addLayout(comandos);
    ui::onClick(b_adiciona, [this] { b_adicionaClick(); });
    ui::onClick(b_modifica, [this] { b_modificaClick(); });
    ui::onClick(b_exclui, [this] { b_excluiClick(); });
    ui::onClick(SpeedButton2, [this] { SpeedButton2Click(); });

    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprime relatório de conferência"));
    ui::onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    Imprime1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), SpeedButton1);

    DBGrid1 = new ui::DBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Item_Grupo_Icms);
    DBGrid1->setReadOnly(true);
    // Several rows can be selected at once, which is why SpeedButton2Click has to count them
    // before it copies.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setColumns({{QStringLiteral("DESTINO"), QStringLiteral("Destino"), 60},
                         {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Categoria Pedido"), 100},
                         {QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("Nat. Operação"), 90},
                         {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QStringLiteral("Situação Trib."), 90},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 220},
                         {QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), 70},
                         {QStringLiteral("REDUCAO"), QStringLiteral("Redução"), 70}});
    DBGrid1->onTitleClick = [this](int column) { framework::OrdenaColuna(*DBGrid1, column); };
    DBGrid1->onDblClick = [this] { b_modifica->click(); };
    // The grid's menu: the record editor's detail items, plus Copiar.
    DBGrid1->setMenu(PopupMenu2);
    // Makes a menu handler that clicks the given button only while it is enabled, so a menu entry
    // follows the same path as its button.
    const auto clica = [](QToolButton* b) {
        return [b] {
            if (b->isEnabled()) b->click();
        };
    };
    // These actions are not created here; they are wired to the item buttons and then given the
    // same captions as those buttons.
    connect(Adiciona1, &QAction::triggered, this, clica(b_adiciona));
    connect(Modifica1, &QAction::triggered, this, clica(b_modifica));
    connect(Exclui1, &QAction::triggered, this, clica(b_exclui));
    Adiciona1->setText(QStringLiteral("A&diciona"));
    Modifica1->setText(QStringLiteral("M&odifica"));
    Exclui1->setText(QStringLiteral("E&xclui"));
    Copiar1 = ui::addMenuItem(PopupMenu2, QStringLiteral("Copiar1"), QStringLiteral("&Copiar"), QKeySequence(),
                              SpeedButton2);
    bodyLayout()->addWidget(DBGrid1, 1);
}

// Passes on the settings as last read by FormShow, so they are meaningful only once the form has
// been shown.
ConfiguracaoGrupoIcms TF_Grupo_Icms_Detalhe::configuracao() const
{
    return {plano_contas_unificado, utiliza_credito_presumido, utiliza_ICMS_ST_antecipado, utiliza_fundersul};
}

void TF_Grupo_Icms_Detalhe::FormShow()
{
    FirstTabField = DBEdit1;
    TF_DetailGrid::FormShow();
    // One editor serves many groups, so the rows left from the previous showing are dropped and
    // read again for the group now current in the list.
    Q_Item_Grupo_Icms->close();
    Q_Item_Grupo_Icms->open();
    // The settings are read at each showing, so a change made in between takes effect the next
    // time the form opens.
    const ConfiguracaoGrupoIcms c = LeConfiguracaoGrupoIcms();
    plano_contas_unificado = c.plano_contas_unificado;
    utiliza_credito_presumido = c.utiliza_credito_presumido;
    utiliza_ICMS_ST_antecipado = c.utiliza_ICMS_ST_antecipado;
    utiliza_fundersul = c.utiliza_fundersul;
}

void TF_Grupo_Icms_Detalhe::Q_Item_Grupo_IcmsBeforeOpen()
{
    db::Query* grupo = Lista->Q_Grupo_Icms;
    // A closed list has no current row to read, so the key is then bound as 0.
    const qint64 chave = grupo->active() ? grupo->fieldByName(kChaveGrupo).asInteger() : 0;
    Q_Item_Grupo_Icms->paramByName(QStringLiteral("sequencial_grupo_icms")).setAsInteger(chave);
}

void TF_Grupo_Icms_Detalhe::Q_Item_Grupo_IcmsAfterInsert()
{
    // A new item gets its defaults together with the key of the group on screen, which ties it to
    // that group.
    AplicaPadroesItem(*Q_Item_Grupo_Icms, MainTable->fieldByName(kChaveGrupo).asInteger());
}

void TF_Grupo_Icms_Detalhe::Q_Item_Grupo_IcmsAfterOpen()
{
    FormataItem(*Q_Item_Grupo_Icms);
}

void TF_Grupo_Icms_Detalhe::Q_Item_Grupo_IcmsBeforePost()
{
    // The namespace is needed to reach the free function, since the method of the same name would
    // hide it. F_Grupo_Icms_Item is null when no item editor is open.
    grupo_icms::Q_Item_Grupo_IcmsBeforePost(*Q_Item_Grupo_Icms, configuracao(), F_Grupo_Icms_Item);
}

// Makes sure the group is stored before an item refers to it. With key 0 it saves at once; with
// key 57 it asks the database, returns if the group is there and saves if it is not. For a group
// already stored it returns without saving, so pending changes to its fields stay pending.
void TF_Grupo_Icms_Detalhe::GravaGrupoNovo()
{
    // A group is new until the database holds its key (a save that failed after the key was
    // taken is saved again).
    const qint64 antes = MainTable->fieldByName(kChaveGrupo).asInteger();
    if (antes != 0 && !db::isNull(host::BuscaValor(QStringLiteral("orbex_ven.grupo_icms"), QStringLiteral("1"),
                                                   kChaveGrupo, {}, antes)))
        return;
    Grava();  // a refused save throws: the item command does not run
    // The key the insert wrote finds the group again, whatever its code.
    const db::Value chave = MainTable->fieldByName(kChaveGrupo).value();
    // The list is read again after the save and put back on the same group, because reopening
    // alone would not keep the position. If the group is not found the error stops the item
    // command.
    MainTable->close();
    MainTable->open();
    if (!MainTable->locate(kChaveGrupo, chave))
        throw db::Error(QStringLiteral("Grupo de ICMS %1 não encontrado após a gravação.").arg(chave.toString()));
    // The group returns to edit mode so that the user can go on changing its fields after the item
    // command.
    MainTable->edit();
}

// Opens the item editor for a new or the current item. The editor lives only for this call, and
// the global that the post check uses points to it meanwhile.
void TF_Grupo_Icms_Detalhe::abreItem(bool novo)
{
    std::unique_ptr<TF_Grupo_Icms_Item> editor(ui::createForm<TF_Grupo_Icms_Item>(this, this));
    F_Grupo_Icms_Item = editor.get();
    // Declared after the editor, so it runs first on leaving, also after an exception: the global
    // is cleared before the editor is destroyed.
    const auto solta = qScopeGuard([] { F_Grupo_Icms_Item = nullptr; });
    if (novo)
        editor->NovoRegistro(Q_Item_Grupo_Icms);
    else
        editor->AlteraRegistro(Q_Item_Grupo_Icms);
}

void TF_Grupo_Icms_Detalhe::b_adicionaClick()
{
    GravaGrupoNovo();
    // If an item is already being inserted or edited, the editor continues with that row instead
    // of starting another one.
    abreItem(!Q_Item_Grupo_Icms->editing());
}

void TF_Grupo_Icms_Detalhe::b_modificaClick()
{
    GravaGrupoNovo();
    Q_Item_Grupo_Icms->paramByName(QStringLiteral("sequencial_grupo_icms"))
        .setAsInteger(MainTable->fieldByName(kChaveGrupo).asInteger());
    abreItem(false);
}

// Deletes the current item after confirmation. The statement runs directly on the database through
// its own query and not through the cached updates, so the items are reopened to make the row
// disappear from the grid.
void TF_Grupo_Icms_Detalhe::b_excluiClick()
{
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?"))) return;
    db::Query exclui;
    exclui.setSql(SQL_ExcluiItemGrupoIcms);
    exclui.paramByName(QStringLiteral("sequencial_item_grupo_icms"))
        .setAsInteger(Q_Item_Grupo_Icms->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).asInteger());
    exclui.execSql();
    Q_Item_Grupo_Icms->close();
    Q_Item_Grupo_Icms->open();
}

void TF_Grupo_Icms_Detalhe::SpeedButton2Click()
{
    const QItemSelectionModel* selecao = DBGrid1->selectionModel();
    // Exactly one row must be selected: with none or with two, the user gets the message and no
    // copy window opens.
    if (!selecao || selecao->selectedRows().size() != 1) {
        ui::showInformation(QStringLiteral("Selecione um registro!!!"));
        return;
    }
    // showModal returns when the window closes, and the copy form is then released at the end of
    // the method.
    std::unique_ptr<TF_Grupo_Icms_Detalhe_Copiar> copia(ui::createForm<TF_Grupo_Icms_Detalhe_Copiar>(this, this));
    copia->showModal();
}

void TF_Grupo_Icms_Detalhe::SpeedButton1Click()
{
    // The group comes from the group row: a group without items still prints (empty).
    MostraRelatorioGrupoIcms(this, MainTable->fieldByName(kChaveGrupo).asInteger());
}

}  // namespace orbex::grupo_icms
