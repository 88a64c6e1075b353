// The routines of the toolbox that act on controls.
#include "Rotinas.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/ControlKind.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/Dialogs.h"
#include "ui/LanguageDispatcher.h"

#include <QPalette>
#include <QWidget>

namespace orbex::host {
namespace {

using ui::ControlKind;

// Combos are tried first and locked through their own setReadOnly. For other widgets the property
// is looked up before it is set, because setProperty on an undeclared name would only create a
// dynamic property that locks nothing; a widget without readOnly is left as it is.
void setReadOnly(QWidget* w, bool readOnly)
{
    if (auto* combo = dynamic_cast<ui::DBComboBox*>(w)) combo->setReadOnly(readOnly);
    else if (auto* lookup = dynamic_cast<ui::DBLookupComboBox*>(w)) lookup->setReadOnly(readOnly);
    else if (w->metaObject()->indexOfProperty("readOnly") >= 0) w->setProperty("readOnly", readOnly);
}

void setBackground(QWidget* w, const QColor& color)
{
    // A copy of the widget's own palette is changed, so its other colours stay; Base is the role
    // that text entry widgets paint as their background.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

}  // namespace

// Read from the default palette on each call, so no stored colour can go stale when the palette
// changes.
QColor CorMenu() { return QPalette().color(QPalette::Button); }

void HabilitaControles(QWidget* container, bool habilita)
{
    if (!container) return;
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // A child with children of its own is walked first, whatever its kind, so controls inside
        // panels and pages are reached although those containers are not switched themselves.
        if (!child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) HabilitaControles(child, habilita);
        switch (ui::controlKind(child)) {
        case ControlKind::Edit:
        case ControlKind::DBEdit:
            setReadOnly(child, !habilita);  // stays enabled: its text can still be selected
            break;
        // Locking a memo here disables it, whereas HabilitaCampo leaves it enabled and read-only.
        case ControlKind::Memo:
        case ControlKind::DBMemo:
        case ControlKind::CalcEdit:
            child->setEnabled(habilita);
            break;
        case ControlKind::Button:
        case ControlKind::RadioGroup:
        case ControlKind::DBRadioGroup:
        case ControlKind::CheckBox:
        case ControlKind::DBCheckBox:
        case ControlKind::DateEdit:
        case ControlKind::DBDateEdit:
        case ControlKind::DBLookupComboBox:
        case ControlKind::DBGrid:
        case ControlKind::DBSpinEdit:
            child->setEnabled(habilita);
            break;
        default:  // labels, panels, pages and the rest stay as they are
            break;
        }
    }
}

void HabilitaCampo(QWidget* campo, bool habilita)
{
    if (!campo) return;
    const ControlKind kind = ui::exactControlKind(campo);
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::DBEdit:
    case ControlKind::Memo:
    case ControlKind::DBMemo:
    case ControlKind::DateEdit:
    case ControlKind::DBDateEdit:
    case ControlKind::CalcEdit:
    case ControlKind::DBLookupComboBox:
    case ControlKind::DBComboBox:
        break;
    default:
        return;  // other controls are left untouched
    }
    const bool memo = kind == ControlKind::Memo || kind == ControlKind::DBMemo;
    if (habilita) {
        // HabilitaControles may have left the control disabled, so unlocking has to undo that as
        // well as read-only; StrongFocus then brings back both Tab and click.
        campo->setEnabled(true);
        setReadOnly(campo, false);
        campo->setFocusPolicy(Qt::StrongFocus);
        setBackground(campo, Qt::white);
    } else {
        setReadOnly(campo, true);
        // Memos stay in the tab order; the rest leave it. Enabled is not changed.
        campo->setFocusPolicy(memo ? Qt::StrongFocus : Qt::ClickFocus);
        setBackground(campo, CorMenu());
    }
}

// A flag of 1 enables the edit; any other value disables it and writes 0 to its field. With -1 and
// a code the flag is read from the table, while -1 with an empty code skips the query, stays -1
// and so takes the disabling path. Passing 0 or 1 costs no query. The edit must not be null, as
// both paths use it without a check.
void HabilitaDiferimento(const QString& cst, ui::DBEdit* edit, int diferimento)
{
    const auto& idioma = ui::LanguageDispatcher::instance();
    if (diferimento == -1 && !cst.isEmpty()) {
        const Value flag = BuscaValor(QStringLiteral("Orbex_fis.Situacao_Tributaria"), QStringLiteral("diferimento"),
                                      QStringLiteral("codigo_situacao_tributaria"), QString(), cst);
        // A code without a row, or without its flag, cannot say whether it defers.
        if (db::isNull(flag))
            throw db::Error(idioma.inLanguage({
                QStringLiteral("A situação tributária %1 não está cadastrada ou não informa se há diferimento."),
                QStringLiteral("La situación tributaria %1 no está registrada o no informa si hay diferimiento."),
                QStringLiteral("The tax situation %1 is not registered or does not say whether it defers.")}).arg(cst));
        diferimento = flag.toInt();
    }
    if (diferimento == 1) {
        edit->setEnabled(true);
        setBackground(edit, Qt::white);
    } else {
        edit->setEnabled(false);
        db::Field* f = edit->field();
        // Without a field the 0 could not reach the record, so this raises instead of leaving an
        // old deferral value there unnoticed.
        if (!f)
            throw db::Error(idioma.inLanguage({QStringLiteral("O campo do diferimento não está ligado a um registro."),
                                               QStringLiteral("El campo del diferimiento no está ligado a un registro."),
                                               QStringLiteral("The deferral field is not bound to a record.")}));
        f->setValue(0);
        setBackground(edit, CorMenu());
    }
}

bool CategoriaPedidoAtiva(double sequencial)
{
    if (sequencial == 0) return true;
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringList{QStringLiteral(" Select Ativa "), QStringLiteral("   from orbex_ven.categoria_pedido "),
                         QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")});
    q.paramByName(QStringLiteral("sequencial_categoria_pedido")).setAsFloat(sequencial);
    q.open();
    // A missing row has to be caught before ATIVA is read, since there is no record to read it
    // from. Each failure shows its own message here, so callers only need the returned bool.
    if (q.isEmpty()) {
        ui::showWarning(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"));
        return false;
    }
    if (q.fieldByName(QStringLiteral("ATIVA")).asFloat() == 0) {
        ui::showError(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

}  // namespace orbex::host
