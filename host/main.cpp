// The host of the shipping module, as the ERP runs it: it opens its own database connection,
// leaves the connection parameters for the module in the session parameter table, loads the
// library and calls its three entry points in order.

#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>

namespace {

using Exportacao = void (*)(intptr_t, intptr_t, intptr_t);
const char* const kConexao = "ERP";

QString ambiente(const char* nome, const QString& padrao) {
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

bool executar(QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) return false;
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "expedicao-host: %s\n", qUtf8Printable(q.lastError().text()));
        return false;
    }
    return true;
}

// Closes the window on top, then every window under it, so that the host ends. A message box is
// answered "No" when it asks (a capture or a failed run saves nothing), otherwise accepted.
void fecharJanelas() {
    auto* fechar = new QTimer(qApp);
    QObject::connect(fechar, &QTimer::timeout, [fechar] {
        QWidget* aberta = QApplication::activeModalWidget();
        if (!aberta) {
            fechar->stop();
            return;
        }
        if (auto* caixa = qobject_cast<QMessageBox*>(aberta)) {
            for (QAbstractButton* b : caixa->buttons()) {
                if (caixa->buttonRole(b) == QMessageBox::NoRole) {
                    b->click();
                    return;
                }
            }
            caixa->accept();
            return;
        }
        aberta->close();
    });
    fechar->start(200);
}

// The exit code of a run whose scheduled action could not be done (0 while none failed).
int falhaAgendada = 0;

// The scheduled action cannot be done: says why, closes the windows and ends with an error.
void desistir(const QString& motivo) {
    std::fprintf(stderr, "expedicao-host: %s\n", qUtf8Printable(motivo));
    falhaAgendada = 1;
    fecharJanelas();
}

// Saves the window the module shows (or the first message it shows instead) and closes it. With
// a window name, waits for that window (or a message box over it).
void agendarCaptura(const QString& arquivo, const QString& janela = {}) {
    auto* timer = new QTimer(qApp);
    auto* inicio = new QElapsedTimer;
    inicio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, arquivo, inicio, janela] {
        QWidget* w = QApplication::activeModalWidget();
        const bool esperada =
            janela.isEmpty() || (w && (w->objectName() == janela || w->inherits("QMessageBox")));
        if (!w || !w->isVisible() || !esperada) {
            if (inicio->elapsed() > 60000) {
                timer->stop();
                desistir(QStringLiteral("no window to capture"));
            }
            return;
        }
        timer->stop();
        QPointer<QWidget> alvo(w);
        QTimer::singleShot(500, [alvo, arquivo] {
            if (!alvo) return;
            if (alvo->grab().save(arquivo))
                std::fprintf(stderr, "expedicao-host: window \"%s\" saved to %s\n",
                             qUtf8Printable(alvo->windowTitle()), qUtf8Printable(arquivo));
            // The window is closed, then every window still open under it (the load list behind
            // its detail), so that the host ends. A question on the way (the header's "save the
            // changes?") is answered "No": a capture saves nothing. Closing may ask that question
            // in a nested event loop: the timer is already running.
            fecharJanelas();
            alvo->close();
        });
    });
    timer->start(100);
}

// The row of the load list whose load number column holds the load; -1 when it is not listed.
// The column is found by its field name, which the grid gives under Qt::UserRole in every
// language (its title is translated).
int linhaDoRomaneio(const QTableView* grade, qlonglong romaneio) {
    const QAbstractItemModel* m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() !=
            QLatin1String("SEQUENCIAL_ROMANEIO"))
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, c).data().toLongLong() == romaneio) return r;
    }
    return -1;
}

// Once the load list is shown, does what an operator does to open a load: shows concluded
// loads too when the load is not listed, selects its row and presses the button (by default
// "&Detalhes"). Every check and dialog of the module runs as it does for the operator.
// Runs `acao` on the load list once it is shown (checked every 100 ms; after a minute without it,
// says so and gives up).
void quandoListaAbrir(std::function<void(QWidget* lista)> acao) {
    auto* timer = new QTimer(qApp);
    auto* inicio = new QElapsedTimer;
    inicio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, inicio, acao = std::move(acao)] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != QLatin1String("F_ExpedicaoNovo")) {
            if (inicio->elapsed() > 60000) {
                timer->stop();
                desistir(QStringLiteral("the load list did not open"));
            }
            return;
        }
        timer->stop();
        acao(w);
    });
    timer->start(100);
}

