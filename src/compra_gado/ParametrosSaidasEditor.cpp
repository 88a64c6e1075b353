// The editor's exit checks and click rules of the later pages: each coded edit whose value
// needs more than a description look-up runs its rule when left, and goes back to the edit
// when the rule refuses the value.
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

using Regra = std::function<bool(db::Query&)>;

struct Saida {
    QString edit;
    Regra regra;
};

std::vector<Saida> saidas()
{
    std::vector<Saida> s = {
        {QStringLiteral("Edt_CodigoEmpresaLocal"), SaiEmpresaLocal},
        {QStringLiteral("Edt_SequencialEspecieTitulo"), SaiEspecieTituloRessarcimento},
        {QStringLiteral("Edt_CodigoContaContabil"), SaiContaContabilRessarcimento},
        {QStringLiteral("Edt_IdEspecieCobranca"), SaiEspecieCobranca},
        {QStringLiteral("DBEdit37"), SaiOcorrenciaAcerto},
        {QStringLiteral("Edt_SequencialContaCorrente"), SaiContaCorrente},
        {QStringLiteral("Edt_Moeda"), SaiMoeda},
        {QStringLiteral("DBEditOcorrencia"), SaiOcorrenciaTfsa},
        {QStringLiteral("DBEditDestino"), [](db::Query& r) { return SaiDestinoMortos(r, MortosEm::Viagem); }},
        {QStringLiteral("DBEditQualidade"), [](db::Query& r) { return SaiQualidadeMortos(r, MortosEm::Viagem); }},
        {QStringLiteral("edtDestinoSequestro"), [](db::Query& r) { return SaiDestinoMortos(r, MortosEm::Sequestro); }},
        {QStringLiteral("edtQualidadeSequestro"),
         [](db::Query& r) { return SaiQualidadeMortos(r, MortosEm::Sequestro); }},
        {QStringLiteral("DBEdit2"), SaiCategoriaComplemento},
        {QStringLiteral("DBEdit34"), SaiMotivoDesclassificacao},
        {QStringLiteral("edtAPIIntegracaoClassificacaoAutomatica"), SaiApiClassificacaoAutomatica},
        {QStringLiteral("edtQualidadePadraoCarcaca"), SaiQualidadePadraoCarcaca},
        {QStringLiteral("dbLayoutAbate"), SaiLayoutEtiquetaAbate},
        {QStringLiteral("DBEdit22"), SaiLayoutEtiquetaClassificacao},
    };
    for (const TipoImpostoEdit& t : TiposImpostoContribuicoes()) {
        const QString edit = t.edit;
        s.push_back({edit, [edit](db::Query& r) { return SaiTipoImposto(r, edit); }});
    }
    return s;
}

