#pragma once

// The checks of a load's header that both the save of the load record (ValidacaoRomaneio) and
// the leave steps of the header window's lookup fields run: the carrier's, driver's and
// deliverers' entity active, the CT-e order usable by the load, the vehicle registered and active.
// Each check reads and returns its failure (text and kind, and the field it concerns) or nothing;
// none shows a message or writes: the caller shows the failure through the interaction and, on a
// leave step, keeps the focus in the field. Every value is bound; the statements are constants.

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <optional>

#include "base/Interacao.h"

namespace expedicao {

// The header field a failure concerns, so that the window can put the focus on it.
enum class CampoRomaneio {
    Placa,
    Lacre,
    Transportadora,
    UfPlaca,
    MarcaVeiculo,
    QuantidadeGancho,
    PedidoCTe,
    Pesagem,
    Motorista,
    Entregador,
    Entregador2,
    Veiculo,
};

struct FalhaRomaneio {
    QString texto;
    TipoMensagem tipo = TipoMensagem::Erro;
    CampoRomaneio campo = CampoRomaneio::Lacre;
};

class VerificacoesRomaneio {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovoRomaneioDetalhe)
public:
    // Whose entity is checked: the carrier (entity of vorta_ven.transportadora by
    // sequencial_transportadora) or an employee (entity of vorta_rh.funcionario by
    // codigo_funcionario).
    enum class Papel { Transportadora, Motorista, Entregador1, Entregador2 };
    // Where the check runs. Only the driver's text differs: the save of the load record says
    // "Mototrista", the driver field's leave step "Motorista" (both texts are kept as they are).
    enum class Ocasiao { SaidaDoCampo, Gravacao };

    // The entity of the carrier or employee with this code is not active (EntidadeAtiva = 0, also
    // when the row has no entity or its entity is not registered): the role's message (error).
    // A null, blank or 0 code, or one that is no carrier or employee, passes: the leave step
    // clears the name of a code it does not find, and the save checks only a named one.
    static std::optional<FalhaRomaneio> VerificaEntidadeAtiva(Papel papel, const QVariant& codigo,
                                                              Ocasiao ocasiao);

    // TransportadoraGeraCTe: the carrier is registered and no company of the group has its CNPJ
    // (digits compared, vorta.so_numero), so its freight needs a transport document of its own.
    static bool TransportadoraGeraCTe(const QVariant& sequencialTransportadora);

    // The CT-e order given to a load (its carrier, and its number so that the load's own freight
    // is not taken from the balance it is judged by), in this order: not registered (its emitter
    // is no carrier either), issued by another carrier than the load's, closed ('F'), cancelled
    // ('C'), balance (vorta_fis.pkg_cte_pedido_saldo_pedido_cte) not above 0. Nothing for a null
    // or blank order. When the emitter's entity has several carriers, the load's one is taken.
    static std::optional<FalhaRomaneio> VerificaPedidoCTe(const QVariant& idCtePedido,
                                                          const QVariant& sequencialTransportadora,
                                                          const QVariant& sequencialRomaneio);

    // What the vehicle check read of vorta_fro.equipamento.
    struct Veiculo {
        QString descricao;  // the first 30 characters of vorta_fro.descricao_equipamento
        QString numeroPlaca;
    };
    // The vehicle with this code (bound as an integer): not registered (also a code that is not
    // a whole number), or not active (ativo_inativo <> 'A'): warnings. Nothing for a null or
    // blank code. When it passes with a code, `lido` (when given) gets what was read.
    static std::optional<FalhaRomaneio> VerificaVeiculo(const QVariant& codigoVeiculo,
                                                        Veiculo* lido = nullptr);

    // Null, or a text that is empty once trimmed.
    static bool vazio(const QVariant& valor);
    // A code typed into a field as the statements bind it: a whole number (also "12.0"), or
    // nothing for a blank value or one that is not a whole number.
    static std::optional<qlonglong> codigoInteiro(const QVariant& valor);
};

}  // namespace expedicao
