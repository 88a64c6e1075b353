// The pre-summary import of the lot editor: end to end from a text file and from a real PDF
// (through the converter pdf2txt), the allocation of documents to the candidate GTAs, the
// summary of every line, the refusals, and the converter's failures.
#include "outrasessao.h"
#include "telalotes.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "lotes_rastreados/ConversorSumarioPdf.h"
#include "lotes_rastreados/ImportacaoSumarioDia.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orbex;
using namespace orbex::test;
using lotes_rastreados::LinhaSumario;
using ui::Answer;
using ui::MessageKind;

namespace {

const QString kSucesso = QStringLiteral("DIA's impotados com sucesso!");
const QString kAlgunsNao =
    QStringLiteral("Alguns DIA's não foram importados. Por favor verifique se o arquivo está correto.\r\n");

// A 48-character document line of the pre-summary: number in columns 1-15, age 18-19, sex 24,
// birth date 28-35 ("dd/mm/yy"), then the breed and the lot.
QString linhaDocumento(const QString& numero, int idade, const QString& sexo, const QString& nascimento)
{
    const QString l = numero.leftJustified(15, ' ') + "  " + QString::number(idade).rightJustified(2, '0') + "    " +
                      sexo + "   " + nascimento + " NELORE  L.01";
    EXPECT_EQ(l.size(), 48) << l.toStdString();
    return l;
}

// A document of age `idade` born `idade` months and a few days ago.
QString documento(const QString& numero, int idade = 20, const QString& sexo = "M")
{
    const QDate nascimento = QDate::currentDate().addMonths(-idade).addDays(-3);
    return linhaDocumento(numero, idade, sexo, nascimento.toString("dd/MM/yy"));
}

// `n` new numbers from `primeiro` on.
QStringList documentos(qint64 primeiro, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << documento(QString::number(primeiro + i));
    return l;
}

void escreveTexto(const QString& caminho, const QStringList& linhas)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(linhas.join('\n').toUtf8() + '\n');
}

// A pre-summary PDF in a monospaced font, one text line per printed line.
void escrevePdf(const QString& caminho, const QStringList& linhas)
{
    QPdfWriter pdf(caminho);
    pdf.setResolution(300);
    QPainter p(&pdf);
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSize(9);
    p.setFont(fonte);
    const int altura = p.fontMetrics().height();
    int y = altura * 2;
    for (const QString& linha : linhas) {
        if (y > pdf.height() - altura) {
            pdf.newPage();
            y = altura * 2;
        }
        p.drawText(100, y, linha);
        y += altura;
    }
}

// A one-page PDF encrypted with the standard handler and a user password that is not empty:
// nothing can be read without the password.
void escrevePdfCifrado(const QString& caminho)
{
    const QByteArray chave(32, '\x5a');
    const QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Filter /Standard /V 1 /R 2 /O <" + chave.toHex() + "> /U <" + chave.toHex() + "> /P -44 >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posicoes) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) +
           " /Root 1 0 R /Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> <0123456789abcdef0123456789abcdef>] >>\n"
           "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
}

class ImportacaoSumario : public TelaLotes {
protected:
    void SetUp() override
    {
        TelaLotes::SetUp();
        ASSERT_TRUE(pasta.isValid());
    }

    // Opens the editor on `gta` with its D.I.A. page active, imports `arquivo` and runs `depois`.
    void importa(double gta, const QString& arquivo, const std::function<void(Editor&)>& antes = {})
    {
        auto& l = abreLista();
        vaiPara(gta);
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            e.PageControlGTA->setCurrentWidget(e.TabSheet2);
            e.pastaConversor = conversor;
            e.escolheArquivoSumario = [&](const ui::FileRequest& r) {
                pedido = r;
                return arquivo;
            };
            if (antes) antes(e);
            e.B_ImportarPreSumario->click();
            documentosNaPagina = e.Q_Dia->recordCount();
        });
    }
    int documentosDa(int gta)
    {
        return valor("select count(*) from orbex_pec.dia where id_gta = " + std::to_string(gta)).toInt();
    }
    int todos() { return valor("select count(*) from orbex_pec.dia").toInt(); }
    // Removes what an import of numbers "098..." left, with their anomaly rows.
    void apagaImportados()
    {
        pg->exec("delete from orbex_pec.historico_anomalia_dia where id_dia in "
                 "(select id_dia from orbex_pec.dia where numero_dia like '098%')");
        pg->exec("delete from orbex_pec.dia where numero_dia like '098%'");
    }
    QString caminho(const char* nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
    QString conversor = QDir(qEnvironmentVariable("ORBEX_BINARY_DIR")).filePath("bin");
    ui::FileRequest pedido;
    int documentosNaPagina = -1;
};

