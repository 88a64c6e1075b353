// The pre-summary import of the GTA editor: the file is chosen, a PDF is converted to text,
// the documents are imported in one transaction and the summary of every line is shown.
#include "TF_LotesRastreadosD7Detalhe.h"

#include "ConversorSumarioPdf.h"
#include "ImportacaoSumarioDia.h"
#include "TF_LotesRastreadosD7.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace orbex::lotes_rastreados {

namespace {

const QString kSucesso = QStringLiteral("DIA's impotados com sucesso!");
const QString kAlgunsNao =
    QStringLiteral("Alguns DIA's não foram importados. Por favor verifique se o arquivo está correto.\r\n");
const QString kSemPermissaoIncluir =
    QStringLiteral("Atenção! Operação não permitida! O usuário não tem permissão para incluir registros!");
const QString kAbatidos = QStringLiteral(
    "Atenção! Operação não permitida! Os animais deste recebimento já começaram a ser abatidos e os parâmetros não "
    "permitem alterar os D.I.A.'s.");
// Files larger than this show the progress dialog at once.
constexpr int kLinhasLongo = 2000;

// Names at most 20 line numbers so the question stays readable, while the count covers the whole
// list: 23 divergent lines show 23, the first 20 numbers and "...". With exactly 20 there is no
// ellipsis.
QString textoIdadesDivergentes(const QList<LinhaSumario>& divergentes)
{
    QStringList linhas;
    for (const LinhaSumario& l : divergentes.mid(0, 20)) linhas << QString::number(l.numeroLinha);
    if (divergentes.size() > 20) linhas << QStringLiteral("...");
    return QStringLiteral("%1 D.I.A.(s) com a \"Idade Meses\" diferente da quantidade de meses entre a data de "
                          "nascimento e hoje (linhas %2).\rDeseja importá-los assim mesmo?")
        .arg(divergentes.size())
        .arg(linhas.join(QStringLiteral(", ")));
}

}  // namespace

// PDF is preselected although text comes first in the filter. The selectedFilter text must repeat
// its filter entry exactly to be recognised.
ui::FileRequest TF_LotesRastreadosD7Detalhe::PedidoArquivoSumario()
{
    ui::FileRequest pedido;
    pedido.title = QStringLiteral("Importar Pré-Sumário");
    pedido.filter = QStringLiteral("Documentos de Texto (*.txt);;Documentos PDF (*.pdf)");
    pedido.selectedFilter = QStringLiteral("Documentos PDF (*.pdf)");
    return pedido;
}

// A PERMITE_ALTERAR_DIA of 1 lifts the lock without querying the receipt. With any other value, or
// with the parameters closed, one row in Q_Rastreabilidade for this receipt is enough to lock its
// documents.
bool TF_LotesRastreadosD7Detalhe::diasTravadosPeloAbate()
{
    if (Lista->Q_Parametros->active() &&
        Lista->Q_Parametros->fieldByName(QStringLiteral("PERMITE_ALTERAR_DIA")).asFloat() == 1)
        return false;
    Q_Rastreabilidade->close();
    Q_Rastreabilidade->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setValue(gta().fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).value());
    Q_Rastreabilidade->open();
    const bool abatidos = !Q_Rastreabilidade->isEmpty();
    Q_Rastreabilidade->close();
    return abatidos;
}

void TF_LotesRastreadosD7Detalhe::B_ImportarPreSumarioClick()
{
    // These refusals come before gravaGtaEmEdicao, so a blocked import does not save the GTA as a
    // side effect.
    if (fechada()) return;
    if (NO_Insert) {
        ui::showWarning(kSemPermissaoIncluir);
        return;
    }
    if (diasTravadosPeloAbate()) {
        ui::showWarning(kAbatidos);
        return;
    }
    gravaGtaEmEdicao();
    const ui::FileRequest pedido = PedidoArquivoSumario();
    // When escolheArquivoSumario is set it supplies the path in place of the dialog. An empty path
    // means the choice was cancelled; the GTA saved just above stays saved.
    const QString arquivo = escolheArquivoSumario ? escolheArquivoSumario(pedido) : ui::dialogs().openFile(pedido);
    if (arquivo.isEmpty()) return;

    const ConversorSumarioPdf conversor(pastaConversor);
    if (!conversor.existe()) {
        ui::showError(QStringLiteral("Atenção arquivo pdf2txt não localizado em ") + conversor.pasta());
        return;
    }
    QStringList linhas;
    try {
        // The extension alone decides, in either case: "LOTE.PDF" is converted, and any other
        // suffix is read as text. A db::Error here ends the import before the importer is created.
        if (QFileInfo(arquivo).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
            linhas = conversor.converte(arquivo);
        else
            linhas = leArquivoSumario(arquivo);
    } catch (const db::Error& e) {
        ui::showError(e.message());
        return;
    }

    const auto campo = [this](const char* nome) { return gta().fieldByName(QLatin1String(nome)).value(); };
    ImportacaoSumarioDia importacao(*Q_Dia->database(), {campo("ID_GTA"), campo("ID_ORDEM_COMPRA_GADO"),
                                                         campo("ID_RECEBIMENTO_GADO"), Lista->empresa()});
    // The importer calls this back with the divergent lines, and the user's answer is returned to
    // it.
    importacao.aceitaIdadesDivergentes = [](const QList<LinhaSumario>& divergentes) {
        return ui::confirm(textoIdadesDivergentes(divergentes), QStringLiteral(".:: Advertência ::."));
    };
    QProgressDialog progresso(QStringLiteral("Importando D.I.A.'s..."), QStringLiteral("Cancelar"), 0, linhas.size(), this);
    progresso.setObjectName(QStringLiteral("ProgressoImportacao"));
    progresso.setWindowModality(Qt::WindowModal);
    // Up to and including 2000 lines the dialog waits one second, so a quick import need not flash
    // it.
    progresso.setMinimumDuration(linhas.size() > kLinhasLongo ? 0 : 1000);
    // Without this, reaching the maximum would reset the dialog while the import may still be
    // working; it is closed explicitly after importa.
    progresso.setAutoReset(false);
    // Processing events lets a click on "Cancelar" register during the import, which runs in this
    // same call. Returning false reports the cancellation to the importer.
    importacao.progresso = [&progresso](int feitas, int total) {
        progresso.setMaximum(total);
        progresso.setValue(feitas);
        QCoreApplication::processEvents();
        return !progresso.wasCanceled();
    };
    const ResumoImportacao resumo = importacao.importa(linhas);
    progresso.close();
    // The documents are reloaded whether the import was complete, partial or cancelled, before the
    // result is shown. Cancellation is tested first so that it is reported as a warning and not as
    // a faulty file.
    reabreDia();
    if (resumo.cancelado)
        ui::showWarning(resumo.texto());
    else if (resumo.completo())
        ui::showInformation(kSucesso);
    else
        ui::showError(kAlgunsNao + resumo.texto());
}

}  // namespace orbex::lotes_rastreados
