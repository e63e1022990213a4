/*
 * Turns a label layout into text lines by having the database format and pad the fields, then
 * folding the result columns into lines. MontaSql reads the fields and the data query's column
 * types, and MontaCampoLayout appends one expression per printable field, keeping expressoes_,
 * dados_ and binds_ in step. linhas runs that statement, splits each row where the column group
 * changes, and passes the pieces of all lines through ProtegeDadosEtiqueta in one go.
 * GeraArquivoEtiqueta writes what linhas returns. The position of a column ties it to its flag in
 * dados_, so both lists must grow together.
 */
#include "labels/LayoutCampos.h"

#include <QDir>
#include <QSaveFile>

#include "db/DbError.h"
#include "db/ParametrosSql.h"
#include "labels/EtiquetaZPL.h"

namespace expedicao {

namespace {

// The layout's description with its fields, records in order and fields of a record in order; a
// layout without fields gives one row with the field columns null.
const char* const kCampos =
    "select l.descricao, r.ordem as ordem_registro, c.id_layout_exp_campo, c.tipo, c.formato, "
    "c.tamanho, c.conteudo "
    "from vorta_ven.layout_exp l "
    "left join vorta_ven.layout_exp_registro r on r.id_layout_exp = l.id_layout_exp "
    "left join vorta_ven.layout_exp_campo c on c.id_layout_exp_registro = "
    "r.id_layout_exp_registro "
    "where l.id_layout_exp = :ID_LAYOUT_EXP "
    "order by r.ordem, r.id_layout_exp_registro, c.ordem, c.id_layout_exp_campo";

const char* const kInicio = "SELECT /*PRG #7843*/ ";

// The pieces of one line without the characters up to U+0020 at both ends of the line.
QList<TrechoEtiqueta> aparados(QList<TrechoEtiqueta> trechos) {
    // A line's blanks may span several pieces, so trimming moves to the next piece only when the
    // current one became empty: "  " and " AB" give "" and "AB". The emptied pieces stay in the
    // list.
    for (TrechoEtiqueta& t : trechos) {
        qsizetype i = 0;
        while (i < t.texto.size() && t.texto.at(i).unicode() <= 0x20) ++i;
        t.texto.remove(0, i);
        if (!t.texto.isEmpty()) break;
    }
    // The same from the other end. A line of blanks alone has already been emptied by the first
    // loop.
    for (auto it = trechos.rbegin(); it != trechos.rend(); ++it) {
        qsizetype fim = it->texto.size();
        while (fim > 0 && it->texto.at(fim - 1).unicode() <= 0x20) --fim;
        it->texto.truncate(fim);
        if (!it->texto.isEmpty()) break;
    }
    return trechos;
}

QString juntos(const QList<TrechoEtiqueta>& trechos) {
    QString r;
    for (const TrechoEtiqueta& t : trechos) r += t.texto;
    return r;
}

QString nomeBindNormalizado(const QString& nome) {
    return nome.startsWith(QLatin1Char(':')) ? nome : QStringLiteral(":") + nome;
}

// Quoting keeps the case of a name, and a quote inside it is doubled so that it does not end the
// identifier: PESO"KG becomes "PESO""KG".
QString identificadorCitado(const QString& nome) {
    QString r = nome;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// The data query as the inner query of a statement: on lines of its own, so that a comment at its
// end does not swallow the closing parenthesis.
QString comoSubconsulta(const QString& sqlDados) {
    return QStringLiteral("(\n") + sqlDados + QStringLiteral("\n) q");
}

// The types whose columns MontaCampoLayout formats with a number mask. A numeric type left out of
// this list would fall through to the branch that prints nothing.
bool numerico(const QMetaType& t) {
    switch (t.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

}  // namespace

LayoutCampos::LayoutCampos(qint64 idLayoutExp, const QString& sqlDados,
                           const QVariantMap& bindsDados, const QString& alias)
    : idLayoutExp_(idLayoutExp), sqlDados_(sqlDados), alias_(alias) {
    // A value is bound under the data query's own spelling of its name.
    const QVariantMap valores = db::valoresDosParametros(sqlDados_, bindsDados);
    // Keys are stored with their leading colon, whichever way the caller wrote them; MontaSql
    // relies on this when it drops the first character to get the bare name.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        bindsDados_.insert(nomeBindNormalizado(it.key()), it.value());
}

QString LayoutCampos::grupoDaColuna(const QString& nome) {
    // "X10_1" and "X10" both give "X10", while "X1" stays a group of its own.
    const qsizetype i = nome.indexOf(QLatin1Char('_'));
    return i < 0 ? nome : nome.left(i);
}

QString LayoutCampos::aparar(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20) ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20) --fim;
    return texto.mid(inicio, fim - inicio);
}

// Walks the mask once, copying what must survive and replacing the locale markers. A null mask
// gives a null string, which makes to_char return null, so the field adds nothing.
QVariant LayoutCampos::mascaraNumerica(const QVariant& formato) {
    if (formato.isNull()) return QVariant(QMetaType(QMetaType::QString));
    const QString m = formato.toString();
    QString r;
    r.reserve(m.size());
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('"')) {
            // Quoted text is literal, so its letters must not be taken for markers: "DG"9G999D00
            // becomes "DG"9,999.00. Without a closing quote the rest of the mask is copied. The
            // index stops on the last copied character because the loop then advances it.
            const qsizetype fim = m.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype ate = fim < 0 ? m.size() : fim + 1;
            r += QStringView(m).mid(i, ate - i);
            i = ate - 1;
        } else if ((c == QLatin1Char('S') || c == QLatin1Char('s')) && i + 1 < m.size() &&
                   (m.at(i + 1) == QLatin1Char('G') || m.at(i + 1) == QLatin1Char('g'))) {
            // The pair is consumed together; otherwise the G of the sign marker would turn into a
            // comma.
            r += c;
            r += m.at(++i);
        } else if (c == QLatin1Char('D') || c == QLatin1Char('d')) {
            r += QLatin1Char('.');
        } else if (c == QLatin1Char('G') || c == QLatin1Char('g')) {
            r += QLatin1Char(',');
        } else {
            r += c;
        }
    }
    return r;
}

