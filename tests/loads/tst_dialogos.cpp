// The small shipping dialogs against a real server: the release justification and its vehicle
// data, the plate's truck weighing, the stoppage, the bookings of an item, the shipped volumes.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include "db/DbError.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "loads/janelas/MotivoParalisacao.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

namespace {
// Turns a decimal into a whole number of thousandths, so that sums of doubles can be compared
// exactly: 47.8 becomes 47800, whatever tiny error the addition left behind.
qint64 milesimos(double v) { return qRound64(v * 1000); }

// Uses show() and not exec(), so control comes back and the test can drive the dialog itself. The
// wait matters because clicks, keys and focus need an exposed window. A failing QVERIFY here
// leaves just this helper; the calling test runs on with the failure recorded.
void exibir(QDialog& d) {
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

// A click on the window's toolbar button, as the operator does it.
void clicar(TF_FormBase& janela, QAction* acao) {
    // The button is null when the action is not on this window's bar. The check then stops the
    // helper before the click, but the caller still goes on to its own comparisons.
    QWidget* botao = janela.Barra()->widgetForAction(acao);
    QVERIFY(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
}

// Returns the texts in bar order with their "&" shortcut marks kept, so a comparison fixes the
// buttons, their order and their shortcuts at once.
QStringList textosDaBarra(const TF_FormBase& janela) {
    QStringList textos;
    for (const QAction* a : janela.Barra()->actions()) textos << a->text();
    return textos;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data feeds
// its namesake row by row. The tests share one database, seeded once and not reset between them,
// so rows written by one are still there for the next. That is why they use separate ids, plates
// and loads; keep new rows out of the ranges already taken.
class TstDialogos : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Last ids handed out; they are incremented before use. The eleven rows of pesagemDaPlaca take
    // weighings 601 to 611 and loads 301 to 311, clear of the seeded weighing 500 and of 701 to
    // 703 in pesagemMaisAntiga.
    int proximaPesagem = 600;
    int proximoRomaneio = 300;

private slots:
    // The locale is set before any dialog exists because the expected texts are Brazilian, with a
    // decimal comma and a point for thousands, as in "29.952,2". The seed data comes last, once
    // the module is prepared.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("dialogos.sql"));
    }
    // The module is shut down while the test database object still exists; deleting the database
    // first would reverse the order of setup.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // The vehicle data of a sub-load are its master's: weighing, vehicle by plate (ignoring case,
    // blanks and hyphens) and the booked weight of the master's and sub-loads' orders.
    void dadosVeiculo() {
        // Both the master 100 and its sub-load 101 must give the same answer. The remaining
        // capacity is the capacity less the booked weight, 30000 - 47.8 = 29952.2; the tare of
        // 15000 takes no part in it.
        for (double romaneio : {100.0, 101.0}) {
            const DadosVeiculo d = LeDadosVeiculo(romaneio);
            QVERIFY(d.encontrado);
            QCOMPARE(d.sequencialRomaneio.toInt(), 100);
            QCOMPARE(d.idPesagem.toInt(), 500);
            QCOMPARE(d.numeroPlaca, QStringLiteral("abc-1d23"));
            QCOMPARE(milesimos(d.taraKg), 15000000);
            QCOMPARE(milesimos(d.capacidadeCarga), 30000000);
            QCOMPARE(milesimos(d.carregadoCarga), 47800);
            QCOMPARE(milesimos(d.restanteCarga), 29952200);
        }
        // A load without a weighing still counts as found: its weighing id is null, yet its booked
        // weight of 99 is summed. Just a load number that does not exist, 999, clears encontrado.
        const DadosVeiculo semPesagem = LeDadosVeiculo(102);
        QVERIFY(semPesagem.encontrado);
        QVERIFY(semPesagem.idPesagem.isNull());
        QCOMPARE(milesimos(semPesagem.carregadoCarga), 99000);
        QVERIFY(!LeDadosVeiculo(999).encontrado);
    }

    // The limit is tested on both sides, 19 against 20 characters. The third text has 25
    // characters as typed, but blanks and line breaks around the reason do not count, so it is
    // refused as 19.
    void justificativa_data() {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("19 caracteres") << QStringLiteral("Cliente autorizou!!") << false;
        QTest::newRow("20 caracteres") << QStringLiteral("Cliente autorizou!!!") << true;
        QTest::newRow("19 entre brancos") << QStringLiteral("   Cliente autorizou!!\n  ") << false;
        QTest::newRow("vazio") << QString() << false;
    }
    void justificativa() {
        QFETCH(QString, motivo);
        QFETCH(bool, aceito);
        InteracaoRoteirizada roteiro;
        // The function runs again for each data row, so the counter has to be static to give every
        // run a log key of its own, from 71 up. The count by id below then can't pick up the row
        // an earlier run saved.
        static int id = 70;
        ++id;
        TF_ExpedicaoNovoJustificativaLiberacaoCarga d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Justificativa Liberação Carga Máxima"));
        const QDateTime agora = QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12));
        // Opened for sub-load 101, while the saved row must name master 100. The id, login and
        // time passed in are the ones expected back from the log; the fixed time has whole
        // seconds, so it compares equal after the trip through the database.
        d.Abrir(101, {id, QStringLiteral("101 - Data Saída: 04/03/2026"),
                      QStringLiteral("CONF_LOGIN"), agora});
        exibir(d);
        QCOMPARE(d.LabelCarregado->text(), QStringLiteral("47,8"));
        QCOMPARE(d.LabelRestante->text(), QStringLiteral("29.952,2"));
        QCOMPARE(d.LabelPlaca->text(), QStringLiteral("abc-1d23"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(textosDaBarra(d),
                 (QStringList{QStringLiteral("&Confirmar"), QStringLiteral("&Sair")}));
        d.mmMotivo->setPlainText(motivo);
        clicar(d, d.BtnConfirmar);

        const QVariantMap chave{{QStringLiteral("id"), id}};
        // Counted straight after the click and before the branch, so one query serves both
        // outcomes: no row when refused, exactly one when accepted.
        const QVariant linhas =
            valor(QStringLiteral("select count(*) from vorta_ven.log_permissao_carga_exp "
                                 "where id_log_permissao_carga_exp = :id"),
                  chave);
        // A refusal shows one warning and leaves the dialog open, so the operator can correct the
        // text. The test then leaves by the exit button, which must end in Rejected.
        if (!aceito) {
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("ATENÇÃO! O Motivo da Liberação deverá conter no "
                                                "mínimo 20 caracteres. Por favor verifique.")});
            QCOMPARE(roteiro.mensagens[0].tipo, TipoMensagem::Aviso);
            QVERIFY(d.isVisible());
            QCOMPARE(linhas.toInt(), 0);
            clicar(d, d.B_Sair);
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            return;
        }
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(linhas.toInt(), 1);
        db::Query q(
            QString::fromLatin1(kDataBase),
            QStringLiteral("select id_pesagem, sequencial_romaneio, usuario, data_liberacao, "
                           "motivo_liberacao from vorta_ven.log_permissao_carga_exp "
                           "where id_log_permissao_carga_exp = :id"));
        q.bind(QStringLiteral("id"), id);
        QVERIFY(q.exec().next());
        QCOMPARE(q.value(0).toInt(), 500);
        QCOMPARE(q.value(1).toInt(), 100);  // the master load
        QCOMPARE(q.value(2).toString(), QStringLiteral("CONF_LOGIN"));
        QCOMPARE(q.value(3).toDateTime(), agora);
        QCOMPARE(q.value(4).toString(), motivo);
    }

