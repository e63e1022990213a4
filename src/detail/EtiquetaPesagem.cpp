/*
 * Builds a box's shipping label, books the box and then sends the label. Both entry points fill an
 * EtiquetaExpedicao::Valores from the session and the database, have the label checked or written,
 * and normally meet in Reserva, which runs the box road and asks for the sending once the box is
 * booked. The session carries state between the steps: the code goes in through CodBarra and the
 * outcome comes back in gravou. Failures in building, booking or sending are told to the operator,
 * and the returned flags say how far the box got.
 */
#include "detail/EtiquetaPesagem.h"

#include <QFile>

#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "detail/EstradaCaixa.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraCodigo.h"
#include "detail/LeituraEmBloco.h"
#include "detail/SessaoDetalhe.h"
#include "detail/SqlDetalhe.h"
#include "detail/Valores.h"
#include "labels/EtiquetaExpedicao.h"
#include "labels/LayoutCampos.h"
#include "loads/ListaRomaneios.h"

namespace expedicao {

using val::num;
using val::texto;

namespace {

const QString kBase = QString::fromLatin1(db::kDataBase);

constexpr int kFonteBanco = 18;
constexpr int kFonteLeitura = 28;
constexpr int kFonteSemLayout = 19;
constexpr int kFonteCarcaca = 18;
constexpr int kFontePorta = 18;

// The weighing area's product (or the box's) with what its label needs.
const char* const kProduto = R"(
select p.sequencial_produto, p.codigo_produto, coalesce(p.dias_validade, 0) as dias_validade,
       coalesce(p.permite_tendal, 0) as permite_tendal
  from vorta_ven.produto p
 where p.codigo_produto = :CODIGO_PRODUTO)";

// The production line's factory code (the station's line).
const char* const kLinha = R"(
select lp.codigo_fabrica, lp.descricao
  from vorta_pcp.linha_producao lp
 where lp.id_linha_producao = :ID_LINHA_PRODUCAO)";

// Q_Verifica: items of the current order with the product.
const char* const kItemDoProduto = R"(
select count(*)
  from vorta_ven.item_pedido ip
 where ip.sequencial_pedido = :SEQUENCIAL_PEDIDO
   and ip.sequencial_produto = :SEQUENCIAL_PRODUTO)";

using estrada::umaLinha;

// Turns a bare date into midnight of that day, since the label's date values carry a time.
QDateTime inicioDoDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

EtiquetaPesagem::EtiquetaPesagem(SessaoDetalhe& sessao) : s_(sessao) {}

// The station's data query, work folder and printer port.
EtiquetaExpedicao::Destino EtiquetaPesagem::Destino() const {
    EtiquetaExpedicao::Destino destino;
    destino.sqlDados = s_.Q_CarneComOsso()->sql();
    destino.pasta = ListaRomaneios::PastaTrabalho();
    destino.porta = texto(s_.contexto()->configuracao(QStringLiteral("porta_impressora")));
    destino.versaoControleEstoque = s_.versaoControleEstoque();
    return destino;
}

// An error without a cause is a plain refusal, and its text is enough. One with a cause also
// switches the scale file off before the first message, then shows the summary followed by the
// original error in a titled box.
void EtiquetaPesagem::FalhaEtiqueta(const ErroEtiquetaExpedicao& e) {
    if (e.causa().isEmpty()) {
        interacao().mostraMensagem(e.texto(), e.tamanhoFonte());
        return;
    }
    s_.DesativaPesagemArquivo();
    interacao().mostraMensagem(e.resumo(), e.tamanhoFonte());
    interacao().mensagemTitulada(tr("Erro original : ") + e.causa(), TipoMensagem::Erro,
                                 tr(".::Advertência::."));
}

void EtiquetaPesagem::FalhaLeitura(const QString& codigo, const std::exception& e) {
    // The dynamic type decides the wording: a database error is shown in its own words and ends
    // here, while other exceptions name the code that was read and add the technical text in a
    // second box.
    if (const auto* banco = dynamic_cast<const db::DbError*>(&e)) {
        // The database's own wording of its error.
        interacao().mostraMensagem(TextoErroBanco(db::textoDoErro(*banco)), kFonteBanco);
        return;
    }
    interacao().mostraMensagem(tr("Não foi possível ler o código de barras: ") + codigo,
                               kFonteLeitura);
    interacao().mensagem(tr("Mensagem Técnica: ") + db::textoDoErro(e), TipoMensagem::Erro);
}

