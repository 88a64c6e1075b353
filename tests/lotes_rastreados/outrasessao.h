#pragma once
// A second session writing in a transaction of its own, committed from a thread of its own
// a while later: the screen under test, meanwhile waiting on the server in the test's thread,
// sees the other session's work arrive as it would from another desk.
#include "pgtest.h"

#include <chrono>
#include <string>
#include <thread>

namespace orbex::test {

class OutraSessao {
public:
    explicit OutraSessao(std::unique_ptr<PgConnection> conexao) : conexao_(std::move(conexao))
    {
        conexao_->exec("begin");
    }
    ~OutraSessao() { aguarda(); }
    OutraSessao(const OutraSessao&) = delete;
    OutraSessao& operator=(const OutraSessao&) = delete;

    void exec(const std::string& sql) { conexao_->exec(sql); }
    // Commits `ms` milliseconds from now.
    void confirmaEm(int ms)
    {
        confirmacao_ = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            try {
                conexao_->exec("commit");
            } catch (const std::exception& e) {
                falha_ = e.what();
            }
        });
    }
    // Waits for the commit; the failure of the commit, if any.
    std::string aguarda()
    {
        if (confirmacao_.joinable()) confirmacao_.join();
        return falha_;
    }

private:
    std::unique_ptr<PgConnection> conexao_;
    std::thread confirmacao_;
    std::string falha_;
};

}  // namespace orbex::test