    // Which weighing a plate finds, one condition at a time (each row has a plate of its own).
    void pesagemDaPlaca_data() {
        QTest::addColumn<QString>("condicao");  // columns of the weighing that differ
        QTest::addColumn<int>("usadaPor");      // 0 no load, 1 this load, 2 another load
        QTest::addColumn<bool>("encontra");
        // The base case the other rows vary: one hour old, with a tare, without gross weight, not
        // cancelled and tied to no load. An empty condition leaves the inserted weighing as it is.
        QTest::newRow("só tara") << QString() << 0 << true;
        QTest::newRow("com peso bruto") << QStringLiteral("peso_bruto = 20000") << 0 << false;
        QTest::newRow("peso bruto zero") << QStringLiteral("peso_bruto = 0") << 0 << true;
        QTest::newRow("cancelada") << QStringLiteral("cancelado = 1") << 0 << false;
        // 71 hours is just inside three days and the next row, four days, is outside. With the
        // future row, the creation time is bounded at both ends.
        QTest::newRow("de quase 3 dias")
            << QStringLiteral("data_criacao = localtimestamp(0) - interval '71 hours'") << 0
            << true;
        QTest::newRow("de 4 dias")
            << QStringLiteral("data_criacao = localtimestamp(0) - interval '4 days'") << 0 << false;
        QTest::newRow("futura") << QStringLiteral(
                                       "data_criacao = localtimestamp(0) + interval '1 hour'")
                                << 0 << false;
        QTest::newRow("sem tara") << QStringLiteral("tara = 0") << 0 << false;
        QTest::newRow("usada por este romaneio") << QString() << 1 << true;
        QTest::newRow("usada por outro romaneio") << QString() << 2 << false;
        QTest::newRow("outra placa") << QStringLiteral("placa = 'ZZZ 9Z99'") << 0 << false;
    }
    void pesagemDaPlaca() {
        QFETCH(QString, condicao);
        QFETCH(int, usadaPor);
        QFETCH(bool, encontra);
        // A new id gives a new plate, such as "PLA 601", so weighings left by earlier rows can't
        // be found in place of this one.
        const int id = ++proximaPesagem;
        const QString placa = QStringLiteral("PLA %1").arg(id);
        banco->admin(
            QStringLiteral("insert into vorta_pec.pesagem (id_pesagem, data_criacao, tara, placa) "
                           "values (%1, localtimestamp(0) - interval '1 hour', 12000, '%2')")
                .arg(id)
                .arg(placa));
        // The condition is pasted in as the SET part of the update, so it must be valid SQL
        // assignments. It runs after the insert and overrides the base values.
        if (!condicao.isEmpty())
            banco->admin(QStringLiteral("update vorta_pec.pesagem set %1 where id_pesagem = %2")
                             .arg(condicao)
                             .arg(id));
        // The load is inserted in every case, but it points to the weighing just when usadaPor is
        // 1 or 2; with 0 its id_pesagem is null and the weighing stays unused.
        const int romaneio = ++proximoRomaneio;
        banco->admin(
            QStringLiteral("insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, "
                           "id_pesagem) values (%1, 1, %2)")
                .arg(romaneio)
                .arg(usadaPor == 0 ? QStringLiteral("null") : QString::number(id)));
        // For case 2 the search is made on behalf of load 102 while the new load holds the
        // weighing, so it must find nothing. In the other cases the new load asks for itself, and
        // its own weighing does not block it.
        const double consultado = usadaPor == 2 ? 102 : romaneio;
        const std::optional<qint64> achada = BuscaPesagemPlaca(placa, consultado);
        // Comparing has_value() first also protects the next line: on a mismatch the test returns
        // before the optional is dereferenced.
        QCOMPARE(achada.has_value(), encontra);
        if (encontra) QCOMPARE(*achada, qint64(id));
    }

