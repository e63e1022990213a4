#pragma once

// The statements of the road of one box (EstradaCaixa), apart from the logic that runs them. Each
// statement's comment in SqlCaixa.cpp lists its binds and the columns it answers.

namespace expedicao::sqlcaixa {

extern const char* const kFichaCaixa;
extern const char* const kRecepcaoDevolucao;
extern const char* const kProduto;
extern const char* const kProdutoEan;
extern const char* const kLocalizaSimilares;
extern const char* const kItemCriterio;
extern const char* const kLiberacaoVencidos;
extern const char* const kRegistraCaixa;
extern const char* const kPesoExpedido;
extern const char* const kLogItem;
extern const char* const kLiberaPrateleira;
extern const char* const kPalletAutomatico;
extern const char* const kFechaParalisacao;
extern const char* const kDadosVeiculoCarga;
extern const char* const kNumeroCaixaEstorno;
extern const char* const kEstornaCaixa;
extern const char* const kBookingSemEtiqueta;
extern const char* const kQuarteioBooking;
extern const char* const kReposicaoPrateleira;

}  // namespace expedicao::sqlcaixa
