// Reversal of booked boxes against a real server: the quantity dialog's checks, a box taken off
// its order (archive, stock, item, log) until the stated count returns the window to shipping,
// the refusals, and the reversal of a label-less booking with its authorisation.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include "db/Query.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/QtdeEstorno.h"
#include "detail/SessaoDetalhe.h"
#include "frame/Modulo.h"
#include "frame/VerificacaoUsuario.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

namespace {

class ContextoTeste : public ContextoExpedicao {
public:
    QVariant romaneio(const QString& coluna) const override {
        return db::valorUnico(
            kDataBase,
            QStringLiteral("select %1 from vorta_ven.v_romaneio where sequencial_romaneio = 100")
                .arg(coluna.toLower()));
    }
    QVariant parametroVenda(const QString& coluna) const override {
        return db::valorUnico(
            kDataBase,
            QStringLiteral("select %1 from vorta_ven.parametros where codigo_empresa = 1")
                .arg(coluna.toLower()));
    }
    QVariant parametroBalanca(const QString&) const override { return {}; }
    QVariant empresa(const QString& coluna) const override {
        return coluna.compare(QStringLiteral("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0
                   ? QVariant(1)
                   : QVariant();
    }
    QVariant configuracao(const QString& nome) const override {
        return nome == QLatin1String("versao_controle_estoque") ? QVariant(1) : QVariant();
    }
};

QVariant valor(const QString& sql, const QVariantMap& binds = {}) {
    return db::valorUnico(kDataBase, sql, binds);
}

}  // namespace

class TstEstorno : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    ContextoTeste contexto;

