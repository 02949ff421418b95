#pragma once

#include "database/Column.h"
#include "database/Connection.h"
#include "database/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lunavia::filial {

/// How many rows a look-up found (counted up to 2) and the code of the first.
struct TBuscaCasamento {
  int linhas = 0;
  std::int32_t codigo = -1;
};

/// The match keys of one registration table of the new database, held in memory so that a
/// record is matched without a query: the code, the name and the key column (document,
/// barcode...) of every row.
///
/// Values are compared as the database's "=" compares them against a quoted text: texts exactly
/// (letter case and leading blanks count) with trailing blanks ignored; a numeric key column
/// compares numbers, so '18.0' equals 18.00. NULL equals nothing. The index is read once
/// (`Carregar`) and then kept current by the run, which enters every row it inserts
/// (`Adicionar`). Memory: the texts once plus a few dozen bytes per row.
///
/// Those rules are the database's only for columns under their character set's default
/// collation. When the name or key column has another collation (case- or accent-insensitive
/// ones, for example), nothing is loaded and every look-up asks the database instead, so that a
/// match is decided exactly as the database decides it.
class TIndiceCasamento {
public:
  /// Reads code, name and (when different from the name) key of every row of ATabela in ANew
  /// in one query, replacing what the index held. Database errors propagate.
  void Carregar(TConnection& ANew, const std::string& ATabela, const std::string& ACampoCodigo,
                const std::string& ACampoNome, const std::string& ACampoChave);

  /// Rows whose name equals one of ANomes and, when AChave is given, whose key equals it.
  /// A row is counted once even when it equals several of the names.
  TBuscaCasamento PorNome(const std::vector<std::string>& ANomes,
                          const std::optional<Value>& AChave) const;
  /// Rows whose key equals AChave (a NULL key finds nothing).
  TBuscaCasamento PorChave(const Value& AChave) const;

  /// Enters a row written into the table during the run: its code, its name (null when NULL)
  /// and its key value.
  void Adicionar(std::int32_t ACodigo, const std::optional<std::string>& ANome,
                 const Value& AChave);

  std::size_t Linhas() const { return linhas_.size(); }
  /// False when look-ups go to the database (a column with a collation of its own).
  bool EmMemoria() const { return conexao_ == nullptr; }

private:
  struct TLinha {
    std::int32_t codigo;
    std::uint32_t nome, chave;  ///< offsets in texto_
    std::uint16_t tamanhoNome, tamanhoChave;
    bool temNome, temChave;
  };
  struct TTexto {
    std::uint32_t inicio;
    std::uint16_t tamanho;
  };

  /// The comparable form of a key value, nullopt for NULL or a text that is no number when
  /// the key column is numeric.
  std::optional<std::string> NormalizarChave(const Value& AValor) const;
  TTexto Guardar(const std::string& ATexto);
  std::string_view Texto(std::uint32_t AInicio, std::uint16_t ATamanho) const {
    return std::string_view(texto_).substr(AInicio, ATamanho);
  }

  /// Whether ACampo of ATabela in ANew has a collation other than its character set's default.
  static bool ColacaoPropria(TConnection& ANew, const std::string& ATabela,
                             const std::string& ACampo);
  TBuscaCasamento Consultar(const std::string& ACondicao, const std::vector<Value>& AValores) const;

  /// Set when look-ups go to the database, with the names they need.
  TConnection* conexao_ = nullptr;
  std::string tabela_, campoCodigo_, campoNome_, campoChave_;

  std::string texto_;
  std::vector<TLinha> linhas_;
  std::unordered_multimap<std::size_t, std::uint32_t> porNome_;
  std::unordered_multimap<std::size_t, std::uint32_t> porChave_;
  std::unordered_multimap<std::size_t, std::uint32_t> porNomeChave_;
  SqlType tipoChave_ = SqlType::VarChar;
  bool chaveSeparada_ = false;
};

/// The text without its trailing blanks: the form in which the database compares texts.
std::string SemBrancosFinais(std::string ATexto);

/// A number's canonical decimal text ("18.00" -> "18", "-0.50" -> "-0.5", " 007 " -> "7"),
/// nullopt when the text is not a plain decimal number.
std::optional<std::string> NumeroCanonico(const std::string& ATexto);

}  // namespace lunavia::filial
