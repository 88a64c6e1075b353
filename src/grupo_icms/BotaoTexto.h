// The text-only tool button the ICMS screens put in their command rows.
#pragma once

#include <QHBoxLayout>
#include <QString>
#include <QToolButton>

namespace orbex::grupo_icms {

inline QToolButton* botao(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& texto,
                          const QString& dica = {})
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    linha->addWidget(b);
    return b;
}

}  // namespace orbex::grupo_icms
