/*
 * Lists the stock of one product in one warehouse as it stood at a given moment, counted and
 * weighed by chamber, address, production date and SIF code. The constructor gives the fixed
 * statement to a data set; abrir() binds the three parameters, loads the rows and prepares the
 * heading texts. The totals add up the loaded rows, so they follow the last abrir() and are 0
 * before it.
 */
#include "base/EstoqueFisico.h"

#include "db/Query.h"

namespace expedicao {

const QString& EstoqueFisico::sql() {
    // An item counts if it was labelled by DATA_BASE and had not left by then: labelled on day 1
    // and out on day 10, it is in stock on day 5, but not at the very moment it leaves. The left
    // joins keep items without a chamber or address, shown as NENHUMA and NENHUM. The casts give
    // the parameter a definite type. Built once, on first use.
    static const QString texto = QStringLiteral(
        "SELECT a.codigo_almoxarifado, a.descricao AS nome_almoxarifado,\n"
        "       p.codigo_produto, substr(p.descricao, 1, 150) AS descricao_produto,\n"
        "       CAST(CAST(:DATA_BASE AS timestamp) AS date) AS data_base,\n"
        "       coalesce(c.descricao, 'NENHUMA') AS camara,\n"
        "       coalesce(ea.endereco, 'NENHUM') AS endereco,\n"
        "       CAST(v.data_producao AS date) AS data_producao,\n"
        "       v.codigo_sif,\n"
        "       count(*) AS qtde_cx,\n"
        "       coalesce(sum(v.peso), 0) AS qtde_kg\n"
        "  FROM vorta.v_posicao_etiqueta v\n"
        "  JOIN vorta_mat.almoxarifado a ON a.codigo_almoxarifado = v.codigo_almoxarifado\n"
        "  JOIN vorta_ven.produto p ON p.sequencial_produto = v.sequencial_produto\n"
        "  LEFT JOIN vorta_mat.endereco_almoxarifado ea\n"
        "         ON ea.id_endereco_almoxarifado = v.id_endereco_almoxarifado\n"
        "  LEFT JOIN vorta_mat.camara c ON c.id_camara = v.id_camara\n"
        " WHERE v.cancelado = 0\n"
        "   AND v.expedido = 0\n"
        "   AND v.data_etiqueta <= CAST(:DATA_BASE AS timestamp)\n"
        "   AND (v.data_saida IS NULL OR v.data_saida > CAST(:DATA_BASE AS timestamp))\n"
        "   AND v.codigo_almoxarifado = :ALMOXARIFADO\n"
        "   AND v.sequencial_produto = :PRODUTO\n"
        "/* Clausula WHERE */\n"
        " GROUP BY a.codigo_almoxarifado, a.descricao, p.codigo_produto, p.descricao,\n"
        "          coalesce(c.descricao, 'NENHUMA'), coalesce(ea.endereco, 'NENHUM'),\n"
        "          CAST(v.data_producao AS date), v.codigo_sif\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY camara, endereco, data_producao");
    return texto;
}

EstoqueFisico::EstoqueFisico(QObject* parent) : QObject(parent) {
    // Being a child of this object, the data set is deleted with it.
    Q_EstoqueFisico = new DataSetEdicao(this);
    Q_EstoqueFisico->setObjectName(QStringLiteral("Q_EstoqueFisico"));
    Q_EstoqueFisico->setAlias(QString::fromLatin1(db::kDataBase));
    Q_EstoqueFisico->setSql(sql());
}

void EstoqueFisico::abrir(const QDateTime& dataBase, qint64 almoxarifado, qint64 produto) {
    // The names must be spelled as in sql(), including case, because a parameter that isn't found
    // is left unbound without an error.
    Q_EstoqueFisico->setParametro(QStringLiteral("DATA_BASE"), dataBase);
    Q_EstoqueFisico->setParametro(QStringLiteral("ALMOXARIFADO"), almoxarifado);
    Q_EstoqueFisico->setParametro(QStringLiteral("PRODUTO"), produto);
    // abrir() alone would keep the previous rows if the query failed; closing first means old
    // stock can't stand under the new parameters.
    Q_EstoqueFisico->fechar();
    Q_EstoqueFisico->abrir();
    dataBase_ = dataBase.date();
    // Code 12 with name "Central" gives "12 - Central". A null code gives empty text, as
    // toLongLong() would turn it into 0.
    const auto codigoNome = [](const QVariant& codigo, const QVariant& nome) {
        return codigo.isNull()
                   ? QString()
                   : QString::number(codigo.toLongLong()) + QStringLiteral(" - ") + nome.toString();
    };
    // The WHERE fixes one warehouse and one product, so the first row names them for all rows.
    if (Q_EstoqueFisico->quantidade() > 0) {
        Q_EstoqueFisico->irPara(0);
        almoxarifado_ = codigoNome(Q_EstoqueFisico->valor(QStringLiteral("codigo_almoxarifado")),
                                   Q_EstoqueFisico->valor(QStringLiteral("nome_almoxarifado")));
        produto_ = codigoNome(Q_EstoqueFisico->valor(QStringLiteral("codigo_produto")),
                              Q_EstoqueFisico->valor(QStringLiteral("descricao_produto")));
        return;
    }
    // Without stock there is no row to take the names from, so they are read from their own tables
    // and the heading still says what was asked for. A code that doesn't exist gives empty text.
    const QString alias = QString::fromLatin1(db::kDataBase);
    db::Query a(alias, QStringLiteral("SELECT codigo_almoxarifado, descricao FROM "
                                      "vorta_mat.almoxarifado WHERE codigo_almoxarifado = :A"));
    a.bind(QStringLiteral("A"), almoxarifado);
    almoxarifado_ = a.exec().next() ? codigoNome(a.value(0), a.value(1)) : QString();
    db::Query p(alias, QStringLiteral("SELECT codigo_produto, substr(descricao, 1, 150) FROM "
                                      "vorta_ven.produto WHERE sequencial_produto = :P"));
    p.bind(QStringLiteral("P"), produto);
    produto_ = p.exec().next() ? codigoNome(p.value(0), p.value(1)) : QString();
}

int EstoqueFisico::totalCaixas() const {
    // indexOf() is case sensitive and gives -1 while the data set is closed; the loop then never
    // starts and the total is 0.
    const int coluna = Q_EstoqueFisico->colunas().indexOf(QStringLiteral("qtde_cx"));
    int total = 0;
    for (int i = 0; coluna >= 0 && i < Q_EstoqueFisico->quantidade(); ++i) {
        total += Q_EstoqueFisico->valor(i, coluna).toInt();
    }
    return total;
}

double EstoqueFisico::totalKg() const {
    const int coluna = Q_EstoqueFisico->colunas().indexOf(QStringLiteral("qtde_kg"));
    double total = 0;
    for (int i = 0; coluna >= 0 && i < Q_EstoqueFisico->quantidade(); ++i) {
        // Groups without weight already arrive as 0 from the coalesce in the statement.
        total += Q_EstoqueFisico->valor(i, coluna).toDouble();
    }
    return total;
}

}  // namespace expedicao
