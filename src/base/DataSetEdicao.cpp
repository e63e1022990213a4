/*
 * Loads the rows of a SELECT into memory, lets them be edited there and writes the differences
 * back later through statements the caller supplies. abrir() fills the rows, editar() or inserir()
 * copies one into an edit buffer, post() moves the buffer into its row and marks it, and aplicar()
 * runs a statement for each marked or deleted row. aplicar() leaves the marks alone, so
 * confirmarAplicacao() must follow a successful commit. The table model keeps no rows: it reads
 * through to the data set and turns alterado() into a reset or a one-row update.
 */
#include "base/DataSetEdicao.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include "base/Formatacao.h"
#include "db/DbError.h"
#include "db/ParametrosSql.h"
#include "db/Query.h"

namespace expedicao {

using db::ModuleError;

namespace {

// Values compared as RegistroAlterado compares them: as text.
bool mesmosValores(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    // NULL and '' both become "" as text, so nullness is compared first to keep them apart. The
    // number 5 and the text "5" count as equal.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).isNull() != b.at(i).isNull() || a.at(i).toString() != b.at(i).toString())
            return false;
    return true;
}

}  // namespace

QStringList DataSetEdicao::nomesParametros(const QString& sql) { return db::nomesParametros(sql); }

DataSetEdicao::DataSetEdicao(QObject* parent)
    : QObject(parent), alias_(QString::fromLatin1(db::kDataBase)) {}

QSqlDatabase DataSetEdicao::conexao() const { return db::conexao(alias_); }

void DataSetEdicao::setParametro(const QString& nome, const QVariant& valor) {
    // Stored without the colon, the form the statements' names are looked up in: ":PRODUTO" and
    // "PRODUTO" are one entry. The map is case sensitive, unlike the column names.
    parametros_.insert(nome.startsWith(':') ? nome.mid(1) : nome, valor);
}

void DataSetEdicao::setComandos(const QString& insercao, const QString& alteracao,
                                const QString& exclusao) {
    insercao_ = insercao;
    alteracao_ = alteracao;
    exclusao_ = exclusao;
}

db::LeituraAntecipada DataSetEdicao::leituraDeAbertura() const {
    db::LeituraAntecipada l{sql_, {}};
    // Only names the statement uses are taken, so the data set may also hold parameters meant just
    // for its write statements. A name without a value is left out here, not reported.
    for (const QString& nome : nomesParametros(sql_))
        if (parametros_.contains(nome)) l.binds.insert(nome, parametros_.value(nome));
    return l;
}

void DataSetEdicao::abrir() {
    db::Query q(alias_, sql_);
    if (planejarACadaAbertura_) q.planejarACadaVez();
    q.somenteLeitura();
    q.bind(leituraDeAbertura().binds);
    q.exec();
    // Columns and rows are gathered in locals and reach the members only after the last row is
    // read. An exception on the way leaves the previous rows, cached changes and state as they
    // were.
    QStringList colunas;
    for (int i = 0; i < q.columnCount(); ++i) colunas << q.columnName(i);
    QList<Linha> linhas;
    while (q.next()) {
        Linha l;
        for (int i = 0; i < colunas.size(); ++i) l.valores << q.value(i);
        l.antigos = l.valores;
        linhas << l;
    }
    colunas_ = colunas;
    linhas_ = linhas;
    // Opening drops whatever was cached or being edited; a caller who wants to keep it has to
    // apply first.
    excluidas_.clear();
    buffer_.clear();
    atual_ = linhas_.isEmpty() ? -1 : 0;
    estado_ = Estado::Navegacao;
    emit alterado();
}

void DataSetEdicao::fechar() {
    colunas_.clear();
    linhas_.clear();
    excluidas_.clear();
    buffer_.clear();
    atual_ = -1;
    estado_ = Estado::Fechado;
    emit alterado();
}

void DataSetEdicao::reabrir() {
    // The key has to be read before abrir() replaces the rows. When it is null or no longer found,
    // the first row stays current, as abrir() left it.
    const QVariant chave = (!chave_.isEmpty() && atual_ >= 0) ? valor(chave_) : QVariant();
    abrir();
    if (!chave.isNull()) localizar(chave);
}

DataSetEdicao::Estado DataSetEdicao::estado() const {
    // Vazio is worked out here and not stored: estado_ stays at Navegacao, so an open set without
    // rows is still ativo() and accepts inserir().
    if (estado_ == Estado::Navegacao && linhas_.isEmpty()) return Estado::Vazio;
    return estado_;
}

std::optional<QString> DataSetEdicao::coluna(const QString& nome) const {
    const int i = indice(nome);
    if (i < 0) return std::nullopt;
    return colunas_.at(i);
}

int DataSetEdicao::indice(const QString& coluna) const {
    const QString procurado = coluna.trimmed();
    // An exact match wins over one that ignores case. With columns "Peso" and "peso", "peso" gives
    // 1 and "PESO" gives 0.
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_.at(i) == procurado) return i;
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_.at(i).compare(procurado, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DataSetEdicao::exigirAtivo() const {
    if (estado_ == Estado::Fechado)
        throw ModuleError(QCoreApplication::translate(
            "DataSetEdicao", "Operação não permitida em um conjunto de dados fechado."));
}

bool DataSetEdicao::irPara(int linha) {
    // The buffer belongs to the row at atual_, and post() writes it there; moving during an edit
    // would put the values into another row.
    if (editando() || linha < 0 || linha >= linhas_.size()) return false;
    if (linha != atual_) {
        atual_ = linha;
        emit alterado();
    }
    return true;
}

bool DataSetEdicao::localizar(const QVariant& valorChave) {
    const int c = indice(chave_);
    if (c < 0) return false;
    // Keys are compared as text, so the number 15 finds "15", and the first match wins. During an
    // edit the result is false even for an existing key, because irPara() refuses.
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_.at(i).valores.at(c).toString() == valorChave.toString()) return irPara(i);
    return false;
}

QVariant DataSetEdicao::valor(const QString& coluna) const {
    const int c = indice(coluna);
    if (c < 0) return {};
    if (editando()) return buffer_.value(c);
    if (atual_ < 0) return {};
    return linhas_.at(atual_).valores.at(c);
}

QVariant DataSetEdicao::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size() || coluna < 0 || coluna >= colunas_.size()) return {};
    if (linha == atual_ && editando()) return buffer_.value(coluna);
    return linhas_.at(linha).valores.at(coluna);
}

