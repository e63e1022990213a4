// libFuzzer target: scale frames and raw streams through the frame interpreter, the protocol of
// every scale model (generic, LIDER, TOLEDO, DIGITRON, each also without stabilisation) and their
// helpers. The first bytes choose the scale's parameters; the rest is split into frames at 0xFF.

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "devices/Balanca.h"
#include "devices/ProtocoloBalanca.h"
#include "devices/UtilBalanca.h"

using namespace expedicao;

namespace {

// Takes one byte off the front of the input, moving the caller's pointer and size together. Once
// the input runs out it yields 0 without moving, so even an empty input gives a full set of
// parameters.
int lerByte(const uint8_t*& dados, size_t& tamanho) {
    if (tamanho == 0) return 0;
    --tamanho;
    return *dados++;
}

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and libFuzzer
// reports the abort as a crash with its input.
void verifica(bool condicao) {
    if (!condicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Brazilian Portuguese writes decimals with a comma, so a number parser that followed the
    // default locale would fail the comma and point comparison further down.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return 0;
}

// The first fifteen bytes are parameters, and their order is the input format: adding or moving a
// read changes what saved corpus inputs mean. The interpreter and the protocols are built once per
// input and kept for all its frames, so sequences of frames are exercised too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    TBalanca b;
    b.setTamanhoBuffer(qint16(lerByte(dados, tamanho) % 40));
    b.setProtocoloCapturaPeso(qint16(lerByte(dados, tamanho) % 3));
    b.setFormaEnvioPeso(qint16(lerByte(dados, tamanho) % 2));
    // Taking 1 off lets the position fall before the start of the frame: byte 0 gives -1, byte 11
    // gives 10 and byte 12 gives -1 again.
    b.setPosicaoInicioIndicadorPesagem(qint16(lerByte(dados, tamanho) % 12 - 1));
    b.setPosicaoInicioPeso(qint16(lerByte(dados, tamanho) % 20 - 1));
    b.setTamanhoPeso(qint16(lerByte(dados, tamanho) % 12 - 1));
    // The cast makes the byte signed, so negative decimal counts are tried as well: 200 becomes
    // -56.
    b.setCasasDecimaisPeso(qint16(int8_t(lerByte(dados, tamanho))));
    b.setPosicaoCaracterEstabilizacao(qint16(lerByte(dados, tamanho) % 20 - 1));
    b.setCaracterPesoEstavel(QString(QChar(ushort(lerByte(dados, tamanho)))));
    b.setUtilizaEstabilizacaoBalanca(qint16(lerByte(dados, tamanho) % 2));
    b.setQuantidadeVerificacoesPeso(qint16(lerByte(dados, tamanho) % 5));
    b.setUtilizaProtocoloPrt1(lerByte(dados, tamanho) % 2 == 1);
    b.setCaracterInicioString(lerByte(dados, tamanho));
    const QChar inicio(ushort(lerByte(dados, tamanho)));
    const QChar fim(ushort(lerByte(dados, tamanho)));

    // The same layout for the model readers.
    TParametrizacaoPeriferico p;
    p.CaracterInicio = inicio.unicode();
    p.CaracterFim = fim.unicode();
    p.PosicoesInicioEstab = b.PosicaoCaracterEstabilizacao();
    p.CaracterEstab = b.CaracterPesoEstavel();
    p.PosicoesInicioPeso = b.PosicaoInicioPeso();
    p.TamanhoString = b.TamanhoPeso();
    p.NumeroDecimais = b.CasasDecimaisPeso();
    p.UtilizaEstabilizacaoBalanca = b.UtilizaEstabilizacaoBalanca();
    p.QuantidadeVerificacaoPeso = b.QuantidadeVerificacoesPeso();

    // Every model's protocol, and each of them under weighing without stabilisation.
    ProtocoloGenerico generico;
    generico.configurar(p);
    generico.interpretador().setTamanhoBuffer(b.TamanhoBuffer());
    generico.interpretador().setProtocoloCapturaPeso(b.ProtocoloCapturaPeso());
    generico.interpretador().setFormaEnvioPeso(b.FormaEnvioPeso());
    generico.interpretador().setPosicaoInicioIndicadorPesagem(b.PosicaoInicioIndicadorPesagem());
    std::vector<std::unique_ptr<ProtocoloBalanca>> modelos;
    // The order matters: the TOLEDO check below picks its protocol as modelos[1].
    for (const char* nome : {"LIDER", "TOLEDO", "DIGITRON"}) {
        p.Balanca = QString::fromLatin1(nome);
        modelos.push_back(ProtocoloDoModelo(p));
        verifica(modelos.back() != nullptr);
    }
    std::vector<ProtocoloSemEstabilizacao> semEstabilizacao;
    semEstabilizacao.emplace_back(generico);
    for (const auto& m : modelos) semEstabilizacao.emplace_back(*m);

    const QByteArray bruto(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    for (const QByteArray& parte : bruto.split(char(0xFF))) {
        // Latin-1 turns each byte into one character, so positions in the frame equal byte
        // offsets.
        const QString frame = QString::fromLatin1(parte);
        b.processarString(frame);
        verifica(std::isfinite(b.Peso()));

        const QString quadro = b.geraStringLeitura(frame);
        if (!quadro.isEmpty()) {
            verifica(quadro.size() ==
                     (b.TamanhoBuffer() > 0 ? b.TamanhoBuffer() : TBalanca::kTamanhoLeituraPadrao));
            b.processarString(quadro);
            verifica(std::isfinite(b.Peso()));
        }

        const QString peca = RetornaValor(inicio, fim, frame);
        if (!peca.isEmpty()) {
            verifica(peca.front() == inicio && peca.back() == fim);
            verifica(frame.contains(peca));
        }
        for (const auto& m : modelos) {
            const LeituraBalanca l = m->ler(frame);
            // A frame that was not read must leave a zero, unstable reading; one that was read
            // only has to give a finite weight.
            verifica(!l.lido ? l.bruto == 0 && !l.estavel : std::isfinite(l.bruto));
        }
        verifica(std::isfinite(generico.ler(frame).bruto));
        for (ProtocoloSemEstabilizacao& s : semEstabilizacao) {
            const LeituraBalanca l = s.ler(frame);
            verifica(l.estavel == l.lido && std::isfinite(l.bruto));
        }
        // A TOLEDO reading at rest never comes from a frame whose status word reports motion,
        // and a negative gross weight shown as gross keeps its sign.
        const LeituraBalanca toledo = modelos[1]->ler(frame);
        if (toledo.lido) {
            // With no start character configured (0), the search is for character 2. The access at
            // a + 2 relies on lido being true.
            const qsizetype a = frame.indexOf(p.CaracterInicio > 0 ? inicio : QChar(2));
            // The mask drops the top bit, so 0xAA counts as 0x2A. There bit 0x08 is set, so the
            // reading must not be stable, and the low two bits are 2, so the weight must not be
            // positive.
            const int swb = frame.at(a + 2).unicode() & 0x7F;
            verifica(toledo.estavel == !(swb & 0x08));
            if ((swb & 0x03) == 0x02) verifica(toledo.bruto <= 0);
        }

        // Frame numbers do not depend on the locale: "," reads as ".".
        double numero = 0;
        // Exact equality is right here, since both spellings hold the same digits. A frame that is
        // not a number carries no expectation.
        if (balanca::numeroQuadro(frame, numero)) {
            verifica(std::isfinite(numero));
            double outro = 0;
            QString ponto = frame;
            ponto.replace(QLatin1Char(','), QLatin1Char('.'));
            verifica(balanca::numeroQuadro(ponto, outro) && outro == numero);
        }
        // The results of these two calls are ignored: they run only to expose crashes, with
        // positions and sizes that may be -1.
        balanca::sinalNegativo(frame, b.PosicaoInicioPeso(), b.TamanhoPeso());
        TestaReal(frame);
        verifica(ApenasDigitos(frame).size() <= frame.size());
    }
    // UTF-8 text as well as single bytes.
    b.processarString(QString::fromUtf8(bruto));
    verifica(std::isfinite(b.Peso()));
    return 0;
}
