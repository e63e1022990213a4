#pragma once

// Barcode layouts: a layout is chosen by the length of the code, and each of its rows names a
// field of the label and the characters that hold it (position from 1, number of characters).
// The layout tables are read once and kept until EsqueceLayouts (the detail window forgets them
// each time it opens, so a change to the layouts shows the next time a load is opened).

#include <QString>
#include <QVariant>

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
// The company prints its factory code inside box numbers (PARAMETRO_NUMERO_ETIQUETA.imprime_empresa).
bool ImprimeEmpresa(const QVariant& codigoEmpresa);
// DecodificaNumeroCaixa: the box number inside `codigo` (trimmed). With `comFabrica` the length of
// the factory code is added when the company prints it. `esperado` receives the length the number
// should have; a shorter result means the code is not a valid label.
QString DecodificaNumeroCaixa(const QString& codigo, bool comFabrica, const QVariant& codigoEmpresa,
                              int* esperado = nullptr);
// The characters of field `campo` in `codigo`, through the layout of the code's length; empty when
// the layout has no such field.
QString TextoCampo(const QString& codigo, const QString& campo);
// Forget the layouts and company settings read so far.
void EsqueceLayouts();

}  // namespace layoutcodigo
}  // namespace expedicao
