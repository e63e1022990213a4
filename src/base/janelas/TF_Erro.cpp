/*
 * Turns an exception into a window the operator can read and keeps the raw text for the clipboard.
 * Tratar calls Translate, which chooses among three paths: a lost module connection goes to
 * ConexaoPerdida, a text with CTB_ONLINE leads to the list of accounting inconsistencies, and
 * other errors are worded by TextoErroBanco. Memo1 holds the shown text and sMensagemTecnica the
 * technical one, both filled before the window opens. The list window loads its model in abrir and
 * builds its report from that model, so abrir has to run first.
 */
#include "base/janelas/TF_Erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include "base/DataModuleLibrary.h"
#include "base/Formatacao.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "framework/BaseWindows.h"

namespace expedicao {

using db::kDataBase;
using db::Query;

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // With no menu of its own the memo leaves the right click to its parent, so contextMenuEvent
    // opens PopupMenu1 over the text as well.
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);

    PopupMenu1 = new QMenu(this);
    // Both actions start without text; retranslateUi supplies it.
    acaoCopiar_ = PopupMenu1->addAction(QString());
    acaoFechar_ = PopupMenu1->addAction(QString());
    acaoFechar_->setShortcut(QKeySequence(Qt::Key_Return));
    connect(acaoCopiar_, &QAction::triggered, this, [this] { CopiarInformacoesTecnicas(); });
    connect(acaoFechar_, &QAction::triggered, this, &QDialog::accept);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(botoes);
    resize(520, 260);
    // Comes last because it writes to the button and to both actions, which must exist by now.
    retranslateUi();
}

// Also run at the start of each Translate by text and of ConexaoPerdida, so a window built before
// a change of language is shown in the current one.
void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    acaoCopiar_->setText(tr("Copiar informações técnicas"));
    acaoFechar_->setText(tr("Fechar"));
}

void TF_Erro::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->exec(e->globalPos()); }

namespace {

// Whether the error means the module's own connection is gone. A lost-connection error may come
// from another connection (the integration's, a login check): then the module's connection
// still answers and the error is worded as any other.
bool conexaoDoModuloPerdida(const std::exception& e) {
    TDataModule_Library* modulo = DataModule_Library();
    TDatabase* base = modulo ? modulo->Database1 : nullptr;
    // Without a module, a database or an established connection there is nothing to lose, and the
    // error is worded as any other.
    if (!base || !base->conectado()) return false;
    // An inactive connection settles the matter, whatever kind of error came in.
    if (!base->conexaoAtiva()) return true;
    const auto* erro = dynamic_cast<const db::DbError*>(&e);
    // The server is asked last, and only when the error itself speaks of a lost connection; an
    // answer means the failure came from another connection.
    return erro && erro->conexaoPerdida() && !base->responde();
}

}  // namespace

// The decision needs the exception's type, which the text overload no longer has; past this point
// only the text travels on.
void TF_Erro::Translate(QObject* sender, const std::exception& e) {
    if (conexaoDoModuloPerdida(e)) {
        ConexaoPerdida(e);
        return;
    }
    Translate(sender, db::textoDoErro(e));
}

