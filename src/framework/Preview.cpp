/*
 * Shows a finished report on screen and sends it to a printer, either from the preview window or
 * straight from a report form. A form action passes through clique to a handler, which can hand
 * its document to Visualizar for a modal preview or to Imprimir for paper. The preview keeps one
 * document, and the viewer draws from it each time it asks for a paint, so the document must be in
 * place before a redraw is requested. Page moves end in atualizarStatus, which makes the page
 * field and the label agree with the viewer. Both print routes prepare the printer first, then
 * show the dialog, then print.
 */
#include "framework/Preview.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Guard.h"
#include "base/Interacao.h"

namespace expedicao {

namespace {
// What "Tamanho Normal" and the percentages of the zoom list mean.
constexpr double kZooms[] = {0, 0, 1.0, 0.10, 0.25, 0.50, 0.75, 1.00, 1.50};
// Scroll bar steps that one PageUp or PageDown covers: with a single step of 20, a press moves
// 200, cut short at the edge of the page.
constexpr int kPassosPorPagina = 10;

// The printer set-up dialog, told the report's pages (its page range is bound to them).
bool dialogoImpressora(QPrinter& impressora, int paginas, QWidget* pai) {
    QPrintDialog dialogo(&impressora, pai);
    // An empty report has 0 pages; the lower limit of 1 keeps the range from ending before it
    // starts.
    dialogo.setMinMax(1, std::max(1, paginas));
    return interacao().exibirModal(dialogo) == QDialog::Accepted;
}

// A printer for a report: its page layout, and the whole report to print (a range chosen for an
// earlier report does not carry over).
void prepararImpressora(QPrinter& impressora, const relatorio::Documento& documento) {
    // This must run before the set-up dialog: run afterwards, it would wipe out the page range the
    // operator has just chosen.
    impressora.setPageLayout(documento.layout());
    impressora.setPrintRange(QPrinter::AllPages);
    impressora.setFromTo(0, 0);
}

// Prints the report; a page range holding none of its pages is told, not passed over in silence.
int imprimirDocumento(const relatorio::Documento& documento, QPrinter& impressora) {
    const int impressas = documento.imprimir(impressora);
    // With a 5-page report and a range of 8 to 9, nothing is printed and the message appears. A
    // report without pages also gives 0 but stays silent, since no range is to blame.
    if (impressas == 0 && documento.paginas() > 0)
        interacao().mensagem(
            QCoreApplication::translate("TF_Print_Form",
                                        "As páginas %1 a %2 não existem neste relatório, que tem "
                                        "%3 página(s): nada foi impresso.")
                .arg(impressora.fromPage())
                .arg(impressora.toPage())
                .arg(documento.paginas()),
            TipoMensagem::Aviso);
    return impressas;
}
}  // namespace

// --- TF_Preview ---------------------------------------------------------------------------------

TF_Preview::TF_Preview(QWidget* parent)
    : TF_FormBase({true, true}, parent), documento_(std::make_unique<relatorio::Documento>()) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    resize(900, 700);

