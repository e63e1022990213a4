/*
 * Gathers the filters and options of the shipment report and sends the chosen loads to the
 * preview, the printer or a PDF file. All three outputs go through Monta, which copies the
 * controls into relatorio_, has it prepare the filters, reads the loads and hands them to the
 * layout function. The filter boxes can be typed in or filled from a search window, and the label
 * beside a box is refreshed when the box loses focus or a search adds codes. The group search
 * depends on the family text, which is therefore copied into relatorio_ first.
 */
#include "loads/janelas/RelatorioExpedicaoJanela.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "framework/PesquisaGlobal.h"
#include "loads/janelas/RelatorioExpedicaoLayout.h"

namespace expedicao {

namespace {
// From this many loads on, laying the report out shows its progress.
constexpr int kCargasComProgresso = 5;
}  // namespace

TF_ExpedicaoNovoRelatorio::TF_ExpedicaoNovoRelatorio(const QString& clausulaIn, qint64 empresa,
                                                     QWidget* parent)
    : TF_Print_Form(parent), clausula_in_(clausulaIn), empresa_(empresa) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoRelatorio"));
    setWindowTitle(tr("Relatório Expedição"));

    auto* grade = new QGridLayout;
    auto* rotuloFamilia = new QLabel(tr("Família"), this);
    MemoFamilia = new QPlainTextEdit(this);
    MemoFamilia->setObjectName(QStringLiteral("MemoFamilia"));
    lblFamilia = new QLabel(tr("<Todas>"), this);
    lblFamilia->setObjectName(QStringLiteral("lblFamilia"));
    btnFamilia = new QPushButton(QStringLiteral("..."), this);
    btnFamilia->setObjectName(QStringLiteral("btnFamilia"));
    auto* rotuloGrupo = new QLabel(tr("Grupo"), this);
    MemoGrupo = new QPlainTextEdit(this);
    MemoGrupo->setObjectName(QStringLiteral("MemoGrupo"));
    lblGrupo = new QLabel(this);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    btngrupo = new QPushButton(QStringLiteral("..."), this);
    btngrupo->setObjectName(QStringLiteral("btngrupo"));
    for (QPlainTextEdit* m : {MemoFamilia, MemoGrupo}) {
        m->setTabChangesFocus(true);
        m->setMaximumHeight(90);
        m->installEventFilter(this);
    }
    grade->addWidget(rotuloFamilia, 0, 0);
    grade->addWidget(MemoFamilia, 0, 1);
    grade->addWidget(btnFamilia, 0, 2, Qt::AlignTop);
    grade->addWidget(lblFamilia, 0, 3, Qt::AlignTop);
    grade->addWidget(rotuloGrupo, 1, 0);
    grade->addWidget(MemoGrupo, 1, 1);
    grade->addWidget(btngrupo, 1, 2, Qt::AlignTop);
    grade->addWidget(lblGrupo, 1, 3, Qt::AlignTop);
    CheckBox1 = new QCheckBox(tr("Imprime Critério Expedição"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ckbImprimeLinhasObservacao =
        new QCheckBox(tr("Imprime Linhas para Observação por Pedido"), this);
    ckbImprimeLinhasObservacao->setObjectName(QStringLiteral("ckbImprimeLinhasObservacao"));
    grade->addWidget(CheckBox1, 2, 1, 1, 3);
    grade->addWidget(ckbImprimeLinhasObservacao, 3, 1, 1, 3);
    Corpo()->addLayout(grade);
    Corpo()->addStretch(1);

    conectar(btnFamilia, &QPushButton::clicked, this, [this] { btnFamiliaClick(); });
    conectar(btngrupo, &QPushButton::clicked, this, [this] { btngrupoClick(); });
    resize(560, 300);
}

// Focus loss updates the label but is still passed on, because the editor needs the event itself.
// F3 opens the search of the box that has the focus and ends there.
bool TF_ExpedicaoNovoRelatorio::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == MemoFamilia || alvo == MemoGrupo) {
        if (e->type() == QEvent::FocusOut) {
            // An exception must not travel up through Qt's event dispatch, so the handlers run
            // inside the guard.
            executarProtegido(this, [&] {
                if (alvo == MemoFamilia)
                    MemoFamiliaExit();
                else
                    MemoGrupoExit();
            });
        } else if (e->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            executarProtegido(this, [&] {
                if (alvo == MemoFamilia)
                    btnFamiliaClick();
                else
                    btngrupoClick();
            });
            return true;
        }
    }
    return TF_Print_Form::eventFilter(alvo, e);
}

void TF_ExpedicaoNovoRelatorio::MemoFamiliaExit() {
    if (formulas_relatorio::Linhas(MemoFamilia->toPlainText()).isEmpty()) {
        lblFamilia->setText(tr("< Todas > "));
        // Removes whatever text was left that Linhas did not count as a line.
        MemoFamilia->clear();
    } else {
        lblFamilia->clear();
    }
}

void TF_ExpedicaoNovoRelatorio::MemoGrupoExit() {
    lblGrupo->setText(formulas_relatorio::Linhas(MemoGrupo->toPlainText()).isEmpty()
                          ? tr("< Todos >")
                          : QString());
}

