/*
 * Provides a grid window sorted by title clicks and, built on it, the stock window of one product
 * in one warehouse. The derived constructor creates the query object, binds its data set to the
 * grid through DefinirDados and hooks its change signal, which hides columns and refreshes the
 * totals. dData_Base, nAlmoxarifado and nProduto must be set before the window is shown, because
 * FormShow passes them to the query. Sorting rewrites the SQL of the same data set and reopens it.
 */
#include "framework/ConsultaEstoqueFisico.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Formatacao.h"
#include "base/Guard.h"

namespace expedicao {

namespace {
const QString kFormatoCaixas = QStringLiteral("#####");
const QString kFormatoKg = QStringLiteral("##,###,##0.000");
}  // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    B_Localizar = CriarAcao(QStringLiteral("B_Localizar"), tr("&Localizar"), {}, [this] {
        // focusWidget() is null while no control of the window has the focus, so a click then does
        // nothing.
        if (QWidget* w = focusWidget()) w->clearFocus();
    });
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    ColunasCabemTitulos(Grade);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->horizontalHeader()->setSectionsClickable(true);
    conectar(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // The clicked section is the model's column number, used as the index into colunas().
        // value() gives an empty name instead of failing when the index is out of range, and
        // dados_ is null until DefinirDados runs.
        if (dados_) OrdenaPor(dados_->colunas().value(secao));
    });
}

void TF_Consult_Form5::DefinirDados(DataSetEdicao* dados, ModeloDataSet* modelo) {
    dados_ = dados;
    Grade->setModel(modelo);
}

bool TF_Consult_Form5::OrdenaPor(const QString& coluna) {
    if (!dados_) return false;
    // The name that goes into the SQL is the one the lookup returns, not the argument, so a text
    // that matches no column never reaches the statement.
    const std::optional<QString> nome = dados_->coluna(coluna);
    if (!nome) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = aoSair([] { QApplication::restoreOverrideCursor(); });
    const QString antigo = dados_->sql();
    // If building the sorted text or reopening throws, this guard puts the former SQL back;
    // dispensar() cancels it after success. Being declared after the cursor guard, it runs before
    // the cursor is restored.
    auto restaura = aoSair([&] { dados_->setSql(antigo); });
    dados_->setSql(detalhe::OrdenaGradeDetalhe(antigo, *nome));
    dados_->reabrir();
    restaura.dispensar();
    return true;
}

TF_ConsultaEstoqueFisico::TF_ConsultaEstoqueFisico(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_ConsultaEstoqueFisico"));
    setWindowTitle(tr("Consulta Estoque Físico"));
    resize(760, 480);
    Consulta = new EstoqueFisico(this);
    Q_EstoqueFisico = Consulta->Q_EstoqueFisico;

    auto* cabecalho = new QFormLayout;
    L_Almoxarifado = new QLabel(this);
    L_Almoxarifado->setObjectName(QStringLiteral("L_Almoxarifado"));
    L_Produto = new QLabel(this);
    L_Produto->setObjectName(QStringLiteral("L_Produto"));
    L_DataBase = new QLabel(this);
    L_DataBase->setObjectName(QStringLiteral("L_DataBase"));
    cabecalho->addRow(tr("Almoxarifado:"), L_Almoxarifado);
    cabecalho->addRow(tr("Produto:"), L_Produto);
    cabecalho->addRow(tr("Data Base:"), L_DataBase);
    Corpo()->addLayout(cabecalho);

    auto* modelo = new ModeloDataSet(Q_EstoqueFisico, this);
    modelo->setTitulo(QStringLiteral("camara"), tr("Câmara"));
    modelo->setTitulo(QStringLiteral("endereco"), tr("Endereço"));
    modelo->setTitulo(QStringLiteral("data_producao"), tr("Data Produção"));
    modelo->setTitulo(QStringLiteral("codigo_sif"), tr("SIF"));
    modelo->setTitulo(QStringLiteral("qtde_cx"), tr("CX"));
    modelo->setTitulo(QStringLiteral("qtde_kg"), tr("KG"));
    modelo->setFormato(QStringLiteral("qtde_cx"), kFormatoCaixas);
    modelo->setFormato(QStringLiteral("qtde_kg"), kFormatoKg);
    DefinirDados(Q_EstoqueFisico, modelo);
    Corpo()->addWidget(Grade, 1);
    // Only the columns the consultation shows; the rest feed the header.
    conectar(Q_EstoqueFisico, &DataSetEdicao::alterado, this, [this] {
        // Columns are matched by name, so their order in the query is free. The comparison is
        // case-sensitive: a column reported as CAMARA would be hidden.
        static const QStringList visiveis{
            QStringLiteral("camara"),        QStringLiteral("endereco"),
            QStringLiteral("data_producao"), QStringLiteral("codigo_sif"),
            QStringLiteral("qtde_cx"),       QStringLiteral("qtde_kg")};
        const QStringList& colunas = Q_EstoqueFisico->colunas();
        for (int i = 0; i < colunas.size(); ++i)
            Grade->setColumnHidden(i, !visiveis.contains(colunas.at(i)));
        atualizarTotais();
    });

    auto* totais = new QHBoxLayout;
    totais->addStretch(1);
    totais->addWidget(new QLabel(tr("Total CX:"), this));
    L_TotalCX = new QLabel(this);
    L_TotalCX->setObjectName(QStringLiteral("L_TotalCX"));
    totais->addWidget(L_TotalCX);
    totais->addWidget(new QLabel(tr("Total KG:"), this));
    L_TotalKG = new QLabel(this);
    L_TotalKG->setObjectName(QStringLiteral("L_TotalKG"));
    totais->addWidget(L_TotalKG);
    Corpo()->addLayout(totais);
}

void TF_ConsultaEstoqueFisico::FormShow() {
    // The query must be opened first, since the label texts below are read from its result.
    Consulta->abrir(dData_Base, nAlmoxarifado, nProduto);
    L_Almoxarifado->setText(Consulta->almoxarifado());
    L_Produto->setText(Consulta->produto());
    L_DataBase->setText(Consulta->dataBase().toString(formatoDataCurta()));
    atualizarTotais();
}

void TF_ConsultaEstoqueFisico::atualizarTotais() {
    L_TotalCX->setText(FormataNumero(Consulta->totalCaixas(), kFormatoCaixas));
    L_TotalKG->setText(FormataNumero(Consulta->totalKg(), kFormatoKg));
}

}  // namespace expedicao
