#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace expedicao {

// Hands an exception that escaped a handler of the module to the error window.
void tratarErroNaoTratado(QObject* origem, const std::exception& e);
void tratarErroDesconhecido(QObject* origem);

// Every entry from the event loop into the module (a slot, a timer, a packet, a socket event,
// an overridden event handler) runs its body through this guard.
template <typename F>
void executarProtegido(QObject* origem, F&& corpo) {
    try {
        std::forward<F>(corpo)();
    } catch (const std::exception& e) {
        tratarErroNaoTratado(origem, e);
    } catch (...) {
        tratarErroDesconhecido(origem);
    }
}

// connect() whose slot runs through the guard. The body takes the signal's arguments, or none.
template <typename Emissor, typename Sinal, typename F>
QMetaObject::Connection conectar(Emissor* emissor, Sinal sinal, QObject* contexto, F corpo) {
    return QObject::connect(emissor, sinal, contexto, [contexto, corpo](auto&&... args) {
        executarProtegido(contexto, [&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                corpo(std::forward<decltype(args)>(args)...);
            else
                corpo();
        });
    });
}

// Runs `acao` when the scope is left, normally or by an exception: the restore-on-exit step of a
// routine, written once beside what it restores instead of in every exit and a catch-and-rethrow.
// `acao` must not throw (it runs from a destructor, possibly while an exception is on its way).
// `cancelar()` keeps it from running.
//
//     const auto apaga = aoSair([&] { QFile::remove(arquivo); });
template <typename F>
class AoSair {
public:
    explicit AoSair(F acao) : acao_(std::move(acao)) {}
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;
    ~AoSair() {
        if (ativo_) acao_();
    }
    void cancelar() { ativo_ = false; }

private:
    F acao_;
    bool ativo_ = true;
};

template <typename F>
[[nodiscard]] AoSair<F> aoSair(F acao) {
    return AoSair<F>(std::move(acao));
}

}  // namespace expedicao
