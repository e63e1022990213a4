#pragma once

#include <QDialog>
#include <QString>
#include <exception>

class QPlainTextEdit;
class QPushButton;
class QMenu;
class QTableView;
class QStandardItemModel;

namespace expedicao {

// The window of errors no handler caught: the database words the technical text for the user;
// the technical text is kept so that both can be copied for support.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QString sMensagemTecnica;

    // An error whose cause is the module's lost connection goes to ConexaoPerdida; any other is
    // worded by the database.
    void Translate(QObject* sender, const std::exception& e);
    void Translate(QObject* sender, const QString& mensagem);
    // The module's connection was lost: it is opened again (unless a transaction of the module is
    // still under way, which must end first) and the operator is told plainly what happened and
    // that the last operation must be checked; the technical text is kept for support.
    void ConexaoPerdida(const std::exception& e);
    // An error that escaped a handler of the module (the module's error handler): Translate, and
    // when Translate fails on its own statements a plain message with both texts.
    void Tratar(QObject* origem, const std::exception& e);

    // What "Copiar informações técnicas" puts on the clipboard.
    QString textoInformacoesTecnicas() const;
    void CopiarInformacoesTecnicas();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void contabilizacaoInconsistente();
    void retranslateUi();
    QAction* acaoCopiar_;
    QAction* acaoFechar_;
};

// The accounting inconsistencies of an operation that the online accounting refused.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    // Loads Q_Inconsistencia; returns the number of rows.
    int abrir();
    // Prints "Relação Inconsistências Contabilização" to the default printer.
    void Imprime();
    // The report's text as printed (header, period, rows), for the printer and for checks.
    QString htmlRelatorio() const;

    QTableView* Grid;
    QStandardItemModel* Q_Inconsistencia;
    QPushButton* B_Imprime;
};

}  // namespace expedicao
