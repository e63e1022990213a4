#pragma once

// The wiring between the detail's session and its devices: what weight capture and the readers
// read of the window's state (their `entrada`), where their signals land in the session, and the
// session's device hooks (sounds, reader suspension, the reader's codes). The devices layer knows
// nothing of the session; this is the one place that knows both.
//
// Every entry reads the session at the moment it is called. The session may be freed before the
// devices when the window closes: the entries then read as a station with nothing chosen and the
// signals land nowhere. The session's reader hooks are cleared when the reader goes.

namespace expedicao {

class CapturaPeso;
class LeitorCodigo;
class SessaoDetalhe;

void LigaCapturaPeso(SessaoDetalhe& sessao, CapturaPeso& captura);
void LigaLeitorCodigo(SessaoDetalhe& sessao, LeitorCodigo& leitor);

}  // namespace expedicao
