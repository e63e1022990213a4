#include "detail/LeituraEmBloco.h"

#include <algorithm>
#include <stdexcept>

#include "base/Guard.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"

namespace expedicao {

namespace {

// Waits for the locks of a list of boxes of a company (separated by line feeds), in box-number
// order, each as the booking routine takes it.
const char* const kTravaCaixas =
    "select vorta_ven.pkg_item_pedido_lote_trava_caixas(:EMPRESA, :NUMEROS)";

}  // namespace

DonoTransacao::Propriedades DonoTransacao::propriedadesDe(Tipo tipo) {
    Propriedades p;
    switch (tipo) {
        case Tipo::Pallet:
            p.totaisNoFim = true;
            break;
        case Tipo::Gancheira:
            p.lendoGancheira = true;
            p.pesoDaLeitura = true;
            break;
        case Tipo::PalletTendal:
        case Tipo::MultiplasEtiquetas:
            p.lendoGancheira = true;
            p.totaisNoFim = true;
            p.pesoDaLeitura = true;
            p.reservaEtiquetas = true;
            break;
        case Tipo::CapoteSemEtiqueta:
            p.lendoGancheira = true;
            break;
        case Tipo::ConfirmacaoPesagem:
            p.contemOutros = true;
            break;
        case Tipo::Arquivo:
            p.totaisNoFim = true;
            p.contemOutros = true;
            break;
    }
    return p;
}

DonoTransacao::DonoTransacao(SessaoDetalhe& sessao, Tipo tipo)
    : s_(sessao), tipo_(tipo), p_(propriedadesDe(tipo)) {
    if (s_.dono_) {
        if (!s_.dono_->p_.contemOutros)
            throw std::logic_error("a multi-box reading is already in progress");
        externo_ = s_.dono_;
        falhou_ = externo_->encerrado();  // nothing may be booked in a transaction that is gone
    } else {
        QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
        if (db::transacaoAberta(base))
            throw std::logic_error(
                "a multi-box reading needs the connection without a transaction");
        t_.emplace(base);
        db::anteciparNaTransacao(base, true);
    }
    s_.dono_ = this;
}

DonoTransacao::~DonoTransacao() {
    s_.dono_ = externo_;
    if (!concluido_ && !falhou_) {
        // Left without concluding: nothing of it may stand, nor of the owners it nests in.
        try {
            falha();
        } catch (...) {  // the connection is gone: so is the transaction
        }
    }
    if (t_) {
        db::anteciparNaTransacao(db::conexao(QString::fromLatin1(db::kDataBase)), false);
        // Transaction's destructor rolls back what was not committed.
    }
}

DonoTransacao& DonoTransacao::raiz() {
    DonoTransacao* d = this;
    while (d->externo_) d = d->externo_;
    return *d;
}

bool DonoTransacao::travaCaixas(const QStringList& numeros) {
    if (falhou_) return false;
    QStringList ordem;
    for (const QString& n : numeros)
        if (!n.trimmed().isEmpty()) ordem << n.trimmed();
    if (ordem.isEmpty()) return true;
    std::sort(ordem.begin(), ordem.end());
    ordem.removeDuplicates();
    try {
        db::Query(QString::fromLatin1(db::kDataBase), QString::fromLatin1(kTravaCaixas))
            .bind(QStringLiteral("EMPRESA"), val::num(s_.CodigoEmpresa()))
            .bind(QStringLiteral("NUMEROS"), ordem.join(QLatin1Char('\n')))
            .exec();
    } catch (const db::DbError& e) {
        const bool ocupada = e.sqlState() == QLatin1String("55P03");
        if (!ocupada && !Impasse(e)) throw;
        s_.Recusa(ocupada ? e.mensagemPrincipal() : TextoCaixaOcupada(), 12);
        falha();
        return false;
    }
    return true;
}

bool DonoTransacao::conclui() {
    if (falhou_ || concluido_) return false;
    if (externo_) {
        if (externo_->encerrado()) {
            falhou_ = true;
            depois_.clear();
            return false;
        }
        concluido_ = true;
        for (auto& acao : depois_) externo_->depois_.push_back(std::move(acao));
        depois_.clear();
        return true;
    }
    if (!t_ || !t_->ativa()) return false;
    try {
        t_->commit();
    } catch (...) {
        falhou_ = true;
        depois_.clear();
        throw;
    }
    concluido_ = true;
    // Committed: what waited for it runs now, outside any transaction. The bookings stand
    // whatever these do, so one that fails (a label statement, a printer) is shown as the error it
    // is and never keeps the next ones from running nor reaches the caller as a failed commit.
    std::vector<std::function<void()>> acoes;
    acoes.swap(depois_);
    for (auto& acao : acoes) {
        try {
            acao();
        } catch (const std::exception& e) {
            tratarErroNaoTratado(nullptr, e);
        } catch (...) {
            tratarErroDesconhecido(nullptr);
        }
    }
    return true;
}

void DonoTransacao::falha() {
    for (DonoTransacao* d = this; d; d = d->externo_) {
        d->falhou_ = true;
        d->depois_.clear();
    }
    DonoTransacao& r = raiz();
    if (r.t_ && r.t_->ativa()) r.t_->rollback();
}

void DonoTransacao::depoisDoCommit(std::function<void()> acao) {
    if (falhou_) return;
    // An owner already concluded (still in its scope): a nested one hands it on to the owner it
    // nests in; the outermost has committed, so nothing is left to wait for.
    if (concluido_) {
        if (externo_)
            externo_->depoisDoCommit(std::move(acao));
        else
            acao();
        return;
    }
    depois_.push_back(std::move(acao));
}

void DonoTransacao::contaCaixa() {
    for (DonoTransacao* d = this; d; d = d->externo_) ++d->caixas_;
}

QString TextoCaixaOcupada(const QString& numero) {
    if (numero.trimmed().isEmpty())
        return SessaoDetalhe::tr(
            "Uma das caixas desta leitura está sendo expedida ou estornada em "
            "outra estação. Tente novamente.");
    return SessaoDetalhe::tr(
               "A caixa %1 está sendo expedida ou estornada em outra estação. Tente "
               "novamente.")
        .arg(numero.trimmed());
}

bool Impasse(const db::DbError& e) { return e.sqlState() == QLatin1String("40P01"); }

}  // namespace expedicao
