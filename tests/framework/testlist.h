/*
 * Gives tests two small browse forms to drive: the grid reads from the form's query, and title
 * clicks go to the framework's handler. In the flavour 5 list, each button builds a fresh editor
 * on the list's data source, makes the matching new, alter or delete call on the main query, and
 * destroys the editor when that call returns. Steps to run inside the editor go into `noEditor`
 * before the click. The flavour 2 list wires its own query, update statement and data source
 * instead.
 */
#pragma once
// Browse lists written for the tests: flavour 5 over its own main query, flavour 2 over a
// query the module owns; both open the test editor from their buttons.
#include "framework/EntryGrid.h"
#include "testeditor.h"
#include "ui/DBGrid.h"

#include <QVBoxLayout>

namespace orbex::test {

// The two markers are plain SQL comments, so the text also runs unchanged, ordered by CODIGO.
inline const QStringList kListaSql = {"SELECT CODIGO, NOME FROM ORBEX.TESTE_REGISTRO", "/* Clausula WHERE */",
                                      "/* Clausula ORDER BY */", "ORDER BY CODIGO"};

class TF_TesteLista5 : public framework::TF_EntryGrid5 {
public:
    explicit TF_TesteLista5(QWidget* owner) : TF_EntryGrid5(owner)
    {
        setObjectName("F_TesteLista5");
        setWindowTitle("Registros");
        MainTable->setSql(kListaSql);
        UPD_MainTable.insertSql = {"INSERT INTO ORBEX.TESTE_REGISTRO (CODIGO, NOME) VALUES (:CODIGO, :NOME)"};
        // Writes NOME alone: the key only finds the row, so a CODIGO changed in the editor would
        // not reach the table.
        UPD_MainTable.modifySql = {"UPDATE ORBEX.TESTE_REGISTRO SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"};
        UPD_MainTable.deleteSql = {"DELETE FROM ORBEX.TESTE_REGISTRO WHERE CODIGO = :OLD_CODIGO"};
        cxGrid1 = new ui::DBGrid(body());
        cxGrid1->setObjectName("cxGrid1");
        cxGrid1->setDataSource(DS_MainTable);
        bodyLayout()->addWidget(cxGrid1);
        cxGrid1->onTitleClick = [this](int column) { CliqueTitulo(*cxGrid1, column); };
        cxGrid1->onDblClick = [this] { B_AlteraClick(); };
    }
    void B_NovoClick() override { abreEditor(B_Novo); }
    void B_AlteraClick() override { abreEditor(B_Altera); }
    void B_ExcluiClick() override { abreEditor(B_Exclui); }

    ui::DBGrid* cxGrid1;
    // Runs while the editor is shown (the test's hands).
    std::function<void(framework::TF_DetailGrid5&)> noEditor;

private:
    void abreEditor(QToolButton* botao)
    {
        std::unique_ptr<TF_TesteDetalhe<framework::TF_DetailGrid5>> editor(
            ui::createForm<TF_TesteDetalhe<framework::TF_DetailGrid5>>(this, DS_MainTable));
        // Queued before the call below, so it fires once an event loop runs; with the editor as
        // context, it is dropped if the editor is destroyed first.
        if (noEditor) QTimer::singleShot(0, editor.get(), [this, e = editor.get()] { noEditor(*e); });
        if (botao == B_Novo) editor->NovoRegistro(MainTable);
        else if (botao == B_Altera) editor->AlteraRegistro(MainTable);
        else editor->ExcluiRegistro(MainTable, false, framework::mrYes);
    }
};

class TF_TesteLista2 : public framework::TF_EntryGrid2 {
public:
    explicit TF_TesteLista2(QWidget* owner) : TF_EntryGrid2(owner)
    {
        setObjectName("F_TesteLista2");
        setWindowTitle("Registros");
        Q_Registro = new db::Query(this);
        Q_Registro->setSql(QStringList{"SELECT CODIGO, NOME FROM ORBEX.TESTE_REGISTRO WHERE CODIGO >= :MINIMO"});
        // Given a value at once, so the query can open without a test setting it; 5 would keep
        // codes 5 and up.
        Q_Registro->paramByName("MINIMO").setAsFloat(0);
        Q_Registro->setCachedUpdates(true);
        upd.modifySql = {"UPDATE ORBEX.TESTE_REGISTRO SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"};
        Q_Registro->setUpdateObject(&upd);
        MainTable = Q_Registro;
        DS_Registro = new db::DataSource(this);
        DS_Registro->setDataSet(Q_Registro);
        Grid = new ui::DBGrid(body());
        Grid->setObjectName("DBGrid1");
        Grid->setDataSource(DS_Registro);
        bodyLayout()->addWidget(Grid);
        Grid->onTitleClick = [this](int column) { OnCliqueTitulo(*Grid, column); };
    }
    db::Query* Q_Registro;
    db::DataSource* DS_Registro;
    db::UpdateSql upd;
};

}  // namespace orbex::test
