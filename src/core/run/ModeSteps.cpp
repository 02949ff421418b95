/*
 * Default bodies of IModeSteps. Each step that produces output or reads a database throws
 * TStepNotAvailable naming the step, while the merge hooks around the transaction do nothing or
 * let the run go on. An implementation overrides only what it carries. A run that reaches a step
 * the build lacks stops with that error, which the merge reports as nothing written.
 */
#include "run/ModeSteps.h"

namespace lunavia::run {

// The step's name is quoted inside the message, so the error shown says exactly which step is
// missing.
TStepNotAvailable::TStepNotAvailable(const std::string& AStep)
    : std::runtime_error("A etapa \"" + AStep +
                         "\" ainda não está disponível nesta versão do Lunavia.") {}

void IModeSteps::Analyze(TRunContext&, TConnection&, const std::string&, bool) {
  throw TStepNotAvailable("Análise de banco");
}

std::string IModeSteps::GerarScriptCargaInicial(TRunContext&, const std::string&) {
  throw TStepNotAvailable("Script da carga inicial");
}

std::string IModeSteps::GerarScriptDicionario(TRunContext&) {
  throw TStepNotAvailable("Script do dicionário de códigos");
}

std::string IModeSteps::GerarScriptInativos(TRunContext&) {
  throw TStepNotAvailable("Script de inativos");
}

bool IModeSteps::VerificarBancos(TRunContext&) {
  throw TStepNotAvailable("Verificação dos bancos");
}

// True lets the merge go on, so an implementation without pre-write checks can still merge.
bool IModeSteps::VerificarAntesDeGravar(TRunContext&) {
  return true;
}

void IModeSteps::RegistrarAcerto(TRunContext&) {}

void IModeSteps::PrepararEsquemaAcerto(TRunContext&) {}

std::string IModeSteps::ImportarUsuarios(TRunContext&) {
  throw TStepNotAvailable("Importação de usuários");
}

std::string IModeSteps::ImportarClientes(TRunContext&) {
  throw TStepNotAvailable("Importação de clientes");
}

std::string IModeSteps::ImportarFinanceiro(TRunContext&) {
  throw TStepNotAvailable("Importação do financeiro em aberto");
}

std::string IModeSteps::ImportarProdutos(TRunContext&) {
  throw TStepNotAvailable("Importação de produtos");
}

std::string IModeSteps::ImportarSNGPC(TRunContext&) {
  throw TStepNotAvailable("Importação de SNGPC");
}

std::string IModeSteps::ImportarParametros(TRunContext&) {
  throw TStepNotAvailable("Importação dos parâmetros");
}

std::string IModeSteps::LimitarUsuarios(TRunContext&) {
  throw TStepNotAvailable("Limitar usuários no banco de consulta");
}

std::string IModeSteps::GerarArquivoCadastros(TRunContext&) {
  throw TStepNotAvailable("Geração de arquivo de cadastros");
}

}  // namespace lunavia::run
