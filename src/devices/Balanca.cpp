#include "devices/Balanca.h"

#include <cmath>
#include <limits>

#include "devices/UtilBalanca.h"

namespace expedicao {

using balanca::copia;
using balanca::numeroQuadro;
using balanca::semPrimeiro;
using balanca::semSinal;
using balanca::sinalNegativo;

TParidadePeriferico ParidadeDoTexto(const QString& texto) {
    const QString t = texto.toUpper();
    if (t == u"NENHUM") return ppNenhum;
    if (t == u"PAR") return ppPar;
    if (t == u"\u00CDMPAR") return ppImpar;
    if (t == u"MARCA") return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString& texto, TControleFluxo atual) {
    const QString t = texto.toUpper();
    if (t == u"NENHUM") return cfNenhum;
    if (t == u"HARDWARE") return cfHardware;
    if (t == u"SOFTWARE") return cfSoftware;
    return atual;
}

namespace {

QString semQuebras(QString texto) {
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto;
}

bool digitoAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A weight or sequence field may hold digits, blanks, one "," and up to two "." (the first of
// each is dropped before the field is converted); anything else makes it unreadable.
bool campoNumerico(QString& campo) {
    campo = semPrimeiro(semPrimeiro(campo, QLatin1Char(',')), QLatin1Char('.'));
    QString verificacao = semPrimeiro(campo, QLatin1Char('.'));
    verificacao.remove(QLatin1Char(' '));
    return verificacao == ApenasDigitos(campo);
}

}  // namespace

void TBalanca::mantemAnterior() {
    FPeso = FPesoMostrado;
    FPesoEstavel = FPesoEstavelMostrado;
}

void TBalanca::processarString(const QString& stringBalanca) {
    // What an unreadable frame keeps: the weight and stability shown before it. (The bracket
    // protocol's previous weight is the one shown before the last confirmation, and a new
    // weighing number shows 0 while the previous weight still holds the last weighing's.)
    FPesoMostrado = FPeso;
    FPesoEstavelMostrado = FPesoEstavel;
    FStringProcessada = false;
    if (FTamanhoBuffer > 0 && stringBalanca.size() != FTamanhoBuffer) {
        mantemAnterior();
        return;
    }

    if (FFormaEnvioPeso == 1) {
        double sequencia = vSeqPesagemAnterior;
        if (!LerSequenciaPesagem(stringBalanca, sequencia)) {
            mantemAnterior();
            return;
        }
        if (sequencia != vSeqPesagemAnterior) {
            // A new weighing starts: its first frame only announces the number.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = sequencia;
            return;
        }
    }

    const bool colchetes = FProtocoloCapturaPeso == kProtocoloColchetes;
    if (colchetes) {
        // "[weight]" or "[Uweight]": one pair of brackets, one decimal point, "U" only in front.
        // A frame cut in two by the line lacks one of its brackets and is not read.
        if (!stringBalanca.contains(QLatin1Char('[')) || !stringBalanca.contains(QLatin1Char(']')))
            return mantemAnterior();
        QString t = semPrimeiro(semPrimeiro(stringBalanca, QLatin1Char('[')), QLatin1Char(']'));
        if (t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']'))) return mantemAnterior();
        t = semPrimeiro(t, QLatin1Char('.'));
        if (t.contains(QLatin1Char('.'))) return mantemAnterior();
        if (t.indexOf(QLatin1Char('U')) >= 1) return mantemAnterior();
        t = semPrimeiro(t, QLatin1Char('U'));
        if (t.contains(QLatin1Char('U'))) return mantemAnterior();
        FStringProcessada = true;
    }

    try {
        if (colchetes) {
            double lido = 0;
            if (!LerPesoProtocoloColchetes(stringBalanca, lido)) {
                mantemAnterior();
                FStringProcessada = false;
                return;
            }
            FPeso = lido;
            // A new value shows only once three frames in a row have carried it; until then the
            // weight shown stays, together with the stability it was shown with.
            if (FPeso == FPesoAnteriorChecagem) {
                ++QuantidadeChecagemPeso;
            } else {
                QuantidadeChecagemPeso = 0;
            }
            FPesoAnteriorChecagem = FPeso;
            if (QuantidadeChecagemPeso >= 2) {
                FStringProcessada = true;
            } else {
                FPesoEstavelAnterior = FPesoEstavel;
                FPeso = FPesoAnterior;
                FPesoEstavel = FPesoEstavelMostrado;
                FStringProcessada = false;
            }
            return;
        }

        double lido = 0;
        if (!LerPeso(stringBalanca, lido)) {
            mantemAnterior();
            return;
        }
        FPeso = lido;
        if (FPeso == FPesoAnterior) {
            ++QuantidadeVezesPesoVerificado;
        } else {
            QuantidadeVezesPesoVerificado = 0;
        }

        bool estavel = false;
        if (FFormaEnvioPeso == 1) {
            estavel = true;
        } else if (FUtilizaEstabilizacaoBalanca == 1 && !FCaracterPesoEstavel.isEmpty() &&
                   LerCaracterEstabilizacao(stringBalanca) == FCaracterPesoEstavel) {
            estavel = true;
        } else {
            estavel = FUtilizaEstabilizacaoBalanca == 0 &&
                      QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
        }
        if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0) estavel = false;
        if (FUtilizaProtocoloPrt1) estavel = true;

