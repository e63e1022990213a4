#include "labels/EtiquetaZPL.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <optional>

#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/ParametrosSql.h"
#include "db/Query.h"
#include "devices/Periferico.h"

namespace expedicao {

namespace {

// The context must stay equal to the one in the QT_TRANSLATE_NOOP entries below, or those messages
// would not find their translations.
QString tr(const char* texto) { return QCoreApplication::translate("EtiquetaZPL", texto); }

// The sender lives in a function-local static, created on first use, so it can be installed at any
// point of start-up. Returning a reference lets definirEnvioEtiqueta assign to it.
EnvioEtiqueta& envioInstalado() {
    static EnvioEtiqueta envio;
    return envio;
}

// The layout's id as the operator knows it: a whole number without decimals.
QString textoId(double id) {
    // The conversion to a whole number and back leaves 1234567 intact, where QString::number's
    // default six digits would show 1.23457e+06. An id such as 12.5 takes the line below.
    if (id == static_cast<double>(static_cast<qint64>(id)))
        return QString::number(static_cast<qint64>(id));
    return QString::number(id, 'g', 15);
}

// A floating-point number in plain notation (never an exponent): a whole number the double holds
// exactly prints every digit (a 16-digit code among them); any other number up to 15 significant
// digits, without trailing zeros.
QString textoNumero(double d, const QLocale& local) {
    if (!std::isfinite(d)) return local.toString(d);
    constexpr double kExato = 9007199254740992.0;  // 2^53
    if (d == std::trunc(d) && std::fabs(d) <= kExato) return local.toString(qint64(d));
    const int inteiros = d == 0 ? 1 : int(std::floor(std::log10(std::fabs(d)))) + 1;
    QString t = local.toString(d, 'f', qMax(0, 15 - inteiros));
    const QString decimal = local.decimalPoint();
    if (t.contains(decimal)) {
        while (t.endsWith(local.zeroDigit())) t.chop(local.zeroDigit().size());
        if (t.endsWith(decimal)) t.chop(decimal.size());
    }
    return t;
}

// A column's value as a label shows it: numbers with the station's decimal mark, no group
// separators and no exponent, dates as dd/MM/yyyy, the rest as the server wrote it; a null is
// empty. The station's mark is the machine's, whatever language the module's windows speak.
QString textoValor(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    QLocale local = QLocale::system();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return textoNumero(v.toDouble(), local);
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return local.toString(v.toLongLong());
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        default:
            return v.toString();
    }
}

// ---- ZPL structure -------------------------------------------------------------------------

bool ehPrefixo(QChar c) { return c == u'^' || c == u'~'; }

// The two letters of the command whose prefix is at i, upper-cased ("" past the end).
QString comando(const QString& t, qsizetype i) { return t.mid(i + 1, 2).toUpper(); }

// Only the caret form counts, since ^FD and ^FV are caret commands; lower-case letters are
// accepted because comando upper-cases them. The index must lie inside the text.
bool ehCampo(const QString& t, qsizetype i) {
    if (t.at(i) != u'^') return false;
    const QString c = comando(t, i);
    return c == u"FD" || c == u"FV";
}

// One field data command is enough to treat a template as ZPL. Without any, there is no field in
// which a value could be escaped, and SubstituiMarcadores uses its plain-text rules.
bool ehZpl(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i) == u'^' && ehCampo(t, i)) return true;
    return false;
}

// The field data command (^FD/^FV) whose data holds position pos: the last command before pos,
// when it is one; nullopt when pos lies in another command's text.
std::optional<qsizetype> campoDe(const QString& t, qsizetype pos) {
    for (qsizetype i = pos - 1; i >= 0; --i)
        if (ehPrefixo(t.at(i))) return ehCampo(t, i) ? std::optional(i) : std::nullopt;
    return std::nullopt;
}

// Where the data of the field at `campo` ends: the next command prefix, or the end.
qsizetype fimDados(const QString& t, qsizetype campo) {
    // Starts after the three characters of the command itself, whose own caret would otherwise end
    // the data at once.
    for (qsizetype i = campo + 3; i < t.size(); ++i)
        if (ehPrefixo(t.at(i))) return i;
    return t.size();
}

