/*
 * Loads a station's peripheral parameters from the database and opens, closes and remembers the
 * link to its scale, over a serial port or TCP. One query merges the scale item's columns with the
 * station's, and its first row fills the record that the opening call takes. Opening closes the
 * component first, then branches on its Qt class: a serial port is configured, probed and opened
 * before the call returns, while a socket only starts an attempt that ends later through signals
 * or a timer. Serial settings pass through an INI file, written when an open port is closed and
 * read back when the record was not loaded.
 */
#include "devices/Periferico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"
#include "devices/LinhaSerial.h"

namespace expedicao {

namespace {

// Free functions have no class to give tr() its context, so the context is named here. The source
// text comes back when no translation is installed.
QString tr(const char* texto) { return QCoreApplication::translate("Periferico", texto); }

void advertencia(const QString& texto) {
    interacao().mensagemTitulada(texto, TipoMensagem::Aviso, QStringLiteral(".:: Advertência ::."));
}

// Serves both kinds of link: the name is a serial port in one case and "address:port" in the
// other.
QString portaInexistente(const QString& nome) {
    return tr("Porta de Comunicação parametrizada") + QStringLiteral(" \"") + nome +
           QStringLiteral("\" ") + tr("não existe ou está indisponível.");
}

// The port field is signed 16-bit, so the cast restores the configured number: 40000 is held as
// -25536 and printed as 40000 again. Without it the operator would read a negative port.
QString enderecoBalancaIP(const TParametrizacaoPeriferico& p) {
    return p.balancaIP + QLatin1Char(':') + QString::number(static_cast<quint16>(p.balancaIpPorta));
}

// A scale line column: the item's value, or the station's when the item has none.
QString linha(const char* coluna) {
    // For "porta" this gives "coalesce(pbi.porta, p.porta) as porta". The alias matters because
    // the loader reads the result by the bare column name.
    const QString c = QString::fromLatin1(coluna);
    return QStringLiteral("coalesce(pbi.%1, p.%1) as %1").arg(c);
}

// Each name here is read from both the station table and the item table, so a column may join this
// list only when both have it.
const char* const kColunasLinha[] = {"armazena_buffer",
                                     "bits_dados",
                                     "bits_parada",
                                     "bits_segundos",
                                     "caracter_estab",
                                     "caracter_zerada",
                                     "controle_fluxo",
                                     "fim_string",
                                     "inicio_string",
                                     "intervalo_peso",
                                     "mascara_string_peso",
                                     "numero_decimais",
                                     "paridade",
                                     "porta",
                                     "posicoes_estab",
                                     "posicoes_peso",
                                     "quantidade_verificacao_peso",
                                     "sleep",
                                     "tamanho_string",
                                     "utiliza_estabilizacao_balanca",
                                     "variacao_verificacao_peso"};

// Builds the select for one scale. The left joins keep the station row when it has no scale items,
// in which case the item columns are NULL and the coalesces fall back to the station's values.
// With `comItem` the text has an extra bind parameter, :ITEM_BALANCA. Without it, an item whose
// `padrao` is NULL counts as a default one, and so does the missing item of a station that has
// none.
QString sqlParametrizacao(bool comItem) {
    QStringList colunas;
    for (const char* c : kColunasLinha) colunas << linha(c);
    colunas
        << QStringLiteral("coalesce(b.nome_modelo_balanca, p.balanca) as nome_modelo_balanca")
        << QStringLiteral("coalesce(b.rotina, 'G') as rotina")
        << QStringLiteral("coalesce(pbi.forma_envio_peso, b.forma_envio_peso) as forma_envio_peso")
        << QStringLiteral(
               "coalesce(pbi.posicao_inicio_seq_pesagem, b.posicao_inicio_seq_pesagem) "
               "as posicao_inicio_seq_pesagem")
        << QStringLiteral(
               "coalesce(pbi.tamanho_seq_pesagem, b.tamanho_seq_pesagem) as tamanho_seq_pesagem")
        << QStringLiteral("coalesce(pbi.tamanho_buffer, 0) as tamanho_buffer");
    // These exist only on the item and have no station fallback: for a station without items they
    // are NULL and load as 0 or empty text.
    for (const char* c : {"comando_leitura_balanca", "protocolo_captura_peso", "comunicacao", "ip",
                          "ip_porta", "detectar_porta_serial", "id_parametro_balanca_item"})
        colunas << QStringLiteral("pbi.") + QString::fromLatin1(c);
    // These are read from the station row alone, so all scales of one station share them.
    for (const char* c : {"utiliza_estabilizacao_balancao",
                          "trocar_prod_balanca_zerada",
                          "porta_leitor",
                          "tipo_leitor",
                          "string_inicio_leitor",
                          "string_fim_leitor",
                          "bits_segundos_leitor",
                          "bits_dados_leitor",
                          "bits_parada_leitor",
                          "paridade_leitor",
                          "controle_fluxo_leitor",
                          "enviar_feedback_leitor_serial",
                          "ativa_leitor_2",
                          "porta_leitor_2",
                          "tipo_leitor_2",
                          "string_inicio_leitor_2",
                          "string_fim_leitor_2",
                          "bits_segundos_leitor_2",
                          "bits_dados_leitor_2",
                          "bits_parada_leitor_2",
                          "paridade_leitor_2",
                          "controle_fluxo_leitor_2",
                          "env_feedback_leitor_serial_2",
                          "porta_leitor_ph",
                          "tipo_leitor_ph",
                          "bits_segundos_leitor_ph",
                          "bits_dados_leitor_ph",
                          "bits_parada_leitor_ph",
                          "paridade_leitor_ph",
                          "controle_fluxo_leitor_ph",
                          "utiliza_leitor_ph",
                          "string_inicio_leitor_ph",
                          "string_fim_leitor_ph",
                          "tamanho_medicao_ph",
                          "posicao_inicio_medicao_ph",
                          "numero_decimais_medicao_ph",
                          "usa_spool_impressao_etiqueta",
                          "terminal_sem_porta_serial",
                          "utiliza_rfid",
                          "porta_impressora_1",
                          "porta_impressora_2",
                          "terminal_dif",
                          "equip_clas_confirmacao_auto",
                          "equip_clas_carc_ini_str",
                          "equip_clas_carc_fim_str",
                          "equip_clas_porta",
                          "equip_clas_bits_segundos",
                          "equip_clas_bits_dados",
                          "equip_clas_bits_parada",
                          "equip_clas_paridade",
                          "equip_clas_controle_fluxo",
                          "equip_clas_inicio_toucinho",
                          "equip_clas_tamanho_toucinho",
                          "equip_clas_inicio_lombo",
                          "equip_clas_tamanho_lombo",
                          "equip_clas_inicio_pcm",
                          "equip_clas_tamanho_pcm",
                          "id_parametro_balanca"})
        colunas << QStringLiteral("p.") + QString::fromLatin1(c);

    // The filter takes the parameter name without its colon and adds it itself. Ordering by item
    // id makes the pick repeatable when several items qualify as default, since the loader takes
    // just the first row.
    return QStringLiteral("/*ROTINASBALANCA*/ select ") +
           colunas.join(QStringLiteral(",\n       ")) +
           QStringLiteral(
               "\n  from vorta_pcp.parametro_balanca p"
               "\n  left join vorta_pcp.parametro_balanca_item pbi"
               " on pbi.id_parametro_balanca = p.id_parametro_balanca"
               "\n  left join vorta_pcp.balanca b on b.id_balanca = pbi.id_balanca"
               "\n where ") +
           FiltroEstacao(QStringLiteral("p.estacao"), QStringLiteral("NOME_ESTACAO")) +
           QStringLiteral(
               " and p.codigo_empresa = :CODIGO_EMPRESA"
               "\n   and ") +
           (comItem ? QStringLiteral("pbi.id_parametro_balanca_item = :ITEM_BALANCA")
                    : QStringLiteral("coalesce(pbi.padrao, 1) = 1")) +
           QStringLiteral("\n order by pbi.id_parametro_balanca_item");
}

// Port names are compared upper-cased ("com3" is "COM3"); a device path is kept as configured,
// since the file system tells case apart.
QString nomePorta(const QVariant& v) {
    const QString nome = v.toString();
    return nome.startsWith(QLatin1Char('/')) ? nome : nome.toUpper();
}

// NULL or empty text gives an empty string, so the result is not sure to hold a character.
QString primeiroCaractere(const QVariant& v) { return v.toString().left(1); }
// Keeps the low 16 bits: values up to 32767 are unchanged, and larger ones turn negative.
qint16 curto(const QVariant& v) { return static_cast<qint16>(v.toInt()); }

}  // namespace

// Runs the merged query and copies its first row into the record, normalising as it goes: port
// names, parity and flow control texts, and 0/1 flags. `Parametrizado` is what tells a loaded
// record from an untouched one, and abrirSerial chooses the source of its line settings by it.
TParametrizacaoPeriferico CarregarParametrizacaoPeriferico(int empresa, const QString& estacao,
                                                           int itemBalanca) {
    TParametrizacaoPeriferico r;
    // The same test decides the SQL text here and the bind below. They must stay in step, because
    // :ITEM_BALANCA is in the statement only for a non-zero item.
    db::Query q(db::kDataBase, sqlParametrizacao(itemBalanca != 0));
    q.bind(QStringLiteral(":NOME_ESTACAO"), estacao)
        .bind(QStringLiteral(":CODIGO_EMPRESA"), empresa);
    if (itemBalanca != 0) q.bind(QStringLiteral(":ITEM_BALANCA"), itemBalanca);
    // Past this point a NULL column loads as 0 or empty text and replaces the field's initial
    // value, so the record's own defaults hold in full only when no row is found.
    if (!q.exec().next()) return r;

    // The readers hold the query by reference and look at its current row, so they are valid only
    // while `q` lives and stays on this row.
    auto v = [&q](const char* coluna) { return q.value(QString::fromLatin1(coluna)); };
    auto txt = [&v](const char* coluna) { return v(coluna).toString(); };
    auto num = [&v](const char* coluna) { return v(coluna).toInt(); };
    auto real = [&v](const char* coluna) { return v(coluna).toDouble(); };

    r.Parametrizado = true;
    // Just the value 1 switches the flag on; NULL, 0 and other numbers leave it off. The fields
    // loaded without the comparison keep the number itself.
    r.ArmazenaBuffer = num("armazena_buffer") == 1;
    r.Balanca = txt("nome_modelo_balanca").toUpper();
    // The query supplies 'G' when the scale has no routine or the station has no scale item, so
    // this is not empty merely because the column was NULL.
    r.TipoRotinaBalanca = txt("rotina").toUpper();
    r.PortaComunicacao = nomePorta(v("porta"));
    r.TempoEspera = num("sleep");
    r.CaracterEstab = primeiroCaractere(v("caracter_estab"));
    r.CaracterOsc = primeiroCaractere(v("caracter_zerada"));
    r.MascaraStringPeso = txt("mascara_string_peso");
    r.UtilizaEstabilizacaoBalanca = num("utiliza_estabilizacao_balanca");
    r.UtilizaEstabilizacaoBalancao = num("utiliza_estabilizacao_balancao");
    r.TamanhoBuffer = num("tamanho_buffer");
    r.TamanhoString = num("tamanho_string");
    r.NumeroDecimais = num("numero_decimais");
    r.CaracterInicio = num("inicio_string");
    r.CaracterFim = num("fim_string");
    r.PosicoesInicioPeso = num("posicoes_peso");
    r.PosicoesInicioEstab = num("posicoes_estab");
    r.QuantidadeVerificacaoPeso = num("quantidade_verificacao_peso");
    r.VariacaoVerificacaoPeso = num("variacao_verificacao_peso");
    r.BitsSegundos = num("bits_segundos");
    r.BitsDados = num("bits_dados");
    // Read as a real number because a serial line may use 1.5 stop bits.
    r.BitsParada = real("bits_parada");
    // The database holds parity and flow control as text; they are converted here once, so users
    // of the record deal with typed values.
    r.Paridade = ParidadeDoTexto(txt("paridade"));
    r.ControleFluxo = ControleFluxoDoTexto(txt("controle_fluxo"));
    r.IntervaloPeso = num("intervalo_peso");

    r.PortaComunicacaoLeitor = nomePorta(v("porta_leitor"));
    r.TipoLeitor = txt("tipo_leitor");
    r.StringInicioLeitor = txt("string_inicio_leitor");
    r.StringFimLeitor = txt("string_fim_leitor");
    r.BitsSegundosLeitor = num("bits_segundos_leitor");
    r.BitsDadosLeitor = num("bits_dados_leitor");
    r.BitsParadaLeitor = real("bits_parada_leitor");
    r.ParidadeLeitor = ParidadeDoTexto(txt("paridade_leitor"));
    r.ControleFluxoLeitor = ControleFluxoDoTexto(txt("controle_fluxo_leitor"));
    r.EnviarFeedBackLeitorSerial = num("enviar_feedback_leitor_serial");

    r.FormaEnvioPeso = num("forma_envio_peso");
    r.PosicaoInicioIndicadorPesagem = num("posicao_inicio_seq_pesagem");
    r.TamanhoIndicadorPesagem = num("tamanho_seq_pesagem");

    r.AtivaLeitor2 = num("ativa_leitor_2");
    r.PortaComunicacaoLeitor2 = nomePorta(v("porta_leitor_2"));
    r.TipoLeitor2 = txt("tipo_leitor_2");
    r.StringInicioLeitor2 = txt("string_inicio_leitor_2");
    r.StringFimLeitor2 = txt("string_fim_leitor_2");
    r.BitsSegundosLeitor2 = num("bits_segundos_leitor_2");
    r.BitsDadosLeitor2 = num("bits_dados_leitor_2");
    r.BitsParadaLeitor2 = real("bits_parada_leitor_2");
    r.ParidadeLeitor2 = ParidadeDoTexto(txt("paridade_leitor_2"));
    r.ControleFluxoLeitor2 = ControleFluxoDoTexto(txt("controle_fluxo_leitor_2"));
    r.EnviarFeedBackLeitorSerial2 = num("env_feedback_leitor_serial_2");

    r.PortaComunicacaoLeitorPH = nomePorta(v("porta_leitor_ph"));
    r.TipoLeitorPH = txt("tipo_leitor_ph");
    r.BitsSegundosLeitorPH = num("bits_segundos_leitor_ph");
    r.BitsDadosLeitorPH = num("bits_dados_leitor_ph");
    r.BitsParadaLeitorPH = real("bits_parada_leitor_ph");
    r.ParidadeLeitorPH = ParidadeDoTexto(txt("paridade_leitor_ph"));
    r.ControleFluxoLeitorPH = ControleFluxoDoTexto(txt("controle_fluxo_leitor_ph"));
    r.TerminalPossuiLeitorPH = num("utiliza_leitor_ph");
    r.StringInicioLeitorPH = txt("string_inicio_leitor_ph");
    r.StringFimLeitorPH = txt("string_fim_leitor_ph");
    r.TamanhoMedicaoPH = num("tamanho_medicao_ph");
    r.PosicaoInicioMedicaoPH = num("posicao_inicio_medicao_ph");
    r.NumeroDecimaisMedicaoPH = num("numero_decimais_medicao_ph");

    r.UsaSpoolImpressaoEtiqueta = num("usa_spool_impressao_etiqueta") == 1;
    r.TerminalSemPortaSerial = num("terminal_sem_porta_serial");
    r.utilizaRFID = num("utiliza_rfid");

    r.EquipClasConfirmacaoAuto = num("equip_clas_confirmacao_auto") == 1;
    r.EquipClasCarcIniStr = txt("equip_clas_carc_ini_str");
    r.EquipClasCarcFimStr = txt("equip_clas_carc_fim_str");
    r.EquipClasPortaComunicacao = nomePorta(v("equip_clas_porta"));
    r.EquipClasBitsSegundos = num("equip_clas_bits_segundos");
    r.EquipClasBitsDados = num("equip_clas_bits_dados");
    r.EquipClasBitsParada = num("equip_clas_bits_parada");
    r.EquipClasParidade = ParidadeDoTexto(txt("equip_clas_paridade"));
    r.EquipClasControleFluxo = ControleFluxoDoTexto(txt("equip_clas_controle_fluxo"));
    r.PosicaoInicialToucinho = curto(v("equip_clas_inicio_toucinho"));
    r.TamanhoToucinho = curto(v("equip_clas_tamanho_toucinho"));
    r.PosicaoInicialLombo = curto(v("equip_clas_inicio_lombo"));
    r.TamanhoLombo = curto(v("equip_clas_tamanho_lombo"));
    r.PosicaoCarneMagra = curto(v("equip_clas_inicio_pcm"));
    r.TamanhoCarneMagra = curto(v("equip_clas_tamanho_pcm"));

    r.ComandoLeituraPrix = curto(v("comando_leitura_balanca"));
    // This column feeds two fields, this one and `protocoloCapturaPeso` below, so both start out
    // with the same value.
    r.protocoloBalancaPrix = curto(v("protocolo_captura_peso"));
    r.trocarProdBalancaZerada = curto(v("trocar_prod_balanca_zerada"));
    r.protocoloCapturaPeso = curto(v("protocolo_captura_peso"));
    r.portaImpressora1 = txt("porta_impressora_1");
    r.portaImpressora2 = txt("porta_impressora_2");
    r.balancaComunicacao = txt("comunicacao");
    r.balancaIP = txt("ip");
    // TCP ports above 32767 wrap in the 16-bit field; they are read back unsigned.
    r.balancaIpPorta = curto(v("ip_porta"));
    r.terminalDIF = curto(v("terminal_dif"));
    r.detectar_porta_serial = curto(v("detectar_porta_serial"));
    // A station without scale items gets 0, the same number that asks this function for the
    // default scale, so the id can be passed back as it is.
    r.id_parametro_balanca_item =
        v("id_parametro_balanca_item").isNull() ? QVariant(0) : v("id_parametro_balanca_item");
    r.id_parametro_balanca = v("id_parametro_balanca");
    return r;
}

// The subfolder of the temporary folder is used only when that folder is named and already exists
// as a directory; otherwise the work folder goes under the user's home. Both results end in "/",
// so a file name can be appended directly.
QString PastaTemporariaModulo() {
    const QString temp = PastaTemporaria();
    const QFileInfo info(temp);
    const QString pasta = (!temp.isEmpty() && info.isDir())
                              ? QDir(temp).filePath(QStringLiteral("QUORVANE")) + QLatin1Char('/')
                              : QDir::homePath() + QStringLiteral("/TEMP/VORTA/");
    // Creates missing parent folders too, and leaves an existing folder as it is, so calling this
    // repeatedly does no harm.
    QDir().mkpath(pasta);
    return pasta;
}

// Windows counts ports from 1 and Linux from 0: "COM1" becomes /dev/ttyS0 and "COM10" becomes
// /dev/ttyS9. The pattern wants a first digit from 1 to 9, so "COM0" and "COM01" are not
// translated and come back unchanged.
QString CaminhoDispositivoSerial(const QString& nome) {
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(nome);
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS") + QString::number(m.captured(1).toInt() - 1);
    return nome;
}

// Finds out by really opening the device, so missing permission counts as unavailable just as a
// missing device does. The descriptor is closed again before returning, leaving the port free for
// QSerialPort to open.
bool PortaSerialExiste(const QString& nome) {
    if (nome.isEmpty()) return false;
    const QByteArray caminho = QFile::encodeName(CaminhoDispositivoSerial(nome));
    // O_NONBLOCK keeps the open from waiting for a carrier signal, O_NOCTTY keeps the line from
    // becoming the program's controlling terminal, and O_CLOEXEC keeps child processes from
    // inheriting it.
    const int fd = ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // An ordinary file would also open for reading and writing, so the type is checked. Asking the
    // open descriptor rather than the path makes sure the answer is about the very object that was
    // opened.
    const bool dispositivo = ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
    ::close(fd);
    return dispositivo;
}

namespace {

// An empty folder means the module's work folder, which is created on the way. An absolute file
// name wins over the folder, as QDir::filePath returns it unchanged.
QString arquivoConfiguracao(const QString& pasta, const QString& arquivo) {
    return QDir(pasta.isEmpty() ? PastaTemporariaModulo() : pasta).filePath(arquivo);
}

// Sets the line first, then checks the device, then opens, so the port starts with the right speed
// and framing. The settings come from the record when it was loaded, and from the INI file
// otherwise.
bool abrirSerial(QSerialPort& porta, const TParametrizacaoPeriferico& p) {
    if (p.Parametrizado)
        AplicaLinhaSerial(porta, LinhaDaBalanca(p));
    else
        LerConfiguracaoPorta(porta);
    // The name tested is the record's, whichever source gave the line settings. An empty one ends
    // here without a message; the warning below is for a name that is configured but leads to no
    // usable device.
    if (p.PortaComunicacao.isEmpty()) return false;
    if (!PortaSerialExiste(p.PortaComunicacao)) {
        advertencia(portaInexistente(p.PortaComunicacao));
        return false;
    }
    if (!porta.open(QIODevice::ReadWrite)) return false;
    // Drops bytes already queued on the line, so that the first reading does not begin with old
    // data. Clearing works only on an open port, hence the order.
    porta.clear(QSerialPort::AllDirections);
    return true;
}

// The connection attempt of a network scale under way: a child of the socket, gone once the
// scale answered or the operator was told that it did not.
const char* const kTentativaConexao = "tentativaConexaoBalanca";

// Starts one connection attempt and returns. A helper object owned by the socket stands for the
// attempt: it is the context of the signal connections and the parent of the timer, so deleting it
// silences everything at once. Success, a socket error and the timeout all finish through
// `encerra`, and whichever comes first shuts out the others.
void abrirTcp(QTcpSocket& cliente, const TParametrizacaoPeriferico& p) {
    // The previous attempt is deleted before the socket is aborted, so nothing that abort()
    // triggers can reach its handlers and warn about a connection that was given up on purpose.
    delete cliente.findChild<QObject*>(QString::fromLatin1(kTentativaConexao),
                                       Qt::FindDirectChildrenOnly);
    cliente.abort();
    auto* tentativa = new QObject(&cliente);
    tentativa->setObjectName(QString::fromLatin1(kTentativaConexao));
    auto* prazo = new QTimer(tentativa);
    prazo->setSingleShot(true);
    // Built now and copied into the handlers, because they run after this function has returned,
    // when `p` may no longer exist.
    const QString endereco = enderecoBalancaIP(p);
    // The warnings run an event loop in which the socket could be destroyed, so the handlers hold
    // a guarded pointer that turns null in that case and test it before use.
    QPointer<QTcpSocket> socket(&cliente);
    // Ends the attempt from inside one of its own handlers. Detaching it from the socket hides it
    // from the findChild above, so an opening started meanwhile cannot delete it while its handler
    // is still running. deleteLater then frees it, and the timer with it, once control is back in
    // the event loop.
    auto encerra = [socket, tentativa, prazo] {
        prazo->stop();
        if (socket) QObject::disconnect(socket, nullptr, tentativa, nullptr);
        tentativa->setParent(nullptr);
        tentativa->deleteLater();
    };
    // Once per attempt: the attempt is ended before the (modal) warnings, so that nothing that
    // happens while they are shown warns again.
    auto falhou = [socket, encerra, endereco](const QString& motivo) {
        encerra();
        if (socket) socket->abort();
        advertencia(tr("Não foi possível abrir a porta de comunicação") + QStringLiteral(" \"") +
                    endereco + QLatin1Char('\r') + motivo);
        advertencia(portaInexistente(endereco));
    };
    // On success the attempt just disappears: the timer stops and the error handler is
    // disconnected, so a connection lost later is not reported as a failed opening.
    QObject::connect(&cliente, &QTcpSocket::connected, tentativa, encerra);
    // The reason is read before `falhou` aborts the socket, while it still describes this error.
    QObject::connect(&cliente, &QTcpSocket::errorOccurred, tentativa,
                     [socket, falhou](QAbstractSocket::SocketError) {
                         falhou(socket ? socket->errorString() : QString());
                     });
    QObject::connect(prazo, &QTimer::timeout, tentativa,
                     [falhou] { falhou(tr("A balança não respondeu no tempo de conexão.")); });
    // Handlers and timer are in place before connectToHost, so a failure that is reported at once
    // is caught as well.
    prazo->start(kTempoConexaoBalancaIPms);
    cliente.connectToHost(p.balancaIP, static_cast<quint16>(p.balancaIpPorta));
}

}  // namespace

// The component's Qt class decides the kind of link. A null component or one of another class
// matches neither cast and ends in the unknown-device warning.
bool AbrirPortaPeriferico(QObject* componente, const TParametrizacaoPeriferico& parametro) {
    // Called for its effect alone: the work folder must exist before closing the port stores
    // PORT.INI in it.
    PastaTemporariaModulo();
    // Closing first also saves the old settings of an open port before abrirSerial replaces them.
    FecharPortaPeriferico(componente);
    if (auto* porta = qobject_cast<QSerialPort*>(componente)) return abrirSerial(*porta, parametro);
    // The result is false even when the attempt goes well, since the outcome is not known yet.
    // Callers of a network scale learn it from ConexaoBalancaIPAtiva and must not take this false
    // for a failure.
    if (auto* cliente = qobject_cast<QTcpSocket*>(componente)) {
        abrirTcp(*cliente, parametro);
        return false;
    }
    advertencia(tr("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    return false;
}

// Can be called at any time: a closed port, an unconnected socket, a null pointer or an object of
// another class is left alone.
void FecharPortaPeriferico(QObject* componente) {
    if (auto* porta = qobject_cast<QSerialPort*>(componente)) {
        // A port that is not open is not stored either, so the file keeps the settings of the last
        // port that was really in use.
        if (!porta->isOpen()) return;
        try {
            GravarConfiguracaoPorta(*porta);
        } catch (...) {
            // The port is closed whether or not its settings could be stored.
        }
        // Must come before close(), because the buffers can be cleared only while the port is
        // open.
        porta->clear(QSerialPort::AllDirections);
        porta->close();
    } else if (auto* cliente = qobject_cast<QTcpSocket*>(componente)) {
        // abort() drops unsent data and closes at once, where a graceful disconnect could linger
        // while data is still being written.
        if (cliente->state() != QAbstractSocket::UnconnectedState) cliente->abort();
    }
}

// Writes the enumerations as Qt's numbers, which LerConfiguracaoPorta expects under the same group
// and keys; a change to one must be made in both. One and a half stop bits, for example, is stored
// as 3, and two as 2.
void GravarConfiguracaoPorta(const QSerialPort& porta, const QString& pasta,
                             const QString& arquivo) {
    QSettings ini(arquivoConfiguracao(pasta, arquivo), QSettings::IniFormat);
    // The printer's port is kept in the same file under another group. QSettings changes just the
    // keys set here, so that entry survives.
    ini.beginGroup(QStringLiteral("ComPort"));
    ini.setValue(QStringLiteral("Port"), porta.portName());
    ini.setValue(QStringLiteral("BaudRate"), porta.baudRate());
    ini.setValue(QStringLiteral("DataBits"), static_cast<int>(porta.dataBits()));
    ini.setValue(QStringLiteral("StopBits"), static_cast<int>(porta.stopBits()));
    ini.setValue(QStringLiteral("Parity"), static_cast<int>(porta.parity()));
    ini.setValue(QStringLiteral("FlowControl"), static_cast<int>(porta.flowControl()));
    ini.endGroup();
    // Writes the file now, so that a read straight after the close finds the new values.
    ini.sync();
}

// Collects what the file holds into a line description whose fields may be unset, then applies it
// in one go.
void LerConfiguracaoPorta(QSerialPort& porta, const QString& pasta, const QString& arquivo) {
    QSettings ini(arquivoConfiguracao(pasta, arquivo), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ComPort"));
    // A missing key and a text that is not a number both give no value, which keeps them apart
    // from a stored 0, a valid value for parity and flow control.
    auto numero = [&ini](const char* chave) -> std::optional<int> {
        bool ok = false;
        const int valor = ini.value(QString::fromLatin1(chave)).toInt(&ok);
        return ok ? std::optional<int>(valor) : std::nullopt;
    };
    LinhaSerial linha;
    // Tests for the key itself, so that a missing entry leaves the port name unset instead of
    // making it empty.
    if (ini.contains(QStringLiteral("Port")))
        linha.porta = ini.value(QStringLiteral("Port")).toString();
    linha.velocidade = numero("BaudRate");
    linha.bitsDados = numero("DataBits");
    // The file holds Qt's own values; one that is not among them is left out.
    if (const auto v = numero("StopBits");
        v && (*v == QSerialPort::OneStop || *v == QSerialPort::OneAndHalfStop ||
              *v == QSerialPort::TwoStop))
        linha.bitsParada = static_cast<QSerialPort::StopBits>(*v);
    // Qt's parity values have a gap: none is 0 and the others run from 2 to 5. A plain range from
    // 0 to 5 would let 1 through, hence the separate test.
    if (const auto v = numero("Parity");
        v && (*v == QSerialPort::NoParity ||
              (*v >= QSerialPort::EvenParity && *v <= QSerialPort::MarkParity)))
        linha.paridade = static_cast<QSerialPort::Parity>(*v);
    // These values are contiguous, 0 to 2, so a range is enough here.
    if (const auto v = numero("FlowControl");
        v && *v >= QSerialPort::NoFlowControl && *v <= QSerialPort::SoftwareControl)
        linha.fluxo = static_cast<QSerialPort::FlowControl>(*v);
    AplicaLinhaSerial(porta, linha);
}

// Name lookup, connecting and closing all count as not connected, so right after
// AbrirPortaPeriferico this is normally still false.
bool ConexaoBalancaIPAtiva(const QTcpSocket& cliente) {
    return cliente.state() == QAbstractSocket::ConnectedState;
}

// Builds, for example, "upper(p.estacao) = upper(:NOME_ESTACAO)". The database converts both
// sides, so the same case rules apply to the stored name and the bound one. Both arguments go into
// the SQL text as they are and must be identifiers from the code; the station's name itself
// travels as a bind value.
QString FiltroEstacao(const QString& coluna, const QString& parametro) {
    return QStringLiteral("upper(%1) = upper(:%2)").arg(coluna, parametro);
}

}  // namespace expedicao
