/*
 * Holds one load's certificate rows in an editable dataset and writes each change in a transaction
 * of its own. abrir comes first, because it stores the load key that adicionar puts into new rows.
 * Edits stay in the dataset until postar cancels them or passes them to gravar. Writing and
 * deleting share one sequence: change the dataset, apply inside a transaction, commit, then
 * confirm; an exception on the way discards the pending change and goes on to the caller.
 */
#include "loads/CertificadosRomaneio.h"

#include <QCoreApplication>

#include "base/DataSetEdicao.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"
#include "loads/CabecalhoRomaneio.h"

namespace expedicao {

namespace {
const QString kId = QStringLiteral("ID_ROMANEIO_CERTIFICADO");
const QString kRomaneio = QStringLiteral("SEQUENCIAL_ROMANEIO");
}  // namespace

CertificadosRomaneio::CertificadosRomaneio(QObject* parent)
    : QObject(parent), dados_(new DataSetEdicao(this)) {
    dados_->setAlias(QString::fromLatin1(db::kDataBase));
    // :ROMANEIO the load.
    dados_->setSql(QStringLiteral(
        "SELECT id_romaneio_certificado, sequencial_romaneio, certificado_sanitario_nacional\n"
        "  FROM vorta_ven.romaneio_certificado WHERE sequencial_romaneio = :ROMANEIO\n"
        " ORDER BY id_romaneio_certificado"));
    dados_->setChave(kId);
    // The UPDATE sets only the certificate text, so a row keeps the id and load it was inserted
    // with.
    dados_->setComandos(
        QStringLiteral("INSERT INTO vorta_ven.romaneio_certificado (id_romaneio_certificado,\n"
                       "       sequencial_romaneio, certificado_sanitario_nacional)\n"
                       "VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO,\n"
                       "        :CERTIFICADO_SANITARIO_NACIONAL)"),
        QStringLiteral("UPDATE vorta_ven.romaneio_certificado\n"
                       "   SET certificado_sanitario_nacional = :CERTIFICADO_SANITARIO_NACIONAL\n"
                       " WHERE id_romaneio_certificado = :OLD_ID_ROMANEIO_CERTIFICADO"),
        QStringLiteral("DELETE FROM vorta_ven.romaneio_certificado\n"
                       " WHERE id_romaneio_certificado = :OLD_ID_ROMANEIO_CERTIFICADO\n"
                       "   AND sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO"));
}

void CertificadosRomaneio::abrir(const QVariant& romaneio) {
    romaneio_ = romaneio;
    dados_->setParametro(QStringLiteral("ROMANEIO"), romaneio);
    dados_->abrir();
}

bool CertificadosRomaneio::linhaVazia() const {
    // Trimming serves this test only: a text of three spaces counts as empty, but the value itself
    // is not changed here.
    return dados_->valor(coluna()).toString().trimmed().isEmpty();
}

bool CertificadosRomaneio::alteracaoPermitida() const {
    // The certificates are part of the load being edited: a session that may not change records
    // (the header window read-only) writes none of them.
    db::Query q(QString::fromLatin1(db::kDataBase),
                QStringLiteral("SELECT coalesce(vorta.pkg_vorta_get_no_update(), 0)"));
    // Only a result of exactly 1 forbids the change; a null becomes 0 in the SQL and lets it
    // through.
    if (!q.exec().next() || q.value(0).toDouble() != 1) return true;
    interacao().mensagem(
        QCoreApplication::translate("expedicao::TF_EditorRegistro",
                                    "Usuário sem permissão para alterar registros."),
        TipoMensagem::Aviso);
    return false;
}

int CertificadosRomaneio::tamanho() const {
    return CabecalhoRomaneio::TamanhosTexto(QStringLiteral("vorta_ven.romaneio_certificado"))
        .value(coluna().toUpper());
}

bool CertificadosRomaneio::adicionar() {
    if (!alteracaoPermitida()) return false;
    // Tested before postar, which would cancel the blank row and lead to a new id being drawn for
    // its replacement.
    if (dados_->estado() == DataSetEdicao::Estado::Insercao && linhaVazia()) return true;
    // When this write fails the exception leaves adicionar here, so no new row covers the text put
    // back in edit.
    postar();
    // The id is taken before the row exists: a failing sequence leaves no half-made row.
    const qint64 id = ProximoSequencial(QStringLiteral("VORTA_VEN.SQ_ROMANEIO_CERTIFICADO"));
    dados_->inserir();
    dados_->setValor(kId, id);
    dados_->setValor(kRomaneio, romaneio_);
    return true;
}

void CertificadosRomaneio::postar() {
    if (!dados_->editando()) return;
    // Blank comes before permission: dropping an empty row writes nothing and needs no message.
    if (linhaVazia()) {
        dados_->cancelar();
        return;
    }
    // The grid can start editing an existing row without passing through adicionar, so the
    // permission is checked here too.
    if (!alteracaoPermitida()) {
        dados_->cancelar();
        return;
    }
    gravar();
}

CertificadosRomaneio::Exclusao CertificadosRomaneio::excluir() {
    if (!alteracaoPermitida()) return Exclusao::Recusada;
    // A row still in insertion is not in the database, so cancelling it is enough and no
    // transaction is opened.
    if (dados_->estado() == DataSetEdicao::Estado::Insercao) {
        dados_->cancelar();
        return Exclusao::Excluida;
    }
    if (dados_->editando()) dados_->cancelar();
    if (dados_->linhaAtual() < 0) return Exclusao::SemRegistro;
    dados_->excluir();
    try {
        db::Transaction t(dados_->conexao());
        dados_->aplicar();
        t.commit();
    } catch (...) {
        dados_->descartar();
        throw;
    }
    dados_->confirmarAplicacao();
    return Exclusao::Excluida;
}

void CertificadosRomaneio::gravar() {
    // State, position, id and text are read before post, because the catch block needs them to
    // rebuild the edit.
    const bool insercao = dados_->estado() == DataSetEdicao::Estado::Insercao;
    const int linha = dados_->linhaAtual();
    const QVariant id = dados_->valor(kId);
    const QVariant texto = dados_->valor(coluna());
    dados_->post();
    try {
        db::Transaction t(dados_->conexao());
        dados_->aplicar();
        t.commit();
    } catch (...) {
        // The operator's text goes back into edit on the same row, to be mended and posted again.
        dados_->descartar();
        if (insercao) {
            dados_->inserir();
            // The id already drawn is used again: a row that failed with 57 returns with 57.
            dados_->setValor(kId, id);
            dados_->setValor(kRomaneio, romaneio_);
        } else {
            dados_->irPara(linha);
            dados_->editar();
        }
        dados_->setValor(coluna(), texto);
        throw;
    }
    // Confirmed only after the commit; until then descartar must still be able to take the change
    // back.
    dados_->confirmarAplicacao();
}

}  // namespace expedicao
