#pragma once
// A list of texts kept as one "comma text", as the browse lists remember a chosen order:
// items joined by commas; an item with blanks, commas or quotes is quoted, its quotes
// doubled. Reading splits bare items at commas and blanks.
#include <QString>
#include <QStringList>

namespace orbex::framework {

QString textoVirgulas(const QStringList& itens);
QStringList itensVirgulas(const QString& texto);

}  // namespace orbex::framework
