/*
 * Turns a code from the code field, the serial reader or the manual entry into a booking, a
 * reversal, a pending weighing or a refusal. le() sends it to one of three entries, which put the
 * number in the session's CodBarra; the field and serial entries go on to LeituraBox, while the
 * manual one picks its reader itself. Entrega then calls the reader registered on the session for
 * that kind. During a reading EmLeitura stands in front of the interaction in force, so the
 * message text and screen changes land in the ResultadoLeitura that le() returns. The order
 * counts: CodBarra, etiqueta_ and the pallet mark must be set before LeituraBox, which opens the
 * stock query from CodBarra and picks the path from the mark.
 */
#include "detail/LeituraCodigo.h"

#include "base/DataSetEdicao.h"
#include "base/Formatacao.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"

namespace expedicao {

using val::num;
using val::texto;

namespace {

const QString kBase = QString::fromLatin1(db::kDataBase);

QString campoLayout(const char* nome) { return QString::fromLatin1(nome); }

// The box of a label received from a third party as part of a composed product.
const char* const kCompostoTerceiro = R"(
select count(*)
  from vorta_ven.item_recepcao_produto irp
 where irp.numero_caixa = :NUMERO_CAIXA
   and irp.sequencial_produto_origem is not null)";

// The newest entry of such a box that is neither shipped nor cancelled. A shipped box gives no row
// here, although kCompostoTerceiro still counts it.
const char* const kCaixaCompostoTerceiro = R"(
select le.id_lote_entrada, le.codigo_almoxarifado, le.id_endereco_almoxarifado, le.peso,
       le.tipo_movimento, le.numero_caixa, le.id_parametro_lote, le.quantidade,
       le.especie_movimento
  from vorta_pcp.lote_entrada le
 where le.numero_caixa = :NUMERO_CAIXA
   and le.expedido = 0
   and le.cancelado = 0
   and exists (select 1 from vorta_ven.item_recepcao_produto irp
                where irp.numero_caixa = le.numero_caixa
                  and irp.sequencial_produto_origem is not null)
 order by le.id_lote_entrada desc
 limit 1)";

// The box of a quarter that is not reversed.
const char* const kCaixaDoQuarto = R"(
select le.numero_caixa
  from vorta_pcp.quarteio q
  join vorta_pcp.lote_entrada le on le.id_lote_entrada = q.id_lote_entrada
 where q.id_registro_abate = :ID_REGISTRO_ABATE
   and q.tipo_peca = :TIPO_PECA
   and q.banda = :BANDA
   and q.data_estorno is null
 order by q.id_quarteio desc
 limit 1)";

// The production block of a box: its product's material, the box and the load list's company.
const char* const kBloqueioProducao = R"(
select vorta_mat.pkg_saldo_estoque_valida_bloqueio_producao(
           cast(:CODIGO_EMPRESA as numeric), cast(pr.codigo_material as numeric),
           cast(le.numero_caixa as text))
  from vorta_pcp.lote_entrada le
  join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
 where le.numero_caixa = :NUMERO_CAIXA
 order by le.expedido, le.cancelado, le.id_lote_entrada desc
 limit 1)";

// The flag read by the product of the box in stock. Rastreabilidade takes it from the open product
// details instead when the label is a quarter's or the box was not found.
const char* const kMultiplasEtiquetas = R"(
select pr.multiplas_etq_expedicao from vorta_ven.produto pr where pr.codigo_produto = :CODIGO_PRODUTO)";

// Product bar: a product by the end or the start of its barcode, and the box by its number
// whatever its state.
const char* const kProdutoPorCodigoBarra = R"(
select pr.codigo_produto
  from vorta_ven.produto pr
 where pr.codigo_barra like :PADRAO
 order by pr.codigo_produto
 limit 1)";

// Without a filter on shipped or cancelled entries a number can have several rows; the newest one
// answers, with its printed date before its production date.
const char* const kCaixaQualquer = R"(
select pr.codigo_produto, le.peso, coalesce(le.data_impressa, le.data_producao) as data
  from vorta_pcp.lote_entrada le
  join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
 where le.numero_caixa = :NUMERO_CAIXA
 order by le.id_lote_entrada desc
 limit 1)";

// A LIKE pattern that matches the text itself (its wildcards taken literally).
QString literalLike(const QString& s) {
    // Puts a backslash before the two wildcards and before the backslash itself, so "5_0%" becomes
    // "5\_0\%". Without the doubled backslash, one in the text would take the next character as
    // escaped.
    QString r;
    for (const QChar c : s) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

using val::textoNumero;

}  // namespace

// --- values read from the code -----------------------------------------------------------------

