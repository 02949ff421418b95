/*
 * Wraps a connection for measuring. Queries are counted and logged before they run, while writes
 * are counted, logged and scripted only after the inner connection has run them, so a write that
 * throws leaves no trace. LinhasDoComando estimates the rows a write carries.
 */
#include "ConexaoGravadora.h"

#include "ScriptIsql.h"

#include <cctype>

namespace lunavia::bench {

namespace {

void Registrar(std::ostream* ARegistro, const std::string& ASql,
               const std::vector<Value>& AParams) {
  if (!ARegistro) return;
  *ARegistro << ASql << "\n";
  for (const Value& valor : AParams) *ARegistro << "-- ? " << LiteralSql(valor) << "\n";
  *ARegistro << "\n";
}

}  // namespace

std::unique_ptr<ICursor> TConexaoGravadora::OpenCursor(const std::string& sql,
                                                       const std::vector<Value>& params) {
  cronometro_.ContarConsulta();
  Registrar(registro_, sql, params);
  return interna_.OpenCursor(sql, params);
}

std::int64_t TConexaoGravadora::Execute(const std::string& sql, const std::vector<Value>& params) {
  const std::int64_t linhas = interna_.Execute(sql, params);
  cronometro_.ContarGravacao(LinhasDoComando(sql));
  Registrar(registro_, sql, params);
  if (script_) script_->Adicionar(sql, params);
  return linhas;
}

std::int64_t TConexaoGravadora::LinhasDoComando(const std::string& ASql) {
  std::size_t inicio = ASql.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return 0;
  std::string cabeca;
  for (std::size_t i = inicio; i < ASql.size() && cabeca.size() < 13; ++i)
    cabeca += static_cast<char>(std::toupper(static_cast<unsigned char>(ASql[i])));
  // Only the first 13 characters after leading blanks are compared, ignoring case. For example
  // "execute block as\nbegin\n  insert ...;\n  insert ...;\nend" counts 2, and blank text counts
  // 0.
  if (cabeca != "EXECUTE BLOCK") return 1;
  std::int64_t linhas = 0;
  for (std::size_t pos = ASql.find("\n  "); pos != std::string::npos;
       pos = ASql.find("\n  ", pos + 1))
    ++linhas;
  return linhas;
}

}  // namespace lunavia::bench
