/*
 * Writes a list of texts as one line and reads it back, with quoting that lets blanks, commas,
 * quotes and empty items survive the round trip.
 */
#include "TextoVirgulas.h"

#include <algorithm>

namespace orbex::framework {

QString textoVirgulas(const QStringList& itens)
{
    QStringList partes;
    // Each item is a copy because replace() changes it in place. The items a, b c and d"e give
    // a,"b c","d""e".
    for (QString item : itens) {
        // An empty item must be written as "", since the reader skips bare separators and would
        // lose it. Control characters count as blanks here and in the reader.
        const bool cita = item.isEmpty() || item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('"')) ||
                          std::any_of(item.begin(), item.end(), [](QChar c) { return c <= QLatin1Char(' '); });
        partes << (cita ? (QLatin1Char('"') + item.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')) : item);
    }
    return partes.join(QLatin1Char(','));
}

// The items of a comma text: quoted items as written, bare ones end at a comma or a blank.
QStringList itensVirgulas(const QString& texto)
{
    QStringList itens;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto branco = [&](qsizetype j) { return texto.at(j) <= QLatin1Char(' '); };
    while (i < n) {
        while (i < n && (branco(i) || texto.at(i) == QLatin1Char(','))) ++i;
        if (i >= n) break;
        QString item;
        if (texto.at(i) == QLatin1Char('"')) {
            for (++i; i < n; ++i) {
                if (texto.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one inner quote; a single one closes the item. An
                    // unclosed item runs to the end of the text.
                    if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto.at(i);
            }
        } else {
            while (i < n && !branco(i) && texto.at(i) != QLatin1Char(',')) item += texto.at(i++);
        }
        itens << item;
    }
    return itens;
}

}  // namespace orbex::framework
