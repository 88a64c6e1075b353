/*
 * Runs a modal search whose statement the caller has put in Query, and returns one column of the
 * row picked. Open shows the dialog, FormShow opens the query on showing, and Pesquisa reopens it
 * with a new LIKE pattern in the parameter WordSearch. A title click goes through OrdenaPesquisa,
 * which rewrites the ORDER BY with ordenaPesquisaSql and reopens with the same parameter values.
 * ResultField and WordSearch must be set before Open; Results keeps the picked row after the query
 * is closed.
 */
#include "PesquisaGlobal.h"

#include "TitleSort.h"
#include "db/Errors.h"
#include "ui/Commands.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace orbex::framework {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    r->setToolTip(hint);
    return r;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : TF_PesquisaBase(owner, 1)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    auto* layout = new QGridLayout(Panel1);
    layout->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1), 0, 0);
    Word_Search->setText(QStringLiteral("%"));
    layout->addWidget(Word_Search, 1, 0, 1, 3);
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // In a QDialog an auto-default button can take the Enter key, which would start a search
    // instead of accepting the row.
    B_Pesquisa->setAutoDefault(false);
    layout->addWidget(B_Pesquisa, 1, 3);
    RadioButton1 = radio(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
                         QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = radio(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
                         QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = radio(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
                         QStringLiteral("Considera o final do campo para executar a pesquisa"));
    // Radio buttons under one parent exclude each other, so one mode stays checked from here on;
    // Pesquisa treats "Conteúdo" as the fallback.
    RadioButton1->setChecked(true);
    layout->addWidget(RadioButton1, 0, 1);
    layout->addWidget(RadioButton2, 0, 2);
    layout->addWidget(RadioButton3, 0, 3);
    ui::onClick(B_Pesquisa, [this] { Pesquisa(); });
    addSearchItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"));
    // Takes the action just added, so this must directly follow addSearchItem.
    Pesquisar2 = PopupMenu2->actions().constLast();

    DBGrid1 = new ui::DBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    setResultGrid(DBGrid1);
    DBGrid1->onTitleClick = [this](int column) { OrdenaPesquisa(*DBGrid1, column); };
    DBGrid1->onDblClick = [this] { B_OK->click(); };
    onShow = [this] { FormShow(); };
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The parameter needs a value before the open below. As a LIKE pattern "%%" accepts any
        // text that is not null, so the first list is not narrowed by a word. Without the panel
        // the parameter is left alone, since the statement need not have it.
        Query->paramByName(QStringLiteral("WordSearch")).setAsString(QStringLiteral("%%"));
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisa()
{
    // " silva " becomes "%SILVA%" for content, "SILVA%" for start and "%SILVA" for end; an empty
    // box gives "%%" or "%". Only the typed text is upper-cased here, so ignoring case depends on
    // how the caller's statement writes the column.
    const QString v = Word_Search->text().toUpper().trimmed();
    QString padrao = QLatin1Char('%') + v + QLatin1Char('%');
    if (RadioButton2->isChecked()) padrao = v + QLatin1Char('%');
    else if (RadioButton3->isChecked()) padrao = QLatin1Char('%') + v;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(padrao);
    Query->close();
    Query->open();
}

QVariant TF_PesquisaGlobal::Open()
{
    QVariant result;
    const int answer = showModal();
    if (escolheu(answer)) {
        // The row must be read before the close below. Results is replaced only on a choice, so
        // after a cancel GetResults still answers from the previous one.
        result = colunaAtual(ResultField);
        Results.clear();
        for (int c = 1; c <= Query->fieldCount(); ++c) Results << colunaAtual(c);
    }
    Query->close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 is the first column; 0, a negative index or one past the end gives a null QVariant.
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

QString ordenaPesquisaSql(const QString& sql, const QString& campo)
{
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch w = where.match(sql);
    // The ORDER BY is sought only after the WHERE when there is one, so the condition is the text
    // between the two keywords.
    const QRegularExpressionMatch o = orderBy.match(sql, w.hasMatch() ? w.capturedEnd() : 0);
    const qsizetype whereAt = w.hasMatch() ? w.capturedStart() : -1;
    const qsizetype orderAt = o.hasMatch() ? o.capturedStart() : -1;
    const QString base = sql.left(whereAt >= 0 ? whereAt : (orderAt >= 0 ? orderAt : sql.size()));
    QString condicao;
    if (whereAt >= 0) condicao = sql.mid(w.capturedEnd(), (orderAt >= 0 ? orderAt : sql.size()) - w.capturedEnd());
    const QString ordemAntiga = orderAt >= 0 ? sql.mid(o.capturedEnd()).trimmed() : QString();

    const QString coluna = nomeColuna(campo);
    QString texto = base.trimmed();
    if (!condicao.trimmed().isEmpty()) texto += QStringLiteral(" where ") + condicao.trimmed();
    const bool ascendente =
        sql.contains(QStringLiteral(" order by ") + coluna + QStringLiteral(" ASC /* ORDER ASC */"), Qt::CaseInsensitive);
    const QString direcao = ascendente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */");
    // Dropping the order needs the old one to be the bare quoted name, such as `order by "NOME"`
    // with no direction.
    if (ordemAntiga != coluna) texto += QStringLiteral(" order by ") + coluna + direcao;
    return texto;
}

void TF_PesquisaGlobal::OrdenaPesquisa(ui::DBGrid& grid, int column)
{
    ui::WaitCursor wait;
    db::Query* q = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    if (!q) return;
    const QStringList antes = q->sql();
    // Types and values are saved by position. That works because the new text keeps the condition,
    // and with it the order of its parameters.
    std::vector<std::pair<db::DataType, db::Value>> valores;
    for (int i = 0; i < q->params().count(); ++i) valores.emplace_back(q->params()[i].dataType(), q->params()[i].value());
    const auto devolveParametros = [&] {
        // Bounded by both counts, in case the statement now in place has fewer or more parameters
        // than were saved.
        for (int i = 0; i < q->params().count() && i < int(valores.size()); ++i) {
            q->params()[i].setDataType(valores[size_t(i)].first);
            q->params()[i].setValue(valores[size_t(i)].second);
        }
    };
    try {
        const QString novo = ordenaPesquisaSql(q->sqlText(), campoDaColuna(grid, column));
        q->close();
        q->setSql(novo);
        devolveParametros();
        q->open();
    } catch (const db::Abort&) {
        // An Abort passes through without the message and without restoring the old statement.
        throw;
    } catch (...) {
        ui::showError(QStringLiteral("Erro no filtro!"));
        // Old text first, then its parameters, then the open, in the same order as above. An error
        // in this second open reaches the caller.
        q->close();
        q->setSql(antes);
        devolveParametros();
        q->open();
    }
}

}  // namespace orbex::framework
