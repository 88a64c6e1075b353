/*
 * Runs a modal picker of the distinct observations stored for a benefit code and returns the text
 * of the current row. The caller runs abre first, which binds the parameters and opens the query,
 * and then mostra, which blocks until the dialog closes. B_GravaClick joins the two: it copies the
 * row's text into Escolhida, the value mostra returns.
 */
#include "TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::grupo_icms {

TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais::TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais(QWidget* owner)
    : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais"));
    setWindowTitle(QStringLiteral("Detalhes Benefício Fiscal Observações Anteriores"));
    Qr_Formulas = new db::Query(this);
    Qr_Formulas->setObjectName(QStringLiteral("Qr_Formulas"));
    // The group by lists a text shared by several benefits only once, and the <> condition leaves
    // out the benefit being edited.
    Qr_Formulas->setSql(QStringList{QStringLiteral(
        "select observacao from orbex_ven.grupo_icms_beneficio_fiscal where observacao is not null and "
        "beneficio_fiscal = :beneficio_fiscal and id_grupo_icms_beneficio_fiscal <> :id_grupo_icms_beneficio_fiscal "
        "group by observacao order by observacao")});
    DS_Formulas = new db::DataSource(this);
    DS_Formulas->setDataSet(Qr_Formulas);
    B_Grava = addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Retornar Observação para o Valor Selecionado"),
                            QStringLiteral("Gravar e fechar a tela"));
    ui::onClick(B_Grava, [this] { B_GravaClick(); });
    DBGrid1 = new ui::DBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Formulas);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("OBSERVACAO"), QStringLiteral("Observação EFD"), 660}});
    bodyLayout()->addWidget(DBGrid1, 1);
    resize(700, 400);
}

void TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais::abre(const QString& beneficioFiscal, const db::Value& id)
{
    Qr_Formulas->close();
    Qr_Formulas->paramByName(QStringLiteral("beneficio_fiscal")).setAsString(beneficioFiscal);
    db::Param& p = Qr_Formulas->paramByName(QStringLiteral("id_grupo_icms_beneficio_fiscal"));
    p.setAsFloat(0);
    // A null id is replaced by 0, because a comparison with null is never true in SQL and the list
    // would come out empty.
    p.setValue(db::isNull(id) ? db::Value(0) : id);
    Qr_Formulas->open();
}

db::Value TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais::mostra()
{
    // Cleared at each showing, so leaving without B_Grava gives Null and not the previous choice.
    Escolhida = db::Value();
    showModal();
    return Escolhida;
}

void TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais::B_GravaClick()
{
    // With an empty list the button still closes the dialog and Escolhida stays Null.
    if (Qr_Formulas->active() && !Qr_Formulas->isEmpty())
        Escolhida = Qr_Formulas->fieldByName(QStringLiteral("OBSERVACAO")).value();
    close();
}

}  // namespace orbex::grupo_icms