    std::unique_ptr<SessaoDetalhe> abrir() {
        auto s = std::make_unique<SessaoDetalhe>(&contexto);
        s->FormCreate();
        s->FormShow();
        return s;
    }
    // Books a fresh box of Picanha through the chain and returns its number.
    QString expedir(SessaoDetalhe& s) {
        static int n = 0;
        const QString numero = QStringLiteral("300000%1").arg(++n, 5, 10, QLatin1Char('0'));
        banco->admin(
            QStringLiteral(
                "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso,"
                " codigo_almoxarifado, quantidade, data_producao, data_validade) values ('%1', "
                "201, 4,"
                " 10, 1, current_date - 1, current_date + 60)")
                .arg(numero));
        s.CodBarra = numero;
        s.ProcessaLeituraCaixa();
        if (!s.gravou) qFatal("fixture box was not booked");
        return numero;
    }
    static void modoEstorno(SessaoDetalhe& s, int quantidade) {
        s.UsuarioEstorno = QString::fromLatin1(BancoTeste::kUsuario);
        s.quantidadeEstorno = quantidade;
        s.quantidadeEstornada = 0;
        s.codigoMotivoEstorno = 5;
        s.ModoEstorno(true);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->admin(QStringLiteral(
            "insert into vorta.config_vorta (id) values (true) on conflict do nothing;"
            "insert into vorta_fis.empresa (codigo_empresa, razao_social, cgc) values (1, "
            "'Frigorífico', '112223330001-4');"
            "insert into vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) "
            "values (10, 1, 'Câmara');"
            "insert into vorta_ven.parametros (codigo_empresa, tipo_expedicao, "
            "codigo_almoxarifado_expedicao) values (1, 'B', 10);"
            "insert into vorta_pcp.parametros (codigo_empresa) values (1);"
            "insert into vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, "
            "campo_chave) values (1, 11);"
            "insert into vorta_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, "
            "coluna_relacionada, posicao,"
            " qtd_digitos) values (1, 'NUMERO_CAIXA', 1, 11);"
            "insert into vorta_ven.motivo_estorno_expedicao (id_motivo_estorno_expedicao, "
            "descricao, ativo) values"
            " (4, 'Inativo', 0), (5, 'Caixa errada', 1), (6, 'Avaria', 1);"
            "insert into vorta_ven.linha (sequencial_linha, descricao) values (1, 'Caixas');"
            "insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao, "
            "sequencial_linha,"
            " tipo_unidade_medida, peso_bruto, peso_liquido, dias_validade, movimentacao_producao, "
            "forma_movimentacao)"
            " values (201, 201, 'Picanha', 1, 'P', 5, 5, 90, null, null), (205, 205, 'Sebo', 1, "
            "'P', 0, 0, 90, 'A', 'S');"
            "insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa) values (100, 1);"
            "insert into vorta_ven.categoria_pedido (sequencial_categoria_pedido) values (1);"
            "insert into vorta_fin.cliente (codigo_cliente, razao_social, cgc) values (1, 'Boa "
            "Compra', '99888777000166');"
            "insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, "
            "codigo_empresa,"
            " codigo_cliente, ordem_carregamento, situacao, sequencial_categoria_pedido, fechado) "
            "values"
            " (1000, 'P1000', 100, 1, 1, 1, 'A', 1, 1);"
            "insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto,"
            " expedido, quantidade, quantidade_original, modo_embarque, tipo_unidade_medida) values"
            " (3001, 1000, 201, 0, 1000, 1000, 'L', 'P'), (3005, 1000, 205, 0, 100, 100, 'L', 'P');"
            "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
            "id_lote, peso,"
            " numero_caixa, sequencial_produto, quantidade) values (88002, 3005, 'L999', 1, "
            "'L999', 205, 1);"));
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() { layoutcodigo::EsqueceLayouts(); }

    // The quantity dialog refuses what cannot be reversed and offers only active reasons.
    void dialogoDeQuantidade_data() {
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("motivo");  // combo row; -1: none
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("above the load's bookings")
            << 4 << 0 << "A Quantidade Informada Excede a quantidade Total de Etiquetas expedidas!";
        QTest::newRow("zero") << 0 << 0 << "A Quantidade Informada deve ser maior que zero!";
        QTest::newRow("no reason") << 2 << -1 << "Motivo do estorno não informado!";
        QTest::newRow("accepted") << 3 << 1 << QString();
    }
    void dialogoDeQuantidade() {
        QFETCH(int, quantidade);
        QFETCH(int, motivo);
        QFETCH(QString, mensagem);
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovoDetalheQtdeEstorno d(3);
        QCOMPARE(d.windowTitle(), QStringLiteral("Quantidade para Estorno"));
        QCOMPARE(d.cmbMotivoEstorno->count(), 2);
        QCOMPARE(d.motivo(), 5);  // the first active reason
        d.edtQuantidadeEstorno->setValue(quantidade);
        d.cmbMotivoEstorno->setCurrentIndex(motivo);
        d.Confirmar();
        QCOMPARE(d.result() == QDialog::Accepted, mensagem.isEmpty());
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (mensagem.isEmpty()) QCOMPARE(d.motivo(), 6);
    }

    // Two boxes stated: each read box leaves its order; after the second the window is back in
    // shipping mode and an open manual entry window is told to close.
    void estornoDeCaixas() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        const QString a = expedir(*s), b = expedir(*s);
        banco->admin(QStringLiteral(
            "update vorta_ven.item_pedido set expedido = 1 where sequencial_item_pedido = 3001"));
        int fechar = 0;
        connect(s.get(), &SessaoDetalhe::fechaEntradaManual, this, [&] { ++fechar; });
        modoEstorno(*s, 2);
        s->CodBarra = a;
        s->ProcessaLeituraCaixa();
        QVERIFY(s->gravou);
        QVERIFY(s->Estorno);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), a}})
                .toInt(),
            0);
        QCOMPARE(
            valor(
                QStringLiteral(
                    "select usuario || '|' || quantidade::int || '|' || id_motivo_estorno_expedicao"
                    " || '|' || peso::numeric(9,1) from vorta_ven.item_pedido_lote_estorno where "
                    "numero_caixa = :N"),
                {{QStringLiteral("N"), a}})
                .toString(),
            QStringLiteral("%1|2|5|4.0").arg(QLatin1String(BancoTeste::kUsuario)));
        QCOMPARE(valor(QStringLiteral(
                           "select expedido from vorta_pcp.lote_entrada where numero_caixa = :N"),
                       {{QStringLiteral("N"), a}})
                     .toInt(),
                 0);
        QCOMPARE(valor(QStringLiteral("select expedido from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3001"))
                     .toInt(),
                 0);
        QCOMPARE(valor(QStringLiteral("select quantidade_peso from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3001"))
                     .toDouble(),
                 4.0);
        QCOMPARE(
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log where liberacao = "
                                 "0 and descricao = :D"),
                  {{QStringLiteral("D"),
                    QStringLiteral("(ESTORNO) - PRODUTO : 201 - PEDIDO : P1000 - NUMERO CAIXA : ") +
                        a}})
                .toInt(),
            1);
        QCOMPARE(fechar, 0);
        s->CodBarra = b;
        s->ProcessaLeituraCaixa();
        QVERIFY(s->gravou);
        QVERIFY(!s->Estorno);
        QCOMPARE(fechar, 1);
        QCOMPARE(s->tela.janela.tituloJanela, QStringLiteral("Detalhes da Expedição"));
        QCOMPARE(s->tela.janela.legendaProcesso, QStringLiteral("E&stornar"));
        // The box is back in stock and can be shipped again.
        s->CodBarra = a;
        s->ProcessaLeituraCaixa();
        QVERIFY(s->gravou);
    }

    // The box's shelf position was taken by another box meanwhile: the operator is told to
    // reprocess the box, and the reversal, which committed, is reported as done.
    void estornoComPrateleiraOcupada() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        const QString a = expedir(*s);
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.prateleira (id_prateleira) values (1) on conflict do nothing"));
        // Another box now stands on the position the booked box was taken from.
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso,"
            " codigo_almoxarifado, quantidade) values ('OCUPANTE', 201, 4, 10, 1)"));
        banco->admin(
            QStringLiteral("insert into vorta_pcp.item_prateleira (id_item_prateleira, "
                           "id_prateleira, id_lote_entrada)"
                           " select 71, 1, id_lote_entrada from vorta_pcp.lote_entrada where "
                           "numero_caixa = 'OCUPANTE'"));
        const int ocupante =
            valor(QStringLiteral("select id_lote_entrada from vorta_pcp.lote_entrada where "
                                 "numero_caixa = 'OCUPANTE'"))
                .toInt();
        banco->admin(QStringLiteral("update vorta_ven.item_pedido_lote set id_item_prateleira = 71 "
                                    "where numero_caixa = '%1'")
                         .arg(a));
        modoEstorno(*s, 1);
        s->CodBarra = a;
        s->ProcessaLeituraCaixa();
        QCOMPARE(roteiro.textos(),
                 QStringList{
                     QStringLiteral("A caixa deve ser Reprocessada antes de voltar ao estoque !")});
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 18);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), a}})
                .toInt(),
            0);
        QVERIFY(s->gravou);
        QVERIFY(!s->Estorno);  // the stated count was reached
        QCOMPARE(valor(QStringLiteral("select id_lote_entrada from vorta_pcp.item_prateleira where "
                                      "id_item_prateleira = 71"))
                     .toInt(),
                 ocupante);
    }

    // A label-less reversal that finds nothing left to reverse (another station was first while
    // this operator was in the login window), or a booking held by another station: refused with
    // a clear message; no log, no count.
    void semEtiquetaConcorrente_data() {
        QTest::addColumn<QString>("outraEstacao");  // what the other station does meanwhile
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::newRow("already reversed") << "reverte"
                                          << "Este produto não foi expedido !" << 28;
        QTest::newRow("held by another station")
            << "segura"
            << "A caixa L456 está sendo expedida ou estornada em outra estação. Tente novamente."
            << 12;
    }
    void semEtiquetaConcorrente() {
        QFETCH(QString, outraEstacao);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        banco->admin(QStringLiteral(
            "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
            " id_lote, peso, numero_caixa, sequencial_produto, quantidade) values (88003, 3005,"
            " 'L456', 12, 'L456', 205, 1) on conflict do nothing"));
        banco->admin(QStringLiteral("delete from vorta_rh.funcionario"));
        banco->admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                                    "username, permite_estorno_expedicao)"
                                    " values (1, 'Teste', '%1', 1)")
                         .arg(QLatin1String(BancoTeste::kUsuario)));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        s->PedirQuantidadeEstorno = [](int, int& q, int& m) {
            q = 1;
            m = 6;
            return true;
        };
        const QString outra = QStringLiteral("outra_estacao");
        QSqlDatabase db = banco->conectar(outra);
        db::Query(db, QStringLiteral("set lock_timeout = '1s'")).exec();
        roteiro.aoExibir = [&](QDialog& d) {
            if (outraEstacao == QLatin1String("reverte")) {
                db::Query(
                    db,
                    QStringLiteral(
                        "delete from vorta_ven.item_pedido_lote where id_item_pedido_lote = 88003"))
                    .exec();
            } else {
                db.transaction();
                db::Query(db, QStringLiteral(
                                  "select vorta_ven.pkg_item_pedido_lote_trava_caixa(1, 'L456')"))
                    .exec();
            }
            auto& login = dynamic_cast<TF_VerificacaoUsuario&>(d);
            login.Edit_Usuario->setText(QString::fromLatin1(BancoTeste::kUsuario));
            login.Edit_Senha->setText(QString::fromLatin1(BancoTeste::kSenha));
            login.VerificaSenhaBanco();
            return QDialog::Accepted;
        };
        const int logs =
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log")).toInt();
        // The session waits at most its lock time-out for the box the other station holds.
        db::executar(kDataBase, QStringLiteral("set lock_timeout = '1s'"));
        QVERIFY(s->EstornaProdutoSemEtiqueta(QStringLiteral("L456")));
        db::executar(kDataBase, QStringLiteral("set lock_timeout = 0"));
        if (db.isOpen() && outraEstacao == QLatin1String("segura")) db.rollback();
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto, texto);
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log")).toInt(),
                 logs);
        QCOMPARE(s->quantidadeEstornada, 0);
        QVERIFY(!db::transacaoAberta(db::conexao(kDataBase)));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(outra);
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote where id_item_pedido_lote = 88003"));
    }

    void recusas_data() {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::newRow("not booked on this order") << QString() << "39999999999"
                                                  << "Este produto não foi expedido !" << 28;
        QTest::newRow("invoiced order")
            << QStringLiteral("update vorta_ven.pedido set situacao = 'F'") << "39999999999"
            << "Pedido Faturado. Impossível estornar !" << 28;
        QTest::newRow("order not closed")
            << QStringLiteral("update vorta_ven.pedido set fechado = 0") << "39999999999"
            << "Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!" << 14;
    }
    void recusas() {
        QFETCH(QString, preparo);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        if (!preparo.isEmpty()) {
            banco->admin(preparo);
            s->Q_Pedidos->reabrir();
        }
        modoEstorno(*s, 1);
        const int arquivados =
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                .toInt();
        s->CodBarra = codigo;
        s->ProcessaLeituraCaixa();
        banco->admin(QStringLiteral("update vorta_ven.pedido set situacao = 'A', fechado = 1"));
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto, texto);
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                     .toInt(),
                 arquivados);
        QVERIFY(s->Estorno);
    }

    // A label-less booking typed by its lot code: in shipping mode the reversal login and the
    // reversal permission come first; without them nothing is reversed.
    void semEtiqueta_data() {
        QTest::addColumn<int>("permissao");
        QTest::addColumn<bool>("estornado");
        QTest::newRow("not allowed") << 0 << false;
        QTest::newRow("allowed") << 1 << true;
    }
    void semEtiqueta() {
        QFETCH(int, permissao);
        QFETCH(bool, estornado);
        banco->admin(QStringLiteral(
            "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
            " id_lote, peso, numero_caixa, sequencial_produto, quantidade) values (88001, 3005,"
            " 'L123', 12, 'L123', 205, 1) on conflict do nothing"));
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote_estorno where id_item_pedido_lote = 88001"));
        banco->admin(QStringLiteral("delete from vorta_rh.funcionario"));
        banco->admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                                    "username, permite_estorno_expedicao)"
                                    " values (1, 'Teste', '%1', %2)")
                         .arg(QLatin1String(BancoTeste::kUsuario))
                         .arg(permissao));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        s->PedirQuantidadeEstorno = [](int, int& q, int& m) {
            q = 1;
            m = 6;
            return true;
        };
        roteiro.aoExibir = [&](QDialog& d) {
            auto& login = dynamic_cast<TF_VerificacaoUsuario&>(d);
            login.Edit_Usuario->setText(QString::fromLatin1(BancoTeste::kUsuario));
            login.Edit_Senha->setText(QString::fromLatin1(BancoTeste::kSenha));
            login.VerificaSenhaBanco();
            return QDialog::Accepted;
        };
        QVERIFY(!s->EstornaProdutoSemEtiqueta(QStringLiteral("NAO-EXISTE")));
        QVERIFY(roteiro.janelas.isEmpty());  // no login for a code that matches no booking
        QVERIFY(s->EstornaProdutoSemEtiqueta(QStringLiteral("L123")));
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Login")});
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where id_lote = 'L123'"))
                .toInt(),
            estornado ? 0 : 1);
        if (estornado)
            QCOMPARE(
                valor(QStringLiteral(
                          "select usuario || '|' || id_motivo_estorno_expedicao from"
                          " vorta_ven.item_pedido_lote_estorno where id_item_pedido_lote = 88001"))
                    .toString(),
                QStringLiteral("%1|6").arg(QLatin1String(BancoTeste::kUsuario)));
        else
            QCOMPARE(
                roteiro.mensagens.last().texto,
                QStringLiteral("O Usuário não tem permissão para efetuar a operação de Estorno!"));
    }
};

QTEST_MAIN(TstEstorno)
#include "tst_estorno.moc"
