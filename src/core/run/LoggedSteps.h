#pragma once

#include "run/ModeSteps.h"
#include "run/RunLog.h"

#include <string>
#include <vector>

namespace lunavia::run {

/// A step that ran to its end: its result line and the registrations it went through.
struct TPassoExecutado {
  std::string linha;
  TContagemRegistros contagem;
};

/// Mode steps that pass every call to other ones and write to the run log each step's result
/// line, its counts of matched and inserted registrations, and of updated and skipped ones when
/// not zero (IModeSteps::ContagemRegistros before and after the step) and its time; a step that
/// fails is logged as failed before its error travels on. Keeps the steps of the current run for
/// the summary.
class TLoggedSteps : public IModeSteps {
public:
  /// Neither is owned; both must outlive the object.
  TLoggedSteps(IModeSteps& AInner, TRunLog& ALog) : inner_(AInner), log_(ALog) {}

  /// Also forgets the steps of the previous run.
  void LimparPKs() override;
  std::optional<TContagemRegistros> ContagemRegistros() override {
    return inner_.ContagemRegistros();
  }

  void Analyze(TRunContext& ctx, TConnection& AConnection, const std::string& ATitle,
               bool AAnalisarCargaInicial) override;
  std::string GerarScriptCargaInicial(TRunContext& ctx, const std::string& ASchema) override;
  std::string GerarScriptDicionario(TRunContext& ctx) override;
  std::string GerarScriptInativos(TRunContext& ctx) override;
  bool VerificarBancos(TRunContext& ctx) override;
  bool VerificarAntesDeGravar(TRunContext& ctx) override;
  void PrepararEsquemaAcerto(TRunContext& ctx) override;
  void RegistrarAcerto(TRunContext& ctx) override;
  std::string ImportarUsuarios(TRunContext& ctx) override;
  std::string ImportarClientes(TRunContext& ctx) override;
  std::string ImportarFinanceiro(TRunContext& ctx) override;
  std::string ImportarProdutos(TRunContext& ctx) override;
  std::string ImportarSNGPC(TRunContext& ctx) override;
  std::string ImportarParametros(TRunContext& ctx) override;
  std::string LimitarUsuarios(TRunContext& ctx) override;
  std::string GerarArquivoCadastros(TRunContext& ctx) override;

  /// The merge steps of the current run that bring registrations into NOVO and were carried
  /// out (green line), in order; empty when the steps do not count.
  const std::vector<TPassoExecutado>& Passos() const { return passos_; }

private:
  template <class Step>
  std::string Passo(bool AMerge, Step AStep);

  IModeSteps& inner_;
  TRunLog& log_;
  std::vector<TPassoExecutado> passos_;
};

/// The lines the summary of a merge adds below the steps' result lines: an empty line, a
/// heading and, per step that was carried out, its text with the registrations matched
/// ("encontrados") and inserted ("incluídos"), then ", atualizados N" and ", ignorados N" when
/// not zero; the empty text when no step was carried out.
/// Lines are separated by CR LF.
std::string TextoContagens(const std::vector<TPassoExecutado>& APassos);

}  // namespace lunavia::run