void TF_Erro::ConexaoPerdida(const std::exception& e) {
    retranslateUi();
    // Stored before the reconnection is tried, so that a second failure can be appended to it.
    sMensagemTecnica = db::textoDoErro(e);
    TDataModule_Library* modulo = DataModule_Library();
    // Without a module the name stays empty, the transaction test is skipped and the reconnection
    // is tried directly.
    const QString nome = modulo ? modulo->Database1->nomeConexao() : QString();
    QString texto;
    // The false argument keeps QSqlDatabase::database from trying to open the connection just to
    // look it up.
    if (!nome.isEmpty() && db::transacoesEmCurso(QSqlDatabase::database(nome, false)) > 0) {
        // Raised inside a transaction still under way (a window over it): the code that opened it
        // meets the dead connection next and ends it; the connection is reopened after that.
        texto =
            tr("A conexão com o servidor de banco de dados foi perdida durante uma gravação.\n"
               "A operação em andamento será interrompida; nada dela foi gravado.");
    } else {
        // A failed reconnection must not escape: the operator still gets a window, with a text of
        // its own.
        try {
            ReconectaBanco();
            // Chosen only after ReconectaBanco returned, as both texts say the connection is back.
            // CommitIncerto means the commit may or may not have taken effect, so the operator is
            // told to check before repeating.
            texto = dynamic_cast<const db::CommitIncerto*>(&e)
                        ? tr("A conexão com o servidor de banco de dados foi perdida durante uma "
                             "gravação e restabelecida.\nNão se sabe se a gravação foi concluída: "
                             "verifique-a antes de repeti-la.")
                        : tr("A conexão com o servidor de banco de dados foi perdida e "
                             "restabelecida.\nA última operação pode não ter sido concluída: "
                             "verifique-a e repita-a se for preciso.");
        } catch (const std::exception& falha) {
            texto =
                tr("A conexão com o servidor de banco de dados foi perdida e não pôde ser "
                   "restabelecida.\nVerifique a rede e o servidor e tente de novo; a última "
                   "operação pode não ter sido concluída.");
            // The technical text now holds two errors, the original first, then a blank line and
            // the reason the reconnection failed.
            sMensagemTecnica += QStringLiteral("\n\n") + db::textoDoErro(falha);
        }
    }
    Memo1->setPlainText(texto);
    interacao().exibirModal(*this);
}

void TF_Erro::Translate(QObject* /*sender*/, const QString& mensagem) {
    retranslateUi();
    // The marker is matched anywhere in the text, but only in capitals. On the accounting path
    // neither Memo1 nor sMensagemTecnica changes, and this window is not shown.
    if (!mensagem.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive)) {
        sMensagemTecnica = mensagem;
        Memo1->setPlainText(TextoErroBanco(mensagem));
        interacao().exibirModal(*this);
        return;
    }
    contabilizacaoInconsistente();
}

// The order matters: the first call runs, the rows are listed, and only after the operator closes
// the list are they deleted. Any exception on the way leaves the remaining steps undone.
void TF_Erro::contabilizacaoInconsistente() {
    db::executar(
        kDataBase,
        QStringLiteral("select vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia()"));
    {
        // A list that could not be shown keeps its rows: the failure goes up (the operator sees
        // it) and the rows are listed the next time.
        TF_ProcessarContabilizacaoInconsistencia janela(QApplication::activeWindow());
        // With no rows no window opens, but the clean-up below still runs.
        if (janela.abrir() > 0) interacao().exibirModal(janela);
    }
    // One transaction for the call and the delete, so that they take effect together at the
    // commit.
    db::Transaction t(kDataBase);
    db::executar(
        kDataBase,
        QStringLiteral("select vorta_fis.pkg_inconsistencia_contabil_zera_inconsistencia()"));
    db::executar(kDataBase, QStringLiteral("delete from vorta_fis.inconsistencia_contabilizacao"));
    t.commit();
}

// Reads the shown text back from Memo1, so the copy matches what the operator saw, followed by
// sMensagemTecnica under its own heading.
QString TF_Erro::textoInformacoesTecnicas() const {
    return QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText() +
           QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica;
}