void agendarRomaneio(qlonglong romaneio, const QString& botao = QStringLiteral("b_contar")) {
    quandoListaAbrir([romaneio, botao](QWidget* w) {
        auto* grade = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        auto* detalhes = w->findChild<QAction*>(botao);
        if (!grade || !detalhes) {
            desistir(QStringLiteral("the load list has no grid or no %1").arg(botao));
            return;
        }
        int linha = linhaDoRomaneio(grade, romaneio);
        auto* concluido = w->findChild<QCheckBox*>(QStringLiteral("cbConcluido"));
        if (linha < 0 && concluido && !concluido->isChecked()) {
            concluido->click();
            linha = linhaDoRomaneio(grade, romaneio);
        }
        if (linha < 0) {
            desistir(QStringLiteral("load %1 is not in the list").arg(romaneio));
            return;
        }
        grade->setFocus();
        grade->selectRow(linha);
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        std::fprintf(stderr, "expedicao-host: load %lld selected, pressing %s\n", romaneio,
                     qUtf8Printable(botao));
        if (!detalhes->isEnabled()) {
            desistir(QStringLiteral("%1 is disabled for load %2").arg(botao).arg(romaneio));
            return;
        }
        detalhes->trigger();
    });
}

// Once the load list is shown, selects the rows of the given loads (showing concluded loads too
// when one is not listed), presses "&Imprimir" and, when the shipment report window opens, has it
// write its report to a PDF file; then closes the windows. The exit code tells whether the file
// was written.
int resultadoRelatorio = 1;  // 0 once the report is written
void agendarRelatorio(const QList<qlonglong>& romaneios, const QString& arquivo) {
    quandoListaAbrir([romaneios](QWidget* w) {
        auto* grade = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        auto* imprimir = w->findChild<QAction*>(QStringLiteral("b_imprimir"));
        if (!grade || !imprimir) return;
        auto* concluido = w->findChild<QCheckBox*>(QStringLiteral("cbConcluido"));
        for (qlonglong r : romaneios) {
            if (linhaDoRomaneio(grade, r) < 0 && concluido && !concluido->isChecked())
                concluido->click();
        }
        grade->setFocus();
        grade->clearSelection();
        for (qlonglong r : romaneios) {
            const int linha = linhaDoRomaneio(grade, r);
            if (linha < 0) {
                std::fprintf(stderr, "expedicao-host: load %lld is not in the list\n", r);
                continue;
            }
            grade->selectionModel()->select(
                grade->model()->index(linha, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        std::fprintf(stderr, "expedicao-host: %d load(s) selected, pressing b_imprimir\n",
                     static_cast<int>(grade->selectionModel()->selectedRows().size()));
        // The report window is modal: this returns when it closes.
        imprimir->trigger();
    });

    auto* relatorio = new QTimer(qApp);
    auto* inicioRelatorio = new QElapsedTimer;
    inicioRelatorio->start();
    QObject::connect(relatorio, &QTimer::timeout, [relatorio, inicioRelatorio, arquivo] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != QLatin1String("F_ExpedicaoNovoRelatorio")) {
            // A message instead of the report (no load selected): the report is not written.
            auto* caixa = qobject_cast<QMessageBox*>(w);
            if (caixa || inicioRelatorio->elapsed() > 120000) {
                std::fprintf(stderr, "expedicao-host: the report window did not open%s%s\n",
                             caixa ? ": " : "", caixa ? qUtf8Printable(caixa->text()) : "");
                relatorio->stop();
                fecharJanelas();
            }
            return;
        }
        relatorio->stop();
        int paginas = -1;
        QMetaObject::invokeMethod(w, "SalvaPdf", Qt::DirectConnection, Q_RETURN_ARG(int, paginas),
                                  Q_ARG(QString, arquivo));
        if (paginas > 0) {
            resultadoRelatorio = 0;
            std::fprintf(stderr, "expedicao-host: report of %d page(s) written to %s\n", paginas,
                         qUtf8Printable(arquivo));
        } else {
            std::fprintf(stderr, "expedicao-host: the report was not written\n");
        }
        fecharJanelas();
    });
    relatorio->start(100);
}

// The closing's approval login, answered with the host's own database user and password (the
// operator approving his own closing); nothing else is ever typed there.
void agendarAprovacao(const QString& usuario, const QString& senha) {
    auto* timer = new QTimer(qApp);
    auto* inicio = new QElapsedTimer;
    inicio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, inicio, usuario, senha] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != QLatin1String("F_Login_Aprovacao")) {
            if (inicio->elapsed() > 60000) timer->stop();
            return;
        }
        timer->stop();
        auto* u = w->findChild<QLineEdit*>(QStringLiteral("Edit_Usuario"));
        auto* s = w->findChild<QLineEdit*>(QStringLiteral("Edit_Senha"));
        auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("B_OK"));
        if (!u || !s || !ok) return;
        u->setText(usuario);
        s->setText(senha);
        ok->click();
    });
    timer->start(100);
}

