#pragma once

// The grid listing that the entry lists print with "&Imprime": one column of the listing for
// each visible column of the grid, in the order the grid shows them, with the grid's widths.
//
// Geometry is in the grid's units (screen pixels at 96 per inch). The page starts portrait; when
// a column ends beyond the portrait band, the page turns landscape once and the four items of
// the page footer ("Emissão:" and its date, "Página:" and its number) move 328 units to the
// right; a column that does not fit even the landscape band is left out (and takes no room, so
// a narrower column after it may still fit).
//
// Alignment of the fields: right for text, integer, floating-point and date-time columns, left
// for the others (dates, times, flags), judged by the value of the column's first row; the
// header labels take the grid's title alignment. The listing prints the texts the grid shows.
//
// The header holds the company logo (read once, before the first layout, when logoHabilitado;
// a logo that cannot be read is left out) and the title, "Título do Relatório" until the caller
// sets its own ("Listagem " + the window's caption). The footer reads "VORTA - Sistemas
// Corporativos".

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "framework/Relatorio.h"

class QAbstractItemModel;
class QTableView;

namespace expedicao {

class TF_Listagem {
public:
    static constexpr double kLarguraRetrato = 718;      // 190 mm inside A4 portrait margins
    static constexpr double kLarguraPaisagem = 1046;    // 277 mm inside A4 landscape margins
    static constexpr double kDeslocamentoRodape = 328;  // what the footer items move, once

    struct Coluna {
        int coluna = -1;  // the model's column
        QString titulo;
        double x = 0;
        double largura = 0;
        Qt::Alignment alinhamentoTitulo;
        Qt::Alignment alinhamento;
    };
    struct ItemRodape {
        QString nome;  // "Emissão:", the date, "Página:", the page number
        double x = 0;
    };

    TF_Listagem();

    // Builds the listing's columns from the grid; false, and nothing built, without a model.
    bool CriaRelatorio(const QTableView* Grid);
    void setTitulo(const QString& titulo) { titulo_ = titulo; }
    const QString& titulo() const { return titulo_; }

    bool paisagem() const { return paisagem_; }
    const QList<Coluna>& colunas() const { return colunas_; }
    const QList<ItemRodape>& rodape() const { return rodape_; }

    bool logoHabilitado = true;
    // Where the logo comes from (by default the company's logo in the database).
    std::function<QImage()> carregarLogo;

    // The report of the listing (the logo read first when it has not been).
    relatorio::Relatorio Relatorio();
    relatorio::Documento montar() { return Relatorio().montar(); }

private:
    const QAbstractItemModel* modelo_ = nullptr;
    QString titulo_;
    bool paisagem_ = false;
    QList<Coluna> colunas_;
    QList<ItemRodape> rodape_;
    std::optional<QImage> logo_;  // read once
};

// The same listing for the other grid kinds; a Qt table view is the one grid of this module.
using TF_Listagem5 = TF_Listagem;

}  // namespace expedicao
