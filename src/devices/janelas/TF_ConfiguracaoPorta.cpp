/*
 * Lets the operator view and change the line settings of a serial port in a modal dialog. The port
 * object passed in is both source and target: its settings fill the combo boxes, and the chosen
 * ones go back to it only when the dialog is accepted. Each box except the port name keeps the
 * setting as an int in its item data, so loading looks up that int and storing casts it back.
 * Mostra must therefore run before the dialog is shown, and Aplica after it closes.
 */
#include "devices/janelas/TF_ConfiguracaoPorta.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "base/Interacao.h"
#include "devices/LinhaSerial.h"

namespace expedicao {

namespace {
// A value missing from the list makes findData return -1, and the box then keeps its current
// entry.
void seleciona(QComboBox* c, const QVariant& valor) {
    const int i = c->findData(valor);
    if (i >= 0) c->setCurrentIndex(i);
}
}  // namespace

TF_ConfiguracaoPorta::TF_ConfiguracaoPorta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_ConfiguracaoPorta"));
    setWindowTitle(tr("Configuração da Porta"));
    auto* layout = new QFormLayout(this);
    cmbPorta = new QComboBox(this);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    // Devices are listed once, at construction; an editable box still takes the path of one that
    // is not in the list.
    cmbPorta->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        cmbPorta->addItem(info.systemLocation());
    cmbVelocidade = new QComboBox(this);
    cmbVelocidade->setObjectName(QStringLiteral("cmbVelocidade"));
    for (int v : kVelocidadesSerial) cmbVelocidade->addItem(QString::number(v), v);
    cmbBitsDados = new QComboBox(this);
    for (int v : {5, 6, 7, 8}) cmbBitsDados->addItem(QString::number(v), v);
    cmbBitsParada = new QComboBox(this);
    cmbBitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    // The item data is Qt's enum value, not the row: "1.5" is row 1 but holds 3, while "2" is row
    // 2 and holds 2.
    cmbBitsParada->addItem(QStringLiteral("1.5"), int(QSerialPort::OneAndHalfStop));
    cmbBitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    cmbParidade = new QComboBox(this);
    cmbParidade->addItem(tr("Nenhum"), int(QSerialPort::NoParity));
    cmbParidade->addItem(tr("Par"), int(QSerialPort::EvenParity));
    cmbParidade->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    cmbParidade->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    cmbParidade->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));
    cmbFluxo = new QComboBox(this);
    cmbFluxo->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
    cmbFluxo->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    cmbFluxo->addItem(tr("Software"), int(QSerialPort::SoftwareControl));
    layout->addRow(tr("Porta"), cmbPorta);
    layout->addRow(tr("Bits por segundo"), cmbVelocidade);
    layout->addRow(tr("Bits de dados"), cmbBitsDados);
    layout->addRow(tr("Bits de parada"), cmbBitsParada);
    layout->addRow(tr("Paridade"), cmbParidade);
    layout->addRow(tr("Controle de fluxo"), cmbFluxo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(botoes);
}

void TF_ConfiguracaoPorta::Mostra(const QSerialPort& porta) {
    QString nome = porta.portName();
    // portName() drops the "/dev/" prefix, while the list holds full locations: "ttyS0" becomes
    // "/dev/ttyS0". A name that starts with "/" or is empty stays as it is.
    if (!nome.isEmpty() && !nome.startsWith(QLatin1Char('/')))
        nome.prepend(QStringLiteral("/dev/"));
    cmbPorta->setCurrentText(nome);
    seleciona(cmbVelocidade, porta.baudRate());
    seleciona(cmbBitsDados, int(porta.dataBits()));
    seleciona(cmbBitsParada, int(porta.stopBits()));
    seleciona(cmbParidade, int(porta.parity()));
    seleciona(cmbFluxo, int(porta.flowControl()));
}

void TF_ConfiguracaoPorta::Aplica(QSerialPort& porta) const {
    LinhaSerial linha;
    const QString nome = cmbPorta->currentText().trimmed();
    // A blank name leaves the port that LinhaSerial starts with.
    if (!nome.isEmpty()) linha.porta = nome;
    linha.velocidade = cmbVelocidade->currentData().toInt();
    linha.bitsDados = cmbBitsDados->currentData().toInt();
    linha.bitsParada = static_cast<QSerialPort::StopBits>(cmbBitsParada->currentData().toInt());
    linha.paridade = static_cast<QSerialPort::Parity>(cmbParidade->currentData().toInt());
    linha.fluxo = static_cast<QSerialPort::FlowControl>(cmbFluxo->currentData().toInt());
    AplicaLinhaSerial(porta, linha);
}

bool TF_ConfiguracaoPorta::Configurar(QSerialPort& porta, QWidget* parent) {
    TF_ConfiguracaoPorta d(parent);
    d.Mostra(porta);
    // On cancel the function returns before Aplica, so the caller's port keeps its settings.
    if (interacao().exibirModal(d) != QDialog::Accepted) return false;
    d.Aplica(porta);
    return true;
}

}  // namespace expedicao
