/*
 * Builds a form from a port configuration and turns the choices back into one. The constructor
 * fills the option combos with captions paired with integer values and preselects the current
 * settings; configuracao() later reads those values, not the captions. The dialog applies nothing
 * to a port itself: its buttons only accept or reject, leaving the result for the caller to fetch.
 */
#include "DialogoPortaLeitor.h"

#include "Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>

namespace orbex::ui {
namespace {

// A combo of (caption, value) choices with `atual` selected.
QComboBox* escolhas(QWidget* parent, const char* nome, const QList<std::pair<QString, int>>& itens, int atual)
{
    auto* combo = named(new QComboBox(parent), nome);
    for (const auto& [texto, valor] : itens) combo->addItem(texto, valor);
    // findData gives -1 for a value outside the list and max() turns that into the first entry: a
    // speed of 14400 would show 1200, and configuracao() would then return 1200.
    combo->setCurrentIndex(std::max(0, static_cast<int>(combo->findData(atual))));
    return combo;
}

// Casts the stored integer back to the serial enum; E must be the enum whose values filled that
// combo, since nothing checks it.
template <typename E>
E valor(const QComboBox* combo)
{
    return static_cast<E>(combo->currentData().toInt());
}

}  // namespace

DialogoPortaLeitor::DialogoPortaLeitor(const ConfiguracaoPorta& c, QWidget* parent) : QDialog(parent), base_(c)
{
    setObjectName(QStringLiteral("DialogoPortaLeitor"));
    setWindowTitle(QStringLiteral("Configuração da Porta"));
    auto* form = new QFormLayout(this);

    porta_ = named(new QComboBox(this), "cbPorta");
    // Editable so that a device not plugged in right now, and so missing from the port list, can
    // still be kept or typed.
    porta_->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) porta_->addItem(info.systemLocation());
    // Set after filling the list, as adding the first item to an empty combo changes its current
    // text.
    porta_->setCurrentText(c.porta);
    velocidade_ = escolhas(this, "cbVelocidade",
                           {{"1200", 1200}, {"2400", 2400}, {"4800", 4800}, {"9600", 9600}, {"19200", 19200},
                            {"38400", 38400}, {"57600", 57600}, {"115200", 115200}},
                           c.velocidade);
    bitsDados_ = escolhas(this, "cbBitsDados",
                          {{"5", QSerialPort::Data5}, {"6", QSerialPort::Data6}, {"7", QSerialPort::Data7},
                           {"8", QSerialPort::Data8}},
                          c.bitsDados);
    paridade_ = escolhas(this, "cbParidade",
                         {{QStringLiteral("Nenhuma"), QSerialPort::NoParity},
                          {QStringLiteral("Par"), QSerialPort::EvenParity},
                          {QStringLiteral("Ímpar"), QSerialPort::OddParity},
                          {QStringLiteral("Marca"), QSerialPort::MarkParity},
                          {QStringLiteral("Espaço"), QSerialPort::SpaceParity}},
                         c.paridade);
    bitsParada_ = escolhas(this, "cbBitsParada",
                           {{"1", QSerialPort::OneStop}, {"1,5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}},
                           c.bitsParada);
    controleFluxo_ = escolhas(this, "cbControleFluxo",
                              {{QStringLiteral("Nenhum"), QSerialPort::NoFlowControl},
                               {QStringLiteral("Hardware (RTS/CTS)"), QSerialPort::HardwareControl},
                               {QStringLiteral("Software (XON/XOFF)"), QSerialPort::SoftwareControl}},
                              c.controleFluxo);
    // DTR and RTS stand on their own: choosing a flow control neither changes nor disables them
    // here.
    dtr_ = named(new QCheckBox(QStringLiteral("DTR ligado"), this), "chkDtr");
    dtr_->setChecked(c.dtr);
    rts_ = named(new QCheckBox(QStringLiteral("RTS ligado"), this), "chkRts");
    rts_->setChecked(c.rts);

    form->addRow(QStringLiteral("Porta"), porta_);
    form->addRow(QStringLiteral("Velocidade"), velocidade_);
    form->addRow(QStringLiteral("Bits de dados"), bitsDados_);
    form->addRow(QStringLiteral("Paridade"), paridade_);
    form->addRow(QStringLiteral("Bits de parada"), bitsParada_);
    form->addRow(QStringLiteral("Controle de fluxo"), controleFluxo_);
    form->addRow(dtr_);
    form->addRow(rts_);
    auto* botoes = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "Botoes");
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(botoes);
}

ConfiguracaoPorta DialogoPortaLeitor::configuracao() const
{
    // Starting from the incoming configuration preserves any member that has no control on the
    // form.
    ConfiguracaoPorta c = base_;
    // A typed name may carry stray spaces, which would no longer match the device.
    c.porta = porta_->currentText().trimmed();
    c.velocidade = velocidade_->currentData().toInt();
    c.bitsDados = valor<QSerialPort::DataBits>(bitsDados_);
    c.paridade = valor<QSerialPort::Parity>(paridade_);
    c.bitsParada = valor<QSerialPort::StopBits>(bitsParada_);
    c.controleFluxo = valor<QSerialPort::FlowControl>(controleFluxo_);
    c.dtr = dtr_->isChecked();
    c.rts = rts_->isChecked();
    return c;
}

}  // namespace orbex::ui