void TF_Erro::CopiarInformacoesTecnicas() {
    QApplication::clipboard()->setText(textoInformacoesTecnicas());
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    Q_Inconsistencia = new QStandardItemModel(this);
    Q_Inconsistencia->setHorizontalHeaderLabels(
        {tr("Empresa"), tr("Data"), tr("Chave"), tr("Espécie"), tr("Documento"), tr("Descrição")});
    Grid = new QTableView(this);
    Grid->setModel(Q_Inconsistencia);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    ColunasCabemTitulos(Grid);
    B_Imprime = new QPushButton(tr("&Imprime"), this);
    conectar(B_Imprime, &QPushButton::clicked, this, [this] { Imprime(); });
    auto* fechar = new QPushButton(tr("&Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(B_Imprime);
    botoes->addStretch();
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(botoes);
    layout->addWidget(Grid);
    resize(820, 420);
}

int TF_ProcessarContabilizacaoInconsistencia::abrir() {
    // Clears earlier rows so that a second call does not list them twice; the column titles stay.
    Q_Inconsistencia->removeRows(0, Q_Inconsistencia->rowCount());
    // Values are read by position, so the order of the columns here must match the titles set in
    // the constructor. Descriptions are cut to 250 characters.
    Query q(kDataBase, QStringLiteral("select codigo_empresa, data, chave, especie, documento,\n"
                                      "       substr(descricao_erro, 1, 250) descricao\n"
                                      "  from vorta_fis.inconsistencia_contabilizacao\n"
                                      " order by data, especie"));
    q.exec();
    while (q.next()) {
        QList<QStandardItem*> linha;
        linha << new QStandardItem(q.value(0).toString())
              << new QStandardItem(
                     q.value(1).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // Columns 2 to 5 go in as plain text, and a null becomes an empty cell. With the two
        // above, each row gets six items, one for each title.
        for (int c = 2; c < 6; ++c) linha << new QStandardItem(q.value(c).toString());
        // The model takes ownership of the items.
        Q_Inconsistencia->appendRow(linha);
    }
    return Q_Inconsistencia->rowCount();
}

QString TF_ProcessarContabilizacaoInconsistencia::htmlRelatorio() const {
    const QString hoje = DataHoraServidor().date().toString(formatoDataCurta());
    // %3 stands twice, so the period begins and ends on the server's current day, whatever the
    // dates of the rows. The three texts go in through a single arg call, so a "%2" inside a
    // company name is not replaced in turn. The % of "100%" has no digit after it and stays as it
    // is.
    QString html = QStringLiteral(
                       "<h3>%1</h3><h4>%2</h4><p>%3 a %3</p>"
                       "<table border=1 cellspacing=0 cellpadding=2 width=100%><tr>")
                       .arg(NomeEmpresa(EmpresaAtual()).toHtmlEscaped(),
                            tr("Relação Inconsistências Contabilização").toHtmlEscaped(), hoje);
    for (int c = 0; c < Q_Inconsistencia->columnCount(); ++c)
        html +=
            QStringLiteral("<th>%1</th>")
                .arg(Q_Inconsistencia->headerData(c, Qt::Horizontal).toString().toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int r = 0; r < Q_Inconsistencia->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        // item() is dereferenced unchecked because abrir fills all six cells of each row; a row
        // added with fewer would break this.
        for (int c = 0; c < Q_Inconsistencia->columnCount(); ++c)
            html += QStringLiteral("<td>%1</td>")
                        .arg(Q_Inconsistencia->item(r, c)->text().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void TF_ProcessarContabilizacaoInconsistencia::Imprime() {
    QPrinter impressora(QPrinter::HighResolution);
    // Tested before the report is built, so a station without a printer gets the notice without
    // the queries for the date and the company name.
    if (!impressora.isValid() || impressora.printerName().isEmpty()) {
        interacao().mensagem(tr("Nenhuma impressora disponível nesta estação."),
                             TipoMensagem::Aviso);
        return;
    }
    QTextDocument documento;
    documento.setHtml(htmlRelatorio());
    documento.print(&impressora);
}

// The last stop for an error. The fallback uses neither this window nor the database, only a plain
// message with the original error first and the handler's own failure after it.
void TF_Erro::Tratar(QObject* origem, const std::exception& e) {
    try {
        Translate(origem, e);
    } catch (const std::exception& falha) {
        // The handler failed on its own statements (accounting branch, lost server): the
        // operator still sees both texts.
        interacao().mensagem(db::textoDoErro(e) + QStringLiteral("\n\n") + db::textoDoErro(falha),
                             TipoMensagem::Erro);
    }
}

}  // namespace expedicao
