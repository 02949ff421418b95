/*
 * Implements TFilialSteps by forwarding each merge step to the free function of the same name in
 * lunavia::filial. Each call passes the run context's old connection, its new connection and its
 * interaction. Import steps also pass estado_, the one state shared across the run. Velho checks
 * that the run supplied the old connection before any step uses it.
 */
#include "filial/AcertarBancos.h"

#include "database/DatabaseError.h"
#include "filial/Cadastros.h"
#include "filial/Financeiro.h"
#include "filial/LimitacaoUsuarios.h"
#include "filial/Parametros.h"
#include "filial/RegistroAcerto.h"
#include "filial/Relatorio.h"
#include "filial/SNGPC.h"
#include "filial/VerificacaoPrevia.h"

#include <filesystem>

namespace lunavia::filial {

namespace {

TConnection& Velho(run::TRunContext& ctx) {
  // Throws UsageError instead of dereferencing a null old connection; every step that reads the
  // old database goes through this check.
  if (!ctx.velho) throw UsageError("A execução não trouxe a conexão do banco VELHO");
  return *ctx.velho;
}

}  // namespace

TOpcoesAcerto OpcoesPasta(const std::string& APasta) {
  TOpcoesAcerto opcoes;
  // For example, APasta "/tmp/saida" gives "/tmp/saida/cadastros-incluidos.txt"; analisar stays
  // empty, so analyses fall back to text.
  opcoes.arquivoRelatorio = (std::filesystem::path(APasta) / kArquivoCadastrosIncluidos).string();
  return opcoes;
}

void TFilialSteps::LimparPKs() {
  estado_.LimparPKs();
}

bool TFilialSteps::VerificarAntesDeGravar(run::TRunContext& ctx) {
  filial::VerificarAntesDeGravar(Velho(ctx), ctx.novo, ctx.pastaSaida);
  // The pre-write checks run first, and the result of the repetition check decides whether the
  // step passes.
  return VerificarRepeticao(ctx.novo, ctx.ui, ctx.repeticao);
}

bool TFilialSteps::VerificarBancos(run::TRunContext& ctx) {
  // An empty analisar falls back to AnaliseEmTexto on the run's interaction.
  return filial::VerificarBancos(Velho(ctx), ctx.novo, ctx.ui,
                                 opcoes_.analisar ? opcoes_.analisar : AnaliseEmTexto(ctx.ui));
}

void TFilialSteps::PrepararEsquemaAcerto(run::TRunContext& ctx) {
  GarantirAcessosOld(Velho(ctx));
}

std::string TFilialSteps::ImportarUsuarios(run::TRunContext& ctx) {
  return filial::ImportarUsuarios(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarClientes(run::TRunContext& ctx) {
  return filial::ImportarClientes(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarFinanceiro(run::TRunContext& ctx) {
  return filial::ImportarFinanceiro(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarProdutos(run::TRunContext& ctx) {
  return filial::ImportarProdutos(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarSNGPC(run::TRunContext& ctx) {
  return filial::ImportarSNGPC(estado_, Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::ImportarParametros(run::TRunContext& ctx) {
  // Parameters and user limitation do not take estado_, so they neither read nor change the code
  // mapping kept by the imports.
  return filial::ImportarParametros(Velho(ctx), ctx.novo, ctx.ui);
}

std::string TFilialSteps::LimitarUsuarios(run::TRunContext& ctx) {
  return filial::LimitarUsuarios(Velho(ctx), ctx.ui);
}

std::string TFilialSteps::GerarArquivoCadastros(run::TRunContext& ctx) {
  // The report is built from what the import steps recorded in estado_; it needs no old
  // connection.
  return filial::GerarArquivoCadastros(estado_, ctx.ui, opcoes_.arquivoRelatorio,
                                       ctx.arquivosPendentes);
}

void TFilialSteps::RegistrarAcerto(run::TRunContext& ctx) {
  // The old connection's "Database" parameter names the source recorded in the new database.
  filial::RegistrarAcerto(ctx.novo, Velho(ctx).Param("Database"));
}

}  // namespace lunavia::filial
