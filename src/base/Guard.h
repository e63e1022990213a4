#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace expedicao {

// Hands an exception that escaped a handler of the module to the error handler the module's
// assembly set (the error window); without one the text goes to the log.
void tratarErroNaoTratado(QObject* origem, const std::exception& e);
void tratarErroDesconhecido(QObject* origem);
// The error handler (set when the module is assembled; an empty function removes it).
void definirTratadorErros(std::function<void(QObject*, const std::exception&)> tratador);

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

// Runs an action when the block that holds it ends, however it ends (return or exception), so
// that what the block changed for its own length (a cursor, a statement, the focus, a window it
// created) is put back on every way out. dispensar() keeps the action from running: the block
// ended as it should and keeps its change. The action runs in a destructor and must not throw.
template <typename F>
class AoSair {
public:
    explicit AoSair(F acao) : acao_(std::move(acao)) {}
    ~AoSair() {
        if (ativo_) acao_();
    }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

    void dispensar() { ativo_ = false; }

private:
    F acao_;
    bool ativo_ = true;
};

// auto restaura = aoSair([&] { ... });
template <typename F>
[[nodiscard]] AoSair<F> aoSair(F acao) {
    return AoSair<F>(std::move(acao));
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
