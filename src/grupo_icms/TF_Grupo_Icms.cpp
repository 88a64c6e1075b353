/*
 * Lists the ICMS groups and hands New, Alter and Delete to a single editor form that works
 * directly on the list's query. Because list and editor share the current row, the query's
 * beforePost handler here guards what the editor saves. A new group's key is drawn there too, once
 * its code has been accepted. A refused delete is followed by a reload, and the error still
 * reaches the caller.
 */
#include "TF_Grupo_Icms.h"

#include "ExclusaoEmUso.h"
#include "GrupoIcmsSql.h"
#include "TF_Grupo_Icms_Detalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "host/Rotinas.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {

TF_Grupo_Icms* F_Grupo_Icms = nullptr;

namespace {

const QString kChave = QStringLiteral("SEQUENCIAL_GRUPO_ICMS");
const QString kCodigo = QStringLiteral("CODIGO_GRUPO_ICMS");

}  // namespace

TF_Grupo_Icms::TF_Grupo_Icms(QWidget* owner) : TF_EntryGrid2(owner)
{
    // The global points to the list created last.
    F_Grupo_Icms = this;
    setObjectName(QStringLiteral("F_Grupo_Icms"));
    setWindowTitle(QStringLiteral("Grupo Icms"));

    Q_Grupo_Icms = new db::Query(this);
    Q_Grupo_Icms->setObjectName(QStringLiteral("Q_Grupo_Icms"));
    Q_Grupo_Icms->setSql(SQL_Grupo_Icms);
    Q_Grupo_Icms->setCachedUpdates(true);
    Upd_Grupo_Icms.modifySql = SQL_ModifyGrupoIcms;
    Upd_Grupo_Icms.insertSql = SQL_InsertGrupoIcms;
    Upd_Grupo_Icms.deleteSql = SQL_DeleteGrupoIcms;
    Q_Grupo_Icms->setUpdateObject(&Upd_Grupo_Icms);
    Q_Grupo_Icms->beforePost = [this](db::Query&) { Q_Grupo_IcmsBeforePost(); };
    DS_Grupo_Icms = new db::DataSource(this);
    DS_Grupo_Icms->setObjectName(QStringLiteral("DS_Grupo_Icms"));
    DS_Grupo_Icms->setDataSet(Q_Grupo_Icms);
    MainTable = Q_Grupo_Icms;

    DBGrid1 = new ui::DBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Grupo_Icms);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("CODIGO_GRUPO_ICMS"), QStringLiteral("Grupo Icms"), 90},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}});
    DBGrid1->onTitleClick = [this](int column) { OnCliqueTitulo(*DBGrid1, column); };
    DBGrid1->onDblClick = [this] { B_Altera->click(); };
    bodyLayout()->addWidget(DBGrid1);

    B_Print->setEnabled(true);
    Permisses1->setVisible(false);

    // The editor comes after the query and data source because its constructor binds its fields to
    // DS_Grupo_Icms. The name here is the member; the global of the same name is set by the
    // editor's own constructor.
    F_Grupo_Icms_Detalhe = ui::createForm<TF_Grupo_Icms_Detalhe>(this, this);
    resize(560, 420);
}

TF_Grupo_Icms::~TF_Grupo_Icms()
{
    // Deleted here, while the list's members still exist, because the editor keeps a pointer to
    // the list and binds to its data source.
    delete F_Grupo_Icms_Detalhe;
    F_Grupo_Icms_Detalhe = nullptr;
    // Cleared only if it still points to this list, so closing an older list does not lose a newer
    // one.
    if (F_Grupo_Icms == this) F_Grupo_Icms = nullptr;
}

void TF_Grupo_Icms::B_NovoClick()
{
    F_Grupo_Icms_Detalhe->NovoRegistro(Q_Grupo_Icms);
}

void TF_Grupo_Icms::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    F_Grupo_Icms_Detalhe->AlteraRegistro(Q_Grupo_Icms);
}

void TF_Grupo_Icms::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    // Key and code are read before the delete, while the row is still the current one: the key
    // finds the row again after a refusal and the code goes into the message.
    const db::Value chave = Q_Grupo_Icms->fieldByName(kChave).value();
    const QString codigo = Q_Grupo_Icms->fieldByName(kCodigo).asString();
    // A refused delete leaves the list as the database holds it.
    const auto relista = [this, chave] {
        Q_Grupo_Icms->close();
        Q_Grupo_Icms->open();
        Q_Grupo_Icms->locate(kChave, chave);
    };
    try {
        ExcluiSeNaoEmUso([this] { F_Grupo_Icms_Detalhe->ExcluiRegistro(Q_Grupo_Icms); },
                         QStringLiteral("O Grupo de ICMS %1 está em uso (parâmetros de compra, produtos ou itens do "
                                        "grupo) e não pode ser excluído.")
                             .arg(codigo));
    } catch (const db::Abort&) {
        // Only an Abort causes the reload; another kind of exception passes through without it.
        // The rethrow keeps the caller from taking the delete as done.
        relista();
        throw;
    }
}

void TF_Grupo_Icms::B_PrintClick()
{
    // The grid to print must be set before the base class prints.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

void TF_Grupo_Icms::Q_Grupo_IcmsBeforePost()
{
    // A group without a code could not be told from the others: refused before anything is written.
    if (Q_Grupo_Icms->fieldByName(kCodigo).isNull()) {
        ui::showError(QStringLiteral("É necessário informar o código do Grupo de ICMS!"));
        if (F_Grupo_Icms_Detalhe && F_Grupo_Icms_Detalhe->DBEdit1->isVisible()) F_Grupo_Icms_Detalhe->DBEdit1->setFocus();
        throw db::Abort();
    }
    // The duplicate search and the new key concern inserted rows only; a changed existing group is
    // posted from here without them.
    if (Q_Grupo_Icms->state() != db::DataSetState::Insert) return;
    const qint64 codigo = Q_Grupo_Icms->fieldByName(kCodigo).asInteger();
    db::Query existe;
    existe.setSql(SQL_ExisteGrupoIcms);
    existe.paramByName(QStringLiteral("codigo_grupo_icms")).setAsInteger(codigo);
    existe.open();
    if (existe.isEmpty()) {
        // The key is taken only after the code is found to be free, so a duplicate code uses up no
        // sequence number.
        Q_Grupo_IcmsAntesDeInserir();
        return;
    }
    ui::showInformation(QStringLiteral("Atenção já existe Grupo de ICMS com o código ") + QString::number(codigo) +
                        QStringLiteral(" ! Por favor verifique"));
    throw db::Abort();
}

void TF_Grupo_Icms::Q_Grupo_IcmsAntesDeInserir()
{
    // The key the insert writes, kept by a retried save.
    db::Field& chave = Q_Grupo_Icms->fieldByName(kChave);
    // A key of 0 counts as missing. A row with Null or 0 draws the next number, while one that
    // already has 57 from a failed save keeps 57.
    if (chave.isNull() || chave.asInteger() == 0) chave.setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_grupo_icms")));
}

}  // namespace orbex::grupo_icms
