#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class BancoTeste;
namespace expedicao {
class ContextoExpedicao;
class SessaoDetalhe;
}  // namespace expedicao

// Helpers that several test programs share to set up and read a scenario. Statements that write
// go through the BancoTeste given (the cluster's superuser); reads go through the module's
// connection ("Data_Base"), as the code under test sees the data. Each stops the program on a
// database error: a broken fixture is never a test result.

// The first column of the first row of a statement on the module's connection, or null when
// there is no row.
QVariant valor(const QString& sql, const QVariantMap& binds = {});
// Runs one statement without result rows on the module's connection.
void exec(const QString& sql, const QVariantMap& binds = {});

// The test login's employee row (vorta_rh.funcionario, code 1, name 'Teste'), in place of every
// employee there was, with the columns given as "coluna=valor, ..." (values as SQL literals; none:
// a row with the columns' defaults). semFuncionario leaves no employee at all.
void funcionario(const BancoTeste& banco, const QString& colunas);
void semFuncionario(const BancoTeste& banco);

// A box row of vorta_pcp.lote_entrada: its number, product and weight, bound as values, and
// further columns given as SQL expressions of the fixture (dates relative to the server's clock,
// literals), in the order added. A column may list several names with the expression listing
// as many values ("data_impressa, expedido" with "current_date, 0").
struct NovaCaixa {
    QString numero;
    int produto = 0;
    double peso = 0;
    QList<QPair<QString, QString>> colunas;
    NovaCaixa& com(const QString& coluna, const QString& expressao) {
        colunas.append({coluna, expressao});
        return *this;
    }
};
// Inserts the box (nothing is read back: the module's connection is left as the test has it).
void inserirCaixa(const BancoTeste& banco, const NovaCaixa& caixa);

// A 44-character label of the test layouts: factory (2), decimals (1), a filler '0', box number
// (12) at position 5, net weight (6), production date YYMMDD (6), EAN (13) and quantity (3).
// A label of another length stops the program.
QString etiqueta44(const QString& fabrica, const QString& decimais, const QString& caixa,
                   const QString& peso, const QString& data, const QString& ean,
                   const QString& quantidade);

// A detail session on the context, created and shown as the window does.
std::unique_ptr<expedicao::SessaoDetalhe> abrirSessao(expedicao::ContextoExpedicao& contexto);
// Moves the session to the order / item with that key; false when it is not listed (the session
// stays where it was).
bool selecionarPedido(expedicao::SessaoDetalhe& s, double pedido);
bool selecionarItem(expedicao::SessaoDetalhe& s, double item);