void TF_ExpedicaoNovoRelatorio::btnFamiliaClick() {
    TF_PesquisaMultiplaSelecao pesquisa(this);
    const auto codigos =
        pesquisa.Open(RelatorioExpedicao::SqlFamilias(), 1, QStringLiteral("Código"));
    // A cancelled search and one without a choice both leave the filter as it was.
    if (!codigos || codigos->isEmpty()) return;
    MemoFamilia->setPlainText(RelatorioExpedicao::Acrescenta(MemoFamilia->toPlainText(), *codigos));
    // Setting the text from code raises no focus event on the box, so the label is refreshed here
    // directly.
    MemoFamiliaExit();
}

void TF_ExpedicaoNovoRelatorio::btngrupoClick() {
    relatorio_.memoFamilia = MemoFamilia->toPlainText();
    // When the preparation refuses the family text, the group search is not opened.
    if (!relatorio_.PreparaPesquisaGrupos()) return;
    TF_PesquisaMultiplaSelecao pesquisa(this);
    const auto codigos = pesquisa.Open(RelatorioExpedicao::SqlGrupos(), 1);
    if (!codigos || codigos->isEmpty()) return;
    MemoGrupo->setPlainText(RelatorioExpedicao::Acrescenta(MemoGrupo->toPlainText(), *codigos));
    MemoGrupoExit();
}

// The report reads relatorio_, not the widgets, so a new option on the window also has to be
// copied here. Monta calls this first, before the filters are prepared.
void TF_ExpedicaoNovoRelatorio::lerControles() {
    relatorio_.memoFamilia = MemoFamilia->toPlainText();
    relatorio_.memoGrupo = MemoGrupo->toPlainText();
    relatorio_.imprimeCriterio = CheckBox1->isChecked();
    relatorio_.imprimeLinhasObservacao = ckbImprimeLinhasObservacao->isChecked();
}

std::optional<relatorio::Documento> TF_ExpedicaoNovoRelatorio::Monta() {
    lerControles();
    if (!relatorio_.PreparaFiltros()) return std::nullopt;
    // The preparation may leave the family filter empty; the box then follows, so that the window
    // shows what the report used.
    if (relatorio_.memoFamilia.isEmpty()) MemoFamilia->clear();
    const QList<RelatorioExpedicao::Carga> cargas = relatorio_.Le(clausula_in_);

    OpcoesLayoutExpedicao opcoes;
    opcoes.empresa = tr("Empresa: ") + NomeEmpresa(static_cast<double>(empresa_));
    opcoes.legendaFamilia = relatorio_.pplblFamilia;
    opcoes.legendaGrupo = relatorio_.pplblGrupo;
    opcoes.imprimeCriterio = relatorio_.imprimeCriterio;
    opcoes.imprimeLinhasObservacao = relatorio_.imprimeLinhasObservacao;
    // The logo is fetched at the first build and kept for later ones. The optional records that it
    // was fetched, so even a null image is not asked for again.
    if (!logotipo_) logotipo_ = LogotipoEmpresa();
    opcoes.logotipo = *logotipo_;
    opcoes.usuario = UsuarioAtual();
    opcoes.emissao = DataHoraServidor();

    std::unique_ptr<QProgressDialog> progresso;
    // With 4 loads there is no dialog, with 5 there is. It gets no cancel button, as the progress
    // callback returns nothing and could not stop the layout.
    if (cargas.size() >= kCargasComProgresso) {
        progresso = std::make_unique<QProgressDialog>(tr("Montando o relatório..."), QString(), 0,
                                                      static_cast<int>(cargas.size()), this);
        progresso->setWindowModality(Qt::WindowModal);
        // A layout that is expected to finish within 300 ms shows no dialog at all.
        progresso->setMinimumDuration(300);
        progresso->setValue(0);
    }
    // The callback's second argument, the total, is ignored because the dialog already has its
    // maximum. Setting the value of a modal progress dialog also processes pending events, so the
    // window keeps repainting during the build.
    return MontaRelatorioExpedicao(cargas, opcoes, regras_, [&](int feito, int) {
        if (progresso) progresso->setValue(feito);
    });
}

void TF_ExpedicaoNovoRelatorio::B_VisualizaClick() {
    std::optional<relatorio::Documento> documento = Monta();
    // The preview receives the document by move, so it must not be used here afterwards.
    if (documento) Visualizar(std::move(*documento));
}

void TF_ExpedicaoNovoRelatorio::B_ImprimeClick() {
    std::optional<relatorio::Documento> documento = Monta();
    if (documento) Imprimir(*documento);
}

int TF_ExpedicaoNovoRelatorio::SalvaPdf(const QString& arquivo) {
    // Stays at -1 if a filter is refused or the guarded block ends early.
    int paginas = -1;
    executarProtegido(this, [&] {
        std::optional<relatorio::Documento> documento = Monta();
        if (!documento) return;
        QPdfWriter pdf(arquivo);
        pdf.setCreator(QStringLiteral("QUORVANE Software"));
        pdf.setTitle(tr("Relatório Expedição"));
        pdf.setResolution(300);
        paginas = documento->imprimir(pdf);
    });
    // The writer was destroyed at the end of the guarded block, so the file is finished by now.
    // QFileInfo reports size 0 for a missing file too: 3 pages laid out with nothing on disk give
    // -1, not 3.
    if (paginas > 0 && QFileInfo(arquivo).size() <= 0) paginas = -1;
    return paginas;
}

}  // namespace expedicao
