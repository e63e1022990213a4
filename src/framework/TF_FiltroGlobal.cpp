/*
 * Builds a two-tab filter window in code and keeps it in step with logica_, which holds the
 * criterion and the ordering. The button handlers change logica_ and then redraw the memo and the
 * ordering lists from it through Atualiza(), so the widgets themselves keep little more than the
 * current selection and the ckDesc box. Filtro() is the entry point: it loads logica_ from the
 * public fields, runs the OK logic directly or through the modal dialog, and copies the criterion
 * and ordering back only on success.
 */
#include "framework/TF_FiltroGlobal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "base/Guard.h"
#include "base/Interacao.h"

namespace expedicao {

namespace {
// The layout comes back without a parent, so the caller must add it to another layout, which takes
// ownership. The stretch of 1 gives w all the height the label leaves.
QVBoxLayout* comTitulo(const QString& titulo, QWidget* w, QWidget* pai) {
    auto* l = new QVBoxLayout;
    l->addWidget(new QLabel(titulo, pai));
    l->addWidget(w, 1);
    return l;
}
}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TFilter(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(tr("Filtro"));
    resize(620, 420);
    Paginas = new QTabWidget(this);
    Corpo()->addWidget(Paginas);

    // "Critério de Seleção"
    auto* criterio = new QWidget(Paginas);
    auto* lc = new QHBoxLayout(criterio);
    ListFieldWhere = new QListWidget(criterio);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    lc->addLayout(comTitulo(tr("Campos disponíveis"), ListFieldWhere, criterio), 1);
    auto* meio = new QVBoxLayout;
    MemoWhere = new QPlainTextEdit(criterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    // Shows the criterion; the criterion itself is made only with the buttons.
    MemoWhere->setReadOnly(true);
    meio->addLayout(comTitulo(tr("Critério"), MemoWhere, criterio), 1);
    auto* botoesMemo = new QHBoxLayout;
    B_Limpar = new QPushButton(tr("&Limpar"), criterio);
    B_Limpar->setObjectName(QStringLiteral("B_Limpar"));
    B_Restaurar = new QPushButton(tr("&Restaurar"), criterio);
    B_Restaurar->setObjectName(QStringLiteral("B_Restaurar"));
    botoesMemo->addWidget(B_Limpar);
    botoesMemo->addWidget(B_Restaurar);
    botoesMemo->addStretch(1);
    meio->addLayout(botoesMemo);
    lc->addLayout(meio, 2);

    auto* grupo = new QGroupBox(tr("Operadores"), criterio);
    grupo->setObjectName(QStringLiteral("Operadores"));
    auto* lo = new QGridLayout(grupo);
    struct Botao {
        QString texto;
        std::function<void()> acao;
    };
    // The operator is captured by value because o is gone when the click arrives, while the column
    // is read at click time. With no field selected, Compara() receives an empty column name.
    auto compara = [this](OperadorFiltro o) {
        return [this, o] {
            logica_.Compara(ColunaEscolhida(), o);
            Atualiza();
        };
    };
    // Connectives and parentheses need no column, so these handlers ignore the field list.
    auto conecta = [this](TipoTermo t) {
        return [this, t] {
            logica_.Conecta(t);
            Atualiza();
        };
    };
    // The order here fixes both the index in Operadores and the place in the grid, so a button
    // inserted in the middle shifts all the later ones.
    const QList<Botao> botoes = {
        {QStringLiteral("="), compara(OperadorFiltro::Igual)},
        {QStringLiteral("<>"), compara(OperadorFiltro::Diferente)},
        {QStringLiteral("<"), compara(OperadorFiltro::Menor)},
        {QStringLiteral(">"), compara(OperadorFiltro::Maior)},
        {QStringLiteral("<="), compara(OperadorFiltro::MenorIgual)},
        {QStringLiteral(">="), compara(OperadorFiltro::MaiorIgual)},
        {tr("Iniciado por"), compara(OperadorFiltro::IniciadoPor)},
        {tr("Contendo"), compara(OperadorFiltro::Contendo)},
        {tr("Finalizado por"), compara(OperadorFiltro::FinalizadoPor)},
        {tr("Período"), compara(OperadorFiltro::Periodo)},
        {tr("E"), conecta(TipoTermo::E)},
        {tr("OU"), conecta(TipoTermo::Ou)},
        {QStringLiteral("("), conecta(TipoTermo::AbreParentese)},
        {QStringLiteral(")"), conecta(TipoTermo::FechaParentese)},
    };
    for (int i = 0; i < botoes.size(); ++i) {
        auto* b = new QPushButton(botoes.at(i).texto, grupo);
        // Without a focus policy, a click leaves the keyboard focus where it was, for instance in
        // the field list.
        b->setFocusPolicy(Qt::NoFocus);
        // Two buttons per row: index 9 ("Período") lands in row 4, column 1, and index 10 ("E") in
        // row 5, column 0.
        lo->addWidget(b, i / 2, i % 2);
        conectar(b, &QPushButton::clicked, this, botoes.at(i).acao);
        Operadores << b;
    }
    lc->addWidget(grupo);
    Paginas->addTab(criterio, tr("Critério de Seleção"));

    // "Classificação"
    auto* ordem = new QWidget(Paginas);
    auto* lr = new QHBoxLayout(ordem);
    ListFieldOrder = new QListWidget(ordem);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    lr->addLayout(comTitulo(tr("Campos disponíveis"), ListFieldOrder, ordem), 1);
    auto* centro = new QVBoxLayout;
    centro->addStretch(1);
    B_Adiciona = new QPushButton(tr("&Adiciona >>"), ordem);
    B_Adiciona->setObjectName(QStringLiteral("B_Adiciona"));
    B_Remove = new QPushButton(tr("<< &Remove"), ordem);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    ckDesc = new QCheckBox(tr("Decrescente"), ordem);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    centro->addWidget(B_Adiciona);
    centro->addWidget(B_Remove);
    centro->addWidget(ckDesc);
    centro->addStretch(1);
    lr->addLayout(centro);
    ListFieldOrderSelect = new QListWidget(ordem);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    lr->addLayout(comTitulo(tr("Classificar por"), ListFieldOrderSelect, ordem), 1);
    Paginas->addTab(ordem, tr("Classificação"));

    conectar(B_Limpar, &QPushButton::clicked, this, [this] {
        logica_.Limpar();
        Atualiza();
    });
    conectar(B_Restaurar, &QPushButton::clicked, this, [this] {
        logica_.Restaurar();
        Atualiza();
    });
    conectar(B_Adiciona, &QPushButton::clicked, this, [this] { Adiciona(); });
    // The press of a double click has already made the item current, so Adiciona() finds it
    // through currentItem().
    conectar(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { Adiciona(); });
    conectar(B_Remove, &QPushButton::clicked, this, [this] { Remove(); });
    conectar(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });
}

// On nullopt the public fields stay as they were, so edits abandoned in a cancelled dialog do not
// reach the next call, which loads the last accepted values again.
std::optional<ComandoFiltro> TF_FiltroGlobal::Filtro(const DataSetEdicao& MainTable, bool Oculto) {
    logica_.Preparar(MainTable, SQL_MAINTABLE);
    logica_.DefinirCriterio(Criterio);
    logica_.DefinirCondicaoExtra(CONDICAO_EXTRA);
    logica_.DefinirOrdenacao(OrdemSelecionada);
    // The field list is filled here and not in Atualiza(), because a refill after each operator
    // click would drop the selection that ColunaEscolhida() reads.
    ListFieldWhere->clear();
    ListFieldWhere->addItems(logica_.CamposDisponiveis());
    Atualiza();
    // The hidden path calls OK() itself; in the modal path B_OKClick() has already called it
    // before the dialog could be accepted.
    if (Oculto) {
        if (!logica_.OK()) return std::nullopt;
    } else if (interacao().exibirModal(*this) != QDialog::Accepted ||
               logica_.Resultado().sql.isEmpty()) {
        // Only "&OK" gives a statement, after the server accepted it.
        return std::nullopt;
    }
    Criterio = logica_.Criterio();
    OrdemSelecionada = TextoOrdenacao(logica_.Ordenacao());
    return logica_.Resultado();
}

// When OK() returns false the dialog stays open with the criterion intact, so the operator can
// correct it.
void TF_FiltroGlobal::B_OKClick() {
    if (logica_.OK()) accept();
}

// Both ordering lists are cleared and refilled, which also drops their selection.
void TF_FiltroGlobal::Atualiza() {
    MemoWhere->setPlainText(logica_.TextoMemo());
    ListFieldOrder->clear();
    ListFieldOrder->addItems(logica_.CamposOrdenacaoDisponiveis());
    ListFieldOrderSelect->clear();
    // Rows follow the sequence of Ordenacao(), which lets Remove() pass the row number as the
    // position to take out.
    for (const ItemOrdenacao& i : logica_.Ordenacao()) ListFieldOrderSelect->addItem(i.texto());
}

// An item can be current without being selected, so both are checked. The result is an empty
// string when no field is chosen.
QString TF_FiltroGlobal::ColunaEscolhida() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::Adiciona() {
    const QListWidgetItem* item = ListFieldOrder->currentItem();
    if (item && logica_.Adiciona(item->text(), ckDesc->isChecked())) Atualiza();
}

// currentRow() is -1 when no item is current, and logica_.Remove() receives that value too. The
// lists are redrawn only when it reports a change.
void TF_FiltroGlobal::Remove() {
    if (logica_.Remove(ListFieldOrderSelect->currentRow())) Atualiza();
}

}  // namespace expedicao
