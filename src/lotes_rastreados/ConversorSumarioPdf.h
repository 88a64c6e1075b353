#pragma once
// The pre-summary converter: the program pdf2txt of this project, installed beside the host
// program, turns a PDF into text in its physical layout. It is run with an argument vector
// (no shell), a time limit and a memory limit, and writes into a temporary folder of its own, so a text
// file the user already has is never touched.
#include <QString>
#include <QStringList>

namespace orbex::lotes_rastreados {

class ConversorSumarioPdf {
public:
    // `pasta`: where the converter is; empty for the host program's folder.
    explicit ConversorSumarioPdf(QString pasta = {});

    QString pasta() const { return pasta_; }
    QString caminho() const;
    bool existe() const;
    int limiteMs = 120000;
    // Address space the converter may take: a small compressed PDF can unpack into far more.
    qint64 limiteMemoriaBytes = qint64(1) << 30;

    // The text lines of `pdf`. Throws db::Error with the message for the user when the
    // converter fails, exceeds the time limit or writes nothing.
    QStringList converte(const QString& pdf) const;

private:
    QString pasta_;
};

}  // namespace orbex::lotes_rastreados
