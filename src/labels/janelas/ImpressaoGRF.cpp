/*
 * Sends stored GRF files to the label printer, package by package, and logs each file sent. The
 * caller first puts layout ids under IN-list key 99; when the window is shown it reads that list
 * to tick the packages linked to those layouts and to fill the second tab. The ticked ids then
 * pass from the grid to Enviar, which confirms, checks the port and leaves the transfer to
 * EnviarArquivos. The port is read afresh on each use, so a change made through the port dialog
 * applies to the next send.
 */
#include "labels/janelas/ImpressaoGRF.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "devices/Periferico.h"
#include "devices/PortaImpressora.h"
#include "labels/janelas/DialogosImpressora.h"

namespace expedicao {

using db::kDataBase;
using db::Query;

namespace {

// Must be the same key that callers fill, as ListaLayoutsGRF does; with another number no package
// would be ticked and the layouts tab would not show the caller's list.
constexpr int kChaveLayouts = 99;

// Serves code outside the widget classes, which has no tr() of its own. The context name is part
// of the lookup, so changing it loses the existing translations.
QString texto(const char* fonte) { return QCoreApplication::translate("ImpressaoGRF", fonte); }

// A PostgreSQL array literal of the ids ("{1,2}"), bound as one value.
QString listaIds(const QList<qint64>& ids) {
    // No ids give "{}", a valid empty array that matches no row, so an empty selection needs no
    // special case in the query.
    QStringList partes;
    partes.reserve(ids.size());
    for (qint64 id : ids) partes << QString::number(id);
    return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

}  // namespace

// --- ImpressaoGRF ------------------------------------------------------------------------------

ImpressaoGRF::ImpressaoGRF(const QString& portaPadrao, const QString& pasta)
    : portaPadrao_(portaPadrao), pasta_(pasta) {}

QList<ImpressaoGRF::Pacote> ImpressaoGRF::Pacotes() const {
    // Every package is returned, ticked or not. The exists test keeps it to one row each: a
    // package linked to layouts 5 and 8, both under the key, appears once, where a plain join
    // would repeat it.
    Query q(
        kDataBase,
        QStringLiteral("select p.id_pacote_grf, p.descricao, "
                       "       exists (select 1 from vorta_ven.layout_exp_grf lg "
                       "                 join vorta.clausula_in ci "
                       "                   on ci.chave = :CHAVE and ci.numero = lg.id_layout_exp "
                       "                where lg.id_pacote_grf = p.id_pacote_grf) as selecionado "
                       "  from vorta_pcp.pacote_grf p "
                       " order by p.id_pacote_grf"));
    q.bind(QStringLiteral("CHAVE"), kChaveLayouts).exec();
    QList<Pacote> pacotes;
    while (q.next())
        pacotes.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toBool()});
    return pacotes;
}

QList<ImpressaoGRF::Layout> ImpressaoGRF::Layouts() const {
    // Using "in" shows a layout once even if the caller listed it twice, for instance as both the
    // client's and the company's. An id without a layout row simply yields nothing.
    Query q(kDataBase, QStringLiteral("select l.id_layout_exp, l.descricao "
                                      "  from vorta_ven.layout_exp l "
                                      " where l.id_layout_exp in (select ci.numero "
                                      "                             from vorta.clausula_in ci "
                                      "                            where ci.chave = :CHAVE) "
                                      " order by l.id_layout_exp"));
    q.bind(QStringLiteral("CHAVE"), kChaveLayouts).exec();
    QList<Layout> layouts;
    while (q.next()) layouts.append({q.value(0).toLongLong(), q.value(1).toString()});
    return layouts;
}

QString ImpressaoGRF::Porta() const {
    // Nothing is cached: the file is consulted at each call, with the constructor's port passed
    // along trimmed. The result may be empty, which callers have to check.
    return LePortaImpressoraIni(pasta_, portaPadrao_.trimmed()).trimmed();
}

