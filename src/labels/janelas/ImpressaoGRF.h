#pragma once

// Graphic packages (GRF files: logos, fonts and the like that label layouts expect to find in the
// printer's memory) sent to the station's label printer.
//
// The caller lists the label layouts in question under key 99 of the IN-list table
// (InsereClausulaIn) before the packages are read: the packages those layouts need
// (vorta_ven.layout_exp_grf) come pre-checked. The checked packages travel to the database as one
// bound array of ids, never as text of the statement.
//
// Sending: every file of the checked packages, by package id and then file id, is one job: its
// stored bytes (vorta_pcp.arquivos_grf.arquivo is bytea) as they are, followed by
// kQuebraLinhaImpressora. Each file sent is logged at once in
// vorta_pcp.arquivos_grf_impressao (one statement, committed on its own), so a failure part-way
// leaves the files already sent logged and the failing one not.
//
// Edge cases:
// - The port is the one stored in PORT.INI of the work folder, else the one the caller gives (the
//   load list's port); blank in both: the error "A porta de impressão não foi selecionada!", and
//   nothing is sent.
// - Port "PRN" here is the file "etiqueta.txt" of the work folder, removed before each file is
//   written (it holds the last file sent); the log names the port "PRN".
// - A checked package without files sends nothing; when nothing was sent at all the operator is
//   warned "É Necessário selecionar ao menos um arquivo!".
// - A file whose content is null or empty still sends its line break and is logged.
// - A send that fails throws the port's db::ModuleError; the files after it are not sent.

#include <QList>
#include <QString>

#include "framework/BaseWindows.h"

class QPushButton;
class QTableWidget;
class QTabWidget;

namespace expedicao {

class ImpressaoGRF {
public:
    struct Pacote {
        qint64 id = 0;
        QString descricao;
        bool selecionado = false;  // needed by a layout under key 99
    };
    struct Layout {
        qint64 codigo = 0;
        QString descricao;
    };

    // `portaPadrao`: the port when PORT.INI names none; `pasta`: the work folder of PORT.INI and
    // "etiqueta.txt" (empty: the module's work folder).
    explicit ImpressaoGRF(const QString& portaPadrao = {}, const QString& pasta = {});

    // Every package, by id.
    QList<Pacote> Pacotes() const;
    // The layouts under key 99, by id.
    QList<Layout> Layouts() const;
    // The port the files go to (trimmed); empty when there is none.
    QString Porta() const;

    // Asks "Deseja enviar os arquivos selecionados para a impressora ?" and, on yes, sends the
    // files of the packages given. True when at least one file was sent (after "Registros
    // Enviados com Sucesso!"); false when the operator said no, there is no port, or no file
    // was sent (each after its message). A failing send throws.
    bool Enviar(const QList<qint64>& pacotes) const;

    // The sending itself, without questions or messages: the number of files sent. Throws
    // db::ModuleError when there is no port or a send fails.
    int EnviarArquivos(const QList<qint64>& pacotes) const;

private:
    QString portaPadrao_;
    QString pasta_;
};

// "Impressão Etiquetas GRF": the packages with a check each (Space toggles the current row's),
// the layouts under key 99, and sending the checked packages. Closes after a successful send.
// "&Sair" empties key 99 and closes.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form {
    Q_OBJECT
public:
    // `portaPadrao`: the load list's port; `pasta`: as ImpressaoGRF.
    explicit TF_ImpressaoEtiquetaInternaGRF(const QString& portaPadrao = {},
                                            const QString& pasta = {}, QWidget* parent = nullptr);

    QTabWidget* Paginas = nullptr;
    QTableWidget* GradePacotes = nullptr;
    QTableWidget* GradeLayouts = nullptr;
    QPushButton* B_SelecionarTodos = nullptr;
    QPushButton* B_DesmarcarTodos = nullptr;
    QPushButton* B_InverterSelecao = nullptr;
    QAction* B_Enviar = nullptr;
    QAction* B_Porta = nullptr;

    // The ids of the checked packages, in the grid's order.
    QList<qint64> Selecionados() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void Marcar(Marca m);
    void AlternarLinhaAtual();

    ImpressaoGRF impressao_;
    QString pasta_;
};

}  // namespace expedicao
