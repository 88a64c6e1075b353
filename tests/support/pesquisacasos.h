/*
 * Supplies a three-row table, the query over it and a list of searches with the codes each must
 * return, so that different dialogs can be held to the same answers. A test creates the table with
 * the script, opens the query, applies each case's column, operator, letter-case option and value,
 * and compares the codes found. Codes are compared as text, so they sort as 12, 120, 7.
 */
#pragma once
// Word-search cases that every search dialog must answer alike: a number, a date (the
// suite's DATE, with its time) and a text column, under each operator kind and letter-case
// option. Codes are the expected rows' CODIGO, sorted.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace orbex::test {

// The rows are picked to tell operators apart: 12 is also contained in 120, only lot 12 has a time
// other than midnight, and the descriptions differ in letter case.
inline const char* const kCriaTesteLote =
    "CREATE TABLE orbex.teste_lote (codigo numeric PRIMARY KEY, abate date, descricao varchar2(40));"
    "INSERT INTO orbex.teste_lote VALUES"
    " (7, to_date('31/01/2026', 'DD/MM/YYYY'), 'Lote Norte'),"
    " (12, to_date('15/02/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'LOTE SUL'),"
    " (120, to_date('01/03/2026', 'DD/MM/YYYY'), 'Lote Oeste')";
inline const QString kTesteLote = QStringLiteral("SELECT CODIGO, ABATE, DESCRICAO FROM ORBEX.TESTE_LOTE");

enum class Caixa { Maiusculas, Minusculas, Identico };

struct CasoPesquisa {
    QString coluna, operador;
    Caixa caixa;
    QString valor;
    QStringList codigos;
};

// Built on the first call and kept until the program ends, so the reference stays valid. In the
// last case, ignoring case, "lote norte" and "lote oeste" sort before "lote p" and "lote sul"
// after it, which leaves 120 and 7.
inline const std::vector<CasoPesquisa>& casosPesquisa()
{
    static const std::vector<CasoPesquisa> casos = {
        {"CODIGO", "Contendo", Caixa::Maiusculas, "12", {"12", "120"}},
        {"CODIGO", "Iniciado", Caixa::Identico, "1", {"12", "120"}},
        {"CODIGO", "=", Caixa::Maiusculas, "12", {"12"}},
        {"CODIGO", "=", Caixa::Identico, "12", {"12"}},
        {"CODIGO", ">", Caixa::Identico, "7,5", {"12", "120"}},
        {"CODIGO", "<=", Caixa::Minusculas, "12", {"12", "7"}},
        {"CODIGO", "<>", Caixa::Identico, "120.0", {"12", "7"}},
        {"ABATE", "Iniciado", Caixa::Maiusculas, "31/01", {"7"}},
        {"ABATE", "Contendo", Caixa::Identico, "08:30", {"12"}},
        {"ABATE", "Finalizado", Caixa::Minusculas, "2026 00:00:00", {"120", "7"}},
        {"ABATE", "=", Caixa::Identico, "31/01/2026", {"7"}},
        {"ABATE", ">=", Caixa::Maiusculas, "15/02/2026", {"12", "120"}},
        {"ABATE", "<", Caixa::Minusculas, "01/03/2026", {"12", "7"}},
        {"DESCRICAO", "Contendo", Caixa::Maiusculas, "lote", {"12", "120", "7"}},
        {"DESCRICAO", "Contendo", Caixa::Identico, "Lote", {"120", "7"}},
        {"DESCRICAO", "Finalizado", Caixa::Minusculas, "SUL", {"12"}},
        {"DESCRICAO", "=", Caixa::Identico, "LOTE SUL", {"12"}},
        {"DESCRICAO", "<", Caixa::Maiusculas, "lote p", {"120", "7"}},
    };
    return casos;
}

// Labels a case for failure messages, such as CODIGO = 0 '12'. The option's number keeps apart
// cases that differ only in letter case, here 0 and 2.
inline std::string descreve(const CasoPesquisa& c)
{
    return (c.coluna + ' ' + c.operador + ' ' + QString::number(int(c.caixa)) + " '" + c.valor + "'").toStdString();
}

}  // namespace orbex::test
