/*
 * Ends the shipment of the selected loads, or undoes it, by calling a database routine once per
 * load. Executa first passes its checks in order (button state, employee permission, selection,
 * confirmation) and calls no routine until they all succeed. The button state is read once at the
 * start, so the question asked and the routine run agree.
 */
#include "loads/EncerramentoRomaneio.h"

#include <algorithm>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "loads/ListaRomaneios.h"

namespace expedicao {

EncerramentoRomaneio::Resultado EncerramentoRomaneio::Executa(const QList<int>& selecionadas) {
    const ListaRomaneios::EstadoBotoes estado = lista_.EstadoDosBotoes();
    if (!estado.encerrar) return Resultado::NadaFeito;
    const QString base = QStringLiteral("Data_Base");
    const QString usuario = UsuarioAtual();
    // Only the value 1 grants the permission; a null converts to 0 and is refused.
    if (ValorFuncionario(QStringLiteral("permite_encerrar_romaneio_exp"), usuario).toInt() != 1) {
        interacao().mensagem(tr("OPERAÇÃO NÃO PERMITIDA! O usuário (") + usuario +
                                 tr(") não possui permissão para esta operação. Por favor "
                                    "verifique."),
                             TipoMensagem::Erro);
        return Resultado::NadaFeito;
    }
    if (selecionadas.isEmpty()) {
        interacao().mensagem(tr("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"),
                             TipoMensagem::Informacao);
        return Resultado::SemSelecao;
    }
    const bool desfazer = estado.desfazerEncerramento;
    if (!interacao().perguntaOkCancela(
            desfazer ? tr("Confirma a ação Desfazer Encerramento do(s) Romaneio(s) selecionado(s)?")
                     : tr("Confirma Encerramento do(s) Romaneio(s) selecionado(s)?")))
        return Resultado::NadaFeito;

    // The loads first: the walk must not depend on the rows, which the routine may change.
    QList<int> linhas = selecionadas;
    // Rows selected as 7, 2, 5 are handled as 2, 5, 7.
    std::sort(linhas.begin(), linhas.end());
    const DataSetEdicao& d = lista_.Q_Romaneio();
    // A column that is not found gives -1, and the loop below then collects no loads.
    const int coluna = static_cast<int>(
        d.colunas().indexOf(d.coluna(QStringLiteral("SEQUENCIAL_ROMANEIO")).value_or(QString())));
    QList<double> romaneios;
    for (const int linha : std::as_const(linhas))
        if (linha >= 0 && linha < d.quantidade() && coluna >= 0)
            romaneios << d.valor(linha, coluna).toDouble();

    // A function name cannot be a bound parameter, so it is chosen from two fixed texts; the load
    // number is bound.
    const QString rotina =
        desfazer ? QStringLiteral("vorta_ven.pkg_romaneio_desfaz_encerr_exped_romaneio")
                 : QStringLiteral("vorta_ven.pkg_romaneio_encerrar_expedicao_romaneio");
    // The try surrounds the whole loop: when the second of three loads fails, the third is not
    // called.
    try {
        for (const double romaneio : std::as_const(romaneios))
            db::executar(base, QStringLiteral("select %1(:R)").arg(rotina),
                         {{QStringLiteral("R"), romaneio}});
    } catch (const db::DbError& e) {
        // The error window words the server's text for the operator.
        tratarErroNaoTratado(nullptr, e);
    }
    // Runs after a handled failure too, since earlier loads may already have changed.
    lista_.RecarregaRomaneio();
    return Resultado::Executado;
}

}  // namespace expedicao
