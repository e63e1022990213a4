// The demo station as docs/etiquetas-demo.md describes it. The guide's tables are the fixture:
// on a database cloned from the demo data set (sql/demo over the schema), the demo operator opens
// load 1002 from the load list of plant 1 and reads every code of the tables, in their order,
// typed into the code field (the table of the simulated serial reader: as serial packets); each
// row's outcome is checked as the row states it (booked on the named order, refused with the
// exact message or without one, reversed). A label whose data, rule or text drifts from the guide
// fails here.

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "PeerIntegracao.h"
#include "ServidorHttp.h"
#include "SimuladorImpressora.h"
#include "base/janelas/InteracaoQt.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "db/Query.h"
#include "detail/LeituraCodigo.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/QtdeEstorno.h"
#include "loads/FechamentoRomaneio.h"
#include "loads/ListaRomaneios.h"
#include "loads/janelas/TF_ExpedicaoNovoRomaneioDetalhe.h"
#include "modulo/Modulo.h"
#include "modulo/Montagem.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

namespace {

// Texts compared as the operator reads them: line breaks and runs of blanks count as one blank.
QString plano(QString t) { return t.replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified(); }

// One row of a table of the guide.
struct Linha {
    int numero = 0;  // line in the file
    QString secao;   // the "## " heading above the table
    QStringList codigos;
    QString codigoCelula, caixa, resposta;
};

// Every row of every table whose header starts with "| Code |", in the order of the file.
QList<Linha> linhasDoGuia(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qUtf8Printable(caminho));
    static const QRegularExpression crase(QStringLiteral("`([^`]+)`"));
    QList<Linha> r;
    bool naTabela = false;
    int numero = 0;
    QString secao;
    for (const QString& texto : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        ++numero;
        const QString l = texto.trimmed();
        if (l.startsWith(QLatin1String("## "))) secao = l.mid(3);
        if (l.startsWith(QLatin1String("| Code |"))) {
            naTabela = true;
            continue;
        }
        if (!l.startsWith(QLatin1Char('|'))) {
            naTabela = false;
            continue;
        }
        if (!naTabela || l.startsWith(QLatin1String("|---"))) continue;
        const QStringList celulas = l.mid(1, l.size() - 2).split(QLatin1Char('|'));
        if (celulas.size() != 3) qFatal("line %d of the guide: three cells expected", numero);
        Linha linha;
        linha.numero = numero;
        linha.secao = secao;
        linha.codigoCelula = celulas[0].trimmed();
        linha.caixa = celulas[1].trimmed();
        linha.resposta = celulas[2].trimmed();
        for (auto it = crase.globalMatch(linha.codigoCelula); it.hasNext();)
            linha.codigos << it.next().captured(1);
        r << linha;
    }
    return r;
}

// What a row states.
struct Esperado {
    enum Tipo { Expedida, Recusada, RecusaMuda, Estornada } tipo = Expedida;
    QString pedido;               // Expedida: the order number the box is booked on
    QRegularExpression mensagem;  // Recusada
};

// The message of a row as a pattern: "*date*" a date and time, "…" any text left out.
QRegularExpression padrao(const QString& texto) {
    static const QRegularExpression marcas(QStringLiteral("…|\\*date\\*"));
    const QString mensagem = plano(texto);
    QString p;
    qsizetype de = 0;
    for (auto it = marcas.globalMatch(mensagem); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        p += QRegularExpression::escape(mensagem.mid(de, m.capturedStart() - de));
        p += m.captured() == QStringLiteral("…")
                 ? QStringLiteral(".+?")
                 : QStringLiteral("\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}");
        de = m.capturedEnd();
    }
    p += QRegularExpression::escape(mensagem.mid(de));
    return QRegularExpression(QStringLiteral("^") + p + QStringLiteral("$"));
}

