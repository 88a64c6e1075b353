#pragma once
// Building blocks of the parameter editor's pages: a flag stored as 1/0, a choice of fixed
// values, a coded field looked up in one table, a named empty frame that a company grid
// takes later, and a list of fixed rows for a lookup box.
#include "CamposCodificados.h"
#include "ui/FieldTable.h"

#include <QString>
#include <QStringList>

class QFrame;
class QTabWidget;
class QWidget;

namespace orbex::db {
class DataSource;
}

namespace orbex::compra_gado::controles {

// Printer ports of labels and of the weighing list.
extern const QStringList kPortas;
extern const QStringList kPortasRomaneio;

ui::FieldRow marca(const QString& nome, const QString& rotulo, const QString& coluna);
ui::FieldRow escolha(const QString& nome, const QString& rotulo, const QString& coluna, const QStringList& itens,
                     const QStringList& valores);
ui::FieldRow texto(const QString& nome, const QString& rotulo, const QString& coluna, int largura = 0);

// A coded field whose description is `campo` of `tabela` by `chave` = the code.
CampoCodificado codificado(const QString& edit, const QString& coluna, const QString& botao, const QString& rotulo,
                           const QString& descricao, const QString& pesquisa, const QString& tabela,
                           const QString& campo, const QString& chave);

// A frame with its own layout appended to `pai` (which gets a vertical layout if it has none).
QFrame* painel(QWidget* pai, const QString& nome);
// An inner page control appended to `pai`.
QTabWidget* paginas(QWidget* pai, const QString& nome);

// A list of fixed or looked-up rows (`sql`) for lookup boxes; the show step opens it.
db::DataSource* lista(QObject* dono, const QString& nome, const QString& sql);

}  // namespace orbex::compra_gado::controles
