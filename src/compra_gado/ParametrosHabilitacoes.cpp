// Enabling rules of the later pages that follow the record alone: a check box or a choice
// unlocks the controls that depend on it. Each rule runs when its control is clicked and at
// show; the handlers run through the gateway. Every control they touch is resolved once, when
// the editor is built (ControlesHabilitacoes).
#include "ParametrosHabilitacoes.h"
#include "ParametrosAbate.h"
#include "ParametrosDataset.h"
#include "ParametrosFaturamento.h"
#include "TF_ParametrosCompraGado.h"
#include "TF_ParametrosCompraGadoDetalhe.h"

#include "db/Field.h"
#include "db/Query.h"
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

#include <tuple>
#include <utility>
#include <vector>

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
void habilitaQuandoImprimir(const ControlesHabilitacoes& c, bool habilita)
{
    QWidget* quando = c.cmbQuandoImprimir;
    host::HabilitaCampo(quando, habilita);
    quando->setEnabled(habilita);
}

void regraQuandoImprimir(const ControlesHabilitacoes& c, db::Query* r)
{
    habilitaQuandoImprimir(c, ligado(r, QStringLiteral("ETQ_ABATE_SEM_RASTREABILIDADE")));
}

void regraDescontoEValidade(const ControlesHabilitacoes& c, db::Query* r)
{
    host::HabilitaCampo(c.edtPercentualDescontoAbate, ligado(r, QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO")));
    host::HabilitaCampo(c.edtDiasValidadeOC,
                        ligado(r, QStringLiteral("UTILIZA_VALIDADE_OC")));
}

// "Somar no valor do Acerto o valor da Devolução" enables the return occurrence.
void regraDevolucao(const ControlesHabilitacoes& c, db::Query* r)
{
    // Disabled, not only read-only: a control the user cannot change takes no focus, so its
    // exit check ("Ocorrência Acerto não informada!") cannot hold the user there.
    const auto campo = [](QWidget* w, bool habilita) {
        host::HabilitaCampo(w, habilita);
        w->setEnabled(habilita);
    };
    const bool devolucao = ligado(r, QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA"));
    campo(c.DBEdit37, devolucao);
    c.SpeedButton21->setEnabled(devolucao);
    campo(c.DBEdit38, devolucao);

}

void regraRcm(const ControlesHabilitacoes& c, db::Query* r)
{
    const bool rcm = ligado(r, QStringLiteral("UTILIZA_BONIFICACAO_RCM"));
    for (QWidget* w : c.camposRcm) host::HabilitaCampo(w, rcm);

}

void regraTolerancia(const ControlesHabilitacoes& c, db::Query* r)
{
    host::HabilitaControles(c.pnlTolerancia, ligado(r, QStringLiteral("UTILIZA_TOLERANCIA_DESCL_IDADE")));
}

// The rules the show step applies after the mode locks.
void regrasDoRegistro(TF_ParametrosCompraGadoDetalhe& e, const ControlesHabilitacoes& c, db::Query* r)
{
    const auto campo = [](QWidget* w, bool habilita) { host::HabilitaCampo(w, habilita); };

    // Complement item: code and description only with the standard nomenclature.
    const bool nomenclatura = ligado(r, QStringLiteral("ITEM_PADRAO_NFE_COMPLEMENTO"));
    campo(c.edtCodigoItemNfeComplemento, nomenclatura);
    campo(c.edtDescricaoItemNfeComplemento, nomenclatura);

    e.HabilitaDespesasAcessorias();

    // Dead animals: destinations and qualities with "Informar Animais Mortos no Acerto".
    const bool informaMortos = c.chkInformarAnimaisMortos->isEnabled() && ligado(r, QStringLiteral("INFORMAR_ANIMAIS_MORTOS"));
    for (const auto& [edit, botao] : c.destinosMortos) {
        campo(edit, informaMortos);
        botao->setEnabled(informaMortos);
    }

    // Fundesa: the group is unlocked and its edits painted by "Calcular Fundesa".
    const bool fundesa = ligado(r, QStringLiteral("FUNDESA_CALCULAR"));
    host::HabilitaControles(c.gbFundesa, fundesa);
    campo(c.DBEditFundesaIndice, fundesa);
    campo(c.DBEditFundesaTipoImposto, fundesa);

    // TFSA: any value other than 0 counts as ticked.
    const bool tfsa = !vazioOuZero(r, QStringLiteral("TFSA_UTILIZA"));
    c.gbTfsa->setEnabled(tfsa);
    campo(c.DBEditOcorrencia, tfsa);
    campo(c.DBEditMoeda, tfsa);
    // Its buttons also stay off for a user who may not change the grid's rows.
    const bool tfsaAlteravel = tfsa && !c.gradeTfsa->somenteLeitura();
    c.b_Adiciona->setEnabled(tfsaAlteravel);
    c.b_Exclui->setEnabled(tfsaAlteravel);

    // Reimbursement: every field with the choice, bank and account only for a 'CO' collection species.
    e.HabilitaRessarcimento();

    // "Ponto Controle #1".
    c.cxDBSpinEdit2->setEnabled(texto(r, QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE")) == QStringLiteral("C"));
    c.DBChkBxConfirmaGenero->setEnabled(c.DBChckInformaGeneroPonto1->isEnabled() &&
                                        ligado(r, QStringLiteral("INFORMA_GENERO_PRIMEIRO_PONTO")));
    host::HabilitaControles(c.GbRastreabilidadeCouro, ligado(r, QStringLiteral("IMPRIMIR_ETIQUETA_COURO_P1")));

    // "Classificação Final": the print place and the out-of-sequence box only before the weighing.
    const bool antes = texto(r, QStringLiteral("MODO_CLASSIFICACAO_FINAL")) == QStringLiteral("0");
    c.rdgLocalImpressaoRastreado->setVisible(antes);
    c.DBCheckBoxForaSequencia->setEnabled(antes);
    const bool automatica = texto(r, QStringLiteral("UTILIZA_CLASS_AUTO_CARCACA")) == QStringLiteral("2");
    for (QWidget* w : c.camposClassificacaoAutomatica) {
        campo(w, automatica);
        w->setEnabled(automatica);
    }
    for (QWidget* w : c.botoesClassificacaoAutomatica) w->setEnabled(automatica);
}

}  // namespace

ControlesHabilitacoes::ControlesHabilitacoes(const TF_ParametrosCompraGadoDetalhe& e)
{
    const auto w = [&e](const char* nome) { return e.exige<QWidget>(QString::fromLatin1(nome)); };
    const auto lista = [&w](std::initializer_list<const char*> nomes) {
        QList<QWidget*> controles;
        for (const char* nome : nomes) controles << w(nome);
        return controles;
    };
    cmbQuandoImprimir = w("cmbQuandoImprimir");
    edtPercentualDescontoAbate = w("edtPercentualDescontoAbate");
    edtDiasValidadeOC = w("edtDiasValidadeOC");
    DBEdit37 = w("DBEdit37");
    SpeedButton21 = w("SpeedButton21");
    DBEdit38 = w("DBEdit38");
    camposRcm = lista({"edtRcmMinimo", "edtRcmMaximo", "edtIndiceBonificacaoMin", "edtIndiceBonificacaoMax"});
    pnlTolerancia = w("pnlTolerancia");

    edtCodigoItemNfeComplemento = w("edtCodigoItemNfeComplemento");
    edtDescricaoItemNfeComplemento = w("edtDescricaoItemNfeComplemento");
    chkInformarAnimaisMortos = w("chkInformarAnimaisMortos");
    gbAnimaisMortos = w("gbAnimaisMortos");
    for (const auto& [edit, botao] : {std::pair{"DBEditDestino", "b_Destino"}, {"DBEditQualidade", "b_Qualidade"},
                                     {"edtDestinoSequestro", "btnDestinoSequestro"},
                                     {"edtQualidadeSequestro", "btnQualidadeSequestro"}})
        destinosMortos << EditEBotao{w(edit), w(botao)};
    gbFundesa = w("gbFundesa");
    DBEditFundesaIndice = w("DBEditFundesaIndice");
    DBEditFundesaTipoImposto = w("DBEditFundesaTipoImposto");
    gbTfsa = w("gbTfsa");
    DBEditOcorrencia = w("DBEditOcorrencia");
    DBEditMoeda = w("DBEditMoeda");
    b_Adiciona = w("b_Adiciona");
    b_Exclui = w("b_Exclui");
    gradeTfsa = e.exigeGrade(QStringLiteral("DBGridTfsa"));
    cxDBSpinEdit2 = w("cxDBSpinEdit2");
    DBChckInformaGeneroPonto1 = w("DBChckInformaGeneroPonto1");
    DBChkBxConfirmaGenero = w("DBChkBxConfirmaGenero");
    GbRastreabilidadeCouro = w("GbRastreabilidadeCouro");
    rdgLocalImpressaoRastreado = w("rdgLocalImpressaoRastreado");
    DBCheckBoxForaSequencia = w("DBCheckBoxForaSequencia");
    camposClassificacaoAutomatica = lista({"edtAPIIntegracaoClassificacaoAutomatica", "edtQualidadePadraoCarcaca"});
    botoesClassificacaoAutomatica = lista({"btnAPIIntegracaoClassificacaoAutomatica", "btnQualidadePadraoCarcaca"});

    impressorasSimultaneas =
        lista({"chkTraseiro_P1", "chkDianteiro_P1", "chkPA_P1", "chkTraseiro_P2", "chkDianteiro_P2", "chkPA_P2"});
    chkImprimeDespesasAcessorias = w("chkImprimeDespesasAcessorias");
    gbDespesasAcessorias = w("gbDespesasAcessorias");
    for (const ControleRessarcimento& controle : ControlesRessarcimento())
        ressarcimento << Ressarcimento{&controle, e.exige<QWidget>(controle.nome)};

    for (const char* nome : {"qryQuandoImprimir", "Q_TipoLote", "Q_FormaEscala", "Q_PontoDesclassificacao"})
        listas << e.exige<db::Query>(QString::fromLatin1(nome));
    PageControl5 = e.exige<QTabWidget>(QStringLiteral("PageControl5"));
    DB_Habilitado_ue = w("DB_Habilitado_ue");
    soEmRegistroNovo = lista({"DBComboBox8", "edtQuantidadeCabecaAbateHora", "edtHoraInicioAbate",
                              "edtLimiteHorasInicioAbate", "rb_LayoutAcerto"});
    edtRendimentoPadraoCarcaca = w("edtRendimentoPadraoCarcaca");
    for (const auto& [edit, botao, coluna] : {std::tuple{"DBEntClass", "b_classent", "TIPO_MOVIMENTACAO_CLASS_ENT"},
                                              {"DBSaiClass", "b_classsaid", "TIPO_MOVIMENTACAO_CLASS_SAI"}})
        reclassificacao << Reclassificacao{w(edit), w(botao), QString::fromLatin1(coluna)};
    dbchkSolicitarSenhaLeituraManual = w("dbchkSolicitarSenhaLeituraManual");
    chkManterFocoCalssFinal = w("chkManterFocoCalssFinal");
    DBMemo3 = w("DBMemo3");
    liberadosAoMostrar = lista({"chkEtqSimultaneas", "gbModoExibirResumos", "cmbFormaEscala", "cxDBRadioGroup5"});
    gbModoExibirResumos = w("gbModoExibirResumos");
    rb_razao_social = e.exige<QRadioButton>(QStringLiteral("rb_razao_social"));
    rb_outra = e.exige<QRadioButton>(QStringLiteral("rb_outra"));
    DBEdit27 = w("DBEdit27");
    DBCheckBoxEtiquetaCouro = w("DBCheckBoxEtiquetaCouro");
}

void TF_ParametrosCompraGadoDetalhe::ligaHabilitacoes()
{
    habilitacoes_ = std::make_unique<ControlesHabilitacoes>(*this);
    const ControlesHabilitacoes& c = *habilitacoes_;
    // A box or a choice: the rule runs on each click.
    const auto aoClicar = [this](const QString& nome, std::function<void()> regra) {
        if (auto* g = findChild<ui::DBRadioGroup*>(nome))
            ui::connectGuarded(g, &ui::RadioGroup::itemClicked, this, [regra] { regra(); });
        else
            ui::connectGuarded(exige<QAbstractButton>(nome), &QAbstractButton::clicked, this, [regra] { regra(); });
    };
    const auto registro = [this] { return Lista ? Lista->MainTable : MainTable; };

    aoClicar(QStringLiteral("DBCheckBox27"), [&c, registro] { regraQuandoImprimir(c, registro()); });
    aoClicar(QStringLiteral("chkUtilizaDescontoLoteAbate"), [&c, registro] {
        if (!editando(registro())) return;
        if (!ligado(registro(), QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO")))
            registro()->fieldByName(QStringLiteral("PERC_DESCONTO_ACERTO_PRECO")).setValue(0);
        regraDescontoEValidade(c, registro());
    });
    const auto validade = [&c, registro] {
        if (!ligado(registro(), QStringLiteral("UTILIZA_VALIDADE_OC")) && editando(registro()))
            registro()->fieldByName(QStringLiteral("DIAS_VALIDADE_OC")).setValue(0);
        regraDescontoEValidade(c, registro());
    };
    aoClicar(QStringLiteral("chkUtilizaValidadeOC"), validade);
    aoClicar(QStringLiteral("chkBloqNegociacaoOcAprovada"), validade);
    aoClicar(QStringLiteral("chkInformarAnimaisMortos"), [this, &c, registro] {
        if (!ligado(registro(), QStringLiteral("INFORMAR_ANIMAIS_MORTOS")))
            limpa(registro(), {QStringLiteral("TIPIFICACAO_MORTOS"), QStringLiteral("QUALIDADE_MORTOS"),
                               QStringLiteral("TIPIFICACAO_SEQUESTRO"), QStringLiteral("QUALIDADE_SEQUESTRO"),
                               QStringLiteral("DESCRICAO_DESTINO_MORTOS"), QStringLiteral("DESCRICAO_QUALIDADE_MORTOS"),
                               QStringLiteral("DESCRICAO_DESTINO_SEQUEST"), QStringLiteral("DESCRICAO_QUALIDADE_SEQUEST")});
        regrasDoRegistro(*this, c, registro());
    });
    aoClicar(QStringLiteral("rgRessarcimento"), [this, &c, registro] {
        if (editando(registro())) EscolheuRessarcimento(*registro());
        regrasDoRegistro(*this, c, registro());
    });
    aoClicar(QStringLiteral("cxDBRadioGroup5"), [this, &c, registro] {
        if (texto(registro(), QStringLiteral("UTILIZA_CLASS_AUTO_CARCACA")) != QStringLiteral("2"))
            limpa(registro(), {QStringLiteral("ID_API_CLASS_AUTO_CARCACA"), QStringLiteral("DESC_API_CLASS_AUTO_CARCACA"),
                               QStringLiteral("ID_QUALIDADE_CARCACA_IA"), QStringLiteral("DESCR_QUAL_PADRAO_CARCACA")});
        regrasDoRegistro(*this, c, registro());
    });
    const auto simultaneas = [this] { regraEtiquetasSimultaneas(); };
    aoClicar(QStringLiteral("chkEtqSimultaneas"), simultaneas);
    aoClicar(QStringLiteral("DBCheckBox35"), simultaneas);
    aoClicar(QStringLiteral("DBCheckBox33"), [&c, registro] { regraDevolucao(c, registro()); });
    aoClicar(QStringLiteral("chkUtilizaBonificacaoRcm"), [&c, registro] { regraRcm(c, registro()); });
    // These two boxes apply their rule when left as well as when clicked.
    ui::ControlEvents::of(exige<QWidget>(QStringLiteral("chkUtilizaBonificacaoRcm"))).onExit =
        [&c, registro] { regraRcm(c, registro()); };
    ui::ControlEvents::of(exige<QWidget>(QStringLiteral("chkNomenclaturaPadrao"))).onExit =
        [this, &c, registro] { regrasDoRegistro(*this, c, registro()); };
    // "Tipo Lote" shows or hides the reserved-lots box of the list's rule on every choice.
    ui::connectGuarded(exige<QComboBox>(QStringLiteral("cmbTipoLote")), &QComboBox::activated, this, [this] {
        if (Lista) Lista->HabilitaDesabilitaCheckLote();
    });
    aoClicar(QStringLiteral("DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1"),
             [&c, registro] { regraTolerancia(c, registro()); });
    for (const char* nome : {"chkNomenclaturaPadrao", "chkImprimeDespesasAcessorias", "chkFundesaCalcular",
                             "chkTfsaUtiliza", "DBRadioGroup1", "DBChckInformaGeneroPonto1", "DBCheckBoxEtiquetaCouro",
                             "rdgModoClassificacaoFinal"})
        aoClicar(QString::fromLatin1(nome), [this, &c, registro] { regrasDoRegistro(*this, c, registro()); });

    chkAgruparItensValorUnitario = exige<QWidget>(QStringLiteral("chkAgruparItensValorUnitario"));

    // Leaving the receiving place empty warns and goes back, while the user can change it; the
    // save checks it again.
    auto* local = exige<ui::DBEdit>(QStringLiteral("edtLocalRecebimentoAnimais"));
    ui::ControlEvents::of(local).onExit = [local] {
        if (!local->text().trimmed().isEmpty() || !local->isEnabled() || local->isReadOnly()) return;
        ui::showWarning(QStringLiteral("Atenção! Informe o Local Recebimento de Animais."));
        local->setFocus();
    };

    // The schedule's identification: "Outra" shows the free text, "Razão Social" empties it.
    QWidget* identificacao = c.DBEdit27;
    ui::connectGuarded(c.rb_razao_social, &QAbstractButton::clicked, this, [identificacao, registro] {
        identificacao->setVisible(false);
        if (editando(registro())) EscolheuRazaoSocialEscala(*registro());
    });
    ui::connectGuarded(c.rb_outra, &QAbstractButton::clicked, this, [identificacao] { identificacao->setVisible(true); });

    // Showing "Abate" / "Geral" shows "Tara Pesagem"; "Rastreabilidade" and "Ponto de Controle" their first page.
    const auto primeira = [](QWidget* pagina, QTabWidget* abas) {
        if (pagina->isVisible()) abas->setCurrentIndex(0);
    };
    auto* geralAbate = exige<QTabWidget>(QStringLiteral("pgcGeralAbate"));
    auto* rastreabilidade = exige<QTabWidget>(QStringLiteral("pgcRastreabilidade"));
    for (QTabWidget* abas : {PageControl1, PageControl2})
        connect(abas, &QTabWidget::currentChanged, this, [this, primeira, geralAbate, rastreabilidade] {
            primeira(Geral, geralAbate);
            primeira(tbRastreabilidade, rastreabilidade);
        });
    connect(rastreabilidade, &QTabWidget::currentChanged, this,
            [primeira, ponto = exige<QWidget>(QStringLiteral("TabSheet10")),
             pontos = exige<QTabWidget>(QStringLiteral("pgcPontoControle"))] { primeira(ponto, pontos); });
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
    for (QWidget* w : habilitacoes_->impressorasSimultaneas) w->setEnabled(*impressoras);
}

void TF_ParametrosCompraGadoDetalhe::HabilitaDespesasAcessorias()
{
    // The group while "Imprimir no Acerto o valor de ICMS Origem" is ticked and enabled.
    const ControlesHabilitacoes& c = *habilitacoes_;
    host::HabilitaControles(c.gbDespesasAcessorias,
                            c.chkImprimeDespesasAcessorias->isEnabled() && ligado(registro(), QStringLiteral("IMPRIME_DESPESAS_ACESSORIAS")));
}

void TF_ParametrosCompraGadoDetalhe::HabilitaRessarcimento()
{
    db::Query* r = registro();
    const bool ressarcimento = !texto(r, QStringLiteral("RESSARCIMENTO_AUTOMATICO")).isEmpty() &&
                               texto(r, QStringLiteral("RESSARCIMENTO_AUTOMATICO")) != QStringLiteral("N");
    const QString tipoCobranca = texto(r, QStringLiteral("TIPO_ESPECIE_COBRANCA"));
    for (const auto& [controle, w] : habilitacoes_->ressarcimento) {
        const bool habilita = ControleHabilitado(*controle, ressarcimento, tipoCobranca);
        if (qobject_cast<QAbstractButton*>(w)) w->setEnabled(habilita);
        else host::HabilitaCampo(w, habilita);
    }
}

void TF_ParametrosCompraGadoDetalhe::aplicaHabilitacoes(bool depoisDoModo)
{
    const ControlesHabilitacoes& c = *habilitacoes_;
    db::Query* r = Lista ? Lista->MainTable : MainTable;
    const bool existente = r && r->state() == db::DataSetState::Edit;
    if (!depoisDoModo) {
        // The lists the combo boxes pick from are independent: they are read together.
        for (db::Query* lista : c.listas) lista->close();
        db::Query::openTogether(std::vector<db::Query*>(c.listas.begin(), c.listas.end()));
        c.PageControl5->setCurrentIndex(0);
        regraTolerancia(c, r);
        regraDevolucao(c, r);
        // The European Union habilitation cannot be withdrawn here.
        c.DB_Habilitado_ue->setEnabled(!ligado(r, QStringLiteral("HABILITADO_UE")));
        return;
    }

    // Controls that only a new record may set.
    for (QWidget* w : c.soEmRegistroNovo) w->setEnabled(!existente);
    if (existente) {
        if (vazioOuZero(r, QStringLiteral("RENDIMENTO_PADRAO_CARCACA")) &&
            db::isNull(valor(r, QStringLiteral("RENDIMENTO_PADRAO_CARCACA"))))
            host::HabilitaCampo(c.edtRendimentoPadraoCarcaca, true);
        // Dead animals: once informed, the choice and its group stay as they are.
        const bool mortosFixos = ligado(r, QStringLiteral("INFORMAR_ANIMAIS_MORTOS"));
        c.chkInformarAnimaisMortos->setEnabled(!mortosFixos);
        host::HabilitaControles(c.gbAnimaisMortos, !mortosFixos);
        // Reclassification movement types may still be filled in while empty.
        for (const auto& [edit, botao, coluna] : c.reclassificacao) {
            const bool livre = vazioOuZero(r, coluna);
            if (!livre) continue;
            host::HabilitaCampo(edit, true);
            botao->setEnabled(true);
        }
        c.dbchkSolicitarSenhaLeituraManual->setEnabled(db::isNull(valor(r, QStringLiteral("SOLICITA_SENHA_CLASS_FINAL"))));
        c.chkManterFocoCalssFinal->setEnabled(db::isNull(valor(r, QStringLiteral("MANTER_FOCO_CLASS_FINAL"))));
        c.DBMemo3->setEnabled(true);
    }
    for (QWidget* w : c.liberadosAoMostrar) w->setEnabled(true);
    host::HabilitaControles(c.gbModoExibirResumos, true);
    habilitaQuandoImprimir(c, false);
    regraDescontoEValidade(c, r);
    // A new record has every page unlocked: its own boxes decide again.
    if (!existente) {
        regraDevolucao(c, r);
        regraRcm(c, r);
        regraTolerancia(c, r);
    }

    // The schedule's identification choice from the stored text.
    const bool outra = !texto(r, QStringLiteral("IDENTIFICACAO_EMPRESA_ESCALA")).isEmpty();
    (outra ? c.rb_outra : c.rb_razao_social)->setChecked(true);
    c.DBEdit27->setVisible(outra);

    regrasDoRegistro(*this, c, r);
    regraEtiquetasSimultaneas();
    c.DBCheckBoxEtiquetaCouro->setEnabled(true);
}

}  // namespace orbex::compra_gado
