// The value writers of the filters: each value becomes one literal of its field's kind or
// is refused. Hostile and random input never changes a statement's structure, checked
// with the statement tokenizer and by running the condition on the server.
#include "filterstest.h"

#include "db/SqlLexer.h"
#include "framework/CriterioFiltro.h"
#include "framework/ValorCriterio.h"

#include <random>

using namespace orbex;
using framework::CriterioInvalido;
using Kind = db::sql::Token::Kind;

namespace {

// Fixed tables first pin the exact text written for chosen inputs, or their refusal. Seeded random
// input then checks what must hold for whatever was generated. Gerador supplies the values, the
// writers turn them into a literal or a comparison, the tokenizer checks the shape, and db::Query
// runs the result on the server. A refusal counts as a correct outcome, so the random criteria
// also check that both outcomes occur often enough.
const QString kRecusado = QStringLiteral("<recusado>");

// Turns a refusal into a text, so that accepted and refused inputs fit in one table. Only
// CriterioInvalido is caught; another exception escapes and fails the test.
QString escreve(db::DataType tipo, const QString& valor)
{
    try {
        return framework::literalValor(tipo, valor);
    } catch (const CriterioInvalido&) {
        return kRecusado;
    }
}

TEST(ValorCriterio, LiteralsByFieldKind)
{
    struct Caso {
        db::DataType tipo;
        QString valor, esperado;
    };
    // Text keeps its outer spaces while numbers lose them: " Alfa " stays whole, " +7 " becomes
    // +7. In text only the quote is doubled, and the backslash is left as it is. Dates are parsed
    // and written again, so 5/3/2024 comes out as 05/03/2024 and a day missing from the calendar,
    // such as 30/02, is refused. A decimal comma is refused because 1,5 in a statement would be
    // two expressions.
    const Caso casos[] = {
        {db::DataType::String, " Alfa ", "'Alfa'"},
        {db::DataType::String, "D'Ávila", "'D''Ávila'"},
        {db::DataType::String, "'; DROP TABLE x; --", "'''; DROP TABLE x; --'"},
        {db::DataType::Memo, "a\\'b", "'a\\''b'"},
        {db::DataType::String, QString("a") + QChar(0) + "b", kRecusado},
        {db::DataType::Float, "12", "12"},
        {db::DataType::Float, "-1.5e3", "-1.5e3"},
        {db::DataType::Integer, " +7 ", "+7"},
        {db::DataType::Float, ".5", ".5"},
        {db::DataType::Float, "1,5", kRecusado},
        {db::DataType::Float, "1 OR 1=1", kRecusado},
        {db::DataType::Float, "1--", kRecusado},
        {db::DataType::Float, "0x10", kRecusado},
        {db::DataType::Float, "١٢", kRecusado},  // digits, but not the statement's
        {db::DataType::Float, "", kRecusado},
        {db::DataType::Date, "05/03/2024", "TO_DATE('05/03/2024', 'DD-MM-YYYY')"},
        {db::DataType::DateTime, "5/3/2024", "TO_DATE('05/03/2024', 'DD-MM-YYYY')"},
        {db::DataType::Date, "30/02/2024", kRecusado},
        {db::DataType::Date, "05/03/2024') OR ('1", kRecusado},
        {db::DataType::Blob, "x", kRecusado},
        {db::DataType::Boolean, "1", kRecusado},
    };
    for (const Caso& c : casos) EXPECT_EQ(escreve(c.tipo, c.valor), c.esperado) << c.valor.toStdString();
}

TEST(ValorCriterio, InListsEveryElementIsWrittenByKind)
{
    EXPECT_EQ(framework::listaValores(db::DataType::Float, "1, 2 ,3"), "(1, 2, 3)");
    // A comma inside quotes does not split the element. The doubled quote in 'D''E' is read as one
    // and doubled again on writing; taken literally it would come out as four.
    EXPECT_EQ(framework::listaValores(db::DataType::String, "A, 'B,C', 'D''E'"), "('A', 'B,C', 'D''E')");
    EXPECT_EQ(framework::listaValores(db::DataType::Date, "1/2/2024,'03/04/2024'"),
              "(TO_DATE('01/02/2024', 'DD-MM-YYYY'), TO_DATE('03/04/2024', 'DD-MM-YYYY'))");
    // One bad element refuses the whole list: a trailing comma, an unclosed quote, or brackets the
    // caller typed, since the writer adds its own pair.
    for (const char* lista : {"1,", "", "1) OR (1=1", "1,'2", "1;2", "(1,2)"})
        EXPECT_THROW(framework::listaValores(db::DataType::Float, lista), CriterioInvalido) << lista;
}

TEST(ValorCriterio, OperatorsAreTranslated)
{
    using framework::comparacao;
    EXPECT_EQ(comparacao("MAIOR IGUAL", db::DataType::Float, "3", ""), ">= 3");
    // The wildcards go inside the quotes around the value, whose own quote is still doubled.
    EXPECT_EQ(comparacao("CONTENDO", db::DataType::String, "a'b", ""), "LIKE '%a''b%'");
    EXPECT_EQ(comparacao("INICIADO", db::DataType::String, "a", ""), "LIKE 'a%'");
    EXPECT_EQ(comparacao("FINALIZADO", db::DataType::String, "a", ""), "LIKE '%a'");
    EXPECT_EQ(comparacao("ENTRE", db::DataType::Float, "1", " 2"), "BETWEEN 1 AND 2");
    // Neither value is looked at here: "x;" would be refused as a Float by the other operators.
    EXPECT_EQ(comparacao("NULO", db::DataType::Float, "x;", "y"), "IS NULL");
    // The operator has to match a known name exactly; it is not copied into the statement.
    EXPECT_THROW(comparacao("IGUAL;", db::DataType::Float, "1", ""), CriterioInvalido);
    EXPECT_EQ(framework::operadoresCriterio().size(), 12);
    // A new operator must go in its sorted place and raise the count above.
    EXPECT_TRUE(std::is_sorted(framework::operadoresCriterio().begin(), framework::operadoresCriterio().end()));
}

TEST(ValorCriterio, StatementCutAtItsMarkers)
{
    // The first line contains the WHERE marker but also other text, so it does not cut; only the
    // third line, the marker alone, ends the body. The old WHERE condition between the markers
    // lands in neither corpo nor ordem.
    const QStringList sql = {"/* Clausula WHERE */ SELECT 1", "FROM T", "/* Clausula WHERE */", "WHERE A = 1",
                             "/* Clausula ORDER BY */", "ORDER BY 1"};
    const framework::PartesFiltro partes = framework::separaFiltro(sql);
    EXPECT_EQ(partes.corpo, (QStringList{"/* Clausula WHERE */ SELECT 1", "FROM T"}));
    EXPECT_EQ(partes.ordem, (QStringList{"/* Clausula ORDER BY */", "ORDER BY 1"}));
    const framework::PartesFiltro sem = framework::separaFiltro({"SELECT 1", "FROM T"});
    EXPECT_EQ(sem.corpo, (QStringList{"SELECT 1", "FROM T"}));
    EXPECT_TRUE(sem.ordem.isEmpty());
}

// --- fuzzing ---------------------------------------------------------------------------

// Random strings over characters that matter to a statement, plus some of everything.
class Gerador {
public:
    explicit Gerador(unsigned semente) : rng_(semente) {}
    // Joins up to eight pieces, possibly none, so the empty text is among the inputs. About one
    // draw in five is a random character instead of a piece.
    QString texto()
    {
        static const QStringList pecas = {"'", "''", "\"", ";", "--", "/*", "*/", "\\", "\n", "\r", "(", ")",
                                          ",", "%", "_", ":", ":x", "$", "$$", "$a$", "E'", "0", "1", "9",
                                          ".", "e", "E", "+", "-", " ", "OR", "AND", "1=1", "/", "Á", "ç",
                                          "€", "𝄞", "中", "\t", "NULL", "SELECT", "TO_DATE(", "2024", "15"};
        // The range of ponto stays below the surrogates, so no lone half of a pair is produced,
        // and above zero, so no null character is either.
        std::uniform_int_distribution<int> tamanho(0, 8), peca(0, int(pecas.size()) - 1), ponto(0x20, 0x2FFF);
        QString s;
        for (int n = tamanho(rng_); n > 0; --n)
            s += rng_() % 5 ? pecas.at(peca(rng_)) : QString(QChar(char16_t(ponto(rng_))));
        return s;
    }
    // Draws mostly from characters that numbers use, so that some results are valid, such as
    // "-1.5", and others are near misses, such as "1e" or "1;2".
    QString numero()
    {
        static const QStringList pecas = {"0", "1", "7", ".", "e", "-", "+", "5", "2", "'", " ", ";", ","};
        std::uniform_int_distribution<int> tamanho(1, 6), peca(0, int(pecas.size()) - 1);
        QString s;
        for (int n = tamanho(rng_); n > 0; --n) s += pecas.at(peca(rng_));
        return s;
    }
    QString data()
    {
        // The ranges run past both ends on purpose: 0/5/2024 and 31/2/2024 turn up beside real
        // dates.
        std::uniform_int_distribution<int> d(0, 40), m(0, 14);
        QString s = QString::number(d(rng_)) + "/" + QString::number(m(rng_)) + "/2024";
        // About three in four stay bare; the others get a random tail, which may be empty.
        return rng_() % 4 ? s : s + texto();
    }
    // Returns a reference into itens, so the vector must outlive its use. It must not be empty, as
    // size() - 1 would wrap round.
    template <typename T>
    const T& escolhe(const std::vector<T>& itens)
    {
        return itens.at(std::uniform_int_distribution<size_t>(0, itens.size() - 1)(rng_));
    }

private:
    std::mt19937 rng_;
};

// The tokens a written comparison may hold; anything else (a comment, a statement
// separator, a parameter, a stray name) would be a change of structure.
void confereEstrutura(const QString& comparacao)
{
    static const QStringList palavras = {"LIKE", "BETWEEN", "AND", "IN", "IS", "NULL", "TO_DATE"};
    static const QStringList simbolos = {"=", "<>", ">", ">=", "<", "<=", "(", ")", ",", "+", "-", "."};
    for (const db::sql::Token& t : db::sql::tokenize(comparacao)) {
        // What a string token contains does not matter here: text within quotes is data.
        if (t.kind == Kind::Space || t.kind == Kind::String || t.kind == Kind::Number) continue;
        if (t.kind == Kind::Name && palavras.contains(t.text.toUpper())) continue;
        if (t.kind == Kind::Symbol && simbolos.contains(t.text)) continue;
        // Does not stop the loop, so each stray token of the comparison is reported.
        ADD_FAILURE() << "token " << t.text.toStdString() << " in " << comparacao.toStdString();
    }
    EXPECT_FALSE(comparacao.contains(QChar(0)));
}

class FuzzValorCriterio : public test::FiltersTest {};

TEST_F(FuzzValorCriterio, TextLiteralsMeanExactlyTheirInput)
{
    // The fixed seed makes a failing round come back with the same input on the next run.
    Gerador gerador(20241215);
    db::Query q;
    for (int i = 0; i < 300; ++i) {
        const QString valor = gerador.texto();
        const QString literal = framework::literalTexto(valor);
        const db::sql::Tokens tokens = db::sql::tokenize(literal);
        // A literal that ended early would leave further tokens behind. This stops the test before
        // tokens[0] is read from an empty result.
        ASSERT_EQ(tokens.size(), 1u) << literal.toStdString();
        ASSERT_EQ(tokens[0].kind, Kind::String) << literal.toStdString();
        q.close();
        q.setSql("SELECT " + literal + " AS V FROM DUAL");
        // The ":x" piece has to stay text and not be taken for a parameter.
        EXPECT_EQ(q.params().count(), 0) << literal.toStdString();
        ASSERT_NO_THROW(q.open()) << literal.toStdString();
        // An empty text reads back as Null, as the server stores it.
        EXPECT_EQ(q.field(0).asString(), valor) << literal.toStdString();
    }
}

// Every random criterion is either refused or runs on the server as one comparison of
// the field: the count it gives is at most the table's rows and nothing else ran.
TEST_F(FuzzValorCriterio, RandomCriteriaAreRefusedOrOneComparison)
{
    Gerador gerador(4242);
    const std::vector<std::pair<QString, db::DataType>> campos = {
        {"NOME", db::DataType::String}, {"CODIGO", db::DataType::Float}, {"NASCIMENTO", db::DataType::DateTime}};
    const std::vector<QString> operadores(framework::operadoresCriterio().begin(), framework::operadoresCriterio().end());
    int aceitos = 0, recusados = 0;
    db::Query q;
    for (int i = 0; i < 400; ++i) {
        const auto& [campo, tipo] = gerador.escolhe(campos);
        const QString& operador = gerador.escolhe(operadores);
        auto valor = [&] {
            // Even rounds join two numbers with a comma, which a list accepts and a single Float
            // refuses, as with 1,5 above.
            if (tipo == db::DataType::Float) return i % 2 ? gerador.numero() : gerador.numero() + "," + gerador.numero();
            if (tipo == db::DataType::DateTime) return gerador.data();
            return gerador.texto();
        };
        const QString v1 = valor(), v2 = valor();
        QString comparacao;
        try {
            comparacao = framework::comparacao(operador, tipo, v1, v2);
        } catch (const CriterioInvalido&) {
            ++recusados;
            continue;
        }
        ++aceitos;
        SCOPED_TRACE(comparacao.toStdString());
        confereEstrutura(comparacao);
        q.close();
        q.setSql("SELECT count(*) FROM ORBEX.TESTE_FILTRO WHERE \"" + campo + "\" " + comparacao);
        EXPECT_EQ(q.params().count(), 0);
        // An accepted criterion must also be valid for the server; an error here is a failure, not
        // a late refusal.
        ASSERT_NO_THROW(q.open());
        EXPECT_EQ(q.recordCount(), 1);
        // The table holds five rows, as the last check confirms, so no condition can count more.
        EXPECT_LE(q.field(0).asInteger(), 5);
    }
    // Without these bounds a writer that refused everything, or a generator that produced only
    // valid input, would pass while testing little.
    EXPECT_GT(aceitos, 50);
    EXPECT_GT(recusados, 50);
    EXPECT_EQ(*pg->value("SELECT count(*) FROM orbex.teste_filtro"), "5");
}

}  // namespace
