#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "loads/ContextoExpedicao.h"

// The load list's context as a test program sets it up, in place of the load list. Each part
// answers from the test database through the module's connection ("Data_Base") or from a field
// the test sets, read at the moment of each call (the detail reads the context when it uses it,
// so a test may change a field between two actions). By default: load 100 and company 1 read
// from the database, no scale parameters, and the settings of `configuracoes`.
//
// Column names are the module's own (any case); one that is not a plain SQL name stops the
// program, as it is written into the statement. A part switched off, or a row that does not
// exist, answers null for every column.
class ContextoTeste : public expedicao::ContextoExpedicao {
public:
    // The load whose row of vorta_ven.v_romaneio romaneio() answers; null: no load.
    QVariant romaneioAtual = 100;
    // The company: empresa() answers its code for "CODIGO_EMPRESA" and null for other columns;
    // parametroVenda() reads its row of vorta_ven.parametros when parametrosDeVenda is on.
    QVariant empresaAtual = 1;
    bool parametrosDeVenda = true;

    // Where the station's scale parameters come from.
    enum class Balanca {
        Nenhuma,  // every column null
        Mapa,     // the row of `estacao`, keyed by lower-case column name
        Banco,    // the row of vorta_pcp.parametro_balanca of the company and the station named
                  // `nomeEstacao` (empty: the module's NomeEstacao()), the name compared with or
                  // without regard to case as `casoEstacao` says
    };
    Balanca balanca = Balanca::Nenhuma;
    QVariantMap estacao;
    QString nomeEstacao;
    Qt::CaseSensitivity casoEstacao = Qt::CaseInsensitive;

    // The list's settings by name ("versao_controle_estoque", ...); a missing one is null.
    QVariantMap configuracoes;

    QVariant romaneio(const QString& coluna) const override;
    QVariant parametroVenda(const QString& coluna) const override;
    QVariant parametroBalanca(const QString& coluna) const override;
    QVariant empresa(const QString& coluna) const override;
    QVariant configuracao(const QString& nome) const override;
};
