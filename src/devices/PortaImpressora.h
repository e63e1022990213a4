#pragma once

// The label printer's port: the one place that turns a port name into a place to write bytes, and
// the sending of texts, bytes and label files to it. Label printers acknowledge nothing: a send
// is done when the bytes were handed over and the port closed without an error. For a network
// printer a job is "sent" when the printer has taken every byte (the connection's send queue is
// empty) and, after our half-close, has closed its side of the connection gracefully. This
// assumes a raw port printer (port 9100 and the like) that takes each connection as one job and
// closes when the job's connection ends; a printer that keeps the connection open after our end
// of it is a failed send.
//
// Port names (blanks around the name are ignored; the reserved names in any case):
//   "TSPRN"            the default destination of the print system: the bytes go on the standard
//                      input of `lp -s -o raw` (an argument list, never a shell; nothing of the
//                      port or the data is on the command line)
//   "PRN"              /dev/lp0
//   "LPTn" (n >= 1)    /dev/lp(n-1)
//   "COMn" (n >= 1)    /dev/ttyS(n-1), written as the system has the line set up
//   "host:port"        a raw TCP printer (label printers listen on 9100): a host name or an IPv4
//                      address, a colon and a port number from 1 to 65535
//   anything else      a file or device path, opened as given
//
// Edge cases:
// - "LPT0", "COM0", "host:abc", "host:70000", "host:" and "C:\x" are not ports of the lists above:
//   they are paths ("C:\x" is a file of that name in the current folder, as it would be for any
//   program on this system). A name with a "/" before its colon is a path ("/tmp/a:9100").
// - The devices of "PRN", "LPTn" and "COMn" are never created: a station without the device fails
//   to open it (and nothing appears in /dev). A path is created when missing and truncated, like
//   any file; a path in a folder that does not exist fails to open and creates nothing.
// - A device that is not ready (a serial line without carrier, a FIFO without a reader) does not
//   block the opening; one that takes no bytes for kTempoLimiteImpressoraMs fails. A pipe whose
//   reader goes away fails the write (EPIPE); the program is not ended by SIGPIPE.
// - A network printer that does not accept the connection within the time limit fails with the
//   connection message. One that stops taking bytes (never reads, or its queue does not move for
//   the time limit), that does not close its side within the time limit once it has every byte,
//   or that resets the connection at any point before its graceful close (even after every byte
//   was acknowledged: its TCP stack took them, the printer may not have) fails with the writing
//   message: such a job is not printed, whatever reached the printer. A printer that closes
//   gracefully once it has every byte (before or after our half-close) has the job; what it sends
//   back meanwhile is read and dropped. The limit is for no progress: a slow printer that keeps
//   taking bytes gets a job of any size, and has the limit again to close after the last byte.
//   Every wait runs a local event loop (user input left queued), so the windows keep painting.
// - A port that cannot be opened prints nothing; a failure while writing may leave part of the
//   bytes with the printer.
//
// Failures throw db::ModuleError with the operator's texts: opening "Problemas ao abrir a porta "
// + port + " da impressora !" (for a network printer whose connection could not be made:
// "Problemas ao abrir conexão com a porta " + port + " da impressora !"), writing "Problemas ao
// enviar dados para a impressora !", closing "Problemas ao fechar a conexão com a impressora !",
// each followed by "\r" and the cause (the system's or the socket's error text, the print
// command's own message, or the time-out).

#include <QByteArray>
#include <QString>

namespace expedicao {

// How long a printer may take to accept a connection, or go without taking a byte, or to close.
inline constexpr int kTempoLimiteImpressoraMs = 5000;
// The time limit in force (kTempoLimiteImpressoraMs unless changed; the tests shorten it).
int TempoLimiteImpressoraMs();
void definirTempoLimiteImpressoraMs(int ms);

// The line break sent after a text or a label file: the stations always ended the text sent to
// their printers with CR LF.
inline constexpr const char* kQuebraLinhaImpressora = "\r\n";

// Where a port name writes.
struct DestinoImpressora {
    enum class Tipo {
        Spooler,      // the print system's default destination ("TSPRN")
        Dispositivo,  // a device of the reserved names, opened but never created
        Arquivo,      // a path as given, created or truncated
        Rede,         // a raw TCP printer
    };
    Tipo tipo = Tipo::Arquivo;
    QString caminho;       // Dispositivo, Arquivo
    QString host;          // Rede
    quint16 portaTcp = 0;  // Rede

    bool operator==(const DestinoImpressora&) const = default;
};
DestinoImpressora DestinoDaPorta(const QString& porta);

// The bytes as given, nothing added (GRF packages go this way). Nothing is sent, and nothing
// opened, for empty bytes.
void EnviaBytesImpressora(const QByteArray& bytes, const QString& porta);

// The text as UTF-8 followed by one line break (kQuebraLinhaImpressora). Nothing for a text that
// is blank once trimmed.
void EnviaTextoImpressora(const QString& texto, const QString& porta);

// A shipping label file: nothing when the file does not exist. Its lines are joined without any
// separator (a CR before each LF is part of the separator) and sent, bytes as they are in the
// file, followed by one line break; nothing is sent when the joined lines are empty. A file that
// cannot be opened throws "Problemas ao acessar o arquivo de impressão \"" + file + "\"!", one
// that cannot be read "Problemas ao ler o arquivo de impressão \"" + file + "\"!" (each with the
// cause on a second line); the port's failures as above.
void EnviaArquivoImpressora(const QString& arquivo, const QString& porta);

// The station's port kept between sessions: key "PORT" of section "F_ExpedicaoNovo" of
// "PORT.INI" in the work folder (`pasta` empty: the module's work folder), the file the load
// list reads at start-up. Other sections of the file are kept. An empty (blank) port removes the
// key, so that the station's parameters decide again. Throws db::ModuleError when the file cannot
// be written.
void GravaPortaImpressoraIni(const QString& porta, const QString& pasta = {});
// The stored port, or `padrao` when the file has none.
QString LePortaImpressoraIni(const QString& pasta = {}, const QString& padrao = {});

}  // namespace expedicao
