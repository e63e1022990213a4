#pragma once

// The shipping label of a box: the product's field layout (vorta_mat.material.id_layout_exp) run
// over the data query (the station's Q_CarneComOsso text) with the box's values, written to
// "etiqueta.txt" in the work folder and sent to the station's printer port. Also the reprint of
// the label of the user's last booking ("&Última Etiqueta").
//
// Printing a label (Imprime):
// 1. The product's layout must exist and be active; else the "Inativo" message (layout 0 when the
//    product's material names none). Nothing is written nor sent.
// 2. The factory code must be set; else the "Código de Fábrica" message naming the line.
// 3. The data query runs with the label's values. Each value is bound only when the query names
//    its parameter; a parameter is matched without regard to case and bound under the query's own
//    spelling, so a plant's query may write ":numero_caixa" or ":NUMERO_CAIXA". A parameter the
//    query names but no value matches is null.
// 4. The layout's statement (LayoutCampos) runs with the same values, except NUMERO_CAIXA := the
//    data query's `etiqueta` column; its lines are written to <pasta>/etiqueta.txt.
// 5. The file goes to the port (EnviaArquivoImpressora: lines joined, one CR LF at the end) and
//    the layout's use is recorded.
// A data query without rows prints nothing: the file is removed and Imprime returns false.
// Prepara and Envia split the job for a label printed only once its box is booked: Prepara runs
// steps 1-4 and gives the box's barcode, Envia step 5.
//
// The label number (NumeroEtiqueta): with versao_controle_estoque 2 the box number as it stands
// (trimmed); otherwise the box number as a whole number in eight digits followed by the factory
// code in three ("1234", 7 -> "00001234007"). A box number that is not a whole number is used as
// it stands.
//
// Failures throw ErroEtiquetaExpedicao (a db::ModuleError with the font size of the message
// window): the inactive layout (20), the missing factory code (20), a failure of the data query,
// of the layout's statement or of the file (19: "Erro ao formatar Etiqueta! Verifique Lay-Out de
// Exportação : <id> - <description>!" with "Erro original : <cause>" on the next line), no
// booking to reprint (28: "Etiqueta Inexistente !"). The port's failures are its own ModuleError
// (PortaImpressora.h). Nothing here writes a booking or a box.
//
// Everything runs on the module's "Data_Base" connection.

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/DbError.h"

namespace expedicao {

class ErroEtiquetaExpedicao : public db::ModuleError {
public:
    ErroEtiquetaExpedicao(const QString& texto, int tamanhoFonte)
        : db::ModuleError(texto), tamanhoFonte_(tamanhoFonte), resumo_(texto) {}
    // A failure with its original cause: texto() is `resumo` + "\r" + "Erro original : " + cause.
    ErroEtiquetaExpedicao(const QString& resumo, int tamanhoFonte, const QString& causa);
    int tamanhoFonte() const { return tamanhoFonte_; }
    const QString& resumo() const { return resumo_; }  // the message without the cause
    const QString& causa() const { return causa_; }    // empty when there is none

private:
    int tamanhoFonte_;
    QString resumo_;
    QString causa_;
};

class EtiquetaExpedicao {
    Q_DECLARE_TR_FUNCTIONS(EtiquetaExpedicao)
public:
    // The values of one label (the binds of the data query).
    struct Valores {
        QString numeroCaixa;  // the box number of the booking or the weighing
        QDateTime dataProducao;
        QDateTime dataValidade;
        QDateTime dataImpressa;  // null: the production date
        double peso = 0;
        double pesoBruto = 0;
        double pesoLiquido = 0;
        double quantidade = 0;
        QString numeroLote;
        double codigoProduto = 0;
        double sequencialProduto = 0;
        double taraEmbalagem = 0;
        double taraCaixa = 0;
        QVariant cliente;        // the order's client code
        QVariant codigoFabrica;  // the production line's factory code (null: not set)
        QString linhaDescricao;  // the production line, for the factory-code message
        double empresa = 0;      // CODIGO_EMPRESA
        int produtoSimilar = 0;
        double sequencialProdutoSimilar = 0;  // 0: the product itself
        QVariant sequencialPedido;
        QVariant ordemCarregamento;
        // The label number as it stands; empty: NumeroEtiqueta of numeroCaixa.
        QString numeroEtiqueta;
    };

    // Where the label goes.
    struct Destino {
        QString sqlDados;  // the data query's text
        QString pasta;     // the work folder of etiqueta.txt
        QString porta;     // the station's printer port
        int versaoControleEstoque = 1;
    };

    EtiquetaExpedicao(Valores valores, Destino destino);

    static QString NumeroEtiqueta(int versaoControleEstoque, const QString& numeroCaixa,
                                  const QVariant& codigoFabrica);

    // The label's bind values, by the names of the data query (label number included).
    QVariantMap Binds() const;
    // Steps 1-5 above; false when the data query gave no row (nothing sent).
    bool Imprime();
    // Steps 1-4 only: the file written, nothing sent. The data query's `codigo_barra` (trimmed;
    // empty when the query has no such column); nullopt when it gave no row (no file then).
    std::optional<QString> Prepara();
    // Step 5 for the file Prepara wrote: sent to the port and the layout's use recorded.
    void Envia();
    // Step 1 alone: the product's layout, which must exist and be active (else the "Inativo"
    // message). A box is not booked on a product whose layout is inactive, label or not.
    struct LayoutProduto {
        qint64 id = 0;
        QString descricao;
    };
    LayoutProduto ConfereLayout() const;
    // The data query's `codigo_barra` for these values, with no file or printer (a box booked
    // without its label), after ConfereLayout; empty when the query gives no row or no such
    // column.
    QString CodigoBarra() const;
    // The layout used by the last Imprime (0 before).
    qint64 layout() const { return layout_; }

    // The values of the user's (current_user's) most recent booking in the company: the booking
    // with the highest id_item_pedido_lote among the company's orders, its box's tares (the
    // booking's own tare when the box is not found), the product's validity, the factory code of
    // the box's production line, else of `linhaEstacao`. None: nullopt.
    static std::optional<Valores> UltimaEtiqueta(double empresa, const QVariant& linhaEstacao);
    // Prints the label of UltimaEtiqueta again; throws "Etiqueta Inexistente !" when there is no
    // booking. Books nothing.
    static bool ReimprimeUltimaEtiqueta(double empresa, const QVariant& linhaEstacao,
                                        const Destino& destino);

    // The language of a layout: its id_idioma, 0 when it has none or there is no such layout.
    static qint64 IdiomaDoLayout(qint64 idLayout);

private:
    Valores valores_;
    Destino destino_;
    qint64 layout_ = 0;
};

}  // namespace expedicao