int ImpressaoGRF::EnviarArquivos(const QList<qint64>& pacotes) const {
    const QString porta = Porta();
    // Checked here as well as in Enviar, because this method can be called directly; it throws
    // before any file is read or logged.
    if (porta.isEmpty()) throw db::ModuleError(texto("A porta de impressão não foi selecionada!"));
    QString destino = porta;
    QString arquivoLocal;
    // PRN, in any case, is redirected to etiqueta.txt in the given folder or, if that is empty,
    // the module's temporary one. Only destino changes: the log still records the port as chosen.
    if (porta.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0) {
        const QString pasta = pasta_.isEmpty() ? PastaTemporariaModulo() : pasta_;
        arquivoLocal = QDir(pasta).filePath(QStringLiteral("etiqueta.txt"));
        destino = arquivoLocal;
    }

    // Files go out grouped by package and in id order within it. Matching against an array means
    // that an id given twice does not send its files twice.
    Query arquivos(
        kDataBase,
        QStringLiteral("select a.id_arquivos_grf, p.descricao, a.nome_arquivo, a.arquivo "
                       "  from vorta_pcp.arquivos_grf a "
                       "  join vorta_pcp.pacote_grf p on p.id_pacote_grf = a.id_pacote_grf "
                       " where a.id_pacote_grf = any (cast(:PACOTES as bigint[])) "
                       " order by a.id_pacote_grf, a.id_arquivos_grf"));
    arquivos.bind(QStringLiteral("PACOTES"), listaIds(pacotes)).exec();

    // Built once and executed again for each file with new bindings. The package's description and
    // the file's name are copied into the log row, so it stays readable if the package is renamed
    // later.
    Query log(kDataBase,
              QStringLiteral("insert into vorta_pcp.arquivos_grf_impressao "
                             "  (id_arquivos_grf_impressao, id_arquivos_grf, "
                             "   descricao_pacote, nome_arquivo, data_impressao, "
                             "   usuario_impressao, estacao_trabalho, porta_impressao) "
                             "values (nextval('vorta_pcp.sq_arquivos_grf_impressao'), "
                             "        :ID_ARQUIVO, :DESCRICAO, trim(:NOME), "
                             "        localtimestamp(0), trim(user), :ESTACAO, :PORTA)"));
    const QString estacao = NomeEstacao();
    int enviados = 0;
    while (arquivos.next()) {
        // The stored bytes as they are (printer commands and graphic data, which may be
        // binary), followed by the line break.
        const QByteArray bytes =
            arquivos.value(3).toByteArray() + QByteArray(kQuebraLinhaImpressora);
        // Only for PRN: the file is removed before each send, so it starts anew for every GRF file
        // instead of collecting them.
        if (!arquivoLocal.isEmpty()) QFile::remove(arquivoLocal);
        EnviaBytesImpressora(bytes, destino);
        // Logged only after the send returns. If the send throws, this file gets no log row, the
        // loop ends and the remaining files are not sent.
        log.bind(QStringLiteral("ID_ARQUIVO"), arquivos.value(0))
            .bind(QStringLiteral("DESCRICAO"), arquivos.value(1))
            .bind(QStringLiteral("NOME"), arquivos.value(2))
            .bind(QStringLiteral("ESTACAO"), estacao)
            .bind(QStringLiteral("PORTA"), porta)
            .exec();
        // Counts files, not packages: two packages with three files each give 6, and a package
        // without files adds nothing.
        ++enviados;
    }
    return enviados;
}

bool ImpressaoGRF::Enviar(const QList<qint64>& pacotes) const {
    // The order matters to the user: confirmation first, then the port, then the transfer. The
    // result is true only if at least one file was sent, and the window closes only on true.
    if (!interacao().pergunta(texto("Deseja enviar os arquivos selecionados para a impressora ?")))
        return false;
    if (Porta().isEmpty()) {
        interacao().mensagem(texto("A porta de impressão não foi selecionada!"),
                             TipoMensagem::Erro);
        return false;
    }
    // Zero covers both no ticked package and ticked packages that hold no files.
    if (EnviarArquivos(pacotes) == 0) {
        interacao().mensagem(texto("É Necessário selecionar ao menos um arquivo!"),
                             TipoMensagem::Aviso);
        return false;
    }
    interacao().mensagem(texto("Registros Enviados com Sucesso!"), TipoMensagem::Informacao);
    return true;
}

