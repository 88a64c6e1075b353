#pragma once
// The editor of one GTA: it edits the traced lots list's current row in place (every
// control binds to the list's DS_MainTable), closes and reopens the GTA, disqualifies its
// lot with motives kept in the anomaly history, and holds the GTA's D.I.A. documents.
#include "framework/DetailGrid.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QDate>
#include <QList>

#include <functional>
#include <map>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QTabWidget;
class QToolButton;

namespace orbex::ui {
class RowMarks;
struct FileRequest;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
}  // namespace orbex::ui

namespace orbex::lotes_rastreados {

class TF_LotesRastreadosD7;
class TF_LotesRastreadosD7DetalheDia;

class TF_LotesRastreadosD7Detalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LotesRastreadosD7Detalhe(QWidget* owner = nullptr);
    ~TF_LotesRastreadosD7Detalhe() override;

    TF_LotesRastreadosD7* Lista = nullptr;

    QFrame* Panel1 = nullptr;  // header
    QLabel* DBText4 = nullptr;  // the list's company
    ui::DBEdit* DBEdit1 = nullptr;
    ui::DBEdit* DBEdit19 = nullptr;
    QToolButton* b_Nota = nullptr;
    ui::DBRadioGroup* DBRadioGroup3 = nullptr;
    QFrame* Panel4 = nullptr;
    ui::DBEdit* DBEdit33 = nullptr;
    ui::DBEdit* DBEdit34 = nullptr;
    ui::DBEdit* DBEdit35 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    ui::DBEdit* cxDBDataEmissao = nullptr;
    ui::DBEdit* cxDBDataValidade = nullptr;
    QLabel* lblSeqLote = nullptr;
    ui::DBLookupComboBox* cmbSeqLote = nullptr;
    ui::DBEdit* edtCodEstabelecimento = nullptr;
    QToolButton* b_Desclassifica = nullptr;
    QToolButton* B_ImportarPreSumario = nullptr;
    QToolButton* btnFechar = nullptr;

    QTabWidget* PageControlGTA = nullptr;
    QWidget* TabGuia072006 = nullptr;
    QWidget* TabGuia011995 = nullptr;
    QWidget* TabSheet2 = nullptr;  // D.I.A.
    QWidget* tabMotivos = nullptr;
    ui::DBGrid* DBGridMotivos = nullptr;
    ui::DBGrid* DTVDia = nullptr;

    db::Query* Q_Pesquisa = nullptr;
    db::Query* Q_LoteAbate = nullptr;
    db::Query* Q_Motivos = nullptr;
    db::Query* Q_Rastreabilidade = nullptr;
    db::Query* Q_Insere_Anomalia = nullptr;
    db::Query* Q_Apaga_Anomalia = nullptr;
    db::Query* Q_Dia = nullptr;
    db::DataSource* DS_LoteAbate = nullptr;
    db::DataSource* DS_Motivos = nullptr;
    db::DataSource* ds_Dia = nullptr;
    db::UpdateSql upd_Dia;
    // Marks of the D.I.A. page, by ID_DIA; they live until Q_Dia is reopened.
    ui::RowMarks* MarcasDia = nullptr;
    TF_LotesRastreadosD7DetalheDia* F_DetalheDia = nullptr;  // the D.I.A. detail, one per editor
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_AlteraDIA = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* b_tranferir = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QLabel* lblTotalDia = nullptr;  // the grid's footer: "Total : " and the documents' count

    // Values of the last document saved in this showing of the editor; a new one starts with them.
    struct TRegistroDIA {
        db::Value sexo, dataNascimento, idadeMeses, idRaca, idDia, transferir;
    } registroDIA;

    void B_AdicionaClick();
    void B_AlteraDIAClick();
    void B_ExcluiClick();
    void b_tranferirClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void Q_DiaAfterInsert();
    void Q_DiaBeforePost();
    // Writes a posted document at once in a transaction of its own; inside a running save the save writes it.
    void Q_DiaAfterPost();
    // Whole months from the birth date to the reference date; 0 on any failure.
    int MesesEntreDatas(const QDate& referencia, const QDate& nascimento);
    // A D.I.A. number as stored: trimmed and left-padded with "0" to 16 characters.
    static QString NumeroDiaCanonico(const QString& numero);
    // The "Desclassificado" box of the current document changed.
    void DTVDiaDesclassificadoChange();
    // The motive choice of the current document (button of "Código", F3).
    void DTVDiaCodigoButtonClick();
    // Set while rows are changed in bulk: the save rules, write-through and row rule wait.
    bool vDesabilitaScroll = false;
    // The page is locked (the receipt's animals are being slaughtered and D.I.A. changes are
    // not allowed, or the GTA is closed): documents are not added, changed or disqualified.
    bool diaBloqueado = false;

