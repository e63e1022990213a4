#pragma once

// The two dialogs that choose the station's label printer port. Both offer the reserved port
// names in an editable list, so that a network printer ("host:port") or a device path can be
// typed, and both keep the choice where the load list reads it at start-up: key "PORT" of section
// "F_ExpedicaoNovo" of "PORT.INI" in the module's work folder (devices/PortaImpressora.h).

#include <QString>

#include "framework/BaseWindows.h"

class QComboBox;
class QGroupBox;

namespace expedicao {

// "Impressora", opened from the detail window: shows the port the station prints to, changes it
// at every edit of the list (the caller's port and portaAlterada), and stores it when it closes,
// however it closes. A blank port is stored as none, so that the station's parameters decide at
// the next start.
class TF_ExpedicaoNovoDetalheImpressora : public TF_Single_Form {
    Q_OBJECT
public:
    // `porta` is the load list's port, which must outlive the dialog; `pasta` the folder of
    // PORT.INI (empty: the module's work folder).
    explicit TF_ExpedicaoNovoDetalheImpressora(QString& porta, const QString& pasta = {},
                                               QWidget* parent = nullptr);

    QGroupBox* GrupoPorta = nullptr;
    QComboBox* cbPorta = nullptr;

    void done(int resultado) override;

signals:
    void portaAlterada(const QString& porta);

private:
    QString& porta_;
    QString pasta_;
};

// "Porta Impressão": "&OK" stores the chosen port and closes with OK; an empty choice is refused
// ("A porta de impressão não foi selecionada!") and nothing is stored. "&Cancela" closes and
// stores nothing. Each time it is shown, it shows the stored port.
class TF_PortaImpressao : public TFilter {
    Q_OBJECT
public:
    // `pasta`: the folder of PORT.INI (empty: the module's work folder).
    explicit TF_PortaImpressao(const QString& pasta = {}, QWidget* parent = nullptr);

    QGroupBox* GrupoPorta = nullptr;
    QComboBox* cbPorta = nullptr;

    // The port chosen (trimmed).
    QString Porta() const;

protected:
    void FormShow() override;
    void B_OKClick() override;

private:
    QString pasta_;
};

}  // namespace expedicao
