// The shipping message window driven on the real window (offscreen): texts, options, results,
// keys, status bars; and the alert's beep on a serial reader through a pseudo-terminal.

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "base/Interacao.h"
#include "base/janelas/TF_Erro.h"
#include "db/DbError.h"
#include "detail/janelas/DetalheEtiqueta.h"
#include "loads/PerguntasExpedicao.h"
#include "loads/janelas/MensagemExpedicao.h"
#include "modulo/Modulo.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using Variante = TF_MensagemExpedicaoNovo::Variante;

namespace {

// Runs `acao` on the message window as soon as it is on screen (the operations show it modally,
// so the test acts from the event loop of the modal run).
void aoExibir(std::function<void(TF_MensagemExpedicaoNovo&)> acao) {
    // The timer lives on the heap because this function returns before it fires. Call aoExibir
    // before the operation under test: that call blocks in its own event loop until the window
    // closes, and only there can the timer tick.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The timer and the action are captured by value, since both must outlive this call. What the
    // action itself captures by reference stays valid because the test function is still blocked
    // in the modal call when it runs.
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* janela = qobject_cast<TF_MensagemExpedicaoNovo*>(w);
            if (!janela || !janela->isVisible()) continue;
            // Stopped before the action runs, because simulated input may process events and a
            // second tick would act on the window twice. deleteLater is needed because the lambda
            // runs inside this timer's own signal, and deleting it here would destroy the code
            // being executed.
            timer->stop();
            timer->deleteLater();
            // Becomes null if the action ends up destroying the window, so the check after it does
            // not touch a dead object.
            QPointer<TF_MensagemExpedicaoNovo> vigiada(janela);
            acao(*janela);
            // A failed check leaves the lambda early: never leave the modal run hanging.
            if (vigiada && vigiada->isVisible()) vigiada->close();
            return;
        }
    });
    timer->start();
}

// Brings the results of the static operations to int, so one data table can drive them all.
// `opcao` reaches only Limite and Peso; for the other variants its value in the table has no
// effect.
int executa(Variante v, bool opcao) {
    switch (v) {
        case Variante::Limite:
            return TF_MensagemExpedicaoNovo::PerguntaLimite(opcao);
        case Variante::Encerrar:
            return TF_MensagemExpedicaoNovo::PerguntaEncerrar();
        case Variante::Troca:
            return TF_MensagemExpedicaoNovo::PerguntaTroca();
        case Variante::Liberacao:
            return TF_MensagemExpedicaoNovo::PerguntaLiberacao();
        case Variante::Peso:
            return TF_MensagemExpedicaoNovo::PerguntaPeso(opcao);
        case Variante::Diferenca:
            return TF_MensagemExpedicaoNovo::PerguntaDiferenca();
        case Variante::CargaMaxima:
            return TF_MensagemExpedicaoNovo::PerguntaCargaMaxima();
        case Variante::ImportaArquivo:
            return TF_MensagemExpedicaoNovo::PerguntaImportaArquivo();
        // A plain message has no result to return, so it leaves the switch and yields -99, which
        // no row of the tables expects.
        case Variante::Mensagem:
            break;
    }
    return -99;
}

// The options of the current variant, in the order in which the window holds them. isVisible is
// false while the window itself is hidden, so the list is only useful from inside aoExibir.
QList<QPushButton*> botoesVisiveis(TF_MensagemExpedicaoNovo& j) {
    QList<QPushButton*> r;
    for (QPushButton* b : j.Botoes.value(int(j.variante)))
        if (b->isVisible()) r << b;
    return r;
}

// Finds an option by its tag instead of its text. Returns null when the option is missing or
// hidden. An unset property also converts to 0, so tag 0 would match a button without a tag.
QPushButton* botaoComTag(TF_MensagemExpedicaoNovo& j, int tag) {
    for (QPushButton* b : botoesVisiveis(j))
        if (b->property("tag").toInt() == tag) return b;
    return nullptr;
}

QStringList textos(const QList<QPushButton*>& botoes) {
    QStringList t;
    for (QPushButton* b : botoes) t << b->text();
    return t;
}

