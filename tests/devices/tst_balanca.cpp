// The scale frame interpreter and its text helpers: frames as scales send them, malformed
// frames, signs wherever the weight field is laid out, the bracket protocol, frame assembly from
// a raw stream and the configured texts; the protocol classes of the models (generic, LIDER,
// DIGITRON, TOLEDO, without stabilisation).

#include <QRandomGenerator>
#include <QtTest>

#include "devices/Balanca.h"
#include "devices/ProtocoloBalanca.h"
#include "devices/UtilBalanca.h"

using namespace expedicao;

namespace {

// The pt_BR locale writes decimals with a comma and groups thousands with a point, so tests under
// this default show whether the frame readers depend on the station's settings. Tests that switch
// the default put this one back before they end.
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

// A scale that sends "<stability><6-digit weight>\r\n", stable when the first character is "E".
void configuraGenerica(TBalanca& b, qint16 decimais) {
    // Positions in a frame count from 1. In "E001234" the stability character is at 1 and the
    // weight field covers 2 to 7.
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(decimais);
    // With 1 here the stability character decides whether the weight is at rest. estabilidade()
    // overrides this with 0 to have repeated readings counted instead.
    b.setUtilizaEstabilizacaoBalanca(1);
}

// No position, size or number of decimals is set: the brackets delimit the weight and the text
// between them carries its own decimal mark.
void configuraColchetes(TBalanca& b) {
    b.setProtocoloCapturaPeso(TBalanca::kProtocoloColchetes);
    b.setUtilizaEstabilizacaoBalanca(1);
}

// Random Latin-1 text without any digit: no field of it can hold a weight.
QString lixo(QRandomGenerator& gerador, int tamanho) {
    QString texto;
    for (int i = 0; i < tamanho; ++i) {
        QChar c(ushort(gerador.bounded(256)));
        // Digits become NUL instead of being dropped, so the text keeps the requested length.
        // Brackets, signs, blanks and control codes such as 2 can still turn up, which lets the
        // junk imitate the structure of a frame without carrying a number.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QChar(0);
        texto.append(c);
    }
    return texto;
}

// A TOLEDO continuous frame: STX, the three status words, weight and tare digits, the end.
QString toledo(char swa, char swb, char swc, const char* peso, const char* tara = "000000",
               char fim = '\r') {
    // Starting from a QByteArray makes each + append; adding the chars to one another first would
    // sum their codes. fromLatin1 maps every byte to one character, so a status word with its high
    // bit set, such as 0xB0, reaches the parser unchanged. With default arguments the frame has 1
    // + 3 + 6 + 6 + 1 = 17 characters.
    return QString::fromLatin1(QByteArray(1, '\x02') + swa + swb + swc + peso + tara + fim);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row with a TBalanca or protocol of its own, so
// no weight or count carries over from one row to the next.
class TstBalanca : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the readers start under a locale where the point is not
    // the decimal mark.
    void initTestCase() { QLocale::setDefault(kBrasil); }

    // The frames of a row go in order to one scale, and the result is checked after the last. Rows
    // that expect a rejection send a good frame of 1.000 first: a result of 1.0 then proves the
    // old weight was kept, which a fresh scale's zero could not show.
    void lerPeso_data() {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<int>("tamanhoBuffer");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("processada");

        const QString base = QStringLiteral("E001000\r\n");  // 1.000 with 3 decimals
        QTest::newRow("3 casas") << 3 << 0 << QStringList{"E001234\r\n"} << 1.234 << true;
        QTest::newRow("0 casas") << 0 << 0 << QStringList{"E001234\r\n"} << 1234.0 << true;
        QTest::newRow("brancos à esquerda") << 3 << 0 << QStringList{"E  1234"} << 1.234 << true;
        // The field "12.345" loses its point and becomes 12345, and the 3 configured decimals then
        // give 12.345.
        QTest::newRow("primeiro ponto descartado")
            << 3 << 0 << QStringList{"E12.345"} << 12.345 << true;
        // The configured decimals place the mark, not the comma in the frame: "1,2345" becomes
        // 12345 and then 12.345, not 1.2345.
        QTest::newRow("vírgula descartada") << 3 << 0 << QStringList{"E1,2345"} << 12.345 << true;
        QTest::newRow("letra mantém o anterior")
            << 3 << 0 << QStringList{base, "E00A234\r\n"} << 1.0 << false;
        QTest::newRow("sinal de menos no campo")
            << 3 << 0 << QStringList{base, "E-01234\r\n"} << -1.234 << true;
        QTest::newRow("sinal no meio mantém o anterior")
            << 3 << 0 << QStringList{base, "E012-34\r\n"} << 1.0 << false;
        // One mark is dropped from the field; the second stays and makes the rest unreadable.
        QTest::newRow("duas vírgulas mantêm o anterior")
            << 3 << 0 << QStringList{base, "E1,2,34"} << 1.0 << false;
        QTest::newRow("branco no meio mantém o anterior")
            << 3 << 0 << QStringList{base, "E12 345"} << 1.0 << false;
        QTest::newRow("campo vazio mantém o anterior")
            << 3 << 0 << QStringList{base, "E"} << 1.0 << false;
        // The six characters from position 2 are "0043" plus CR and LF. Reading just the digits
        // would show 0.043, a plausible but false weight, so the whole frame is refused.
        QTest::newRow("quadro cortado mantém o anterior")
            << 3 << 0 << QStringList{base, "E0043\r\n"} << 1.0 << false;
        // "E002000" plus CR has 8 characters against the configured 9, so it is refused although
        // its weight field is complete. With a buffer size of 0, as in the rows above, frames of 7
        // and of 9 characters are both accepted.
        QTest::newRow("tamanho diferente do buffer")
            << 3 << 9 << QStringList{base, "E002000\r"} << 1.0 << false;
        QTest::newRow("tamanho igual ao buffer")
            << 3 << 9 << QStringList{base, "E002000\r\n"} << 2.0 << true;
    }
    void lerPeso() {
        QFETCH(int, decimais);
        QFETCH(int, tamanhoBuffer);
        QFETCH(QStringList, frames);
        QFETCH(double, peso);
        QFETCH(bool, processada);

        TBalanca b;
        configuraGenerica(b, qint16(decimais));
        b.setTamanhoBuffer(qint16(tamanhoBuffer));
        for (const QString& f : frames) b.processarString(f);
        // QCOMPARE compares doubles with a relative tolerance, so a weight obtained by scaling the
        // digits need not match the decimal literal to the last bit.
        QCOMPARE(b.Peso(), peso);
        QCOMPARE(b.StringProcessada(), processada);
    }

    void sinalForaDoCampo_data() {
        // The weight field laid out after the scale's sign, with blanks between, or before a
        // trailing sign: the weight is still negative.
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<double>("peso");
        // The field at 3 holds "01234"; the minus at position 2 lies outside it and still has to
        // be applied.
        QTest::newRow("sinal antes do campo") << "E-01234" << 3 << 5 << -1.234;
        QTest::newRow("brancos entre o sinal e o campo") << "E-  1234" << 5 << 4 << -1.234;
        // Here the field ends at position 6 and the minus follows at 7, so the search for a sign
        // also has to look past the field.
        QTest::newRow("sinal depois do campo") << "E01234-" << 2 << 5 << -1.234;
        QTest::newRow("sinal de mais") << "E+01234" << 3 << 5 << 1.234;
        QTest::newRow("zero negativo é zero") << "E-00000" << 3 << 5 << 0.0;
    }
    void sinalForaDoCampo() {
        QFETCH(QString, frame);
        QFETCH(int, posicao);
        QFETCH(int, tamanho);
        TBalanca b;
        configuraGenerica(b, 3);
        b.setPosicaoInicioPeso(qint16(posicao));
        b.setTamanhoPeso(qint16(tamanho));
        b.processarString(frame);
        QVERIFY(b.StringProcessada());
        // QTEST compares with the column of that name in the current row, which is why "peso" is
        // not fetched above.
        QTEST(b.Peso(), "peso");
    }

    // Unlike the weight field of the generic scale, this text carries its own decimal mark. Point
    // and comma both serve as one, but a number may hold one mark at most.
    void numeroDoQuadro_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("lido");
        QTest::addColumn<double>("valor");
        QTest::newRow("ponto") << "012.345" << true << 12.345;
        QTest::newRow("vírgula") << "012,345" << true << 12.345;
        QTest::newRow("brancos e sinal") << "  -1.5 " << true << -1.5;
        QTest::newRow("mais") << "+7" << true << 7.0;
        // With two marks there is no telling which is the decimal one, so the text is refused
        // instead of being read as 1234.5.
        QTest::newRow("separador de milhar") << "1.234,5" << false << 0.0;
        QTest::newRow("expoente") << "1e3" << false << 0.0;
        QTest::newRow("só a marca") << "." << false << 0.0;
        QTest::newRow("vazio") << "" << false << 0.0;
        QTest::newRow("branco no meio") << "12 345" << false << 0.0;
        // These are Arabic-Indic digits, which Unicode also classes as decimal digits. Here a
        // number is made of the ASCII digits 0 to 9.
        QTest::newRow("outros dígitos") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
    }
    void numeroDoQuadro() {
        QFETCH(QString, texto);
        QFETCH(bool, lido);
        QFETCH(double, valor);
        // The same under the station's locale and the C one.
        for (const QLocale& local : {kBrasil, QLocale::c()}) {
            QLocale::setDefault(local);
            double v = 0;
            // For a refused text just the return value matters; what is left in v is not checked.
            QCOMPARE(balanca::numeroQuadro(texto, v), lido);
            if (lido) QCOMPARE(v, valor);
        }
        QLocale::setDefault(kBrasil);
    }

