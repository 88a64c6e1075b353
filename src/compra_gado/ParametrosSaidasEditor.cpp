// The editor's exit rules and click rules of the later pages that are not coded fields (the
// coded fields carry their checks in their registration rows): the Funrural composition
// totals, the Fundepec and Fundeinfra boxes, the Danfe texts' substitution fields and the
// ICMS groups button.
#include "TF_ParametrosCompraGadoDetalhe.h"
#include "ParametrosDataset.h"

#include "ParametrosAbate.h"
#include "ParametrosFaturamento.h"
#include "ParametrosFunrural.h"
#include "ParametrosRastreabilidade.h"
#include "ParametrosSaidasCampos.h"
#include "ParametrosTiposImposto.h"
#include "TF_ParametrosCompraGado.h"
#include "db/Field.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "host/Rotinas.h"
#include "framework/PesquisaCampos.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTextCursor>
#include <QHBoxLayout>
#include <QLayout>
#include <QToolButton>

#include <memory>

namespace orbex::compra_gado {

namespace {

// The box layout under `raiz` that holds `w` directly.
QBoxLayout* layoutCom(QLayout* raiz, QWidget* w)
{
    if (!raiz) return nullptr;
    if (raiz->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* achado = layoutCom(raiz->itemAt(i)->layout(), w)) return achado;
    return nullptr;
}

}  // namespace

void TF_ParametrosCompraGadoDetalhe::ligaSaidas()
{
    // The composition parts total the Funrural rate of each kind of producer.
    for (const auto& [prefixo, pessoa] :
         {std::pair{QStringLiteral("PF"), PessoaFunrural::Fisica}, std::pair{QStringLiteral("PJ"), PessoaFunrural::Juridica}})
        for (const QString& parte : {QStringLiteral("Contribuicao"), QStringLiteral("Gilrat"), QStringLiteral("Senar")}) {
            auto* edit = exige<QWidget>(QStringLiteral("edt%1%2").arg(prefixo, parte));
            ui::ControlEvents& eventos = ui::ControlEvents::of(edit);
            eventos.onExit = [this, p = pessoa] { TotalizaFunrural(*registro(), p); };
            // The individual producer's total also follows the focus coming in.
            if (pessoa == PessoaFunrural::Fisica) eventos.onEnter = eventos.onExit;
        }

    ui::connectGuarded(exige<QAbstractButton>(QStringLiteral("chkDescontarFundepec")), &QAbstractButton::clicked, this,
                       [this] {
                           if (editando(registro())) MarcouFundepec(*registro());
                       });
    ui::connectGuarded(exige<QAbstractButton>(QStringLiteral("chkDescontarFundeinfra")), &QAbstractButton::clicked,
                       this, [this] {
                           if (editando(registro())) MarcouFundeinfra(*registro());
                       });

    criaBotoesDanfe();

    criaBotaoGruposIcms();
}

void TF_ParametrosCompraGadoDetalhe::criaBotaoGruposIcms()
{
    QToolButton* pesquisa = campos_->botaoDe(QStringLiteral("DBEdit28"));
    auto* icms = new QToolButton(pesquisa->parentWidget());
    icms->setObjectName(QStringLiteral("b_cad_icms"));
    icms->setText(QStringLiteral("Grupos"));
    if (QBoxLayout* linha = layoutCom(pesquisa->parentWidget()->layout(), pesquisa))
        linha->insertWidget(linha->indexOf(pesquisa) + 1, icms);
    // The ICMS group list, modal and released when it closes; a group chosen there is not
    // written back into the record.
    ui::onClick(icms, [this, edit = campos_->editDe(QStringLiteral("DBEdit28"))] {
        if (edit->isVisible() && edit->isEnabled()) edit->setFocus();
        std::unique_ptr<grupo_icms::TF_Grupo_Icms> lista(ui::createForm<grupo_icms::TF_Grupo_Icms>(this));
        lista->showModal();
    });
}

void TF_ParametrosCompraGadoDetalhe::criaBotoesDanfe()
{
    struct Texto {
        ui::DBMemo* memo;
        QString botao, coluna;
    };
    const Texto textos[] = {
        {mmDadosFolha, QStringLiteral("bAdicionaVariavelFolha"), QStringLiteral("OBSERVACAO_FUNRURAL_FOLHA")},
        {mmDadosReceita, QStringLiteral("bAdicionaVariavelReceita"), QStringLiteral("OBSERVACAO_FUNRURAL_RECEITA")}};
    for (const Texto& t : textos) {
        auto* botao = new QToolButton(t.memo->parentWidget());
        botao->setObjectName(t.botao);
        botao->setText(QStringLiteral("Campos de Substituição"));
        botao->setToolTip(QStringLiteral("Campos de Substituição   F3 "));
        t.memo->parentWidget()->layout()->addWidget(botao);
        ui::onClick(botao, [this, memo = t.memo, coluna = t.coluna] { insereCampoDanfe(memo, coluna); });
        ui::ControlEvents::of(t.memo).onKey = [botao](QKeyEvent* e) {
            if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
            botao->click();
            return true;
        };
    }
}

void TF_ParametrosCompraGadoDetalhe::insereCampoDanfe(ui::DBMemo* memo, const QString& coluna)
{
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    db::Query* r = registro();
    if (!dialogo || !r) return;
    memo->setFocus();
    // The program's own fixed rows, written into the text (no outside input).
    QStringList linhas;
    for (const CampoSubstituicao& c : CamposSubstituicaoDanfe())
        linhas << QStringLiteral("SELECT '%1' \"Campo\", '%2' \"Significado\"").arg(c.campo, c.significado);
    const QString sql = linhas.join(QStringLiteral(" UNION ALL "));
    dialogo->Query->close();
    dialogo->Query->setSql(sql);
    const QVariant campo = dialogo->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isNull(campo)) return;
    const TextoComCursor novo = InsereCampoSubstituicao(memo->toPlainText(), memo->textCursor().position(), campo.toString());
    if (!editando(r)) r->edit();
    r->fieldByName(coluna).setValue(novo.texto);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::min(novo.cursor, int(memo->toPlainText().size())));
    memo->setTextCursor(cursor);
}

}  // namespace orbex::compra_gado
