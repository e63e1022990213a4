#pragma once

// The module's search dialogs: a query chosen by the caller, shown in a read-only grid, narrowed
// by what the operator types, one value (or a list of values) of the chosen row returned.
// Keyboard first: typing goes to the search text, Enter in the text searches (F3 too), Enter or a
// double click in the grid chooses the row, Esc cancels. Result columns count from 1.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "base/ConsultaPesquisa.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolBar;
class QWidget;

namespace expedicao {

enum class pgStyle { pgSingle, pgWordSearch };

// What the dialogs share: toolbar with "&OK" and "&Cancela", the grid, the keys.
class TF_PesquisaBase : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaBase(QWidget* parent = nullptr);

    QTableView* Grid() const { return grid_; }
    QStandardItemModel* Modelo() const { return modelo_; }
    QToolBar* Barra() const { return barra_; }
    QAction* AcaoOK() const { return acaoOK_; }
    QAction* AcaoCancela() const { return acaoCancela_; }

    // The rows on display (in grid order) and the query's columns.
    const ResultadoPesquisa& Dados() const { return dados_; }
    int RowCount() const;
    int CurrentRow() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The shared dialogs are built when the module loads, before DBSync sets the language: their
    // texts follow every change of language.
    void changeEvent(QEvent* evento) override;
    // Sets the dialog's texts in the active language; each class adds its own after its base's.
    virtual void retranslateUi();
    // The search of the dialog (F3, Enter in the text).
    virtual void Pesquisar() = 0;
    // Where typed characters go when the grid has the focus; nullptr keeps them in the grid.
    virtual QLineEdit* TextoPesquisa() const = 0;
    virtual void TituloClicado(int colunaGrade) = 0;
    // Grid column of the query's first column (the multiple-selection grid starts with its box).
    virtual int PrimeiraColunaDados() const { return 0; }
    virtual bool ColunaGradeOculta(int) const { return false; }

    void Exibir(const ResultadoPesquisa& dados);
    void Fechar();
    // The value at position `campo` (from 1) of a row; null when there is none.
    QVariant ValorDaLinha(int linha, int campo) const;

    QWidget* areaPainel_ = nullptr;

private:
    void textos();

    QToolBar* barra_ = nullptr;
    QAction* acaoOK_ = nullptr;
    QAction* acaoCancela_ = nullptr;
    QTableView* grid_ = nullptr;
    QStandardItemModel* modelo_ = nullptr;
    ResultadoPesquisa dados_;
};

// The caller writes the whole query; its condition uses the parameter :wordsearch, which takes
// the operator's text as a LIKE pattern.
class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    QString Query;
    // Values of the query's own parameters (":NAME" in its text), bound at every reading.
    QVariantMap Parametros;
    int ResultField = 1;
    bool WordSearch = true;

    // The ResultField-th value of the chosen row, null when cancelled.
    QVariant Open();

    QLineEdit* Word_Search() const { return wordSearch_; }
    QAction* AcaoPesquisar() const { return acaoPesquisar_; }
    QRadioButton* Conteudo() const { return conteudo_; }
    QRadioButton* IniciadoPor() const { return iniciadoPor_; }
    QRadioButton* FinalizadoPor() const { return finalizadoPor_; }
    // The statement as it runs now (after sorting clicks).
    const QString& SqlAtual() const { return sqlAtual_; }

    void Pesquisar() override;
    // Sorts by a column of the result (by its position in the grid); an error restores the order.
    void TituloClicado(int colunaGrade) override;

protected:
    QLineEdit* TextoPesquisa() const override;
    void retranslateUi() override;

private:
    void Reabrir();
    void textos();

    QLineEdit* wordSearch_ = nullptr;
    QAction* acaoPesquisar_ = nullptr;
    QRadioButton* conteudo_ = nullptr;
    QRadioButton* iniciadoPor_ = nullptr;
    QRadioButton* finalizadoPor_ = nullptr;
    QString sqlAtual_;
    QVariantMap binds_;
};

