#include "CamposCodificados.h"
#include "ParametrosDataset.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "ui/Commands.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbex::compra_gado {
namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The container's caption grid, shared with the field tables added after it.
QGridLayout* gradeDe(QWidget* container)
{
    if (!container->layout()) new QVBoxLayout(container);
    auto* box = qobject_cast<QBoxLayout*>(container->layout());
    if (!box) return qobject_cast<QGridLayout*>(container->layout());
    if (box->count() > 0)
        if (auto* last = qobject_cast<QGridLayout*>(box->itemAt(box->count() - 1)->layout())) return last;
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    return grid;
}

}  // namespace

QString SqlContas(bool planoUnificado)
{
    if (!planoUnificado)
        return QStringLiteral("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM ORBEX_GER.EMPENHO E "
                              "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    return QStringLiteral(
        "SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM ORBEX_GER.EMPENHO E, "
        "ORBEX_FIS.CONTA_CONTABIL CC WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND CC.CONTA = E.CODIGO_EMPENHO "
        "AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEX_FIS.FILIAL F "
        "WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
        "AND ORBEX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
}

CamposCodificados::CamposCodificados(std::function<db::Query*()> registro, std::function<bool()> planoUnificado)
    : registro_(std::move(registro)), planoUnificado_(std::move(planoUnificado))
{
}

void CamposCodificados::adiciona(QWidget* container, db::DataSource* fonte, const std::vector<CampoCodificado>& campos)
{
    QGridLayout* grid = gradeDe(container);
    for (const CampoCodificado& c : campos) {
        const int linha = grid->rowCount() == 1 && grid->count() == 0 ? 0 : grid->rowCount();
        auto* rotulo = new QLabel(c.rotulo, container);
        rotulo->setObjectName(c.nomeRotulo.isEmpty() ? QStringLiteral("lbl") + c.edit : c.nomeRotulo);
        auto* edit = new ui::DBEdit(container);
        edit->setObjectName(c.edit);
        edit->setDataField(c.coluna);
        edit->setDataSource(fonte);
        edit->setFixedWidth(90);
        rotulo->setBuddy(edit);
        auto* botao = new QToolButton(container);
        botao->setObjectName(c.botao);
        botao->setText(QStringLiteral("..."));
        botao->setFocusPolicy(Qt::NoFocus);
        auto* linhaCampo = new QHBoxLayout;
        linhaCampo->addWidget(edit);
        linhaCampo->addWidget(botao);
        if (!c.descricao.isEmpty()) {
            auto* descricao = new ui::DBText(container);
            descricao->setObjectName(c.nomeDescricao.isEmpty() ? QStringLiteral("desc") + c.edit : c.nomeDescricao);
            descricao->setDataField(c.descricao);
            descricao->setDataSource(fonte);
            linhaCampo->addWidget(descricao, 1);
        } else {
            linhaCampo->addStretch(1);
        }
        grid->addWidget(rotulo, linha, 0);
        grid->addLayout(linhaCampo, linha, 1);

        campos_[c.edit] = Controles{c, edit, botao};
        const QString nome = c.edit;
        ui::onClick(botao, [this, nome] { pesquisa(nome); });
        ui::ControlEvents& eventos = ui::ControlEvents::of(edit);
        eventos.onExit = [this, nome] { sai(nome); };
        eventos.onKey = [this, nome](QKeyEvent* e) {
            if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
            teclaF3(nome);
            return true;
        };
    }
}

const CamposCodificados::Controles& CamposCodificados::controles(const QString& edit) const
{
    const auto it = campos_.find(edit);
    if (it == campos_.end()) throw db::Error(QStringLiteral("Campo %1 não encontrado.").arg(edit));
    return it->second;
}

const CampoCodificado* CamposCodificados::campo(const QString& edit) const
{
    const auto it = campos_.find(edit);
    return it == campos_.end() ? nullptr : &it->second.campo;
}

ui::DBEdit* CamposCodificados::editDe(const QString& edit) const { return controles(edit).edit; }
QToolButton* CamposCodificados::botaoDe(const QString& edit) const { return controles(edit).botao; }

bool CamposCodificados::teclaF3(const QString& edit)
{
    const Controles& c = controles(edit);
    // A locked field keeps its code: no search while it or its button is locked.
    if (c.edit->isReadOnly() || !c.edit->isEnabled()) return false;
    if (c.campo.f3SoHabilitado && !c.botao->isEnabled()) return false;
    if (c.campo.f3RodaSaida) {
        if (const ui::ControlEvents& eventos = ui::ControlEvents::of(c.edit); eventos.onExit) eventos.onExit();
        return true;
    }
    pesquisa(edit);
    return true;
}

void CamposCodificados::pesquisa(const QString& edit)
{
    const Controles& c = controles(edit);
    const CampoCodificado& campo = c.campo;
    if (campo.focaCampo && c.edit->isVisible() && c.edit->isEnabled()) c.edit->setFocus();
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) throw db::Error(QStringLiteral("Pesquisa não disponível."));
    db::Query* registro = registro_();
    const QString sql = campo.contas ? SqlContas(planoUnificado_()) : campo.pesquisa;

    // Keys go as parameters: the dialog keeps the values of names its statement still has.
    dialogo->Query->close();
    dialogo->Query->setSql(sql);
    for (int i = 0; i < dialogo->Query->params().count(); ++i) {
        db::Param& p = dialogo->Query->params()[i];
        if (p.name().compare(kEmpresa, Qt::CaseInsensitive) == 0)
            p.setValue(registro ? registro->fieldByName(kEmpresa).value() : db::Value());
    }
    const QVariant valor = dialogo->Open(sql, campo.resultado, campo.colunaPadrao, campo.operador, campo.estilo);
    if (db::isNull(valor) || !registro) return;
    if (!editando(registro)) registro->edit();
    registro->fieldByName(campo.coluna).setValue(valor);
    // The edit's own exit handler (its check, or the plain look-up) judges the picked value.
    const ui::ControlEvents& eventos = ui::ControlEvents::of(c.edit);
    if (eventos.onExit)
        eventos.onExit();
    else
        sai(edit);
}

void CamposCodificados::sai(const QString& edit)
{
    const CampoCodificado& campo = controles(edit).campo;
    db::Query* registro = registro_();
    if (!editando(registro)) return;
    const db::Value codigo = registro->fieldByName(campo.coluna).value();
    if (campo.vazioNaoBusca && db::isNull(codigo)) return;
    if (!campo.exigeColuna.isEmpty() && registro->fieldByName(campo.exigeColuna).isNull()) return;
    for (const auto& [origem, destino] : campo.preenche)
        registro->fieldByName(destino).setValue(
            db::isNull(codigo) ? db::Value() : host::BuscaValor(campo.tabela, origem, campo.chave, campo.condicao, codigo));
}

}  // namespace orbex::compra_gado
