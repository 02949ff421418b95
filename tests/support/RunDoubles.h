#pragma once

#include "ScriptedInteraction.h"
#include "database/DatabaseError.h"
#include "run/ConnectionFactory.h"
#include "run/ModeSteps.h"
#include "run/ResultLine.h"
#include "run/RunFrontEnd.h"
#include "ui/Recusa.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lunavia::test {

/// Everything the doubles below saw, in order, one line per event.
using EventLog = std::vector<std::string>;

/// A cursor without rows or columns.
class EmptyCursor : public ICursor {
public:
  const std::vector<Column>& Columns() const override { return columns_; }
  bool Fetch(Row&) override { return false; }

private:
  std::vector<Column> columns_;
};

/// A connection that opens and closes nothing but the log: "open <Database>" when opened,
/// "close <Database>" when an open connection is closed, "begin", "prepare", "commit" and
/// "rollback" for an explicit transaction (joint: logged once, by the first connection).
/// Queries return no rows; running other statements is not expected of it.
class LoggedConnection : public TConnection {
public:
  LoggedConnection(TDataBaseType AType, EventLog& ALog, std::set<std::string> AFailingPaths)
      : TConnection(AType), log_(ALog), failing_(std::move(AFailingPaths)) {}

  void Open() override {
    const std::string path = Param("Database");
    if (failing_.count(path)) {
      log_.push_back("open failed " + path);
      throw DatabaseError("Não foi possível abrir o banco de dados \"" + path + "\"");
    }
    log_.push_back("open " + (DataBaseType() == dbtMySQL ? std::string("mysql") : path));
    opened_.push_back(Params());
    connected_ = true;
  }
  void Close() noexcept override {
    if (connected_)
      log_.push_back("close " +
                     (DataBaseType() == dbtMySQL ? std::string("mysql") : Param("Database")));
    connected_ = false;
  }
  bool Connected() const override { return connected_; }
  std::unique_ptr<ICursor> OpenCursor(const std::string&, const std::vector<Value>&) override {
    return std::make_unique<EmptyCursor>();
  }
  std::int64_t Execute(const std::string&, const std::vector<Value>&) override {
    throw UsageError("no statements here");
  }

  std::unique_ptr<ITransactionScope> BeginTransaction(TConnection*) override {
    log_.push_back("begin");
    return std::make_unique<Scope>(log_);
  }

  /// The parameters each Open saw.
  std::vector<ConnectionParams> opened_;

private:
  class Scope : public ITransactionScope {
  public:
    explicit Scope(EventLog& ALog) : log_(ALog) {}
    void Prepare() override {
      if (!prepared_) log_.push_back("prepare");
      prepared_ = true;
    }
    void Commit() override {
      Prepare();
      log_.push_back("commit");
    }
    void Rollback() noexcept override { log_.push_back("rollback"); }

  private:
    EventLog& log_;
    bool prepared_ = false;
  };

  EventLog& log_;
  std::set<std::string> failing_;
  bool connected_ = false;
};

/// Makes LoggedConnections; opening one of `failingPaths` throws a DatabaseError.
class LoggedFactory : public run::IConnectionFactory {
public:
  explicit LoggedFactory(EventLog& ALog) : log_(ALog) {}

  std::unique_ptr<TConnection> NewFirebird() override {
    return std::make_unique<LoggedConnection>(dbtFirebird, log_, failingPaths);
  }
  std::unique_ptr<TConnection> NewMySQL() override {
    return std::make_unique<LoggedConnection>(dbtMySQL, log_, failingPaths);
  }

  std::set<std::string> failingPaths;

private:
  EventLog& log_;
};

/// A front end that answers from a script and logs "ask <title>" for every dialog and
/// "busy 1" / "busy 0" for the busy state.
class LoggedFrontEnd : public run::IRunFrontEnd {
public:
  explicit LoggedFrontEnd(EventLog& ALog) : log_(ALog) {}

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override {
    log_.push_back("ask " + title);
    return script.Execute(title, message, type, buttons);
  }
  std::string ChooseSaveFile(const std::string& ext) override { return script.ChooseSaveFile(ext); }
  void SetStatus(const std::string& text) override { script.SetStatus(text); }
  void ResetGauge(int max) override { script.ResetGauge(max); }
  void SetGauge(int max, int step) override { script.SetGauge(max, step); }
  void IncGauge() override { script.IncGauge(); }
  void KeepAlive() override { script.KeepAlive(); }
  void SetProcessando(bool ABusy) override { log_.push_back(ABusy ? "busy 1" : "busy 0"); }