// Runs the box road for a label that is already built. etiqueta is set from the start because the
// label exists whatever the booking does; reservada and enviada follow only as each step succeeds.
// A refused box returns before the operator's choices are touched and before anything is sent.
ResultadoEtiquetaPesagem EtiquetaPesagem::Reserva(EtiquetaExpedicao& etiqueta,
                                                  const QString& codigo, bool imprimir,
                                                  bool marcaLeituraEtiqueta) {
    ResultadoEtiquetaPesagem r;
    r.etiqueta = true;
    // This flag tells the road that the box comes from the scale. It must be cleared on both ways
    // out, after an exception as well as after a normal return, or the next reading would be taken
    // for a weighed box.
    s_.defineExpedicaoPesando(true);
    s_.CodBarra = codigo;
    try {
        s_.ProcessaLeituraCaixa();
    } catch (const std::exception& e) {
        s_.defineExpedicaoPesando(false);
        FalhaLeitura(codigo, e);
        return r;
    }
    s_.defineExpedicaoPesando(false);
    // The road reports a refusal through gravou and not by throwing, so a normal return doesn't
    // yet mean the box was booked.
    r.reservada = s_.gravou;
    if (!r.reservada) return r;
    if (marcaLeituraEtiqueta) {
        // The choices are changed on a copy and handed back whole through defineEscolhas, which
        // keeps the operator's other choices as they are.
        EscolhasOperador escolhas = s_.escolhas();
        escolhas.lerEtiquetaMarcado = true;
        s_.defineEscolhas(escolhas);
    }
    if (!imprimir) return r;
    r.enviada = EnviaDepoisDoCommit(etiqueta, true);
    return r;
}

bool EtiquetaPesagem::EnviaDepoisDoCommit(const EtiquetaExpedicao& etiqueta, bool reservada) {
    // Shared by the immediate and the deferred sending, so it captures just the flag and not this
    // object. Only a ModuleError from the port is turned into a message and false; other
    // exceptions leave the function.
    const auto envia = [reservada](EtiquetaExpedicao& e) {
        try {
            e.Envia();
            return true;
        } catch (const db::ModuleError& erro) {
            // A booked box: say so, and how to get its label.
            interacao().mostraMensagem(
                reservada ? erro.texto() + QStringLiteral("\r") +
                                tr("A caixa foi expedida sem etiqueta: reimprima com \"Última "
                                   "Etiqueta\".")
                          : erro.texto(),
                kFontePorta);
            return false;
        }
    };
    if (!s_.donoTransacao()) {
        // Envia is called on a modifiable label while the parameter is const, hence the copy.
        EtiquetaExpedicao e = etiqueta;
        return envia(e);
    }
    // The file as Prepara wrote it: the next label of the same owner writes the same file.
    const QString caminho = LayoutCampos::caminhoArquivo(Destino().pasta);
    // The bytes are kept in memory because the path depends on the work folder alone. If one owner
    // books two boxes, the second label overwrites the file before the first is sent; without this
    // copy both sendings would print the second label.
    QByteArray conteudo;
    {
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly)) conteudo = f.readAll();
    }
    // The lambda owns its label, path and bytes, so it doesn't depend on the caller's objects
    // still existing. It is mutable because envia needs a modifiable label. The file is written
    // back and closed before the sending, so that its content is flushed to disk by then.
    s_.depoisDoCommit([e = EtiquetaExpedicao(etiqueta), caminho, conteudo, envia]() mutable {
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(conteudo);
            f.close();
        }
        envia(e);
    });
    // Nothing has reached the printer yet, and the later result of envia is not reported back to
    // the caller.
    return false;
}

