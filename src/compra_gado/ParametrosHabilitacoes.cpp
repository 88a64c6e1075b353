// Enabling rules of the later pages that follow the record alone: a check box or a choice
// unlocks the controls that depend on it. Each rule runs when its control is clicked and at
// show; the handlers run through the gateway.
#include "ParametrosAbate.h"
#include "ParametrosDataset.h"
#include "ParametrosFaturamento.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "db/Field.h"
#include "host/Rotinas.h"
#include "ui/DBCheckBox.h"
#include "ui/DBRadioGroup.h"
#include "ui/ControlEvents.h"
#include "ui/DBEdit.h"
#include "ui/Dialogs.h"
#include "ui/Gateway.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace orbex::compra_gado {
namespace {

db::Value valor(db::Query* r, const QString& coluna)
{
    if (!r || !r->active()) return {};
    const db::Field* f = r->findField(coluna);
    return f ? f->value() : db::Value();
}

bool ligado(db::Query* r, const QString& coluna)
{
    const db::Value v = valor(r, coluna);
    return !db::isNull(v) && v.toDouble() == 1;
}

QString texto(db::Query* r, const QString& coluna)
{
    const db::Value v = valor(r, coluna);
    return db::isNull(v) ? QString() : v.toString().trimmed();
}

bool vazioOuZero(db::Query* r, const QString& coluna)
{
    const db::Value v = valor(r, coluna);
    return db::isNull(v) || v.toString().trimmed().isEmpty() || v.toDouble() == 0;
}

void limpa(db::Query* r, const QStringList& colunas)
{
    if (!editando(r)) return;
    for (const QString& c : colunas) r->fieldByName(c).setValue(db::Value());
}

// "Quando Imprimir" is enabled and painted only while the label box is ticked.
void habilitaQuandoImprimir(TF_ParametrosCompraGadoDetalhe& e, bool habilita)
{
    auto* quando = e.component<QWidget>(QStringLiteral("cmbQuandoImprimir"));
    host::HabilitaCampo(quando, habilita);
    quando->setEnabled(habilita);
}

void regraQuandoImprimir(TF_ParametrosCompraGadoDetalhe& e, db::Query* r)
{
    habilitaQuandoImprimir(e, ligado(r, QStringLiteral("ETQ_ABATE_SEM_RASTREABILIDADE")));
}

void regraDescontoEValidade(TF_ParametrosCompraGadoDetalhe& e, db::Query* r)
{
    host::HabilitaCampo(e.component<QWidget>(QStringLiteral("edtPercentualDescontoAbate")),
                        ligado(r, QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO")));
    host::HabilitaCampo(e.component<QWidget>(QStringLiteral("edtDiasValidadeOC")),
                        ligado(r, QStringLiteral("UTILIZA_VALIDADE_OC")));
}

// "Somar no valor do Acerto o valor da Devolução" enables the return occurrence.
void regraDevolucao(TF_ParametrosCompraGadoDetalhe& e, db::Query* r)
{
    // Disabled, not only read-only: a control the user cannot change takes no focus, so its
    // exit check ("Ocorrência Acerto não informada!") cannot hold the user there.
    const auto campo = [&e](const QString& nome, bool habilita) {
        QWidget* w = e.exige<QWidget>(nome);
        host::HabilitaCampo(w, habilita);
        w->setEnabled(habilita);
    };
    const bool devolucao = ligado(r, QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA"));
    campo(QStringLiteral("DBEdit37"), devolucao);
    e.exige<QWidget>(QStringLiteral("SpeedButton21"))->setEnabled(devolucao);
    campo(QStringLiteral("DBEdit38"), devolucao);

}

void regraRcm(TF_ParametrosCompraGadoDetalhe& e, db::Query* r)
{
    const auto campo = [&e](const QString& nome, bool habilita) { host::HabilitaCampo(e.component<QWidget>(nome), habilita); };
    const bool rcm = ligado(r, QStringLiteral("UTILIZA_BONIFICACAO_RCM"));
    for (const char* nome : {"edtRcmMinimo", "edtRcmMaximo", "edtIndiceBonificacaoMin", "edtIndiceBonificacaoMax"})
        campo(QString::fromLatin1(nome), rcm);

}

void regraTolerancia(TF_ParametrosCompraGadoDetalhe& e, db::Query* r)
{
    host::HabilitaControles(e.component<QWidget>(QStringLiteral("pnlTolerancia")),
                            ligado(r, QStringLiteral("UTILIZA_TOLERANCIA_DESCL_IDADE")));
}

// The rules the show step applies after the mode locks.
void regrasDoRegistro(TF_ParametrosCompraGadoDetalhe& e, db::Query* r)
{
    const auto campo = [&e](const QString& nome, bool habilita) { host::HabilitaCampo(e.component<QWidget>(nome), habilita); };
    const auto botao = [&e](const QString& nome, bool habilita) { e.component<QWidget>(nome)->setEnabled(habilita); };

    // Complement item: code and description only with the standard nomenclature.
    const bool nomenclatura = ligado(r, QStringLiteral("ITEM_PADRAO_NFE_COMPLEMENTO"));
    campo(QStringLiteral("edtCodigoItemNfeComplemento"), nomenclatura);
    campo(QStringLiteral("edtDescricaoItemNfeComplemento"), nomenclatura);

    e.HabilitaDespesasAcessorias();

    // Dead animals: destinations and qualities with "Informar Animais Mortos no Acerto".
    auto* mortos = e.component<QWidget>(QStringLiteral("chkInformarAnimaisMortos"));
    const bool informaMortos = mortos->isEnabled() && ligado(r, QStringLiteral("INFORMAR_ANIMAIS_MORTOS"));
    for (const auto& [edit, btn] : {std::pair{"DBEditDestino", "b_Destino"}, {"DBEditQualidade", "b_Qualidade"},
                                   {"edtDestinoSequestro", "btnDestinoSequestro"},
                                   {"edtQualidadeSequestro", "btnQualidadeSequestro"}}) {
        campo(QString::fromLatin1(edit), informaMortos);
        botao(QString::fromLatin1(btn), informaMortos);
    }

    // Fundesa: the group is unlocked and its edits painted by "Calcular Fundesa".
    const bool fundesa = ligado(r, QStringLiteral("FUNDESA_CALCULAR"));
    host::HabilitaControles(e.component<QWidget>(QStringLiteral("gbFundesa")), fundesa);
    campo(QStringLiteral("DBEditFundesaIndice"), fundesa);
    campo(QStringLiteral("DBEditFundesaTipoImposto"), fundesa);

    // TFSA: any value other than 0 counts as ticked.
    const bool tfsa = !vazioOuZero(r, QStringLiteral("TFSA_UTILIZA"));
    e.component<QWidget>(QStringLiteral("gbTfsa"))->setEnabled(tfsa);
    campo(QStringLiteral("DBEditOcorrencia"), tfsa);
    campo(QStringLiteral("DBEditMoeda"), tfsa);
    // Its buttons also stay off for a user who may not change the grid's rows.
    const GradeEmpresa* linhasTfsa = e.gradeEmpresa(QStringLiteral("DBGridTfsa"));
    const bool tfsaAlteravel = tfsa && !(linhasTfsa && linhasTfsa->somenteLeitura());
    botao(QStringLiteral("b_Adiciona"), tfsaAlteravel);
    botao(QStringLiteral("b_Exclui"), tfsaAlteravel);

    // Reimbursement: every field with the choice, bank and account only for a 'CO' collection species.
    e.HabilitaRessarcimento();

    // "Ponto Controle #1".
    e.component<QWidget>(QStringLiteral("cxDBSpinEdit2"))
        ->setEnabled(texto(r, QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE")) == QStringLiteral("C"));
    auto* genero = e.component<QWidget>(QStringLiteral("DBChckInformaGeneroPonto1"));
    e.component<QWidget>(QStringLiteral("DBChkBxConfirmaGenero"))
        ->setEnabled(genero->isEnabled() && ligado(r, QStringLiteral("INFORMA_GENERO_PRIMEIRO_PONTO")));
    host::HabilitaControles(e.component<QWidget>(QStringLiteral("GbRastreabilidadeCouro")),
                            ligado(r, QStringLiteral("IMPRIMIR_ETIQUETA_COURO_P1")));

    // "Classificação Final": the print place and the out-of-sequence box only before the weighing.
    const bool antes = texto(r, QStringLiteral("MODO_CLASSIFICACAO_FINAL")) == QStringLiteral("0");
    e.component<QWidget>(QStringLiteral("rdgLocalImpressaoRastreado"))->setVisible(antes);
    e.component<QWidget>(QStringLiteral("DBCheckBoxForaSequencia"))->setEnabled(antes);
    const bool automatica = texto(r, QStringLiteral("UTILIZA_CLASS_AUTO_CARCACA")) == QStringLiteral("2");
    for (const char* nome : {"edtAPIIntegracaoClassificacaoAutomatica", "edtQualidadePadraoCarcaca"}) {
        campo(QString::fromLatin1(nome), automatica);
        e.component<QWidget>(QString::fromLatin1(nome))->setEnabled(automatica);
    }
    botao(QStringLiteral("btnAPIIntegracaoClassificacaoAutomatica"), automatica);
    botao(QStringLiteral("btnQualidadePadraoCarcaca"), automatica);
}

}  // namespace

void TF_ParametrosCompraGadoDetalhe::ligaHabilitacoes()
{
    const auto aoClicar = [this](const QString& nome, std::function<void()> regra) {
        if (auto* b = component<QAbstractButton>(nome))
            ui::connectGuarded(b, &QAbstractButton::clicked, this, [regra] { regra(); });
        else if (auto* g = component<ui::DBRadioGroup>(nome))
            ui::connectGuarded(g, &ui::RadioGroup::itemClicked, this, [regra] { regra(); });
    };
    const auto registro = [this] { return Lista ? Lista->MainTable : MainTable; };

    aoClicar(QStringLiteral("DBCheckBox27"), [this, registro] { regraQuandoImprimir(*this, registro()); });
    aoClicar(QStringLiteral("chkUtilizaDescontoLoteAbate"), [this, registro] {
        if (!editando(registro())) return;
        if (!ligado(registro(), QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO")))
            registro()->fieldByName(QStringLiteral("PERC_DESCONTO_ACERTO_PRECO")).setValue(0);
        regraDescontoEValidade(*this, registro());
    });
    const auto validade = [this, registro] {
        if (!ligado(registro(), QStringLiteral("UTILIZA_VALIDADE_OC")) && editando(registro()))
            registro()->fieldByName(QStringLiteral("DIAS_VALIDADE_OC")).setValue(0);
        regraDescontoEValidade(*this, registro());
    };
    aoClicar(QStringLiteral("chkUtilizaValidadeOC"), validade);
    aoClicar(QStringLiteral("chkBloqNegociacaoOcAprovada"), validade);
    aoClicar(QStringLiteral("chkInformarAnimaisMortos"), [this, registro] {
        if (!ligado(registro(), QStringLiteral("INFORMAR_ANIMAIS_MORTOS")))
            limpa(registro(), {QStringLiteral("TIPIFICACAO_MORTOS"), QStringLiteral("QUALIDADE_MORTOS"),
                               QStringLiteral("TIPIFICACAO_SEQUESTRO"), QStringLiteral("QUALIDADE_SEQUESTRO"),
                               QStringLiteral("DESCRICAO_DESTINO_MORTOS"), QStringLiteral("DESCRICAO_QUALIDADE_MORTOS"),
                               QStringLiteral("DESCRICAO_DESTINO_SEQUEST"), QStringLiteral("DESCRICAO_QUALIDADE_SEQUEST")});
        regrasDoRegistro(*this, registro());
    });
    aoClicar(QStringLiteral("rgRessarcimento"), [this, registro] {
        if (editando(registro())) EscolheuRessarcimento(*registro());
        regrasDoRegistro(*this, registro());
    });
    aoClicar(QStringLiteral("cxDBRadioGroup5"), [this, registro] {
        if (texto(registro(), QStringLiteral("UTILIZA_CLASS_AUTO_CARCACA")) != QStringLiteral("2"))
            limpa(registro(), {QStringLiteral("ID_API_CLASS_AUTO_CARCACA"), QStringLiteral("DESC_API_CLASS_AUTO_CARCACA"),
                               QStringLiteral("ID_QUALIDADE_CARCACA_IA"), QStringLiteral("DESCR_QUAL_PADRAO_CARCACA")});
        regrasDoRegistro(*this, registro());
    });
    const auto simultaneas = [this] { regraEtiquetasSimultaneas(); };
    aoClicar(QStringLiteral("chkEtqSimultaneas"), simultaneas);
    aoClicar(QStringLiteral("DBCheckBox35"), simultaneas);
    aoClicar(QStringLiteral("DBCheckBox33"), [this, registro] { regraDevolucao(*this, registro()); });
    aoClicar(QStringLiteral("chkUtilizaBonificacaoRcm"), [this, registro] { regraRcm(*this, registro()); });
    // These two boxes apply their rule when left as well as when clicked.
    ui::ControlEvents::of(component<QWidget>(QStringLiteral("chkUtilizaBonificacaoRcm"))).onExit =
        [this, registro] { regraRcm(*this, registro()); };
    ui::ControlEvents::of(component<QWidget>(QStringLiteral("chkNomenclaturaPadrao"))).onExit =
        [this, registro] { regrasDoRegistro(*this, registro()); };
    // "Tipo Lote" shows or hides the reserved-lots box of the list's rule on every choice.
    if (auto* tipoLote = component<QComboBox>(QStringLiteral("cmbTipoLote")))
        ui::connectGuarded(tipoLote, &QComboBox::activated, this, [this] {
            if (Lista) Lista->HabilitaDesabilitaCheckLote();
        });
    aoClicar(QStringLiteral("DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1"),
             [this, registro] { regraTolerancia(*this, registro()); });
    for (const char* nome : {"chkNomenclaturaPadrao", "chkImprimeDespesasAcessorias", "chkFundesaCalcular",
                             "chkTfsaUtiliza", "DBRadioGroup1", "DBChckInformaGeneroPonto1", "DBCheckBoxEtiquetaCouro",
                             "rdgModoClassificacaoFinal"})
        aoClicar(QString::fromLatin1(nome), [this, registro] { regrasDoRegistro(*this, registro()); });

    chkAgruparItensValorUnitario = exige<QWidget>(QStringLiteral("chkAgruparItensValorUnitario"));

    // Leaving the receiving place empty warns and goes back; the save checks it again.
    auto* local = component<ui::DBEdit>(QStringLiteral("edtLocalRecebimentoAnimais"));
    ui::ControlEvents::of(local).onExit = [local] {
        if (!local->text().trimmed().isEmpty()) return;
        ui::showWarning(QStringLiteral("Atenção! Informe o Local Recebimento de Animais."));
        local->setFocus();
    };

    // The schedule's identification: "Outra" shows the free text, "Razão Social" empties it.
    auto* razao = component<QRadioButton>(QStringLiteral("rb_razao_social"));
    auto* outra = component<QRadioButton>(QStringLiteral("rb_outra"));
    ui::connectGuarded(razao, &QAbstractButton::clicked, this, [this, registro] {
        component<QWidget>(QStringLiteral("DBEdit27"))->setVisible(false);
        if (editando(registro())) EscolheuRazaoSocialEscala(*registro());
    });
    ui::connectGuarded(outra, &QAbstractButton::clicked, this,
                       [this] { component<QWidget>(QStringLiteral("DBEdit27"))->setVisible(true); });

    // Showing "Abate" / "Geral" shows "Tara Pesagem"; "Rastreabilidade" and "Ponto de Controle" their first page.
    const auto primeira = [this](QWidget* pagina, const QString& abas) {
        auto* inner = component<QTabWidget>(abas);
        if (inner && pagina->isVisible()) inner->setCurrentIndex(0);
    };
    for (QTabWidget* abas : {PageControl1, PageControl2})
        connect(abas, &QTabWidget::currentChanged, this, [this, primeira] {
            primeira(Geral, QStringLiteral("pgcGeralAbate"));
            primeira(tbRastreabilidade, QStringLiteral("pgcRastreabilidade"));
        });
    connect(component<QTabWidget>(QStringLiteral("pgcRastreabilidade")), &QTabWidget::currentChanged, this,
            [this, primeira] { primeira(component<QWidget>(QStringLiteral("TabSheet10")), QStringLiteral("pgcPontoControle")); });
}

void TF_ParametrosCompraGadoDetalhe::regraUnidadeMedida()
{
    // Leaving the unit of measure: grouping by unit value only makes sense for KG.
    db::Query* r = registro();
    const bool kg = texto(r, QStringLiteral("UNIDADE_MEDIDA_NOTA_ENTRADA")).toUpper() == QStringLiteral("KG");
    if (!kg && editando(r)) r->fieldByName(QStringLiteral("AGRUPAR_ITENS_VALOR_UNITARIO")).setValue(0);
    chkAgruparItensValorUnitario->setEnabled(kg);
}

void TF_ParametrosCompraGadoDetalhe::regraEtiquetasSimultaneas()
{
    const std::optional<bool> impressoras = AplicaEtiquetasSimultaneas(*registro());
    if (!impressoras) return;
    for (const char* nome : {"chkTraseiro_P1", "chkDianteiro_P1", "chkPA_P1", "chkTraseiro_P2", "chkDianteiro_P2",
                             "chkPA_P2"})
        component<QWidget>(QString::fromLatin1(nome))->setEnabled(*impressoras);
}

void TF_ParametrosCompraGadoDetalhe::HabilitaDespesasAcessorias()
{
    // The group while "Imprimir no Acerto o valor de ICMS Origem" is ticked and enabled.
    auto* despesas = component<QWidget>(QStringLiteral("chkImprimeDespesasAcessorias"));
    host::HabilitaControles(component<QWidget>(QStringLiteral("gbDespesasAcessorias")),
                            despesas->isEnabled() && ligado(registro(), QStringLiteral("IMPRIME_DESPESAS_ACESSORIAS")));
}

void TF_ParametrosCompraGadoDetalhe::HabilitaRessarcimento()
{
    db::Query* r = registro();
    const bool ressarcimento = !texto(r, QStringLiteral("RESSARCIMENTO_AUTOMATICO")).isEmpty() &&
                               texto(r, QStringLiteral("RESSARCIMENTO_AUTOMATICO")) != QStringLiteral("N");
    const QString tipoCobranca = texto(r, QStringLiteral("TIPO_ESPECIE_COBRANCA"));
    for (const ControleRessarcimento& c : ControlesRessarcimento()) {
        QWidget* w = component<QWidget>(c.nome);
        if (!w) continue;
        const bool habilita = ControleHabilitado(c, ressarcimento, tipoCobranca);
        if (qobject_cast<QAbstractButton*>(w)) w->setEnabled(habilita);
        else host::HabilitaCampo(w, habilita);
    }
}

void TF_ParametrosCompraGadoDetalhe::aplicaHabilitacoes(bool depoisDoModo)
{
    db::Query* r = Lista ? Lista->MainTable : MainTable;
    const bool existente = r && r->state() == db::DataSetState::Edit;
    if (!depoisDoModo) {
        for (const char* nome : {"qryQuandoImprimir", "Q_TipoLote", "Q_FormaEscala", "Q_PontoDesclassificacao"}) {
            auto* lista = findChild<db::Query*>(QString::fromLatin1(nome));
            lista->close();
            lista->open();
        }
        component<QTabWidget>(QStringLiteral("PageControl5"))->setCurrentIndex(0);
        regraTolerancia(*this, r);
        regraDevolucao(*this, r);
        // The European Union habilitation cannot be withdrawn here.
        component<QWidget>(QStringLiteral("DB_Habilitado_ue"))->setEnabled(!ligado(r, QStringLiteral("HABILITADO_UE")));
        return;
    }

    // Controls that only a new record may set.
    for (const char* nome : {"DBComboBox8", "edtQuantidadeCabecaAbateHora", "edtHoraInicioAbate",
                             "edtLimiteHorasInicioAbate", "rb_LayoutAcerto"})
        if (auto* w = component<QWidget>(QString::fromLatin1(nome))) w->setEnabled(!existente);
    if (existente) {
        if (vazioOuZero(r, QStringLiteral("RENDIMENTO_PADRAO_CARCACA")) &&
            db::isNull(valor(r, QStringLiteral("RENDIMENTO_PADRAO_CARCACA"))))
            host::HabilitaCampo(component<QWidget>(QStringLiteral("edtRendimentoPadraoCarcaca")), true);
        // Dead animals: once informed, the choice and its group stay as they are.
        const bool mortosFixos = ligado(r, QStringLiteral("INFORMAR_ANIMAIS_MORTOS"));
        component<QWidget>(QStringLiteral("chkInformarAnimaisMortos"))->setEnabled(!mortosFixos);
        host::HabilitaControles(component<QWidget>(QStringLiteral("gbAnimaisMortos")), !mortosFixos);
        // Reclassification movement types may still be filled in while empty.
        for (const auto& [edit, btn, coluna] :
             {std::tuple{"DBEntClass", "b_classent", "TIPO_MOVIMENTACAO_CLASS_ENT"},
              {"DBSaiClass", "b_classsaid", "TIPO_MOVIMENTACAO_CLASS_SAI"}}) {
            const bool livre = vazioOuZero(r, QString::fromLatin1(coluna));
            if (!livre) continue;
            host::HabilitaCampo(component<QWidget>(QString::fromLatin1(edit)), true);
            component<QWidget>(QString::fromLatin1(btn))->setEnabled(true);
        }
        component<QWidget>(QStringLiteral("dbchkSolicitarSenhaLeituraManual"))
            ->setEnabled(db::isNull(valor(r, QStringLiteral("SOLICITA_SENHA_CLASS_FINAL"))));
        component<QWidget>(QStringLiteral("chkManterFocoCalssFinal"))
            ->setEnabled(db::isNull(valor(r, QStringLiteral("MANTER_FOCO_CLASS_FINAL"))));
        component<QWidget>(QStringLiteral("DBMemo3"))->setEnabled(true);
    }
    for (const char* nome : {"chkEtqSimultaneas", "gbModoExibirResumos", "cmbFormaEscala", "cxDBRadioGroup5"})
        component<QWidget>(QString::fromLatin1(nome))->setEnabled(true);
    host::HabilitaControles(component<QWidget>(QStringLiteral("gbModoExibirResumos")), true);
    habilitaQuandoImprimir(*this, false);
    regraDescontoEValidade(*this, r);
    // A new record has every page unlocked: its own boxes decide again.
    if (!existente) {
        regraDevolucao(*this, r);
        regraRcm(*this, r);
        regraTolerancia(*this, r);
    }

    // The schedule's identification choice from the stored text.
    const bool outra = !texto(r, QStringLiteral("IDENTIFICACAO_EMPRESA_ESCALA")).isEmpty();
    component<QRadioButton>(outra ? QStringLiteral("rb_outra") : QStringLiteral("rb_razao_social"))->setChecked(true);
    component<QWidget>(QStringLiteral("DBEdit27"))->setVisible(outra);

    regrasDoRegistro(*this, r);
    regraEtiquetasSimultaneas();
    component<QWidget>(QStringLiteral("DBCheckBoxEtiquetaCouro"))->setEnabled(true);
}

}  // namespace orbex::compra_gado