// A signal (Ctrl-C, a kill) ends the host as closing its windows does: every event loop is left,
// LibExit frees the module's windows, and with them its serial ports release their locks. The
// handler only writes to a pipe; the event loop reads it. A second signal ends the host at once.
int pipeSinal[2] = {-1, -1};
int sinalRecebido = 0;

void aoSinal(int sinal) {
    const char c = static_cast<char>(sinal);
    [[maybe_unused]] const ssize_t n = ::write(pipeSinal[1], &c, 1);
}

void tratarSinais() {
    if (::pipe2(pipeSinal, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    acao.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&acao.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &acao, nullptr);
    auto* aviso = new QSocketNotifier(pipeSinal[0], QSocketNotifier::Read, qApp);
    QObject::connect(aviso, &QSocketNotifier::activated, [] {
        char c = 0;
        if (::read(pipeSinal[0], &c, 1) != 1) return;
        sinalRecebido = c;
        std::fprintf(stderr, "expedicao-host: signal %d, closing the windows\n", int(c));
        QCoreApplication::exit(128 + c);
    });
}

// The offscreen platform warns on every window whose size limits change; nothing can be done
// about it there, so that one message is dropped. Every other message goes on as before.
QtMessageHandler tratadorAnterior = nullptr;
void filtrarMensagem(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtWarningMsg &&
        texto == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (tratadorAnterior)
        tratadorAnterior(tipo, contexto, texto);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(tipo, contexto, texto)));
}

// Qt's VNC server listens on every interface and asks no password. The host serves the window
// only to this machine: the server's listening socket is replaced by one on 127.0.0.1 with the
// same port, before anyone can connect (the window is not open yet). False when that could not
// be done; the host then does not go on.
bool vncSoLocal(QString& erro) {
    quint16 porta = 5900;
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("port=(\\d+)")).match(plataforma);
    if (m.hasMatch()) porta = static_cast<quint16>(m.captured(1).toUInt());
    // The server starts listening on the first pass of the event loop.
    int ouvinte = -1;
    QElapsedTimer espera;
    espera.start();
    while (ouvinte < 0 && espera.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (const QFileInfo& f :
             QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System)) {
            bool ok = false;
            const int fd = f.fileName().toInt(&ok);
            if (!ok) continue;
            int escuta = 0;
            socklen_t t = sizeof escuta;
            if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &escuta, &t) != 0 || !escuta) continue;
            sockaddr_storage endereco = {};
            socklen_t te = sizeof endereco;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &te) != 0) continue;
            quint16 p = 0;
            if (endereco.ss_family == AF_INET)
                p = ntohs(reinterpret_cast<sockaddr_in*>(&endereco)->sin_port);
            else if (endereco.ss_family == AF_INET6)
                p = ntohs(reinterpret_cast<sockaddr_in6*>(&endereco)->sin6_port);
            if (p == porta) ouvinte = fd;
        }
    }
    if (ouvinte < 0) {
        erro = QStringLiteral("the VNC server is not listening on port %1").arg(porta);
        return false;
    }
    const int local = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int sim = 1;
    sockaddr_in endereco = {};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The number of the server's socket keeps pointing at something open at every moment, so
    // that nothing else takes it: /dev/null while the port is bound again on the loopback.
    const bool feito =
        local >= 0 && nulo >= 0 &&
        ::setsockopt(local, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim) == 0 &&
        ::dup2(nulo, ouvinte) == ouvinte &&
        ::bind(local, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 &&
        ::listen(local, 16) == 0 && ::dup2(local, ouvinte) == ouvinte;
    if (!feito)
        erro = QStringLiteral("cannot serve VNC on 127.0.0.1:%1: %2")
                   .arg(porta)
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (local >= 0) ::close(local);
    if (nulo >= 0) ::close(nulo);
    return feito;
}