// Reads the first QLabel found under the current variant's panel, so that label has to be the one
// carrying the question.
QString textoPainel(TF_MensagemExpedicaoNovo& j) {
    return j.Paineis.value(int(j.variante))->findChild<QLabel*>()->text();
}

// The details' extension point, as the shipping detail window will provide it.
struct FonteTeste : FonteMensagemExpedicao {
    // The last code the window asked about, compared in barrasDeStatus with the code given in the
    // message context.
    QString codigoPedido;
    int detalhesAbertos = 0;
    // Answers the same reading whatever the code, so the expected bar texts can be written as
    // constants.
    std::optional<DadosLeitura> DadosProdutoLeitura(const QString& codigo) override {
        codigoPedido = codigo;
        return DadosLeitura{QStringLiteral("123"), QStringLiteral("Picanha"),
                            QStringLiteral("12,345"), QStringLiteral("03/02/2026")};
    }
    void AbrirDetalheEtiqueta(QWidget*) override { ++detalhesAbertos; }
};

// A pseudo-terminal standing in for the serial reader: the module writes to the slave side
// through QSerialPort; the test reads what the reader would receive on the master side.
class LeitorPty {
public:
    // If the pseudo-terminal cannot be created, the constructor returns with `porta` still closed;
    // alertaNoLeitor checks isOpen for this reason.
    LeitorPty() {
        int escravo = -1;
        if (openpty(&mestre_, &escravo, nullptr, nullptr, nullptr) != 0) return;
        termios t{};
        tcgetattr(escravo, &t);
        // Raw mode turns off echo and output processing, so the bytes read on the master side are
        // exactly those the module wrote.
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        nome_ = QString::fromLocal8Bit(ttyname(escravo));
        // Non-blocking, because recebido reads until nothing is left: on an empty terminal a
        // blocking read would hang the test.
        fcntl(mestre_, F_SETFL, fcntl(mestre_, F_GETFL) | O_NONBLOCK);
        porta.setPortName(nome_);
        // The port opens the slave by name before the local descriptor is closed, so the slave
        // side is never left without an open end, a state in which reads on the master can fail.
        porta.open(QIODevice::ReadWrite);
        ::close(escravo);
    }
    ~LeitorPty() {
        // The port closes while the master still exists; closing the master first would hang up
        // the terminal under an open port.
        porta.close();
        if (mestre_ >= 0) ::close(mestre_);
    }
    // Drains what has arrived and returns everything received since construction, not just the new
    // bytes. That lets a retrying check call it repeatedly: if two bytes arrive first and three
    // later, the second call returns all five. The loop ends on zero as well as on the error that
    // an empty non-blocking terminal gives.
    QByteArray recebido() {
        char buf[256];
        ssize_t n;
        while ((n = ::read(mestre_, buf, sizeof buf)) > 0) recebido_.append(buf, n);
        return recebido_;
    }
    QSerialPort porta;

private:
    int mestre_ = -1;
    QString nome_;
    QByteArray recebido_;
};

}  // namespace

