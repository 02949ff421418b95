/*
 * Exposes the schema scripts that are linked into the library as byte arrays, and runs them.
 * SplitSqlScript scans the text once. It skips blanks and comments between statements, and reads
 * each statement up to the current terminator while stepping over quoted text and comments. It
 * handles SET TERM and COMMIT itself rather than passing them on. RunSqlScript executes the
 * resulting pieces in order and wraps any DatabaseError with the failing statement's first line.
 */
#include "erpdb/ErpSchema.h"

#include "database/Connection.h"
#include "database/DatabaseError.h"

#include <cctype>
#include <cstddef>

namespace lunavia::erpdb {

namespace detail {
extern const unsigned char k_erp_schema_sql[];
extern const std::size_t k_erp_schema_sql_size;
extern const unsigned char k_audit_schema_sql[];
extern const std::size_t k_audit_schema_sql_size;
}  // namespace detail

std::string_view ErpSchemaSql() {
  // The view takes its length from the stored size, not from a terminating NUL.
  return {reinterpret_cast<const char*>(detail::k_erp_schema_sql), detail::k_erp_schema_sql_size};
}

std::string_view AuditSchemaSql() {
  return {reinterpret_cast<const char*>(detail::k_audit_schema_sql),
          detail::k_audit_schema_sql_size};
}

namespace {

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

/// Words of a statement separated by blanks, upper-cased.
std::vector<std::string> Words(const std::string& statement) {
  std::vector<std::string> words;
  std::string word;
  for (char c : statement) {
    if (IsBlank(c)) {
      if (!word.empty()) words.push_back(Upper(word));
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no blank after it, so it is flushed here.
  if (!word.empty()) words.push_back(Upper(word));
  return words;
}

/// Position just after the comment that starts at `i`, or `i` when no comment starts there.
std::size_t SkipComment(std::string_view s, std::size_t i) {
  if (s.compare(i, 2, "--") == 0) {
    const std::size_t eol = s.find('\n', i);
    // A line comment ends after its newline. A line comment on the last line without a newline
    // runs to the end of the text, as does an unclosed block comment.
    return eol == std::string_view::npos ? s.size() : eol + 1;
  }
  if (s.compare(i, 2, "/*") == 0) {
    const std::size_t end = s.find("*/", i + 2);
    return end == std::string_view::npos ? s.size() : end + 2;
  }
  return i;
}

}  // namespace

std::vector<std::string> SplitSqlScript(std::string_view s) {
  std::vector<std::string> statements;
  std::string terminator = ";";
  std::size_t i = 0;
  while (i < s.size()) {
    // Blanks and comments before a statement.
    if (IsBlank(s[i])) {
      ++i;
      continue;
    }
    if (const std::size_t next = SkipComment(s, i); next != i) {
      i = next;
      continue;
    }
    // The statement: up to the terminator outside quotes and comments.
    const std::size_t start = i;
    std::size_t end = s.size();
    while (i < s.size()) {
      const char c = s[i];
      // Quoted text is skipped up to the next quote of the same kind, so a terminator or comment
      // marker inside quotes never ends the statement. An unclosed quote swallows the rest of the
      // script.
      if (c == '\'' || c == '"') {
        const std::size_t close = s.find(c, i + 1);
        i = close == std::string_view::npos ? s.size() : close + 1;  // '' re-enters at once
        continue;
      }
      if (const std::size_t next = SkipComment(s, i); next != i) {
        i = next;
        continue;
      }
      if (s.compare(i, terminator.size(), terminator) == 0) {
        end = i;
        i += terminator.size();
        break;
      }
      ++i;
    }
    // When no terminator follows, end keeps the script's size and the statement is the rest of the
    // text.
    const std::string statement = Trim(s.substr(start, std::min(end, s.size()) - start));
    if (statement.empty()) continue;
    const std::vector<std::string> words = Words(statement);
    // SET TERM is ended by the old terminator, so "SET TERM ^ ;" arrives here as "SET TERM ^" and
    // later statements end with ^. The new terminator is cut from the untouched statement, not
    // from the upper-cased word, so its case is kept.
    if (words.size() == 3 && words[0] == "SET" && words[1] == "TERM") {
      terminator = Trim(statement.substr(statement.size() - words[2].size()));
      continue;
    }
    // words[0] always exists because empty statements were dropped above. COMMIT and COMMIT WORK
    // are left out of the result.
    if (words[0] == "COMMIT" && (words.size() == 1 || (words.size() == 2 && words[1] == "WORK")))
      continue;
    statements.push_back(statement);
  }
  return statements;
}

void RunSqlScript(TConnection& connection, std::string_view script) {
  for (const std::string& statement : SplitSqlScript(script)) {
    try {
      connection.Execute(statement);
    } catch (const DatabaseError& e) {
      // Only the statement's first line goes into the message.
      throw e.WithContext("Comando: " + statement.substr(0, statement.find('\n')));
    }
  }
}

}  // namespace lunavia::erpdb
