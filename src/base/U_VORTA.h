#pragma once

// Common routines: the small database questions every window asks, and a few text helpers.
// Every routine runs its statements on the alias "Data_Base" unless it says otherwise.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace expedicao {

enum class TRecursoIntegracaoProtheus {
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO,
};
// The member's name ("riROMANEIOEXPEDICAO").
QString nomeRecurso(TRecursoIntegracaoProtheus r);

enum class TLogEtiquetaProcesso { EXPEDICAO, RECEPCAO, DEVOLUCAO };
QString nomeProcesso(TLogEtiquetaProcesso p);

QDateTime DataHoraServidor();
QString UsuarioAtual();
// Whether the employee row of a verified user allows an override: closing a shipment item
// (ENCERRAR_ITEM_EXPEDICAO = 1, encerraItem) or releasing a load (LIBERAR_EXPEDICAO = 1). False
// without a row.
bool UsuarioLiberado(const QString& usuario, bool encerraItem);
int EmpresaAtual();
QString NomeEmpresa(double codigoEmpresa);
// The current company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();

// SELECT coluna FROM tabela WHERE colunaChave = :1 [AND (condicao)]. Table, column and condition
// are the module's own texts, never user input; the key value is bound as text.
// Returns false (and a null result) when there is no row.
bool BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                const QVariant& valorChave, QVariant& resultado, const QString& condicao = {});
// One column (the module's own text) of the employee row of a user, found by its trimmed name
// (vorta_rh.funcionario.username); null without a row.
QVariant ValorFuncionario(const QString& coluna, const QString& usuario);
// The value of one column of the single-row global settings table; null when the table is empty.
QVariant ValorConfiguracao(const QString& coluna);
// The next value of a sequence; any failure raises "Sequence <nome> não existe!".
qint64 ProximoSequencial(const QString& nomeSequencia);

// Every occurrence replaced, left to right, never rescanning replaced text (case-sensitive).
QString SubstituiTexto(const QString& texto, const QString& procura, const QString& troca);
// SubstituiTexto applied to every line of a statement's text.
QString SubstituiNoSQL(const QString& sql, const QString& procura, const QString& troca);

// One record of an edited dataset, as far as RegistroAlterado needs to see it.
struct CampoRegistro {
    QVariant antigo;
    QVariant novo;
    bool blob = false;
    bool blobModificado = false;
};
struct RegistroEdicao {
    enum class Estado { Fechado, Vazio, Navegacao, Edicao, Insercao };
    Estado estado = Estado::Fechado;
    QVector<CampoRegistro> campos;
};
bool RegistroAlterado(const RegistroEdicao* registro);

void LimpaClausulaIn(int chave);
// Stores one value under a key of the IN-list table; the column follows the value's type.
// Unsupported types raise "Tipo de dado inválido!" before touching the database.
void InsereClausulaIn(int chave, const QVariant& valor);

QString NomeEstacao();
QString PastaTemporaria();
void RegistraUsoLayout(const QString& alias, double idLayout);

// Validates a truck weighing for a load; returns the messages, empty when it may be used.
QString ValidaPesagem(double sequencialRomaneio, double idPesagem, QString& erro);
int EntidadeAtiva(double idEntidade);
bool PossuiIntegracaoProtheus();
bool ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus recurso, const QString& chave,
                              int operacao, const QString& extra = {});
// The same call, showing nothing: the failure's text, nothing when the call succeeded.
std::optional<QString> ChamaRecursoIntegracao(TRecursoIntegracaoProtheus recurso,
                                              const QString& chave, int operacao,
                                              const QString& extra = {});
bool RecursoIntegracaoCadastrado(const QString& nomeApi, const QString& nomeRecurso);
void RegistraLeituraEtiqueta(const QString& chave, const QString& codigoBarras,
                             const QString& terminal, TLogEtiquetaProcesso processo);
// Reads and deletes the connection parameters the host left for this database session.
void LerParametrosSessao(QString& parametros);
QString HexParaTexto(const QString& hex);
// A database error worded for the operator (vorta.pkg_erro_mensagem_erro); the text itself when
// the database cannot word it (it may be the very thing that failed) or words it as empty.
QString TextoErroBanco(const QString& mensagem);

namespace detalhe {
// The station-name decision, apart from where its inputs come from.
QString escolherNomeEstacao(const QByteArray& clientName, const QString& nomeComputador);
// True when the text is a (possibly schema-qualified) routine or object name and nothing else.
bool identificadorQualificado(const QString& nome);
}  // namespace detalhe

}  // namespace expedicao