QVariant DataSetEdicao::valorAntigo(const QString& coluna) const {
    const int c = indice(coluna);
    if (c < 0 || atual_ < 0) return {};
    // antigos is untouched by the buffer and by post(), so this still gives the stored value after
    // an edit was posted.
    return linhas_.at(atual_).antigos.value(c);
}

void DataSetEdicao::setValor(const QString& coluna, const QVariant& valor) {
    if (!editando())
        throw ModuleError(
            QCoreApplication::translate("DataSetEdicao", "O registro não está em edição."));
    const int c = indice(coluna);
    if (c < 0)
        throw ModuleError(
            QCoreApplication::translate("DataSetEdicao", "Campo \"%1\" não encontrado na consulta.")
                .arg(coluna));
    // Only the buffer changes; the row keeps its values until post(), which is what lets
    // cancelar() drop the edit.
    buffer_[c] = valor;
    emit alterado();
}

void DataSetEdicao::inserir() {
    exigirAtivo();
    // An open edit is posted, not lost, and this must come before the buffer is refilled below.
    if (editando()) post();
    Linha l;
    for (int i = 0; i < colunas_.size(); ++i) {
        l.valores << QVariant();
        l.antigos << QVariant();
    }
    // The row joins the list at once, before any post(). The mark lets cancelar() recognise it and
    // remove it again.
    l.situacao = Situacao::Inserida;
    linhas_ << l;
    atual_ = static_cast<int>(linhas_.size()) - 1;
    buffer_ = l.valores;
    estado_ = Estado::Insercao;
    emit alterado();
}

