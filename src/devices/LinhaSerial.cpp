/*
 * Turns line settings from the scale's parameters or the reader's station row into Qt's serial
 * values and writes them to a port. LinhaDaBalanca and LinhaDoLeitor only build a LinhaSerial;
 * AplicaLinhaSerial is the step that touches the port, and it neither opens nor closes it.
 */
#include "devices/LinhaSerial.h"

#include <algorithm>
#include <iterator>

#include "devices/Periferico.h"

namespace expedicao {

void AplicaLinhaSerial(QSerialPort& porta, const LinhaSerial& linha) {
    if (linha.porta && !porta.isOpen()) porta.setPortName(CaminhoDispositivoSerial(*linha.porta));
    // A speed of 0, which a null column gives, is not in the table and so never reaches the port.
    if (linha.velocidade && std::find(std::begin(kVelocidadesSerial), std::end(kVelocidadesSerial),
                                      *linha.velocidade) != std::end(kVelocidadesSerial))
        porta.setBaudRate(*linha.velocidade);
    // Qt's DataBits values equal the number of bits, so after the range test 7 can be cast
    // straight to Data7.
    if (linha.bitsDados && *linha.bitsDados >= 5 && *linha.bitsDados <= 8)
        porta.setDataBits(static_cast<QSerialPort::DataBits>(*linha.bitsDados));
    if (linha.bitsParada) porta.setStopBits(*linha.bitsParada);
    if (linha.paridade) porta.setParity(*linha.paridade);
    if (linha.fluxo) porta.setFlowControl(*linha.fluxo);
}

QSerialPort::StopBits BitsParadaDoValor(double bits) {
    // Exact comparison works because 1.0 and 1.5 have exact binary forms; 1.4 would count as two
    // stop bits.
    return bits == 1.0   ? QSerialPort::OneStop
           : bits == 1.5 ? QSerialPort::OneAndHalfStop
                         : QSerialPort::TwoStop;
}

QSerialPort::Parity ParidadeSerial(TParidadePeriferico paridade) {
    switch (paridade) {
        case ppNenhum:
            return QSerialPort::NoParity;
        case ppPar:
            return QSerialPort::EvenParity;
        case ppImpar:
            return QSerialPort::OddParity;
        case ppMarca:
            return QSerialPort::MarkParity;
        default:
            return QSerialPort::SpaceParity;
    }
}

QSerialPort::FlowControl FluxoSerial(TControleFluxo fluxo) {
    switch (fluxo) {
        case cfHardware:
            return QSerialPort::HardwareControl;
        case cfSoftware:
            return QSerialPort::SoftwareControl;
        default:
            return QSerialPort::NoFlowControl;
    }
}

LinhaSerial LinhaDaBalanca(const TParametrizacaoPeriferico& p) {
    LinhaSerial l;
    l.porta = p.PortaComunicacao;
    l.velocidade = p.BitsSegundos;
    l.bitsDados = p.BitsDados;
    l.bitsParada = BitsParadaDoValor(p.BitsParada);
    l.paridade = ParidadeSerial(p.Paridade);
    l.fluxo = FluxoSerial(p.ControleFluxo);
    return l;
}

LinhaSerial LinhaDoLeitor(const QVariant& porta, const QVariant& velocidade,
                          const QVariant& bitsDados, const QVariant& bitsParada,
                          const QVariant& paridade, const QVariant& fluxo) {
    auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    LinhaSerial l;
    l.porta = texto(porta);
    // Null or non-numeric text becomes 0 here and for the data bits, and AplicaLinhaSerial ignores
    // both zeros.
    l.velocidade = velocidade.toInt();
    l.bitsDados = bitsDados.toInt();
    l.bitsParada = BitsParadaDoValor(bitsParada.isNull() ? 0 : bitsParada.toDouble());
    l.paridade = ParidadeSerial(ParidadeDoTexto(texto(paridade)));
    // An unknown text: the sentinel comes back, and the port keeps its flow control.
    const QString f = texto(fluxo);
    // The text is read with two different fallbacks to tell an unknown text from a real "Nenhum".
    // "Nenhum" gives cfNenhum both times and is applied; "abc" gives cfNenhum and then cfHardware,
    // so `fluxo` stays unset.
    const TControleFluxo lido = ControleFluxoDoTexto(f, cfNenhum);
    if (lido != cfNenhum || ControleFluxoDoTexto(f, cfHardware) == cfNenhum)
        l.fluxo = FluxoSerial(lido);
    return l;
}

}  // namespace expedicao
