#pragma once

// The customer label: a label of the order's client, printed after a booking while "Imprime Etq.
// Cliente" is checked, or on demand from "Impressão Etiquetas Cliente".
//
// Layout: the client's customer-label layout (vorta_fin.cliente.layout_etq_cliente_expedicao),
// else the company's (vorta_ven.parametros); a null reads as 0. A product classified "CCO"
// (bone-in) takes the company's bone-in layout instead, even over the client's, when the company
// uses one (utiliza_layout_carne_osso_exp = 1 and layout_cliente_carne_osso set).
//
// Printing: a template layout (novo_layout = 1) goes through the template engine (EtiquetaZPL),
// one label per row of its query; a field layout (LayoutCampos) is built by the database and its
// lines are sent straight to the port, each followed by a line break, as one job. The values
// reach the layout's query only as bind values, and only those its query names; the product code
// is bound as null when there is none.
//
// Edge cases:
//  - no layout at the client nor at the company is layout 0, refused as inactive;
//  - a layout whose row is missing, or not active, is refused before anything is sent;
//  - a field layout's line that holds exactly the box's stored production date (and nothing
//    else) prints the date typed at the station instead, when the company asks for the slaughter
//    date (solicita_data_abate = 1), the station's date field is enabled and the label is of a
//    box; a line holding the date with other text prints unchanged;
//  - the station's port is the load list's; a port that fails is the port's own message.
//
// Every failure throws (db::ModuleError with the operator's text, or the server's db::DbError);
// the caller adds "\r" + "Erro na impressão da Etiqueta Cliente." and shows it once. Nothing of
// a booking that came before is touched.

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace expedicao {

class EtiquetaCliente {
    Q_DECLARE_TR_FUNCTIONS(EtiquetaCliente)
public:
    // The values of one customer label (the binds of its layout's query).
    struct Dados {
        QString codigoCliente;       // CODIGO_CLIENTE; NOME_FANTASIA is this client's trade name
        QString quantidadeEtiqueta;  // QUANTIDADE_ETIQUETA, decimal text
        double sequencialPedido = 0;
        QDateTime dataProducao;
        QString codigoProduto;  // empty: CODIGO_PRODUTO bound as null
        QString numeroCaixa;
        double tara = 0;
        qint64 idLoteEntrada = 0;  // 0: not a box
        double quantidadePecas = 0;
        double peso = 0;  // the weighing area's net weight
    };

    // Where and how the station prints.
    struct Estacao {
        QString porta;
        double empresa = 0;
        // The order's client's layout (null: none).
        QVariant layoutCliente;
        // The production-date field: enabled or not, and the date it gives for a stored one
        // (DataProducaoInformada).
        bool dataProducaoHabilitada = false;
        std::function<QDateTime(const QDateTime&)> dataProducaoInformada;
    };

    // The layout of the label (bone-in rule included).
    static qint64 Layout(const QString& codigoProduto, const QVariant& layoutCliente,
                         double empresa);
    // The layout the on-demand dialog looks at: the client's, else the company's (no bone-in rule).
    static qint64 LayoutSemClassificacao(const QVariant& layoutCliente, double empresa);
    // The client's trade name (vorta_fin.cliente.nome_fantazia); null when it has none or the
    // client is not found. The orders grid shows the legal name, which is not the label's.
    static QVariant NomeFantasia(const QString& codigoCliente);
    // The bind values of the layout's query (NOME_FANTASIA read with NomeFantasia).
    static QVariantMap Binds(const Dados& d);
    // Prints one customer label.
    static void Imprime(const Dados& d, const Estacao& e);
    // The text the callers append to a failure.
    static QString SufixoErro() { return tr("Erro na impressão da Etiqueta Cliente."); }
};

}  // namespace expedicao
