#pragma once
// The printed check list of one ICMS group ("Grupo ICMS"): every item of the group under
// the group's and the destination's headers, with its rates, the three flags as check
// marks, its observation growing as long as it needs, and under it the item's aggregated
// taxes.
#include "framework/BandedReport.h"

class QWidget;

namespace orbex::grupo_icms {

class RelatorioGrupoIcms : public framework::BandedReport {
    Q_OBJECT
public:
    explicit RelatorioGrupoIcms(QObject* owner = nullptr);

    db::Query* Q_Relatorio = nullptr;
    db::Query* Q_R_ImpostosAgregados = nullptr;
    framework::ReportItem* ppImage1 = nullptr;   // company logo
    framework::ReportItem* ppUsuario = nullptr;  // "Usuário: " and the database user
    framework::SubReport* ppSubImpostosAgregados = nullptr;

    // Reads the items of the group `sequencialGrupo` and the user shown at the foot.
    void Abre(qint64 sequencialGrupo);

private:
    void carregaLogotipo();
    bool logotipoCarregado_ = false;
};

// Shows the check list of group `sequencialGrupo` in the print preview, modally; the
// preview is released when it closes, also after an error.
void MostraRelatorioGrupoIcms(QWidget* owner, qint64 sequencialGrupo);

}  // namespace orbex::grupo_icms