// The current accounts of the record's bank (all banks while it has none), by name.
const QString kPesquisaContaCorrente = QStringLiteral(
    "SELECT C.NOME \"Descrição\", C.NUMERO_CONTA \"Conta\", B.NOME \"Banco\", A.CODIGO_AGENCIA \"Agência\", "
    "C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM ORBEX_FIN.CONTA_CORRENTE C, ORBEX_FIN.AGENCIA A, ORBEX_FIN.BANCO B "
    "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = C.CODIGO_BANCO "
    "AND (NVL(:CODIGO_BANCO,0) = 0 OR B.CODIGO_BANCO = :CODIGO_BANCO) ORDER BY C.NOME");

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
    for (const Saida& s : saidas()) {
        auto* edit = component<QWidget>(s.edit);
        if (!edit) continue;
        const Regra regra = s.regra;
        ui::ControlEvents::of(edit).onExit = [this, edit, regra] {
            db::Query* r = registro();
            if (!editando(r)) return;
            if (!regra(*r)) edit->setFocus();
        };
    }
    // The collection species decides whether bank and account may be given.
    ui::ControlEvents& especie = ui::ControlEvents::of(component<QWidget>(QStringLiteral("Edt_IdEspecieCobranca")));
    especie.onExit = [this, regra = especie.onExit] {
        regra();
        HabilitaRessarcimento();
    };

    // The bank remembers the code it held on entry: leaving with the same code keeps the account.
    if (auto* banco = component<QWidget>(QStringLiteral("Edt_CodigoBanco"))) {
        ui::ControlEvents& eventos = ui::ControlEvents::of(banco);
        eventos.onEnter = [this] { BancoAoEntrar = registro()->fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat(); };
        eventos.onExit = [this, banco] {
            db::Query* r = registro();
            if (editando(r) && !SaiBanco(*r, BancoAoEntrar)) banco->setFocus();
        };
    }

    // The account search lists the accounts of the record's bank; the chosen id is stored.
    if (auto* botao = component<QAbstractButton>(QStringLiteral("Spb_ContaCorrente"))) {
        QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
        ui::onClick(botao, [this] { pesquisaContaCorrente(); });
    }

    // The Fundesa index names the grid's value column.
    if (auto* indice = component<QWidget>(QStringLiteral("DBEditFundesaIndice"))) {
        ui::ControlEvents& eventos = ui::ControlEvents::of(indice);
        eventos.onExit = [this] {
            db::Query* r = registro();
            if (!editando(r)) return;
            if (const auto rotulo = SaiIndiceFundesa(*r))
                if (auto* grid = component<ui::DBGrid>(QStringLiteral("DBGridFundesa")))
                    grid->setColumnCaption(QStringLiteral("VALOR_INDICE"), *rotulo);
        };
    }

    // The composition parts total the Funrural rate of each kind of producer.
    for (const auto& [prefixo, pessoa] :
         {std::pair{QStringLiteral("PF"), PessoaFunrural::Fisica}, std::pair{QStringLiteral("PJ"), PessoaFunrural::Juridica}})
        for (const QString& parte : {QStringLiteral("Contribuicao"), QStringLiteral("Gilrat"), QStringLiteral("Senar")})
            if (auto* edit = component<QWidget>(QStringLiteral("edt%1%2").arg(prefixo, parte))) {
                ui::ControlEvents& eventos = ui::ControlEvents::of(edit);
                eventos.onExit = [this, p = pessoa] { TotalizaFunrural(*registro(), p); };
                // The individual producer's total also follows the focus coming in.
                if (pessoa == PessoaFunrural::Fisica) eventos.onEnter = eventos.onExit;
            }

    if (auto* fundepec = component<QAbstractButton>(QStringLiteral("chkDescontarFundepec")))
        ui::connectGuarded(fundepec, &QAbstractButton::clicked, this, [this] {
            if (editando(registro())) MarcouFundepec(*registro());
        });
    if (auto* fundeinfra = component<QAbstractButton>(QStringLiteral("chkDescontarFundeinfra")))
        ui::connectGuarded(fundeinfra, &QAbstractButton::clicked, this, [this] {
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
    ui::onClick(icms, [this] {
        foca(QStringLiteral("DBEdit28"));
        std::unique_ptr<grupo_icms::TF_Grupo_Icms> lista(ui::createForm<grupo_icms::TF_Grupo_Icms>(this));
        lista->showModal();
    });
}

void TF_ParametrosCompraGadoDetalhe::pesquisaContaCorrente()
{
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    db::Query* r = registro();
    if (!dialogo || !r) return;
    if (auto* edit = component<QWidget>(QStringLiteral("Edt_SequencialContaCorrente"))) edit->setFocus();
    dialogo->Query->close();
    dialogo->Query->setSql(kPesquisaContaCorrente);
    dialogo->Query->paramByName(QStringLiteral("CODIGO_BANCO")).setValue(r->fieldByName(QStringLiteral("CODIGO_BANCO")).value());
    const QVariant id = dialogo->Open(kPesquisaContaCorrente, 5, 2, 1, framework::pgWordSearch);
    if (db::isNull(id)) return;
    if (!editando(r)) r->edit();
    r->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(id);
    r->fieldByName(QStringLiteral("NUMERO_CONTA_CORRENTE"))
        .setValue(host::BuscaValor(QStringLiteral("ORBEX_FIN.CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                                   QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), id));
    if (!SaiContaCorrente(*r)) component<QWidget>(QStringLiteral("Edt_SequencialContaCorrente"))->setFocus();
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