void DataSetEdicao::editar() {
    exigirAtivo();
    // Loading the buffer again would overwrite the values already typed.
    if (editando()) return;
    if (atual_ < 0)
        throw ModuleError(
            QCoreApplication::translate("DataSetEdicao", "Não há registro para editar."));
    buffer_ = linhas_.at(atual_).valores;
    estado_ = Estado::Edicao;
    emit alterado();
}

void DataSetEdicao::post() {
    if (!editando()) return;
    Linha& l = linhas_[atual_];
    l.valores = buffer_;
    // An inserted row stays Inserida however often it is edited, so it goes out as one INSERT.
    // Values are not compared: posting an unchanged row still marks it Modificada.
    if (l.situacao == Situacao::Inalterada) l.situacao = Situacao::Modificada;
    buffer_.clear();
    estado_ = Estado::Navegacao;
    emit alterado();
}

void DataSetEdicao::cancelar() {
    if (!editando()) return;
    // Both tests matter: an inserted row that was posted and then edited again is in Edicao, so it
    // stays with its posted values. Only a row never posted goes away.
    if (estado_ == Estado::Insercao && linhas_.at(atual_).situacao == Situacao::Inserida) {
        linhas_.removeAt(atual_);
        // With a new row at index 2 of three, removal leaves min(2, 1) = 1, the last row; removing
        // the sole row gives -1, no current row.
        atual_ = qMin(atual_, static_cast<int>(linhas_.size()) - 1);
    }
    buffer_.clear();
    estado_ = Estado::Navegacao;
    emit alterado();
}

void DataSetEdicao::excluir() {
    exigirAtivo();
    if (editando()) cancelar();
    if (atual_ < 0)
        throw ModuleError(
            QCoreApplication::translate("DataSetEdicao", "Não há registro para excluir."));
    Linha l = linhas_.takeAt(atual_);
    // A row never applied has nothing stored to delete, so it just disappears. Others are kept
    // with their index at this moment, which descartar() needs.
    if (l.situacao != Situacao::Inserida) {
        l.posicao = atual_;
        excluidas_ << l;
    }
    atual_ = qMin(atual_, static_cast<int>(linhas_.size()) - 1);
    emit alterado();
}

bool DataSetEdicao::atualizacoesPendentes() const {
    if (!excluidas_.isEmpty()) return true;
    // Values still in the buffer of a stored row don't count here, whereas pendencias() compares
    // them.
    for (const Linha& l : linhas_)
        if (l.situacao != Situacao::Inalterada) return true;
    return false;
}

DataSetEdicao::Pendencias DataSetEdicao::pendencias() const {
    Pendencias p;
    p.exclusoes = !excluidas_.isEmpty();
    for (int i = 0; i < linhas_.size(); ++i) {
        const Linha& l = linhas_.at(i);
        // inserir() marks its row at once, so a record still being typed counts as an insertion.
        // An unmarked row in edit counts only when its buffer differs from its values.
        if (l.situacao == Situacao::Inserida)
            p.insercoes = true;
        else if (l.situacao == Situacao::Modificada ||
                 (i == atual_ && estado_ == Estado::Edicao && !mesmosValores(buffer_, l.valores)))
            p.alteracoes = true;
    }
    return p;
}