    ppViewer1 = new QPrintPreviewWidget(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The lambda looks up documento_ at each paint, so a newly loaded report needs only a redraw,
    // not a new connection.
    conectar(ppViewer1, &QPrintPreviewWidget::paintRequested, this,
             [this](QPrinter* impressora) { documento_->imprimir(*impressora); });
    conectar(ppViewer1, &QPrintPreviewWidget::previewChanged, this, [this] { atualizarStatus(); });

    B_Primeira = CriarAcao(QStringLiteral("B_Primeira"), tr("Primeira página"), {},
                           [this] { IrParaPagina(1); });
    B_Anterior = CriarAcao(QStringLiteral("B_Anterior"), tr("Página anterior"), {},
                           [this] { IrParaPagina(std::max(1, PaginaAtual() - 1)); });
    B_Proxima = CriarAcao(QStringLiteral("B_Proxima"), tr("Próxima página"), {},
                          [this] { IrParaPagina(std::min(Paginas(), PaginaAtual() + 1)); });
    B_Ultima = CriarAcao(QStringLiteral("B_Ultima"), tr("Última página"), {},
                         [this] { IrParaPagina(Paginas()); });
    B_Imprime = CriarAcao(QStringLiteral("B_Imprime"), tr("&Imprime"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime(); });
    B_IrPara = CriarAcao(QStringLiteral("B_IrPara"), tr("Ir para página ..."),
                         QKeySequence(Qt::CTRL | Qt::Key_G),
                         [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    B_Zoom = CriarAcao(QStringLiteral("B_Zoom"), tr("Zoom"), {},
                       [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    B_Sair = CriarAcao(QStringLiteral("B_Sair"), tr("&Sair"), QKeySequence(Qt::Key_Escape),
                       [this] { close(); });

    auto* linha = new QHBoxLayout;
    NumEdit1 = new QLineEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    // The validator knows nothing of the report's length; IrParaPagina checks the number against
    // the real page count.
    NumEdit1->setValidator(new QIntValidator(1, 999999, NumEdit1));
    NumEdit1->setMaximumWidth(80);
    // This serves a number left behind when the focus moves away. Enter is consumed in
    // eventFilter, so it does not jump a second time through here.
    conectar(NumEdit1, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int pagina = NumEdit1->text().toInt(&ok);
        if (ok) IrParaPagina(pagina);
    });
    AdrockComboBox1 = new QComboBox(this);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    // The activated signal comes only from the operator's choice; a setCurrentIndex in code does
    // not raise it, which is why FormShow calls aplicarZoom itself.
    conectar(AdrockComboBox1, &QComboBox::activated, this, [this](int i) { aplicarZoom(i); });
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    linha->addWidget(NumEdit1);
    linha->addWidget(AdrockComboBox1);
    linha->addWidget(L_Status, 1);
    Corpo()->addLayout(linha);
    Corpo()->addWidget(ppViewer1, 1);

    configurarImpressora = [this](QPrinter& p, int paginas) {
        return dialogoImpressora(p, paginas, this);
    };
}

TF_Preview::~TF_Preview() = default;

// Moves the report into the existing Documento and redraws from it at once. Clearing Executed
// makes the page field redraw the preview the next time it takes the focus.
void TF_Preview::Carregar(relatorio::Documento Report) {
    *documento_ = std::move(Report);
    Executed = false;
    ppViewer1->updatePreview();
    atualizarStatus();
}

void TF_Preview::Execute(relatorio::Documento Report) {
    Carregar(std::move(Report));
    interacao().exibirModal(*this);
}

void TF_Preview::FormShow() {
    // Cleared before the focus moves: aplicarZoom already sends it to NumEdit1, and the FocusIn
    // handler redraws only while Executed is false.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    aplicarZoom(0);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

int TF_Preview::PaginaAtual() const { return ppViewer1->currentPage(); }
int TF_Preview::Paginas() const { return ppViewer1->pageCount(); }

// A page outside the report leaves the scroll position alone, and the closing atualizarStatus
// replaces the typed number with the page the viewer is really on.
void TF_Preview::IrParaPagina(int pagina) {
    ppViewer1->setCurrentPage(pagina);
    if (pagina >= 1 && pagina <= Paginas()) {
        // The page's top at the top of the view (the viewer centres it).
        if (QGraphicsView* v = Vista())
            v->verticalScrollBar()->setValue(limitesDaPagina(pagina).first);
    }
    atualizarStatus();
}

QGraphicsView* TF_Preview::Vista() const { return ppViewer1->findChild<QGraphicsView*>(); }

// Gives the scroll values for the page's top and bottom, or {0, 0} when the page or the scene does
// not exist. mapFromScene is relative to the current scroll, so adding that scroll makes the
// result independent of it. With the scroll at 500, a page 1000 high seen at -300 has its top at
// 200; in a view 600 high its bottom is at 700 + 500 - 600 = 600.
std::pair<int, int> TF_Preview::limitesDaPagina(int pagina) const {
    QGraphicsView* v = Vista();
    if (!v || !v->scene()) return {0, 0};
    // The viewer's pages, top to bottom (the scene holds the pages and their shadows).
    QList<QRectF> paginas;
    for (QGraphicsItem* item : v->scene()->items()) {
        if (item->parentItem() == nullptr) paginas << item->sceneBoundingRect();
    }
    // The scene does not list its items in page order. After the sort by top edge, page n is at
    // index n - 1.
    std::sort(paginas.begin(), paginas.end(),
              [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    if (pagina < 1 || pagina > paginas.size()) return {0, 0};
    const QRectF r = paginas.at(pagina - 1);
    const int deslocamento = v->verticalScrollBar()->value();
    const int topo = v->mapFromScene(r.topLeft()).y() + deslocamento;
    // The scroll value that shows the page's bottom at the bottom of the view; below the top
    // when the whole page fits (then the page is at its top and its bottom at once).
    const int base = v->mapFromScene(r.bottomLeft()).y() + deslocamento - v->viewport()->height();
    return {topo, base};
}

// Turns navigation keys into scrolling and returns true for those it uses; other keys, digits
// among them, return false and go on to the field. Left, Right, Home and End therefore move the
// view, not the text cursor.
bool TF_Preview::teclaDaPagina(int tecla, Qt::KeyboardModifiers modificadores) {
    QGraphicsView* v = Vista();
    if (!v) return false;
    QScrollBar* barra = v->verticalScrollBar();
    const int passo = barra->singleStep();
    const int atual = PaginaAtual();
    const auto [topo, base] = limitesDaPagina(atual);
    const bool ctrl = modificadores & Qt::ControlModifier;
    switch (tecla) {
        case Qt::Key_PageUp:
            // PageUp stops at the page's top before it leaves the page. With the top at 200 and
            // the bar at 300, a move of 200 is held at 200; the next press opens the previous page
            // at its bottom, so reading continues backwards.
            if (barra->value() <= topo && atual > 1) {
                IrParaPagina(atual - 1);
                barra->setValue(limitesDaPagina(atual - 1).second);
            } else {
                barra->setValue(std::max(topo, barra->value() - kPassosPorPagina * passo));
            }
            break;
        case Qt::Key_PageDown:
            // A page that fits whole in the view has its base below its top, so this holds at once
            // and a single press goes to the next page.
            if (barra->value() >= base && atual < Paginas()) {
                IrParaPagina(atual + 1);
            } else {
                barra->setValue(std::min(base, barra->value() + kPassosPorPagina * passo));
            }
            break;
        case Qt::Key_Home:
            if (ctrl) {
                IrParaPagina(1);
            } else {
                barra->setValue(topo);
            }
            break;
        case Qt::Key_End:
            if (ctrl) {
                IrParaPagina(Paginas());
                barra->setValue(limitesDaPagina(Paginas()).second);
            } else {
                barra->setValue(base);
            }
            break;
        case Qt::Key_Up:
            barra->setValue(barra->value() - passo);
            break;
        case Qt::Key_Down:
            barra->setValue(barra->value() + passo);
            break;
        case Qt::Key_Left:
            v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() -
                                               v->horizontalScrollBar()->singleStep());
            break;
        case Qt::Key_Right:
            v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() +
                                               v->horizontalScrollBar()->singleStep());
            break;
        default:
            return false;
    }
    atualizarStatus();
    return true;
}

bool TF_Preview::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == NumEdit1) {
        if (e->type() == QEvent::FocusIn && !Executed) {
            // Every page drawn once, so that the page count is known.
            executarProtegido(this, [this] {
                ppViewer1->updatePreview();
                // Set only after the redraw: if updatePreview throws, the flag stays false and the
                // next focus tries again.
                Executed = true;
                atualizarStatus();
            });
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The typed page; the focus stays in the field for the next one.
                executarProtegido(this, [this] {
                    bool ok = false;
                    const int pagina = NumEdit1->text().toInt(&ok);
                    if (ok) IrParaPagina(pagina);
                    NumEdit1->selectAll();
                });
                return true;
            }
            // Stays false if the key is not a navigation key, and the event then goes on to the
            // base class.
            bool tratado = false;
            executarProtegido(this, [&] { tratado = teclaDaPagina(k->key(), k->modifiers()); });
            if (tratado) return true;
        }
    }
    return TF_FormBase::eventFilter(alvo, e);
}

void TF_Preview::aplicarZoom(int indice) {
    if (indice == 0) {
        ppViewer1->fitToWidth();
    } else if (indice == 1) {
        // Entries 0 and 1 of the list are fit modes handled before the table is read, so the zeros
        // at the start of kZooms are never used as factors. Index 4, "25%", gives 0.25.
        ppViewer1->fitInView();
    } else if (indice > 1 && indice < static_cast<int>(std::size(kZooms))) {
        ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer1->setZoomFactor(kZooms[indice]);
    }
    // The focus goes back to the page field because eventFilter handles the navigation keys there.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::atualizarStatus() {
    const int pagina = PaginaAtual();
    // setText does not raise editingFinished, so refreshing the field does not start another page
    // jump.
    NumEdit1->setText(QString::number(pagina));
    L_Status->setText(tr("Página %1 de %2").arg(pagina).arg(Paginas()));
}

// Each call uses a new printer, so choices from an earlier print do not return. False means the
// dialog was cancelled; true means printing was attempted, even if the chosen range held no page.
// Without a configurarImpressora function it prints with no dialog.
bool TF_Preview::Imprime() {
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, *documento_);
    if (configurarImpressora && !configurarImpressora(impressora, documento_->paginas()))
        return false;
    imprimirDocumento(*documento_, impressora);
    return true;
}

// --- TF_Print_Form ------------------------------------------------------------------------------

TF_Print_Form::TF_Print_Form(QWidget* parent) : TF_FormBase({true, false}, parent) {
    B_Visualiza = CriarAcao(QStringLiteral("B_Visualiza"), tr("&Visualiza"),
                            QKeySequence(Qt::CTRL | Qt::Key_L),
                            [this] { clique(&TF_Print_Form::B_VisualizaClick); });
    B_Imprime =
        CriarAcao(QStringLiteral("B_Imprime"), tr("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                  [this] { clique(&TF_Print_Form::B_ImprimeClick); });
    B_Sair = CriarAcao(QStringLiteral("B_Sair"), tr("&Sair"), QKeySequence(Qt::Key_Escape),
                       [this] { close(); });
    configurarImpressora = [this](QPrinter& p, int paginas) {
        return dialogoImpressora(p, paginas, this);
    };
}

// Runs a click handler with at most one active at a time, shared by the preview and print actions.
void TF_Print_Form::clique(void (TF_Print_Form::*handler)()) {
    // The focused control's exit handler runs before the report is built.
    if (QWidget* w = focusWidget()) w->clearFocus();
    // A handler may open a modal dialog, which keeps processing events; a second click arriving
    // meanwhile is dropped here. The flag is released on leaving the function, also when the
    // handler throws.
    if (BotaoClicado) return;
    BotaoClicado = true;
    const auto limpa = aoSair([this] { BotaoClicado = false; });
    (this->*handler)();
}

void TF_Print_Form::FormShow() {
    B_Visualiza->setEnabled(true);
    B_Imprime->setEnabled(true);
}

// With no function set, the printer counts as accepted and printing goes ahead without a dialog.
bool TF_Print_Form::ConfiguraImpressora(int paginas) {
    return configurarImpressora ? configurarImpressora(impressora_, paginas) : true;
}

void TF_Print_Form::Visualizar(relatorio::Documento documento) {
    TF_Preview preview(this);
    // The preview prints through the form's own set-up function, so a replacement installed on the
    // form applies there too.
    preview.configurarImpressora = configurarImpressora;
    preview.Execute(std::move(documento));
}

// Returns 0 both when the dialog is cancelled and when no page was printed. impressora_ lives as
// long as the form, so only the layout and page range are reset between reports.
int TF_Print_Form::Imprimir(const relatorio::Documento& documento) {
    prepararImpressora(impressora_, documento);
    if (!ConfiguraImpressora(documento.paginas())) return 0;
    return imprimirDocumento(documento, impressora_);
}

}  // namespace expedicao