namespace leitura {

// Looks at the first character after trimming, upper case only: the serial entry upper-cases its
// packet and the manual entry upper-cases the code for this test. A blank code counts as a box,
// which also keeps at(0) from being called on an empty string.
ClasseCodigo ClassificaCodigo(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return ClasseCodigo::Caixa;
    switch (c.at(0).unicode()) {
        case 'P':
            return ClasseCodigo::Pallet;
        case 'G':
            return ClasseCodigo::Gancheira;
        case 'R':
            return ClasseCodigo::Quarto;
        default:
            return ClasseCodigo::Caixa;
    }
}

// Cuts the label by fixed places: "R", thirteen digits of the record, the side (A or 1, B or 2)
// and one digit for the piece. "R0000000012345A2" gives record 12345, banda 1, tipoPeca 2.
// Characters after the sixteenth are ignored. Callers must test valida first, since the other
// fields may be half filled when a part fails.
EtiquetaQuarto SeparaEtiquetaQuarto(const QString& codigo) {
    const QString c = codigo.trimmed().toUpper();
    EtiquetaQuarto e;
    if (c.size() < 16 || c.at(0) != QLatin1Char('R')) return e;
    bool okRegistro = false, okPeca = false;
    e.registroAbate = c.mid(1, 13).toLongLong(&okRegistro);
    const QChar lado = c.at(14);
    if (lado == QLatin1Char('A') || lado == QLatin1Char('1'))
        e.banda = 1;
    else if (lado == QLatin1Char('B') || lado == QLatin1Char('2'))
        e.banda = 2;
    e.tipoPeca = c.mid(15, 1).toInt(&okPeca);
    e.valida = okRegistro && okPeca && e.banda != 0;
    return e;
}

// Gathers what the product bar shows, without touching CodBarra or Q_LoteEntrada of the session. A
// box in stock answers first, then the label's own characters, then the stored box in whatever
// state. A blank code gives nothing, and with the pallet mark on the whole code goes to
// DadosLeituraPallet.
std::optional<DadosLeitura> DadosProdutoLeitura(SessaoDetalhe& s, const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return std::nullopt;
    if (s.escolhas().leituraPalletsMarcado) return DadosLeituraPallet(c);

    // The box number as the booking decodes it (with the factory code when the company prints it).
    QString numero = layoutcodigo::DecodificaNumeroCaixa(c, true, s.CodigoEmpresa());
    // A code that yields no number is looked up whole, so a plain box number typed without a
    // matching layout can still be found.
    if (numero.isEmpty()) numero = c;

    // The box in the company's stock: the detail's box query, on a data set of its own so that a
    // message shown in the middle of a reading leaves the reading's box where it was.
    DataSetEdicao caixa;
    caixa.setAlias(kBase);
    caixa.setSql(QString::fromUtf8(sqldetalhe::kLoteEntrada));
    caixa.setParametro(QStringLiteral("numero_caixa"), numero);
    caixa.setParametro(QStringLiteral("codigo_empresa"), s.CodigoEmpresa());
    caixa.abrir();
    const bool emEstoque = caixa.quantidade() > 0;

    // The box by its number in any state (for what the label itself does not say).
    QVariant produtoOutra, pesoOutra, dataOutra;
    // Runs only when the stock query found nothing. Otherwise these three values stay null, and
    // the fallbacks below rely on that.
    if (!emEstoque) {
        db::Query q(kBase, QString::fromUtf8(kCaixaQualquer));
        q.bind(QStringLiteral("NUMERO_CAIXA"), numero);
        if (q.exec().next()) {
            produtoOutra = q.value(0);
            pesoOutra = q.value(1);
            dataOutra = q.value(2);
        }
    }

    DadosLeitura d;
    d.codigo = numero;

    // Product.
    if (emEstoque) {
        d.produto = textoNumero(caixa.valor(QStringLiteral("codigo_produto")));
    } else if (layoutcodigo::LocalizaParametros(int(c.size()), campoLayout(layoutcodigo::kEan13))
                   .digitos > 0) {
        // The layout decides here, not the match: when it has the field but the characters are
        // blank or fit no product, the product is left unset and the stored box's product is not
        // used in its place.
        const QString ean =
            layoutcodigo::TextoCampo(c, campoLayout(layoutcodigo::kEan13)).trimmed();
        if (!ean.isEmpty()) {
            // The end of the barcode is tried before its start: for "789" the patterns are "%789"
            // and then "789%". The first one that finds a product ends the search, so a match at
            // the end wins over one at the start.
            for (const QString& padrao :
                 {QStringLiteral("%") + literalLike(ean), literalLike(ean) + QStringLiteral("%")}) {
                const QVariant p = db::valorUnico(kBase, QString::fromUtf8(kProdutoPorCodigoBarra),
                                                  {{QStringLiteral("PADRAO"), padrao}});
                if (!p.isNull()) {
                    d.produto = textoNumero(p);
                    break;
                }
            }
        }
    } else {
        d.produto = textoNumero(produtoOutra);
    }

    // Weight: the box's; else the label's (as the booking reads it); else the stored one.
    double peso = 0;
    if (emEstoque) {
        peso = num(caixa.valor(QStringLiteral("peso")));
    } else {
        // PesoDoCodigo gives nothing for unreadable characters and 0 without a weight field. Both
        // become 0 here and fall back to the stored weight, which is itself null when the number
        // is unknown.
        peso = layoutcodigo::PesoDoCodigo(c).value_or(0.0);
        if (peso == 0) peso = num(pesoOutra);
    }
    d.peso = FormataNumero(peso, QStringLiteral(",0.000"));

    // Date: the box's printed date; else the label's production date; else the stored one; else
    // today on the server.
    QDate data;
    if (emEstoque) {
        const QVariant impressa = caixa.valor(QStringLiteral("data_impressa"));
        // A box in stock without a printed date shows its production date.
        data =
            (impressa.isNull() ? caixa.valor(QStringLiteral("data_producao")) : impressa).toDate();
    }
    // Not reached for a box in stock: if that box has no valid date, today is shown and the label
    // is not consulted.
    if (!data.isValid() && !emEstoque) {
        const layoutcodigo::DataCodigo dc = layoutcodigo::DataProducaoDoCodigo(c);
        // A date field whose characters make no date leaves data invalid, so the stored date and
        // then the server's date still get their turn.
        if (dc.temCampo) data = dc.data;
        if (!data.isValid() && !dataOutra.isNull()) data = dataOutra.toDate();
    }
    if (!data.isValid()) data = DataHoraServidor().date();
    d.data = data.toString(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace leitura

// --- the readers of today ------------------------------------------------------------------------

namespace {

// The box reader: the road of one box, with a serial reader suspended around it.
class LeitorCaixa : public LeitorDeCodigo {
public:
    explicit LeitorCaixa(SessaoDetalhe& s) : s_(s) {}
    // The two reader hooks form a pair around the booking, the same pair that Suspende and Retoma
    // use. The second must run on both ways out, or an exception would leave the serial reader
    // suspended. Callers that have already suspended it pass serial as false, so that it is not
    // done twice.
    void le(LeituraDeCodigo& l) override {
        if (l.serial && s_.ligacoes().LeitorDescartaNulos) s_.ligacoes().LeitorDescartaNulos();
        FimDaEstrada fim;
        try {
            fim = s_.ProcessaLeituraCaixa(l.etiqueta);
        } catch (...) {
            if (l.serial && s_.ligacoes().LeitorLimpaBuffers) s_.ligacoes().LeitorLimpaBuffers();
            throw;
        }
        if (l.serial && s_.ligacoes().LeitorLimpaBuffers) s_.ligacoes().LeitorLimpaBuffers();
        // Of what the road reports, these two flags go back: feita ends up in the result of the
        // reading, and recusaConhecida lets LeituraBox hold back its own "not found" message.
        l.feita = fim.feita;
        l.recusaConhecida = fim.recusaConhecida;
    }

private:
    SessaoDetalhe& s_;
};

// A kind of reading this station does not have yet: refused with the text that says so, nothing
// written.
class LeitorIndisponivel : public LeitorDeCodigo {
public:
    LeitorIndisponivel(SessaoDetalhe& s, QString texto) : s_(s), texto_(std::move(texto)) {}
    void le(LeituraDeCodigo& l) override {
        // feita stays false, so Entrega marks nothing as booked.
        s_.Recusa(texto_, 20);
        l.limpaCampoCodigo = true;
    }

private:
    SessaoDetalhe& s_;
    QString texto_;
};

}  // namespace

// --- the reading ---------------------------------------------------------------------------------

// The reading in progress: its result, the messages of the message window it shows (recorded
// on their way to the interaction in force) and the changes of the screen state.
class LeituraCodigo::EmLeitura : public Interacao {
public:
    // Keeps the result and the interaction in force before putting its own in place, and the
    // destructor puts them back. A reading started while another is open therefore writes to its
    // own result, and the outer one goes on with its own afterwards. fora_ must be taken before
    // definirInteracao, or the forwarded calls would come back to this object.
    EmLeitura(LeituraCodigo& l, ResultadoLeitura& r)
        : l_(l), r_(r), anterior_(l.resultado_), fora_(interacaoInstalada()) {
        l_.resultado_ = &r_;
        definirInteracao(this);
        ligacao_ = QObject::connect(&l_.s_, &SessaoDetalhe::telaAlterada, &l_.s_,
                                    [this] { r_.telaAlterada = true; });
    }
    ~EmLeitura() override {
        // The connected function writes through this object, so the connection must end before the
        // object does; the session it hangs on lives longer.
        QObject::disconnect(ligacao_);
        definirInteracao(fora_);
        l_.resultado_ = anterior_;
    }
    // A copy would restore the interaction and the result a second time, possibly over a newer
    // reading's.
    EmLeitura(const EmLeitura&) = delete;
    EmLeitura& operator=(const EmLeitura&) = delete;

    void mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                        bool detalhes) override {
        // Holds the last message of the reading: a later one overwrites it. le() takes a text here
        // without a booking as a refusal.
        r_.mensagem = texto;
        r_.tamanhoFonte = tamanhoFonte;
        fora().mostraMensagem(texto, tamanhoFonte, etiqueta, detalhes);
    }
    // This and the forwards below record nothing. A reading that shows its text only through them
    // does not count as refused.
    void mensagem(const QString& texto, TipoMensagem tipo) override {
        fora().mensagem(texto, tipo);
    }
    void mensagemTitulada(const QString& texto, TipoMensagem tipo, const QString& titulo) override {
        fora().mensagemTitulada(texto, tipo, titulo);
    }
    bool pergunta(const QString& texto) override { return fora().pergunta(texto); }
    bool perguntaTitulada(const QString& texto, const QString& titulo, TipoMensagem tipo) override {
        return fora().perguntaTitulada(texto, titulo, tipo);
    }
    bool perguntaOkCancela(const QString& texto) override {
        return fora().perguntaOkCancela(texto);
    }
    int exibirModal(QDialog& janela) override { return fora().exibirModal(janela); }
    int perguntaSimNaoCancela(const QString& texto) override {
        return fora().perguntaSimNaoCancela(texto);
    }
    std::optional<QString> pedirValor(const QString& titulo, const QString& rotulo,
                                      const QString& inicial) override {
        return fora().pedirValor(titulo, rotulo, inicial);
    }
    std::optional<QString> pedirLogin(TipoLogin tipo) override { return fora().pedirLogin(tipo); }
    std::optional<QVariant> pesquisar(const PedidoPesquisa& pesquisa) override {
        return fora().pesquisar(pesquisa);
    }
    std::optional<QuantidadeEstorno> pedirQuantidadeEstorno(int totalPermitido) override {
        return fora().pedirQuantidadeEstorno(totalPermitido);
    }
    void pedirCodigosManuais(bool estorno,
                             const std::function<void(const QString&)>& aoInformar) override {
        fora().pedirCodigosManuais(estorno, aoInformar);
    }
    bool configurarPorta(QSerialPort& porta) override { return fora().configurarPorta(porta); }
    void somAlerta() override { fora().somAlerta(); }

private:
    // The interaction this reading was started under: the one installed over the default, or
    // the default itself.
    Interacao& fora() { return fora_ ? *fora_ : interacaoPadrao(); }

    LeituraCodigo& l_;
    ResultadoLeitura& r_;
    // The result of the enclosing reading, null for an outermost one.
    ResultadoLeitura* anterior_;
    // Null when no interaction was installed over the default; fora() then asks for the default.
    Interacao* fora_;
    QMetaObject::Connection ligacao_;
};

// Fills only the kinds for which the session has no reader, so a reader that a feature registered
// before this object was made is kept. It also hooks the serial reader's codes to le(); that hook
// holds this object, and the destructor removes it.
LeituraCodigo::LeituraCodigo(SessaoDetalhe& sessao) : s_(sessao) {
    // Today's readers, where the session has none of the kind yet.
    const auto define = [this](TipoLeitor tipo, auto criar) {
        if (!s_.leitor(tipo)) s_.defineLeitor(tipo, criar());
    };
    const auto indisponivel = [this](const QString& texto) {
        // Returns a factory, so the reader is built only if its place is free. The text is
        // captured by value because the parameter it comes from is gone when the factory runs.
        return [this, texto] { return std::make_unique<LeitorIndisponivel>(s_, texto); };
    };
    define(TipoLeitor::Caixa, [this] { return std::make_unique<LeitorCaixa>(s_); });
    define(TipoLeitor::Pallet,
           indisponivel(tr("Leitura de pallets ainda não disponível nesta estação.")));
    define(TipoLeitor::Gancheira,
           indisponivel(tr("Leitura de gancheiras ainda não disponível nesta estação.")));
    define(TipoLeitor::Quarto,
           indisponivel(tr("Quarteio na expedição ainda não disponível nesta estação.")));
    define(TipoLeitor::MultiplasEtiquetas,
           indisponivel(tr("Leitura de múltiplas etiquetas ainda não disponível nesta estação.")));
    define(TipoLeitor::PesagemCaixa,
           indisponivel(tr("Pesagem de caixas etiquetadas ainda não disponível nesta estação.")));
    // The connections are copied, changed in one place and stored again, so the other hooks
    // already set on the session survive.
    LigacoesDetalhe ligacoes = s_.ligacoes();
    ligacoes.ProcessaCodigoLeitor = [this](const QString& codigo) {
        const ResultadoLeitura r = le(codigo, OrigemLeitura::LeitorSerial);
        if (MostraResultado) MostraResultado(r);
    };
    s_.defineLigacoes(std::move(ligacoes));
}

// Runs one code from start to end. A blank code leaves the result untouched: neither booked nor
// refused.
ResultadoLeitura LeituraCodigo::le(const QString& codigo, OrigemLeitura origem) {
    ResultadoLeitura r;
    {
        // The inner block ends the recording before the result is judged and returned, so whatever
        // the caller shows with it goes to the interaction that was in force before. An exception
        // restores that state too.
        EmLeitura em(*this, r);
        switch (origem) {
            case OrigemLeitura::CampoCodigo:
                EditCodBarraExit(codigo);
                break;
            case OrigemLeitura::LeitorSerial:
                ComDataPacket1Packet(codigo);
                break;
            case OrigemLeitura::EntradaManual:
                ExecutaLeituraManual(codigo);
                break;
        }
    }
    // A message alone is no refusal: a box that was booked and also showed a text has feita set
    // and recusada false.
    r.recusada = !r.feita && !r.mensagem.isEmpty();
    return r;
}

// For a road that runs outside Entrega and so has no LeituraDeCodigo to report with: the session's
// gravou tells whether something was written.
void LeituraCodigo::Feita() {
    if (resultado_ && s_.gravou) resultado_->feita = true;
}

// Removes the hook that holds this object, since the session outlives it. The readers made in the
// constructor stay registered and may do so, because they hold the session and not this object.
LeituraCodigo::~LeituraCodigo() {
    LigacoesDetalhe ligacoes = s_.ligacoes();
    ligacoes.ProcessaCodigoLeitor = nullptr;
    s_.defineLigacoes(std::move(ligacoes));
}

QString LeituraCodigo::MensagemSemLayout(int chave, const QString& campo) {
    return tr("É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra "
              "!\rChave: ") +
           QString::number(chave) + QStringLiteral("\r") + tr("Campo: ") + campo;
}

bool LeituraCodigo::GuardaTeclado() const { return !s_.config().permiteCodigoManual; }

// Must be matched by Retoma on every way out, exceptions included. The hook may be unset, as at a
// station without a serial reader, and then nothing happens.
void LeituraCodigo::Suspende() {
    if (s_.ligacoes().LeitorDescartaNulos) s_.ligacoes().LeitorDescartaNulos();
}

void LeituraCodigo::Retoma() {
    if (s_.ligacoes().LeitorLimpaBuffers) s_.ligacoes().LeitorLimpaBuffers();
}

void LeituraCodigo::LimpaCodigo() {
    if (resultado_) resultado_->limpaCampoCodigo = true;
}

void LeituraCodigo::LimpaCarcaca() {
    if (resultado_) resultado_->limpaCampoCarcaca = true;
}

// The entries set the mark from the class of the code, and LeituraBox takes its path by it. An
// unchanged mark returns early, so that reading box after box does not announce a screen change
// each time.
void LeituraCodigo::MarcaPallets(bool marcado) {
    if (s_.escolhas().leituraPalletsMarcado == marcado) return;
    EscolhasOperador escolhas = s_.escolhas();
    escolhas.leituraPalletsMarcado = marcado;
    s_.defineEscolhas(escolhas);
    s_.avisaTelaAlterada();
}

// Builds the hand-over from etiqueta_, so the entry must have set or cleared it before; an empty
// one tells the reader that CodBarra already is the number. feita is only ever raised in the
// result, not lowered. Without a registered reader the hand-over comes back as it was made.
// Clearing CodBarra is left to the caller.
LeituraDeCodigo LeituraCodigo::Entrega(TipoLeitor tipo, bool serial) {
    LeituraDeCodigo l;
    l.etiqueta = etiqueta_;
    l.serial = serial;
    if (LeitorDeCodigo* leitor = s_.leitor(tipo)) leitor->le(l);
    if (l.feita && resultado_) resultado_->feita = true;
    if (l.limpaCampoCodigo) LimpaCodigo();
    return l;
}

void LeituraCodigo::SemLayout() {
    // The key named to the operator is the length of the number in CodBarra, not of the label it
    // was cut from: "00001234" gives key 8.
    s_.Recusa(MensagemSemLayout(int(s_.CodBarra.trimmed().size()), QString()), 19);
}

// Refuses control characters (below 0x20, and 0x7f) and codes over the limit; an empty code
// passes. Callers trim first, so a line end at the tail does no harm while one in the middle
// refuses the code.
bool LeituraCodigo::CodigoLegivel(const QString& codigo) {
    if (codigo.size() > kMaximoCaracteres) return false;
    for (const QChar c : codigo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

bool LeituraCodigo::RecusaIlegivel(const QString& codigo) {
    // The label-reading log keeps the text as it came, blanks included: its length counts too.
    if (CodigoLegivel(codigo.trimmed()) && codigo.size() <= kMaximoCaracteres) return false;
    // Forgets the label kept from an earlier reading, so that it cannot go to a reader together
    // with another number.
    etiqueta_.clear();
    s_.Recusa(tr("Código de barra inválido !"), 28);
    LimpaCodigo();
    return true;
}

// Tests CodBarra, so it must come after the decoding. True means the operator has been told and
// the caller must stop. Any answer but 1 or 2 lets the reading go on, including the 0 of a box
// that is not on file.
bool LeituraCodigo::RecusaBloqueioProducao() {
    switch (ValidaBloqueioProducao(s_.CodBarra)) {
        case 1:
            s_.Recusa(
                tr("Esta etiqueta não pode ser expedida, pois está endereçada em uma câmara "
                   "marcada como \"Não disponível para venda\". Verifique Cadastro de Camara!"),
                18);
            return true;
        case 2:
            s_.Recusa(
                tr("Esta etiqueta não pode ser expedida, pois não atingiu o tempo de liberação "
                   "para venda (Bloqueio Produção). Verifique o cadastro de produtos, aba "
                   "Informações Complementares/Produção!"),
                18);
            return true;
        default:
            return false;
    }
}

// Gives 0 for a blank number and for one without a row. When a number has several entries, the
// query puts unshipped before shipped, uncancelled before cancelled and then the newest first, so
// the entry still in stock decides.
int LeituraCodigo::ValidaBloqueioProducao(const QString& numeroCaixa) {
    const QString numero = numeroCaixa.trimmed();
    if (numero.isEmpty()) return 0;
    db::Query q(kBase, QString::fromUtf8(kBloqueioProducao));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), s_.CodigoEmpresa());
    q.bind(QStringLiteral("NUMERO_CAIXA"), numero);
    if (!q.exec().next()) return 0;
    return int(num(q.value(0)));
}

// Sets the weights between which a weighing is accepted. For the two methods named here the range
// is practically open; otherwise it is 40% to 160% of gross weight times quantity: 10 kg and 2
// units give 8 to 32. The product details must already be open on the right product, because
// without them the gross weight is 0 and so are both limits.
void LeituraCodigo::LimitesPesoTendal() {
    const QString metodo = s_.config().metodo.trimmed().toUpper();
    if (metodo == QLatin1String("METODO_E") || metodo == QLatin1String("METODO_J")) {
        s_.leitura().pesoMaximo = 99999999999.0;
        s_.leitura().pesoMinimo = 1;
        return;
    }
    const double pesoBruto = s_.Q_DetalhesProduto()->ativo()
                                 ? num(s_.Q_DetalhesProduto()->valor(QStringLiteral("peso_bruto")))
                                 : 0.0;
    s_.leitura().pesoMaximo = pesoBruto * s_.leitura().quantidade * 1.6;
    s_.leitura().pesoMinimo = pesoBruto * s_.leitura().quantidade * 0.4;
}

// Counts the reception rows whatever the state of the box, and changes nothing in the reading; the
// field entry uses it to refuse. CompostoTerceiroSerial is its counterpart for the serial reader,
// which fills the composition instead.
bool LeituraCodigo::CompostoTerceiroLeitor() {
    return num(db::valorUnico(kBase, QString::fromUtf8(kCompostoTerceiro),
                              {{QStringLiteral("NUMERO_CAIXA"), s_.CodBarra.trimmed()}})) > 0;
}

void LeituraCodigo::CompostoTerceiroSerial() {
    db::Query q(kBase, QString::fromUtf8(kCaixaCompostoTerceiro));
    q.bind(QStringLiteral("NUMERO_CAIXA"), s_.CodBarra.trimmed());
    if (!q.exec().next()) {
        // Only the flag is reset. The composition values of an earlier box stay as they were, so
        // they mean something only while the flag is true.
        s_.leitura().produtoCompostoBalanca = false;
        return;
    }
    s_.leitura().produtoCompostoBalanca = true;
    s_.leitura().composto.V_ID_LOTE_ENTRADA_COMPOSTO = q.value(QStringLiteral("id_lote_entrada"));
    s_.leitura().composto.codigo_almox = q.value(QStringLiteral("codigo_almoxarifado"));
    s_.leitura().composto.V_CODIGO_ALMOXARIFADO_COMPOSICAO = s_.leitura().composto.codigo_almox;
    s_.leitura().composto.id_endereco_almox = q.value(QStringLiteral("id_endereco_almoxarifado"));
    s_.leitura().composto.V_PESO_COMPOSICAO = num(q.value(QStringLiteral("peso")));
    s_.leitura().composto.V_TIPO_MOVIMENTO_COMPOSTO = q.value(QStringLiteral("tipo_movimento"));
    s_.leitura().composto.V_NUMERO_CAIXA_COMPOSICAO =
        texto(q.value(QStringLiteral("numero_caixa")));
    s_.leitura().composto.V_ID_PARAMETRO_LOTE_COMPOSICAO =
        q.value(QStringLiteral("id_parametro_lote"));
    s_.leitura().composto.V_QUANTIDADE_COMPOSICAO = num(q.value(QStringLiteral("quantidade")));
    s_.leitura().composto.V_ESPECIE_MOVIMENRO_COMPOSICAO =
        texto(q.value(QStringLiteral("especie_movimento")));
    const QVariant tipo = s_.parametroProducao(QStringLiteral("tipo_mov_quarteio_entrada"));
    // Without the parameter the entry movement type keeps the value it had.
    if (!tipo.isNull()) s_.leitura().composto.tipo_movimento_entrada = tipo;
}

// Leaves CodBarra as it is when the label is not valid or the quarter has no box; the serial entry
// compares the two to learn whether a swap took place.
void LeituraCodigo::TrocaPorCaixaDoQuarto(const QString& codigo) {
    const leitura::EtiquetaQuarto e = leitura::SeparaEtiquetaQuarto(codigo);
    if (!e.valida) return;
    // The record number goes to the query as a double. Thirteen digits stay far below 2^53, so it
    // arrives exactly.
    const QVariant caixa =
        db::valorUnico(kBase, QString::fromUtf8(kCaixaDoQuarto),
                       {{QStringLiteral("ID_REGISTRO_ABATE"), double(e.registroAbate)},
                        {QStringLiteral("TIPO_PECA"), e.tipoPeca},
                        {QStringLiteral("BANDA"), e.banda}});
    if (!caixa.isNull()) s_.CodBarra = caixa.toString();
}

// Opens the stock query for the number now in CodBarra, so it must run after any decoding or swap.
// It also sets origemOp, by which LeituraBox decides whether the box needs the scale.
void LeituraCodigo::AbreLoteEntrada() {
    s_.Q_LoteEntrada()->setParametro(QStringLiteral("numero_caixa"), s_.CodBarra.trimmed());
    s_.Q_LoteEntrada()->setParametro(QStringLiteral("codigo_empresa"), s_.CodigoEmpresa());
    s_.Q_LoteEntrada()->abrir();
    s_.leitura().origemOp = texto(s_.Q_LoteEntrada()->valor(QStringLiteral("origem_op")));
}

void LeituraCodigo::LeituraPallet() {
    // Hanging-rail pallets first, then the pallet reader: neither is on this station yet.
    Entrega(TipoLeitor::Pallet, false);
}

// --- the three entries ---------------------------------------------------------------------------

void LeituraCodigo::EditCodBarraExit(const QString& texto) {
    if (texto.trimmed().isEmpty()) return;
    try {
        if (RecusaIlegivel(texto)) return;
        etiqueta_ = texto.trimmed();
        // The log gets the text as typed, before the decoding and the blocks, so codes refused
        // further on are logged too; only blank and unreadable ones are not.
        if (num(s_.parametroVenda(QStringLiteral("ativa_controle_log_etiqueta"))) == 1) {
            // The order's number goes into the log only when an order is open and has a row;
            // otherwise the key is empty.
            const QString chave = s_.Q_Pedidos()->ativo() && s_.Q_Pedidos()->quantidade() > 0
                                      ? textoNumero(s_.pedido(QStringLiteral("sequencial_pedido")))
                                      : QString();
            RegistraLeituraEtiqueta(
                chave, texto,
                s_.config().nomeTerminal.isEmpty() ? NomeEstacao() : s_.config().nomeTerminal,
                TLogEtiquetaProcesso::EXPEDICAO);
        }
        const QString codigo = texto.trimmed();
        const leitura::ClasseCodigo classe = leitura::ClassificaCodigo(codigo);
        // A pallet code goes on whole: it holds no box number to decode, and the production block
        // applies to boxes.
        if (classe != leitura::ClasseCodigo::Pallet) {
            MarcaPallets(false);
            s_.CodBarra = layoutcodigo::DecodificaNumeroCaixa(codigo, false, s_.CodigoEmpresa());
            if (RecusaBloqueioProducao()) return;
        } else {
            s_.CodBarra = codigo;
            MarcaPallets(true);
        }
        layoutcodigo::LocalizaParametros(int(s_.CodBarra.trimmed().size()), QString());
        if (!s_.SetaItemPedido()) return;
        // Applies under stock control version 1 and not to quarters or hook racks. The serial
        // entry does not refuse such a box but loads its composition.
        if (classe != leitura::ClasseCodigo::Quarto && classe != leitura::ClasseCodigo::Gancheira &&
            s_.versaoControleEstoque() == 1 && CompostoTerceiroLeitor()) {
            s_.Recusa(
                tr("Esta etiqueta não é permitida para o Modo de Embarque leitor , é necessário "
                   "informar Leitor/Balança , pois foi feita uma recepção de terceiro com produto "
                   "composto."),
                19);
            return;
        }
        LeituraBox(Origem::Teclado, classe);
    } catch (...) {
        if (resultado_) resultado_->focoCampoCodigo = true;
        throw;
    }
}

void LeituraCodigo::ComDataPacket1Packet(const QString& pacote) {
    const QString codigo = pacote.trimmed().toUpper();
    // Set before the test for blank, so an empty packet wipes the number of the reading before it.
    s_.CodBarra = codigo;
    if (codigo.isEmpty()) return;
    if (RecusaIlegivel(codigo)) return;
    etiqueta_ = codigo;
    const leitura::ClasseCodigo classe = leitura::ClassificaCodigo(codigo);
    if (classe != leitura::ClasseCodigo::Pallet) {
        MarcaPallets(false);
        s_.CodBarra = layoutcodigo::DecodificaNumeroCaixa(codigo, false, s_.CodigoEmpresa());
        // A box not yet released for sale ships from no path.
        if (RecusaBloqueioProducao()) return;
    } else {
        MarcaPallets(true);
    }
    // Drops the origin left by the previous box, because not every path from here opens the stock
    // query that sets it again.
    s_.leitura().origemOp.clear();
    if (!s_.SetaItemPedido()) return;
    if (classe != leitura::ClasseCodigo::Quarto && !s_.Estorno()) CompostoTerceiroSerial();
    // The quarter's label is exchanged for the number of its box. The class handed to LeituraBox
    // stays Quarto, so the quarter rules there still apply to it.
    if (classe == leitura::ClasseCodigo::Quarto && !s_.config().ProcessoEtiqueta) {
        TrocaPorCaixaDoQuarto(codigo);
        // The box of the quarter, not the quarter's label, goes on.
        if (s_.CodBarra != codigo) etiqueta_.clear();
    }
    layoutcodigo::LocalizaParametros(int(s_.CodBarra.trimmed().size()), QString());
    LeituraBox(Origem::Serial, classe);
}

// Goes straight to a reader without LeituraBox: the order's item is not set here, the stock query
// is not opened and no weighing is prepared. The stabilised weight is zeroed first, so none from
// an earlier weighing goes with a typed number.
void LeituraCodigo::ExecutaLeituraManual(const QString& codigo) {
    s_.definePesoLiquidoEstabilizado(0);
    // Manual codes are box numbers already: no decoding.
    s_.CodBarra = codigo.trimmed();
    if (s_.CodBarra.isEmpty()) return;
    if (RecusaIlegivel(codigo)) return;
    etiqueta_.clear();
    const int chave = int(s_.CodBarra.size());
    layoutcodigo::LocalizaParametros(chave, QString());
    // Upper case is used for the test alone; CodBarra keeps the code as typed.
    const bool pallet =
        leitura::ClassificaCodigo(s_.CodBarra.toUpper()) == leitura::ClasseCodigo::Pallet;
    MarcaPallets(pallet);
    if (pallet) {
        LeituraPallet();
    } else if (layoutcodigo::ExisteLayout(chave)) {
        if (!RecusaBloqueioProducao()) Entrega(TipoLeitor::Caixa, false);
    } else if (s_.EstornaProdutoSemEtiqueta(s_.CodBarra)) {
        Feita();
    } else {
        SemLayout();
    }
    s_.CodBarra.clear();
}

// False means that the button's own permission is gone and the button has been switched off on the
// screen. A user who may not type codes gets a message and true, since the button itself stays
// allowed.
bool LeituraCodigo::B_ManualClick() {
    // The button's own permission, read again: it may have been withdrawn since the window opened.
    if (!s_.B_ManualClick()) {
        {
            TelaDetalhe tela = s_.tela();
            tela.janela.B_Manual = false;
            s_.defineTela(tela);
        }
        s_.avisaTelaAlterada();
        return false;
    }
    if (!s_.PermiteCodigoBarrasManual()) {
        interacao().mensagem(
            tr("Atenção! O Usuário não tem permissão para informar Manualmente o Código de Barras"),
            TipoMensagem::Informacao);
        return true;
    }
    // Typed codes need at least one piece, so a count of 0 becomes 1 before the window opens.
    if (s_.tela().codigo.pecas == 0) {
        {
            TelaDetalhe tela = s_.tela();
            tela.codigo.pecas = 1;
            s_.defineTela(tela);
        }
        s_.avisaTelaAlterada();
    }
    // The serial reader stays suspended and the manual mode on for as long as the window is open,
    // not code by code. fim undoes both, on the normal way out and on an exception.
    Suspende();
    s_.defineExpedicaoManual(true);
    auto fim = [this] {
        s_.defineExpedicaoManual(false);
        Retoma();
    };
    try {
        interacao().pedirCodigosManuais(s_.Estorno(), [this](const QString& codigo) {
            // Each typed code is a full reading with its own result, shown before the window hands
            // over the next one.
            const ResultadoLeitura r = le(codigo, OrigemLeitura::EntradaManual);
            if (MostraResultado) MostraResultado(r);
        });
    } catch (...) {
        fim();
        throw;
    }
    fim();
    return true;
}

// --- after the decoding: pallets, traceability, the box chain ------------------------------------

void LeituraCodigo::LeituraBox(Origem origem, leitura::ClasseCodigo classe) {
    const bool serial = origem == Origem::Serial;
    const bool p = classe == leitura::ClasseCodigo::Pallet;
    const bool g = classe == leitura::ClasseCodigo::Gancheira;
    const bool r = classe == leitura::ClasseCodigo::Quarto;

    if (s_.escolhas().leituraPalletsMarcado) {
        // The pallet path hands over with serial false, so the suspension for a serial code has to
        // be done here.
        if (serial) Suspende();
        if (!p) {
            s_.Recusa(tr("Código de barra inválido !"), 28);
        } else {
            LeituraPallet();
        }
        if (serial) Retoma();
        return;
    }

    if (!p) {
        AbreLoteEntrada();
        const bool cco =
            s_.Q_DetalhesProduto()->ativo() &&
            texto(s_.Q_DetalhesProduto()->valor(QStringLiteral("tipo_classificacao"))) ==
                QLatin1String("CCO");
        // The traceability path needs its parameter on and one of two reasons to weigh: the scale
        // mode, or the weight confirmation with a product classified "CCO". It takes over
        // completely, so none of the checks below run for that code.
        if ((s_.escolhas().modoBalanca || (s_.config().v_confirma_peso_expedicao == 1 && cco)) &&
            num(s_.parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1) {
            Rastreabilidade(origem, classe);
            return;
        }
    }

    if (!p && !g) {
        // Checks the length of the number in CodBarra, not that of the label: a 20-character label
        // holding an 8-character number needs a layout for 8 here.
        if (!layoutcodigo::ExisteLayout(int(s_.CodBarra.trimmed().size()))) {
            SemLayout();
            return;
        }
        if (s_.versaoControleEstoque() == 2) {
            AbreLoteEntrada();
            // Only a box of origin "T" with weight confirmation on waits for the scale; if either
            // is missing the box is booked at once.
            if (s_.leitura().origemOp != QLatin1String("T") ||
                s_.config().v_confirma_peso_expedicao != 1) {
                if (r &&
                    num(s_.parametroProducao(QStringLiteral("utiliza_quarteio_expedicao"))) == 1) {
                    Entrega(TipoLeitor::Quarto, false);
                    return;
                }
                // Both are taken before the reader runs, because the booking may query again or
                // change the mode, and the message below must judge the state the code was read
                // in.
                const bool achou = s_.Q_LoteEntrada()->quantidade() > 0;
                const bool estornoAntes = s_.Estorno();
                const LeituraDeCodigo fim = Entrega(TipoLeitor::Caixa, serial);
                // Cleared after the reader, which works from CodBarra.
                s_.CodBarra.clear();
                LimpaCodigo();
                // A box booked from its label alone was not in stock, and that is no failure.
                if (!achou && !fim.feita && !s_.Estorno() && !estornoAntes &&
                    !fim.recusaConhecida) {
                    // Shown only when nothing else explains the outcome: the box was not in stock,
                    // nothing was booked, the mode was shipping before and after, and the road did
                    // not refuse a box it knows.
                    s_.Recusa(tr("Etiqueta não localizada ou já Expedida!"), 20);
                    LimpaCodigo();
                    LimpaCarcaca();
                }
            } else {
                PreparaPesagemTendal(origem);
            }
        } else {
            Entrega(TipoLeitor::Caixa, serial);
            s_.CodBarra.clear();
            // Here the code field is cleared only for a typed code; the version 2 branch above
            // clears it for the serial reader as well.
            if (!serial) LimpaCodigo();
        }
        return;
    }
    if (g) {
        // Reached when the traceability path was not taken. The serial reader gets no message for
        // a hook rack, the code field does.
        if (!serial)
            s_.Recusa(tr("Para ler Etiqueta de Gancheira é Necessário informar a Opção Balança!"),
                      19);
        return;
    }
    s_.Recusa(tr("É necessário habilitar a opção \"Leitura de Pallets\" !"), 20);
}

void LeituraCodigo::Rastreabilidade(Origem origem, leitura::ClasseCodigo classe) {
    const bool serial = origem == Origem::Serial;
    const bool g = classe == leitura::ClasseCodigo::Gancheira;
    const bool r = classe == leitura::ClasseCodigo::Quarto;
    // Relies on the caller having just opened the stock query for this code.
    const bool achou = s_.Q_LoteEntrada()->quantidade() > 0;
    // Tells the operator but does not stop: the code still goes on to the weighing below.
    if (serial && !achou && !s_.Estorno())
        interacao().mostraMensagem(tr("Etiqueta não localizada ou já Expedida!"), 20);

    // A reversal needs no weighing, so it goes to the box road and returns before any of the scale
    // steps.
    if (s_.Estorno()) {
        if (g) {
            Entrega(TipoLeitor::Gancheira, false);
            return;
        }
        // Done whatever the origin, which is why the box is handed over below with serial false.
        Suspende();
        try {
            // The composition grid on the component of the box's product, so the reversal finds it.
            if (!serial && s_.tela().carga.composicaoVisivel && s_.Q_Composicao()->ativo() &&
                s_.Q_Composicao()->quantidade() > 0) {
                // The first row stays current when no component has the box's product; with
                // several, the first one found is taken. The loop reads by row number and moves
                // the grid only on a match.
                s_.Q_Composicao()->irPara(0);
                const double produto =
                    num(s_.Q_LoteEntrada()->valor(QStringLiteral("codigo_produto")));
                const int coluna =
                    s_.Q_Composicao()->colunas().indexOf(QStringLiteral("codigo_produto"));
                for (int i = 0; i < s_.Q_Composicao()->quantidade(); ++i) {
                    if (num(s_.Q_Composicao()->valor(i, coluna)) != produto) continue;
                    s_.Q_Composicao()->irPara(i);
                    break;
                }
            }
            Entrega(TipoLeitor::Caixa, false);
        } catch (...) {
            Retoma();
            throw;
        }
        Retoma();
        s_.CodBarra.clear();
        if (!serial) LimpaCodigo();
        return;
    }

    // Shipping: the box is weighed, alone or with the other labels of a multiple reading.
    if (!s_.Q_DetalhesProduto()->ativo() && !s_.tela().codigo.produtoCodigo.isEmpty()) {
        s_.Q_DetalhesProduto()->setParametro(QStringLiteral("codigo_produto"),
                                             s_.tela().codigo.produtoCodigo);
        s_.Q_DetalhesProduto()->abrir();
    }
    double multiplas = 0;
    if (r || !achou)
        multiplas = num(s_.Q_DetalhesProduto()->valor(QStringLiteral("multiplas_etq_expedicao")));
    else
        multiplas =
            num(db::valorUnico(kBase, QString::fromUtf8(kMultiplasEtiquetas),
                               {{QStringLiteral("CODIGO_PRODUTO"),
                                 s_.Q_LoteEntrada()->valor(QStringLiteral("codigo_produto"))}}));
    // A multiple reading needs both the product's flag and more than one piece on the screen: with
    // the flag on and 1 piece the box is weighed alone.
    const bool multiplasEtiquetas = multiplas == 1 && s_.tela().codigo.pecas > 1;
    // Labels still waiting for the scale must not mix with a new one. On "no" the new code is
    // dropped and the waiting ones stay; on "yes" they are cancelled and the new code goes on.
    if (!s_.aguardandoPesagem().vazia()) {
        if (!interacao().pergunta(
                tr("Existem Etiquetas Aguardando a Pesagem, Deseja Cancelar as mesmas "
                   "e ler esta nova Etiqueta?"))) {
            s_.CodBarra.clear();
            if (!serial) LimpaCodigo();
            return;
        }
        s_.aguardandoPesagem().cancela();
    }
    if (g)
        Entrega(TipoLeitor::Gancheira, false);
    else if (multiplasEtiquetas)
        Entrega(TipoLeitor::MultiplasEtiquetas, false);
    else
        Entrega(TipoLeitor::PesagemCaixa, false);
}

// Brings the screen to the product of the order's item, so that the weight limits fit the box to
// be weighed. It books nothing and leaves feita false, so with the message at its end le() reports
// the reading as refused.
void LeituraCodigo::PreparaPesagemTendal(Origem origem) {
    const QVariant produto = s_.item(QStringLiteral("codigo_produto"));
    // The serial path compares with the product code on the screen, the typed path with the
    // session's old_produto. A blank or non-numeric screen code counts as 0 and so differs from
    // any real product.
    const double atual = origem == Origem::Serial
                             ? s_.tela().codigo.produtoCodigo.trimmed().toDouble()
                             : s_.old_produto();
    if (!produto.isNull() && num(produto) != atual) {
        {
            TelaDetalhe tela = s_.tela();
            tela.codigo.produtoCodigo = textoNumero(produto);
            tela.codigo.produtoDescricao = texto(s_.item(QStringLiteral("descricao_produto")));
            s_.defineTela(tela);
        }
        s_.Q_DetalhesProduto()->setParametro(QStringLiteral("codigo_produto"), produto);
        // Must precede LimitesPesoTendal, which reads the gross weight from these details.
        s_.Q_DetalhesProduto()->abrir();
        LimitesPesoTendal();
        if (s_.tela().carga.composicaoVisivel && s_.Q_Composicao()->ativo() &&
            s_.Q_Composicao()->quantidade() > 0) {
            // A fresh copy, taken after the one above was stored. With the composition visible the
            // screen shows its current component, while the product details and the limits stay on
            // the order's item.
            TelaDetalhe tela = s_.tela();
            tela.codigo.produtoCodigo =
                textoNumero(s_.Q_Composicao()->valor(QStringLiteral("codigo_produto")));
            tela.codigo.produtoDescricao =
                texto(s_.Q_Composicao()->valor(QStringLiteral("descricao")));
            s_.defineTela(tela);
        }
        s_.avisaTelaAlterada();
    }
    if (resultado_) resultado_->focoCampoCodigo = true;
    // The box waits for the scale; the weighing of labelled boxes is not on this station yet.
    interacao().mostraMensagem(
        tr("Pesagem de caixas etiquetadas ainda não disponível nesta estação."), 20);
}

}  // namespace expedicao
