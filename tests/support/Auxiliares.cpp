/*
 * Turns short test descriptions into fixture rows, label text and a positioned detail session. The
 * row builders splice column names and expressions into the SQL as text and bind only the fixed
 * values, then hand the statement to BancoTeste::admin. A session comes from abrirSessao first;
 * the selecionar functions then translate a key into a row position by scanning the lists that the
 * session holds.
 */
#include "support/Auxiliares.h"

#include "db/Query.h"
#include "detail/SessaoDetalhe.h"
#include "support/BancoTeste.h"

using namespace expedicao;

QVariant valor(const QString& sql, const QVariantMap& binds) {
    return db::valorUnico(QString::fromLatin1(db::kDataBase), sql, binds);
}

void exec(const QString& sql, const QVariantMap& binds) {
    db::executar(QString::fromLatin1(db::kDataBase), sql, binds);
}

void semFuncionario(const BancoTeste& banco) {
    banco.admin(QStringLiteral("delete from vorta_rh.funcionario"));
}

void funcionario(const BancoTeste& banco, const QString& colunas) {
    // The row below always uses code 1, so clearing the table first leaves exactly one employee
    // however often a test calls this.
    semFuncionario(banco);
    QString nomes, valores;
    // "a=1, b=2" becomes ", a, b" and ", 1, 2"; the leading comma continues the fixed list, and an
    // empty text adds nothing. Since every comma splits, a value cannot contain one.
    for (const QString& f : colunas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        nomes += QStringLiteral(", ") + f.section(QLatin1Char('='), 0, 0).trimmed();
        // Takes everything after the first '=', so "a=b=c" gives the value "b=c".
        valores += QStringLiteral(", ") + f.section(QLatin1Char('='), 1).trimmed();
    }
    banco.admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                               "username%1) values (1, 'Teste', ?%2)")
                    .arg(nomes, valores),
                {QString::fromLatin1(BancoTeste::kUsuario)});
}

void inserirCaixa(const BancoTeste& banco, const NovaCaixa& c) {
    QString nomes, expressoes;
    for (const auto& [nome, expressao] : c.colunas) {
        nomes += QStringLiteral(", ") + nome;
        expressoes += QStringLiteral(", ") + expressao;
    }
    // The three marks take number, product and weight in that order; a '?' inside an expression
    // would ask for a fourth value.
    banco.admin(QStringLiteral("insert into vorta_pcp.lote_entrada (numero_caixa, "
                               "sequencial_produto, peso%1) values (?, ?, ?%2)")
                    .arg(nomes, expressoes),
                {c.numero, c.produto, c.peso});
}

QString etiqueta44(const QString& fabrica, const QString& decimais, const QString& caixa,
                   const QString& peso, const QString& data, const QString& ean,
                   const QString& quantidade) {
    // The widths add up as 2 + 1 + 1 + 12 + 6 + 6 + 13 + 3 = 44, so callers pad each part
    // themselves.
    const QString r =
        fabrica + decimais + QLatin1Char('0') + caixa + peso + data + ean + quantidade;
    if (r.size() != 44) qFatal("etiqueta44: %s is not 44 characters", qUtf8Printable(r));
    return r;
}

std::unique_ptr<SessaoDetalhe> abrirSessao(ContextoExpedicao& contexto) {
    auto s = std::make_unique<SessaoDetalhe>(&contexto);
    s->FormCreate();
    s->FormShow();
    return s;
}

namespace {
// Returns the first row whose key equals chave, or -1 when none does or the list is empty. Keys
// are compared as doubles, which is exact for whole numbers up to 2^53.
int linhaCom(const DataSetEdicao* d, const QString& coluna, double chave) {
    const int c = d->colunas().indexOf(coluna);
    for (int i = 0; i < d->quantidade(); ++i)
        if (d->valor(i, c).toDouble() == chave) return i;
    return -1;
}
}  // namespace

bool selecionarPedido(SessaoDetalhe& s, double pedido) {
    const int i = linhaCom(s.Q_Pedidos(), QStringLiteral("sequencial_pedido"), pedido);
    if (i < 0) return false;
    s.SelecionaPedido(i);
    return true;
}

bool selecionarItem(SessaoDetalhe& s, double item) {
    // Searches just the rows Q_Itens holds at this moment.
    const int i = linhaCom(s.Q_Itens(), QStringLiteral("sequencial_item_pedido"), item);
    if (i < 0) return false;
    s.SelecionaItem(i);
    return true;
}
