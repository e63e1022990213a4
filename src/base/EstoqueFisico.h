#pragma once

// The physical stock of one product in one warehouse at a base date: the labelled boxes not
// cancelled and not shipped, labelled on or before the base date and not gone out before it,
// counted and weighed by cold room, address, production day and SIF code.
//
// Boxes without an address read "NENHUM", without a cold room "NENHUMA". The rows come ordered
// by cold room, address and production day; the statement carries the WHERE and ORDER BY markers
// so a grid can sort it by one of its columns.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "base/DataSetEdicao.h"

namespace expedicao {

class EstoqueFisico : public QObject {
    Q_OBJECT
public:
    static const QString& sql();

    explicit EstoqueFisico(QObject* parent = nullptr);

    // Columns: codigo_almoxarifado, nome_almoxarifado, codigo_produto, descricao_produto,
    // data_base, camara, endereco, data_producao, codigo_sif, qtde_cx, qtde_kg.
    DataSetEdicao* Q_EstoqueFisico = nullptr;

    // Runs the consultation (parameters DATA_BASE, ALMOXARIFADO, PRODUTO).
    void abrir(const QDateTime& dataBase, qint64 almoxarifado, qint64 produto);

    int totalCaixas() const;
    double totalKg() const;
    // The header: "code - name" of the warehouse and of the product (read apart when there is
    // no stock), and the base date without time.
    QString almoxarifado() const { return almoxarifado_; }
    QString produto() const { return produto_; }
    QDate dataBase() const { return dataBase_; }

private:
    QString almoxarifado_;
    QString produto_;
    QDate dataBase_;
};

}  // namespace expedicao