    // The oldest weighing first; of weighings created together, the highest id.
    void pesagemMaisAntiga() {
        // One statement inserts all three rows, so 701 and 703 get the same creation time and tie
        // as the oldest. The higher id, 703, wins; 702 is newer and must not be chosen.
        banco->admin(QStringLiteral(
            "insert into vorta_pec.pesagem (id_pesagem, data_criacao, tara, placa) values "
            "(701, localtimestamp(0) - interval '2 days', 1, 'ORD 1A11'),"
            "(702, localtimestamp(0) - interval '1 day', 1, 'ORD 1A11'),"
            "(703, localtimestamp(0) - interval '2 days', 1, 'ORD 1A11')"));
        QCOMPARE(BuscaPesagemPlaca(QStringLiteral("ORD 1A11"), 102).value_or(0), qint64(703));
        // With 703 cancelled the answer falls to 701, not to 702: age decides before the id does.
        banco->admin(
            QStringLiteral("update vorta_pec.pesagem set cancelado = 1 where id_pesagem = 703"));
        QCOMPARE(BuscaPesagemPlaca(QStringLiteral("ORD 1A11"), 102).value_or(0), qint64(701));
    }

    // Typed in lower case without the blank, confirmed with Enter or "&OK"; a plate is only a
    // value; Esc and "&Cancela" leave no weighing.
    void dialogoPlaca() {
        InteracaoRoteirizada roteiro;
        enum Fim { Enter, OK, Esc, Cancela };
        struct Caso {
            double romaneio;
            QString digitado;
            Fim fim;
            bool ok;
            QVariant id;
        };
        // Weighing 500 has its plate stored as "abc-1d23", so typing "abc1d23" must match despite
        // case and separator. The cases differ in load, typed text and way of closing; the last
        // two show that a valid plate counts for nothing when the dialog is cancelled.
        const QList<Caso> casos = {
            {100, QStringLiteral("abc1d23"), Enter, true, 500},
            {100, QStringLiteral("abc1d23"), OK, true, 500},
            {102, QStringLiteral("abc1d23"), Enter, false, QVariant()},  // in use by load 100
            {100, QStringLiteral("a%"), Enter, false, QVariant()},       // the mask keeps % out
            {100, QStringLiteral("abc1d23"), Esc, false, QVariant()},
            {100, QStringLiteral("abc1d23"), Cancela, false, QVariant()},
        };
        for (const Caso& c : casos) {
            TF_ExpedicaoPlaca d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Placa"));
            // The load has to be set before the dialog is confirmed, since it decides whether a
            // weighing in use is acceptable: 500 is for load 100 and is not for 102.
            d.sequencial_romaneio = c.romaneio;
            exibir(d);
            d.EditPlaca->setFocus();
            QTest::keyClicks(d.EditPlaca, c.digitado);
            // The mask shows the plate in capitals with the blank put in. The text "a%" makes no
            // full plate, so it is left out of this comparison.
            if (c.digitado == QLatin1String("abc1d23"))
                QCOMPARE(d.Placa(), QStringLiteral("ABC 1D23"));
            switch (c.fim) {
                case Enter:
                    QTest::keyClick(d.EditPlaca, Qt::Key_Return);
                    break;
                case Esc:
                    QTest::keyClick(d.EditPlaca, Qt::Key_Escape);
                    break;
                case OK:
                    clicar(d, d.B_OK);
                    break;
                case Cancela:
                    clicar(d, d.B_Cancela);
                    break;
            }
            // Accepted tells how the dialog was closed, not that a weighing was found. The third
            // case ends Accepted with pesagem_ok false and a null id, so a caller has to look at
            // pesagem_ok as well.
            const bool aceito = c.fim == Enter || c.fim == OK;
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(aceito ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(d.pesagem_ok, c.ok);
            QCOMPARE(d.id_pesagem.isNull(), c.id.isNull());
            if (!c.id.isNull()) QCOMPARE(d.id_pesagem.toLongLong(), c.id.toLongLong());
        }
    }

    void paralisacao() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoParalisacao d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Paralisação"));
        QCOMPARE(textosDaBarra(d),
                 (QStringList{QStringLiteral("&Grava"), QStringLiteral("&Fecha")}));
        // The order number must be set before Abrir, which works out the load from it: order 1000
        // gives load 100 in the labels.
        d.vSequencialPedido = 1000;
        d.Abrir();
        exibir(d);
        QCOMPARE(d.LabelRomaneio->text(), QStringLiteral("100"));
        QCOMPARE(d.LabelPedido->text(), QStringLiteral("1000"));
        QCOMPARE(d.LabelUsuario->text(), QStringLiteral("EXPEDICAO_TESTE"));

        // F3: the reason search; the chosen row's code and its description.
        roteiro.aoExibir = [](QDialog& janela) {
            // The cast holds because F3 opens the search window; with any other dialog it would be
            // undefined behaviour. Every cell is searched, so the test does not depend on which
            // column holds the description, and the first cell of the matching row becomes
            // current.
            auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(janela);
            for (int r = 0; r < pesquisa.Modelo()->rowCount(); ++r)
                for (int c = 0; c < pesquisa.Modelo()->columnCount(); ++c)
                    if (pesquisa.Modelo()->index(r, c).data().toString() == QLatin1String("Chuva"))
                        pesquisa.Grid()->setCurrentIndex(pesquisa.Modelo()->index(r, 0));
            return int(QDialog::Accepted);
        };
        d.NumEdit1->setFocus();
        QTest::keyClick(d.NumEdit1, Qt::Key_F3);
        QCOMPARE(roteiro.janelas.size(), 1);
        QCOMPARE(d.NumEdit1->text(), QStringLiteral("8"));
        QCOMPARE(d.LabelDescricaoMotivo->text(), QStringLiteral("Chuva"));

        // F4: the reason register, modally over the dialog; the typed code stays.
        QWidget* paiDoCadastro = nullptr;
        // Replaces the F3 handler before the next key. It notes the parent while the register
        // window exists, for the check below, and answers Rejected, after which code 8 must still
        // be in the field.
        roteiro.aoExibir = [&](QDialog& janela) {
            paiDoCadastro = janela.parentWidget();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(d.NumEdit1, Qt::Key_F4);
        QCOMPARE(roteiro.janelas.size(), 2);
        QCOMPARE(roteiro.janelas.last(), QStringLiteral("Motivos para Paralisação do Embarque"));
        QCOMPARE(paiDoCadastro, &d);
        QVERIFY(d.isVisible());
        QCOMPARE(d.NumEdit1->text(), QStringLiteral("8"));

        // The field is emptied first because keyClicks adds to the text already there, and the 7
        // would join the 8. Return then looks up the description without closing the dialog, and
        // focus stays in the field.
        d.NumEdit1->clear();
        QTest::keyClicks(d.NumEdit1, QStringLiteral("7"));
        QTest::keyClick(d.NumEdit1, Qt::Key_Return);
        QCOMPARE(d.LabelDescricaoMotivo->text(), QStringLiteral("Falta de caminhão"));
        QCOMPARE(QApplication::focusWidget(), d.NumEdit1);

        clicar(d, d.BtnGrava);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The query has no filter, so the table must be empty before this test. One row followed
        // by no second proves that a single stoppage was written, and the last column shows that
        // it received a positive key.
        db::Query q(
            QString::fromLatin1(kDataBase),
            QStringLiteral("select id_motivo_paralisacao, sequencial_romaneio, data_inicial, "
                           "usuario, id_paralisacao > 0 from vorta_pcp.paralisacao"));
        QVERIFY(q.exec().next());
        QCOMPARE(q.value(0).toInt(), 7);
        QCOMPARE(q.value(1).toInt(), 100);
        QCOMPARE(q.value(2).toDateTime(), d.Data);
        QCOMPARE(q.value(3).toString(), QStringLiteral("EXPEDICAO_TESTE"));
        QVERIFY(q.value(4).toBool());
        QVERIFY(!q.next());
    }

    // Esc closes the stoppage with nothing written.
    void paralisacaoEscFecha() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoParalisacao d;
        d.vSequencialPedido = 1001;
        d.Abrir();
        exibir(d);
        d.NumEdit1->setFocus();
        QTest::keyClicks(d.NumEdit1, QStringLiteral("7"));
        QTest::keyClick(d.NumEdit1, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Filtered by load 101 because the row saved for load 100 by the previous test is still in
        // the table.
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_pcp.paralisacao "
                                      "where sequencial_romaneio = 101"))
                     .toInt(),
                 0);
        // Escape must close the dialog without a question or warning, even with a reason code
        // already typed.
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // An unknown reason is the database's to refuse; nothing is written and the dialog stays.
    void paralisacaoMotivoDesconhecido() {
        TF_ExpedicaoParalisacao d;
        d.vSequencialPedido = 1001;
        d.Abrir();
        // The dialog is not shown here, and setText sends no key or focus events, so SaiMotivo is
        // called by hand to run the lookup. An unknown code leaves the description empty and
        // raises nothing yet.
        d.NumEdit1->setText(QStringLiteral("99"));
        d.SaiMotivo();
        QCOMPARE(d.LabelDescricaoMotivo->text(), QString());
        // Grava is called directly and not through the button, since Qt does not support
        // exceptions passing through its event handling. The error has to reach the caller, and
        // the count below must stay at zero.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.Grava());
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_pcp.paralisacao "
                                      "where sequencial_romaneio = 101"))
                     .toInt(),
                 0);
    }

    void itensExpedidos_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<double>("restante");
        QTest::addColumn<QList<qint64>>(
            "esperado");  // qtd, peso, médio, qtd restante, peso restante
        // All expected values are in thousandths. Two bookings weigh 22.8, an average of 11.4. By
        // weight, the remaining 114 is divided by that average, giving 10 pieces; by unit, the
        // remaining 3 is multiplied by it, giving 34.2.
        QTest::newRow("por peso") << 2000 << "P" << 114.0
                                  << QList<qint64>{2000, 22800, 11400, 10000, 114000};
        QTest::newRow("por unidade")
            << 2000 << "U" << 3.0 << QList<qint64>{2000, 22800, 11400, 3000, 34200};
        // Without bookings the average is zero and can't be a divisor. By weight, the remaining 5
        // is then given as both quantity and weight; by unit, the quantity stays 5 and the weight
        // is 5 x 0 = 0.
        QTest::newRow("sem reservas, por peso")
            << 2002 << "P" << 5.0 << QList<qint64>{0, 0, 0, 5000, 5000};
        QTest::newRow("sem reservas, por unidade")
            << 2002 << "U" << 5.0 << QList<qint64>{0, 0, 0, 5000, 0};
    }
    void itensExpedidos() {
        QFETCH(int, item);
        QFETCH(QString, unidade);
        QFETCH(double, restante);
        QFETCH(QList<qint64>, esperado);
        TF_ExpedicaoNovoDetalheItens d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Detalhes Itens Expedidos"));
        d.Abrir(item, QStringLiteral("1001 - Picanha"), unidade, restante);
        const TotaisItensExpedidos& t = d.Totais;
        QCOMPARE((QList<qint64>{milesimos(t.quantidadeTotal), milesimos(t.pesoTotal),
                                milesimos(t.pesoMedio), milesimos(t.quantidadeRestante),
                                milesimos(t.pesoRestante)}),
                 esperado);
        // Item 2002 has no bookings, so its checks end with an empty grid and a zero average; the
        // rows and colours below belong to item 2000.
        if (item != 2000) {
            QCOMPARE(d.Modelo->rowCount(), 0);
            QCOMPARE(d.LabelPesoMedio->text(), QStringLiteral("0,000"));
            return;
        }
        // Newest booking first; the one made by product reception in blue.
        QCOMPARE(d.Modelo->rowCount(), 2);
        // The newer booking weighs 12.3 of the 22.8 in total, which leaves 10.5 for the one in the
        // second row.
        QCOMPARE(d.Modelo->index(0, 2).data().toString(), QStringLiteral("CX2"));
        QCOMPARE(d.Modelo->index(0, 1).data().toString(), QStringLiteral("12,300"));
        QCOMPARE(d.Modelo->index(0, 4).data().toString(), QStringLiteral("0002"));
        QCOMPARE(d.Modelo->index(0, 5).data().toString(), QStringLiteral("1001 - Picanha"));
        QCOMPARE(d.Modelo->item(0, 0)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(d.Modelo->item(1, 0)->foreground().color(), QColor(Qt::black));
        QCOMPARE(d.LabelPesoTotal->text(), QStringLiteral("22,800"));
        QCOMPARE(d.LabelPesoMedio->text(), QStringLiteral("11,400"));
    }

    // Bookings of the load's orders by volume kind of the booked product (the item's product
    // when the booking names none); the sub-load's orders are its own.
    void expedidos() {
        TF_Expedidos d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Expedidos"));
        // The load must be set before Abrir, which fills the grid and the total: two volumes of CX
        // and one of PC make 3.
        d.vSequencialRomaneio = 100;
        d.Abrir();
        QCOMPARE(d.Modelo->rowCount(), 2);
        QCOMPARE(d.Modelo->index(0, 0).data().toString(), QStringLiteral("CX"));
        QCOMPARE(d.Modelo->index(0, 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(d.Modelo->index(1, 0).data().toString(), QStringLiteral("PC"));
        QCOMPARE(d.Modelo->index(1, 1).data().toString(), QStringLiteral("1"));
        QCOMPARE(d.TotalExpedido, 3.0);
        QCOMPARE(d.LabelTotal->text(), QStringLiteral("3"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc include
// after it is required because a Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