  ScriptedInteraction script;

private:
  EventLog& log_;
};

/// Steps that log "step <Name>" and return a green line with the step's text, unless
/// `lines` gives another line for the step's name; `failAt` names a step that throws a
/// DatabaseError instead.
class LoggedSteps : public run::IModeSteps {
public:
  explicit LoggedSteps(EventLog& ALog) : log_(ALog) {}

  void LimparPKs() override { log_.push_back("steps LimparPKs"); }
  void Analyze(run::TRunContext& ctx, TConnection& AConnection, const std::string& ATitle,
               bool AAnalisarCargaInicial) override {
    Step("Analyze");
    analyzed = {ATitle, AAnalisarCargaInicial, &AConnection == &ctx.novo, AConnection.Connected()};
  }
  std::string GerarScriptCargaInicial(run::TRunContext& ctx, const std::string& ASchema) override {
    if (ctx.mySQL) {
      mySQLParams = ctx.mySQL->Params();
      mySQLConnected = ctx.mySQL->Connected();
    }
    return Line("GerarScriptCargaInicial", "Script da carga inicial", " " + ASchema);
  }
  std::string GerarScriptDicionario(run::TRunContext&) override {
    return Line("GerarScriptDicionario", "Script do dicionário de códigos");
  }
  std::string GerarScriptInativos(run::TRunContext&) override {
    return Line("GerarScriptInativos", "Script de inativos");
  }
  bool VerificarAntesDeGravar(run::TRunContext&) override {
    Step("VerificarAntesDeGravar");
    if (!recusa.empty()) throw TExecucaoRecusada("Recusado", recusa);
    return true;
  }
  void RegistrarAcerto(run::TRunContext&) override { Step("RegistrarAcerto"); }
  bool VerificarBancos(run::TRunContext& ctx) override {
    Step("VerificarBancos");
    bothOpen = ctx.velho && ctx.velho->Connected() && ctx.novo.Connected();
    return verificarBancos;
  }
  std::string ImportarUsuarios(run::TRunContext&) override {
    return Line("ImportarUsuarios", "Importação de usuários");
  }
  std::string ImportarClientes(run::TRunContext&) override {
    return Line("ImportarClientes", "Importação de clientes");
  }
  std::string ImportarFinanceiro(run::TRunContext&) override {
    return Line("ImportarFinanceiro", "Importação do financeiro em aberto");
  }
  std::string ImportarProdutos(run::TRunContext&) override {
    return Line("ImportarProdutos", "Importação de produtos");
  }
  std::string ImportarSNGPC(run::TRunContext&) override {
    return Line("ImportarSNGPC", "Importação de SNGPC");
  }
  std::string ImportarParametros(run::TRunContext&) override {
    return Line("ImportarParametros", "Importação dos parâmetros");
  }
  std::string LimitarUsuarios(run::TRunContext&) override {
    return Line("LimitarUsuarios", "Limitar usuários no banco de consulta");
  }
  std::string GerarArquivoCadastros(run::TRunContext&) override {
    return Line("GerarArquivoCadastros", "Geração de arquivo de cadastros");
  }

  struct Analyzed {
    std::string title;
    bool check = false;
    bool onNovo = false;
    bool open = false;
  };

  std::map<std::string, std::string> lines;
  std::string failAt;
  /// When not empty, the checks before the first write refuse the run with this message.
  std::string recusa;
  bool verificarBancos = true;
  Analyzed analyzed;
  bool bothOpen = false;
  ConnectionParams mySQLParams;
  bool mySQLConnected = true;

private:
  void Step(const std::string& AName, const std::string& ADetail = {}) {
    log_.push_back("step " + AName + ADetail);
    if (AName == failAt) throw DatabaseError("violação de chave em " + AName, -803, "23000");
  }
  std::string Line(const std::string& AName, const std::string& AText,
                   const std::string& ADetail = {}) {
    Step(AName, ADetail);
    const auto found = lines.find(AName);
    return found != lines.end() ? found->second : run::ResultLine(true, AText);
  }

  EventLog& log_;
};

}  // namespace lunavia::test
