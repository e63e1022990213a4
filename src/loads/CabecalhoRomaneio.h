#pragma once

// What the load header window (TF_ExpedicaoNovoRomaneioDetalhe, where a load is closed) decides,
// without widgets: the start-up steps that read the company's settings and the load, the leave
// step of every lookup field, and the save. The window shows what estado() says after each step
// and puts the focus back on a field whose leave step returned false.
//
// Inputs: the load record being edited (the current row of the load list's Q_Romaneio; its
// update statement writes the header back) and the user who approved the closing (`usuario`;
// the database user when empty). The company is the load's CODIGO_EMPRESA.
//
// Every message is shown through interacao(); every value read or compared is bound, the
// statements are constants. The leave steps write only into the edit buffer of the record and
// only while it is being edited; nothing reaches the database before Gravar().
//
// Edge cases:
//  - a leave step that fails leaves the value the operator typed (the weighing's "not found" and
//    the vehicle's failures excepted where noted) and returns false;
//  - the weighing's ValidaPesagem failure is only a warning: the save does not check it again;
//  - a user without hook or pallet permission sees the field locked, but the stored value is kept
//    and written back as it was;
//  - the freight-mode list offers 0, 1, 2 and 9 only, unless the layout version's first digit
//    is above 3 ("4.00": every mode); an empty version is "3.10".

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "loads/VerificacoesRomaneio.h"

namespace expedicao {

class DataSetEdicao;

class CabecalhoRomaneio {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovoRomaneioDetalhe)
public:
    // What the window shows, locks and how it masks its fields.
    struct Estado {
        bool containerVisivel = false;     // NUMERO_CONTAINER, NUMERO_LACRE_AGENCIA
        bool lacresNavioVisiveis = false;  // LACRE_NAVIO, LACRE_INSPECAO (container, country 5860)
        bool csnVisivel = false;           // the certificate page and CARREGAMENTO
        bool seloFiscalVisivel = false;    // SELO_FISCAL_NUMERO/_SERIE/_DIGITO
        bool pedidoCTeVisivel = false;     // ID_CTE_PEDIDO and its search button
        bool placaEditavel = true;         // PLACA_VEICULO
        bool ufEditavel = true;            // UF_PLACA
        bool pesagemEditavel = true;       // ID_PESAGEM and its search button
        bool ganchoEditavel = false;       // QUANTIDADE_GANCHO
        bool palletEditavel = false;       // QUANTIDADE_PALLET
        bool mascaraPlaca = true;          // the three plate fields take the national plate mask
        QString mascaraContainer;          // Qt input mask of NUMERO_CONTAINER; empty: none
        bool containerSalvaLiterais = true;  // the mask's literals are part of the saved number
        // The most characters each text column of the load takes (upper-case column names).
        QHash<QString, int> tamanhos;
    };

    // An input mask of the legacy notation ("LLLL 000000-0;1;_": L letter, l optional letter, A
    // letter or digit, a optional, C any character, c optional, 0 digit, 9 optional digit, #
    // optional digit or sign, > < and <> the case, \ the next character literal, _ a blank
    // literal, ! dropped; then whether the literals are saved, "0" not, and the blank character)
    // as Qt's input mask, with the save field apart. Every other character is a literal, escaped
    // where Qt gives it a meaning. Empty gives empty.
    struct MascaraEntrada {
        QString qt;
        bool salvaLiterais = true;
    };
    static MascaraEntrada TraduzMascara(const QString& legada);
    // The characters typed into a masked field, without its literals and blanks: `exibido` is the
    // field's display text (one character per mask position), `mascaraQt` its Qt input mask.
    static QString SemLiterais(const QString& exibido, const QString& mascaraQt);
    // The longest text each character column of a table takes ("schema.table"), by upper-case
    // column name.
    static QHash<QString, int> TamanhosTexto(const QString& tabela);

    struct ModalidadeFrete {
        int codigo = 0;
        QString texto;  // code + " - " + the first 120 characters of the description
    };

    CabecalhoRomaneio(DataSetEdicao& romaneio, const QString& usuario);

    // The start-up steps of the window that decide something, in order: containers (the first
    // container number of the load's orders copied into the load), freight "E" and transport
    // "TE" with the company's default carrier when editing, the container mask, the plate mask
    // (none for a company outside Brazil or a load with a foreign customer), CSN control and the
    // layout version, the weighing lock (the weighing's plate when the load has none), the
    // carrier's leave step, the tax stamp, the weighing lock of SOLICITA_PLACA_EXPEDICAO, the
    // approver's hook and pallet permissions, the UF and freight-mode lists (the first mode taken
    // when the load has none).
    void Iniciar();

