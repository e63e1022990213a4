#include "modulo/Modulo.h"

#include <QApplication>
#include <QLocale>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "base/janelas/InteracaoQt.h"
#include "base/janelas/TF_Erro.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "devices/PortaImpressora.h"
#include "framework/PesquisaGlobal.h"
#include "labels/EtiquetaZPL.h"
#include "loads/janelas/MensagemExpedicao.h"
#include "loads/janelas/TF_ExpedicaoNovo.h"
#include "modulo/Montagem.h"

namespace expedicao {

Modulo& Modulo::instancia() {
    static Modulo m;
    return m;
}

void Modulo::carregar() {
    if (carregado_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // The person at the station is reached through the Qt windows unless a test installs its
    // own script over them; they stay after LibExit (they hold nothing).
    static InteracaoQt interacaoQt;
    static PerguntasExpedicaoQt perguntasQt;
    definirInteracaoPadrao(&interacaoQt);
    definirPerguntasExpedicaoPadrao(&perguntasQt);
    criarPesquisasGlobais();
    // Label templates reach the station's printer port.
    definirEnvioEtiqueta(&EnviaTextoImpressora);
    erro_ = new TF_Erro;
    definirTratadorErros([this](QObject* origem, const std::exception& e) {
        if (erro_) erro_->Tratar(origem, e);
    });
    dataModule_ = new TDataModule_Library;
    // Windows built before the language was set (the shared search dialogs, an open list) keep
    // the locale they took when built: they take the language's formats again.
    QObject::connect(dataModule_->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                     dataModule_, [] {
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (!w->testAttribute(Qt::WA_SetLocale)) w->unsetLocale();
                     });
    definirDataModule(dataModule_);
    carregado_ = true;
}

void Modulo::DBSync(const QString& nomeConexaoHost) {
    carregar();
    if (!carregado_) throw db::ModuleError(QStringLiteral("O módulo precisa de uma QApplication."));
    TDatabase* base = dataModule_->Database1;
    base->liberar();
    base->adotar(nomeConexaoHost);

    QString parametros;
    LerParametrosSessao(parametros);

    base->liberar();
    base->Params() = parametros.isEmpty() ? QStringList() : parametros.split('\n');
    base->adotar(nomeConexaoHost);
    // The module's session settings hold on the host's session too (the module works on it: a
    // transaction left idle there ends like one of the module's own); what the host set on it is
    // kept for a session reopened after a loss.
    QSqlDatabase conexao = db::conexao(QString::fromLatin1(db::kDataBase));
    ConfiguraSessao(conexao);
    base->guardarSessao();

    bool ok = false;
    int idioma = base->parametro(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok) idioma = 1;
    dataModule_->siLangDispatcher_Main->setActiveLanguage(idioma);
}

bool Modulo::relogiosCompativeis(const QDateTime& servidor, const QDateTime& local) {
    // Both are wall-clock readings; compare them as such, whatever time zone the process has.
    const QDateTime s(servidor.date(), servidor.time(), Qt::UTC);
    const QDateTime l(local.date(), local.time(), Qt::UTC);
    return qAbs(s.msecsTo(l)) <= kDiferencaMaximaRelogioMs;
}

void Modulo::Ex_F_ExpedicaoNovo(bool modal) {
    if (!carregado_ || !dataModule_->Database1->conectado())
        throw db::ModuleError(QStringLiteral("DBSync não foi chamado."));
    expedicaoNovo_ = new TF_ExpedicaoNovo;
    montarListaRomaneios(expedicaoNovo_->lista());
    if (!modal) {
        janelasSemModal_.append(expedicaoNovo_);
        expedicaoNovo_->show();
        return;
    }
    TF_ExpedicaoNovo* janela = expedicaoNovo_;
    executarProtegido(nullptr, [&] {
        if (!relogiosCompativeis(DataHoraServidor(), relogioLocal())) {
            interacao().mensagem(
                QApplication::translate("Modulo",
                                        "Data/hora do servidor é muito diferente do "
                                        "computador local."),
                TipoMensagem::Aviso);
            return;
        }
        interacao().exibirModal(*janela);
    });
    if (expedicaoNovo_ == janela) expedicaoNovo_ = nullptr;
    delete janela;
}

void Modulo::LibExit() {
    for (const QPointer<QWidget>& w : std::as_const(janelasSemModal_)) delete w.data();
    janelasSemModal_.clear();
    expedicaoNovo_ = nullptr;
    liberarPesquisasGlobais();
    definirTratadorErros({});
    TF_Erro* e = erro_;
    erro_ = nullptr;
    delete e;
    definirDataModule(nullptr);
    TDataModule_Library* d = dataModule_;
    dataModule_ = nullptr;
    delete d;
    carregado_ = false;
}

void Modulo::definirRelogioLocal(std::function<QDateTime()> relogio) {
    relogio_ = std::move(relogio);
}

QDateTime Modulo::relogioLocal() const {
    return relogio_ ? relogio_() : QDateTime::currentDateTime();
}

}  // namespace expedicao
