#pragma once

#include "Medicao.h"
#include "database/Connection.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lunavia::bench {

class TScriptIsql;

/// A connection that forwards everything to a real one and counts every query and write in the
/// phase the stopwatch has open. When given a script, every write (Execute) is appended to it
/// as soon as it has run; when given a log, every statement, queries included, is written to it
/// (its text, then its bound values, if any, one per line after "-- ?"). The inner connection,
/// the stopwatch, the script and the log must outlive it.
class TConexaoGravadora : public TConnection {
public:
  TConexaoGravadora(TConnection& AInterna, TCronometroEtapas& ACronometro,
                    TScriptIsql* AScript = nullptr, std::ostream* ARegistro = nullptr)
      : TConnection(AInterna.DataBaseType()),
        interna_(AInterna),
        cronometro_(ACronometro),
        script_(AScript),
        registro_(ARegistro) {}

  void Open() override { interna_.Open(); }
  void Close() noexcept override { interna_.Close(); }
  bool Connected() const override { return interna_.Connected(); }

  std::unique_ptr<ICursor> OpenCursor(const std::string& sql,
                                      const std::vector<Value>& params) override;

  std::int64_t Execute(const std::string& sql, const std::vector<Value>& params) override;

  /// The inner connection's transaction; a partner that is a TConexaoGravadora too stands
  /// for its inner connection.
  std::unique_ptr<ITransactionScope> BeginTransaction(TConnection* partner) override {
    auto* outra = dynamic_cast<TConexaoGravadora*>(partner);
    return interna_.BeginTransaction(outra ? &outra->interna_ : partner);
  }

  /// The rows a statement writes as far as its text tells: the statements inside an
  /// "Execute Block" (one per line that begins with two blanks), else 1.
  static std::int64_t LinhasDoComando(const std::string& ASql);

private:
  TConnection& interna_;
  TCronometroEtapas& cronometro_;
  TScriptIsql* script_;
  std::ostream* registro_;
};

}  // namespace lunavia::bench
