// Captions in every language: each window and dialog of the module, built and shown offscreen in
// Portuguese, Spanish and English, gives every caption it shows (labels, buttons, check boxes,
// group titles, grid column titles) at least the room its text needs. A fixed size or a maximum
// that the longer Spanish or English texts outgrow shows up here as the caption it cuts. Date
// fields show the module's short date (dd/MM/yyyy) in every language.
//
// EXPEDICAO_CAPTURAS=<folder> also saves each window as a PNG, to look at.

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

#include "base/DataModuleLibrary.h"
#include "base/Formatacao.h"
#include "base/janelas/TF_Erro.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/DetalheEtiqueta.h"
#include "detail/janelas/QtdeEstorno.h"
#include "detail/janelas/TF_CodigoManual.h"
#include "detail/janelas/TF_ExpedicaoNovoDetalhe.h"
#include "devices/janelas/TF_ConfiguracaoPorta.h"
#include "framework/ConsultaEstoqueFisico.h"
#include "framework/PesquisaGlobal.h"
#include "framework/Preview.h"
#include "framework/TF_FiltroGlobal.h"
#include "integrations/janelas/ConsultaClienteSefaz.h"
#include "labels/janelas/DialogoEtiquetaCliente.h"
#include "labels/janelas/DialogosImpressora.h"
#include "labels/janelas/ImpressaoGRF.h"
#include "loads/ContextoMensagem.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "loads/janelas/MensagemExpedicao.h"
#include "loads/janelas/MotivoParalisacao.h"
#include "loads/janelas/RelatorioExpedicaoJanela.h"
#include "loads/janelas/TF_ExpedicaoNovo.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

using Variante = TF_MensagemExpedicaoNovo::Variante;

// Grids whose column widths are set elsewhere and not checked here: the load list's own grid.
const QStringList kGradesDeFora = {QStringLiteral("DBGrid1")};

// The captions of a shown window that get less room than their text needs.
QStringList cortes(QWidget* janela) {
    // Collects one line of text per problem instead of stopping at the first, so a single run
    // names each caption found too small. An empty result means that nothing was cut.
    QStringList r;
    // Class and object name together, because a caption alone may occur several times in a window.
    auto nome = [](QWidget* w) {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
               w->objectName();
    };
    // Checks the window as a whole first: a fixed or maximum size below what its layout asks for
    // squeezes the contents. A window without a layout has an invalid hint of -1 by -1, which is
    // never larger than its size, so it is not reported here.
    if (janela->width() < janela->minimumSizeHint().width() ||
        janela->height() < janela->minimumSizeHint().height())
        r << QStringLiteral("window %1x%2 < %3x%4")
                 .arg(janela->width())
                 .arg(janela->height())
                 .arg(janela->minimumSizeHint().width())
                 .arg(janela->minimumSizeHint().height());
    // The search goes down through nested panels and tabs, not just the direct children.
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        // A widget counts as visible when its parents are too, so the window has to be shown
        // before this function is called; otherwise each widget would be skipped and the result
        // would look good.
        if (!w->isVisible()) continue;
        // Column titles are drawn by the header from its model and are not widgets of their own,
        // so they are measured section by section.
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal) {
            // The exemption needs both the load list's window and the grid's name. A grid with the
            // same name in another window is still checked.
            if (qobject_cast<TF_ExpedicaoNovo*>(janela) &&
                kGradesDeFora.contains(h->parentWidget()->objectName()))
                continue;
            for (int c = 0; c < h->count(); ++c) {
                // A hidden section has size zero and would otherwise be reported as cut.
                if (h->isSectionHidden(c) || !h->model()) continue;
                const QString titulo = h->model()->headerData(c, Qt::Horizontal).toString();
                // The hint is the width that the title needs in the header's font. A title needing
                // 80 pixels in a column of 60 is reported as "60 < 80", and a blank title is
                // ignored.
                if (!titulo.trimmed().isEmpty() && h->sectionSize(c) < h->sectionSizeHint(c))
                    r << QStringLiteral("%1 column \"%2\": %3 < %4")
                             .arg(nome(h->parentWidget()), titulo)
                             .arg(h->sectionSize(c))
                             .arg(h->sectionSizeHint(c));
            }
            // The header is finished; as a widget it has no caption for the checks below.
            continue;
        }
        // For dates the concern is the text and not the room: the field must show its own date in
        // the module's format. Day 5 of month 3 has to start with 05/03, also when the active
        // language is English.
        if (auto* d = qobject_cast<QDateEdit*>(w)) {
            const QString curta = d->date().toString(formatoDataCurta());
            if (d->text() != curta)
                r << QStringLiteral("%1 shows \"%2\" for %3").arg(nome(d), d->text(), curta);
            continue;
        }
        QString texto;
        // The smallest size at which the widget can show its contents, used for buttons, check
        // boxes, group boxes and labels of fixed lines.
        QSize precisa = w->minimumSizeHint();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            texto = l->text();
            // A wrapped label can be of different widths, so its height decides: the width
            // requirement is dropped and the height is the one its text takes at the present
            // width. A label 100 pixels wide whose text needs 45 of height is reported when it is
            // 30 high.
            if (l->wordWrap()) precisa = QSize(0, l->heightForWidth(l->width()));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // Push buttons, check boxes and radio buttons share this base class, so one branch
            // serves them.
            texto = b->text();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            texto = g->title();
        }
        // Widgets of other kinds leave the text empty and stop here too, as do labels and buttons
        // without a caption.
        if (texto.trimmed().isEmpty()) continue;
        // Either direction is enough to cut a caption. The text is put on one line for the report,
        // since captions may contain line breaks.
        if (w->width() < precisa.width() || w->height() < precisa.height())
            r << QStringLiteral("%1 \"%2\": %3x%4 < %5x%6")
                     .arg(nome(w), texto.simplified())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(precisa.width())
                     .arg(precisa.height());
    }
    return r;
}

}  // namespace

