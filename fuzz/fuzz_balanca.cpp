// libFuzzer target: scale frames and raw streams through the frame interpreter and its helpers.
// The first bytes choose the scale's parameters; the rest is split into frames at 0xFF.

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "devices/Balanca.h"
#include "devices/UtilBalanca.h"

using namespace expedicao;

namespace {

int lerByte(const uint8_t*& dados, size_t& tamanho) {
    if (tamanho == 0) return 0;
    --tamanho;
    return *dados++;
}

void verifica(bool condicao) {
    if (!condicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    TBalanca b;
    b.setTamanhoBuffer(qint16(lerByte(dados, tamanho) % 40));
    b.setProtocoloCapturaPeso(qint16(lerByte(dados, tamanho) % 3));
    b.setFormaEnvioPeso(qint16(lerByte(dados, tamanho) % 2));
    b.setPosicaoInicioIndicadorPesagem(qint16(lerByte(dados, tamanho) % 12 - 1));
    b.setPosicaoInicioPeso(qint16(lerByte(dados, tamanho) % 20 - 1));
    b.setTamanhoPeso(qint16(lerByte(dados, tamanho) % 12 - 1));
    b.setCasasDecimaisPeso(qint16(int8_t(lerByte(dados, tamanho))));
    b.setPosicaoCaracterEstabilizacao(qint16(lerByte(dados, tamanho) % 20 - 1));
    b.setCaracterPesoEstavel(QString(QChar(ushort(lerByte(dados, tamanho)))));
    b.setUtilizaEstabilizacaoBalanca(qint16(lerByte(dados, tamanho) % 2));
    b.setQuantidadeVerificacoesPeso(qint16(lerByte(dados, tamanho) % 5));
    b.setUtilizaProtocoloPrt1(lerByte(dados, tamanho) % 2 == 1);
    b.setCaracterInicioString(lerByte(dados, tamanho));
    const QChar inicio(ushort(lerByte(dados, tamanho)));
    const QChar fim(ushort(lerByte(dados, tamanho)));

    const QByteArray bruto(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    for (const QByteArray& parte : bruto.split(char(0xFF))) {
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
        TestaReal(frame);
        verifica(ApenasDigitos(frame).size() <= frame.size());
    }
    // UTF-8 text as well as single bytes.
    b.processarString(QString::fromUtf8(bruto));
    verifica(std::isfinite(b.Peso()));
    return 0;
}
