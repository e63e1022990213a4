/*
 * Keeps the state that the shipping logic sets and the message window reads: the current reading's
 * context, the source of product data and the station's reader. Setting one of them replaces its
 * previous value whole. DadosLeituraPallet uses none of that state; it looks a pallet up in the
 * database and returns texts ready for display.
 */
#include "loads/ContextoMensagem.h"

#include <QDate>
#include <QIODevice>

#include "base/Formatacao.h"
#include "db/Query.h"

namespace expedicao {

namespace {
ContextoMensagem g_contexto;
// Not owned: nothing here deletes it, so whoever installs a source must set nullptr before that
// object goes away.
FonteMensagemExpedicao* g_fonte = nullptr;

LeitorAlerta& leitor() {
    static LeitorAlerta l;
    return l;
}
}  // namespace

void DefineContextoMensagem(const QString& codigo, const QString& formato, double pedida,
                            double expedida, double minima, double maxima) {
    g_contexto = {codigo, formato, pedida, expedida, minima, maxima};
}

const ContextoMensagem& contextoMensagem() { return g_contexto; }

void definirFonteMensagem(FonteMensagemExpedicao* fonte) { g_fonte = fonte; }
FonteMensagemExpedicao* fonteMensagem() { return g_fonte; }

std::optional<DadosLeitura> DadosLeituraPallet(const QString& codigo) {
    QString texto = codigo.trimmed();
    // One leading P in either case is dropped: "p123" and "123" both give 123, while "PP123" fails
    // the conversion and returns nothing.
    if (texto.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) texto.remove(0, 1);
    bool ok = false;
    const qint64 idPallet = texto.toLongLong(&ok);
    if (!ok) return std::nullopt;
    // The left joins keep a pallet without product or boxes, whose weight is then 0. A null tipo
    // counts as mixed.
    db::Query q(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral(
            "select p.id_pallet,\n"
            "       case when coalesce(p.tipo, '') <> 'N' then 'Misto'\n"
            "            else pr.codigo_produto::text end as produto,\n"
            "       coalesce(sum(le.peso), 0) as peso,\n"
            "       clock_timestamp()::date as data\n"
            "  from vorta_pcp.pallet p\n"
            "  left join vorta_ven.produto pr on pr.sequencial_produto = p.sequencial_produto\n"
            "  left join vorta_pcp.lote_entrada le on le.id_pallet = p.id_pallet\n"
            " where p.id_pallet = :ID_PALLET\n"
            " group by p.id_pallet, p.tipo, pr.codigo_produto"));
    q.bind(QStringLiteral("ID_PALLET"), double(idPallet));
    // Because of the GROUP BY, an unknown pallet gives no row at all instead of one with zero
    // weight.
    if (!q.exec().next()) return std::nullopt;
    DadosLeitura d;
    d.codigo = QString::number(q.value(0).toLongLong());
    d.produto = q.value(1).toString();
    d.peso = FormataNumero(q.value(2).toDouble(), QStringLiteral(",0.000"));
    d.data = q.value(3).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return d;
}

void DefineLeitorAlerta(const QString& tipoLeitor, int feedBackLeitorSerial, QIODevice* porta) {
    leitor() = {tipoLeitor, feedBackLeitorSerial, porta};
}

const LeitorAlerta& leitorAlerta() { return leitor(); }

}  // namespace expedicao
