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

}  // namespace expedicao