void DataSetEdicao::executarComando(const QString& comando, const Linha& linha,
                                    const char* nomeComando) {
    // A missing statement is an error, so a cached change is not silently skipped.
    if (comando.trimmed().isEmpty())
        throw ModuleError(
            QCoreApplication::translate("DataSetEdicao",
                                        "Não há instrução de %1 para este conjunto de dados.")
                .arg(QCoreApplication::translate("DataSetEdicao", nomeComando)));
    db::Query q(alias_, comando);
    // Names resolve in a fixed order: column, then OLD_ plus a column, then parameter. For
    // "OLD_PESO" without a column of that name, the four-letter prefix is cut and the stored value
    // of "PESO" is bound. A column thus hides a parameter of the same name.
    for (const QString& nome : nomesParametros(comando)) {
        int c = indice(nome);
        if (c >= 0) {
            q.bind(nome, linha.valores.at(c));
            continue;
        }
        if (nome.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) &&
            (c = indice(nome.mid(4))) >= 0) {
            q.bind(nome, linha.antigos.at(c));
            continue;
        }
        if (parametros_.contains(nome)) {
            q.bind(nome, parametros_.value(nome));
            continue;
        }
        throw ModuleError(
            QCoreApplication::translate("DataSetEdicao", "Parâmetro %1 sem valor.").arg(nome));
    }
    q.exec();
    // An UPDATE or DELETE whose WHERE compares OLD_ values touches 0 rows once those have changed.
    // More than one row is refused too, but the statement has run by then, so undoing it takes the
    // caller's rollback.
    if (q.numRowsAffected() != 1)
        throw ModuleError(QCoreApplication::translate(
            "DataSetEdicao",
            "O registro não foi gravado: ele foi alterado ou excluído por outro "
            "usuário."));
}

void DataSetEdicao::aplicar() {
    // Without this, values still in the buffer would be left out of the statements below.
    if (editando()) post();
    // Deleting first frees unique keys that a new or changed row may reuse. The command word is
    // only marked for translation here; executarComando() translates it.
    for (const Linha& l : std::as_const(excluidas_))
        executarComando(exclusao_, l, QT_TRANSLATE_NOOP("DataSetEdicao", "exclusão"));
    // Updates and inserts run mixed, in row order. as_const keeps the loop from detaching the
    // shared list.
    for (const Linha& l : std::as_const(linhas_)) {
        if (l.situacao == Situacao::Modificada)
            executarComando(alteracao_, l, QT_TRANSLATE_NOOP("DataSetEdicao", "alteração"));
        else if (l.situacao == Situacao::Inserida)
            executarComando(insercao_, l, QT_TRANSLATE_NOOP("DataSetEdicao", "inclusão"));
    }
}

void DataSetEdicao::confirmarAplicacao() {
    excluidas_.clear();
    // Every row's present values are taken as stored, including any posted after aplicar(), so
    // nothing should be posted between the two calls.
    for (Linha& l : linhas_) {
        l.antigos = l.valores;
        l.situacao = Situacao::Inalterada;
    }
    emit alterado();
}

void DataSetEdicao::descartar() {
    if (editando()) cancelar();
    // Goes backwards because removeAt() shifts the rows behind it.
    for (int i = static_cast<int>(linhas_.size()) - 1; i >= 0; --i) {
        Linha& l = linhas_[i];
        if (l.situacao == Situacao::Inserida) {
            linhas_.removeAt(i);
            continue;
        }
        l.valores = l.antigos;
        l.situacao = Situacao::Inalterada;
    }
    // Restored in reverse, since each posicao counts only the rows left at that deletion. From A,
    // B, C, deleting A and then B records 0 and 0; putting B back at 0 and then A at 0 gives A, B,
    // C.
    for (int i = static_cast<int>(excluidas_.size()) - 1; i >= 0; --i) {
        Linha l = excluidas_.at(i);
        l.valores = l.antigos;
        l.situacao = Situacao::Inalterada;
        linhas_.insert(qBound(0, l.posicao, static_cast<int>(linhas_.size())), l);
    }
    excluidas_.clear();
    // Only the range of the index is repaired. If deletions had emptied the list, the first
    // restored row becomes current.
    if (atual_ >= linhas_.size()) atual_ = static_cast<int>(linhas_.size()) - 1;
    if (atual_ < 0 && !linhas_.isEmpty()) atual_ = 0;
    emit alterado();
}

