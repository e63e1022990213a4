#pragma once

// The national sanitary certificates (CSN) of one load, edited in the header window's grid: rows
// of VORTA_VEN.ROMANEIO_CERTIFICADO, one column "CSN". Unlike the load header, which is saved by
// "&Grava", every change here is written at once, each in its own transaction.
//
// Inputs: the load (SEQUENCIAL_ROMANEIO). The grid edits the current row's
// CERTIFICADO_SANITARIO_NACIONAL through dados(); this class decides when a row is added,
// posted, abandoned or deleted, and writes it.
//
// Edge cases:
//  - a row whose certificate is empty (or blank) is never written: posting it abandons it (a new
//    row goes away, an existing row keeps its stored certificate);
//  - Enter on an empty new row keeps that row: it neither writes nor adds another;
//  - a write that fails (the database refuses, the row was removed meanwhile) throws after putting
//    the operator's text back in edit on the same row, so nothing typed is lost;
//  - deleting a new row that was never written only drops it; deleting with no row at all is
//    refused (false) and the window warns;
//  - after the load is saved, a row still being edited is posted (and written) or, when empty,
//    abandoned.

#include <QObject>
#include <QString>
#include <QVariant>

namespace expedicao {

class DataSetEdicao;

class CertificadosRomaneio : public QObject {
    Q_OBJECT
public:
    explicit CertificadosRomaneio(QObject* parent = nullptr);

    // The rows (the grid's model reads and edits these).
    DataSetEdicao* dados() const { return dados_; }
    static QString coluna() { return QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"); }

    // Reads the load's certificates, by id.
    void abrir(const QVariant& romaneio);

    // "&Adiciona", Insert, and Enter on the grid's last column: posts the row being edited, then
    // appends a new row (its id from VORTA_VEN.SQ_ROMANEIO_CERTIFICADO, the load's
    // SEQUENCIAL_ROMANEIO) as the current row, in insertion. A new empty row already current is
    // kept. False, with the editor's message, when the session may not change records.
    bool adicionar();
    // Leaving the cell or the grid: posts the row being edited (or abandons it, when empty). A
    // session that may not change records gets the editor's message and the edit is dropped.
    void postar();
    // "&Exclui", Ctrl+Del: deletes the current row at once; none to delete, or refused (the
    // editor's message shown) when the session may not change records.
    enum class Exclusao { Excluida, SemRegistro, Recusada };
    Exclusao excluir();
    // The longest certificate the column takes.
    int tamanho() const;
    // After the load is saved.
    void aoGravarRomaneio() { postar(); }

private:
    bool linhaVazia() const;
    // False, with the message, when the session's permissions forbid changing records.
    bool alteracaoPermitida() const;
    void gravar();

    DataSetEdicao* dados_;
    QVariant romaneio_;
};

}  // namespace expedicao