// The dialogs that wrap the caller's query text and search one of its columns with an operator.
class TF_PesquisaColunas : public TF_PesquisaBase {
    Q_OBJECT
public:
    QComboBox* ComboBox1() const { return combo1_; }
    QComboBox* ComboBox2() const { return combo2_; }
    QLineEdit* Word_Search() const { return wordSearch_; }
    QPushButton* BotaoPesquisa() const { return botao_; }
    QRadioButton* Maiusculas() const { return maiusculas_; }
    QRadioButton* Minusculas() const { return minusculas_; }
    QRadioButton* Identico() const { return identico_; }
    const ConsultaPesquisa& Consulta() const { return consulta_; }
    // Values of the caller's own parameters (":NAME" in its text), bound at every reading.
    QVariantMap Parametros;

    void Pesquisar() override;
    void TituloClicado(int colunaGrade) override;

protected:
    // The search button's text is the derived dialog's ("&Pesquisar", "&Localizar").
    TF_PesquisaColunas(const QList<OperadorPesquisa>& operadores, QWidget* parent);
    QLineEdit* TextoPesquisa() const override;
    void retranslateUi() override;

    // Opens the wrapped text: checks the order column, reads the rows, fills the column list.
    void Preparar(const QString& texto, ConsultaPesquisa::Forma forma, const QString& orderField,
                  int defaultOperator, int defaultField);
    void Reabrir();
    // Columns that the column list leaves out.
    virtual bool ColunaOculta(const QString& nome) const;
    // After a search: one row chooses it at once.
    virtual bool EscolheLinhaUnica() const { return false; }
    void MostrarPainel(bool mostrar);

    ConsultaPesquisa consulta_;
    QList<OperadorPesquisa> operadores_;

private:
    void textos();

    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QLineEdit* wordSearch_ = nullptr;
    QPushButton* botao_ = nullptr;
    QRadioButton* maiusculas_ = nullptr;
    QRadioButton* minusculas_ = nullptr;
    QRadioButton* identico_ = nullptr;
};

class TF_PesquisaGlobal2 : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    // True (and the ResultField-th value of the current row in resultado) on OK; false and a
    // null resultado on Cancel.
    bool Open(const QString& sql, int ResultField, QVariant& resultado,
              pgStyle Style = pgStyle::pgWordSearch, int DefaultOperator = 1, int DefaultField = 1);

protected:
    void retranslateUi() override;
};

class TF_PesquisaGlobal5 : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    // As TF_PesquisaGlobal2, sorted by OrderField (a column of the query; empty for none). A search
    // that finds exactly one row chooses it.
    bool Open(const QString& sql, int ResultField, QVariant& resultado,
              const QString& OrderField = {}, pgStyle Style = pgStyle::pgWordSearch,
              int DefaultOperator = 1, int DefaultField = 1);

protected:
    bool ColunaOculta(const QString& nome) const override;
    bool ColunaGradeOculta(int coluna) const override;
    bool EscolheLinhaUnica() const override { return true; }
    void retranslateUi() override;
};

// The report's search dialog, of the same kind as TF_PesquisaGlobal5.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
};

// Check the rows to return; created by its caller for one use.
class TF_PesquisaMultiplaSelecao : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao(QWidget* parent = nullptr);
    // The ResultField-th values (as text) of the checked rows in grid order, or of the only row
    // when there is one; nothing when cancelled.
    std::optional<QStringList> Open(const QString& sql, int ResultField,
                                    const QString& OrderField = {}, int DefaultOperator = 1,
                                    int DefaultField = 1);

    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();
    bool Selecionada(int linha) const;
    void DefinirSelecao(int linha, bool marcada);

    // The grid shows the box and at most this many columns of the query.
    static constexpr int kColunasDaGrade = 9;

protected:
    bool ColunaOculta(const QString& nome) const override;
    bool EscolheLinhaUnica() const override { return true; }
    int PrimeiraColunaDados() const override { return 1; }
    bool ColunaGradeOculta(int coluna) const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void retranslateUi() override;

private:
    QAction* todos_ = nullptr;
    QAction* nenhum_ = nullptr;
    QAction* inverter_ = nullptr;
    QStringList Escolhidos(int resultField) const;
    template <typename F>
    void Marcar(F novoValor);
};

// The shared instances, created when the module loads and freed at LibExit.
void criarPesquisasGlobais();
void liberarPesquisasGlobais();
TF_PesquisaGlobal* F_PesquisaGlobal();
TF_PesquisaGlobal2* F_PesquisaGlobal2();
TF_PesquisaGlobal5* F_PesquisaGlobal5();
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();

}  // namespace expedicao
