// Shipping labels against a real database (fixtures/etiqueta_expedicao.sql), the detail's own
// data query and a simulated network label printer: the label of a box as it reaches the
// printer, the label number, the refusals, and the reprint of the user's last booking.

#include <QTemporaryDir>
#include <QtTest>

#include "SimuladorImpressora.h"
#include "db/DbError.h"
#include "detail/SessaoDetalhe.h"
#include "detail/SqlDetalhe.h"
#include "labels/EtiquetaExpedicao.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

const QString kInativo = QStringLiteral(
    "O Layout (%1) parametrizado no Material, encontra-se \"Inativo\", alterar o Layout no "
    "cadastro de Materiais!");

// Box 1234 of product 1, 10.5 kg net, produced on 1 December 2026, line 1 (factory 7).
EtiquetaExpedicao::Valores caixa(const QString& numero = QStringLiteral("1234"),
                                 const QVariant& fabrica = 7) {
    EtiquetaExpedicao::Valores v;
    v.numeroCaixa = numero;
    v.dataProducao = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    v.dataValidade = v.dataProducao.addDays(30);
    v.peso = 10.5;
    v.pesoLiquido = 10.5;
    v.pesoBruto = 12;
    v.quantidade = 1;
    v.numeroLote = QStringLiteral("L77");
    v.codigoProduto = 5001;
    v.sequencialProduto = 1;
    v.taraEmbalagem = 0.4;
    v.taraCaixa = 1.1;
    v.cliente = 1;
    v.codigoFabrica = fabrica;
    v.linhaDescricao = QStringLiteral("Linha 3");
    v.empresa = 1;
    return v;
}

// The job layout 31 prints: the label number, then the net weight and the barcode, joined, with
// one CR LF at the end.
QByteArray trabalho(const QString& etiqueta, const QString& fabrica) {
    const QString barra = etiqueta.left(8) + fabrica + QStringLiteral("789123") +
                          QStringLiteral("0010500") + QStringLiteral("3") +
                          QStringLiteral("26120100");
    return (QStringLiteral("CX ") + etiqueta + QStringLiteral("10,5  ") + barra).toUtf8() + "\r\n";
}

}  // namespace

class TstEtiquetaExpedicao : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    QSqlDatabase admin;
    sim::SimuladorImpressora impressora;
    QTemporaryDir pasta;

    EtiquetaExpedicao::Destino destino(int versao = 1) {
        EtiquetaExpedicao::Destino d;
        d.sqlDados = QString::fromUtf8(sqldetalhe::kCarneComOsso);
        d.pasta = pasta.path();
        d.porta = QStringLiteral("127.0.0.1:%1").arg(impressora.porta());
        d.versaoControleEstoque = versao;
        return d;
    }
    // The one job the printer received after `f` (empty when none came).
    template <typename F>
    QByteArray trabalhoDe(F&& f) {
        impressora.limpar();
        f();
        if (!QTest::qWaitFor([this] { return !impressora.trabalhos().isEmpty(); }, 5000)) return {};
        return impressora.trabalhos().size() == 1 ? impressora.trabalhos().first() : QByteArray();
    }
    template <typename F>
    static QString erroDe(F&& f, int* fonte = nullptr) {
        try {
            f();
        } catch (const ErroEtiquetaExpedicao& e) {
            if (fonte) *fonte = e.tamanhoFonte();
            return e.texto();
        } catch (const std::exception& e) {
            return db::textoDoErro(e);
        }
        return {};
    }
    // Every booking, as text: a reprint must leave it as it was.
    QString reservas() {
        return consultar(admin,
                         QStringLiteral("select string_agg(row(l.*)::text, ';' order by "
                                        "id_item_pedido_lote) from vorta_ven.item_pedido_lote l"))
                   .toString() +
               QLatin1Char('|') +
               consultar(admin, QStringLiteral("select string_agg(row(e.*)::text, ';') "
                                               "from vorta_pcp.lote_entrada e"))
                   .toString();
    }