TEST(LinhaSumario, ColumnsAndTheChecksOfATypedDocument)
{
    struct Caso {
        QString linha;
        LinhaSumario::Tipo tipo;
        const char* numeroOuMotivo;
    };
    using T = LinhaSumario::Tipo;
    const std::vector<Caso> casos = {
        {linhaDocumento("760000000000123", 24, "F", "15/03/24"), T::Documento, "0760000000000123"},
        {linhaDocumento("76000000000012", 24, "m", "15/03/24"), T::Documento, "0076000000000012"},
        {linhaDocumento("7600000000001", 24, "F", "15/03/24"), T::Recusada,
         "número \"7600000000001\" deve ter 14, 15 ou 16 caracteres"},
        {linhaDocumento("760000000000123", 24, "X", "15/03/24"), T::Recusada, "sexo \"X\" deve ser M ou F"},
        {linhaDocumento("760000000000123", 24, "F", "31/02/24"), T::Recusada,
         "data de nascimento \"31/02/24\" inválida"},
        {linhaDocumento("760000000000123", 24, "F", "2024-3-1"), T::Recusada,
         "data de nascimento \"2024-3-1\" inválida"},
        {"760000000000123  XX    F   15/03/24 NELORE  L.01", T::Recusada, "idade \"XX\" não é um número de meses"},
        {linhaDocumento("7600000-0000123", 24, "F", "15/03/24"), T::Recusada,
         "número \"7600000-0000123\" com caracteres inválidos"},
        {linhaDocumento("9810000000ÇÇÇ51", 24, "F", "15/03/24"), T::Recusada,
         "número \"9810000000ÇÇÇ51\" com caracteres inválidos"},
        {"  ANIMAIS COM IDADE DIVERGENTE", T::Secao, ""},
        // Lines that can only be documents are refused, whatever their length.
        {linhaDocumento("760000000000123", 24, "F", "15/03/24").chopped(1), T::Recusada,
         "linha de D.I.A. com 47 caracteres (devem ser 48)"},
        {"760000000000123  24    F   1/03/24 NELORE  L.01", T::Recusada,
         "linha de D.I.A. com 47 caracteres (devem ser 48)"},
        {linhaDocumento("760000000000123", 24, "F", "15/03/24") + " X", T::Recusada,
         "linha de D.I.A. com 50 caracteres (devem ser 48)"},
        // Other lines of the report, even with numbers and dates, are not.
        {"ORDEM 102 - ABATE DE 15/03/24", T::Outra, ""},
        {"FRIGORIFICO SUL - PRE-SUMARIO DE ABATE 15/03/2024", T::Outra, ""},
        {"", T::Outra, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        const LinhaSumario l = lotes_rastreados::leLinhaSumario(c.linha, 7);
        EXPECT_EQ(l.tipo, c.tipo);
        EXPECT_EQ(l.numeroLinha, 7);
        if (c.tipo == T::Documento) {
            EXPECT_EQ(l.numero, c.numeroOuMotivo);
        } else if (c.tipo == T::Recusada) {
            EXPECT_EQ(l.motivoRecusa, c.numeroOuMotivo);
        }
    }
    const LinhaSumario l = lotes_rastreados::leLinhaSumario(linhaDocumento("760000000000123", 24, "F", "15/03/24"), 1);
    EXPECT_EQ(l.idadeMeses, 24);
    EXPECT_EQ(l.sexo, "F");
    EXPECT_EQ(l.nascimento, QDate(2024, 3, 15));
    // A two-digit year in the future belongs to the last century.
    const QString futuro = QDate::currentDate().addYears(1).toString("dd/MM/yy");
    EXPECT_EQ(lotes_rastreados::leLinhaSumario(linhaDocumento("760000000000123", 24, "F", futuro), 1).nascimento.year(),
              QDate::currentDate().year() + 1 - 100);
    EXPECT_EQ(lotes_rastreados::mesesEntre(QDate(2026, 3, 14), QDate(2024, 3, 15)), 23);
    EXPECT_EQ(lotes_rastreados::mesesEntre(QDate(2026, 3, 15), QDate(2024, 3, 15)), 24);
    EXPECT_EQ(lotes_rastreados::mesesEntre(QDate(2026, 2, 28), QDate(2024, 1, 31)), 25);
}

// GTA 502 (lot 302: 15 animals, 2 documents) and then GTA 503 (lot 303: 10 animals, none) are
// the candidates of purchase order 102.
TEST_F(ImportacaoSumario, FromTextAndPdfAllocatesSkipsRefusesAndRecordsTheSectionMotive)
{
    const QStringList linhas = QStringList{"FRIGORIFICO SUL - PRE-SUMARIO DE ABATE", "ORDEM 102", "ANIMAIS RASTREADOS"} +
                               documentos(981000000000001, 12) +
                               QStringList{documento("520000000000011"),
                                           linhaDocumento("981000000000099", 20, "M", "31/02/24"),
                                           "ANIMAIS COM IDADE - Idade divergente"} +
                               documentos(982000000000001, 3) + QStringList{"Total de animais: 17"};
    const int linhaRuim = 17;  // 3 header lines, 12 documents, the existing one, then the bad one
    // GTA 503's lot is disqualified: the section's documents that do not fit on 502 are left over.
    const QString esperado = kAlgunsNao + "D.I.A.'s importados: 13\r\n"
                                          "Já existentes (não importados): 1\r\n"
                                          "  0520000000000011\r\n"
                                          "Linhas recusadas: 1\r\n"
                                          "  linha " +
                             QString::number(linhaRuim) + ": data de nascimento \"31/02/24\" inválida\r\n" +
                             "Sem GTA com vaga (não importadas): 2\r\n  linhas 20, 21";
    for (const bool emPdf : {false, true}) {
        SCOPED_TRACE(emPdf ? "PDF" : "text");
        apagaImportados();
        const QString arquivo = caminho(emPdf ? "sumario.pdf" : "sumario.txt");
        if (emPdf) {
            escrevePdf(arquivo, linhas);
            // The user's own text file beside the PDF is never touched.
            escreveTexto(caminho("sumario.txt"), {"do usuário"});
        } else {
            escreveTexto(arquivo, linhas);
        }
        caixas.expectMessage(MessageKind::Error, esperado);
        importa(502, arquivo);
        caixas.verify();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(pedido.filter, "Documentos de Texto (*.txt);;Documentos PDF (*.pdf)");
        EXPECT_EQ(pedido.selectedFilter, "Documentos PDF (*.pdf)");
        // 13 fill GTA 502 up to its 15 animals; the disqualified GTA 503 takes no document with a motive.
        EXPECT_EQ(documentosDa(502), 15);
        EXPECT_EQ(documentosDa(503), 0);
        EXPECT_EQ(documentosNaPagina, 15);
        EXPECT_EQ(valor("select id_gta || '/' || sexo || '/' || idade_meses || '/' || desclassificado from "
                        "orbex_pec.dia where numero_dia = '0981000000000001'"),
                  "502/M/20/0");
        EXPECT_EQ(valor("select count(*) from orbex_pec.dia where numero_dia like '0981%' and length(numero_dia) = 16"),
                  "12");
        // The documents of the "Idade divergente" section are disqualified with its motive.
        EXPECT_EQ(valor("select string_agg(id_gta || '/' || desclassificado || '/' || motivo_desclassificacao, ',' "
                        "order by numero_dia) from orbex_pec.dia where numero_dia like '0982%'"),
                  "502/1/IDA");
        EXPECT_EQ(valor("select count(*) || '/' || min(h.resultado_classificacao) from "
                        "orbex_pec.historico_anomalia_dia h, orbex_pec.dia d where h.id_dia = d.id_dia and "
                        "d.numero_dia like '0982%' and h.motivo_desclassificacao = 'IDA'"),
                  "1/EX");
        EXPECT_EQ(valor("select count(*) from orbex_pec.dia where numero_dia = '0981000000000099'"), "0");
        if (emPdf) {
            QFile proprio(caminho("sumario.txt"));
            ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
            EXPECT_EQ(proprio.readAll(), "do usuário\n");
        }
    }
    // The summary as the user sees it.
    QMessageBox caixa(QMessageBox::Critical, "Erro", esperado);
    caixa.show();
    ASSERT_TRUE(caixa.grab().toImage().save(pastaImagensLotes() + "/lotes-dia-importacao.png"));
}

TEST_F(ImportacaoSumario, EveryLineImportedIsASuccessAndAgeDifferencesAreAsked)
{
    escreveTexto(caminho("a.txt"), documentos(983000000000001, 3) + QStringList{documento("983000000000010", 20)});
    caixas.expectMessage(MessageKind::Information, kSucesso);
    importa(502, caminho("a.txt"));
    caixas.verify();
    EXPECT_EQ(documentosDa(502), 6);

    // A document whose age differs from its birth date: No refuses it, Yes imports it.
    const QString outra = linhaDocumento("984000000000001", 5, "F", QDate::currentDate().addMonths(-30).toString("dd/MM/yy"));
    escreveTexto(caminho("b.txt"), {outra});
    const QString pergunta = "1 D.I.A.(s) com a \"Idade Meses\" diferente da quantidade de meses entre a data de "
                             "nascimento e hoje (linhas 1).\rDeseja importá-los assim mesmo?";
    caixas.expectMessage(MessageKind::Confirmation, pergunta, Answer::No, ".:: Advertência ::.");
    caixas.expectMessage(MessageKind::Error, kAlgunsNao + "D.I.A.'s importados: 0\r\nJá existentes (não importados): 0\r\n"
                                                          "Linhas recusadas: 1\r\n  linha 1: idade (5) diferente dos "
                                                          "meses entre o nascimento e hoje (30)");
    importa(502, caminho("b.txt"));
    caixas.expectMessage(MessageKind::Confirmation, pergunta, Answer::Yes, ".:: Advertência ::.");
    caixas.expectMessage(MessageKind::Information, kSucesso);
    importa(502, caminho("b.txt"));
    caixas.verify();
    EXPECT_EQ(documentosDa(502), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Every line that can only be a document but cannot be read is listed with its reason, the
// rest of the file is imported, and a byte-order mark before Latin-1 text costs no line.
TEST_F(ImportacaoSumario, UnreadableDocumentLinesAreListedAndTheRestImported)
{
    QString semZero = documento("985000000000003");
    semZero.remove(27, 1);  // the birth date's day printed without its leading zero
    const QStringList linhas = {documento("985000000000001"), "FRIGORÍFICO SUL - PRÉ-SUMÁRIO DE ABATE",
                                documento("985000000000002"), semZero,
                                linhaDocumento("9850000000ÇÇÇ04", 20, "M", "15/03/24"), documento("985000000000005")};
    QFile f(caminho("marcado.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xEF\xBB\xBF") + linhas.join('\n').toLatin1() + '\n');
    f.close();
    caixas.expectMessage(MessageKind::Error, kAlgunsNao + "D.I.A.'s importados: 3\r\n"
                                                          "Já existentes (não importados): 0\r\n"
                                                          "Linhas recusadas: 2\r\n"
                                                          "  linha 4: linha de D.I.A. com 47 caracteres (devem ser 48)\r\n"
                                                          "  linha 5: número \"9850000000ÇÇÇ04\" com caracteres inválidos");
    importa(502, caminho("marcado.txt"));
    caixas.verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select string_agg(numero_dia, ',' order by numero_dia) from orbex_pec.dia where id_gta = 502 "
                    "and numero_dia like '0985%'"),
              "0985000000000001,0985000000000002,0985000000000005");
}

// Two sessions on purchase order 102: another import holding the order is waited for and what
// it stored counted; a number another session stores meanwhile is refused as a duplicate.
TEST_F(ImportacaoSumario, TwoSessionsNeitherOverfillAGtaNorStoreANumberTwice)
{
    escreveTexto(caminho("f.txt"), documentos(985000000000009, 12));
    {
        // Another import of the order put 10 documents on GTA 502 (2 stored), two of them in this file.
        OutraSessao outra(db->connect("compras"));
        outra.exec("select 1 from orbex_pec.ordem_compra_gado where id_ordem_compra_gado = 102 for update");
        outra.exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) select 9100 + g, "
                   "lpad((985000000000000 + g)::text, 16, '0'), 502, 'M' from generate_series(1, 10) g");
        caixas.expectMessage(MessageKind::Error, kAlgunsNao + "D.I.A.'s importados: 10\r\n"
                                                              "Já existentes (não importados): 2\r\n"
                                                              "  0985000000000009, 0985000000000010\r\n"
                                                              "Linhas recusadas: 0");
        importa(502, caminho("f.txt"), [&](Editor&) { outra.confirmaEm(500); });
        EXPECT_EQ(outra.aguarda(), "");
        caixas.verify();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(documentosDa(502), 15);
    EXPECT_EQ(documentosDa(503), 7);
    const auto repetidos = [this] {
        return valor("select count(*) from (select lpad(numero_dia, 16, '0') from orbex_pec.dia group by 1 "
                     "having count(*) > 1) r");
    };
    EXPECT_EQ(repetidos(), "0");

    // The D.I.A. detail of another desk stores a number of the file while the import runs.
    escreveTexto(caminho("g.txt"), documentos(986000000000001, 3));
    {
        OutraSessao outra(db->connect("compras"));
        outra.exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) values (9200, '0986000000000002', 501, 'M')");
        importa(503, caminho("g.txt"), [&](Editor&) { outra.confirmaEm(1500); });
        EXPECT_EQ(outra.aguarda(), "");
    }
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], "Já existe este Documento de Identificação Animal ! (0986000000000002)");
    erros.clear();
    EXPECT_EQ(documentosDa(503), 7) << "nothing of the failed import stays";
    EXPECT_EQ(repetidos(), "0");
}

