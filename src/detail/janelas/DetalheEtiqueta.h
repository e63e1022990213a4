#pragma once

// The label details of a rotation message ("&Detalhes" of the message window): which older
// labels of the product are still waiting in stock, counted per date, and the boxes of a date.
// The rows come from plain functions, so they can be read without a screen.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "framework/BaseWindows.h"

class QLabel;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace expedicao {

class SessaoDetalhe;

// What the label query is asked: the product of the message and the date it was judged by.
struct FiltroDetalheEtiqueta {
    double codigoProduto = 0;
    QVariant sequencialProduto;   // null when the code names no product
    QVariant codigoEmpresa;       // the load's company
    bool porDataImpressa = true;  // printing date (rotation by production), else validity date
    int incluirDevolucao = 0;     // the sales parameter INCLUIR_DEVOLUCAO_PEPS
    QDate dataBase;               // only dates before this one
    double idCampanha = 0;        // the order's campaign for the product (0: none)
    QDate dataCriterio;           // only dates on or after this one
    QDate hoje;                   // expired boxes are left out
};

// Steps of the details: the current order's item of codigo_produto_msg (its campaign and first
// shipping criterion), the product line's rotation mode, the sales parameter and data_base_msg.
FiltroDetalheEtiqueta FiltroDetalheEtiquetaSessao(SessaoDetalhe& s);

struct EtiquetasData {
    QDate data;
    int quantidade = 0;
    double pesoTotal = 0;
};
struct EtiquetaCaixa {
    QString numeroCaixa;
    double peso = 0;
};

// The older boxes per date ("Data", "Qtde Etiqueta", "Peso Total"), oldest first. Both reads
// fill the key-97 list of the filter's campaign first: without a campaign its boxes are left
// out, with one only they count, as in the rotation check.
QList<EtiquetasData> EtiquetasPorData(const FiltroDetalheEtiqueta& f);
// The boxes of one of those dates ("Etiqueta", "Peso"), by box number.
QList<EtiquetaCaixa> EtiquetasDaData(const FiltroDetalheEtiqueta& f, const QDate& data);

class TF_MensagemExpedicaoNovoDetalheEtiqueta : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_MensagemExpedicaoNovoDetalheEtiqueta(QWidget* parent = nullptr);

    // Reads the dates and shows the boxes of the first one.
    void Abrir(const FiltroDetalheEtiqueta& filtro);
    // Choosing a date lists its boxes.
    void SelecionaData(int linha);

    FiltroDetalheEtiqueta Filtro;
    QList<EtiquetasData> Datas;

    QTableView* GridData;
    QStandardItemModel* ModeloData;
    QTableView* GridEtiqueta;
    QStandardItemModel* ModeloEtiqueta;
    QLabel* LabelRodape;
};

// Builds the dialog for the session's message and shows it modally over `pai`.
void AbrirDetalheEtiqueta(SessaoDetalhe& s, QWidget* pai);

}  // namespace expedicao