class TstMensagem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The expected bar texts use Brazilian separators, such as 1.234,500 for 1234.5, so they
        // must not depend on the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // No sound file: the alert falls back to the system beep.
        qputenv("EXPEDICAO_CONFIG", QByteArray("/nonexistent/expedicao.ini"));
    }
    // Runs after every test function and every data row. The source and the reader port belong to
    // the test that registered them and are gone by now, so both registrations are cleared before
    // the next test can reach them.
    void cleanup() {
        definirFonteMensagem(nullptr);
        DefineLeitorAlerta(QString(), 0, nullptr);
    }
    void cleanupTestCase() { Modulo::instancia().LibExit(); }

    // Each variant: caption, height, panel text, options in order and the initial focus.
    void variantes_data() {
        QTest::addColumn<int>("variante");
        // In Limite this switches the text between weight and quantity and keeps the same three
        // options. In Peso it keeps the text and adds the option to refuse the product and finish.
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("altura");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("opcoes");
        // Texts are compared exactly, so the trailing spaces, the space before a question mark and
        // the spelling in these rows are part of what is checked.
        const QString naoContinua = QStringLiteral("Não aceita o produto e Continua ?");
        const QString naoEncerra = QStringLiteral("Não aceita o produto e Encerra ?");
        QTest::newRow("limite de peso")
            << int(Variante::Limite) << true << 2 << 320
            << QStringLiteral("O peso desse produto ultrapassou o limite máximo! \nOpções :")
            << QStringList{naoContinua, naoEncerra, QStringLiteral("Aceita o produto e Encerra ?")};
        QTest::newRow("limite de quantidade")
            << int(Variante::Limite) << false << 2 << 320
            << QStringLiteral("A quantidade desse produto ultrapassou o limite máximo! \nOpções :")
            << QStringList{naoContinua, naoEncerra, QStringLiteral("Aceita o produto e Encerra ?")};
        QTest::newRow("mínimo atingido")
            << int(Variante::Encerrar) << false << 3 << 250
            << QStringLiteral("O peso desse produto atingiu o limite mínimo ! ")
            << QStringList{QStringLiteral("Deseja Continuar ?"),
                           QStringLiteral("Deseja Encerrar ?")};
        QTest::newRow("troca") << int(Variante::Troca) << false << 4 << 280
                               << QStringLiteral("Este produto não pertence a este Pedido !")
                               << QStringList{
                                      QStringLiteral("Deseja Cancelar ?"),
                                      QStringLiteral("Deseja substituir este produto por outro ?")};
        QTest::newRow("liberação")
            << int(Variante::Liberacao) << false << 5 << 280
            << QStringLiteral("A quantidade total desse produto já foi atingida !")
            << QStringList{QStringLiteral("Deseja Cancelar ?"),
                           QStringLiteral("Deseja liberar expedição deste produto ?")};
        QTest::newRow("peso com encerra")
            << int(Variante::Peso) << true << 6 << 320
            << QStringLiteral("Peso menor que o mínimo ou maior que o máximo permitido! ")
            << QStringList{naoContinua, naoEncerra,
                           QStringLiteral("Aceita o produto e Continua ?")};
        // One option fewer than the row above, yet the same height: the window does not shrink
        // when the option is hidden.
        QTest::newRow("peso sem encerra")
            << int(Variante::Peso) << false << 6 << 320
            << QStringLiteral("Peso menor que o mínimo ou maior que o máximo permitido! ")
            << QStringList{naoContinua, QStringLiteral("Aceita o produto e Continua ?")};
        QTest::newRow("diferença")
            << int(Variante::Diferenca) << false << 7 << 240
            << QStringLiteral("O produto lido na etiqueta é diferente do informado")
            << QStringList{QStringLiteral("Retorna")};
        QTest::newRow("carga máxima")
            << int(Variante::CargaMaxima) << false << 8 << 320
            << QStringLiteral("Peso da carga atingiu a Capacidade do veículo")
            << QStringList{QStringLiteral("Voltar"), QStringLiteral("Liberar carga")};
        // Shares ID 8 and the height of 320 with the maximum load question, so the ID alone does
        // not tell the two variants apart.
        QTest::newRow("importação") << int(Variante::ImportaArquivo) << false << 8 << 320
                                    << QStringLiteral("O Arquivo importado possue erros !")
                                    << QStringList{QStringLiteral("Exibir relatório de erros ?"),
                                                   QStringLiteral("Cancelar operação ?")};
    }
    void variantes() {
        QFETCH(int, variante);
        QFETCH(bool, opcao);
        QFETCH(int, id);
        QFETCH(int, altura);
        QFETCH(QString, texto);
        QFETCH(QStringList, opcoes);
        // Set inside the action and checked after the operation, so the test fails if the
        // operation returns without ever showing a window.
        bool visto = false;
        aoExibir([&](TF_MensagemExpedicaoNovo& j) {
            visto = true;
            QCOMPARE(j.windowTitle(), QStringLiteral("Mensagem"));
            QCOMPARE(j.ID, id);
            QCOMPARE(j.height(), altura);
            // PanelMsg belongs to the plain message and must stay hidden in a question.
            QVERIFY(!j.PanelMsg->isVisible());
            QCOMPARE(textoPainel(j), texto);
            QCOMPARE(textos(botoesVisiveis(j)), opcoes);
            // The first option has the focus.
            QCOMPARE(j.focusWidget(), botoesVisiveis(j).first());
            // Ends the modal run; without it executa would not return. If a check above fails, it
            // leaves only this lambda and aoExibir does the closing.
            j.close();
        });
        executa(Variante(variante), opcao);
        QVERIFY(visto);
    }

    // The result of every operation for the button pressed, Enter, and the close box.
    void resultados_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<QString>(
            "acao");  // "tag N", "enter", "enter N" (focus tag N), "fechar", "esc"
        QTest::addColumn<int>("esperado");
        // The tag of a button is not the result. In Limite tags 1, 2 and 3 give 0, 1 and 2, while
        // in Peso tag 3 gives 3, so accepting and finishing differs from accepting and continuing.
        const int lim = int(Variante::Limite), pes = int(Variante::Peso);
        QTest::newRow("limite: não aceita e continua") << lim << true << "tag 1" << 0;
        QTest::newRow("limite: não aceita e encerra") << lim << true << "tag 2" << 1;
        QTest::newRow("limite: aceita e encerra") << lim << false << "tag 3" << 2;
        QTest::newRow("limite: fechada") << lim << true << "fechar" << 0;
        // Enter presses the focused option. With the initial focus on the first one, tag 1, the
        // result is 0, the same as closing the window.
        QTest::newRow("limite: Enter no foco inicial") << lim << true << "enter" << 0;
        QTest::newRow("limite: Enter em aceita") << lim << true << "enter 3" << 2;
        // Tags start at 0 in Encerrar, Troca, Liberacao and Diferenca, and at 1 in the other
        // questions.
        QTest::newRow("encerrar: continuar") << int(Variante::Encerrar) << false << "tag 0" << 0;
        QTest::newRow("encerrar: encerrar") << int(Variante::Encerrar) << false << "tag 1" << 1;
        QTest::newRow("encerrar: Enter em encerrar")
            << int(Variante::Encerrar) << false << "enter 1" << 1;
        QTest::newRow("troca: substituir") << int(Variante::Troca) << false << "tag 1" << 1;
        QTest::newRow("troca: cancelar") << int(Variante::Troca) << false << "tag 0" << 0;
        QTest::newRow("troca: Enter") << int(Variante::Troca) << false << "enter" << 0;
        QTest::newRow("liberação: liberar") << int(Variante::Liberacao) << false << "tag 1" << 1;
        QTest::newRow("liberação: Esc") << int(Variante::Liberacao) << false << "esc" << 0;
        QTest::newRow("peso: não aceita e continua") << pes << true << "tag 1" << 0;
        QTest::newRow("peso: não aceita e encerra") << pes << true << "tag 2" << 1;
        QTest::newRow("peso: aceita e continua") << pes << false << "tag 3" << 3;
        QTest::newRow("peso: fechada") << pes << true << "fechar" << 0;
        QTest::newRow("diferença: retorna") << int(Variante::Diferenca) << false << "tag 0" << 0;
        QTest::newRow("carga máxima: liberar")
            << int(Variante::CargaMaxima) << false << "tag 2" << 3;
        QTest::newRow("carga máxima: voltar")
            << int(Variante::CargaMaxima) << false << "tag 1" << 0;
        QTest::newRow("carga máxima: Enter") << int(Variante::CargaMaxima) << false << "enter" << 0;
        // The order is unlike the other questions: the first option gives 3 and the second,
        // cancel, gives 1.
        QTest::newRow("importação: relatório")
            << int(Variante::ImportaArquivo) << false << "tag 1" << 3;
        QTest::newRow("importação: cancelar")
            << int(Variante::ImportaArquivo) << false << "tag 2" << 1;
        // Closing gives 0 and not the 1 of the cancel button, so a caller can tell the two apart.
        QTest::newRow("importação: fechada")
            << int(Variante::ImportaArquivo) << false << "fechar" << 0;
    }
    void resultados() {
        QFETCH(int, variante);
        QFETCH(bool, opcao);
        QFETCH(QString, acao);
        QFETCH(int, esperado);
        // "enter 3" splits into "enter" and "3", while a bare "enter" has one part and keeps the
        // initial focus. Hence the size check before the second part is read.
        const QStringList partes = acao.split(QLatin1Char(' '));
        aoExibir([&](TF_MensagemExpedicaoNovo& j) {
            if (partes[0] == QLatin1String("tag")) {
                QPushButton* b = botaoComTag(j, partes[1].toInt());
                // A missing button leaves only the lambda. aoExibir then closes the window and the
                // failure is already recorded, instead of a click on a null pointer.
                QVERIFY(b);
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (partes[0] == QLatin1String("enter")) {
                if (partes.size() > 1) botaoComTag(j, partes[1].toInt())->setFocus();
                // The key goes to the window's focus child, which Qt reports even when the window
                // is not the active one, so the test does not depend on window activation.
                QTest::keyClick(j.focusWidget(), Qt::Key_Return);
            } else if (partes[0] == QLatin1String("esc")) {
                QTest::keyClick(j.focusWidget(), Qt::Key_Escape);
            } else {
                j.close();
            }
        });
        QCOMPARE(executa(Variante(variante), opcao), esperado);
        // The window is released once it closes.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TF_MensagemExpedicaoNovo*>(w));
    }

    void mensagem_data() {
        // Chooses where the text goes: the panel caption when false, LabelMsg when true. The other
        // one must stay empty. Either the label or the details panel raises the height from 180 to
        // 250.
        QTest::addColumn<bool>("etiqueta");
        QTest::addColumn<bool>("detalhes");
        QTest::addColumn<int>("altura");
        QTest::newRow("no título do painel") << false << false << 180;
        QTest::newRow("com detalhes") << false << true << 250;
        QTest::newRow("no rótulo") << true << false << 250;
    }
    void mensagem() {
        QFETCH(bool, etiqueta);
        QFETCH(bool, detalhes);
        QFETCH(int, altura);
        FonteTeste fonte;
        definirFonteMensagem(&fonte);
        const QString texto = QStringLiteral("Etiqueta já expedida !");
        bool fechou = false;
        aoExibir([&](TF_MensagemExpedicaoNovo& j) {
            QCOMPARE(j.ID, 1);
            QCOMPARE(j.height(), altura);
            QCOMPARE(j.PanelMsgCaption->text(), etiqueta ? QString() : texto);
            QCOMPARE(j.LabelMsg->text(), etiqueta ? texto : QString());
            QLabel* visivel = etiqueta ? j.LabelMsg : j.PanelMsgCaption;
            QCOMPARE(visivel->font().pointSize(), 26);
            QCOMPARE(j.PanelDetalhes->isVisible(), detalhes);
            QCOMPARE(j.BtnDetalhes->text(), QStringLiteral("&Detalhes"));
            // The focus starts on the panel and not on the details button, so Enter closes the
            // message instead of opening the details.
            QCOMPARE(j.focusWidget(), j.PanelMsg);
            if (detalhes) {
                // The click must reach the registered source and leave the message open. The focus
                // then returns to the panel before Enter is sent to it.
                QTest::mouseClick(j.BtnDetalhes, Qt::LeftButton);
                QVERIFY(j.isVisible());
                j.PanelMsg->setFocus();
            }
            QTest::keyClick(j.PanelMsg, Qt::Key_Return);
            // Read before aoExibir closes any window still open, so true can only mean that Enter
            // closed it. A failed check above leaves it false.
            fechou = !j.isVisible();
        });
        TF_MensagemExpedicaoNovo::MostraMensagem(texto, 26, etiqueta, detalhes);
        QVERIFY(fechou);
        QCOMPARE(fonte.detalhesAbertos, detalhes ? 1 : 0);
    }

    // The status bars show the message context with its number format, and the product bar what
    // the detail window decodes from the code.
    void barrasDeStatus() {
        FonteTeste fonte;
        definirFonteMensagem(&fonte);
        // The numbers are the quantities ordered, shipped, minimum and maximum, in that order. The
        // format groups thousands and keeps three decimals, so 1234.5 shows as 1.234,500 and 0.25
        // as 0,250.
        DefineContextoMensagem(QStringLiteral("0123456789"), QStringLiteral(",0.000"), 1234.5, 10,
                               0.25, 2000);
        // Built directly and never shown: the bars can be filled without a modal run, once
        // PreparaPergunta has set the variant.
        TF_MensagemExpedicaoNovo j;
        j.PreparaPergunta(Variante::Limite, true);
        j.MostraDadosLeitura();
        QStringList quantidade, produto;
        for (QLabel* l : j.PaineisQuantidade) quantidade << l->text();
        for (QLabel* l : j.PaineisProduto) produto << l->text();
        QCOMPARE(quantidade, (QStringList{QStringLiteral(" Quantia Pedida : 1.234,500"),
                                          QStringLiteral(" Quantia Expedida : 10,000"),
                                          QStringLiteral(" Quantia Mínima : 0,250"),
                                          QStringLiteral(" Quantia Máxima : 2.000,000")}));
        QCOMPARE(fonte.codigoPedido, QStringLiteral("0123456789"));
        QCOMPARE(
            produto,
            (QStringList{QStringLiteral(" Código : 123"), QStringLiteral(" Produto : Picanha"),
                         QStringLiteral(" Peso : 12,345"), QStringLiteral(" Data : 03/02/2026")}));

        // The same window is filled again to show that old values are replaced. The format "0" has
        // neither grouping nor decimals, so 1234.5 rounds to 1235. With no source registered, the
        // product labels keep their captions and lose their values.
        DefineContextoMensagem(QString(), QStringLiteral("0"), 1234.5, 3, 0, 0);
        definirFonteMensagem(nullptr);
        j.MostraDadosLeitura();
        QCOMPARE(j.PaineisQuantidade[0]->text(), QStringLiteral(" Quantia Pedida : 1235"));
        QCOMPARE(j.PaineisProduto[1]->text(), QStringLiteral(" Produto : "));
    }

    // The product bar's read failing (here: no database at all) never takes the message or the
    // question from the operator: the error goes to the error window, the bar stays empty.
    void barraDeProdutoQueFalhaNaoImpedeAMensagem() {
        Modulo::instancia().carregar();
        // From its construction on, windows opened through the interaction are recorded in
        // `janelas`, so the error window does not block the test.
        InteracaoRoteirizada roteiro;
        struct FonteQueFalha : FonteMensagemExpedicao {
            std::optional<DadosLeitura> DadosProdutoLeitura(const QString&) override {
                throw db::DbError(
                    QStringLiteral("ERROR:  relation \"vorta_pcp.lote_entrada\" does not exist"),
                    QStringLiteral("42P01"));
            }
            void AbrirDetalheEtiqueta(QWidget*) override {}
        } fonte;
        definirFonteMensagem(&fonte);
        const QString texto =
            QStringLiteral("Este produto já foi expedido no Pedido: 1, Romaneio: 2!");
        QString produto;
        bool visto = false;
        aoExibir([&](TF_MensagemExpedicaoNovo& j) {
            visto = true;
            QCOMPARE(j.PanelMsgCaption->text(), texto);
            // Copied while the window is open, since its labels cannot be read after the operation
            // returns.
            produto = j.PaineisProduto[1]->text();
            j.close();
        });
        TF_MensagemExpedicaoNovo::MostraMensagem(texto, 12, false, false);
        QVERIFY(visto);
        QCOMPARE(produto, QStringLiteral(" Produto : "));
        // This entry is the error window, not the message: the label details test below records
        // the same name without showing a message.
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
        QVERIFY(Modulo::instancia().erro()->sMensagemTecnica.contains(QStringLiteral("42P01")));

        // Tag 1 is the option to release. The question has to return the operator's choice even
        // though its product bar fails again, which adds the second recorded window.
        aoExibir([](TF_MensagemExpedicaoNovo& j) {
            QTest::mouseClick(botaoComTag(j, 1), Qt::LeftButton);
        });
        QVERIFY(TF_MensagemExpedicaoNovo::PerguntaLiberacao());
        QCOMPARE(roteiro.janelas.size(), 2);
    }

    // Choosing a date of the label details reads its boxes: an error there goes to the error
    // window instead of escaping through Qt's event loop.
    void detalheEtiquetaEscolhaDeDataProtegida() {
        Modulo::instancia().carregar();
        InteracaoRoteirizada roteiro;
        TF_MensagemExpedicaoNovoDetalheEtiqueta j;
        j.Filtro.sequencialProduto = 10;
        j.Filtro.codigoEmpresa = 1;
        j.Filtro.dataBase = QDate::currentDate();
        // The row selected in the grid is matched by position, so ModeloData gets one row per
        // entry of Datas, in the same order.
        j.Datas = {{QDate(2026, 1, 5), 3, 30.0}, {QDate(2026, 1, 6), 1, 10.0}};
        for (const EtiquetasData& d : std::as_const(j.Datas))
            j.ModeloData->appendRow(
                new QStandardItem(d.data.toString(QStringLiteral("dd/MM/yyyy"))));
        // Changing the current row is what triggers the reading of the boxes. It fails here, so
        // exactly one error window is recorded and the label model stays empty.
        j.GridData->setCurrentIndex(j.ModeloData->index(1, 0));
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
        QCOMPARE(j.ModeloEtiqueta->rowCount(), 0);
    }

    // BEL reaches the reader five times, one write each, only for a serial reader whose feedback
    // option is 1 and whose port is open.
    void alertaNoLeitor_data() {
        QTest::addColumn<QString>("tipoLeitor");
        QTest::addColumn<int>("feedBack");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<int>("bips");
        // The only row that meets all three conditions. Each row after it changes a single one, so
        // a failure points to the condition that is not respected.
        QTest::newRow("serial com retorno") << "S" << 1 << true << 5;
        QTest::newRow("serial sem retorno") << "S" << 0 << true << 0;
        QTest::newRow("outra opção de retorno") << "S" << 2 << true << 0;
        QTest::newRow("leitor de teclado") << "T" << 1 << true << 0;
        QTest::newRow("porta fechada") << "S" << 1 << false << 0;
    }
    void alertaNoLeitor() {
        QFETCH(QString, tipoLeitor);
        QFETCH(int, feedBack);
        QFETCH(bool, aberta);
        QFETCH(int, bips);
        LeitorPty leitor;
        QVERIFY(leitor.porta.isOpen());
        if (!aberta) leitor.porta.close();
        TF_MensagemExpedicaoNovo::TocaAlerta(QString(), tipoLeitor, feedBack, &leitor.porta);
        if (bips > 0) {
            // Retried because the bytes pass through the port's buffer and may need the event loop
            // to leave it. recebido accumulates, so bytes arriving in pieces still add up to five.
            QTRY_COMPARE(leitor.recebido(), QByteArray(bips, '\x07'));
        } else {
            // Silence cannot be waited for by retrying, since an empty buffer matches at once. The
            // pause gives unwanted bytes time to arrive before the check.
            QTest::qWait(100);
            QCOMPARE(leitor.recebido(), QByteArray());
        }
    }

    // The operations sound the alert before showing; a reader port that went away is skipped.
    void operacaoTocaAlerta() {
        // On the heap so that the reader can be destroyed in the middle of the test, while its
        // port is still registered for the alert.
        auto* leitor = new LeitorPty;
        DefineLeitorAlerta(QStringLiteral("S"), 1, &leitor->porta);
        aoExibir([](TF_MensagemExpedicaoNovo& j) { j.close(); });
        QVERIFY(!TF_MensagemExpedicaoNovo::PerguntaTroca());
        QTRY_COMPARE(leitor->recebido(), QByteArray(5, '\x07'));

        // The port is destroyed without calling DefineLeitorAlerta again. The next message must
        // notice that it is gone and still open and close normally.
        delete leitor;
        // Needed again because each aoExibir acts on one window only; without it the message below
        // would wait for an operator.
        aoExibir([](TF_MensagemExpedicaoNovo& j) { j.close(); });
        TF_MensagemExpedicaoNovo::MostraMensagem(QStringLiteral("Leitor desligado"), 12, false,
                                                 false);
    }

    // A titled question of the Qt interaction: its own title, the icon of its kind, yes and no.
    void perguntaTituladaQt() {
        for (const bool sim : {true, false}) {
            QString titulo;
            QMessageBox::Icon icone = QMessageBox::NoIcon;
            // This question is a QMessageBox and not the message window, so aoExibir would not
            // find it. The polling is the same, and the references captured stay valid while the
            // question blocks below.
            auto* timer = new QTimer;
            timer->setInterval(5);
            QObject::connect(timer, &QTimer::timeout, [&, timer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                timer->stop();
                timer->deleteLater();
                titulo = box->windowTitle();
                icone = box->icon();
                // The button is chosen by role, so the check does not depend on the text or
                // language of the buttons.
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == (sim ? QMessageBox::YesRole : QMessageBox::NoRole))
                        b->click();
            });
            timer->start();
            // The answer must follow the button pressed in both passes, and the kind Aviso must
            // show as the warning icon.
            QCOMPARE(expedicao::interacao().perguntaTitulada(
                         QStringLiteral("Deseja realmente passar para o modo \"ESTORNO\" ?"),
                         QStringLiteral(".:: Confirmação ::."), TipoMensagem::Aviso),
                     sim);
            QCOMPARE(titulo, QStringLiteral(".:: Confirmação ::."));
            QCOMPARE(icone, QMessageBox::Warning);
        }
    }

    // The Qt questions open the message window; the scripted ones record and answer.
    void interacao() {
        aoExibir([](TF_MensagemExpedicaoNovo& j) {
            QTest::mouseClick(botaoComTag(j, 2), Qt::LeftButton);
        });
        QCOMPARE(expedicao::perguntasExpedicao().PerguntaCargaMaxima(), 3);

        // Until here perguntasExpedicao opened the real window. From this construction on, the
        // same calls are answered by the script and no window appears.
        InteracaoRoteirizada roteiro;
        // A single queued answer: the first PerguntaPeso takes the 3, and the second finds the
        // queue empty and gets 0.
        roteiro.respostasOpcao[QStringLiteral("PerguntaPeso")] = {3};
        QCOMPARE(expedicao::perguntasExpedicao().PerguntaPeso(true), 3);
        QCOMPARE(expedicao::perguntasExpedicao().PerguntaPeso(true), 0);
        QVERIFY(!expedicao::perguntasExpedicao().PerguntaEncerrar());
        // Messages are kept in a list of their own, so this call adds nothing to the recorded
        // questions checked next.
        expedicao::interacao().mostraMensagem(QStringLiteral("Caixa já expedida"), 20, false, true);
        QCOMPARE(roteiro.perguntasOpcao,
                 (QStringList{QStringLiteral("PerguntaPeso"), QStringLiteral("PerguntaPeso"),
                              QStringLiteral("PerguntaEncerrar")}));
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Caixa já expedida")});
        QCOMPARE(roteiro.mensagens[0].tamanhoFonte, 20);
        QVERIFY(roteiro.mensagens[0].detalhes);
        // Without a queued answer this question gives -1, so the 0 queued below is told apart from
        // having no answer.
        QCOMPARE(expedicao::interacao().perguntaSimNaoCancela(QStringLiteral("Gravar?")), -1);
        roteiro.respostasSimNaoCancela = {0};
        QCOMPARE(expedicao::interacao().perguntaSimNaoCancela(QStringLiteral("Gravar?")), 0);
        // One value for two requests: the first receives "42" and the second gets an empty
        // optional.
        roteiro.valores = {QStringLiteral("42")};
        QCOMPARE(expedicao::interacao()
                     .pedirValor(QStringLiteral("Valor"), QStringLiteral("Lote"), {})
                     .value_or(QString()),
                 QStringLiteral("42"));
        QVERIFY(!expedicao::interacao()
                     .pedirValor(QStringLiteral("Valor"), QStringLiteral("Lote"), {})
                     .has_value());
    }
};

QTEST_MAIN(TstMensagem)
#include "tst_mensagem.moc"