// A number stored in a shorter form, or met twice in the file, is already present.
TEST_F(ImportacaoSumario, NumbersAlreadyPresentInAnyStoredFormOrTwiceInTheFile)
{
    pg->exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo) values (9001, '98800000000001', 501, 'M')");
    escreveTexto(caminho("e.txt"), {documento("098800000000001"), documento("988000000000002"),
                                    documento("988000000000002"), documento("988000000000003")});
    caixas.expectMessage(MessageKind::Error, kAlgunsNao + "D.I.A.'s importados: 2\r\n"
                                                          "Já existentes (não importados): 2\r\n"
                                                          "  0098800000000001, 0988000000000002\r\n"
                                                          "Linhas recusadas: 0");
    importa(502, caminho("e.txt"));
    caixas.verify();
    EXPECT_EQ(valor("select string_agg(numero_dia, ',' order by numero_dia) from orbex_pec.dia where id_gta = 502 "
                    "and numero_dia like '%988%'"),
              "0988000000000002,0988000000000003");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// When every open candidate is full the import stops allocating and names the lines left over; a
// GTA without a slaughter lot is one candidate, whatever the number of the order's lots.
TEST_F(ImportacaoSumario, FullOrClosedGtasLeaveLinesOverAndAGtaWithoutLotCountsOnce)
{
    struct Caso {
        const char* nome;
        const char* preparo;  // SQL run before the import, or nullptr
        int linhas;
        int em502, em503, em599;
        QString sobras;
    };
    const std::vector<Caso> casos = {
        {"two GTAs", nullptr, 26, 15, 10, 0, "3\r\n  linhas 24, 25, 26"},
        // GTA 599 of receipt 1002 has no lot: it covers the receipt's 25 penned animals once,
        // at the order's first lot (sequence 2), before GTA 503 (sequence 3).
        {"with a GTA without lot",
         "insert into orbex_pec.gta (id_gta, codigo_empresa, id_recebimento_gado, numero_gta) "
         "values (599, 1, 1002, 223399)",
         50, 15, 10, 25, "2\r\n  linhas 49, 50"},
        // A closed GTA takes no documents.
        {"closed GTAs are no candidates", "update orbex_pec.gta set fechado = 1 where id_gta in (503, 599)", 15, 15, 0, 0,
         "2\r\n  linhas 14, 15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaImportados();
        if (c.preparo) pg->exec(c.preparo);
        escreveTexto(caminho("c.txt"), documentos(985000000000001, c.linhas));
        caixas.expectMessage(MessageKind::Error, kAlgunsNao + QString("D.I.A.'s importados: %1\r\n").arg(c.linhas - c.sobras.left(1).toInt()) +
                                                     "Já existentes (não importados): 0\r\nLinhas recusadas: 0\r\n"
                                                     "Sem GTA com vaga (não importadas): " + c.sobras);
        importa(502, caminho("c.txt"));
        caixas.verify();
        EXPECT_EQ(documentosDa(502), c.em502);
        EXPECT_EQ(documentosDa(503), c.em503);
        EXPECT_EQ(documentosDa(599), c.em599);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    }
}

// Nothing is imported when the converter is missing, fails or writes nothing, nor when the
// user may not insert, the GTA is locked by the slaughter, or the server fails part-way.
TEST_F(ImportacaoSumario, RefusalsAndFailuresImportNothing)
{
    const QStringList linhas = documentos(986000000000001, 4);
    escreveTexto(caminho("d.txt"), linhas);
    escrevePdf(caminho("d.pdf"), linhas);
    {
        QPdfWriter vazio(caminho("vazio.pdf"));
        QPainter p(&vazio);
        p.drawRect(10, 10, 100, 100);  // a page without text
    }
    escreveTexto(caminho("falso.pdf"), {"não é um PDF"});
    const QString pastaVazia = caminho("sem_conversor");
    QDir().mkpath(pastaVazia);
    const int antes = todos();

    caixas.expectMessage(MessageKind::Error, "Atenção arquivo pdf2txt não localizado em " + pastaVazia);
    importa(502, caminho("d.pdf"), [&](Editor& e) { e.pastaConversor = pastaVazia; });
    caixas.verify();

    // A PDF without text: the converter writes nothing.
    caixas.expectMessage(MessageKind::Error, QDir(conversor).filePath("pdf2txt") + "\r\n" + caminho("vazio.pdf") +
                                                 "\r\nvazio.txt\r\nOPERAÇÃO CANCELADA! Falha na geração do Arquivo "
                                                 "(vazio.txt) ou Arquivo inexistente.");
    importa(502, caminho("vazio.pdf"));
    caixas.verify();

    // A PDF that needs a password is told as such.
    escrevePdfCifrado(caminho("cifrado.pdf"));
    caixas.expectMessage(MessageKind::Error, "Falha na leitura do Arquivo (cifrado.pdf)\r\nO PDF está criptografado "
                                             "(protegido por senha) e não pode ser lido.");
    importa(502, caminho("cifrado.pdf"));
    caixas.verify();

    // A file that is no PDF: the converter's own words follow (the box is checked by hand).
    importa(502, caminho("falso.pdf"));
    ASSERT_EQ(caixas.messages().size(), 1u);
    EXPECT_EQ(caixas.messages().back().kind, MessageKind::Error);
    EXPECT_EQ(caixas.messages().back().text, "Falha na leitura do Arquivo (falso.pdf)\r\npdf2txt: cannot read " + caminho("falso.pdf"))
        << caixas.messages().back().text.toStdString();
    caixas.reset();

    caixas.expectMessage(MessageKind::Warning,
                         "Atenção! Operação não permitida! O usuário não tem permissão para incluir registros!");
    importa(502, caminho("d.txt"), [](Editor& e) { e.NO_Insert = true; });
    caixas.verify();

    // GTA 501's receipt has slaughter registrations: only the parameter lets documents change.
    pg->exec("update orbex_pec.parametros set permite_alterar_dia = 0 where codigo_empresa = 1");
    caixas.expectMessage(MessageKind::Warning,
                         "Atenção! Operação não permitida! Os animais deste recebimento já começaram a ser abatidos e "
                         "os parâmetros não permitem alterar os D.I.A.'s.");
    importa(501, caminho("d.txt"));
    caixas.verify();
    pg->exec("update orbex_pec.parametros set permite_alterar_dia = 1 where codigo_empresa = 1");

    // A closed GTA offers no import.
    pg->exec("update orbex_pec.gta set fechado = 1 where id_gta = 502");
    importa(502, caminho("d.txt"), [](Editor& e) { EXPECT_FALSE(e.B_ImportarPreSumario->isEnabled()); });
    pg->exec("update orbex_pec.gta set fechado = 0 where id_gta = 502");
    EXPECT_EQ(todos(), antes);

    // A server failure on the third document leaves none of the file behind.
    pg->exec("create function orbex_pec.falha_teste() returns trigger language plpgsql as $$ begin "
             "if new.numero_dia = '0986000000000003' then raise exception 'falha de teste'; end if; return new; end $$");
    pg->exec("create trigger falha_teste before insert on orbex_pec.dia for each row execute function "
             "orbex_pec.falha_teste()");
    importa(502, caminho("d.txt"));
    caixas.verify();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("falha de teste")) << erros[0].toStdString();
    erros.clear();
    EXPECT_EQ(todos(), antes);
}

