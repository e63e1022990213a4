#include "frame/Interacao.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace expedicao {

namespace {
Interacao* g_interacao = nullptr;

QWidget* janelaAtiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
}  // namespace

Interacao& interacao() {
    static InteracaoQt qt;
    return g_interacao ? *g_interacao : qt;
}

void definirInteracao(Interacao* i) { g_interacao = i; }

void InteracaoQt::mensagem(const QString& texto, TipoMensagem tipo) {
    QMessageBox::Icon icone = QMessageBox::Information;
    QString titulo = QApplication::translate("Interacao", "Informação");
    switch (tipo) {
        case TipoMensagem::Aviso:
            icone = QMessageBox::Warning;
            titulo = QApplication::translate("Interacao", "Atenção");
            break;
        case TipoMensagem::Erro:
            icone = QMessageBox::Critical;
            titulo = QApplication::translate("Interacao", "Erro");
            break;
        case TipoMensagem::Confirmacao:
            icone = QMessageBox::Question;
            titulo = QApplication::translate("Interacao", "Confirmação");
            break;
        case TipoMensagem::Informacao:
            break;
    }
    QMessageBox box(icone, titulo, texto, QMessageBox::NoButton, janelaAtiva());
    box.addButton(QApplication::translate("Interacao", "&OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool InteracaoQt::pergunta(const QString& texto) {
    QMessageBox box(QMessageBox::Question, QApplication::translate("Interacao", "Confirmação"),
                    texto, QMessageBox::NoButton, janelaAtiva());
    QPushButton* sim = box.addButton(QApplication::translate("Interacao", "&Sim"),
                                     QMessageBox::YesRole);
    QPushButton* nao = box.addButton(QApplication::translate("Interacao", "&Não"),
                                     QMessageBox::NoRole);
    box.setDefaultButton(sim);
    box.setEscapeButton(nao);
    box.exec();
    return box.clickedButton() == sim;
}

int InteracaoQt::exibirModal(QDialog& janela) { return janela.exec(); }

}  // namespace expedicao