QString LayoutCampos::caminhoArquivo(const QString& pasta) {
    return QDir(pasta).filePath(QString::fromLatin1(kArquivoEtiqueta));
}

// Starts from cleared state, so it can be called again to pick up a changed layout. tempSql_ is
// filled last: if a read or a field throws, it stays empty and the next linhas builds again.
void LayoutCampos::MontaSql() {
    tempSql_.clear();
    expressoes_.clear();
    dados_.clear();
    repeticoesAlias_.clear();
    colunas_.clear();
    binds_ = bindsDados_;

    // Field binds take a prefix that no parameter of the data query, and no value the caller
    // bound, starts with.
    prefixoBind_ = QStringLiteral("CAMPO_LAYOUT_");
    QStringList ocupados = db::nomesParametros(sqlDados_);
    for (auto it = bindsDados_.cbegin(); it != bindsDados_.cend(); ++it)
        ocupados << it.key().mid(1);
    // Lengthens the prefix until no taken name starts with it, ignoring case as parameter names
    // do. With a parameter campo_layout_x the prefix grows to CAMPO_LAYOUT_X, which still
    // collides, and then to CAMPO_LAYOUT_XX.
    for (bool livre = false; !livre;) {
        livre = true;
        for (const QString& nome : ocupados) {
            if (nome.startsWith(prefixoBind_, Qt::CaseInsensitive)) {
                prefixoBind_ += QLatin1Char('X');
                livre = false;
                break;
            }
        }
    }

    QList<Campo> campos;
    db::Query qc(alias_, QString::fromLatin1(kCampos));
    qc.bind(QStringLiteral("ID_LAYOUT_EXP"), static_cast<double>(idLayoutExp_)).exec();
    descricao_.clear();
    while (qc.next()) {
        // Read before the null check, so that a layout without fields still has its description
        // for the error messages.
        descricao_ = qc.value(QStringLiteral("descricao")).toString();
        if (qc.isNull(QStringLiteral("id_layout_exp_campo"))) continue;
        Campo c;
        c.ordemRegistro = qc.value(QStringLiteral("ordem_registro")).toInt();
        c.tipo = qc.value(QStringLiteral("tipo")).toString();
        c.formato = qc.value(QStringLiteral("formato"));
        c.tamanho = qc.value(QStringLiteral("tamanho"));
        c.conteudo = qc.value(QStringLiteral("conteudo"));
        campos << c;
    }

    // Column types matter only to fields, so a layout without any skips this extra run of the data
    // query.
    if (!campos.isEmpty()) {
        db::Query qd(alias_, QStringLiteral("SELECT * FROM ") + comoSubconsulta(sqlDados_) +
                                 QStringLiteral(" LIMIT 0"));
        qd.bind(bindsDados_).exec();
        for (int i = 0; i < qd.columnCount(); ++i)
            colunas_ << Coluna{qd.columnName(i), qd.columnType(i)};
    }

    // Fields go in the order they were read: linhas compares a column only with its left
    // neighbour, so the fields of one line must be adjacent.
    for (const Campo& c : campos) MontaCampoLayout(c);

    // Also reached when the fields are all of types that print nothing. The null column keeps one
    // row per row of the data query, and therefore one empty line for each.
    if (expressoes_.isEmpty()) {
        tempSql_ = QString::fromLatin1(kInicio) + QStringLiteral("NULL AS linha FROM ") +
                   comoSubconsulta(sqlDados_);
    } else {
        tempSql_ = QString::fromLatin1(kInicio) + expressoes_.join(QStringLiteral(", ")) +
                   QStringLiteral("   FROM ") + comoSubconsulta(sqlDados_);
    }
}

