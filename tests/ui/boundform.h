/*
 * Builds a form over two queries and a database fixture that creates and fills the tables they
 * read. The constructor only wires things up: each query feeds a data source, and the main source
 * feeds both the field controls and the grid, so they share one current row. The queries stay
 * closed until a test opens them, which has to come after SetUp has created the tables. An edit
 * goes from a control into the dataset, is cached there by post, and reaches the table when
 * applyUpdates runs the update statement; cell() then reads it back through the fixture's own
 * connection.
 */
#pragma once
// A small screen bound to a real query: a lot table with a breed lookup, laid out from a
// field table, plus a grid over the same query.
#include "ui/DBGrid.h"
#include "ui/FieldTable.h"
#include "ui/Form.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"

#include "datatest.h"

#include <QVBoxLayout>

namespace orbex::test {

class TF_LoteAmostra : public ui::Form {
public:
    explicit TF_LoteAmostra(QWidget* owner = nullptr) : ui::Form(owner)
    {
        setObjectName("TF_LoteAmostra");
        setWindowTitle("Lotes");
        Q_Raca = new db::Query(this);
        // Sorting by name gives the lookup list the order Angus, Brahman, Nelore, which tests rely
        // on when they pick by index or step with the arrow keys.
        Q_Raca->setSql("select codigo, descricao from orbex_ven.t_raca order by descricao");
        DS_Raca = new db::DataSource(this);
        DS_Raca->setDataSet(Q_Raca);

        MainTable = new db::Query(this);
        // FLAG is a constant in the select and not a column of the table, so the update statement
        // below leaves it out. Ordering by id makes lot 1 the first row.
        MainTable->setSql("select 0 flag, id, nome, ativo, vip, tipo, abate, obs, qtd, raca "
                          "from orbex_ven.t_lote order by id");
        MainTable->setCachedUpdates(true);
        // Sets each selected table column except id, which serves to find the row through :old_id.
        // A column added to the select must be added here too, or its edits would not reach the
        // table.
        UPD_MainTable.modifySql = QStringList{
            "update orbex_ven.t_lote set nome = :nome, ativo = :ativo, vip = :vip, tipo = :tipo,",
            "  abate = :abate, obs = :obs, qtd = :qtd, raca = :raca where id = :old_id"};
        MainTable->setUpdateObject(&UPD_MainTable);
        DS_MainTable = new db::DataSource(this);
        DS_MainTable->setDataSet(MainTable);

        auto* layout = new QVBoxLayout(this);
        auto* fields = new QWidget(this);
        layout->addWidget(fields);
        // The first text of an entry is the object name that control() looks up, and an entry
        // without a kind becomes a DBEdit. ATIVO names no values and stores 1 or 0, while VIP
        // stores S or N. The lookup shows DESCRICAO and stores CODIGO.
        ui::addFields(fields, DS_MainTable, {
            {"DBText1", "Código", "ID", ui::FieldKind::Text},
            {"DBEdit1", "Nome", "NOME"},
            {"chkAtivo", "Ativo", "ATIVO", ui::FieldKind::CheckBox},
            {"chkVip", "Cliente especial", "VIP", ui::FieldKind::CheckBox, {}, {"S", "N"}},
            {"rb_Tipo", "Tipo", "TIPO", ui::FieldKind::RadioGroup, {"Macho", "Fêmea"}, {"M", "F"}},
            {"DBDateEdit1", "Abate", "ABATE", ui::FieldKind::DateEdit},
            {"DBSpinEdit1", "Quantidade", "QTD", ui::FieldKind::SpinEdit},
            {"DBLookupComboBox1", "Raça", "RACA", ui::FieldKind::LookupComboBox, {}, {},
             {DS_Raca, "CODIGO", "DESCRICAO"}},
            {"DBMemo1", "Observação", "OBS", ui::FieldKind::Memo},
        }, 2);
        Grid = new ui::DBGrid(this);
        Grid->setObjectName("Grid");
        Grid->setDataSource(DS_MainTable);
        Grid->setColumns({
            {"FLAG", " ", 24, {}, true, true},
            {"ID", "Código", 60},
            {"NOME", "Nome", 160},
            {"ABATE", "Abate", 90},
            {"QTD", "Qtd.", 60},
        });
        layout->addWidget(Grid);
    }

    template <typename T>
    T* control(const char* name) { return component<T>(QString::fromLatin1(name)); }

    db::Query *MainTable, *Q_Raca;
    db::DataSource *DS_MainTable, *DS_Raca;
    db::UpdateSql UPD_MainTable;
    ui::DBGrid* Grid;
};

// Test database with the lot and breed tables and `Data_Base` attached to its own session.
class BoundFormTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        pg->exec("create table orbex_ven.t_raca (codigo numeric(5) primary key, descricao varchar2(30))");
        pg->exec("insert into orbex_ven.t_raca values (1, 'Nelore'), (2, 'Angus'), (3, 'Brahman')");
        pg->exec("create table orbex_ven.t_lote (id numeric(10) primary key, nome varchar2(30), ativo numeric(1), "
                 "vip varchar2(1), tipo varchar2(1), abate date, obs text, qtd integer, raca numeric(5))");
        // Row 1 has a value in each column, row 2 leaves date, memo, quantity and breed null, and
        // row 3 leaves vip, date and memo null.
        pg->exec("insert into orbex_ven.t_lote values "
                 "(1, 'Boi gordo', 0, 'N', 'M', to_date('05/11/2026', 'dd/mm/yyyy'), 'primeiro', 10, 1), "
                 "(2, 'Vacas', 1, 'S', 'F', null, null, null, null), "
                 "(3, 'Novilhas', 1, null, 'F', null, null, 4, 3)");
    }

    // A missing value comes back as the text <null>, so a failed comparison shows it instead of
    // throwing on an empty optional.
    std::string cell(const std::string& sql) { return pg->value(sql).value_or("<null>"); }

};

}  // namespace orbex::test
