#pragma once

#include <QAbstractTableModel>

#include "framework/BaseWindows.h"
#include "loads/ListaRomaneios.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableView;

namespace expedicao {

// The grid of the load list: its eight columns, the row colours and the date format. The current
// row, which the buttons act on, is marked whether or not it is selected: an arrow in the row
// header and a shade behind its cells (a selected row is drawn selected over the shade).
class ModeloListaRomaneios : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloListaRomaneios(ListaRomaneios* lista, QObject* parent = nullptr);

    // The role under which a column title gives the column's field name ("SEQUENCIAL_ROMANEIO"),
    // the same in every language: the host program finds a load's row by it.
    static constexpr int PapelCampo = Qt::UserRole;

    // Field name and title of each column, in grid order.
    struct Coluna {
        const char* campo;
        QString titulo;
    };
    const QList<Coluna>& colunas() const { return colunas_; }
    // The rows were read again.
    void recarregar();
    // The current row moved from `anterior` to `atual`: their marks are drawn again.
    void linhaAtualMudou(int anterior, int atual);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

private:
    ListaRomaneios* lista_;
    QList<Coluna> colunas_;
};

// The shipment load list: the window the host opens.
class TF_ExpedicaoNovo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovo(QWidget* parent = nullptr);
    ~TF_ExpedicaoNovo() override;

    ListaRomaneios& lista() { return lista_; }

    // AtualizaRomaneio with the values of the controls, then the grid and the buttons.
    void AtualizaRomaneio();
    // Q_RomaneioAfterScroll: the buttons for the current row.
    void Q_RomaneioAfterScroll();
    void b_contarClick();
    void b_imprimirClick();
    // "&Fechamento", "&Estornar Fechamento", "Encerrar &Romaneio" / "Desfazer Encerramento" and
    // "&Liberar Carga" (buttons and pop-up entries), then the grid and the buttons again.
    void b_fechamentoClick();
    void B_EstornarFechamentoClick();
    void B_EncerrarRomaneioClick();
    void B_LiberarCargaClick();
    // DBGrid1TitleClick.
    void DBGrid1TitleClick(int secao);

    QComboBox* combo_empresas;
    QDateEdit* AdrockDateTimeEdit1;
    QDateEdit* AdrockDateTimeEdit2;
    QCheckBox* cbPendente;
    QCheckBox* cbProcesso;
    QCheckBox* cbConcluido;
    QGroupBox* rdgEspecieEmbarque;
    QButtonGroup* grupoEspecie;
    QTableView* DBGrid1;
    ModeloListaRomaneios* modelo;

    QAction* b_contar;
    QAction* b_imprimir;
    QAction* B_EncerrarRomaneio;
    QAction* b_fechamento;
    QAction* B_EstornarFechamento;
    QAction* B_LiberarCarga;
    QAction* Detalhes1;
    QAction* Imprimir1;
    QAction* EncerrarRomaneio1;
    QAction* Fechamento1;
    QAction* EstornarFechamento1;
    QAction* LiberarCarga1;

protected:
    void FormShow() override;

private:
    void mostrarLista();
    void sincronizarLinhaAtual();
    QAction* botao(const char* nome, const QString& texto);
    QAction* entradaMenu(const char* nome, const QString& texto);

    ListaRomaneios lista_;
};

}  // namespace expedicao
