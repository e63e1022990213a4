#pragma once

// The shipment report window "Relatório Expedição": the family and group filters, the two
// options, and the report of the loads chosen in the load list, previewed, printed or written to
// a PDF file. What the report reads and decides is RelatorioExpedicao; how it is laid out,
// RelatorioExpedicaoLayout.

#include <QImage>
#include <optional>

#include "framework/Preview.h"
#include "framework/Relatorio.h"
#include "loads/RelatorioExpedicao.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace expedicao {

class TF_ExpedicaoNovoRelatorio : public TF_Print_Form {
    Q_OBJECT
public:
    // clausulaIn: the load list's comma-separated load numbers; empresa: the list's company.
    TF_ExpedicaoNovoRelatorio(const QString& clausulaIn, qint64 empresa, QWidget* parent = nullptr);

    RelatorioExpedicao& relatorio() { return relatorio_; }

    QLabel* lblFamilia = nullptr;
    QPlainTextEdit* MemoFamilia = nullptr;
    QPushButton* btnFamilia = nullptr;
    QLabel* lblGrupo = nullptr;
    QPlainTextEdit* MemoGrupo = nullptr;
    QPushButton* btngrupo = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* ckbImprimeLinhasObservacao = nullptr;

    void btnFamiliaClick();
    void btngrupoClick();
    void MemoFamiliaExit();
    void MemoGrupoExit();
    // Steps 2 to 5 of building the report and its layout; nothing when a filter was refused.
    std::optional<relatorio::Documento> Monta();
    // "&Visualiza": the report in the preview window; "&Imprime": straight to the printer.
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    // The report as "&Visualiza" builds it, written to a PDF file; its page count, or -1 when
    // nothing was written (a refused filter, a file that cannot be written).
    Q_INVOKABLE int SalvaPdf(const QString& arquivo);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void lerControles();

    RelatorioExpedicao relatorio_;
    RegrasBandaItem regras_;
    QString clausula_in_;
    qint64 empresa_ = 0;
    std::optional<QImage> logotipo_;
};

}  // namespace expedicao
