/*
 * Collects helper routines for lookups, session facts, value lists for SQL conditions, switchable
 * SQL sections and running a program. The database helpers share one pattern: build a temporary
 * query on Data_Base, bind its parameters, run it and copy the result out before the query is
 * freed. They keep no state of their own, so the current company and user come from the database
 * session at each call. Unless a routine catches them, database errors pass through to the caller.
 */
#include "Rotinas.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QProcess>

#include <unistd.h>

namespace orbex::host {
namespace {

const QString kConnection = QStringLiteral("Data_Base");

// A temporary query on Data_Base, freed when it goes out of scope.
struct TempQuery {
    db::Query q;
    // Only prepares the statement: the caller binds the parameters first and then calls open or
    // execSql.
    explicit TempQuery(const QStringList& lines)
    {
        q.setDatabaseName(kConnection);
        q.setSql(lines);
    }
};

// For table T, field A, key ID and condition X=1 OR Y=2 this gives SELECT A FROM T WHERE ID = :1
// and AND (X=1 OR Y=2). Without the parentheses the OR would let rows with another key through.
// Names and condition become SQL text; only the key is bound.
QStringList lookupSql(const QString& tabela, const QString& campo, const QString& chave, const QString& condicao)
{
    QStringList sql{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                    chave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty()) sql << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    return sql;
}

}  // namespace

// Returns the first column of the first row. A Null result can mean either that no row matched or
// that the column is Null. There is no ordering, so the key and condition should identify a single
// row.
Value BuscaValor(const QString& tabela, const QString& campo, const QString& chave, const QString& condicao,
                 const Value& valor)
{
    // A Null key matches nothing.
    if (db::isNull(valor)) return Value();
    TempQuery t(lookupSql(tabela, campo, chave, condicao));
    // Texts travel as text; numbers and dates keep their type, since this server does not
    // compare a number with a text.
    db::Param& key = t.q.paramByName(QStringLiteral("1"));
    if (valor.typeId() == QMetaType::QString) key.setAsString(valor.toString());
    else key.setValue(valor);
    t.q.open();
    if (t.q.isEmpty()) return Value();
    return t.q.field(0).value();
}

// Copies the first matching row into a parameter list that the caller owns, one entry per column,
// since the query is gone on return. No match gives a null pointer. A Null key needs no early exit
// here, because an SQL equality with Null is not true for any row.
std::unique_ptr<db::Params> BuscaRegistro(const QString& tabela, const QString& campos, const QString& chave,
                                          const QString& condicao, const Value& valor)
{
    TempQuery t(lookupSql(tabela, campos, chave, condicao));
    t.q.paramByName(QStringLiteral("1")).setValue(valor);  // keeps the key's own type
    t.q.open();
    if (t.q.isEmpty()) return nullptr;
    auto out = std::make_unique<db::Params>();
    for (int i = 0; i < t.q.fieldCount(); ++i) {
        db::Field& f = t.q.field(i);
        db::Param& p = out->add(f.fieldName(), f.dataType());
        // The value is handed over as text, even where the column's type is a number or a date.
        p.setValue(f.asString());
    }
    return out;
}

// The argument serves both as the selected column and as the name of the result field, so it must
// be a name that the result set carries.
Value BuscaConfiguracao(const QString& campo)
{
    TempQuery t({QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ORBEX.CONFIG_ORBEX")});
    t.q.open();
    if (t.q.isEmpty()) return Value();
    return t.q.fieldByName(campo).value();
}

// Reads back the company that the SetEmpresa procedure of the same package put into the session.
// Selecting from dual yields one row, so no empty check is needed.
int EmpresaAtual()
{
    TempQuery t({QStringLiteral("select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual")});
    t.q.open();
    return int(t.q.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

QString NomeEmpresa(double codigo)
{
    // Zero and negative codes stand for all companies and do not touch the database; an unknown
    // positive code gives an empty text.
    if (codigo <= 0) return QStringLiteral("<Todas>");
    TempQuery t({QStringLiteral("select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    t.q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    t.q.open();
    return t.q.isEmpty() ? QString() : t.q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        TempQuery t({QStringLiteral("SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA") +
                     QStringLiteral(" WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA")});
        t.q.open();
        // No row, a Null column and bytes that Qt cannot read as an image all end the same way,
        // with no logo.
        if (t.q.isEmpty() || t.q.field(0).isNull()) return std::nullopt;
        QImage image;
        if (!image.loadFromData(t.q.field(0).asBytes())) return std::nullopt;
        return image;
    } catch (...) {
        return std::nullopt;  // a missing logo never stops a report
    }
}

QString RamoAtividadeEmpresa(double codigo)
{
    TempQuery t({QStringLiteral("SELECT RAMO_ATIVIDADE FROM ORBEX_FIS.EMPRESA ") +
                 QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    t.q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigo);
    t.q.open();
    return t.q.isEmpty() ? QString() : t.q.field(0).asString();
}

QString UsuarioAtual()
{
    // The alias is quoted because USER is a reserved word.
    TempQuery t({QStringLiteral("select user \"USER\" from dual")});
    t.q.open();
    return t.q.fieldByName(QStringLiteral("USER")).asString();
}

// Checks that the role is granted to the session's user, not that it is enabled at the moment.
// Only direct grants count: a role received through another role is not found. The name must match
// the stored spelling, which is upper case for roles created without quotes.
bool UsuarioTemPapel(const QString& papel)
{
    TempQuery t({QStringLiteral("SELECT name USERNAME, user# USER_ID"), QStringLiteral("FROM sys.user$"),
                 QStringLiteral("WHERE exists (select * from sys.sysauth$ privs, sys.user$ role"),
                 QStringLiteral("where privs.grantee# = user$.user#"),
                 QStringLiteral("and privs.privilege# = role.user#"), QStringLiteral("and role.name = :ROLE)"),
                 QStringLiteral("AND name = USER")});
    t.q.paramByName(QStringLiteral("ROLE")).setAsString(papel);
    t.q.open();
    return !t.q.isEmpty();
}

QDateTime DataServidor()
{
    // Takes the database server's clock, not that of the local machine.
    TempQuery t({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    t.q.open();
    return t.q.fieldByName(QStringLiteral("Data")).asDateTime();
}

// The sequence name is placed in the statement because an identifier cannot be bound. Each
// successful call uses up a number, and a rollback does not give it back, so gaps are normal.
// Whatever makes the query fail, the caller gets the one message below.
double ProximoSequencial(const QString& nome)
{
    const QString sequence = nome.trimmed();
    try {
        TempQuery t({QStringLiteral("SELECT ") + sequence + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        t.q.open();
        return t.q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw db::Error(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
    }
}

// Removes the whole list stored under the key. InsereClausulaIn only adds rows, so a key that is
// used again must be cleared first or the old values remain in the list.
void LimpaClausulaIn(int chave)
{
    TempQuery t({QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave")});
    t.q.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    t.q.execSql();
}

void InsereClausulaIn(int chave, const Value& valor)
{
    QString column;
    // The value's type picks the column: the integer 7 goes to NUMERO, a date to DATA and the text
    // "A" to CARACTER. Null is mapped to the unknown type so that it lands in the default branch.
    // That branch throws before any statement is built, so a refused value leaves the table
    // unchanged.
    switch (db::isNull(valor) ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
    case QMetaType::Char:
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER ) ");
        break;
    default:  // Null, Boolean, 64-bit integers, ...
        throw db::Error(QStringLiteral("Tipo de dado inválido!"));
    }
    TempQuery t({QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , "), column,
                 QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    t.q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // Numbers and dates keep their type so the server stores them without a text cast.
    db::Param& dados = t.q.paramByName(QStringLiteral("DADOS"));
    if (column.startsWith(QStringLiteral("CARACTER"))) dados.setAsString(valor.toString());
    else dados.setValue(valor);
    t.q.execSql();
}

// Switches tagged SQL sections on or off by rewriting their markers. Leaving out the comment
// signs, switching off turns X(I) a=:p X(F) into X(R) a=::p X(R), where the opening marker no
// longer closes its comment and the section's text is commented out. Switching on reverses this. A
// section already in the wanted state has no matching start marker and stays as it is.
QString AtivaTrechoSQL(QString s, const QStringList& tags, bool ativa)
{
    for (const QString& tag : tags) {
        const QString activeStart = QStringLiteral("/*") + tag + QStringLiteral("(I)*/");
        const QString activeEnd = QStringLiteral("/*") + tag + QStringLiteral("(F)*/");
        const QString inactiveStart = QStringLiteral("/*") + tag + QStringLiteral("(R)");
        const QString inactiveEnd = tag + QStringLiteral("(R)*/");
        const QString& findStart = ativa ? inactiveStart : activeStart;
        const QString& findEnd = ativa ? inactiveEnd : activeEnd;
        const QString& newStart = ativa ? activeStart : inactiveStart;
        const QString& newEnd = ativa ? activeEnd : inactiveEnd;
        // Each pass converts the first section still found. Its new markers no longer match the
        // searched start, so the loop ends; a start without an end marker stops the work for this
        // tag.
        for (;;) {
            const qsizetype start = s.indexOf(findStart);
            if (start < 0) break;
            // The end marker that closes this section (a stray one before it is not).
            const qsizetype end = s.indexOf(findEnd, start + findStart.size());
            if (end < 0) break;
            const qsizetype stop = end + findEnd.size();
            QString section = s.mid(start, stop - start);
            section.replace(findStart, newStart);
            section.replace(findEnd, newEnd);
            // Colons are doubled while a section is off and halved when it returns, so a parameter
            // name comes back exactly as it was.
            if (ativa) section.replace(QStringLiteral("::"), QStringLiteral(":"));
            else section.replace(QStringLiteral(":"), QStringLiteral("::"));
            s = s.left(start) + section + s.mid(stop);
        }
    }
    return s;
}

void AtivaTrechoSQL(db::Query& query, const QStringList& tags, bool ativa)
{
    query.setSql(AtivaTrechoSQL(query.sqlText(), tags, ativa));
}

QString SubstituiTexto(const QString& texto, const QString& procura, const QString& troca)
{
    // An empty search text would match at every position, so the text is returned unchanged.
    if (procura.isEmpty()) return texto;
    QString out = texto;
    return out.replace(procura, troca);  // left to right; replacements are not scanned again
}

// Decides by state. When editing, a field counts if its text differs from the old one; when
// inserting, any field that is not Null counts, including one filled by a default. A blob marked
// as modified counts in every state. A missing, closed or empty query has no changes.
bool RegistroAlterado(db::Query* query)
{
    if (!query || !query->active() || query->isEmpty()) return false;
    const db::DataSetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        db::Field& f = query->field(i);
        if (f.isBlob() && f.modified()) return true;
        // Compared as texts: Null and "" count as equal, as on the original.
        if (state == db::DataSetState::Edit && f.value().toString() != f.oldValue().toString()) return true;
        if (state == db::DataSetState::Insert && !f.isNull()) return true;
    }
    return false;
}

// Both results are evaluated by the caller before the choice is made. The condition follows Qt's
// conversion: Null, 0, an empty text, "0" and "false" are false, while other texts, even "N", are
// true.
Value ValorCondicional(const Value& condicao, const Value& verdadeiro, const Value& falso)
{
    return condicao.toBool() ? verdadeiro : falso;
}

bool CstMonofasica(const QString& cst)
{
    TempQuery t({QStringLiteral("select st.tributacao_monofasica "),
                 QStringLiteral("  from orbex_fis.situacao_tributaria st "),
                 QStringLiteral(" where nvl(st.tributacao_monofasica,0) = 1 "),
                 QStringLiteral("   and st.codigo_situacao_tributaria   = :codigo_situacao_tributaria")});
    t.q.paramByName(QStringLiteral("codigo_situacao_tributaria")).setAsString(cst);
    t.q.open();
    // Both tests must hold: the table flags the code, and its last two digits are in the list
    // below. A flagged "102" passes through 02, "060" fails on 60, and "02" is too short.
    if (t.q.isEmpty() || cst.size() < 3) return false;
    bool ok = false;
    const int lastTwo = cst.right(2).toInt(&ok);
    return ok && (lastTwo == 2 || lastTwo == 15 || lastTwo == 53 || lastTwo == 61);
}

double LayoutExportacaoAtivo(double id)
{
    TempQuery t({QStringLiteral("SELECT ativo FROM orbex_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")});
    t.q.paramByName(QStringLiteral("id_layout_exp")).setAsFloat(id);
    t.q.open();
    // An unknown id gives 0, the same as a stored 0; EntidadeAtiva follows the same rule.
    return t.q.isEmpty() ? 0 : t.q.field(0).asFloat();
}

int EntidadeAtiva(double id)
{
    TempQuery t({QStringLiteral(" select ativa "), QStringLiteral("   from orbex_ven.entidade "),
                 QStringLiteral("  where id_entidade = :id_entidade ")});
    t.q.paramByName(QStringLiteral("id_entidade")).setAsFloat(id);
    t.q.open();
    return t.q.isEmpty() ? 0 : int(t.q.field(0).asInteger());
}

// Blocks the calling thread until the program ends, with no time limit. The arguments go to the
// program as a list without a shell, so they need no quoting. Neither a failed start nor the exit
// code is reported to the caller.
void ExecutaProcesso(const QString& programa, const QStringList& argumentos)
{
    QProcess process;
    process.setProgram(programa);
    process.setArguments(argumentos);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Gives the child its own process group, so terminal signals such as Ctrl+C sent to the
    // caller's group do not reach it. This runs in the child before the program is loaded, where
    // only async-signal-safe calls are allowed.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1)) return;
    process.waitForFinished(-1);
}

}  // namespace orbex::host