ResultadoEtiquetaPesagem EtiquetaPesagem::ImprimeEtiquetaExpedicao(
    const EntradaEtiquetaPesagem& entrada, std::optional<qint64> numeroCaixa) {
    ResultadoEtiquetaPesagem r;
    const QVariant empresa = s_.CodigoEmpresa();
    const QVariantMap produto =
        umaLinha(QString::fromLatin1(kProduto),
                 {{QStringLiteral("CODIGO_PRODUTO"), s_.tela().codigo.produtoCodigo.trimmed()}});
    const double sequencial = num(produto.value(QStringLiteral("sequencial_produto")));
    const int diasValidade = int(num(produto.value(QStringLiteral("dias_validade"))));
    const bool permiteTendal = num(produto.value(QStringLiteral("permite_tendal"))) == 1;
    const bool rastreavel = num(s_.parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1;

    // With no line chosen on the screen the parameter is a null of type Double, so the query still
    // gets a typed value and simply matches no line.
    const QVariantMap linhaProducao = umaLinha(
        QString::fromLatin1(kLinha),
        {{QStringLiteral("ID_LINHA_PRODUCAO"), s_.tela().rastreabilidade.linhaProducao.isValid()
                                                   ? s_.tela().rastreabilidade.linhaProducao
                                                   : QVariant(QMetaType(QMetaType::Double))}});

    EtiquetaExpedicao::Valores v;
    v.sequencialProduto = sequencial;
    v.codigoProduto = num(produto.value(QStringLiteral("codigo_produto")));
    v.produtoSimilar = 0;
    // The count is skipped when the product has no sequential number: produtoSimilar then stays 0
    // instead of becoming 1 merely because no item matches product 0.
    if (rastreavel && sequencial != 0)
        v.produtoSimilar =
            num(db::valorUnico(kBase, QString::fromLatin1(kItemDoProduto),
                               {{QStringLiteral("SEQUENCIAL_PEDIDO"),
                                 s_.pedido(QStringLiteral("sequencial_pedido"))},
                                {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencial}})) == 0
                ? 1
                : 0;
    v.sequencialProdutoSimilar =
        rastreavel ? num(s_.item(QStringLiteral("sequencial_produto"))) : sequencial;
    v.codigoFabrica = linhaProducao.value(QStringLiteral("codigo_fabrica"));
    v.linhaDescricao = texto(linhaProducao.value(QStringLiteral("descricao")));
    v.empresa = num(empresa);
    v.cliente = s_.pedido(QStringLiteral("codigo_cliente"));
    v.sequencialPedido = s_.pedido(QStringLiteral("sequencial_pedido"));
    v.ordemCarregamento = s_.pedido(QStringLiteral("ordem_carregamento"));

    // The label number.
    const bool caixaCriada = !entrada.caixaCriada.trimmed().isEmpty();
    if (caixaCriada) {
        // A created box already has its number, so no new one is drawn, and the same trimmed text
        // is later used as the code to book.
        v.numeroEtiqueta = entrada.caixaCriada.trimmed();
        v.numeroCaixa = v.numeroEtiqueta;
    } else {
        // The company's rule for a new box, whatever the stock version. Without the factory code
        // the company asks for, the label's own check tells the operator (Prepara).
        const std::optional<QString> n =
            layoutcodigo::NumeroCaixaNovo(empresa, v.codigoFabrica, numeroCaixa);
        v.numeroEtiqueta = n.value_or(QString());
        v.numeroCaixa = v.numeroEtiqueta;
    }

    // The dates.
    const QDate campo = s_.tela().rastreabilidade.dataProducao;
    // Both conditions are needed: a valid slaughter day with the parameter off still takes the
    // dates of the else branch.
    const bool dataAbate =
        entrada.dataAbate.isValid() &&
        num(s_.contexto()->parametroVenda(QStringLiteral("imprimir_data_abate_etiqueta"))) == 1;
    if (dataAbate) {
        v.dataProducao = inicioDoDia(entrada.dataAbate);
        v.dataValidade = inicioDoDia(entrada.dataAbate.addDays(diasValidade));
    } else {
        const QDateTime agora = DataHoraServidor();
        // With today 12 March and the field at 10 March, production is 10 March 00:00; with the
        // field at 12 March or empty it is the server's current time, so the hour is kept.
        // Validity drops the hour in both cases: 10 March plus 30 days gives 9 April 00:00.
        v.dataProducao = campo.isValid() && campo != agora.date() ? inicioDoDia(campo) : agora;
        v.dataValidade =
            inicioDoDia((campo.isValid() ? campo : v.dataProducao.date()).addDays(diasValidade));
    }
    // Follows the field even when the slaughter day was used above, so the printed date and
    // dataProducao can differ on the same label.
    v.dataImpressa = campo.isValid() ? inicioDoDia(campo) : v.dataProducao;

    v.peso = s_.peso_liquido_estabilizado();
    v.pesoLiquido = s_.peso_liquido_estabilizado();
    v.pesoBruto = s_.peso_bruto_estabilizado();
    v.numeroLote = entrada.numeroLote;
    v.quantidade = s_.tela().codigo.pecas;
    v.taraEmbalagem = s_.valorTara();
    v.taraCaixa = entrada.taraCaixa;

    const EtiquetaExpedicao::Destino destino = Destino();

    const bool imprimir = s_.escolhas().imprimeEtiquetaMarcado;
    EtiquetaExpedicao etiqueta(v, destino);
    QString codigoBarra;
    try {
        // Both calls return the barcode, but just Prepara writes the file that is sent later. A
        // missing barcode becomes an empty string, whose length 0 goes through the layout check
        // below like other lengths.
        if (imprimir) {
            codigoBarra = etiqueta.Prepara().value_or(QString());
        } else {
            codigoBarra = etiqueta.CodigoBarra();
        }
    } catch (const ErroEtiquetaExpedicao& e) {
        FalhaEtiqueta(e);
        return r;
    } catch (const std::exception& e) {
        // Other exceptions are wrapped with their text as the cause, so FalhaEtiqueta takes its
        // longer path and the operator sees which layout number failed.
        FalhaEtiqueta(ErroEtiquetaExpedicao(
            tr("Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : ") +
                QString::number(etiqueta.layout()) + QStringLiteral("!"),
            19, db::textoDoErro(e)));
        return r;
    }

    // A multiple-label or hanging-rail-pallet reading books its boxes itself; the label goes once
    // the reading has committed them.
    if (s_.donoTransacao() && s_.donoTransacao()->propriedades().reservaEtiquetas) {
        r.etiqueta = true;
        if (imprimir) EnviaDepoisDoCommit(etiqueta, false);
        return r;
    }

    QString codigo = codigoBarra;
    // The created box's number replaces the barcode from the data query, and the carcass field is
    // emptied because its reading has been used up.
    if (caixaCriada) {
        codigo = entrada.caixaCriada.trimmed();
        if (LimpaCampoCarcaca) LimpaCampoCarcaca();
    }
    // Layouts are keyed by the length of the code: a code of 13 characters needs a layout with key
    // 13. The check comes before the road is entered, so nothing has to be undone.
    const int chave = int(codigo.size());
    if (!layoutcodigo::ExisteLayout(chave)) {
        r.etiqueta = true;
        interacao().mostraMensagem(LeituraCodigo::MensagemSemLayout(chave, QString()),
                                   kFonteSemLayout);
        return r;
    }
    // With B_Confirma off the label counts as made, but the box isn't booked and a file already
    // written isn't sent.
    if (!s_.tela().janela.B_Confirma) {
        r.etiqueta = true;
        return r;
    }
    // The traceability panel goes back to reading labels for a box that is not hanging-rail.
    return Reserva(etiqueta, codigo, imprimir,
                   s_.tela().rastreabilidade.painelRastreabilidade && !permiteTendal);
}

ResultadoEtiquetaPesagem EtiquetaPesagem::ImprimeEtiquetaCaixaLida(
    const EntradaEtiquetaPesagem& entrada) {
    ResultadoEtiquetaPesagem r;
    if (!s_.escolhas().modoBalanca ||
        num(s_.parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) != 1) {
        if (LimpaCampoCarcaca) LimpaCampoCarcaca();
        return r;
    }
    const QString codigo = s_.CodBarra.trimmed();
    const QVariant empresa = s_.CodigoEmpresa();
    const int chave = int(codigo.size());
    // Both fields must be in the layout before the number is cut out, even if the company doesn't
    // print its factory code. The message names the first one found missing.
    for (const char* campo : {layoutcodigo::kNumeroCaixa, layoutcodigo::kCodigoFabrica}) {
        if (layoutcodigo::LocalizaParametros(chave, QString::fromLatin1(campo)).digitos == 0) {
            interacao().mostraMensagem(
                LeituraCodigo::MensagemSemLayout(chave, QString::fromLatin1(campo)),
                kFonteSemLayout);
            return r;
        }
    }
    int esperado = 0;
    const QString numero = layoutcodigo::DecodificaNumeroCaixa(codigo, true, empresa, &esperado);
    // mid returns fewer characters when the layout reaches past the end of the code. With a
    // 13-character code, a box number at position 5 and 8 + 3 digits expected, just 9 characters
    // remain, so 9 < 11 refuses the code.
    if (numero.size() < esperado || numero.isEmpty()) {
        s_.FinalizaGravacao(false);
        interacao().mostraMensagem(tr("Código de barra inválido !"), kFonteLeitura);
        return r;
    }

    // The parameters have to be set before abrir, and the query stays open on purpose: the rest of
    // the method reads the box from its current row.
    s_.Q_LoteEntrada()->setParametro(QStringLiteral("numero_caixa"), numero);
    s_.Q_LoteEntrada()->setParametro(QStringLiteral("codigo_empresa"), empresa);
    s_.Q_LoteEntrada()->abrir();
    if (s_.Q_LoteEntrada()->quantidade() == 0) {
        s_.FinalizaGravacao(false);
        interacao().mostraMensagem(
            tr("Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !"), kFonteCarcaca);
        if (FocaCampoCarcaca) FocaCampoCarcaca();
        return r;
    }
    const auto caixa = [this](const char* c) {
        return s_.Q_LoteEntrada()->valor(QString::fromLatin1(c));
    };
    // Stored in the session's reading before Reserva starts the road, so the origin is already
    // there while the box is processed.
    s_.leitura().origemOp = texto(caixa("origem_op"));

    const QVariantMap produto =
        umaLinha(QString::fromLatin1(kProduto),
                 {{QStringLiteral("CODIGO_PRODUTO"), caixa("codigo_produto")}});
    // The line recorded with the box comes first, then the one chosen on the screen, then a typed
    // null that finds no line. A box made on another line thus keeps its own factory code.
    const QVariantMap linhaProducao =
        umaLinha(QString::fromLatin1(kLinha),
                 {{QStringLiteral("ID_LINHA_PRODUCAO"),
                   !caixa("id_linha_producao").isNull() ? caixa("id_linha_producao")
                   : s_.tela().rastreabilidade.linhaProducao.isValid()
                       ? s_.tela().rastreabilidade.linhaProducao
                       : QVariant(QMetaType(QMetaType::Double))}});

    EtiquetaExpedicao::Valores v;
    v.numeroCaixa = texto(caixa("numero_caixa")).trimmed();
    v.numeroEtiqueta = v.numeroCaixa;
    v.sequencialProduto = num(caixa("sequencial_produto"));
    v.sequencialProdutoSimilar = v.sequencialProduto;
    v.codigoProduto = num(caixa("codigo_produto"));
    v.dataProducao = caixa("data_producao").toDateTime();
    // A validity stored with the box wins. Otherwise it is counted from production and keeps its
    // time of day: 1 June 14:00 with 30 days gives 1 July 14:00.
    v.dataValidade =
        caixa("data_validade").isNull()
            ? v.dataProducao.addDays(int(num(produto.value(QStringLiteral("dias_validade")))))
            : caixa("data_validade").toDateTime();
    v.peso = num(caixa("peso"));
    v.pesoLiquido = v.peso;
    // Here the stored weight is the net one, so the gross is rebuilt: 25.4 with a total tare of
    // 0.6 gives 26.0. The scale's current weight isn't used for a box that was weighed earlier.
    v.pesoBruto = v.peso + num(caixa("tara_total"));
    v.quantidade = num(caixa("quantidade"));
    v.taraEmbalagem = num(caixa("tara_embalagem"));
    v.taraCaixa = v.taraEmbalagem;
    v.numeroLote = entrada.numeroLote;
    v.codigoFabrica = linhaProducao.value(QStringLiteral("codigo_fabrica"));
    v.linhaDescricao = texto(linhaProducao.value(QStringLiteral("descricao")));
    v.empresa = num(empresa);
    v.cliente = s_.pedido(QStringLiteral("codigo_cliente"));
    v.sequencialPedido = s_.pedido(QStringLiteral("sequencial_pedido"));
    v.ordemCarregamento = s_.pedido(QStringLiteral("ordem_carregamento"));

    const EtiquetaExpedicao::Destino destino = Destino();

    const bool imprimir = s_.escolhas().imprimeEtiquetaMarcado;
    EtiquetaExpedicao etiqueta(v, destino);
    try {
        // Unchecked "Imprimir Etiqueta": no file, but the layout must still be active.
        if (imprimir)
            etiqueta.Prepara();
        else
            etiqueta.ConfereLayout();
    } catch (const ErroEtiquetaExpedicao& e) {
        FalhaEtiqueta(e);
        return r;
    } catch (const std::exception& e) {
        // A failure other than a label error is reported as a reading failure with the code,
        // because in this mode the operator started from a code that was read.
        FalhaLeitura(codigo, e);
        return r;
    }
    // The code that was read is booked, not the number cut out of it. The last argument is false,
    // so the operator's label-reading choice stays as it is.
    return Reserva(etiqueta, codigo, imprimir, false);
}

}  // namespace expedicao