        FPesoEstavel = estavel;
        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = true;
    } catch (...) {
        mantemAnterior();
        FStringProcessada = false;
    }
}

QString TBalanca::geraStringLeitura(const QString& str) {
    try {
        FStringSerial.append(str);
        const qsizetype n = FTamanhoBuffer > 0 ? FTamanhoBuffer : kTamanhoLeituraPadrao;
        if (FStringSerial.size() < n) return {};

        QString resultado;
        const qsizetype inicio = FCaracterInicioString >= 0 && FCaracterInicioString <= 0xFFFF
                                     ? FStringSerial.indexOf(QChar(FCaracterInicioString))
                                     : -1;
        if (inicio >= 0) {
            if (FStringSerial.size() - (inicio + 1) < n) {
                FStringSerial.remove(0, inicio);  // keep the start character and what follows it
            } else {
                resultado = FStringSerial.mid(inicio + 1, n);
                FStringSerial.remove(0, inicio + 1 + n);
            }
        }
        if (FStringSerial.size() > 200) FStringSerial = FStringSerial.right(50);
        return resultado;
    } catch (...) {
        FStringSerial.clear();
        return {};
    }
}

QString TBalanca::LerCaracterEstabilizacao(const QString& frame) const {
    if (FPosicaoCaracterEstabilizacao < 1 || FPosicaoCaracterEstabilizacao > frame.size())
        return {};
    return frame.mid(FPosicaoCaracterEstabilizacao - 1, 1);
}

double TBalanca::FatorCasasDecimais() const { return std::pow(10.0, FCasasDecimaisPeso); }

bool TBalanca::LerPeso(const QString& frame, double& peso) const {
    const QString texto = semQuebras(frame);
    QString campo = copia(texto, FPosicaoInicioPeso, FTamanhoPeso);
    // A frame too short for the whole field was cut: its digits are not the weight.
    if (campo.size() != FTamanhoPeso) return false;
    // The sign may stand inside the field or just outside it (a field laid out after the sign).
    const bool negativo = sinalNegativo(texto, FPosicaoInicioPeso, FTamanhoPeso);
    campo = semSinal(campo);
    if (!campoNumerico(campo)) return false;
    double valor = 0;
    if (!numeroQuadro(campo, valor)) return false;
    const double resultado = valor / FatorCasasDecimais();
    if (!std::isfinite(resultado)) return false;
    peso = negativo ? -resultado : resultado;
    return true;
}

bool TBalanca::LerSequenciaPesagem(const QString& frame, double& sequencia) {
    const QString texto = semQuebras(frame);
    const QString resto = copia(texto, FPosicaoInicioIndicadorPesagem, int(texto.size()));
    const qsizetype branco = resto.indexOf(QLatin1Char(' '));
    // Without the blank that ends the number the weight field cannot be found either.
    if (branco < 0) return false;
    const qsizetype tamanho = branco + 1;
    const qsizetype posicaoPeso = qsizetype(FPosicaoInicioIndicadorPesagem) + tamanho;
    if (posicaoPeso > std::numeric_limits<qint16>::max()) return false;
    FTamanhoIndicadorPesagem = qint16(tamanho);
    FPosicaoInicioPeso = qint16(posicaoPeso);

    QString campo = copia(texto, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem);
    double valor = 0;
    if (campoNumerico(campo) && numeroQuadro(campo, valor)) {
        sequencia = valor;
    } else {
        sequencia = vSeqPesagemAnterior;
    }
    return true;
}

bool TBalanca::LerPesoProtocoloColchetes(const QString& frame, double& peso) {
    QString t = semPrimeiro(semPrimeiro(semQuebras(frame), QLatin1Char('[')), QLatin1Char(']'));
    bool estavel = !t.isEmpty() && (t.front() == QLatin1Char('-') || digitoAscii(t.front()));
    if (!t.isEmpty() && t.front() == QLatin1Char('U')) t.remove(0, 1);

    double valor = 0;
    if (!numeroQuadro(t, valor)) return false;
    if (valor == FPesoAnterior) {
        ++QuantidadeVezesPesoVerificado;
    } else {
        QuantidadeVezesPesoVerificado = 0;
    }
    if (FUtilizaEstabilizacaoBalanca == 0 &&
        QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        estavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0) estavel = false;
    FPesoEstavel = estavel;
    FPesoAnterior = FPeso;
    peso = valor;
    return true;
}

}  // namespace expedicao
