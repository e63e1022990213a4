#pragma once

// Releasing a load above its vehicle's capacity ("&Liberar Carga" of the load list, and the
// capacity check of the box road when the operator asks for it): an authorised user, verified by
// password, types the reason; the release row ties the load to its current weighing, and a
// divergence notice is queued for logistics. Without widgets: the dialogs are callbacks.

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace expedicao {

class LiberacaoCarga {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovo)
public:
    // What the justification dialog confirmed: the reason and the vehicle data it showed.
    struct Justificativa {
        QString motivo;
        QString placa;
        double taraKg = 0;
        double capacidadeCarga = 0;
        double carregadoCarga = 0;
        double restanteCarga = 0;
    };
    // The release row being inserted, as prepared before the dialog.
    struct Registro {
        qint64 idLogPermissaoCargaExp = 0;
        QString descricaoRomaneio;  // load number + " - Data Saída: " + departure date
        QString usuario;            // the verified user
        QDateTime dataLiberacao;    // the server's time
    };
    struct Janelas {
        // TF_Verifica_Senha: the verified user (upper case) when the pair connected.
        std::function<std::optional<QString>()> verificaSenha;
        // The justification dialog of the load with the prepared row: on "&Confirmar" it has
        // inserted the release row and returns what it confirmed; nothing when left.
        std::function<std::optional<Justificativa>(double sequencialRomaneio, const Registro&)>
            justificativa;
    };

    explicit LiberacaoCarga(Janelas janelas) : janelas_(std::move(janelas)) {}

    // The load (a master) or its master has a release for the master's current weighing.
    static bool PossuiLiberacao(double sequencialRomaneio);

    // liberacaoCargaMaxima: true when the load already has a release, or has just been given one
    // (password, the verified user's permission, the reason). After a new release the divergence
    // notice is queued when the sales parameters ask for one; a failure there is shown and never
    // undoes the release.
    bool Libera(double sequencialRomaneio);

    // The notice's body: the template with its markers replaced (every occurrence, any case).
    static QString CorpoDivergencia(const QString& modelo, const Justificativa& j);

private:
    void notificaDivergencia(double sequencialRomaneio, const Justificativa& j);

    Janelas janelas_;
};

}  // namespace expedicao
