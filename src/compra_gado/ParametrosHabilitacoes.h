#pragma once
// The controls the enabling rules of the later pages act on (ParametrosHabilitacoes.cpp),
// resolved once while the editor is built: a renamed control fails the construction instead
// of silently escaping its rule.
#include <QList>
#include <QString>

class QRadioButton;
class QTabWidget;
class QWidget;

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

class GradeEmpresa;
class TF_ParametrosCompraGadoDetalhe;
struct ControleRessarcimento;

struct ControlesHabilitacoes {
    explicit ControlesHabilitacoes(const TF_ParametrosCompraGadoDetalhe& e);

    struct EditEBotao {
        QWidget* edit;
        QWidget* botao;
    };
    struct Reclassificacao {
        QWidget* edit;
        QWidget* botao;
        QString coluna;
    };
    struct Ressarcimento {
        const ControleRessarcimento* controle;
        QWidget* widget;
    };

    // Label printing, discount and validity, the return occurrence, RCM and tolerance.
    QWidget *cmbQuandoImprimir, *edtPercentualDescontoAbate, *edtDiasValidadeOC;
    QWidget *DBEdit37, *SpeedButton21, *DBEdit38;
    QList<QWidget*> camposRcm;
    QWidget* pnlTolerancia;

    // The rules the show step applies after the mode locks.
    QWidget *edtCodigoItemNfeComplemento, *edtDescricaoItemNfeComplemento;
    QWidget *chkInformarAnimaisMortos, *gbAnimaisMortos;
    QList<EditEBotao> destinosMortos;
    QWidget *gbFundesa, *DBEditFundesaIndice, *DBEditFundesaTipoImposto;
    QWidget *gbTfsa, *DBEditOcorrencia, *DBEditMoeda, *b_Adiciona, *b_Exclui;
    GradeEmpresa* gradeTfsa;
    QWidget *cxDBSpinEdit2, *DBChckInformaGeneroPonto1, *DBChkBxConfirmaGenero, *GbRastreabilidadeCouro;
    QWidget *rdgLocalImpressaoRastreado, *DBCheckBoxForaSequencia;
    QList<QWidget*> camposClassificacaoAutomatica, botoesClassificacaoAutomatica;

    // Simultaneous labels, accessory expenses and reimbursement.
    QList<QWidget*> impressorasSimultaneas;
    QWidget *chkImprimeDespesasAcessorias, *gbDespesasAcessorias;
    QList<Ressarcimento> ressarcimento;

    // The show step.
    QList<db::Query*> listas;
    QTabWidget* PageControl5;
    QWidget* DB_Habilitado_ue;
    QList<QWidget*> soEmRegistroNovo;
    QWidget* edtRendimentoPadraoCarcaca;
    QList<Reclassificacao> reclassificacao;
    QWidget *dbchkSolicitarSenhaLeituraManual, *chkManterFocoCalssFinal, *DBMemo3;
    QList<QWidget*> liberadosAoMostrar;
    QWidget* gbModoExibirResumos;
    QRadioButton *rb_razao_social, *rb_outra;
    QWidget *DBEdit27, *DBCheckBoxEtiquetaCouro;
};

}  // namespace orbex::compra_gado