    const Estado& estado() const { return estado_; }
    const QString& usuario() const { return usuario_; }
    const QString& versaoXmlNFE() const { return versaoXmlNFE_; }
    // An empty entry, then every UF of vorta_mat.estado other than '.', in order.
    const QStringList& ufs() const { return ufs_; }
    const QList<ModalidadeFrete>& modalidadesFrete() const { return modalidades_; }
    // The freight modes offered for a layout version (an empty one counts as "3.10").
    static QList<ModalidadeFrete> ModalidadesFrete(const QString& versaoXmlNFE);

    // --- leave steps: false keeps the focus in the field -------------------------------------

    // Carrier: its name; the CT-e fields shown only for a carrier that issues one; an inactive
    // entity is an error. Empty or not found: name and CT-e order cleared, CT-e fields hidden.
    bool SaiTransportadora();
    // Driver, deliverer 1 (1) and 2 (2): the name (null when not found); an inactive entity of a
    // found employee is an error.
    bool SaiMotorista();
    bool SaiEntregador(int qual);
    // The seal fields: the name of deliverer 1 read again.
    bool SaiLacre();
    // Delivery sector: its description (null when not found).
    bool SaiSetorEntrega();
    // Weighing: none unlocks plate and UF. ValidaPesagem's messages as one warning (the value
    // stays). Otherwise the weighing's plate and UF (not cancelled); none: a warning and the
    // weighing cleared. The plate stays editable only while empty, the UF is locked when the
    // weighing gave one.
    bool SaiPesagem();
    // Vehicle: its description and plate (not found or inactive: a warning); blank clears both.
    // With a vehicle and no driver: the vehicle's configured driver (and, when the load has no
    // plate, the plate and UF of that configuration); no configured driver: the vehicle's own
    // plate (when the load has none) and the driver cleared.
    bool SaiVeiculo();
    // CT-e order (only when set): VerificacoesRomaneio::VerificaPedidoCTe.
    bool SaiPedidoCTe();

    // --- dates and the seal time, as typed ------------------------------------------------------

    // DATA or DATA_SAIDA from its text (dd/MM/yyyy): a real date is stored, an empty text (only
    // separators and blanks) clears the column; any other text is kept as typed, the column left
    // alone, and the save refused until it is mended. False for such a text.
    bool DefineData(const QString& coluna, const QString& texto);
    // HORARIO_LACRE from its text (hh:mm), on the departure day, else today; as DefineData.
    bool DefineHorarioLacre(const QString& texto);
    // The text of a column that holds no real date or time (what the window shows instead of the
    // stored value); null when the column's text is valid.
    QString TextoInvalido(const QString& coluna) const { return invalidos_.value(coluna); }
    // The first column whose text is not a real date or time (DATA, DATA_SAIDA, HORARIO_LACRE);
    // empty when none.
    QString ColunaInvalida() const;
    // Shows "Data inválida: ..." or "Horário inválido: ..." for the first such text; false then.
    bool ValidarTextos();
    // Forgets the texts that were no date or time: the edit they were typed into was cancelled.
    void DescartaTextos() { invalidos_.clear(); }

    // --- the save ------------------------------------------------------------------------------

    // The validation of the load record (ValidacaoRomaneio) with what the window shows; the
    // failure's field, after its message, or nothing when the record may be saved.
    std::optional<CampoRomaneio> Validar();
    // The commit step, inside the save's transaction: the shipment webhook ("I").
    void PassoCommit();
    // The whole save: ValidarTextos(), Validar(); post; in one transaction the write-back through
    // the record's update statement and PassoCommit(); commit. A refusal of the validation leaves
    // the record in edit; any error rolls back, shows the error and leaves the record in edit with
    // the operator's data. True when saved.
    bool Gravar();

private:
    QVariant valor(const char* coluna) const;
    void define(const char* coluna, const QVariant& v);
    QVariant parametro(const char* coluna) const;
    bool saiFuncionario(const char* codigo, const char* nome, VerificacoesRomaneio::Papel papel);
    void falha(const FalhaRomaneio& f);

    DataSetEdicao& romaneio_;
    QString usuario_;
    QString versaoXmlNFE_ = QStringLiteral("3.10");
    Estado estado_;
    QStringList ufs_;
    QList<ModalidadeFrete> modalidades_;
    QHash<QString, QString> invalidos_;  // column: the text that is no date or time
};

}  // namespace expedicao
