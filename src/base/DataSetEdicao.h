#pragma once

// The editable data set the windows work on: the rows of one SELECT, a current row, an edit
// buffer, and changes cached until they are applied through the window's own INSERT, UPDATE and
// DELETE statements. Applying runs inside whatever transaction the caller holds; the cached
// changes stay until confirmarAplicacao(), so a rolled-back save can be applied again.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "base/U_VORTA.h"
#include "db/Query.h"

namespace expedicao {

class DataSetEdicao : public QObject {
    Q_OBJECT
public:
    using Estado = RegistroEdicao::Estado;

    explicit DataSetEdicao(QObject* parent = nullptr);

    // The statement and its parameters (bound by name on every open).
    void setAlias(const QString& alias) { alias_ = alias; }
    const QString& alias() const { return alias_; }
    QSqlDatabase conexao() const;
    void setSql(const QString& sql) { sql_ = sql; }
    // Plans its statement for the parameters of each opening (see db::Query::planejarACadaVez).
    void setPlanejarACadaAbertura(bool sim) { planejarACadaAbertura_ = sim; }
    const QString& sql() const { return sql_; }
    void setParametro(const QString& nome, const QVariant& valor);
    const QVariantMap& parametros() const { return parametros_; }
    // The column that identifies a row (locating a row again after a reopen, refreshing one row).
    void setChave(const QString& coluna) { chave_ = coluna; }
    const QString& chave() const { return chave_; }

    // The statements that write the cached changes back; the module's own texts, never input.
    // ":COLUNA" is the row's value of a column, ":OLD_COLUNA" its stored value (names match the
    // columns without regard to case); any other name is a parameter of the data set.
    void setComandos(const QString& insercao, const QString& alteracao, const QString& exclusao);

    void abrir();
    // The read abrir() runs with the parameters as they stand, to send ahead of it
    // (db::anteciparLeituras).
    db::LeituraAntecipada leituraDeAbertura() const;
    void fechar();
    // Reads the rows again and goes back to the row with the same key, when there is one.
    void reabrir();
    bool ativo() const { return estado_ != Estado::Fechado; }
    Estado estado() const;
    bool editando() const { return estado_ == Estado::Edicao || estado_ == Estado::Insercao; }

    const QStringList& colunas() const { return colunas_; }
    // The data set's own spelling of a column (matched without regard to case), if it has one.
    std::optional<QString> coluna(const QString& nome) const;
    int quantidade() const { return static_cast<int>(linhas_.size()); }
    int linhaAtual() const { return atual_; }
    bool irPara(int linha);
    // Moves to the row whose key column holds the value; false when there is none.
    bool localizar(const QVariant& valorChave);

    // The current row's value (the edit buffer while editing); null for an unknown column.
    QVariant valor(const QString& coluna) const;
    QVariant valor(int linha, int coluna) const;
    // The value as it is stored in the database (null for a row not yet applied).
    QVariant valorAntigo(const QString& coluna) const;
    // Only while editing or inserting.
    void setValor(const QString& coluna, const QVariant& valor);

    void inserir();
    void editar();
    // Moves the edit buffer into the row's cached change.
    void post();
    // Drops the edit buffer (a row being inserted goes away).
    void cancelar();
    // Removes the current row; the deletion is cached like the other changes.
    void excluir();

    bool atualizacoesPendentes() const;
    // What applying would do now, the record being edited counted as posted.
    struct Pendencias {
        bool insercoes = false;
        bool alteracoes = false;
        bool exclusoes = false;
    };
    Pendencias pendencias() const;
    // Runs the statements of every cached change, deletions first. A statement that touches no
    // row fails (the row was changed or removed by someone else). Throws on the first failure;
    // the cached changes stay as they are.
    void aplicar();
    // After a commit: the applied values become the stored values.
    void confirmarAplicacao();
    // Throws every cached change away and goes back to the stored values.
    void descartar();
    // Takes values read from the database as the current row's stored values, writing nothing.
    void definirArmazenados(const QVariantMap& valores);

    // The current record as RegistroAlterado sees it.
    RegistroEdicao registroEdicao() const;

    // The ":NOME" parameters a statement names, in order, without repeats.
    static QStringList nomesParametros(const QString& sql);

signals:
    // Rows, values, state or the current row changed.
    void alterado();

private:
    enum class Situacao { Inalterada, Modificada, Inserida };
    struct Linha {
        QVariantList valores;
        QVariantList antigos;
        Situacao situacao = Situacao::Inalterada;
        int posicao = 0;  // where a deleted row stood
    };
    int indice(const QString& coluna) const;
    void exigirAtivo() const;
    void executarComando(const QString& comando, const Linha& linha, const char* nomeComando);

    QString alias_;
    QString sql_;
    bool planejarACadaAbertura_ = false;
    QVariantMap parametros_;
    QString chave_;
    QString insercao_, alteracao_, exclusao_;

    QStringList colunas_;
    QList<Linha> linhas_;
    QList<Linha> excluidas_;
    QVariantList buffer_;
    int atual_ = -1;
    Estado estado_ = Estado::Fechado;
};

// The rows of a data set for a grid; titles per column, columns without a title are hidden by
// the caller as it likes.
class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDataSet(DataSetEdicao* dados, QObject* parent = nullptr);
    void setTitulo(const QString& coluna, const QString& titulo);
    // A numeric column shown with a display format ("#,##0.00", see FormataNumero), aligned right.
    void setFormato(const QString& coluna, const QString& formato);
    // A column the grid may edit. setData writes into the edit buffer of its row, putting the data
    // set in edit when it is browsing; it refuses (false) while another row is being edited. What
    // is posted and when is the caller's.
    void setEditavel(const QString& coluna);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor,
                 int papel = Qt::EditRole) override;

private:
    DataSetEdicao* dados_;
    QHash<QString, QString> titulos_;
    QHash<QString, QString> formatos_;
    QSet<QString> editaveis_;
    // While setData writes a value: the row changes in place instead of the whole grid being
    // reset, so the open editor and the current cell stay.
    int linhaEscrita_ = -1;
};

}  // namespace expedicao
