#pragma once

// Barcode layouts: a layout is chosen by the length of the code, and each of its rows names a
// field of the label and the characters that hold it (position from 1, number of characters).
// The layout tables are read once and kept until EsqueceLayouts; the detail window forgets them
// each time it opens (SessaoDetalhe::FormShow), so a change to the layouts shows the next time a
// load is opened.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace expedicao {

struct CampoLayout {
    int posicao = 0;  // first character, from 1; 0 when the layout has no such field
    int digitos = 0;
};

namespace layoutcodigo {

inline constexpr const char* kNumeroCaixa = "NUMERO_CAIXA";
inline constexpr const char* kCodigoFabrica = "CODIGO_FABRICA";
inline constexpr const char* kQuantidade = "QUANTIDADE";
inline constexpr const char* kEan13 = "EAN13";
inline constexpr const char* kNumeroDecimais = "NUMERO_DECIMAIS";
inline constexpr const char* kPesoLiquido = "PESO_LIQUIDO";
inline constexpr const char* kDataProducao = "DATA_PRODUCAO";

// LocalizaParametros: the field `campo` of the layout for codes of `chave` characters; an empty
// field name gives the layout's first row. {0, 0} when there is no such row.
CampoLayout LocalizaParametros(int chave, const QString& campo);
// A layout for codes of `chave` characters exists.
bool ExisteLayout(int chave);
// The company prints its factory code inside box numbers
// (PARAMETRO_NUMERO_ETIQUETA.imprime_empresa).
bool ImprimeEmpresa(const QVariant& codigoEmpresa);
// DecodificaNumeroCaixa: the box number inside `codigo` (trimmed). With `comFabrica` the length of
// the factory code is added when the company prints it. `esperado` receives the length the number
// should have; a shorter result means the code is not a valid label.
QString DecodificaNumeroCaixa(const QString& codigo, bool comFabrica, const QVariant& codigoEmpresa,
                              int* esperado = nullptr);
// The characters of field `campo` in `codigo`, through the layout of the code's length; empty when
// the layout has no such field.
QString TextoCampo(const QString& codigo, const QString& campo);
// --- the number of a new box (a weighed box, a manual entry)

// The company's rule (PARAMETRO_NUMERO_ETIQUETA): the format mask of box numbers
// (formato_numero_caixa; empty: eight digits) and whether its factory code follows
// (imprime_empresa = 1).
struct RegraNumeroCaixa {
    QString formato;
    bool imprimeEmpresa = false;
};
RegraNumeroCaixa RegraNumeroCaixaDaEmpresa(const QVariant& codigoEmpresa);
// Box number `sequencial` by `regra`: the mask's "0" a digit always written (0 when the number has
// no more), "#" one written only when the number has it, any other character as it stands, the
// number's digits beyond the mask in front; an empty mask is "00000000". With imprimeEmpresa the
// factory code follows in three digits ("1234", 7 -> "00001234007"). Nothing when the factory code
// is needed and not a number (the label's own check tells the operator).
std::optional<QString> FormataNumeroCaixa(qint64 sequencial, const RegraNumeroCaixa& regra,
                                          const QVariant& codigoFabrica);
// NumeroCaixaNovo: the next VORTA_PCP.SQ_NUMERO_CAIXA (or `sequencial` when given) by the
// company's rule.
std::optional<QString> NumeroCaixaNovo(const QVariant& codigoEmpresa, const QVariant& codigoFabrica,
                                       std::optional<qint64> sequencial = {});

// Forget the layouts and company settings read so far.
void EsqueceLayouts();

// --- values a label carries in its own code, each through the layout of the code's length. The
// booking reads them from the label as it was read (not from the box number a reader cut out of
// it), and the message window's product bar shows them; both use these, so they never differ.

// Net weight: "PESO_LIQUIDO" over 10^d, d being the "NUMERO_DECIMAIS" characters (0 when they are
// not a number; 2 without that field). Labels of factory 90 with 1 or 2 decimals carry the weight
// in tenths of a kilogram whatever d says. 0 without a weight field; nothing when the weight
// characters are not a number (the booking calls such a weight invalid, a 0 "not above zero").
std::optional<double> PesoDoCodigo(const QString& codigo);
// "DATA_PRODUCAO": six characters year (of this century), month, day (each part 1 when not a
// number).
struct DataCodigo {
    bool temCampo = false;  // the layout has the field
    QDate data;             // invalid when the characters make no date
};
DataCodigo DataProducaoDoCodigo(const QString& codigo);
// "QUANTIDADE": the number of units the label declares; nothing without the field or when its
// characters are not a number.
std::optional<double> QuantidadeDoCodigo(const QString& codigo);

}  // namespace layoutcodigo
}  // namespace expedicao