    // The pre-summary import. The file is picked by `escolheArquivoSumario` (the toolkit's
    // file dialog when unset); the converter pdf2txt is looked for in `pastaConversor`
    // (the host program's folder when empty).
    void B_ImportarPreSumarioClick();
    static ui::FileRequest PedidoArquivoSumario();
    std::function<QString(const ui::FileRequest&)> escolheArquivoSumario;
    QString pastaConversor;

    void B_SairClick();
    void btnFecharClick();
    void b_DesclassificaClick();
    void DBRadioGroup3Click();
    void PageControlGTAChange();
    void DBEdit19Exit();
    void b_NotaClick();
    void DBEdit35Exit();
    void SpeedButton1Click();
    // Recomputes TOTAL_MACHO and TOTAL_FEMEA from the ten head-count columns.
    void atualizaTotais();

    // Focuses the control named (the one of the visible model page) when it can take the focus.
    void foca(const QString& controle);

private:
    // The controls the save's checks may focus, by name, resolved when the editor is built: a
    // control of the model pages with its copy on the 1995 page.
    std::map<QString, QList<QWidget*>> focaveis_;

protected:
    friend class TF_LotesRastreadosTransferir;  // reopens the documents after a transfer
    void FormShow();

private:
    void criaCabecalho();
    void criaPaginaModelo(QWidget* pagina, const QString& sufixo, const QStringList& faixas);
    void criaPaginasDetalhe();
    void criaConsultas();
    db::Query& gta() const;
    bool editando() const;
    bool fechada() const;
    // Opens the GTA's disqualification motives and, when the list works by lot, the
    // receipt's slaughter lots with the lot sequence choice.
    void configuraSequenciaLote();
    void mostraPaginas();
    void aplicaEstado();
    // The lot-known and no-disqualified-D.I.A. checks of a disqualification.
    bool loteConhecido();
    bool semDiaDesclassificado();
    void postaDia();
    void reabreMotivos();
    void preparaMotivos();
    void reabreDia();
    // Closes Q_Dia, forgets its marks and binds the GTA: ready to open.
    void preparaDia();
    // Saves the row changed by `altera` in the transaction already started; on failure the
    // row's values are put back as they were and the error goes on.
    void gravaNaTransacao(const std::function<void()>& altera);
    void recusaSemPermissao();
    void criaPaginaDia();
    // Saves a GTA row being edited and puts it back in edit, before a document is opened.
    void gravaGtaEmEdicao();
    // Sets the mark of every row of Q_Dia to what `marca` returns for its current mark.
    void marcaTodos(const std::function<bool(bool)>& marca);
    // Writes the marked ID_DIA under key 1; false when none is marked.
    bool coletaMarcas();
    // The ear tags of the documents under key 1 registered at slaughter, "," separated.
    QString diasAbatidos();
    void ligaDesclassificacaoDia();
    bool gtaSemDesclassificacao();
    void escolheMotivosDia();
    void gravaDocumentosDia(const QList<db::Value>& documentos, const std::function<void(db::Database&)>& anomalias,
                            const std::function<void()>& altera);
    bool emDesclassificacaoDia = false;
    void ligaComandosDia();
    void entraPaginaDia();
    void travaColunasDia();
    // `rolagem`: the dataset moved (then "&Modifica" follows the rule too).
    void regraDocumentoDia(bool rolagem);
    // Whether the document `idDia` is registered at slaughter. While the page is being entered
    // the answer is kept: the scroll rule and the page's own rule ask for the same document.
    bool diaRegistradoNoAbate(const db::Value& idDia);
    bool entrandoNaPaginaDia = false;
    std::optional<std::pair<double, bool>> registroNaEntrada;
    void mostraTotalDia();
    // The receipt's animals are being slaughtered and the parameters do not allow changing documents.
    bool diasTravadosPeloAbate();
};

// The editor that is open (set when it is created).
extern TF_LotesRastreadosD7Detalhe* F_LotesRastreadosD7Detalhe;

}  // namespace orbex::lotes_rastreados