void DataSetEdicao::definirArmazenados(const QVariantMap& valores) {
    // Refused during an edit, because post() would later overwrite the row with the older buffer.
    if (atual_ < 0 || editando()) return;
    Linha& l = linhas_[atual_];
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const int c = indice(it.key());
        if (c < 0) continue;
        // Setting both copies keeps the new value from looking like a change, and later OLD_
        // parameters bind it. The row's mark stays as it is.
        l.valores[c] = it.value();
        l.antigos[c] = it.value();
    }
    emit alterado();
}

RegistroEdicao DataSetEdicao::registroEdicao() const {
    RegistroEdicao r;
    r.estado = estado();
    if (atual_ < 0) return r;
    const Linha& l = linhas_.at(atual_);
    for (int c = 0; c < colunas_.size(); ++c) {
        CampoRegistro campo;
        campo.antigo = l.antigos.at(c);
        // Unposted values count as new, so the record can be compared before post(). Fields follow
        // the column order.
        campo.novo = editando() ? buffer_.value(c) : l.valores.at(c);
        r.campos << campo;
    }
    return r;
}

// --- ModeloDataSet ------------------------------------------------------------------------------

ModeloDataSet::ModeloDataSet(DataSetEdicao* dados, QObject* parent)
    : QAbstractTableModel(parent), dados_(dados) {
    connect(dados_, &DataSetEdicao::alterado, this, [this] {
        if (linhaEscrita_ >= 0) {
            emit dataChanged(index(linhaEscrita_, 0), index(linhaEscrita_, columnCount() - 1));
            return;
        }
        // alterado() doesn't say what changed, and rows or columns may have come or gone, so
        // everything is read again.
        beginResetModel();
        endResetModel();
    });
}

void ModeloDataSet::setEditavel(const QString& coluna) { editaveis_.insert(coluna.toLower()); }

Qt::ItemFlags ModeloDataSet::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Column names are lowered both when stored and when looked up, so the caller's spelling need
    // not match the query's.
    if (indice.isValid() && editaveis_.contains(dados_->colunas().value(indice.column()).toLower()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDataSet::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const int linha = indice.row();
    if (dados_->editando() && dados_->linhaAtual() != linha) return false;
    // Moving to another row is a change of the current row: the grid is reset for it.
    if (!dados_->editando() && !dados_->irPara(linha)) return false;
    // Set only after irPara(), whose signal must still reset the grid. editar() and setValor()
    // then each signal a change of this row alone, and the guard restores the old value even if
    // one of them throws.
    const QScopedValueRollback<int> escrevendo(linhaEscrita_, linha);
    if (!dados_->editando()) dados_->editar();
    dados_->setValor(dados_->colunas().at(indice.column()), valor);
    return true;
}

void ModeloDataSet::setTitulo(const QString& coluna, const QString& titulo) {
    titulos_.insert(coluna.toLower(), titulo);
    // Announces every header instead of finding the column; qMax avoids a last section of -1 when
    // there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

int ModeloDataSet::rowCount(const QModelIndex& pai) const {
    // A table has no children below its cells, so a valid parent gives 0.
    return pai.isValid() ? 0 : dados_->quantidade();
}

int ModeloDataSet::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(dados_->colunas().size());
}

void ModeloDataSet::setFormato(const QString& coluna, const QString& formato) {
    formatos_.insert(coluna.toLower(), formato);
}

QVariant ModeloDataSet::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const auto formato = formatos_.constFind(dados_->colunas().value(indice.column()).toLower());
    if (papel == Qt::TextAlignmentRole && formato != formatos_.constEnd())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole) return {};
    const QVariant v = dados_->valor(indice.row(), indice.column());
    if (papel == Qt::DisplayRole && formato != formatos_.constEnd() && !v.isNull())
        return FormataNumero(v.toDouble(), *formato);
    return v;
}

QVariant ModeloDataSet::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const QString coluna = dados_->colunas().value(secao);
    // A column without a title shows its own name.
    return titulos_.value(coluna.toLower(), coluna);
}

}  // namespace expedicao