// A long file shows the progress at once; cancelling it rolls the whole import back.
TEST_F(ImportacaoSumario, LongFileShowsTheProgressAndItsCancelImportsNothing)
{
    pg->exec("update orbex_pec.lote_abate_curral set quantidade = 5000 where id_lote_abate = 302");
    escreveTexto(caminho("longo.txt"), documentos(989000000000001, 3000));
    const int antes = todos();
    bool mostrou = false;
    naJanela<QProgressDialog>([&](QProgressDialog& p) {
        mostrou = p.objectName() == "ProgressoImportacao" && p.maximum() == 3000;
        p.cancel();
    });
    importa(502, caminho("longo.txt"));
    EXPECT_TRUE(mostrou);
    ASSERT_EQ(caixas.messages().size(), 1u);
    EXPECT_EQ(caixas.messages().back().kind, MessageKind::Warning);
    EXPECT_TRUE(caixas.messages().back().text.startsWith("Importação cancelada: nenhum D.I.A. foi importado.\r\n"))
        << caixas.messages().back().text.toStdString();
    caixas.reset();
    EXPECT_EQ(todos(), antes);
    EXPECT_EQ(documentosNaPagina, 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Sections without, with and again without a motive: every document is stored in the file's
// order, only the middle section's disqualified with one anomaly row each, and the progress
// counts the lines up to the total.
TEST_F(ImportacaoSumario, SectionsInTurnKeepTheFileOrderAndTheProgressReachesTheTotal)
{
    pg->exec("update orbex_pec.lote_abate_curral set quantidade = 5000 where id_lote_abate = 302");
    const QStringList linhas = QStringList{"ANIMAIS RASTREADOS"} + documentos(981000000000001, 150) +
                               QStringList{"ANIMAIS COM IDADE - Idade divergente"} + documentos(981000000000151, 100) +
                               QStringList{"ANIMAIS RASTREADOS"} + documentos(981000000000251, 200);
    lotes_rastreados::ImportacaoSumarioDia importacao(*database, {502, 102, 1002, 1});
    std::vector<int> feitas;
    importacao.progresso = [&](int f, int total) {
        EXPECT_EQ(total, 450);
        feitas.push_back(f);
        return true;
    };
    const auto resumo = importacao.importa(linhas);
    EXPECT_TRUE(resumo.completo()) << resumo.texto().toStdString();
    EXPECT_EQ(resumo.importados, 450);
    EXPECT_EQ(feitas, std::vector<int>({200, 400, 450}));
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(valor("select count(*) from (select row_number() over (order by id_dia) k, row_number() over (order by "
                    "numero_dia) n from orbex_pec.dia where numero_dia like '0981%') d where k <> n"),
              "0");
    EXPECT_EQ(valor("select count(*) filter (where desclassificado = 1 and motivo_desclassificacao = 'IDA' and "
                    "numero_dia between '0981000000000151' and '0981000000000250') || '/' || count(*) filter (where "
                    "desclassificado = 0 and motivo_desclassificacao is null) || '/' || count(*) from orbex_pec.dia "
                    "where id_gta = 502 and numero_dia like '0981%'"),
              "100/350/450");
    const QString nascimento = QDate::currentDate().addMonths(-20).addDays(-3).toString(Qt::ISODate);
    EXPECT_EQ(valor("select count(*) from orbex_pec.dia where numero_dia like '0981%' and idade_meses = 20 and sexo = "
                    "'M' and data_nascimento = date '" + nascimento.toStdString() + "'"),
              "450");
    EXPECT_EQ(valor("select count(*) filter (where d.desclassificado = 1 and h.motivo_desclassificacao = 'IDA') || '/' "
                    "|| count(distinct h.id_dia) || '/' || count(*) from orbex_pec.historico_anomalia_dia h, "
                    "orbex_pec.dia d where h.id_dia = d.id_dia and d.numero_dia like '0981%'"),
              "100/100/100");
}

TEST_F(ImportacaoSumario, ConverterTimeLimitAndCancellingTheImport)
{
    // A converter that never ends is stopped at the time limit.
    const QString lento = caminho("lento");
    QDir().mkpath(lento);
    escreveTexto(lento + "/pdf2txt", {"#!/bin/sh", "sleep 30"});
    QFile::setPermissions(lento + "/pdf2txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    lotes_rastreados::ConversorSumarioPdf conversorLento(lento);
    conversorLento.limiteMs = 300;
    ASSERT_TRUE(conversorLento.existe());
    try {
        conversorLento.converte(caminho("x.pdf"));
        ADD_FAILURE() << "no time-out";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), "Falha na leitura do Arquivo (x.pdf)\r\nO conversor não terminou em 0.3 s.");
    }

    // The converter runs under a memory limit (the script reports its own, in KiB).
    const QString medidor = caminho("medidor");
    QDir().mkpath(medidor);
    escreveTexto(medidor + "/pdf2txt", {"#!/bin/sh", "ulimit -v > \"$2\""});
    QFile::setPermissions(medidor + "/pdf2txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    lotes_rastreados::ConversorSumarioPdf conversorMedido(medidor);
    conversorMedido.limiteMemoriaBytes = qint64(256) << 20;
    EXPECT_EQ(conversorMedido.converte(caminho("x.pdf")).value(0), "262144");

    // Cancelling from the progress rolls the whole import back.
    const int antes = todos();
    lotes_rastreados::ImportacaoSumarioDia importacao(*database, {502, 102, 1002, 1});
    int chamadas = 0;
    importacao.progresso = [&](int feitas, int total) {
        ++chamadas;
        EXPECT_EQ(total, 500);
        return feitas < 400;
    };
    const auto resumo = importacao.importa(documentos(987000000000001, 500));
    EXPECT_TRUE(resumo.cancelado);
    EXPECT_EQ(resumo.importados, 0);
    EXPECT_EQ(chamadas, 2);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(todos(), antes);
}

}  // namespace