// The escape character of the ^FH of the field at `campo`, or nullopt when it has none. The
// field's commands run back to the end of the previous field (^FS, another ^FD/^FV) or the
// start of the format (^XA).
std::optional<QChar> indicadorHex(const QString& t, qsizetype campo) {
    for (qsizetype i = campo - 1; i >= 0; --i) {
        // Tilde commands are passed over here; only caret commands can set or end a field.
        if (t.at(i) != u'^') continue;
        const QString c = comando(t, i);
        if (c == u"FH") {
            const qsizetype p = i + 3;
            // In "^FH\^FD" the escape is the backslash; in "^FH^FD" a new command follows
            // directly, so the default underscore below applies.
            if (p < t.size() && !ehPrefixo(t.at(p)) && t.at(p).isPrint() && !t.at(p).isSpace())
                return t.at(p);
            return QChar(u'_');
        }
        // Going past one of these would pick up the ^FH of an earlier field, which has no effect
        // on this one.
        if (c == u"FS" || c == u"FD" || c == u"FV" || c == u"XA" || c == u"XZ") break;
    }
    return std::nullopt;
}

// The characters a field under ^FH with escape `indicador` cannot hold as they are, written as
// escapes.
QString escapaHex(const QString& texto, QChar indicador) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // The escape character must be escaped as well, or the printer would take it and the next
        // two characters as a code. With '_' in force, "A^B_C" becomes "A_5EB_5FC". Only the hex
        // digits are upper-cased, not the escape character.
        if (c == u'^' || c == u'~' || c == indicador)
            r += indicador + QStringLiteral("%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            r += c;
    }
    return r;
}

// The underscore is not tested: in a field without ^FH it is ordinary text and needs no escape.
bool precisaEscape(const QString& texto) { return texto.contains(u'^') || texto.contains(u'~'); }

// For places where no hex escape is available: dropping the two prefixes is the way left to keep a
// value from starting a command.
QString semPrefixos(QString texto) {
    texto.remove(u'^');
    texto.remove(u'~');
    return texto;
}

// How one field's text is written.
struct Campo {
    std::optional<QChar> indicador;  // escape character in force (the field's own, or '_')
    bool inserirFH = false;          // "^FH_" goes before the field's command
    qsizetype fim = 0;               // end of the field's data
};

}  // namespace

