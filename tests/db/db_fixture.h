#pragma once
// A test database with a small item table and the connection `Data_Base` attached to a
// session of its own (the superuser connection `pg` stays free for arranging and checking).
#include "db/Errors.h"
#include "db/Query.h"

#include "datatest.h"

#include <memory>

namespace orbex::test {

class DbTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        pg->exec("create table orbex_ven.t_item (id numeric(10) primary key, nome varchar2(30), "
                 "preco numeric(12,2), criado date, obs text, qtd integer)");
        pg->exec("insert into orbex_ven.t_item values "
                 "(1, 'Boi', 1234.5, to_date('05/11/2026 10:20:30', 'dd/mm/yyyy hh24:mi:ss'), 'gordo', 3), "
                 "(2, 'Vaca', 10, to_date('01/02/2025', 'dd/mm/yyyy'), null, null), "
                 "(3, 'Novilha', null, null, '', 7)");
    }

    std::unique_ptr<db::Query> query(const QString& sql)
    {
        auto q = std::make_unique<db::Query>();
        q->setSql(sql);
        return q;
    }
    std::unique_ptr<db::Query> items()
    {
        return query(QStringLiteral("select id, nome, preco, criado, obs, qtd from orbex_ven.t_item order by id"));
    }
    std::string cell(const std::string& sql) { return pg->value(sql).value_or("<null>"); }

};

}  // namespace orbex::test