private slots:
    void initTestCase() {
        QVERIFY(pasta.isValid());
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("etiqueta_expedicao.sql"));
        admin = banco->conectar(QStringLiteral("ADMIN_TESTE"));
        impressora.silencioMs = 300;
        QVERIFY(impressora.iniciar());
    }
    void cleanupTestCase() {
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ADMIN_TESTE"));
        Modulo::instancia().LibExit();
        delete banco;
    }

    // A box's label: the two records of its layout, lines joined, one CR LF at the end; the same
    // lines in etiqueta.txt; the layout's use recorded.
    void etiquetaDaCaixa() {
        banco->admin(QStringLiteral("update vorta_ven.layout_exp set data_utilizacao = null"));
        bool impresso = false;
        const QByteArray job = trabalhoDe([&] {
            EtiquetaExpedicao e(caixa(), destino());
            impresso = e.Imprime();
        });
        QVERIFY(impresso);
        QCOMPARE(job, trabalho(QStringLiteral("00001234007"), QStringLiteral("007")));

        QFile arquivo(QDir(pasta.path()).filePath(QStringLiteral("etiqueta.txt")));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll().split('\n').first(), QByteArray("CX 00001234007"));
        QVERIFY(!consultar(admin, QStringLiteral("select data_utilizacao from vorta_ven.layout_exp "
                                                 "where id_layout_exp = 31"))
                     .isNull());
    }

    // The label number: the box number in eight digits and the factory code in three, except in
    // stock control version 2, where the box number prints as it stands.
    void numeroEtiqueta_data() {
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("fabrica");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("versão 1, fábrica 7") << 1 << "1234" << 7 << "00001234007";
        QTest::newRow("versão 1, fábrica 12") << 1 << " 1234 " << 12 << "00001234012";
        QTest::newRow("versão 1, zeros à esquerda") << 1 << "00001234" << 7 << "00001234007";
        QTest::newRow("versão 2, como está") << 2 << "77001234" << 7 << "77001234";
        QTest::newRow("versão 2, número longo") << 2 << "00001234012" << 12 << "00001234012";
    }
    void numeroEtiqueta() {
        QFETCH(int, versao);
        QFETCH(QString, numero);
        QFETCH(int, fabrica);
        QFETCH(QString, etiqueta);
        const QString codigoFabrica = QStringLiteral("%1").arg(fabrica, 3, 10, QLatin1Char('0'));
        QCOMPARE(trabalhoDe(
                     [&] { EtiquetaExpedicao(caixa(numero, fabrica), destino(versao)).Imprime(); }),
                 trabalho(etiqueta, codigoFabrica));
    }

    // A plant's own data query may spell its parameters in lower case: they are bound all the
    // same, and only those it names.
    void consultaDaPlanta() {
        EtiquetaExpedicao::Destino d = destino();
        d.sqlDados = QStringLiteral(
            "select trim(:numero_caixa::text) as etiqueta, cast(:peso_liquido as numeric) as "
            "peso_liquido, 'B' || cast(:Codigo_Fabrica as text) as codigo_barra");
        EtiquetaExpedicao e(caixa(), d);
        QCOMPARE(e.Binds().keys(),
                 (QStringList{QStringLiteral("Codigo_Fabrica"), QStringLiteral("numero_caixa"),
                              QStringLiteral("peso_liquido")}));
        QCOMPARE(trabalhoDe([&] { e.Imprime(); }), QByteArray("CX 0000123400710,5  B7\r\n"));
    }

    // A data query without rows prints nothing and leaves no label file behind for the port.
    void consultaSemLinhas() {
        QVERIFY(!trabalhoDe([&] { EtiquetaExpedicao(caixa(), destino()).Imprime(); }).isEmpty());
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("etiqueta.txt"));
        QVERIFY(QFile::exists(arquivo));
        EtiquetaExpedicao::Destino d = destino();
        d.sqlDados = QStringLiteral("select trim(:NUMERO_CAIXA::text) as etiqueta where false");
        impressora.limpar();
        QVERIFY(!EtiquetaExpedicao(caixa(), d).Imprime());
        QVERIFY(!QFile::exists(arquivo));
        QTest::qWait(400);
        QVERIFY(impressora.trabalhos().isEmpty());
    }

    // Refusals: an inactive layout or none, a line without factory code, a data query that
    // fails. Nothing reaches the printer.
    void recusas() {
        impressora.limpar();
        int fonte = 0;
        EtiquetaExpedicao::Valores v = caixa();
        v.sequencialProduto = 2;
        QCOMPARE(erroDe([&] { EtiquetaExpedicao(v, destino()).Imprime(); }, &fonte),
                 kInativo.arg(32));
        QCOMPARE(fonte, 20);
        v.sequencialProduto = 3;
        QCOMPARE(erroDe([&] { EtiquetaExpedicao(v, destino()).Imprime(); }), kInativo.arg(0));

        QCOMPARE(
            erroDe([&] {
                EtiquetaExpedicao(caixa(QStringLiteral("1234"), QVariant()), destino()).Imprime();
            }),
            QStringLiteral("\r\nÉ necessário parametrizar o Código de Fábrica no Cadastro de "
                           "Linha de Produção (Linha: Linha 3)! "));

        EtiquetaExpedicao::Destino d = destino();
        d.sqlDados = QStringLiteral("select 1/0 as etiqueta");
        QVERIFY2(
            erroDe([&] { EtiquetaExpedicao(caixa(), d).Imprime(); }, &fonte)
                .startsWith(QStringLiteral("Erro ao formatar Etiqueta! Verifique Lay-Out de "
                                           "Exportação : 31 - Caixa expedição!\rErro original : ")),
            "the layout's format message");
        QCOMPARE(fonte, 19);

        // The layout's own statement fails (a mask the server refuses): the cause shown is the
        // server's reason, not the module's message again.
        banco->admin(
            QStringLiteral("update vorta_ven.layout_exp_campo set formato = '9D9EEEE9' "
                           "where id_layout_exp_campo = 3121"));
        const QString semMascara = erroDe([&] { EtiquetaExpedicao(caixa(), destino()).Imprime(); });
        banco->admin(
            QStringLiteral("update vorta_ven.layout_exp_campo set formato = '990D0' "
                           "where id_layout_exp_campo = 3121"));
        const QString resumo = QStringLiteral(
            "Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : 31 - Caixa expedição!"
            "\rErro original : ");
        QVERIFY2(semMascara.startsWith(resumo), qPrintable(semMascara));
        QVERIFY2(semMascara.contains(QStringLiteral("EEEE")), qPrintable(semMascara));
        QVERIFY2(!semMascara.contains(QStringLiteral("Erro ao formatar campo")),
                 qPrintable(semMascara));
        QTest::qWait(100);
        QVERIFY(impressora.trabalhos().isEmpty());
    }

    // The reprint: the user's most recent booking in the company (not another user's, not
    // another company's), with its box's values; no booking is written or changed.
    void reimpressao() {
        const QString antes = reservas();
        const QByteArray job = trabalhoDe(
            [&] { QVERIFY(EtiquetaExpedicao::ReimprimeUltimaEtiqueta(1, QVariant(), destino())); });
        QCOMPARE(job, trabalho(QStringLiteral("00001234007"), QStringLiteral("007")));
        QCOMPARE(reservas(), antes);

        const std::optional<EtiquetaExpedicao::Valores> v =
            EtiquetaExpedicao::UltimaEtiqueta(1, QVariant());
        QVERIFY(v.has_value());
        QCOMPARE(v->pesoBruto, 12.0);
        QCOMPARE(v->taraCaixa, 1.1);
        QCOMPARE(v->numeroLote, QStringLiteral("L77"));
        QCOMPARE(v->dataValidade, QDateTime(QDate(2026, 12, 31), QTime(0, 0)));

        // Version 2: the booking's number as it stands.
        QCOMPARE(trabalhoDe([&] {
                     EtiquetaExpedicao::ReimprimeUltimaEtiqueta(1, QVariant(), destino(2));
                 }),
                 trabalho(QStringLiteral("1234"), QStringLiteral("007")));
    }

    // No booking of the user in the company; a printer that is not there: the port's message,
    // and the bookings untouched.
    void reimpressaoRecusada() {
        const QString antes = reservas();
        int fonte = 0;
        QCOMPARE(
            erroDe([&] { EtiquetaExpedicao::ReimprimeUltimaEtiqueta(3, QVariant(), destino()); },
                   &fonte),
            QStringLiteral("Etiqueta Inexistente !"));
        QCOMPARE(fonte, 28);

        EtiquetaExpedicao::Destino d = destino();
        d.porta = QStringLiteral("127.0.0.1:1");
        QVERIFY2(
            erroDe([&] { EtiquetaExpedicao::ReimprimeUltimaEtiqueta(1, QVariant(), d); })
                .startsWith(QStringLiteral("Problemas ao abrir conexão com a porta 127.0.0.1:1 da "
                                           "impressora !")),
            "the port's message");
        QCOMPARE(reservas(), antes);
    }

    // A layout's language: its id_idioma; 0 without one, and for a layout that does not exist.
    void idiomaDoLayout() {
        banco->admin(
            QStringLiteral("update vorta_ven.layout_exp set id_idioma = 4 "
                           "where id_layout_exp = 32"));
        QCOMPARE(EtiquetaExpedicao::IdiomaDoLayout(32), 4);
        QCOMPARE(EtiquetaExpedicao::IdiomaDoLayout(31), 0);
        QCOMPARE(EtiquetaExpedicao::IdiomaDoLayout(999), 0);
    }

    // "&Última Etiqueta" of the detail window: the tare and the lot of the weighing area must be
    // given; the refusals and the missing booking are shown in the message window (28), empty
    // the code and print nothing; otherwise the last booking's label reaches the load list's port.
    void botaoUltimaEtiqueta_data() {
        QTest::addColumn<double>("tara");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("impressa") << 0.5 << "L1" << 1 << QString();
        QTest::newRow("sem tara") << 0.0 << "L1" << 1 << "Informe a Tara !";
        QTest::newRow("sem lote") << 0.5 << " " << 1 << "Informe o Lote !";
        QTest::newRow("lote zero") << 0.5 << "0" << 1 << "Informe o Lote !";
        QTest::newRow("sem reserva") << 0.5 << "L1" << 3 << "Etiqueta Inexistente !";
    }
    void botaoUltimaEtiqueta() {
        QFETCH(double, tara);
        QFETCH(QString, lote);
        QFETCH(int, empresa);
        QFETCH(QString, mensagem);
        ContextoTeste contexto;
        contexto.empresaAtual = empresa;
        contexto.parametrosDeVenda = false;
        contexto.configuracoes.insert(QStringLiteral("porta_impressora"),
                                      QStringLiteral("127.0.0.1:%1").arg(impressora.porta()));
        InteracaoRoteirizada roteiro;
        SessaoDetalhe sessao(&contexto);
        sessao.defineValorTara(tara);
        sessao.CodBarra = QStringLiteral("123");
        const QString antes = reservas();
        impressora.limpar();
        sessao.B_UltimaEtiquetaClick(lote);
        if (mensagem.isEmpty()) {
            QVERIFY(roteiro.mensagens.isEmpty());
            QVERIFY(QTest::qWaitFor([this] { return !impressora.trabalhos().isEmpty(); }, 5000));
            QCOMPARE(impressora.trabalhos().first(),
                     trabalho(QStringLiteral("00001234007"), QStringLiteral("007")));
        } else {
            QCOMPARE(roteiro.mensagens.size(), 1);
            QCOMPARE(roteiro.mensagens.first().texto, mensagem);
            QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 28);
            QVERIFY(sessao.CodBarra.isEmpty());
            QTest::qWait(100);
            QVERIFY(impressora.trabalhos().isEmpty());
        }
        QCOMPARE(reservas(), antes);
    }
};

QTEST_MAIN(TstEtiquetaExpedicao)
#include "tst_etiqueta_expedicao.moc"
