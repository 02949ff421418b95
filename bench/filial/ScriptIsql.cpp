/*
 * Turns the statements a merge run would send to the database into an isql script file. Adicionar
 * drops statements that change no rows, judging by their first words (Inicio, EhGravacao). It
 * writes the bound values into the text as literals (SubstituirParametros, LiteralSql) and appends
 * each statement with ";" or, for EXECUTE BLOCKs, "^", emitting SET TERM only when the kind
 * changes. Text collects in texto_ as UTF-8 and is converted and written to the file past 1 MiB
 * and at Fechar. Fechar restores the terminator, appends the COMMIT and must be the last call.
 */
#include "ScriptIsql.h"

#include "strings/Win1252.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace lunavia::bench {

namespace {

/// The statement's first words, upper-cased, blanks and line breaks folded to one blank.
std::string Inicio(const std::string& ASql) {
  std::string out;
  bool espaco = false;
  for (char c : ASql) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      // Blanks before the first kept character are dropped, since a blank only counts once some
      // text exists; "  insert\n  into" gives "INSERT INTO".
      espaco = !out.empty();
      continue;
    }
    if (espaco) out += ' ';
    espaco = false;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Twenty characters cover every keyword tested here, the longest being "EXECUTE BLOCK" at 13.
    if (out.size() >= 20) break;
  }
  return out;
}

bool EhBloco(const std::string& ASql) {
  // rfind from position 0 is a prefix test on the folded start.
  return Inicio(ASql).rfind("EXECUTE BLOCK", 0) == 0;
}

std::string TextoData(const Date& d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

std::string TextoHora(const Time& t) {
  char buffer[32];
  // The fraction is printed as four digits after the point, so a fraction of 5 gives ".0005".
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%04d", t.hour, t.minute, t.second,
                t.fraction);
  return buffer;
}

std::string Aspas(const std::string& ATexto) {
  std::string out = "'";
  for (char c : ATexto) {
    out += c;
    // Each inner quote is doubled: it's becomes 'it''s'.
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

}  // namespace

bool EhGravacao(const std::string& ASql) {
  const std::string inicio = Inicio(ASql);
  // "UPDATE OR INSERT" is caught by the "UPDATE " prefix; the trailing blanks keep longer words
  // such as "INSERTED" from matching.
  for (const char* palavra : {"INSERT ", "UPDATE ", "DELETE ", "MERGE ", "EXECUTE BLOCK"})
    if (inicio.rfind(palavra, 0) == 0) return true;
  return false;
}

std::string LiteralSql(const Value& AValue) {
  struct TVisitante {
    std::string operator()(std::monostate) const { return "NULL"; }
    std::string operator()(bool b) const { return b ? "TRUE" : "FALSE"; }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      char buffer[64];
      // to_chars writes the shortest text that reads back as the same double, so 3.0 gives "3",
      // which the next step turns into "3.0".
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
      std::string texto(buffer, r.ptr);
      // A double literal needs an exponent or a point to be read as a number of its kind.
      if (texto.find_first_of(".eE") == std::string::npos) texto += ".0";
      return texto;
    }
    std::string operator()(const Decimal& d) const { return d.text; }
    std::string operator()(const std::string& s) const { return Aspas(s); }
    std::string operator()(const Bytes& b) const {
      static const char* const hex = "0123456789ABCDEF";
      std::string out = "X'";
      for (unsigned char c : b.data) {
        // Each byte becomes two upper-case hex digits, high half first: 0x1F gives "1F".
        out += hex[c >> 4];
        out += hex[c & 15];
      }
      return out + "'";
    }
    std::string operator()(const Date& d) const { return "DATE '" + TextoData(d) + "'"; }
    std::string operator()(const Time& t) const { return "TIME '" + TextoHora(t) + "'"; }
    std::string operator()(const Timestamp& t) const {
      return "TIMESTAMP '" + TextoData(t.date) + " " + TextoHora(t.time) + "'";
    }
  };
  return std::visit(TVisitante{}, AValue);
}

std::string SubstituirParametros(const std::string& ASql, const std::vector<Value>& AParametros) {
  // With no values the text is returned as is, any "?" left untouched and no count checked.
  if (AParametros.empty()) return ASql;
  std::string out;
  std::size_t proximo = 0;
  char aspa = 0;  // the quote character of the quoted text being copied, 0 outside one
  for (char c : ASql) {
    if (aspa) {
      if (c == aspa) aspa = 0;  // a doubled quote closes and reopens: same result
      out += c;
    } else if (c == '\'' || c == '"') {
      aspa = c;
      out += c;
    } else if (c == '?') {
      if (proximo >= AParametros.size())
        throw std::invalid_argument("Mais marcadores do que valores em: " + ASql);
      out += LiteralSql(AParametros[proximo++]);
    } else {
      out += c;
    }
  }
  // Values left over after the last marker are an error as well.
  if (proximo != AParametros.size())
    throw std::invalid_argument("Menos marcadores do que valores em: " + ASql);
  return out;
}

TScriptIsql::TScriptIsql(const std::string& AArquivo)
    : arquivo_(AArquivo), saida_(AArquivo, std::ios::binary | std::ios::trunc) {
  if (!saida_) throw std::runtime_error("Não foi possível criar " + AArquivo);
  texto_ = "SET AUTODDL OFF;\n";
}

void TScriptIsql::Adicionar(const std::string& ASql, const std::vector<Value>& AParametros) {
  // Non-writing statements are only counted in ignorados and never reach the file.
  if (!EhGravacao(ASql)) {
    ++resumo_.ignorados;
    return;
  }
  std::string sql = SubstituirParametros(ASql, AParametros);
  // Trailing ";" and blanks are cut so the terminator appended below is the only one: "INSERT
  // ...;\n" becomes "INSERT ..." plus ";\n".
  while (!sql.empty() &&
         (sql.back() == ';' || std::isspace(static_cast<unsigned char>(sql.back()))))
    sql.pop_back();
  const bool bloco = EhBloco(sql);
  // A SET TERM line must end with the terminator in force before it, hence "SET TERM ^ ;" and "SET
  // TERM ; ^"; consecutive blocks share one switch.
  if (bloco && !terminadorBloco_) texto_ += "SET TERM ^ ;\n";
  if (!bloco && terminadorBloco_) texto_ += "SET TERM ; ^\n";
  terminadorBloco_ = bloco;
  texto_ += sql;
  texto_ += bloco ? "^\n" : ";\n";
  ++resumo_.comandos;
  if (bloco) ++resumo_.blocos;
  // Flushing only between statements keeps memory bounded (1 << 20 = 1,048,576 bytes) and never
  // splits a UTF-8 sequence across two conversions.
  if (texto_.size() > (1u << 20)) Descarregar();
}

void TScriptIsql::Descarregar() {
  saida_ << Win1252::FromUtf8(texto_);
  texto_.clear();
}

TResumoScript TScriptIsql::Fechar() {
  // The terminator goes back to ";" so the COMMIT below is read.
  if (terminadorBloco_) texto_ += "SET TERM ; ^\n";
  terminadorBloco_ = false;
  texto_ += "COMMIT;\n";
  Descarregar();
  saida_.close();
  // The stream's error state is checked after close, so a failure in any earlier write is also
  // reported here.
  if (!saida_) throw std::runtime_error("Falha ao gravar " + arquivo_);
  return resumo_;
}

}  // namespace lunavia::bench