// The first entry wins when names differ only in case. The pointer refers to the list's own item,
// so it must not outlive the list or a change to it.
const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& nome) const {
    for (const TParametrosEtiqueta& p : itens_)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

QStringList ProtegeDadosEtiqueta(const QList<TrechoEtiqueta>& trechos) {
    // The layout's own text alone, and where each piece stands in it: the printer commands are
    // read from it, never from the values.
    QString esqueleto;
    QList<qsizetype> posicao(trechos.size());
    for (qsizetype i = 0; i < trechos.size(); ++i) {
        posicao[i] = esqueleto.size();
        if (!trechos[i].dado) esqueleto += trechos[i].texto;
    }

    const bool zpl = ehZpl(esqueleto);
    QList<std::optional<qsizetype>> campoDoDado(trechos.size());
    QMap<qsizetype, Campo> campos;
    if (zpl) {
        for (qsizetype i = 0; i < trechos.size(); ++i) {
            if (!trechos[i].dado) continue;
            campoDoDado[i] = campoDe(esqueleto, posicao[i]);
            if (!campoDoDado[i]) continue;
            auto it = campos.find(*campoDoDado[i]);
            if (it == campos.end()) {
                Campo c;
                c.indicador = indicadorHex(esqueleto, *campoDoDado[i]);
                c.fim = fimDados(esqueleto, *campoDoDado[i]);
                it = campos.insert(*campoDoDado[i], c);
            }
            if (!it->indicador && precisaEscape(trechos[i].texto)) {
                it->indicador = QChar(u'_');
                it->inserirFH = true;
            }
        }
    }

    QStringList saida;
    saida.reserve(trechos.size());
    const Campo* convertido = nullptr;  // the field given ^FH here, while in its data
    for (qsizetype i = 0; i < trechos.size(); ++i) {
        const TrechoEtiqueta& t = trechos[i];
        if (t.dado) {
            if (!zpl) {
                QString v = semPrefixos(t.texto);
                v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                v.replace(u'\r', u' ').replace(u'\n', u' ');
                saida << v;
            } else if (!campoDoDado[i]) {
                saida << semPrefixos(t.texto);
            } else if (const Campo c = campos.value(*campoDoDado[i]); c.indicador) {
                saida << escapaHex(t.texto, *c.indicador);
            } else {
                saida << t.texto;
            }
            continue;
        }
        QString r;
        r.reserve(t.texto.size());
        for (qsizetype k = 0; k < t.texto.size(); ++k) {
            const qsizetype p = posicao[i] + k;
            if (convertido && p >= convertido->fim) convertido = nullptr;
            const QChar ch = t.texto.at(k);
            if (auto campo = campos.constFind(p); campo != campos.cend() && campo->inserirFH) {
                // Before the field's command; its data then takes '_' as an escape.
                r += QStringLiteral("^FH_");
                r += ch;
                convertido = &*campo;
            } else if (convertido && ch == u'_') {
                r += QStringLiteral("_5F");
            } else {
                r += ch;
            }
        }
        saida << r;
    }
    return saida;
}

QString SubstituiMarcadores(const QString& modelo, const QList<ColunaEtiqueta>& colunas) {
    // The markers present, in the columns' order.
    QList<std::pair<QString, QString>> marcadores;
    for (const ColunaEtiqueta& c : colunas) {
        const QString simples = QStringLiteral("<<") + c.nome + QStringLiteral(">>");
        if (modelo.contains(simples, Qt::CaseSensitive)) marcadores.append({simples, c.texto});
        const QString unicode = QStringLiteral("<<UNICODE ") + c.nome + QStringLiteral(">>");
        if (modelo.contains(unicode, Qt::CaseSensitive))
            marcadores.append({unicode, HexParaTexto(c.texto)});
    }
    if (marcadores.isEmpty()) return modelo;

    // The template cut at its markers' occurrences (in any case, left to right, none inside
    // another), each occurrence a value.
    QList<TrechoEtiqueta> trechos;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < modelo.size();) {
        bool achou = false;
        if (modelo.at(i) == u'<') {
            const QStringView resto = QStringView(modelo).mid(i);
            for (const auto& [marcador, valor] : marcadores) {
                if (resto.startsWith(marcador, Qt::CaseInsensitive)) {
                    trechos.append({modelo.mid(inicio, i - inicio), false});
                    trechos.append({valor, true});
                    i += marcador.size();
                    inicio = i;
                    achou = true;
                    break;
                }
            }
        }
        if (!achou) ++i;
    }
    trechos.append({modelo.mid(inicio), false});
    return ProtegeDadosEtiqueta(trechos).join(QString());
}

QString ResolucaoImpressoraEstacao() {
    const QVariant v = db::valorUnico(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral("select resolucao_impressora_zebra from vorta_pcp.parametro_balanca\n"
                       " where codigo_empresa = vorta.pkg_vorta_get_empresa() and ") +
            FiltroEstacao(QStringLiteral("estacao"), QStringLiteral("ESTACAO")) +
            QStringLiteral("\n order by id_parametro_balanca limit 1"),
        {{QStringLiteral("ESTACAO"), NomeEstacao()}});
    const QString r = v.toString().trimmed();
    // No row, a null and a blank all end up as "1", the code that PreencheLayoutEtiqueta maps to
    // the 203 dpi template.
    return r.isEmpty() ? QStringLiteral("1") : r;
}

