#pragma once

// The report preview ("Visualização") and the report window base.
//
// TF_Preview shows a laid-out report page by page (Qt's print preview viewer), with the page
// navigation, a zoom list, a page field and printing. The page field: entering it the first time
// makes sure every page is drawn (the page count is known); Enter or leaving it goes to the typed
// page (a page that does not exist is left to the viewer: it stays where it is); it follows the
// page the viewer shows. Page Up/Down scroll ten steps inside the page and, at its top or bottom,
// go to the previous page's bottom or the next page's top; Home/End go to the top/bottom of the
// page, with Ctrl to the first/last page; the arrow keys scroll one step.
//
// TF_Print_Form is the base of the windows that print a report: "&Visualiza" (Ctrl+L) and
// "&Imprime" (Ctrl+P) run the derived window's B_VisualizaClick / B_ImprimeClick once the focus
// has left the current control (its exit handler runs); a click while one of them still runs is
// ignored (BotaoClicado), and BotaoClicado is cleared however the handler ends.

#include <QPrinter>
#include <functional>
#include <memory>

#include "framework/BaseWindows.h"
#include "framework/Relatorio.h"

class QComboBox;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;

namespace expedicao {

class TF_Preview : public TF_FormBase {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report and shows the window modally (through the module's interaction).
    void Execute(relatorio::Documento Report);
    // Attaches the report without showing the window.
    void Carregar(relatorio::Documento Report);
    const relatorio::Documento& Documento() const { return *documento_; }

    // How "&Imprime" chooses the printer, told the report's page count: by default the printer
    // set-up dialog, its page range bound to the report's pages; false cancels. Tests point the
    // printer to a PDF file instead.
    std::function<bool(QPrinter&, int paginas)> configurarImpressora;

    QPrintPreviewWidget* ppViewer1 = nullptr;
    QLineEdit* NumEdit1 = nullptr;
    QLabel* L_Status = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    bool Executed = false;

    QAction* B_Primeira = nullptr;
    QAction* B_Anterior = nullptr;
    QAction* B_Proxima = nullptr;
    QAction* B_Ultima = nullptr;
    QAction* B_Imprime = nullptr;
    QAction* B_IrPara = nullptr;
    QAction* B_Zoom = nullptr;
    QAction* B_Sair = nullptr;

    // Prints the report through the printer set-up (every page unless a range is chosen there; a
    // range without any of the report's pages is told to the operator); false when cancelled.
    bool Imprime();
    // The page the viewer shows (1-based) and the page count.
    int PaginaAtual() const;
    int Paginas() const;
    // Goes to a page (a page out of range is left to the viewer).
    void IrParaPagina(int pagina);
    // The viewer's scroll area (the page keys move it).
    QGraphicsView* Vista() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void aplicarZoom(int indice);
    void atualizarStatus();
    bool teclaDaPagina(int tecla, Qt::KeyboardModifiers modificadores);
    // Top and bottom of a page (1-based) in the viewer's vertical scroll units.
    std::pair<int, int> limitesDaPagina(int pagina) const;

    std::unique_ptr<relatorio::Documento> documento_;
};

class TF_Print_Form : public TF_FormBase {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);

    QAction* B_Visualiza = nullptr;
    QAction* B_Imprime = nullptr;
    QAction* B_Sair = nullptr;
    bool BotaoClicado = false;

    // The printer "&Imprime" prints on; ConfiguraImpressora opens the printer set-up dialog for
    // a report of that many pages.
    QPrinter& Impressora() { return impressora_; }
    bool ConfiguraImpressora(int paginas);

    // Helpers of the derived handlers: the report in the preview window, or straight to the
    // printer (the set-up dialog first, by default; configurarImpressora replaces it). Each print
    // starts from the whole report, whatever range an earlier one chose; the set-up dialog is
    // told the page count; a range holding none of the report's pages is told to the operator.
    // Returns the pages printed.
    void Visualizar(relatorio::Documento documento);
    int Imprimir(const relatorio::Documento& documento);
    std::function<bool(QPrinter&, int paginas)> configurarImpressora;

protected:
    void FormShow() override;
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}

private:
    void clique(void (TF_Print_Form::*handler)());
    QPrinter impressora_{QPrinter::HighResolution};
};

}  // namespace expedicao