// The loads of --relatorio into `romaneios`; the error in the arguments, empty when none.
QString lerRelatorio(const QCommandLineParser& parser, const QCommandLineOption& optRelatorio,
                     const QCommandLineOption& optPdf, QList<qlonglong>& romaneios) {
    if (!parser.isSet(optRelatorio)) return {};
    for (const QString& n : parser.value(optRelatorio).split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong r = n.trimmed().toLongLong(&ok);
        if (!ok) return QStringLiteral("--relatorio: not a load number: %1").arg(n);
        romaneios << r;
    }
    if (!parser.isSet(optPdf)) return QStringLiteral("--relatorio needs --pdf FILE");
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens the shipping window of the ERP. The database comes from PGHOST, PGPORT, "
        "PGDATABASE, PGUSER and PGPASSWORD or the options below."));
    parser.addHelpOption();
    const QCommandLineOption optHost({QStringLiteral("host")}, QStringLiteral("Database server."),
                                     QStringLiteral("host"));
    const QCommandLineOption optPort({QStringLiteral("port")}, QStringLiteral("Database port."),
                                     QStringLiteral("port"));
    const QCommandLineOption optDb({QStringLiteral("dbname")}, QStringLiteral("Database name."),
                                   QStringLiteral("name"));
    const QCommandLineOption optUser({QStringLiteral("user")}, QStringLiteral("Database user."),
                                     QStringLiteral("user"));
    const QCommandLineOption optLang({QStringLiteral("language")},
                                     QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption optEmpresa({QStringLiteral("company")},
                                        QStringLiteral("Default company code."),
                                        QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption optLib({QStringLiteral("library")},
                                    QStringLiteral("Path of libexpedicao.so."),
                                    QStringLiteral("path"), QStringLiteral(EXPEDICAO_LIB_PADRAO));
    const QCommandLineOption optShot(
        {QStringLiteral("screenshot")},
        QStringLiteral("Save the opened window as a PNG and close it."), QStringLiteral("file"));
    const QCommandLineOption optSemModal(
        {QStringLiteral("modeless")},
        QStringLiteral("Open the window without waiting (no clock check)."));
    const QCommandLineOption optRomaneio(
        {QStringLiteral("romaneio")},
        QStringLiteral("Once the load list is shown, select load N and press \"&Detalhes\"."),
        QStringLiteral("N"));
    const QCommandLineOption optCabecalho(
        {QStringLiteral("cabecalho")},
        QStringLiteral("Once the load list is shown, select load N, press \"&Fechamento\" and "
                       "approve with the connection's own user: the load header window opens."),
        QStringLiteral("N"));
    const QCommandLineOption optRelatorio(
        {QStringLiteral("relatorio")},
        QStringLiteral("Once the load list is shown, select the loads (comma-separated), press "
                       "\"&Imprimir\" and write the shipment report to the --pdf file."),
        QStringLiteral("N,N,..."));
    const QCommandLineOption optPdf({QStringLiteral("pdf")},
                                    QStringLiteral("PDF file of --relatorio."),
                                    QStringLiteral("file"));
    const QList<QCommandLineOption> opcoes = {
        optHost, optPort,     optDb,       optUser,      optLang,      optEmpresa, optLib,
        optShot, optSemModal, optRomaneio, optCabecalho, optRelatorio, optPdf};
    parser.addOptions(opcoes);
    // Help and argument errors need no display: for them the application runs offscreen (Qt's
    // own options, such as -platform, are known only once the application has taken them, so a
    // first reading that fails may still be right; the second one, below, decides).
    {
        QStringList argumentos;
        for (int i = 0; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
        QCommandLineParser previa;
        const QCommandLineOption ajuda = previa.addHelpOption();
        previa.addOptions(opcoes);
        QList<qlonglong> romaneios;
        if ((!previa.parse(argumentos) || previa.isSet(ajuda) ||
             !lerRelatorio(previa, optRelatorio, optPdf, romaneios).isEmpty()) &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tratadorAnterior = qInstallMessageHandler(filtrarMensagem);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("expedicao-host"));
    parser.process(app);
    tratarSinais();
    if (QGuiApplication::platformName() == QLatin1String("vnc")) {
        QString erro;
        if (!vncSoLocal(erro)) {
            std::fprintf(stderr, "expedicao-host: %s\n", qUtf8Printable(erro));
            return 1;
        }
    }
    QList<qlonglong> romaneiosRelatorio;
    if (const QString erro = lerRelatorio(parser, optRelatorio, optPdf, romaneiosRelatorio);
        !erro.isEmpty()) {
        std::fprintf(stderr, "expedicao-host: %s\n", qUtf8Printable(erro));
        return 2;
    }

    const QString host = parser.value(optHost).isEmpty()
                             ? ambiente("PGHOST", QStringLiteral("127.0.0.1"))
                             : parser.value(optHost);
    const int porta = (parser.value(optPort).isEmpty() ? ambiente("PGPORT", QStringLiteral("5432"))
                                                       : parser.value(optPort))
                          .toInt();
    const QString banco = parser.value(optDb).isEmpty()
                              ? ambiente("PGDATABASE", QStringLiteral("expedicao_demo"))
                              : parser.value(optDb);
    const QString usuario =
        (parser.value(optUser).isEmpty() ? ambiente("PGUSER", QStringLiteral("OPERADOR"))
                                         : parser.value(optUser))
            .toUpper();
    const QString senha = qEnvironmentVariable("PGPASSWORD");

    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(kConexao));
    db.setHostName(host);
    db.setPort(porta);
    db.setDatabaseName(banco);
    db.setUserName(usuario);
    db.setPassword(senha);
    if (!db.open()) {
        std::fprintf(stderr, "expedicao-host: cannot connect to %s:%d/%s as %s: %s\n",
                     qUtf8Printable(host), porta, qUtf8Printable(banco), qUtf8Printable(usuario),
                     qUtf8Printable(db.lastError().text()));
        return 1;
    }
    // The ERP's session set-up, then the parameters the module takes over in DBSync.
    const QString empresa = parser.value(optEmpresa);
    if (!executar(db, QStringLiteral("select vorta.set_nls_parameters()")) ||
        !executar(db, QStringLiteral("select vorta.pkg_vorta_set_empresa(?)"),
                  {empresa.toDouble()}))
        return 1;
    const QList<QPair<QString, QString>> parametros = {
        {QStringLiteral("SERVER NAME"), QStringLiteral("%1:%2/%3").arg(host).arg(porta).arg(banco)},
        {QStringLiteral("USER NAME"), usuario},
        {QStringLiteral("PASSWORD"), senha},
        {QStringLiteral("LANGUAGE"), parser.value(optLang)},
        {QStringLiteral("DEFAULT COMPANY"), empresa},
    };
    int ordem = 0;
    for (const auto& [nome, valor] : parametros) {
        if (!executar(
                db,
                QStringLiteral(
                    "insert into vorta.vorta_session (name, n_value, c_value) values (?, ?, ?)"),
                {QStringLiteral("*BDE*") + nome, ++ordem, valor}))
            return 1;
    }

    const QString caminho = parser.value(optLib);
    void* lib = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "expedicao-host: %s\n", dlerror());
        return 1;
    }
    auto dbSync = reinterpret_cast<Exportacao>(dlsym(lib, "DBSync"));
    auto abrir = reinterpret_cast<Exportacao>(dlsym(lib, "Ex_F_ExpedicaoNovo"));
    auto sair = reinterpret_cast<Exportacao>(dlsym(lib, "LibExit"));
    if (!dbSync || !abrir || !sair) {
        std::fprintf(stderr, "expedicao-host: %s does not export the module's entry points\n",
                     qUtf8Printable(caminho));
        return 1;
    }

    int resultado = 0;
    try {
        dbSync(0, reinterpret_cast<intptr_t>(kConexao), 0);
        if (parser.isSet(optRomaneio)) agendarRomaneio(parser.value(optRomaneio).toLongLong());
        if (parser.isSet(optCabecalho)) {
            agendarRomaneio(parser.value(optCabecalho).toLongLong(),
                            QStringLiteral("b_fechamento"));
            agendarAprovacao(usuario, senha);
        }
        if (parser.isSet(optRelatorio))
            agendarRelatorio(romaneiosRelatorio,
                             QFileInfo(parser.value(optPdf)).absoluteFilePath());
        if (parser.isSet(optShot))
            agendarCaptura(parser.value(optShot),
                           parser.isSet(optCabecalho)
                               ? QStringLiteral("F_ExpedicaoNovoRomaneioDetalhe")
                               : QString());
        if (parser.isSet(optSemModal)) {
            abrir(0, 0, 0);
            resultado = app.exec();
        } else {
            abrir(0, 1, 0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "expedicao-host: %s\n", e.what());
        resultado = 1;
    }
    if (parser.isSet(optRelatorio) && resultado == 0) resultado = resultadoRelatorio;
    if (resultado == 0) resultado = falhaAgendada;
    if (sinalRecebido) resultado = 128 + sinalRecebido;
    sair(0, 0, 0);
    // The library stays mapped until the process ends: Qt keeps references to the meta-objects
    // of the classes it registered.
    return resultado;
}