QStringList PreencheLayoutEtiqueta(const TParametrosEtiquetaList& parametros, const QString& sql,
                                   const QString& resolucao, double idLayout) {
    // The station's setting is looked up only when the caller passes no resolution.
    const QString codigo =
        resolucao.trimmed().isEmpty() ? ResolucaoImpressoraEstacao() : resolucao.trimmed();
    const QString id = textoId(idLayout);

    db::Query layout(QString::fromLatin1(db::kDataBase),
                     QStringLiteral("select sql, layout_etiqueta, layout_etiqueta_300dpi,\n"
                                    "       layout_etiqueta_600dpi\n"
                                    "  from vorta_ven.layout_exp\n"
                                    " where id_layout_exp = :ID_LAYOUT_EXP and novo_layout = 1"));
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    // The novo_layout filter means that an existing layout not marked as new also ends in this
    // message.
    if (!layout.exec().next())
        throw db::ModuleError(
            tr("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    const QString sqlLayout = layout.value(0).toString();
    // The layout's own statement is required even when the caller passes one that replaces it
    // below.
    if (sqlLayout.trimmed().isEmpty())
        throw db::ModuleError(
            tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                .arg(id));
    QString modelo;
    // The texts are only marked for translation here and translated when thrown. Their order must
    // follow the resolution codes, as the loop uses the same index for both.
    const char* const vazio[] = {
        QT_TRANSLATE_NOOP("EtiquetaZPL",
                          "O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por "
                          "favor verifique."),
        QT_TRANSLATE_NOOP("EtiquetaZPL",
                          "O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por "
                          "favor verifique."),
        QT_TRANSLATE_NOOP("EtiquetaZPL",
                          "O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por "
                          "favor verifique."),
    };
    for (int r = 0; r < 3; ++r) {
        if (codigo != QString::number(r + 1)) continue;
        // Column 0 is the statement, so code "2" is found at r = 1 and reads column 2, the 300 dpi
        // template.
        modelo = layout.value(r + 1).toString();
        if (modelo.trimmed().isEmpty()) throw db::ModuleError(tr(vazio[r]).arg(id));
    }

    db::Query dados(QString::fromLatin1(db::kDataBase), sql.trimmed().isEmpty() ? sqlLayout : sql);
    // The statement decides what gets bound: a name missing from the list is an error, while list
    // entries it does not mention are ignored.
    for (const QString& nome : db::nomesParametros(dados.sql())) {
        const TParametrosEtiqueta* p = parametros.GetParam(nome);
        if (!p)
            throw db::ModuleError(tr("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) "
                                     "não previsto na Rotina de Impressão")
                                      .arg(nome, id));
        QVariant valor = p->valor;
        // Nulls are bound before the conversion below, so they are not reported as a value of the
        // wrong type.
        if (valor.isNull()) {
            dados.bindNull(nome);
            continue;
        }
        // Converts the copy, leaving p->valor unchanged for the message. Text "12" declared as a
        // double is bound as the number 12; without a declared type the value is bound as it came.
        if (p->tipoDados.isValid() && !valor.convert(p->tipoDados))
            throw db::ModuleError(
                tr("Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                    .arg(nome, p->valor.toString(), QString::number(p->tipoDados.id())));
        dados.bind(nome, valor);
    }
    dados.exec();

    QStringList etiquetas;
    QList<ColunaEtiqueta> colunas;
    while (dados.next()) {
        colunas.clear();
        for (int c = 0; c < dados.columnCount(); ++c)
            colunas.append({dados.columnName(c), textoValor(dados.value(c))});
        etiquetas.append(SubstituiMarcadores(modelo, colunas));
    }
    return etiquetas;
}

void definirEnvioEtiqueta(EnvioEtiqueta envio) { envioInstalado() = std::move(envio); }

bool ImprimeLayoutEtiqueta(const TParametrosEtiquetaList& parametros, const QString& porta,
                           const QString& sql, const QString& resolucao, double idLayout) {
    // Taken as a copy and tested before any query runs, so a missing sender stops the job early
    // and a replacement made meanwhile does not affect this run.
    const EnvioEtiqueta envio = envioInstalado();
    if (!envio) throw db::ModuleError(tr("Nenhum envio de etiquetas foi configurado no módulo."));
    // All labels are built before the first is sent, so a bad layout, parameter or statement
    // prints nothing rather than part of the job.
    const QStringList etiquetas = PreencheLayoutEtiqueta(parametros, sql, resolucao, idLayout);
    for (const QString& etiqueta : etiquetas) {
        // Use is recorded per row and after sending: if the sender throws on the third label, two
        // are already sent and counted, and the rest are not attempted.
        if (!etiqueta.trimmed().isEmpty()) envio(etiqueta, porta);
        RegistraUsoLayout(QString::fromLatin1(db::kDataBase), idLayout);
    }
    // Failures leave by exception, so true also covers a query without rows, where nothing was
    // sent.
    return true;
}

bool ImprimeEtiquetaZPL(const QVariantMap& parametros, const QString& porta, const QString& sql,
                        double idLayout) {
    TParametrosEtiquetaList lista;
    // Each value declares its own type, so the later conversion leaves it as it is; an invalid
    // variant counts as null and is bound as such.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        lista.Add(it.key(), it.value(), it.value().metaType());
    // The empty resolution makes PreencheLayoutEtiqueta use the station's configured one.
    return ImprimeLayoutEtiqueta(lista, porta, sql, {}, idLayout);
}

}  // namespace expedicao