// The number in the name is the current size of binds_, which grows with each call, so names do
// not repeat. With two data binds, a constant field with a width gets CAMPO_LAYOUT_2_TEXTO and
// then CAMPO_LAYOUT_3_TAMANHO.
QString LayoutCampos::novoBind(const QString& papel, const QVariant& valor) {
    const QString nome =
        QLatin1Char(':') + prefixoBind_ + QString::number(binds_.size()) + QLatin1Char('_') + papel;
    binds_.insert(nome, valor);
    return nome;
}

QString LayoutCampos::comLargura(const QString& expressao, const QVariant& tamanho) {
    // Returning early matters: rpad with a null length yields null, and the field would vanish
    // instead of printing unpadded.
    if (tamanho.isNull()) return expressao;
    return QStringLiteral("rpad(") + expressao + QStringLiteral(", ") +
           novoBind(QStringLiteral("TAMANHO"), tamanho.toInt()) + QLatin1Char(')');
}

// The exact spelling is tried first, so columns that differ only in case stay reachable. With
// columns Peso and PESO, "Peso" finds the first, but "peso" matches both and is refused, as is a
// blank name.
QString LayoutCampos::nomeDaColuna(const QVariant& conteudo) const {
    const QString procurado = aparar(conteudo.toString());
    if (!procurado.isEmpty()) {
        for (const Coluna& c : colunas_)
            if (c.nome == procurado) return c.nome;
        QString achado;
        int vezes = 0;
        for (const Coluna& c : colunas_) {
            if (c.nome.compare(procurado, Qt::CaseInsensitive) == 0) {
                achado = c.nome;
                ++vezes;
            }
        }
        if (vezes == 1) return achado;
    }
    throw db::ModuleError(
        tr("O campo \"%1\" do Lay-Out de Exportação %2 - %3 não é uma coluna da consulta do "
           "Lay-Out!")
            .arg(conteudo.toString(), QString::number(idLayoutExp_), descricao_));
}

void LayoutCampos::MontaCampoLayout(const Campo& campo) {
    QString expressao;
    // The cast gives the bind a definite type for the server, and a null content stays null.
    if (aparar(campo.tipo) != QLatin1String("V")) {
        expressao = comLargura(
            QStringLiteral("CAST(") +
                novoBind(QStringLiteral("TEXTO"), campo.conteudo.isNull()
                                                      ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(campo.conteudo.toString())) +
                QStringLiteral(" AS text)"),
            campo.tamanho);
    } else {
        const QString nome = nomeDaColuna(campo.conteudo);
        QMetaType tipo;
        for (const Coluna& c : colunas_)
            if (c.nome == nome) tipo = c.tipo;
        const QString coluna = QStringLiteral("q.") + identificadorCitado(nome);
        // Order matters here: trimming after padding would remove the padding. For 12.5 with mask
        // 9990D00 and width 8, the mask becomes 9990.00, to_char gives "   12.50", translate "
        // 12,50", trim "12,50", and rpad adds three blanks. A number too large for its mask comes
        // out as # signs rather than as an error.
        if (numerico(tipo)) {
            expressao = comLargura(
                QStringLiteral("trim(translate(to_char(") + coluna + QStringLiteral(", ") +
                    novoBind(QStringLiteral("FORMATO"), mascaraNumerica(campo.formato)) +
                    QStringLiteral("), ',.', '.,'))"),
                campo.tamanho);
        } else if (tipo.id() == QMetaType::QDate || tipo.id() == QMetaType::QDateTime ||
                   tipo.id() == QMetaType::QTime) {
            // to_char takes a timestamp or an interval: a date is its midnight, a time the
            // interval since midnight.
            const QString valor =
                tipo.id() == QMetaType::QDate   ? coluna + QStringLiteral("::timestamp")
                : tipo.id() == QMetaType::QTime ? coluna + QStringLiteral("::time::interval")
                                                : coluna;
            // Date masks go to to_char unchanged. mascaraNumerica must not be applied to them,
            // since it would turn DD/MM into ../MM.
            const QVariant mascara = campo.formato.isNull()
                                         ? QVariant(QMetaType(QMetaType::QString))
                                         : QVariant(campo.formato.toString());
            expressao =
                comLargura(QStringLiteral("to_char(") + valor + QStringLiteral(", ") +
                               novoBind(QStringLiteral("FORMATO"), mascara) + QLatin1Char(')'),
                           campo.tamanho);
        } else if (tipo.id() == QMetaType::QString) {
            expressao = comLargura(coluna + QStringLiteral("::text"), campo.tamanho);
        } else {
            // Leaves before the alias counter, expressoes_ and dados_ are touched, so a skipped
            // column does not shift the flags of the later ones.
            return;
        }
    }
    // The counter belongs to the record's order, not to the record: three fields under order 3
    // become X3, X3_1 and X3_2 even when they come from two records, so the aliases stay distinct.
    const QString base = QStringLiteral("X") + QString::number(campo.ordemRegistro);
    const int repeticao = repeticoesAlias_.value(base, 0);
    repeticoesAlias_.insert(base, repeticao + 1);
    const QString aliasColuna =
        repeticao == 0 ? base : base + QLatin1Char('_') + QString::number(repeticao);
    expressoes_ << expressao + QStringLiteral(" AS ") + identificadorCitado(aliasColuna);
    // Must stay paired with the append to expressoes_, because linhas looks up the flag by column
    // index.
    dados_ << (aparar(campo.tipo) == QLatin1String("V"));
}