Esperado esperado(const Linha& l) {
    Esperado e;
    static const QRegularExpression expedida(QStringLiteral("^\\*\\*Booked\\*\\* on order (\\d+)"));
    static const QRegularExpression recusada(
        QStringLiteral("^\\*\\*Refused\\*\\*[^\"]*\"(.*)\"[^\"]*$"));
    if (const auto m = expedida.match(l.resposta); m.hasMatch()) {
        e.pedido = m.captured(1);
    } else if (l.resposta.startsWith(QLatin1String("**Refused** without a message"))) {
        e.tipo = Esperado::RecusaMuda;
    } else if (const auto r = recusada.match(l.resposta); r.hasMatch()) {
        e.tipo = Esperado::Recusada;
        e.mensagem = padrao(r.captured(1));
    } else if (l.resposta.startsWith(QLatin1String("**Reversed**"))) {
        e.tipo = Esperado::Estornada;
    } else {
        qFatal(
            "line %d of the guide: the outcome starts with neither **Booked** on order N, "
            "**Refused** nor "
            "**Reversed**",
            l.numero);
    }
    return e;
}

// The box number a code carries: the code itself, or positions 14 to 24 of the full label.
QString numeroCaixa(const QString& codigo) {
    return codigo.size() == 40 ? codigo.mid(13, 11) : codigo;
}

// What a reading may change.
struct Retrato {
    qlonglong bookings, expedidas, fechados, logs, caixas;
    static Retrato agora() {
        return {
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote")).toLongLong(),
            valor(QStringLiteral("select count(*) from vorta_pcp.lote_entrada where expedido = 1"))
                .toLongLong(),
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido where expedido = 1"))
                .toLongLong(),
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log")).toLongLong(),
            valor(QStringLiteral("select count(*) from vorta_pcp.lote_entrada")).toLongLong()};
    }
    bool operator==(const Retrato& o) const {
        return bookings == o.bookings && expedidas == o.expedidas && fechados == o.fechados &&
               logs == o.logs && caixas == o.caixas;
    }
};

// The demo walked as its operator walks it: the reversal's login and quantity open the station's
// own dialogs (InteracaoQt) over the demo's data, typed into by the script's aoExibir; every other
// request is answered from the script's queues.
class InteracaoDemo : public InteracaoRoteirizada {
public:
    std::optional<QString> pedirLogin(TipoLogin tipo) override {
        loginsPedidos.append(tipo);
        return InteracaoQt().pedirLogin(tipo);
    }
    std::optional<QuantidadeEstorno> pedirQuantidadeEstorno(int totalPermitido) override {
        quantidadesEstornoPermitidas.append(totalPermitido);
        return InteracaoQt().pedirQuantidadeEstorno(totalPermitido);
    }
};

}  // namespace

class TstDemo : public QObject {
    Q_OBJECT
    // The demo station's label printer (client 301 prints a customer label per box booked).
    sim::SimuladorImpressora impressora;
    BancoTeste* banco = nullptr;
    QString fonte;

