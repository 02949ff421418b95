#include "filial/AcertarBancos.h"

#include "database/DatabaseError.h"
#include "filial/Cadastros.h"
#include "filial/RegistroAcerto.h"
#include "filial/Relatorio.h"
#include "filial/SNGPC.h"
#include "filial/VerificacaoPrevia.h"

#include <filesystem>

#if __has_include("filial/Financeiro.h")
#include "filial/Financeiro.h"
#define LUNAVIA_FILIAL_FINANCEIRO 1
#endif
#if __has_include("filial/Parametros.h")
#include "filial/Parametros.h"
#define LUNAVIA_FILIAL_PARAMETROS 1
#endif
#if __has_include("filial/LimitacaoUsuarios.h")
#include "filial/LimitacaoUsuarios.h"
#define LUNAVIA_FILIAL_LIMITACAO 1
#endif

namespace lunavia::filial {

namespace {

// The three steps that live beside the engine in their own units. A build without one of
// them reports the step as not available when the run reaches it.

std::string EtapaFinanceiro([[maybe_unused]] TAcertoBancos& AEstado,
                            [[maybe_unused]] TConnection& AOld, [[maybe_unused]] TConnection& ANew,
                            [[maybe_unused]] IInteraction& AUi) {
#ifdef LUNAVIA_FILIAL_FINANCEIRO
  return ImportarFinanceiro(AEstado, AOld, ANew, AUi);
#else
  throw run::TStepNotAvailable("Importação do financeiro em aberto");
#endif
}

std::string EtapaParametros([[maybe_unused]] TConnection& AOld, [[maybe_unused]] TConnection& ANew,
                            [[maybe_unused]] IInteraction& AUi) {
#ifdef LUNAVIA_FILIAL_PARAMETROS
  return ImportarParametros(AOld, ANew, AUi);
#else
  throw run::TStepNotAvailable("Importação dos parâmetros");
#endif
}

std::string EtapaLimitarUsuarios([[maybe_unused]] TConnection& AOld,
                                 [[maybe_unused]] IInteraction& AUi) {
#ifdef LUNAVIA_FILIAL_LIMITACAO
  return LimitarUsuarios(AOld, AUi);
#else
  throw run::TStepNotAvailable("Limitar usuários no banco de consulta");
#endif
}

TConnection& Velho(run::TRunContext& ctx) {
  if (!ctx.velho) throw UsageError("A execução não trouxe a conexão do banco VELHO");
  return *ctx.velho;
}

}  // namespace

TOpcoesAcerto OpcoesPasta(const std::string& APasta) {
  TOpcoesAcerto opcoes;
  opcoes.arquivoRelatorio = (std::filesystem::path(APasta) / kArquivoCadastrosIncluidos).string();
  return opcoes;
}

std::optional<std::vector<std::string>> AcertarBancos(TAcertoBancos& AEstado, TConnection& AOld,
                                                      TConnection& ANew, IInteraction& AUi,
                                                      const TOpcoesAcerto& AOpcoes) {
  AEstado.LimparPKs();
  if (!VerificarBancos(AOld, ANew, AUi, AOpcoes.analisar ? AOpcoes.analisar : AnaliseEmTexto(AUi)))
    return std::nullopt;
  std::vector<std::string> linhas;
  linhas.push_back(ImportarUsuarios(AEstado, AOld, ANew, AUi));
  linhas.push_back(ImportarClientes(AEstado, AOld, ANew, AUi));
  linhas.push_back(EtapaFinanceiro(AEstado, AOld, ANew, AUi));
  linhas.push_back(ImportarProdutos(AEstado, AOld, ANew, AUi));
  linhas.push_back(ImportarSNGPC(AEstado, AOld, ANew, AUi));
  linhas.push_back(EtapaParametros(AOld, ANew, AUi));
  linhas.push_back(EtapaLimitarUsuarios(AOld, AUi));
  linhas.push_back(GerarArquivoCadastros(AEstado, AUi, AOpcoes.arquivoRelatorio));
  return linhas;
}

void TFilialSteps::LimparPKs() {
  estado_.LimparPKs();
}

bool TFilialSteps::VerificarAntesDeGravar(run::TRunContext& ctx) {
  filial::VerificarAntesDeGravar(Velho(ctx), ctx.novo, ctx.pastaSaida);
  return VerificarRepeticao(ctx.novo, ctx.ui, ctx.repeticao);
}

bool TFilialSteps::VerificarBancos(run::TRunContext& ctx) {
  return filial::VerificarBancos(Velho(ctx), ctx.novo, ctx.ui,
                                 opcoes_.analisar ? opcoes_.analisar : AnaliseEmTexto(ctx.ui));
}

std::string TFilialSteps::ImportarUsuarios(run::TRunContext& ctx) {
  return filial::ImportarUsuarios(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarClientes(run::TRunContext& ctx) {
  return filial::ImportarClientes(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarFinanceiro(run::TRunContext& ctx) {
  return EtapaFinanceiro(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarProdutos(run::TRunContext& ctx) {
  return filial::ImportarProdutos(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarSNGPC(run::TRunContext& ctx) {
  return filial::ImportarSNGPC(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarParametros(run::TRunContext& ctx) {
  return EtapaParametros(Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::LimitarUsuarios(run::TRunContext& ctx) {
  return EtapaLimitarUsuarios(Velho(ctx), ctx.ui);
}

std::string TFilialSteps::GerarArquivoCadastros(run::TRunContext& ctx) {
  return filial::GerarArquivoCadastros(estado_, ctx.ui, opcoes_.arquivoRelatorio);
}

void TFilialSteps::RegistrarAcerto(run::TRunContext& ctx) {
  filial::RegistrarAcerto(ctx.novo, Velho(ctx).Param("Database"));
}

}  // namespace lunavia::filial
