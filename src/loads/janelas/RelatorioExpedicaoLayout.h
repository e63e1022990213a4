#pragma once

// The layout of the shipment report ("ppReport1") on the module's banded report engine: page
// header, one group per load (each load starts a page), its item list grouped by order with the
// observations, time lines and shipping criteria, the product summaries, and the page footer.
// Fonts and positions are this file's; fields, captions, order, grouping and the band rules are
// RelatorioExpedicao's.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

#include "framework/Relatorio.h"
#include "loads/RelatorioExpedicao.h"

namespace expedicao {

struct OpcoesLayoutExpedicao {
    QString empresa;         // the header's "Empresa: " line, as it prints
    QString legendaFamilia;  // pplblFamilia
    QString legendaGrupo;    // pplblGrupo
    bool imprimeCriterio = false;
    bool imprimeLinhasObservacao = false;
    QImage logotipo;    // none: left out
    QString usuario;    // the footer's user
    QDateTime emissao;  // the footer's date and time
};

// Lays the loads out. `regras` is the window's memory of the item band (it outlives a report);
// `progresso` is told each load laid out (done, total).
relatorio::Documento MontaRelatorioExpedicao(const QList<RelatorioExpedicao::Carga>& cargas,
                                             const OpcoesLayoutExpedicao& opcoes,
                                             RegrasBandaItem& regras,
                                             const std::function<void(int, int)>& progresso = {});

// The quantity of an item as the list prints it: whole numbers without decimals, else two.
QString TextoQuantidadeItem(const QVariant& quantidade);

}  // namespace expedicao