    // The latest booking of a box: its order number, item, whether the item is of the box's
    // product, and the item's state.
    QVariantMap reserva(const QString& caixa) {
        db::Query q(
            QString::fromLatin1(kDataBase),
            QStringLiteral(
                "select p.numero_pedido, l.sequencial_item_pedido, l.peso, l.id_item_pedido_lote,"
                "       ip.sequencial_produto = l.sequencial_produto as do_produto,"
                "       ip.expedido as item_fechado"
                "  from vorta_ven.item_pedido_lote l"
                "  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = "
                "l.sequencial_item_pedido"
                "  join vorta_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido"
                " where l.numero_caixa = :CAIXA order by l.id_item_pedido_lote desc limit 1"));
        q.bind(QStringLiteral("CAIXA"), caixa);
        QVariantMap r;
        if (q.exec().next())
            for (const char* c : {"numero_pedido", "sequencial_item_pedido", "peso",
                                  "id_item_pedido_lote", "do_produto", "item_fechado"})
                r.insert(c, q.value(c));
        return r;
    }
    QVariant caixaEmEstoque(const QString& caixa, const QString& coluna) {
        return valor(QStringLiteral("select %1 from vorta_pcp.lote_entrada where numero_caixa = :C"
                                    " order by id_lote_entrada limit 1")
                         .arg(coluna),
                     {{QStringLiteral("C"), caixa}});
    }
    double pesoDoItem(const QVariant& item) {
        return valor(QStringLiteral("select coalesce(quantidade_peso, 0) from vorta_ven.item_pedido"
                                    " where sequencial_item_pedido = :I"),
                     {{QStringLiteral("I"), item}})
            .toDouble();
    }
    // The shipped weight of the item of the current order that takes the box's product.
    double pesoDoItemDoProduto(const QVariant& pedido, const QString& caixa) {
        return valor(QStringLiteral(
                         "select coalesce(sum(ip.quantidade_peso), 0) from vorta_ven.item_pedido ip"
                         " join vorta_pcp.lote_entrada le on le.sequencial_produto = "
                         "ip.sequencial_produto"
                         " where ip.sequencial_pedido = :P and le.numero_caixa = :C"),
                     {{QStringLiteral("P"), pedido}, {QStringLiteral("C"), caixa}})
            .toDouble();
    }
    // The operator's pace: a box booked by this run is read again at once only where the row says
    // so ("within 10 seconds"); otherwise its booking lies 11 seconds back.
    void ritmo(const QString& caixa, bool dentroDe10s) {
        banco->admin(
            QStringLiteral(
                "update vorta_ven.item_pedido_lote set data_movimentacao = localtimestamp(0) - "
                "interval '%1 seconds' where numero_caixa = '%2' and data_movimentacao > "
                "localtimestamp(0) - interval '1 hour'")
                .arg(dentroDe10s ? 2 : 11)
                .arg(caixa));
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fonte = qEnvironmentVariable("EXPEDICAO_SOURCE_DIR");
        QVERIFY2(!fonte.isEmpty(),
                 "EXPEDICAO_SOURCE_DIR is not set: run the tests through tools/test.sh");
        // The demo station, logged in as the demo operator.
        qputenv("ClientName", "DEMO-ESTACAO");
        banco = new BancoTeste(BancoTeste::Modelo::Demo);
        banco->prepararModulo(1, 1, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
        impressora.silencioMs = 300;
        QVERIFY(impressora.iniciar());
        banco->admin(QStringLiteral("update vorta_pcp.parametro_balanca set porta_impressora_1 = ?"
                                    " where estacao = 'DEMO-ESTACAO'"),
                     {QStringLiteral("127.0.0.1:%1").arg(impressora.porta())});
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Every label of the guide does at the station what its row says.
    void etiquetasDoGuia() {
        const QList<Linha> linhas = linhasDoGuia(fonte + QStringLiteral("/docs/etiquetas-demo.md"));
        QVERIFY(!linhas.isEmpty());

        InteracaoDemo roteiro;
        // The load list of plant 1 for today, with load 1002 selected, and its "&Detalhes" checks.
        ListaRomaneios lista;
        montarListaRomaneios(lista);
        lista.LeConfiguracoes();
        lista.AbrirEmpresas();
        QVERIFY(lista.SelecionaEmpresa(1));
        // The station's printer port from its parameters (no PORT.INI of a previous run).
        const QTemporaryDir semIni;
        lista.LePortaImpressora(semIni.path());
        lista.filtro.dataInicial = lista.filtro.dataFinal = QDate::currentDate();
        QCOMPARE(lista.AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::Aberta);
        bool achou = false;
        for (int i = 0; i < lista.Q_Romaneio().quantidade() && !achou; ++i)
            achou = lista.Q_Romaneio().irPara(i) &&
                    lista.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt() == 1002;
        QVERIFY2(achou, "load 1002 is not in today's list");
        QVERIFY(lista.VerificaAberturaDetalhe(nullptr));
        QCOMPARE(roteiro.textos(), QStringList());

        SessaoDetalhe s(&lista);
        s.FormCreate();
        s.FormShow();
        LeituraCodigo leitura(s);
        // Reader mode, with the code field open to the demo operator's typing.
        QVERIFY(!s.escolhas().modoBalanca);
        QVERIFY(s.tela().codigo.codigoVisivel && s.tela().codigo.codigoHabilitado &&
                !leitura.GuardaTeclado());
        QCOMPARE(s.pedido(QStringLiteral("numero_pedido")).toString(), QStringLiteral("23187"));

        // Logins and dialogs of the reversal: SUPERVISOR, the count of the row group, a reason.
        int aEstornar = 0;
        roteiro.aoExibir = [&](QDialog& d) {
            if (auto* login = qobject_cast<TF_VerificacaoUsuario*>(&d)) {
                login->Edit_Usuario->setText(QStringLiteral("SUPERVISOR"));
                login->Edit_Senha->setText(QStringLiteral("supervisor"));
                login->VerificaSenhaBanco();
            } else if (auto* qtde = qobject_cast<TF_ExpedicaoNovoDetalheQtdeEstorno*>(&d)) {
                qtde->edtQuantidadeEstorno->setValue(aEstornar);
                qtde->Confirmar();
            }
            return d.result();
        };

        // Every row is read even after a mismatch, so that one run lists every row that drifted.
        QStringList falhas;
        QString onde;
        auto exige = [&](bool ok, const QString& oque) {
            if (!ok) falhas << onde + oque;
            return ok;
        };
        for (int i = 0; i < linhas.size(); ++i) {
            const Linha& l = linhas[i];
            const Esperado e = esperado(l);
            onde = QStringLiteral("line %1: ").arg(l.numero);
            if (e.tipo == Esperado::Estornada && !s.Estorno()) {
                // "E&stornar" for as many boxes as the reversal rows that follow hold.
                aEstornar = 0;
                for (int j = i;
                     j < linhas.size() && esperado(linhas[j]).tipo == Esperado::Estornada; ++j)
                    aEstornar += int(linhas[j].codigos.size());
                roteiro.mensagens.clear();
                roteiro.respostas = {true};
                s.B_ProcessoClick();
                if (!exige(s.Estorno() && s.UsuarioEstorno() == QLatin1String("SUPERVISOR"),
                           QStringLiteral("reversal mode not reached: ") +
                               roteiro.textos().join(QLatin1String(" / "))))
                    continue;
            }
            if (!exige(e.tipo == Esperado::Estornada || !s.Estorno(),
                       QStringLiteral("still in reversal mode")))
                continue;

            for (const QString& codigo : l.codigos) {
                onde = QStringLiteral("line %1, %2: ").arg(l.numero).arg(codigo);
                const QString caixa = numeroCaixa(codigo);
                if (!reserva(caixa).isEmpty() && e.tipo != Esperado::Estornada)
                    ritmo(caixa, l.codigoCelula.contains(QLatin1String("within 10 seconds")));
                const QVariant pallet = caixaEmEstoque(caixa, QStringLiteral("id_pallet"));
                const QVariantMap antes = reserva(caixa);
                const double pesoAntes =
                    e.tipo == Esperado::Estornada
                        ? pesoDoItem(antes.value("sequencial_item_pedido"))
                        : pesoDoItemDoProduto(s.pedido(QStringLiteral("sequencial_pedido")), caixa);
                const Retrato retrato = Retrato::agora();
                const qsizetype etiquetasAntes = impressora.trabalhos().size();
                roteiro.mensagens.clear();
                roteiro.perguntas.clear();
                roteiro.perguntasOpcao.clear();

                leitura.le(codigo, l.secao.contains(QLatin1String("serial"))
                                       ? OrigemLeitura::LeitorSerial
                                       : OrigemLeitura::CampoCodigo);

                const QString mostrado =
                    (roteiro.textos() + roteiro.perguntas + roteiro.perguntasOpcao)
                        .join(QLatin1String(" / "))
                        .replace(QLatin1Char('\r'), QLatin1Char(' '));
                switch (e.tipo) {
                    case Esperado::Expedida: {
                        if (!exige(s.gravou && mostrado.isEmpty(),
                                   QStringLiteral("not booked; shown: ") + mostrado))
                            break;
                        const QVariantMap r = reserva(caixa);
                        exige(r.value("numero_pedido").toString() == e.pedido,
                              QStringLiteral("booked on order ") +
                                  r.value("numero_pedido").toString());
                        exige(r.value("do_produto").toBool(),
                              QStringLiteral("booked on an item of another product"));
                        // Client 301's orders print its customer label for the box booked.
                        if (e.pedido == QLatin1String("23187"))
                            exige(
                                QTest::qWaitFor(
                                    [&] { return impressora.trabalhos().size() > etiquetasAntes; },
                                    3000) &&
                                    impressora.trabalhos().last().contains(caixa.toUtf8()),
                                QStringLiteral("no customer label of the box was printed"));
                        exige(caixaEmEstoque(caixa, QStringLiteral("expedido")).toInt() == 1 &&
                                  caixaEmEstoque(caixa, QStringLiteral("id_item_pedido_lote")) ==
                                      r.value("id_item_pedido_lote"),
                              QStringLiteral("the box did not leave stock"));
                        exige(
                            (r.value("item_fechado").toInt() == 1) ==
                                l.resposta.contains(QLatin1String("item closes")),
                            QStringLiteral("item closed: %1").arg(r.value("item_fechado").toInt()));
                        if (l.resposta.contains(QLatin1String("shipped weight grows")))
                            exige(qRound64(pesoDoItem(r.value("sequencial_item_pedido")) * 1000) ==
                                      qRound64((pesoAntes + r.value("peso").toDouble()) * 1000),
                                  QStringLiteral(
                                      "the item's shipped weight did not grow by the box's"));
                        if (l.resposta.contains(QLatin1String("dismantled")))
                            exige(
                                !pallet.isNull() &&
                                    valor(
                                        QStringLiteral("select count(*) from vorta_pcp.lote_entrada"
                                                       " where id_pallet = :P"),
                                        {{QStringLiteral("P"), pallet}})
                                            .toInt() == 0 &&
                                    valor(QStringLiteral("select count(*) from vorta_pcp.pallet_log"
                                                         " where id_pallet = :P and operacao = 3"),
                                          {{QStringLiteral("P"), pallet}})
                                            .toInt() > 1,
                                QStringLiteral("the pallet was not dismantled"));
                        break;
                    }
                    case Esperado::Recusada:
                        exige(
                            !s.gravou && roteiro.mensagens.size() == 1 &&
                                roteiro.perguntas.isEmpty() &&
                                e.mensagem.match(plano(roteiro.mensagens.first().texto)).hasMatch(),
                            QStringLiteral("expected ") + e.mensagem.pattern() +
                                QStringLiteral("; shown: ") + mostrado);
                        exige(Retrato::agora() == retrato, QStringLiteral("a refusal wrote"));
                        break;
                    case Esperado::RecusaMuda:
                        exige(!s.gravou && mostrado.isEmpty(),
                              QStringLiteral("shown: ") + mostrado);
                        exige(Retrato::agora() == retrato, QStringLiteral("a refusal wrote"));
                        break;
                    case Esperado::Estornada: {
                        if (!exige(s.gravou && mostrado.isEmpty() && !antes.isEmpty(),
                                   QStringLiteral("not reversed; shown: ") + mostrado))
                            break;
                        exige(reserva(caixa).value("id_item_pedido_lote") !=
                                  antes.value("id_item_pedido_lote"),
                              QStringLiteral("the booking is still there"));
                        exige(valor(QStringLiteral(
                                        "select count(*) from vorta_ven.item_pedido_lote_estorno"
                                        " where id_item_pedido_lote = :L and usuario = 'SUPERVISOR'"
                                        " and id_motivo_estorno_expedicao is not null"),
                                    {{QStringLiteral("L"), antes.value("id_item_pedido_lote")}})
                                      .toInt() == 1,
                              QStringLiteral(
                                  "the booking was not archived with the user and the reason"));
                        exige(caixaEmEstoque(caixa, QStringLiteral("expedido")).toInt() == 0 &&
                                  caixaEmEstoque(caixa, QStringLiteral("id_item_pedido_lote"))
                                      .isNull(),
                              QStringLiteral("the box is not back in stock"));
                        if (l.resposta.contains(QLatin1String("item is open again")))
                            exige(valor(QStringLiteral("select expedido from vorta_ven.item_pedido"
                                                       " where sequencial_item_pedido = :I"),
                                        {{QStringLiteral("I"),
                                          antes.value("sequencial_item_pedido")}})
                                          .toInt() == 0,
                                  QStringLiteral("the item is still closed"));
                        exige(pesoDoItem(antes.value("sequencial_item_pedido")) < pesoAntes,
                              QStringLiteral("the item's shipped weight did not go down"));
                        break;
                    }
                }
            }
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
        QVERIFY(!s.Estorno());
    }

    // The simulated serial reader of the demo sends the codes of the guide's table for it.
    void leitorSimulado() {
        QFile f(fonte + QStringLiteral("/sim/codigos-demo.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList arquivo;
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#'))) arquivo << l.trimmed();
        QStringList guia;
        for (const Linha& l : linhasDoGuia(fonte + QStringLiteral("/docs/etiquetas-demo.md")))
            if (l.secao.contains(QLatin1String("simulated serial reader"))) guia << l.codigos;
        QVERIFY(!guia.isEmpty());
        QCOMPARE(arquivo, guia);
    }

    // "Closing a load" of the guide: load 1010 of yesterday, listed once "Concluído" is ticked,
    // closed with the approval of SUPERVISOR and a seal typed in the header: the load is posted to
    // the integration service, the FRALDINHA box of order 23211 recorded as a similar product,
    // the log stamped and the row gone from the list. Reopening it undoes the similar product.
    void fechamentoDoGuia() {
        QList<QByteArray> documentos;
        sim::ServidorHttp servico;
        const auto peer = sim::peerIntegracao({"expedicao", "demo", QStringLiteral("/expedicao")});
        servico.definirTratador([&](const sim::Requisicao& r) {
            documentos << r.corpo;
            return peer(r);
        });
        QVERIFY(servico.iniciar());
        banco->admin(QStringLiteral("update vorta_mat.integracao_api set url = ? where "
                                    "id_integracao_api = 900"),
                     {servico.url()});

        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true, true, true};
        ListaRomaneios lista;
        lista.LeConfiguracoes();
        lista.AbrirEmpresas();
        lista.SelecionaEmpresa(1);
        lista.filtro.dataInicial = QDate::currentDate().addDays(-1);
        lista.filtro.dataFinal = QDate::currentDate();
        lista.filtro.concluido = true;
        lista.AtualizaRomaneio();
        QVERIFY(lista.Q_Romaneio().localizar(1010));

        FechamentoRomaneio::Janelas j;
        j.loginAprovacao = [] { return std::optional<QString>(QStringLiteral("SUPERVISOR")); };
        j.cabecalho = [&](const QString& usuario) {
            roteiro.aoExibir = [&](QDialog& d) {
                auto* janela = qobject_cast<TF_ExpedicaoNovoRomaneioDetalhe*>(&d);
                if (!janela) return 0;
                janela->show();
                janela->DBEdit6->setFocus();
                QTest::keyClicks(janela->DBEdit6, QStringLiteral("LACRE-1010"));
                janela->B_Grava->trigger();
                if (janela->isVisible()) {
                    roteiro.respostasSimNaoCancela << 0;
                    janela->reject();
                }
                return janela->result();
            };
            TF_ExpedicaoNovoRomaneioDetalhe janela;
            janela.usuario = usuario;
            janela.AlteraRegistro(&lista.Q_Romaneio());
            roteiro.aoExibir = nullptr;
        };
        j.escolheRomaneio = [](const QString&) { return std::optional<QVariant>(1010); };
        FechamentoRomaneio(lista, j).Fecha();
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QCOMPARE(documentos.size(), 1);
        QVERIFY(documentos.first().contains("1010"));
        QCOMPARE(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                      "sequencial_romaneio = 1010"))
                     .toString(),
                 QStringLiteral("LACRE-1010"));
        QVERIFY(!valor(QStringLiteral("select data_termino from vorta_ven.romaneio_log where "
                                      "sequencial_romaneio = 1010"))
                     .isNull());
        const QString similares = QStringLiteral(
            "select count(*) from vorta_ven.item_pedido_similar s join vorta_ven.item_pedido ip "
            "on ip.sequencial_item_pedido = s.sequencial_item_pedido join vorta_ven.pedido p on "
            "p.sequencial_pedido = ip.sequencial_pedido where p.numero_pedido = '23211'");
        QVERIFY(valor(similares).toInt() > 0);
        QVERIFY(!lista.Q_Romaneio().localizar(1010));

        FechamentoRomaneio(lista, j).EstornaFechamento();
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 1010"))
                    .isNull());
        QCOMPARE(valor(similares).toInt(), 0);
    }
};

QTEST_MAIN(TstDemo)
#include "tst_demo.moc"