    void quadroToledo_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("lido");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<bool>("estavel");
        // SWA '-': 3 decimals; SWB '0': kg, gross, at rest; SWC ' '.
        QTest::newRow("em repouso") << toledo('-', '0', ' ', "012345") << true << 12.345 << true;
        // The SWB rows change single bits of '0' (0x30): '8' (0x38) sets the motion bit, '2'
        // (0x32) the negative one, '1' (0x31) the net one, '4' (0x34) out of range and 'p' (0x70)
        // not zeroed. A blank (0x20) clears the kilogram bit and so means pounds.
        QTest::newRow("em movimento") << toledo('-', '8', ' ', "012345") << true << 12.345 << false;
        QTest::newRow("negativo") << toledo('-', '2', ' ', "012345") << true << -12.345 << true;
        // The frame carries the net weight, while bruto is the gross one, so the tare is added
        // back: 12.345 + 0.500 = 12.845. Both fields use the decimals given by SWA.
        QTest::newRow("líquido mais a tara")
            << toledo('-', '1', ' ', "012345", "000500") << true << 12.845 << true;
        // The low three bits of SWA place the decimal point: '-' (0x2D) gives 5 for three
        // decimals, '+' (0x2B) 3 for one and '*' (0x2A) 2 for none. Below that the digits are
        // multiplied: '!' (0x21) gives 1 for times 10, and a blank (0x20) gives 0 for times 100.
        QTest::newRow("uma casa") << toledo('+', '0', ' ', "012345") << true << 1234.5 << true;
        QTest::newRow("sem casas") << toledo('*', '0', ' ', "012345") << true << 12345.0 << true;
        QTest::newRow("um zero depois")
            << toledo('!', '0', ' ', "012345") << true << 123450.0 << true;
        QTest::newRow("dois zeros depois")
            << toledo(' ', '0', ' ', "012345") << true << 1234500.0 << true;
        // Blanks ahead of the digits stand for suppressed zeros. A blank between digits makes the
        // field unreadable, as a later row shows.
        QTest::newRow("zeros como brancos")
            << toledo('-', '0', ' ', "  2345") << true << 2.345 << true;
        // 0xB0 is '0' (0x30) with bit 7 set. The status has to be judged without that bit, or a
        // line that sends parity in it would have its frames refused.
        QTest::newRow("bit de paridade")
            << toledo('-', char(0xB0), ' ', "012345") << true << 12.345 << true;
        // A character after the CR does not spoil the frame, so a scale with its checksum turned
        // on is read like any other.
        QTest::newRow("soma de conferência depois do CR")
            << toledo('-', '0', ' ', "012345") + QChar(0x1C) << true << 12.345 << true;
        // From here on the digits are mostly good, but the status says they are not a usable
        // weight in kilograms. Such a frame counts as unread, with weight 0 and not stable,
        // instead of being converted or passed on with a doubt.
        QTest::newRow("fora da faixa") << toledo('-', '4', ' ', "012345") << false << 0.0 << false;
        QTest::newRow("não zerada") << toledo('-', 'p', ' ', "012345") << false << 0.0 << false;
        QTest::newRow("libras") << toledo('-', ' ', ' ', "012345") << false << 0.0 << false;
        QTest::newRow("gramas") << toledo('-', '0', '!', "012345") << false << 0.0 << false;
        QTest::newRow("mostrador expandido")
            << toledo('-', '0', '0', "012345") << false << 0.0 << false;
        // 'm' (0x6D) is '-' (0x2D) with bit 6 set. The decimals would still decode, but a wrong
        // fixed bit shows that this is not a status word.
        QTest::newRow("bit fixo de SWA")
            << toledo('m', '0', ' ', "012345") << false << 0.0 << false;
        QTest::newRow("letra no peso") << toledo('-', '0', ' ', "01A345") << false << 0.0 << false;
        QTest::newRow("branco no meio") << toledo('-', '0', ' ', "01 345") << false << 0.0 << false;
        // The weight digits are complete and just the tare is two short. The frame is still
        // refused, since its layout is fixed.
        QTest::newRow("quadro cortado")
            << toledo('-', '0', ' ', "012345", "0000") << false << 0.0 << false;
        QTest::newRow("fim errado")
            << toledo('-', '0', ' ', "012345", "000000", '\x03') << false << 0.0 << false;
    }
    void quadroToledo() {
        QFETCH(QString, frame);
        TParametrizacaoPeriferico p;
        // Start and end are given as character codes: 2 is STX and 13 is CR, the two ends that
        // toledo() puts on a frame.
        p.CaracterInicio = 2;
        p.CaracterFim = 13;
        // What installers configured for the old reading: neither is used.
        p.CaracterEstab = QStringLiteral("0");
        p.CaracterOsc = QStringLiteral("8");
        // One decimal would turn 012345 into 1234.5. Rows that expect 12.345 therefore prove that
        // the scaling comes from SWA and not from this parameter.
        p.NumeroDecimais = 1;
        p.Balanca = QStringLiteral("TOLEDO");
        const auto protocolo = ProtocoloDoModelo(p);
        // ProtocoloDoModelo returns an empty pointer when a model has no protocol of its own, so
        // this stops the test before the dereference below.
        QVERIFY(protocolo);
        const LeituraBalanca l = protocolo->ler(frame);
        QTEST(l.lido, "lido");
        QTEST(l.bruto, "bruto");
        QTEST(l.estavel, "estavel");
    }

    // LIDER sends its decimal mark inside the weight field, so "012.345" takes 7 characters.
    // DIGITRON sends digits whose decimals are configured: "018420" with 3 decimals is 18.42.
    void quadroLiderEDigitron_data() {
        QTest::addColumn<bool>("lider");
        QTest::addColumn<QString>("estab");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("lido");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<bool>("estavel");
        // Stability at position 2, weight field at 3 (7 characters for LIDER, 6 for DIGITRON).
        QTest::newRow("LIDER") << true << "E"
                               << "\x02"
                                  "E012.345\x03"
                               << true << 12.345 << true;
        // This literal needs no split because "I" is not a hexadecimal digit. Where "E" follows,
        // the literal is cut in two, as the compiler would otherwise take "E" and the digits after
        // it as part of the \x02 escape.
        QTest::newRow("LIDER, vírgula") << true << "E"
                                        << "\x02I012,345\x03" << true << 12.345 << false;
        // The text holds the tail of one frame and two whole ones. The last complete frame counts,
        // being the newest: -2.5 at rest, not the 1.000 in motion before it.
        QTest::newRow("LIDER, o último pedaço") << true << "E"
                                                << "x\x03\x02I001.000\x03\x02"
                                                   "E-02.500\x03"
                                                << true << -2.5 << true;
        QTest::newRow("LIDER, letra") << true << "E"
                                      << "\x02"
                                         "E01A.345\x03"
                                      << false << 0.0 << false;
        QTest::newRow("DIGITRON") << false << "E"
                                  << "\x02"
                                     "E018420\x03"
                                  << true << 18.42 << true;
        // The mark takes one of the six places, leaving five digits, and the result is the same
        // 18.42 as without it.
        QTest::newRow("DIGITRON, marca decimal") << false << "E"
                                                 << "\x02"
                                                    "E18.420\x03"
                                                 << true << 18.42 << true;
        // The stability character counts only at its position, never among the digits.
        QTest::newRow("DIGITRON, estabilidade '0' só na posição")
            << false << "0"
            << "\x02X018420\x03" << true << 18.42 << false;
        QTest::newRow("DIGITRON, sinal") << false << "E"
                                         << "\x02"
                                            "E-18420\x03"
                                         << true << -18.42 << true;
        QTest::newRow("DIGITRON, letra") << false << "E"
                                         << "\x02"
                                            "E01A420\x03"
                                         << false << 0.0 << false;
        // There are four digits before the end character, so the six-character field would run
        // into it. The frame is refused instead of being read as 0.184.
        QTest::newRow("DIGITRON, cortado") << false << "E"
                                           << "\x02"
                                              "E0184\x03"
                                           << false << 0.0 << false;
    }
    void quadroLiderEDigitron() {
        QFETCH(bool, lider);
        QFETCH(QString, estab);
        QFETCH(QString, frame);
        TParametrizacaoPeriferico p;
        p.CaracterInicio = 2;
        p.CaracterFim = 3;
        // Positions count the start character as 1, so stability is at 2 and the weight begins at
        // 3. TBalanca in the earlier tests works on frames without that character, where the same
        // items sit at 1 and 2.
        p.PosicoesInicioEstab = 2;
        p.CaracterEstab = estab;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = lider ? 7 : 6;
        p.NumeroDecimais = 3;
        p.Balanca = lider ? QStringLiteral("LIDER") : QStringLiteral("DIGITRON");
        const auto protocolo = ProtocoloDoModelo(p);
        QVERIFY(protocolo);
        const LeituraBalanca l = protocolo->ler(frame);
        QTEST(l.lido, "lido");
        QTEST(l.bruto, "bruto");
        QTEST(l.estavel, "estavel");
    }

    // Each model's protocol from the scale's parameters, alone and under weighing without
    // stabilisation (where a weight read counts as at rest, and an unreadable frame stays unread).
    void protocolos_data() {
        // One set of parameters serves every model here, apart from the end character. TOLEDO
        // frames ignore the configured positions, as their layout is fixed.
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("lido");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<bool>("estavel");
        // Stability "E" at 2, weight at 3 (7 characters, 3 decimals for the generic and DIGITRON).
        QTest::newRow("genérica estável") << "GENERICA"
                                          << "\x02"
                                             "E0012345\x03"
                                          << true << 12.345 << true;
        QTest::newRow("genérica em movimento") << "GENERICA"
                                               << "\x02M0012345\x03" << true << 12.345 << false;
        QTest::newRow("genérica ilegível") << "GENERICA"
                                           << "\x02M00X2345\x03" << false << 0.0 << false;
        QTest::newRow("LIDER em movimento") << "LIDER"
                                            << "\x02M012.345\x03" << true << 12.345 << false;
        // The weight field is complete, but without the end character the frame may still be
        // arriving, so it is not read.
        QTest::newRow("LIDER sem fim") << "LIDER"
                                       << "\x02"
                                          "E012.345"
                                       << false << 0.0 << false;
        QTest::newRow("DIGITRON em movimento") << "DIGITRON"
                                               << "\x02M0012345\x03" << true << 12.345 << false;
        QTest::newRow("TOLEDO em movimento")
            << "TOLEDO" << toledo('-', '8', ' ', "012345") << true << 12.345 << false;
        QTest::newRow("TOLEDO fora de faixa")
            << "TOLEDO" << toledo('-', '4', ' ', "012345") << false << 0.0 << false;
    }
    void protocolos() {
        QFETCH(QString, modelo);
        QFETCH(QString, frame);
        QFETCH(bool, lido);
        QFETCH(double, bruto);
        QFETCH(bool, estavel);
        TParametrizacaoPeriferico p;
        p.Balanca = modelo;
        p.CaracterInicio = 2;
        // TOLEDO frames end in CR (13), the others in ETX (3).
        p.CaracterFim = modelo == QLatin1String("TOLEDO") ? 13 : 3;
        p.PosicoesInicioEstab = 2;
        p.CaracterEstab = QStringLiteral("E");
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 7;
        p.NumeroDecimais = 3;
        p.UtilizaEstabilizacaoBalanca = 1;
        ProtocoloGenerico generico;
        generico.configurar(p);
        const std::unique_ptr<ProtocoloBalanca> doModelo = ProtocoloDoModelo(p);
        // The conditional evaluates just the chosen side, so the empty pointer that GENERICA gets
        // from ProtocoloDoModelo is never dereferenced. Both kinds are then used through the same
        // base interface.
        ProtocoloBalanca& base = modelo == QLatin1String("GENERICA") ? generico : *doModelo;
        QCOMPARE(!doModelo, modelo == QLatin1String("GENERICA"));

        const LeituraBalanca l = base.ler(frame);
        QCOMPARE(l.lido, lido);
        // An unread frame must also leave the weight at 0, so that a caller who forgets to test
        // lido does not pick up half-read digits.
        QCOMPARE(l.bruto, bruto);
        if (lido) QCOMPARE(l.estavel, estavel);

        ProtocoloSemEstabilizacao semEstabilizacao(base);
        const LeituraBalanca s = semEstabilizacao.ler(frame);
        QCOMPARE(s.lido, lido);
        // The expected stability is lido itself: a frame in motion becomes stable under this
        // wrapper, while an unreadable one must not.
        QCOMPARE(s.estavel, lido);
        if (lido) QCOMPARE(s.bruto, bruto);
    }

    // "E" stable, "-" unstable, one letter per frame.
    void estabilidade_data() {
        QTest::addColumn<int>("verificacoes");
        QTest::addColumn<int>("usaCaracter");
        QTest::addColumn<bool>("prt1");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("estaveis");

        const QString p1 = QStringLiteral("M001000");
        const QString p2 = QStringLiteral("M002000");
        const QString ruim = QStringLiteral("M00X000");
        // The first reading gives the value to compare with and the next three confirm it, so with
        // 3 checks the fourth equal frame is the first stable one.
        QTest::newRow("3 verificações: quatro leituras iguais")
            << 3 << 0 << false << QStringList{p1, p1, p1, p1, p1} << "---EE";
        // The first 2.000 interrupts the count at two repetitions of 1.000 and becomes the new
        // reference. Three more equal frames are needed, which makes the seventh the first stable
        // one.
        QTest::newRow("leitura diferente zera a contagem")
            << 3 << 0 << false << QStringList{p1, p1, p1, p2, p2, p2, p2} << "------E";
        QTest::newRow("0 verificações: nunca estável")
            << 0 << 0 << false << QStringList{p1, p1, p1, p1, p1, p1} << "------";
        // Unreadable frames neither add to the count nor reset it. The sixth frame is the third
        // reading of 1.000 and the seventh the fourth, which completes the 3 checks.
        QTest::newRow("quadro ilegível não conta como repetição")
            << 3 << 0 << false << QStringList{p1, p1, ruim, ruim, ruim, p1, p1} << "------E";
        QTest::newRow("caractere de estabilidade")
            << 0 << 1 << false << QStringList{"E001000", "M001000", "E001000"} << "E-E";
        // The second frame has "M" at the stability position, but its weight cannot be read, so
        // neither weight nor stability changes. The third is readable, and its "M" takes effect.
        QTest::newRow("quadro ilegível mantém a estabilidade")
            << 0 << 1 << false << QStringList{"E001000", "M00X000", "M001000"} << "EE-";
        QTest::newRow("protocolo Prt1 força estável")
            << 0 << 0 << true << QStringList{p1, p2} << "EE";
    }
    void estabilidade() {
        QFETCH(int, verificacoes);
        QFETCH(int, usaCaracter);
        QFETCH(bool, prt1);
        QFETCH(QStringList, frames);
        QFETCH(QString, estaveis);

        TBalanca b;
        configuraGenerica(b, 3);
        // Replaces the 1 set by configuraGenerica, so that the rows with 0 test the counting of
        // equal readings.
        b.setUtilizaEstabilizacaoBalanca(qint16(usaCaracter));
        b.setQuantidadeVerificacoesPeso(qint16(verificacoes));
        b.setUtilizaProtocoloPrt1(prt1);
        QString obtido;
        for (const QString& f : frames) {
            b.processarString(f);
            obtido.append(b.PesoEstavel() ? QLatin1Char('E') : QLatin1Char('-'));
        }
        QCOMPARE(obtido, estaveis);
    }

    // Frames "<sequence> <weight>": the first frame of a new number announces the weighing.
    void sequenciaPesagem() {
        // The weight position is deliberately not set: in this mode it is worked out from each
        // frame, by finding the blank after the sequence number.
        TBalanca b;
        b.setFormaEnvioPeso(1);
        b.setPosicaoInicioIndicadorPesagem(1);
        b.setTamanhoPeso(6);
        b.setCasasDecimaisPeso(3);
        b.setUtilizaEstabilizacaoBalanca(1);

        struct Passo {
            const char* frame;
            double peso;
            bool estavel;
            bool processada;
            double sequencia;
        };
        // The steps depend on their order, as one scale receives them all. In the third step "001"
        // is the same number as "0001", so the weight is shown at once. "0002" is new and resets
        // it to 0, and its second frame brings 2.0. Refused frames keep the weight of the step
        // before.
        const Passo passos[] = {
            {"0001 001234\r\n", 0.0, true, true, 1},    // new number: weight 0, stable
            {"0001 001234\r\n", 1.234, true, true, 1},  // same number: the weight, always stable
            {"001 001500", 1.5, true, true, 1},         // the number's length follows the blank
            {"0002 002000", 0.0, true, true, 2},       {"0002 002000", 2.0, true, true, 2},
            {"0002002500", 2.0, true, false, 2},  // no blank: the weight cannot be found
            {"00A2 003000", 3.0, true, true, 2},  // unreadable number: the current one
            {"0002 0-3000", 3.0, true, false, 2},
        };
        for (const Passo& p : passos) {
            b.processarString(QString::fromLatin1(p.frame));
            QCOMPARE(b.Peso(), p.peso);
            QCOMPARE(b.PesoEstavel(), p.estavel);
            QCOMPARE(b.StringProcessada(), p.processada);
            QCOMPARE(b.vSeqPesagemAnterior, p.sequencia);
        }
        // The number's length includes the blank: "0002 " has 5 characters, and starting at 1 it
        // puts the weight at 6. The shorter "001 " had given 4 and 5, so this also shows that the
        // layout is worked out again for later frames.
        QCOMPARE(b.TamanhoIndicadorPesagem(), qint16(5));
        QCOMPARE(b.PosicaoInicioPeso(), qint16(6));
    }

    // Each frame is sent three times, as the double check needs before a value shows.
    void protocoloColchetes_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("estavel");
        QTest::addColumn<bool>("processada");

        QTest::newRow("estável") << "[12.345]\r\n" << 12.345 << true << true;
        QTest::newRow("instável") << "[U12.345]" << 12.345 << false << true;
        QTest::newRow("negativo") << "[-1.500]" << -1.5 << true << true;
        // The blank stands where "U" would, so the number is still read, but the frame does not
        // get the benefit of being stable.
        QTest::newRow("branco à frente não é estável") << "[ 12.345]" << 12.345 << false << true;
        // From this row on the frames are malformed. A new scale shows 0 and not stable, so
        // repeating them three times must leave exactly that: repetition does not make a bad frame
        // count.
        QTest::newRow("dois colchetes de abertura") << "[[12.345]" << 0.0 << false << false;
        QTest::newRow("dois pontos") << "[12.3.45]" << 0.0 << false << false;
        QTest::newRow("U no meio") << "[12U345]" << 0.0 << false << false;
        QTest::newRow("dois U") << "[UU12.3]" << 0.0 << false << false;
        QTest::newRow("não numérico") << "[-abc]" << 0.0 << false << false;
        QTest::newRow("vazio") << "[]" << 0.0 << false << false;
        QTest::newRow("sem o fechamento") << "[12.3" << 0.0 << false << false;
        QTest::newRow("sem a abertura") << "45]" << 0.0 << false << false;
    }
    void protocoloColchetes() {
        QFETCH(QString, frame);
        QFETCH(double, peso);
        QFETCH(bool, estavel);
        QFETCH(bool, processada);

        TBalanca b;
        configuraColchetes(b);
        // Three equal frames are the fewest that let a value show, as
        // protocoloColchetesDuplaChecagem follows step by step.
        for (int i = 0; i < 3; ++i) b.processarString(frame);
        QCOMPARE(b.Peso(), peso);
        QCOMPARE(b.PesoEstavel(), estavel);
        QCOMPARE(b.StringProcessada(), processada);
    }

    void protocoloColchetesDuplaChecagem() {
        TBalanca b;
        configuraColchetes(b);
        // Sends one frame and checks the state after it. A failed QCOMPARE returns from the lambda
        // alone, so the frames that follow are still sent and checked.
        const auto envia = [&b](const char* frame, double peso, bool estavel, bool processada) {
            b.processarString(QString::fromLatin1(frame));
            QCOMPARE(b.Peso(), peso);
            QCOMPARE(b.PesoEstavel(), estavel);
            QCOMPARE(b.StringProcessada(), processada);
        };
        envia("[U10.000]", 0.0, false, false);
        envia("[U10.000]", 0.0, false, false);
        envia("[U10.000]", 10.0, false, true);
        // A new stable value is not yet confirmed: the unstable 10 stays, still unstable, so
        // that it can never be taken for a stable weight.
        envia("[12.000]", 10.0, false, false);
        envia("[12.000]", 10.0, false, false);
        // The third equal frame confirms the value, and weight and stability change together. From
        // then on further equal frames count as processed at once.
        envia("[12.000]", 12.0, true, true);
        envia("[12.000]", 12.0, true, true);
        // A flicker restarts the count.
        envia("[12.500]", 12.0, true, false);
        // 12.000 is already the weight shown, but the 12.500 in between broke the run, so it has
        // to come three times again before a frame counts as processed. Meanwhile the weight stays
        // stable, because the 12 on show was confirmed as such.
        envia("[12.000]", 12.0, true, false);
        envia("[12.000]", 12.0, true, false);
        envia("[12.000]", 12.0, true, true);
        envia("[1.2.0]", 12.0, true, false);
    }

    void protocoloColchetesPontoDecimal() {
        QLocale::setDefault(QLocale::c());
        TBalanca b;
        configuraColchetes(b);
        for (int i = 0; i < 3; ++i) b.processarString(QStringLiteral("[7.25]"));
        // The locale goes back before the comparison, since a failed QCOMPARE leaves the function
        // and would leave the C locale in force for the tests after it.
        QLocale::setDefault(kBrasil);
        QCOMPARE(b.Peso(), 7.25);
    }

    // Each part is what one read of the port might deliver, and the expected list has one entry
    // per call: an empty text while no frame is complete, or a single frame without its start
    // character.
    void geraStringLeitura_data() {
        QTest::addColumn<int>("tamanhoBuffer");
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QStringList>("quadros");

        const QString stx(QChar(2));
        // With its CR, LF and final character this text has 25 characters, the length used when
        // the buffer size is 0. The row delivers 23, then 1, then 1, so the frame must appear with
        // the last part and not one character earlier.
        const QString q25 = QStringLiteral("E001234 kg  T000000 kg\r\n\x03");
        QTest::newRow("25 caracteres: espera o quadro inteiro")
            << 0 << QStringList{stx + q25.left(23), q25.mid(23, 1), q25.mid(24)}
            << QStringList{"", "", q25};
        // The text before the first start is dropped. After that a start character is plain data
        // until the frame is full: the five characters are "1", "2", "c", the start character and
        // "3". Resynchronising on it would lose a frame whose data holds that code.
        QTest::newRow("lixo antes do início")
            << 5 << QStringList{"ab" + stx + "12", "c" + stx, "345" + stx}
            << QStringList{"", "", "12c" + stx + "3"};
        QTest::newRow("lixo descartado enquanto o quadro não está completo")
            << 5 << QStringList{"abc" + stx + "12", "345"} << QStringList{"", "12345"};
        // A call hands out one frame at most. The second stays in the buffer and comes out on the
        // next call, even though that call brings no new data.
        QTest::newRow("dois quadros de uma vez")
            << 3 << QStringList{stx + "abc" + stx + "def", ""} << QStringList{"abc", "def"};
        QTest::newRow("sem caractere de início")
            << 3 << QStringList{"abcdef", "ghi"} << QStringList{"", ""};
    }
    void geraStringLeitura() {
        QFETCH(int, tamanhoBuffer);
        QFETCH(QStringList, partes);
        QFETCH(QStringList, quadros);

        TBalanca b;
        b.setTamanhoBuffer(qint16(tamanhoBuffer));
        b.setCaracterInicioString(2);
        QStringList obtidos;
        for (const QString& p : partes) obtidos << b.geraStringLeitura(p);
        QCOMPARE(obtidos, quadros);
    }

    // RetornaValor returns the last complete piece with both delimiters included, or an empty text
    // when there is none.
    void retornaValor_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("duas peças: a segunda") << "[001][002]"
                                               << "[002]";
        QTest::newRow("fim antes do início é pulado") << "x]y[12]z"
                                                      << "[12]";
        QTest::newRow("peça incompleta no fim") << "[12][3"
                                                << "[12]";
        // A second start inside an open piece does not begin a new one: the piece runs from the
        // first "[" to the "]".
        QTest::newRow("início repetido") << "[a[b]"
                                         << "[a[b]";
        QTest::newRow("só o fim") << "12]"
                                  << "";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void retornaValor() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(RetornaValor(QLatin1Char('['), QLatin1Char(']'), texto), esperado);
    }

    // This check follows the default locale, unlike balanca::numeroQuadro, which gives the same
    // answer under any.
    void testaReal_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("real");
        const QLocale c = QLocale::c();
        QTest::newRow("vírgula no Brasil") << kBrasil << "12,5" << true;
        // In Brazil the point is the thousands separator. Taking it as one would turn "12.5" into
        // 125, so texts with grouping are refused altogether.
        QTest::newRow("ponto no Brasil") << kBrasil << "12.5" << false;
        QTest::newRow("milhar no Brasil") << kBrasil << "1.234,5" << false;
        QTest::newRow("ponto em C") << c << "12.5" << true;
        QTest::newRow("brancos em volta") << kBrasil << "  -3 " << true;
        // An exponent is accepted here, while numeroQuadro refuses the same "1e3".
        QTest::newRow("expoente") << c << "1e3" << true;
        QTest::newRow("vazio") << kBrasil << "" << false;
        QTest::newRow("só brancos") << kBrasil << "   " << false;
        QTest::newRow("letra") << kBrasil << "12a" << false;
        // Texts that floating-point conversions commonly accept as special values are refused, as
        // they are no number a user could mean.
        QTest::newRow("nan") << c << "nan" << false;
        QTest::newRow("inf") << c << "inf" << false;
        // Blanks around the number are tolerated, but other white space such as a tab is not.
        QTest::newRow("tabulação") << c << "12\t" << false;
    }
    void testaReal() {
        QFETCH(QLocale, local);
        QFETCH(QString, texto);
        QFETCH(bool, real);
        QLocale::setDefault(local);
        const bool obtido = TestaReal(texto);
        // Restored before the comparison, so that a failing row cannot leave its locale to the
        // next ones.
        QLocale::setDefault(kBrasil);
        QCOMPARE(obtido, real);
    }

    void textos() {
        // The Arabic-Indic three (U+0663) is dropped along with letters, signs and blanks: just
        // the ASCII digits are kept, in their order.
        QCOMPARE(ApenasDigitos(QStringLiteral("a1-2 \u0663 3.")), QStringLiteral("123"));
        // An empty replacement deletes the character wherever it occurs, and the next check shows
        // that a replacement may be longer than what it replaces.
        QCOMPARE(SubstituiCaractere(QStringLiteral("1.234.567"), QLatin1Char('.'), QString()),
                 QStringLiteral("1234567"));
        QCOMPARE(
            SubstituiCaractere(QStringLiteral("a;b;c"), QLatin1Char(';'), QStringLiteral("--")),
            QStringLiteral("a--b--c"));
    }

    // Case is ignored, accented letters included, but the accent itself counts. A text that is not
    // recognised falls back to ppEspaco, so "impar" without its accent gives space parity and not
    // odd.
    void paridade_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("paridade");
        QTest::newRow("NENHUM") << "NENHUM" << int(ppNenhum);
        QTest::newRow("par") << "par" << int(ppPar);
        QTest::newRow("ímpar minúsculo") << "ímpar" << int(ppImpar);
        QTest::newRow("ÍMPAR") << "ÍMPAR" << int(ppImpar);
        QTest::newRow("impar sem acento") << "impar" << int(ppEspaco);
        QTest::newRow("Marca") << "Marca" << int(ppMarca);
        QTest::newRow("espaço") << "espaço" << int(ppEspaco);
        QTest::newRow("nulo") << QString() << int(ppEspaco);
    }
    void paridade() {
        QFETCH(QString, texto);
        QFETCH(int, paridade);
        QCOMPARE(int(ParidadeDoTexto(texto)), paridade);
    }

    void controleFluxo() {
        // The optional second argument is the answer for a text that is not recognised. A
        // recognised one wins over it, even "Nenhum" over cfSoftware. Without the argument the
        // fallback is cfNenhum.
        QCOMPARE(ControleFluxoDoTexto(QStringLiteral("hardware")), cfHardware);
        QCOMPARE(ControleFluxoDoTexto(QStringLiteral("Software"), cfHardware), cfSoftware);
        QCOMPARE(ControleFluxoDoTexto(QStringLiteral("Nenhum"), cfSoftware), cfNenhum);
        QCOMPARE(ControleFluxoDoTexto(QStringLiteral("XON/XOFF"), cfHardware), cfHardware);
        QCOMPARE(ControleFluxoDoTexto(QString()), cfNenhum);
    }

    // Whatever arrives, nothing crashes and no weight appears that a frame did not carry.
    void robustez_data() {
        // Each row sets up one way of reading, gives it a valid weight of 4.321 and then feeds it
        // unusable input, which must change neither the weight nor its stability.
        QTest::addColumn<int>("tipo");
        QTest::newRow("genérica") << 0;
        QTest::newRow("genérica com tamanho de buffer") << 1;
        QTest::newRow("colchetes") << 2;
        QTest::newRow("sequência de pesagem") << 3;
    }
    void robustez() {
        QFETCH(int, tipo);
        TBalanca b;
        QString valido;
        switch (tipo) {
            case 0:
            case 1:
                configuraGenerica(b, 3);
                // Stability comes from counting here, with one repetition enough. The weight is
                // therefore stable before the junk arrives, and a junk frame that reset the count
                // or the flag would be noticed.
                b.setUtilizaEstabilizacaoBalanca(0);
                b.setQuantidadeVerificacoesPeso(1);
                // Nine is the exact length of the valid frame with CR and LF, so in this row most
                // of the junk fails on its length before its content matters.
                if (tipo == 1) b.setTamanhoBuffer(9);
                valido = QStringLiteral("E004321\r\n");
                break;
            case 2:
                configuraColchetes(b);
                valido = QStringLiteral("[4.321]");
                break;
            default:
                b.setFormaEnvioPeso(1);
                b.setPosicaoInicioIndicadorPesagem(1);
                b.setTamanhoPeso(6);
                b.setCasasDecimaisPeso(3);
                valido = QStringLiteral("07 004321");
                break;
        }
        // Three times is enough for every row: the brackets need three equal frames, the sequence
        // mode shows the weight from the second on, and the counted stability needs two.
        for (int i = 0; i < 3; ++i) b.processarString(valido);
        QCOMPARE(b.Peso(), 4.321);
        const bool estavel = b.PesoEstavel();

        // A fixed seed per row repeats the same junk in every run, so a failure can be reproduced.
        QRandomGenerator gerador(20261215u + quint32(tipo));
        // The fixed entries are edge cases that random text would seldom hit: empty input, NULs,
        // the two halves of the valid frame, a very long text, brackets without a number, and a
        // sequence number with no weight after it.
        QStringList entradas{QString(),
                             QString(40, QChar(0)),
                             valido.left(valido.size() / 2),
                             valido.mid(valido.size() / 2),
                             QString(10000, QLatin1Char('x')),
                             QStringLiteral("[]"),
                             QStringLiteral("[U]"),
                             QStringLiteral("[-]"),
                             QStringLiteral("[.]"),
                             QStringLiteral("E-,.  \r\n"),
                             QStringLiteral("07 ")};
        QStringList lixos;
        // Lengths run from 0 to 47, since the upper bound is exclusive. That makes some 70,000
        // characters in all, of which about 1 in 256 has code 2 and can start a frame in the
        // stream check below.
        for (int i = 0; i < 3000; ++i) lixos << lixo(gerador, int(gerador.bounded(0, 48)));
        entradas << lixos;
        for (const QString& e : entradas) {
            b.processarString(e);
            QCOMPARE(b.Peso(), 4.321);
            QCOMPARE(b.PesoEstavel(), estavel);
            // Keeping the weight is not enough: the flag must also tell the caller that this frame
            // brought no new reading.
            QVERIFY(!b.StringProcessada());
        }

        // The same bytes as a raw stream: every frame it assembles is just as unreadable.
        TBalanca montador;
        // With no buffer size set, the assembler cuts frames of the default length, which is
        // compared below.
        montador.setCaracterInicioString(2);
        int quadros = 0;
        for (const QString& e : lixos) {
            const QString quadro = montador.geraStringLeitura(e);
            // Empty means that no frame is complete yet; the part just given is kept for the
            // following calls where it belongs to an open frame.
            if (quadro.isEmpty()) continue;
            ++quadros;
            QCOMPARE(quadro.size(), TBalanca::kTamanhoLeituraPadrao);
            b.processarString(quadro);
            QCOMPARE(b.Peso(), 4.321);
        }
        // Without this the loop could pass by never assembling a frame, and the checks inside it
        // would prove nothing.
        QVERIFY(quadros > 0);
        // After 10 000 characters without a start the stream still assembles the next frame.
        montador.geraStringLeitura(QString(10000, QLatin1Char('y')));
        // The start character and 25 more complete a frame in one call, and none of the "y" text
        // before it may leak into the result.
        QCOMPARE(montador.geraStringLeitura(QChar(2) + QString(25, QLatin1Char('z'))),
                 QString(25, QLatin1Char('z')));
    }
};

// Supplies main(), which creates the application object and runs the slots. The class is declared
// in a .cpp with Q_OBJECT, so its moc file has to be included after it, as the next line does.
QTEST_MAIN(TstBalanca)
#include "tst_balanca.moc"