QStringList LayoutCampos::linhas() {
    // The statement is built once and reused by later calls. Building happens outside the try, so
    // its errors reach the caller as they are, without the formatting message.
    if (tempSql_.isEmpty()) MontaSql();
    QStringList resultado;
    try {
        erroOriginal_.clear();
        db::Query q(alias_, tempSql_);
        q.bind(binds_).exec();
        const int n = q.columnCount();
        QStringList grupos;
        for (int i = 0; i < n; ++i) grupos << grupoDaColuna(q.columnName(i));
        // Each line as its pieces: the layout's constants and the values of the data, so that
        // printer commands in the data are written as data (ProtegeDadosEtiqueta).
        QList<QList<TrechoEtiqueta>> porLinha;
        // With columns X1, X1_1 and X2 holding A, B and C, the change of group at the third column
        // writes "AB", and the end of the row writes "C". The collected text is local to the row,
        // so nothing carries over to the next.
        while (q.next()) {
            QList<TrechoEtiqueta> atual;
            for (int i = 0; i < n; ++i) {
                if (i > 0 && grupos.at(i) != grupos.at(i - 1)) {
                    porLinha << aparados(atual);
                    atual.clear();
                }
                atual.append({q.value(i).toString(), dados_.value(i, false)});
                // The function sees the untrimmed text collected so far, including its own earlier
                // result, so it must cope with text it has already changed. Once it changes
                // something, the borders between pieces are lost and the whole text counts as
                // data, constants included. Unchanged text keeps its pieces and their flags.
                if (ajuste_) {
                    const QString antes = juntos(atual);
                    const QString depois = ajuste_(antes);
                    if (depois != antes) atual = {{depois, true}};
                }
            }
            porLinha << aparados(atual);
        }
        // The lines are guarded together because a field opened by a constant on one line may take
        // its value from the next; guarded alone, that value would not be seen as field data.
        QList<TrechoEtiqueta> todos;
        for (const auto& linha : porLinha) todos += linha;
        const QStringList guardados = ProtegeDadosEtiqueta(todos);
        // Runs through the flat result in the order the pieces were joined, relying on one
        // returned text per piece.
        qsizetype k = 0;
        for (const auto& linha : porLinha) {
            QString texto;
            for (qsizetype j = 0; j < linha.size(); ++j) texto += guardados.at(k++);
            resultado << texto;
        }
    } catch (const db::DbError& e) {
        // Stored before the throw, since the message for the operator leaves out the server's
        // text.
        erroOriginal_ = e.textoTecnico();
        throw db::ModuleError(
            tr("Erro ao formatar campo do arquivo! Verifique Lay-Out de Exportação : ") +
            descricao_ + QStringLiteral("'!'"));
    }
    return resultado;
}

// The lines are obtained before the file is opened, so a failing statement leaves an existing file
// untouched.
QStringList LayoutCampos::GeraArquivoEtiqueta(const QString& pasta) {
    const QStringList resultado = linhas();
    const QString caminho = caminhoArquivo(pasta);
    QSaveFile arquivo(caminho);
    QByteArray conteudo;
    for (const QString& linha : resultado) conteudo += linha.toUtf8() + '\n';
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write keeps the previous file. With no lines, writing zero bytes matches the expected
    // size and an empty file is committed.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() ||
        !arquivo.commit()) {
        throw db::ModuleError(tr("Problemas ao gravar o arquivo de etiqueta \"%1\"!").arg(caminho));
    }
    return resultado;
}

}  // namespace expedicao
