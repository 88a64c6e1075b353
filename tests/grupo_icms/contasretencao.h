#pragma once
// Accounts of the presumed-credit retention for the account-check tests, with company 1 as
// the current company: 77001 with one linked cost object, 77002 with two, 77003 without a
// cost centre, 77004 of an unrelated company and 77005 of a branch whose head company is 1.
#include "pgtest.h"

namespace orbex::test {

inline void criaContasDeRetencao(PgConnection& pg)
{
    pg.exec("update orbex.config_orbex set plano_contas_unificado = 1");
    pg.exec("insert into orbex_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values "
            "(8801, 'Abate bovino', 1), (8802, 'Desossa bovina', 1), (8803, 'Expedição filial', 1)");
    pg.exec("insert into orbex_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, ativa, "
            "possui_centro_custo) values (9101, 77001, 'Um objeto', 1, 1, 1), (9102, 77002, 'Dois objetos', 1, 1, 1), "
            "(9103, 77003, 'Sem centro de custo', 1, 1, 0), (9104, 77004, 'Outra empresa', 3, 1, 1), "
            "(9105, 77005, 'Da filial', 7, 1, 1)");
    pg.exec("insert into orbex_fis.conta_contabil_objeto_custo values (9101, 8801), (9102, 8801), (9102, 8802), "
            "(9104, 8801), (9105, 8803)");
    pg.exec("insert into orbex_fis.filial (codigo_empresa, codigo_empresa_filial) values (7, 1)");
}

}  // namespace orbex::test
