#pragma once

#include "FirebirdConnection.h"
#include "ScriptedInteraction.h"
#include "database/DatabaseError.h"
#include "filial/AcertarBancos.h"
#include "run/RunControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lunavia::filial::test {

/// The run's front end for tests: the scripted interaction plus the busy state. `onQuestion`,
/// when set, is called with each question's title before it is answered.
class FrontEnd : public run::IRunFrontEnd {
public:
  lunavia::test::ScriptedInteraction script;
  std::vector<bool> busy;
  std::function<void(const std::string&)> onQuestion;
  /// Called on every gauge move (the steps move it once per row).
  std::function<void()> onGauge;

  TDialogButton Execute(const std::string& t, const std::string& m, TDialogTypeMessage ty,
                        TDialogButtons b) override {
    if (onQuestion) onQuestion(t);
    return script.Execute(t, m, ty, b);
  }
  std::string ChooseSaveFile(const std::string& e) override { return script.ChooseSaveFile(e); }
  void SetStatus(const std::string& t) override { script.SetStatus(t); }
  void ResetGauge(int m) override { script.ResetGauge(m); }
  void SetGauge(int m, int s) override {
    if (onGauge) onGauge();
    script.SetGauge(m, s);
  }
  void IncGauge() override { script.IncGauge(); }
  void KeepAlive() override { script.KeepAlive(); }
  void SetProcessando(bool b) override { busy.push_back(b); }
};

class FirebirdFactory : public run::IConnectionFactory {
public:
  std::unique_ptr<TConnection> NewFirebird() override {
    return std::make_unique<TFirebirdConnection>();
  }
  std::unique_ptr<TConnection> NewMySQL() override { throw DatabaseError("sem MySQL nos testes"); }
};

/// One merge run through the run control, as the window and the console drive it.
struct MergeRun {
  TFilialSteps steps;
  FirebirdFactory factory;
  FrontEnd ui;
  run::TCancelamento cancelamento;

  run::TRunOutcome Run(const std::string& ANovo, const std::string& AVelho, bool ASimular = false) {
    run::TRunControl control(factory, steps, ui);
    control.setCancelamento(&cancelamento);
    run::TRunRequest request{run::rmAcertarBancosFilial, ANovo, AVelho, ""};
    request.simular = ASimular;
    return control.Run(request);
  }

  /// The result lines of the summary that ended the run (after its elapsed time).
  std::vector<std::string> Linhas() const {
    std::vector<std::string> linhas;
    if (script().asked.empty()) return linhas;
    const std::string& resumo = script().asked.back().message;
    std::size_t at = resumo.find("\r\n\r\n");
    if (at == std::string::npos) return linhas;
    at += 4;
    while (at <= resumo.size()) {
      const std::size_t end = resumo.find("\r\n", at);
      const std::string linha = resumo.substr(at, end == std::string::npos ? end : end - at);
      if (linha.empty()) break;  // the counts and the log's path follow the steps' lines
      linhas.push_back(linha);
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return linhas;
  }

  const lunavia::test::ScriptedInteraction& script() const { return ui.script; }
};

}  // namespace lunavia::filial::test
