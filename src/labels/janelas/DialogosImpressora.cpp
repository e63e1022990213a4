/*
 * Lets the user choose the label printer port in two dialogs that share one editable combo box
 * builder and one stored setting. The first works live on the caller's string: each edit changes
 * it and emits a signal, and closing writes it to the file. The second touches nothing until it is
 * confirmed, reading the stored port when shown and writing it back only if it is not blank.
 */
#include "labels/janelas/DialogosImpressora.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "devices/PortaImpressora.h"

namespace expedicao {

namespace {

// The group box owns both the combo box and the layout set on it, so nothing here needs deleting
// by the caller.
QComboBox* listaPortas(const QStringList& portas, QGroupBox* grupo) {
    auto* cb = new QComboBox(grupo);
    cb->setObjectName(QStringLiteral("cbPorta"));
    cb->setEditable(true);
    // A typed name is the port; it is not added to the list.
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->addItems(portas);
    auto* layout = new QVBoxLayout(grupo);
    layout->addWidget(cb);
    return cb;
}

}  // namespace

// --- TF_ExpedicaoNovoDetalheImpressora --------------------------------------------------------

TF_ExpedicaoNovoDetalheImpressora::TF_ExpedicaoNovoDetalheImpressora(QString& porta,
                                                                     const QString& pasta,
                                                                     QWidget* parent)
    : TF_Single_Form(parent), porta_(porta), pasta_(pasta) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoDetalheImpressora"));
    setWindowTitle(tr("Impressora"));
    setModal(true);
    GrupoPorta = new QGroupBox(tr("Porta Impressora"), this);
    cbPorta = listaPortas({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                           QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                           QStringLiteral("COM2"), QStringLiteral("COM3")},
                          GrupoPorta);
    Corpo()->addWidget(GrupoPorta);
    // With an editable combo box this sets the text itself, so a port outside the list, such as a
    // network name, is shown too.
    cbPorta->setCurrentText(porta_);
    // Connected after the port is shown: showing it is not a change.
    connect(cbPorta, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        // Runs for each change of the text, half-typed names included, so receivers of the signal
        // must cope with incomplete or empty ports.
        porta_ = texto.trimmed();
        emit portaAlterada(porta_);
    });
    cbPorta->setFocus(Qt::OtherFocusReason);
}

void TF_ExpedicaoNovoDetalheImpressora::done(int resultado) {
    TF_Single_Form::done(resultado);
    // After closing (the close box, Esc or "&Sair"): a file that cannot be written is reported
    // through the guard, as done() is reached from Qt's event handlers too.
    executarProtegido(this, [this] { GravaPortaImpressoraIni(porta_, pasta_); });
}

// --- TF_PortaImpressao ------------------------------------------------------------------------

TF_PortaImpressao::TF_PortaImpressao(const QString& pasta, QWidget* parent)
    : TFilter(parent), pasta_(pasta) {
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    setModal(true);
    B_OK->setToolTip(tr("Confirma a Porta de Impressão"));
    GrupoPorta = new QGroupBox(tr("Porta"), this);
    cbPorta = listaPortas({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                           QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                           QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                           QStringLiteral("COM4")},
                          GrupoPorta);
    // Clears the first entry, which addItems() made current; FormShow puts the stored port in its
    // place.
    cbPorta->setCurrentText(QString());
    Corpo()->addWidget(GrupoPorta);
}

QString TF_PortaImpressao::Porta() const { return cbPorta->currentText().trimmed(); }

void TF_PortaImpressao::FormShow() {
    // Read at each showing, which also discards a text typed earlier and then cancelled.
    cbPorta->setCurrentText(LePortaImpressoraIni(pasta_));
    cbPorta->setFocus(Qt::OtherFocusReason);
}

void TF_PortaImpressao::B_OKClick() {
    // Porta() is trimmed, so a text of blanks only is refused as well. Returning without accept()
    // keeps the dialog open.
    if (Porta().isEmpty()) {
        interacao().mensagem(tr("A porta de impressão não foi selecionada!"), TipoMensagem::Erro);
        cbPorta->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stored before accept(): if the write throws, the dialog does not close as confirmed.
    GravaPortaImpressoraIni(Porta(), pasta_);
    accept();
}

}  // namespace expedicao
