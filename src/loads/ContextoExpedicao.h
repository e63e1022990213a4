#pragma once

#include <QString>
#include <QVariant>

namespace expedicao {

// What the load list holds for the windows it opens: the current load, the sales parameters of
// its company, the station's scale parameters, the company row and the settings read when the
// list was shown. The detail window keeps a pointer to it and reads it at the moment of use, so
// it always sees what the list holds then. Column names are the module's own constants; a
// missing row or column gives a null value.
class ContextoExpedicao {
public:
    virtual ~ContextoExpedicao() = default;

    // Current row of the load list (`Q_Romaneio`), e.g. "SEQUENCIAL_ROMANEIO".
    virtual QVariant romaneio(const QString& coluna) const = 0;
    // Sales parameters of the list's company (`Q_Parametros`).
    virtual QVariant parametroVenda(const QString& coluna) const = 0;
    // The station's scale parameters (`Q_ParametroBalanca`).
    virtual QVariant parametroBalanca(const QString& coluna) const = 0;
    // The list's current company (`Q_Empresa`).
    virtual QVariant empresa(const QString& coluna) const = 0;
    // Settings read when the list was shown: "arquivo_balanca", "porta_impressora",
    // "versao_controle_estoque", and the others the list names.
    virtual QVariant configuracao(const QString& nome) const = 0;
};

}  // namespace expedicao
