#pragma once

// The option questions of the shipping message window, which decide what happens to a box. The
// logic asks them through perguntasExpedicao(); the message window answers them
// (PerguntasExpedicaoQt in loads/janelas/MensagemExpedicao.h), tests answer them from a script.

namespace expedicao {

class PerguntasExpedicao {
public:
    virtual ~PerguntasExpedicao() = default;

    // Weight/quantity above the limit: 0 refuse and continue, 1 refuse and end, 2 accept and end.
    virtual int PerguntaLimite(bool peso) = 0;
    // Minimum reached: true to end the item.
    virtual bool PerguntaEncerrar() = 0;
    // Product of another order: true to exchange it for another.
    virtual bool PerguntaTroca() = 0;
    // Item already complete: true to release its shipment.
    virtual bool PerguntaLiberacao() = 0;
    // Weight outside the allowed range: 0 refuse and continue, 1 refuse and end (offered only
    // with exibeNaoAceitaEncerra), 3 accept and continue.
    virtual int PerguntaPeso(bool exibeNaoAceitaEncerra) = 0;
    // Label of another product than the one chosen; always false.
    virtual bool PerguntaDiferenca() = 0;
    // Vehicle capacity reached: 3 to release the load, 0 to go back.
    virtual int PerguntaCargaMaxima() = 0;
    // Imported file with errors: 3 to show the error report, 1 to cancel the operation, 0 closed.
    virtual int PerguntaImportaArquivo() = 0;
};

// The questions in force: the ones installed (a test's script), else the default the module
// installs when it is assembled (the message window). Without either there is nobody to answer:
// every question throws db::ModuleError.
PerguntasExpedicao& perguntasExpedicao();
// Installs questions over the default; nullptr goes back to the default. The caller keeps
// ownership.
void definirPerguntasExpedicao(PerguntasExpedicao* p);
// The default (the module's assembly sets PerguntasExpedicaoQt); nullptr removes it.
void definirPerguntasExpedicaoPadrao(PerguntasExpedicao* p);

}  // namespace expedicao
