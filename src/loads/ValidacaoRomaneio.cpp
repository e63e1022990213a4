/*
 * Checks a load's record before it is accepted and reports the first rule it breaks. Validar runs
 * the private verificar, which walks the numbered rules in order, and shows the resulting message.
 * The values come from the record through valor, the visibility of some fields from tela_, and the
 * rules on transport orders, people and vehicles from VerificacoesRomaneio. The walk also writes
 * to the record: the sector id is refreshed on the way.
 */
#include "loads/ValidacaoRomaneio.h"

#include <QLocale>
#include <cmath>

#include "base/DataSetEdicao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"

namespace expedicao {

using db::kDataBase;
using db::Query;
using Papel = VerificacoesRomaneio::Papel;
using Ocasiao = VerificacoesRomaneio::Ocasiao;

namespace {

bool vazio(const QVariant& v) { return VerificacoesRomaneio::vazio(v); }

// Set: not null, not 0 and not blank.
bool codigoInformado(const QVariant& v) { return !vazio(v) && v.toDouble() != 0; }

// The quantity as the message shows it: the shortest form, with the station's decimal mark.
QString quantidadeTexto(double v) {
    QLocale local;
    // Without this a Brazilian station would show 1234.5 as 1.234,5; with it the message reads
    // 1234,5.
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(v, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

// solicitaPlacaExpedicao is the setting that makes a weighing mandatory when it is 1; null
// converts to 0 and leaves that rule off.
ValidacaoRomaneio::ValidacaoRomaneio(DataSetEdicao& romaneio, const Tela& tela,
                                     const QVariant& solicitaPlacaExpedicao)
    : romaneio_(romaneio), tela_(tela), solicitaPlacaExpedicao_(solicitaPlacaExpedicao) {}

QVariant ValidacaoRomaneio::valor(const char* coluna) const {
    return romaneio_.valor(QString::fromLatin1(coluna));
}

// An empty result means that no rule failed. A failure is returned as well as shown, so the caller
// still has the field it concerns; its type only changes the kind of message, and an information
// or a warning is returned just like an error.
std::optional<FalhaRomaneio> ValidacaoRomaneio::Validar() {
    std::optional<FalhaRomaneio> falha = verificar();
    if (falha) interacao().mensagem(falha->texto, falha->tipo);
    return falha;
}

std::optional<double> ValidacaoRomaneio::CarregamentoCarneComOsso(
    const QVariant& sequencialRomaneio) {
    // Hooks are counted by quantity on items shipped without a booking, and by booking (one a
    // hook) on items booked box by box; the first of the two that has any is the load's.
    Query q(kDataBase,
            QStringLiteral(
                "select quantidade from (\n"
                "  select 1 ordem, sum(ip.quantidade_expedido) quantidade\n"
                "    from vorta_ven.pedido pd\n"
                "    join vorta_ven.item_pedido ip on ip.sequencial_pedido = pd.sequencial_pedido\n"
                "    join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
                "   where pd.sequencial_romaneio = :ROMANEIO\n"
                "     and pd.expedido = 1 and ip.expedido = 1\n"
                "     and pr.tipo_classificacao = 'CCO'\n"
                "     and not exists (select 1 from vorta_ven.item_pedido_lote l\n"
                "                      where l.sequencial_item_pedido = "
                "ip.sequencial_item_pedido)\n"
                "  having sum(ip.quantidade_expedido) > 0\n"
                "  union all\n"
                "  select 2, count(*)\n"
                "    from vorta_ven.pedido pd\n"
                "    join vorta_ven.item_pedido ip on ip.sequencial_pedido = pd.sequencial_pedido\n"
                "    join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
                "    join vorta_ven.item_pedido_lote l\n"
                "      on l.sequencial_item_pedido = ip.sequencial_item_pedido\n"
                "   where pd.sequencial_romaneio = :ROMANEIO\n"
                "     and pd.expedido = 1 and ip.expedido = 1\n"
                "     and pr.tipo_classificacao = 'CCO'\n"
                "  having count(*) > 0) x\n"
                " order by ordem"));
    q.bind(QStringLiteral("ROMANEIO"), sequencialRomaneio.toDouble());
    // With no group by, each half would yield a row even without matching items; its having clause
    // drops a null or zero total, so no row means no bone-in meat. The halves are not added: 12
    // unbooked and 5 booked give 12.
    if (!q.exec().next()) return std::nullopt;
    return q.value(0).toDouble();
}

// Returns at the first failure, so the operator gets one message at a time and the order of the
// steps decides which.
std::optional<FalhaRomaneio> ValidacaoRomaneio::verificar() {
    const QVariant modalidade = valor("CODIGO_MODALIDADE_FRETE");
    // A blank freight mode counts as relevant: only an explicit 2 or 9 waives the plate, carrier,
    // UF and brand rules.
    const bool modalidadeRelevante =
        vazio(modalidade) || (modalidade.toDouble() != 2 && modalidade.toDouble() != 9);
    const QVariant placa = valor("PLACA_VEICULO");
    const auto erro = [](const QString& texto, CampoRomaneio campo) {
        return FalhaRomaneio{texto, TipoMensagem::Erro, campo};
    };

    // 1-5: what the truck and the seal must have.
    if (modalidadeRelevante && (vazio(placa) || placa.toString().trimmed() == QLatin1String("-")))
        return erro(tr("É necessário digitar a Placa do Veículo !"), CampoRomaneio::Placa);
    // The seal is required whatever the freight mode.
    if (vazio(valor("NUMERO_LACRE")))
        return erro(tr("É necessário digitar o Lacre !"), CampoRomaneio::Lacre);
    if (modalidadeRelevante && vazio(valor("SEQUENCIAL_TRANSPORTADORA")))
        return erro(tr("É necessário selecionar a Transportadora !"),
                    CampoRomaneio::Transportadora);
    if (modalidadeRelevante && !vazio(placa) && vazio(valor("UF_PLACA")))
        return erro(tr("Atenção: Para Romaneio que possui Placa Veículo é necessário informar a "
                       "UF! Por favor, verifique!"),
                    CampoRomaneio::UfPlaca);
    if (modalidadeRelevante && tela_.placaVisivel) {
        if (vazio(valor("UF_PLACA")))
            return erro(tr("É necessário informar a UF da Placa do Veículo!"),
                        CampoRomaneio::UfPlaca);
        if (vazio(valor("MARCA_VEICULO")))
            return erro(tr("É necessário informar a Marca do Veículo!"),
                        CampoRomaneio::MarcaVeiculo);
    }

    // 6: the delivery sector's id follows its code.
    QVariant idSetor;
    BuscaValor(QStringLiteral("vorta_ven.setor_entrega"), QStringLiteral("id_setor_entrega"),
               QStringLiteral("codigo_setor_entrega"), valor("CODIGO_SETOR_ENTREGA"), idSetor);
    // Written before the remaining rules run, so the record keeps the new id even when a later one
    // fails.
    romaneio_.setValor(QStringLiteral("ID_SETOR_ENTREGA"), idSetor);

    // 7: hooks only on a load that carries bone-in meat, and no more than it carries.
    const double ganchos = valor("QUANTIDADE_GANCHO").toDouble();
    // A null or blank hook count converts to 0 and skips the query.
    if (ganchos != 0) {
        const std::optional<double> carga = CarregamentoCarneComOsso(valor("SEQUENCIAL_ROMANEIO"));
        if (!carga)
            return erro(tr("Operação não permitida! Foi informado a quantidade de ganchos, mas o "
                           "romaneio não possue carregamento de carne com osso!"),
                        CampoRomaneio::QuantidadeGancho);
        // The sign of the hook count is ignored and equality passes: with 40 carried, 40 or -40 is
        // accepted and 41 is refused.
        if (std::fabs(ganchos) > *carga)
            return erro(tr("Operação não permitida! Quantidade de ganchos maior que o "
                           "carregamento de carne c/ osso (") +
                            quantidadeTexto(std::fabs(*carga)) + QStringLiteral(")!"),
                        CampoRomaneio::QuantidadeGancho);
    }

    // 8-9: the transport document order.
    const QVariant transportadora = valor("SEQUENCIAL_TRANSPORTADORA");
    const QVariant pedidoCTe = valor("ID_CTE_PEDIDO");
    // The carrier is looked up only when the order is blank and its field is on screen, since the
    // operator could not fill in a hidden one.
    if (vazio(pedidoCTe) && tela_.pedidoCTeVisivel &&
        VerificacoesRomaneio::TransportadoraGeraCTe(transportadora))
        return FalhaRomaneio{tr("Atenção! A Transportadora informada está parametrizada para "
                                "gerar Conhecimento de Transporte.\r\nÉ necessário informar o "
                                "Pedido CT-e. "),
                             TipoMensagem::Informacao, CampoRomaneio::PedidoCTe};
    if (auto f = VerificacoesRomaneio::VerificaPedidoCTe(pedidoCTe, transportadora,
                                                         valor("SEQUENCIAL_ROMANEIO")))
        return f;

    // 10: the weighing the company asks for.
    if (solicitaPlacaExpedicao_.toInt() == 1 && vazio(valor("ID_PESAGEM")))
        return FalhaRomaneio{tr("É necessário informar uma pesagem para este romaneio."),
                             TipoMensagem::Aviso, CampoRomaneio::Pesagem};

    // 11-14: the people and the carrier named on the load are active entities.
    struct Pessoa {
        Papel papel;
        const char* codigo;
        const char* nome;
    };
    // The table's order is the order of checking, so an inactive carrier is reported before an
    // inactive driver.
    static constexpr Pessoa pessoas[] = {
        {Papel::Transportadora, "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA"},
        {Papel::Motorista, "CODIGO_MOTORISTA", "MOTORISTA_NOME"},
        {Papel::Entregador1, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"},
        {Papel::Entregador2, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2"},
    };
    for (const Pessoa& p : pessoas) {
        const QVariant codigo = valor(p.codigo);
        // A person is checked only when both code and name are filled in; a code of 0 means nobody
        // was chosen.
        if (!codigoInformado(codigo) || vazio(valor(p.nome))) continue;
        if (auto f =
                VerificacoesRomaneio::VerificaEntidadeAtiva(p.papel, codigo, Ocasiao::Gravacao))
            return f;
    }

    // 15: the vehicle.
    return VerificacoesRomaneio::VerificaVeiculo(valor("CODIGO_VEICULO"));
}

}  // namespace expedicao
