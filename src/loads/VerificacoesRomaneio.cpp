/*
 * Decides whether the carrier, people, CT-e order and vehicle named on a load can be used, each by
 * reading the database once. Codes first go through codigoInteiro, so the statements are given
 * integers or null, not raw text. A check returns its failure at the first rule broken and
 * std::nullopt otherwise, so an empty result covers both a value that passed and a value that was
 * not there to check. No state is kept between calls.
 */
#include "loads/VerificacoesRomaneio.h"

#include "base/U_VORTA.h"
#include "db/Query.h"

namespace expedicao {

using db::kDataBase;
using db::Query;

// Tries the text as an integer first and as a real second: "12" returns at once, "12.0" fails
// toLongLong but equals its truncated value 12, and "12.5" truncates to 12, differs and gives
// nothing. QString converts in the C locale, so "12,0" gives nothing too.
std::optional<qlonglong> VerificacoesRomaneio::codigoInteiro(const QVariant& valor) {
    if (VerificacoesRomaneio::vazio(valor)) return std::nullopt;
    bool ok = false;
    const QString texto = valor.toString().trimmed();
    const qlonglong inteiro = texto.toLongLong(&ok);
    if (ok) return inteiro;
    const double real = texto.toDouble(&ok);
    if (ok && real == static_cast<double>(static_cast<qlonglong>(real)))
        return static_cast<qlonglong>(real);
    return std::nullopt;
}

// A 0 is not blank here, which is why VerificaEntidadeAtiva tests for 0 on its own.
bool VerificacoesRomaneio::vazio(const QVariant& valor) {
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

std::optional<FalhaRomaneio> VerificacoesRomaneio::VerificaEntidadeAtiva(Papel papel,
                                                                         const QVariant& codigo,
                                                                         Ocasiao ocasiao) {
    const std::optional<qlonglong> numero = codigoInteiro(codigo);
    // Besides null, blank and 0, a code that is not a whole number, such as "7.5", also ends here
    // as passed, without a query.
    if (!numero || *numero == 0) return std::nullopt;
    const QString sql = papel == Papel::Transportadora
                            ? QStringLiteral(
                                  "select id_entidade from vorta_ven.transportadora\n"
                                  " where sequencial_transportadora = :CODIGO")
                            : QStringLiteral(
                                  "select id_entidade from vorta_rh.funcionario\n"
                                  " where codigo_funcionario = :CODIGO");
    Query q(kDataBase, sql);
    q.bind(QStringLiteral("CODIGO"), *numero);
    // No row means an unknown code, which passes here, whereas VerificaVeiculo reports an unknown
    // code as a failure.
    if (!q.exec().next()) return std::nullopt;
    // An employee or carrier without an entity has no active one (EntidadeAtiva of 0).
    if (EntidadeAtiva(q.value(0).toDouble()) != 0) return std::nullopt;

    // Reached only with an inactive entity. There is no default: a new Papel needs a case of its
    // own, or its inactive entities would pass through the final return.
    switch (papel) {
        case Papel::Transportadora:
            return FalhaRomaneio{tr("Atenção! Essa Transportadora encontra-se inativada no "
                                    "Sistema. Verificar o Cadastro de Entidades! "),
                                 TipoMensagem::Erro, CampoRomaneio::Transportadora};
        case Papel::Motorista:
            return FalhaRomaneio{
                ocasiao == Ocasiao::Gravacao
                    ? tr("Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o "
                         "Cadastro de Entidades! ")
                    : tr("Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o "
                         "Cadastro de Entidades! "),
                TipoMensagem::Erro, CampoRomaneio::Motorista};
        case Papel::Entregador1:
            return FalhaRomaneio{tr("Atenção! Esse Entregador 1 encontra-se inativada no "
                                    "Sistema. Verificar o Cadastro de Entidades! "),
                                 TipoMensagem::Erro, CampoRomaneio::Entregador};
        case Papel::Entregador2:
            return FalhaRomaneio{tr("Atenção! Esse Entregador 2 encontra-se inativada no "
                                    "Sistema. Verificar o Cadastro de Entidades! "),
                                 TipoMensagem::Erro, CampoRomaneio::Entregador2};
    }
    return std::nullopt;
}

bool VerificacoesRomaneio::TransportadoraGeraCTe(const QVariant& sequencialTransportadora) {
    const std::optional<qlonglong> codigo = codigoInteiro(sequencialTransportadora);
    if (!codigo) return false;
    Query q(kDataBase, QStringLiteral("select 1\n"
                                      "  from vorta_ven.transportadora t\n"
                                      " where t.sequencial_transportadora = :TRANSPORTADORA\n"
                                      "   and not exists (select 1 from vorta_fis.empresa e\n"
                                      "                    where vorta.so_numero(e.cgc) = "
                                      "vorta.so_numero(t.cgc))"));
    q.bind(QStringLiteral("TRANSPORTADORA"), *codigo);
    // The row itself is the answer: an unregistered carrier returns none and so counts as not
    // issuing, the same as one whose digits match a group company.
    return q.exec().next();
}

std::optional<FalhaRomaneio> VerificacoesRomaneio::VerificaPedidoCTe(
    const QVariant& idCtePedido, const QVariant& sequencialTransportadora,
    const QVariant& sequencialRomaneio) {
    if (vazio(idCtePedido)) return std::nullopt;
    // Each failure of this check carries PedidoCTe, the field by which the window knows to put the
    // focus on the order.
    const auto falha = [](const QString& texto, TipoMensagem tipo) {
        return FalhaRomaneio{texto, tipo, CampoRomaneio::PedidoCTe};
    };
    const std::optional<qlonglong> pedido = codigoInteiro(idCtePedido);
    // A non-blank order that is not a whole number can match no id, so it gets the same answer as
    // one not found, without a query.
    if (!pedido) return falha(tr("Atenção! Pedido CT-e não cadastrado."), TipoMensagem::Informacao);

    const std::optional<qlonglong> transportadora = codigoInteiro(sequencialTransportadora);
    // The join can return a row for each carrier of the emitting entity. The sort puts the load's
    // own carrier first: with carriers 5 and 9 and a load of carrier 9, row 9 is kept, whereas by
    // number alone 5 would be read and the order refused. A null carrier makes the comparison
    // null, leaving the lowest number first.
    Query q(kDataBase,
            QStringLiteral(
                "select cp.situacao, t.sequencial_transportadora,\n"
                "       vorta_fis.pkg_cte_pedido_saldo_pedido_cte(cp.id_cte_pedido, :ROMANEIO) "
                "saldo\n"
                "  from vorta_fis.cte_pedido cp\n"
                "  join vorta_ven.transportadora t on cp.id_emitente = t.id_entidade\n"
                " where cp.id_cte_pedido = :ID_CTE_PEDIDO\n"
                " order by (t.sequencial_transportadora = :TRANSPORTADORA) desc nulls last,\n"
                "          t.sequencial_transportadora\n"
                " limit 1"));
    q.bind(QStringLiteral("ID_CTE_PEDIDO"), *pedido);
    q.bind(QStringLiteral("TRANSPORTADORA"),
           transportadora ? QVariant(*transportadora) : QVariant());
    const std::optional<qlonglong> romaneio = codigoInteiro(sequencialRomaneio);
    q.bind(QStringLiteral("ROMANEIO"), romaneio ? QVariant(*romaneio) : QVariant());
    if (!q.exec().next())
        return falha(tr("Atenção! Pedido CT-e não cadastrado."), TipoMensagem::Informacao);

    // A load without a usable carrier fails here as well. This test stands before the situation
    // and the balance, so a closed order of another carrier is reported as another carrier's, not
    // as closed.
    if (!transportadora || q.value(1).toLongLong() != *transportadora)
        return falha(tr("Atenção! O emitente do Pedido CT-e é diferente da transportadora "
                        "informada."),
                     TipoMensagem::Confirmacao);
    const QString situacao = q.value(0).toString();
    if (situacao == QLatin1String("F"))
        return falha(tr("Atenção! O Pedido CT-e informado já está Fechado."),
                     TipoMensagem::Confirmacao);
    if (situacao == QLatin1String("C"))
        return falha(tr("Atenção! O Pedido CT-e informado foi Cancelado."),
                     TipoMensagem::Confirmacao);
    // A balance the routine cannot tell (null) is no balance.
    if (q.value(2).toDouble() <= 0)
        return falha(tr("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."),
                     TipoMensagem::Informacao);
    return std::nullopt;
}

std::optional<FalhaRomaneio> VerificacoesRomaneio::VerificaVeiculo(const QVariant& codigoVeiculo,
                                                                   Veiculo* lido) {
    if (vazio(codigoVeiculo)) return std::nullopt;
    const FalhaRomaneio naoLocalizado{tr("Atenção! Veículo não localizado. Verifique!"),
                                      TipoMensagem::Aviso, CampoRomaneio::Veiculo};
    const std::optional<qlonglong> codigo = codigoInteiro(codigoVeiculo);
    if (!codigo) return naoLocalizado;
    Query q(kDataBase,
            QStringLiteral("select substr(vorta_fro.descricao_equipamento(e.codigo_equipamento), "
                           "1, 30) descricao,\n"
                           "       e.numero_placa, e.ativo_inativo\n"
                           "  from vorta_fro.equipamento e\n"
                           " where e.codigo_equipamento = :CODIGO"));
    q.bind(QStringLiteral("CODIGO"), *codigo);
    if (!q.exec().next()) return naoLocalizado;
    // A null ativo_inativo reads as an empty text, differs from A and so counts as inactive.
    if (q.value(2).toString() != QLatin1String("A"))
        return FalhaRomaneio{tr("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"),
                             TipoMensagem::Aviso, CampoRomaneio::Veiculo};
    // Written only on a pass; after a failure or a blank code the caller's Veiculo keeps what it
    // held before.
    if (lido) *lido = Veiculo{q.value(0).toString(), q.value(1).toString()};
    return std::nullopt;
}

}  // namespace expedicao
