#pragma once

#include "ConexaoGravadora.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace lunavia::bench {

/// True for a statement that changes rows: INSERT, UPDATE, UPDATE OR INSERT, DELETE, MERGE or
/// an EXECUTE BLOCK (letter case and leading blanks ignored).
bool EhGravacao(const std::string& ASql);

/// The SQL literal of a bound value, as isql reads it: NULL, numbers as text, quoted texts
/// with inner quotes doubled, DATE/TIME/TIMESTAMP literals, binary as X'..', TRUE/FALSE.
std::string LiteralSql(const Value& AValue);

/// ASql with every "?" outside quoted texts and quoted names replaced by the literal of the
/// next value of AParametros. Throws std::invalid_argument when the counts differ.
std::string SubstituirParametros(const std::string& ASql, const std::vector<Value>& AParametros);

struct TResumoScript {
  std::int64_t comandos = 0;   ///< statements written
  std::int64_t blocos = 0;     ///< of which EXECUTE BLOCKs
  std::int64_t ignorados = 0;  ///< statements given that do not change rows, left out
};

/// An isql script in Windows-1252 written as statements arrive: every write in order in the one
/// transaction isql keeps open, the terminator switched to "^" around EXECUTE BLOCKs, and a
/// COMMIT at the end (written by Fechar). Statements that change no rows are left out.
class TScriptIsql {
public:
  /// Creates (replaces) AArquivo. Throws std::runtime_error when it cannot be created.
  explicit TScriptIsql(const std::string& AArquivo);
  TScriptIsql(const TScriptIsql&) = delete;
  TScriptIsql& operator=(const TScriptIsql&) = delete;

  /// Appends one statement with its bound values written in as literals.
  void Adicionar(const std::string& ASql, const std::vector<Value>& AParametros);
  /// Writes the COMMIT and closes the file. Throws std::runtime_error when writing failed.
  TResumoScript Fechar();

private:
  void Descarregar();

  std::string arquivo_;
  std::ofstream saida_;
  std::string texto_;  ///< UTF-8 text not yet written
  bool terminadorBloco_ = false;
  TResumoScript resumo_;
};

}  // namespace lunavia::bench