// --- TF_ImpressaoEtiquetaInternaGRF ------------------------------------------------------------

namespace {

QTableWidget* novaGrade(const QStringList& titulos, QWidget* pai, const QString& nome) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    // Blocks typing into cells; the check marks of the packages grid can still be clicked, as
    // toggling them is not an edit.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    ColunasCabemTitulos(g);
    return g;
}

QTableWidgetItem* celula(const QVariant& valor) {
    auto* item = new QTableWidgetItem;
    // Stores the value with its own type rather than as text, so an id can be read back from the
    // cell as a number.
    item->setData(Qt::DisplayRole, valor);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(const QString& portaPadrao,
                                                               const QString& pasta,
                                                               QWidget* parent)
    : TF_Single_Form(parent), impressao_(portaPadrao, pasta), pasta_(pasta) {
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(tr("Impressão Etiquetas GRF"));
    setModal(true);

    // A refused or failed send leaves the window open with its ticks, ready for another try.
    B_Enviar = CriarAcao(QStringLiteral("B_Enviar"), tr("&Enviar"), {}, [this] {
        if (impressao_.Enviar(Selecionados())) accept();
    });
    B_Enviar->setToolTip(tr("Envia .GRF para a Impressora"));
    // Stays disabled until FormShow has found at least one package.
    B_Enviar->setEnabled(false);
    B_Porta = CriarAcao(QStringLiteral("B_Porta"), tr("&Porta"), {}, [this] {
        // Gets the same folder as impressao_, so the port stored there is the one that the next
        // send reads.
        TF_PortaImpressao porta(pasta_, this);
        interacao().exibirModal(porta);
    });
    // "&Sair" also lets go of the layouts the caller listed.
    disconnect(B_Sair, &QAction::triggered, this, nullptr);
    conectar(B_Sair, &QAction::triggered, this, [this] {
        LimpaClausulaIn(kChaveLayouts);
        close();
    });

    Paginas = new QTabWidget(this);
    auto* paginaPacotes = new QWidget(Paginas);
    GradePacotes = novaGrade({QString(), tr("Código Pacote"), tr("Descrição Pacote")},
                             paginaPacotes, QStringLiteral("GradePacotes"));
    // Key presses go to the focused grid, not to the window, so the window has to filter them to
    // see Space.
    GradePacotes->installEventFilter(this);
    B_SelecionarTodos = new QPushButton(tr("Selecionar Todos"), paginaPacotes);
    B_DesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), paginaPacotes);
    B_InverterSelecao = new QPushButton(tr("Inverter Seleção"), paginaPacotes);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {B_SelecionarTodos, B_DesmarcarTodos, B_InverterSelecao}) {
        // In a dialog, Enter can press an auto-default button; turning that off keeps it from
        // changing the selection by accident.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    auto* corpoPacotes = new QVBoxLayout(paginaPacotes);
    corpoPacotes->addWidget(GradePacotes);
    corpoPacotes->addLayout(botoes);
    Paginas->addTab(paginaPacotes, tr("Pacotes"));

    GradeLayouts =
        novaGrade({tr("Código"), tr("Descrição")}, Paginas, QStringLiteral("GradeLayouts"));
    Paginas->addTab(GradeLayouts, tr("Layouts Utilizados"));
    Corpo()->addWidget(Paginas);

    conectar(B_SelecionarTodos, &QPushButton::clicked, this, [this] { Marcar(Marca::Todos); });
    conectar(B_DesmarcarTodos, &QPushButton::clicked, this, [this] { Marcar(Marca::Nenhum); });
    conectar(B_InverterSelecao, &QPushButton::clicked, this, [this] { Marcar(Marca::Inverte); });
    resize(560, 420);
}

