/*
 * Connects the station's parameters and incoming frames to the weight readings. ProtocoloDoModelo
 * picks the reader for a fixed-routine model, the generic reader passes each frame to an
 * interpreter set up by configurar, and ProtocoloSemEstabilizacao wraps another reader.
 */
#include "devices/ProtocoloBalanca.h"

namespace expedicao {

void ProtocoloGenerico::configurar(const TParametrizacaoPeriferico& p) {
    balanca_.setPosicaoCaracterEstabilizacao(qint16(p.PosicoesInicioEstab));
    balanca_.setCaracterPesoEstavel(p.CaracterEstab);
    balanca_.setPosicaoInicioPeso(qint16(p.PosicoesInicioPeso));
    balanca_.setTamanhoPeso(qint16(p.TamanhoString));
    balanca_.setCasasDecimaisPeso(qint16(p.NumeroDecimais));
    balanca_.setUtilizaEstabilizacaoBalanca(qint16(p.UtilizaEstabilizacaoBalanca));
    balanca_.setQuantidadeVerificacoesPeso(qint16(p.QuantidadeVerificacaoPeso));
}

LeituraBalanca ProtocoloGenerico::ler(const QString& quadro) {
    // The getters report the frame just processed, so this call comes first. After an unreadable
    // frame the weight may be an earlier one; check lido before using it.
    balanca_.processarString(quadro);
    LeituraBalanca l;
    l.lido = balanca_.StringProcessada();
    l.bruto = balanca_.Peso();
    l.estavel = balanca_.PesoEstavel();
    return l;
}

LeituraBalanca ProtocoloSemEstabilizacao::ler(const QString& quadro) {
    LeituraBalanca l = base_.ler(quadro);
    // An unread frame stays unstable too.
    l.estavel = l.lido;
    return l;
}

std::unique_ptr<ProtocoloBalanca> ProtocoloDoModelo(const TParametrizacaoPeriferico& p) {
    // Names match exactly, case included: "Lider" gives null, so callers must test the result.
    if (p.Balanca == QLatin1String("LIDER")) return std::make_unique<ProtocoloLider>(p);
    if (p.Balanca == QLatin1String("TOLEDO")) return std::make_unique<ProtocoloToledo>(p);
    if (p.Balanca == QLatin1String("DIGITRON")) return std::make_unique<ProtocoloDigitron>(p);
    return nullptr;
}

}  // namespace expedicao