// janelas() lists how to build each window, cabem_data() makes one row per language and window,
// and cabem() builds, shows and measures the one its row points to. The objects that the windows
// depend on are members, so they outlive the call that creates the list.
class TstLegendas : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // The detail windows receive a pointer to this object, so it must live longer than they do.
    ContextoTeste contexto;
    // Read through the test object when the printer dialog is built, which is after janelas() has
    // returned.
    QString porta;
    // The same order goes to the print job and to its dialog, so the two agree.
    const ImpressaoEtiquetaCliente::Pedido pedido{QStringLiteral("1"), QStringLiteral("Boa Compra"),
                                                  1000, QStringLiteral("P1000"), QVariant()};
    std::unique_ptr<ImpressaoEtiquetaCliente> impressao;  // outlives the dialog that reads it

    // Each window as the module opens it, ready to be shown (the load header window is left to
    // its own program, which lays it out with a load).
    QList<QPair<QString, std::function<QWidget*()>>> janelas() {
        // Pairs a name with a function that builds the window. Nothing is built while listing: the
        // functions run later, once the language is set, so the captions are created in it. The
        // name also becomes part of the row's title and of the picture's file name. Whoever calls
        // the function owns the window.
        QList<QPair<QString, std::function<QWidget*()>>> r;
        // Turns a preparation step into a builder: the result creates a new message window and
        // applies the step to it. The step is copied into the result, because the parameter is
        // gone when the builder runs.
        auto mensagem = [](std::function<void(TF_MensagemExpedicaoNovo&)> prepara) {
            return [prepara]() -> QWidget* {
                auto* m = new TF_MensagemExpedicaoNovo;
                prepara(*m);
                return m;
            };
        };
        r << qMakePair(QStringLiteral("mensagem"), mensagem([](auto& m) {
                           m.PreparaMensagem(QStringLiteral("Texto"), 12, false, false);
                       }));
        // Refusals of the detail window at their own font sizes, the longest texts among them.
        auto recusa = [](const char* texto) {
            // Looks the text up under the detail session's translation context, where the real
            // refusals belong. The literal must match the source text there exactly, or the
            // Portuguese comes back untranslated. The lookup happens inside the builder, so it
            // uses the language active at that moment.
            return QCoreApplication::translate("expedicao::SessaoDetalhe", texto);
        };
        r << qMakePair(QStringLiteral("mensagem longa"), mensagem([recusa](auto& m) {
                           m.PreparaMensagem(
                               recusa("Critério de expedição usado no item é obsoleto! (Ordem de "
                                      "Produção)"),
                               26, false, false);
                       }));
        r << qMakePair(QStringLiteral("mensagem longa com detalhes"), mensagem([recusa](auto& m) {
                           // The same call with its last argument true, which gives the form with
                           // details: the long text then has to share the window with more
                           // controls.
                           m.PreparaMensagem(
                               recusa("Esta etiqueta está cancelada no sistema. Será necessário "
                                      "fazer o reprocessamento desta caixa!"),
                               20, false, true);
                       }));
        r << qMakePair(QStringLiteral("mensagem longa na etiqueta"), mensagem([recusa](auto& m) {
                           m.PreparaMensagem(recusa("Peso do produto deve ser maior que zero !"),
                                             26, true, false);
                       }));
        r << qMakePair(QStringLiteral("mensagem com a leitura"), mensagem([](auto& m) {
                           // The reading's data must be set before MostraDadosLeitura, which shows
                           // it. The weights have five digits before the decimal point, so the
                           // value labels are tried with wide contents.
                           DefineContextoMensagem(QStringLiteral("1234567890123"),
                                                  QStringLiteral(",0.000"), 12345.678, 12345.678,
                                                  11111.111, 99999.999);
                           m.PreparaMensagem(QStringLiteral("Texto"), 12, false, false);
                           m.MostraDadosLeitura();
                       }));
        r << qMakePair(QStringLiteral("mensagem com detalhes"), mensagem([](auto& m) {
                           m.PreparaMensagem(QStringLiteral("Texto"), 12, false, true);
                       }));
        // One entry for each kind of question, built by the same window class with different
        // captions.
        for (auto [nome, v] :
             {qMakePair(QStringLiteral("limite"), Variante::Limite),
              qMakePair(QStringLiteral("encerrar"), Variante::Encerrar),
              qMakePair(QStringLiteral("troca"), Variante::Troca),
              qMakePair(QStringLiteral("liberação"), Variante::Liberacao),
              qMakePair(QStringLiteral("peso"), Variante::Peso),
              qMakePair(QStringLiteral("diferença"), Variante::Diferenca),
              qMakePair(QStringLiteral("carga máxima"), Variante::CargaMaxima),
              qMakePair(QStringLiteral("importa arquivo"), Variante::ImportaArquivo)})
            r << qMakePair(QStringLiteral("pergunta ") + nome,
                           mensagem([v = v](auto& m) { m.PreparaPergunta(v, true); }));
        // The casts give these builders a common return type, the one the list declares, whatever
        // window they create.
        r << qMakePair(QStringLiteral("login"), [] { return (QWidget*)new TF_ExpedicaoLogin; });
        r << qMakePair(QStringLiteral("aprovação"),
                       [] { return (QWidget*)new TF_Login_Aprovacao; });
        r << qMakePair(QStringLiteral("senha"), [] { return (QWidget*)new TF_Verifica_Senha; });
        r << qMakePair(QStringLiteral("erro"), [] { return (QWidget*)new TF_Erro; });
        r << qMakePair(QStringLiteral("inconsistência"),
                       [] { return (QWidget*)new TF_ProcessarContabilizacaoInconsistencia; });
        // The manual code dialog is listed twice because its argument selects between the ordinary
        // form and the one for reversals, and each is measured.
        r << qMakePair(QStringLiteral("código manual"),
                       [] { return (QWidget*)new TF_CodigoManual(false); });
        r << qMakePair(QStringLiteral("código manual estorno"),
                       [] { return (QWidget*)new TF_CodigoManual(true); });
        r << qMakePair(QStringLiteral("quantidade estorno"),
                       [] { return (QWidget*)new TF_ExpedicaoNovoDetalheQtdeEstorno(5); });
        r << qMakePair(QStringLiteral("etiquetas"),
                       [] { return (QWidget*)new TF_MensagemExpedicaoNovoDetalheEtiqueta; });
        r << qMakePair(QStringLiteral("porta serial"),
                       [] { return (QWidget*)new TF_ConfiguracaoPorta; });
        r << qMakePair(QStringLiteral("porta impressão"),
                       [] { return (QWidget*)new TF_PortaImpressao; });
        // Captures the test object because the dialog is given its port member.
        r << qMakePair(QStringLiteral("impressora"),
                       [this] { return (QWidget*)new TF_ExpedicaoNovoDetalheImpressora(porta); });
        r << qMakePair(QStringLiteral("GRF"),
                       [] { return (QWidget*)new TF_ImpressaoEtiquetaInternaGRF; });
        r << qMakePair(QStringLiteral("paralisação"),
                       [] { return (QWidget*)new TF_ExpedicaoParalisacao; });
        r << qMakePair(QStringLiteral("motivos"),
                       [] { return (QWidget*)new TF_MotivoParalisacao; });
        r << qMakePair(QStringLiteral("motivo"),
                       [] { return (QWidget*)new TF_MotivoParalisacaoDetalhe; });
        r << qMakePair(QStringLiteral("justificativa"),
                       [] { return (QWidget*)new TF_ExpedicaoNovoJustificativaLiberacaoCarga; });
        r << qMakePair(QStringLiteral("placa"), [] { return (QWidget*)new TF_ExpedicaoPlaca; });
        r << qMakePair(QStringLiteral("itens"),
                       [] { return (QWidget*)new TF_ExpedicaoNovoDetalheItens; });
        r << qMakePair(QStringLiteral("expedidos"), [] { return (QWidget*)new TF_Expedidos; });
        r << qMakePair(QStringLiteral("pesquisa"), [] { return (QWidget*)new TF_PesquisaGlobal; });
        r << qMakePair(QStringLiteral("pesquisa 2"),
                       [] { return (QWidget*)new TF_PesquisaGlobal2; });
        r << qMakePair(QStringLiteral("pesquisa 5"),
                       [] { return (QWidget*)new TF_PesquisaGlobal5; });
        r << qMakePair(QStringLiteral("seleção múltipla"),
                       [] { return (QWidget*)new TF_PesquisaMultiplaSelecao; });
        r << qMakePair(QStringLiteral("filtro"), [] { return (QWidget*)new TF_FiltroGlobal; });
        r << qMakePair(QStringLiteral("visualização"), [] { return (QWidget*)new TF_Preview; });
        r << qMakePair(QStringLiteral("estoque físico"),
                       [] { return (QWidget*)new TF_ConsultaEstoqueFisico; });
        r << qMakePair(QStringLiteral("sefaz"),
                       [] { return (QWidget*)new TF_ExpedicaoNovoConsultaClienteSefaz; });
        r << qMakePair(QStringLiteral("relatório"),
                       [] { return (QWidget*)new TF_ExpedicaoNovoRelatorio(QString(), 1); });
        r << qMakePair(QStringLiteral("etiqueta cliente"), [this] {
            EtiquetaCliente::Estacao estacao;
            estacao.empresa = 1;
            // Replaces the job of an earlier row, which is destroyed here. That is in order
            // because cabem() has already deleted the dialog that read it, at the end of its own
            // row.
            impressao = std::make_unique<ImpressaoEtiquetaCliente>(pedido, estacao);
            return (QWidget*)new TF_ExpedicaoNovoImprimeEtiquetaCliente(*impressao, pedido);
        });
        r << qMakePair(QStringLiteral("lista"), [] { return (QWidget*)new TF_ExpedicaoNovo; });
        r << qMakePair(QStringLiteral("detalhe"),
                       [this] { return (QWidget*)new TF_ExpedicaoNovoDetalhe(&contexto); });
        r << qMakePair(QStringLiteral("detalhe no estorno"), [this] {
            auto* d = new TF_ExpedicaoNovoDetalhe(&contexto);
            // The mode is set on the session first and AplicaTela then brings the screen in line
            // with it. Without the second call the window would be measured as it stood before the
            // change.
            d->Sessao()->ModoEstorno(true);
            d->AplicaTela();
            return (QWidget*)d;
        });
        return r;
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        // The sample data comes after the module is prepared; the detail windows are built on top
        // of it.
        banco->semear(QStringLiteral("detalhe.sql"));
    }
    void cleanupTestCase() {
        // The module is closed while the database it uses still exists.
        Modulo::instancia().LibExit();
        delete banco;
    }

    void cabem_data() {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<int>("janela");
        const QStringList idiomas = {QStringLiteral("pt"), QStringLiteral("es"),
                                     QStringLiteral("en")};
        // Called here for the names and the count; no window is created. cabem() calls it again
        // and picks by position, so the order of the list must not vary between calls.
        const auto lista = janelas();
        // Languages are numbered from 1 and the list of names from 0, hence the subtraction. With
        // i = 2 and j = 0 the row is called "es mensagem" and carries the numbers 2 and 0.
        for (int i = 1; i <= 3; ++i)
            for (int j = 0; j < lista.size(); ++j)
                QTest::addRow("%s %s", qPrintable(idiomas[i - 1]), qPrintable(lista[j].first))
                    << i << j;
    }
    void cabem() {
        QFETCH(int, idioma);
        QFETCH(int, janela);
        // Must come before the window is built, so that its captions and its layout start out in
        // this language. Each row sets its own, so rows can be run singly or in another order.
        Modulo::instancia().dataModule()->siLangDispatcher_Main->setActiveLanguage(idioma);
        InteracaoRoteirizada roteiro;
        const auto entrada = janelas().at(janela);
        // Held by a smart pointer because the check macros return early on failure, and the window
        // must be gone before the next row builds its own.
        std::unique_ptr<QWidget> w(entrada.second());
        w->show();
        // Sizes are final only after the window has appeared and the pending layout events have
        // been handled; measuring earlier could report captions as cut that are not.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
        // Unset and empty both mean no pictures. The language number and the entry's name form the
        // file name, such as "2-login.png". The picture is taken before the check, so a window
        // that fails is saved too.
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            w->grab().save(pasta + QStringLiteral("/%1-%2.png").arg(idioma).arg(entrada.first));
        }
        // The problems of a window are joined into one failure text, since the first failed check
        // ends the row.
        const QStringList r = cortes(w.get());
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("\n"))));
    }
};

// Provides the main function with a widget application. The include after it brings in the
// generated meta-object code, needed because the class is declared in a source file and not in a
// header.
QTEST_MAIN(TstLegendas)
#include "tst_legendas.moc"