void TF_ImpressaoEtiquetaInternaGRF::FormShow() {
    const QList<ImpressaoGRF::Pacote> pacotes = impressao_.Pacotes();
    // Dropping to zero rows deletes the old items, so a second showing starts from the database
    // and not from earlier ticks.
    GradePacotes->setRowCount(0);
    GradePacotes->setRowCount(pacotes.size());
    for (int i = 0; i < pacotes.size(); ++i) {
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(pacotes[i].selecionado ? Qt::Checked : Qt::Unchecked);
        // The column order is relied on elsewhere: the tick is read from column 0 and the id from
        // column 1. Every row gets both items, which is why the other methods use item() without a
        // null check.
        GradePacotes->setItem(i, 0, marca);
        GradePacotes->setItem(i, 1, celula(pacotes[i].id));
        GradePacotes->setItem(i, 2, celula(pacotes[i].descricao));
    }
    GradePacotes->resizeColumnToContents(0);

    const QList<ImpressaoGRF::Layout> layouts = impressao_.Layouts();
    GradeLayouts->setRowCount(0);
    GradeLayouts->setRowCount(layouts.size());
    for (int i = 0; i < layouts.size(); ++i) {
        GradeLayouts->setItem(i, 0, celula(layouts[i].codigo));
        GradeLayouts->setItem(i, 1, celula(layouts[i].descricao));
    }

    B_Enviar->setEnabled(!pacotes.isEmpty());
    Paginas->setCurrentIndex(0);
    // Makes the first row current, so that Space works at once without a click.
    if (!pacotes.isEmpty()) GradePacotes->setCurrentCell(0, 1);
    GradePacotes->setFocus(Qt::OtherFocusReason);
}

// Returns the ids in grid order: with packages 3, 5 and 9 shown and 5 unticked, the result is 3
// and 9. Nothing ticked gives an empty list.
QList<qint64> TF_ImpressaoEtiquetaInternaGRF::Selecionados() const {
    QList<qint64> ids;
    for (int i = 0; i < GradePacotes->rowCount(); ++i)
        if (GradePacotes->item(i, 0)->checkState() == Qt::Checked)
            ids.append(GradePacotes->item(i, 1)->data(Qt::DisplayRole).toLongLong());
    return ids;
}

void TF_ImpressaoEtiquetaInternaGRF::Marcar(Marca m) {
    for (int i = 0; i < GradePacotes->rowCount(); ++i) {
        QTableWidgetItem* marca = GradePacotes->item(i, 0);
        // Only the inverting case looks at the row's present state; the other two set the same
        // value everywhere.
        const bool marcado = m == Marca::Todos    ? true
                             : m == Marca::Nenhum ? false
                                                  : marca->checkState() != Qt::Checked;
        marca->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_ImpressaoEtiquetaInternaGRF::AlternarLinhaAtual() {
    const int linha = GradePacotes->currentRow();
    // currentRow() is -1 when no cell is current, for example in an empty grid.
    if (linha < 0) return;
    QTableWidgetItem* marca = GradePacotes->item(linha, 0);
    marca->setCheckState(marca->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TF_ImpressaoEtiquetaInternaGRF::eventFilter(QObject* alvo, QEvent* e) {
    // Space checks or unchecks the current row, whichever column the cursor is in.
    if (alvo == GradePacotes && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        // Runs under the guard because an exception must not escape into Qt's event dispatch.
        executarProtegido(this, [this] { AlternarLinhaAtual(); });
        // Consumes the key. Passed on, Space with the cursor on the tick column would make the
        // grid toggle the same mark again and cancel the change.
        return true;
    }
    return TF_Single_Form::eventFilter(alvo, e);
}

}  // namespace expedicao
