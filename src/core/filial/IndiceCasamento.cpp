/*
 * Holds the code, name and key of every row of one registration table in memory so a record can be
 * matched without a query. All texts share one buffer, `texto_`, and each row keeps offsets into
 * it. Three hash multimaps lead from the hash of a trimmed name, a normalized key, or a
 * name-and-key pair to row indices, and hash collisions are weeded out by comparing the stored
 * text. `Carregar` must run before any look-up, and `Adicionar` keeps the index current. When the
 * name or key column has a collation of its own, nothing is loaded and `PorNome`/`PorChave` build
 * a query through `Consultar` instead.
 */
#include "filial/IndiceCasamento.h"

#include "database/DatabaseError.h"
#include "database/ValueConvert.h"

#include <functional>
#include <limits>
#include <string_view>

namespace lunavia::filial {

namespace {

std::size_t Hash(std::string_view ATexto) {
  return std::hash<std::string_view>{}(ATexto);
}

std::size_t HashPar(std::string_view ANome, std::string_view AChave) {
  // Two different pairs can share a hash, so the look-ups that use this also compare both stored
  // texts.
  return Hash(ANome) * 1000003u ^ Hash(AChave);
}

// A key column of one of these types is compared as a number, through `NumeroCanonico`, rather
// than as text.
bool Numerico(SqlType ATipo) {
  switch (ATipo) {
    case SqlType::SmallInt:
    case SqlType::Integer:
    case SqlType::BigInt:
    case SqlType::Float:
    case SqlType::Double:
    case SqlType::Numeric:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only the space character is removed: "AB  " gives "AB", and a text of blanks alone gives "".
std::string SemBrancosFinais(std::string ATexto) {
  const std::size_t fim = ATexto.find_last_not_of(' ');
  ATexto.resize(fim == std::string::npos ? 0 : fim + 1);
  return ATexto;
}

// Traced: " -007.500 " skips the blanks, notes the sign, collects inteira "007" and fracao "500",
// drops the leading zeros to "7" and the trailing ones to ".5", giving "-7.5". A second '.', an
// exponent or an inner blank returns nullopt.
std::optional<std::string> NumeroCanonico(const std::string& ATexto) {
  std::size_t i = ATexto.find_first_not_of(' ');
  const std::size_t fim = ATexto.find_last_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negativo = false;
  if (ATexto[i] == '-' || ATexto[i] == '+') {
    negativo = ATexto[i] == '-';
    ++i;
  }
  std::string inteira, fracao;
  bool ponto = false;
  for (; i <= fim; ++i) {
    const char c = ATexto[i];
    if (c == '.' && !ponto) {
      ponto = true;
    } else if (c >= '0' && c <= '9') {
      (ponto ? fracao : inteira) += c;
    } else {
      return std::nullopt;
    }
  }
  // A sign alone, or "." alone, has no digits and is no number.
  if (inteira.empty() && fracao.empty()) return std::nullopt;
  const std::size_t primeiro = inteira.find_first_not_of('0');
  const std::size_t ultimo = fracao.find_last_not_of('0');
  std::string resultado;
  if (negativo) resultado.push_back('-');
  if (primeiro == std::string::npos)
    resultado.push_back('0');
  else
    resultado.append(inteira, primeiro, std::string::npos);
  if (ultimo != std::string::npos) {
    resultado.push_back('.');
    resultado.append(fracao, 0, ultimo + 1);
  }
  // "-0.00" becomes "-0" here and is written "0", so it equals an unsigned zero.
  if (resultado == "-0") resultado.erase(0, 1);
  return resultado;
}

std::optional<std::string> TIndiceCasamento::NormalizarChave(const Value& AValor) const {
  if (IsNull(AValor)) return std::nullopt;
  if (Numerico(tipoChave_)) {
    // A double goes through its float text form and then the same canonical form, so 18.0 and the
    // text "18.00" both give "18". A text that is no number gives nullopt, so it never matches.
    if (const auto* d = std::get_if<double>(&AValor)) return NumeroCanonico(value::FloatText(*d));
    return NumeroCanonico(value::Text(AValor));
  }
  return SemBrancosFinais(value::Text(AValor));
}

// Offsets are 32-bit and lengths 16-bit. The check throws before anything is appended, which
// leaves the buffer unchanged.
TIndiceCasamento::TTexto TIndiceCasamento::Guardar(const std::string& ATexto) {
  if (ATexto.size() > std::numeric_limits<std::uint16_t>::max() ||
      texto_.size() + ATexto.size() > std::numeric_limits<std::uint32_t>::max())
    throw UsageError("Texto grande demais para o índice de casamento de cadastros.");
  const TTexto guardado{static_cast<std::uint32_t>(texto_.size()),
                        static_cast<std::uint16_t>(ATexto.size())};
  texto_ += ATexto;
  return guardado;
}

void TIndiceCasamento::Carregar(TConnection& ANew, const std::string& ATabela,
                                const std::string& ACampoCodigo, const std::string& ACampoNome,
                                const std::string& ACampoChave) {
  // A second call replaces the whole index, including a database mode left by an earlier load.
  texto_.clear();
  linhas_.clear();
  porNome_.clear();
  porChave_.clear();
  porNomeChave_.clear();
  // When the key column is the name column, no key is indexed separately and
  // `porChave_`/`porNomeChave_` stay empty.
  chaveSeparada_ = ACampoChave != ACampoNome;
  conexao_ = nullptr;
  // Database mode: the table and column names are kept for `Consultar`, and no rows are read.
  if (ColacaoPropria(ANew, ATabela, ACampoNome) ||
      (chaveSeparada_ && ColacaoPropria(ANew, ATabela, ACampoChave))) {
    conexao_ = &ANew;
    tabela_ = ATabela;
    campoCodigo_ = ACampoCodigo;
    campoNome_ = ACampoNome;
    campoChave_ = ACampoChave;
    return;
  }

  std::string sql = "Select " + ACampoCodigo + ", " + ACampoNome;
  if (chaveSeparada_) sql += ", " + ACampoChave;
  sql += " From " + ATabela;
  const std::unique_ptr<ICursor> cursor = ANew.OpenCursor(sql);
  // The key's SQL type decides numeric or text comparison in `NormalizarChave`, and it must be set
  // before the rows are added.
  tipoChave_ = chaveSeparada_ ? cursor->Columns().at(2).type : cursor->Columns().at(1).type;
  Row linha;
  while (cursor->Fetch(linha)) {
    const std::optional<std::string> nome =
        IsNull(linha[1]) ? std::nullopt : std::optional<std::string>(value::Text(linha[1]));
    Adicionar(static_cast<std::int32_t>(value::ToInt64(linha[0])), nome,
              chaveSeparada_ ? linha[2] : linha[1]);
  }
}

// The collation is the column's own, else its domain's, else 0. A column with no catalogue row
// counts as having none.
bool TIndiceCasamento::ColacaoPropria(TConnection& ANew, const std::string& ATabela,
                                      const std::string& ACampo) {
  const std::unique_ptr<ICursor> cursor = ANew.OpenCursor(
      "Select coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0) From RDB$RELATION_FIELDS rf "
      "Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
      "Where rf.RDB$RELATION_NAME = ? And rf.RDB$FIELD_NAME = ?",
      {ATabela, ACampo});
  Row linha;
  return cursor->Fetch(linha) && !IsNull(linha[0]) && value::ToInt64(linha[0]) != 0;
}

// Only "none", "one" or "two or more" matter to callers, so at most two rows are fetched.
TBuscaCasamento TIndiceCasamento::Consultar(const std::string& ACondicao,
                                            const std::vector<Value>& AValores) const {
  const std::unique_ptr<ICursor> cursor = conexao_->OpenCursor(
      "Select first 2 " + campoCodigo_ + " From " + tabela_ + " Where " + ACondicao, AValores);
  TBuscaCasamento busca;
  Row linha;
  while (cursor->Fetch(linha)) {
    if (busca.linhas == 0) busca.codigo = static_cast<std::int32_t>(value::ToInt64(linha[0]));
    ++busca.linhas;
  }
  return busca;
}

void TIndiceCasamento::Adicionar(std::int32_t ACodigo, const std::optional<std::string>& ANome,
                                 const Value& AChave) {
  if (conexao_) return;  // the database sees the row itself
  // Offsets stay 0 with the flags false when a row has no name or key.
  TLinha linha{ACodigo, 0, 0, 0, 0, false, false};
  const auto indice = static_cast<std::uint32_t>(linhas_.size());
  if (ANome) {
    const std::string nome = SemBrancosFinais(*ANome);
    const TTexto t = Guardar(nome);
    linha.nome = t.inicio;
    linha.tamanhoNome = t.tamanho;
    linha.temNome = true;
    // A NULL name is never entered, so a look-up by name cannot find that row.
    porNome_.emplace(Hash(nome), indice);
  }
  if (chaveSeparada_) {
    // A NULL key, or a text key of a numeric column that is no number, leaves the row out of both
    // key maps.
    if (const std::optional<std::string> chave = NormalizarChave(AChave)) {
      const TTexto t = Guardar(*chave);
      linha.chave = t.inicio;
      linha.tamanhoChave = t.tamanho;
      linha.temChave = true;
      porChave_.emplace(Hash(*chave), indice);
      // The pair map holds only rows with both a name and a valid key.
      if (ANome) porNomeChave_.emplace(HashPar(SemBrancosFinais(*ANome), *chave), indice);
    }
  }
  linhas_.push_back(linha);
}

TBuscaCasamento TIndiceCasamento::PorNome(const std::vector<std::string>& ANomes,
                                          const std::optional<Value>& AChave) const {
  if (conexao_) {
    // The names as read and, when given, the key as text, as the match has always compared.
    std::string condicao = "(";
    std::vector<Value> valores;
    for (const std::string& nome : ANomes) {
      condicao += (valores.empty() ? "" : " or ") + campoNome_ + " = ?";
      valores.emplace_back(nome);
    }
    condicao += ")";
    if (AChave && chaveSeparada_) {
      condicao += " and " + campoChave_ + " = ?";
      valores.emplace_back(value::Text(*AChave));
    }
    return Consultar(condicao, valores);
  }
  std::optional<std::string> chave;
  // A given key that cannot be normalized (NULL, or not a number) finds nothing rather than
  // falling back to the name alone.
  if (AChave && chaveSeparada_) {
    chave = NormalizarChave(*AChave);
    if (!chave) return {};
  }
  TBuscaCasamento busca;
  std::vector<std::uint32_t> vistas;
  for (const std::string& nomeLido : ANomes) {
    const std::string nome = SemBrancosFinais(nomeLido);
    const auto& mapa = chave ? porNomeChave_ : porNome_;
    const auto [inicio, fim] = mapa.equal_range(chave ? HashPar(nome, *chave) : Hash(nome));
    for (auto it = inicio; it != fim; ++it) {
      const TLinha& linha = linhas_[it->second];
      // Entries under the same hash can belong to different texts, so the trimmed name (and key,
      // below) are compared exactly.
      if (!linha.temNome || Texto(linha.nome, linha.tamanhoNome) != nome) continue;
      if (chave && (!linha.temChave || Texto(linha.chave, linha.tamanhoChave) != *chave)) continue;
      // Two names that trim to the same text, such as "A" and "A ", would otherwise count one row
      // twice and make the match look ambiguous.
      bool repetida = false;
      for (std::uint32_t v : vistas) repetida = repetida || v == it->second;
      if (repetida) continue;
      vistas.push_back(it->second);
      if (busca.linhas == 0) busca.codigo = linha.codigo;
      // Two rows already make the match ambiguous.
      if (++busca.linhas == 2) return busca;
    }
  }
  return busca;
}

TBuscaCasamento TIndiceCasamento::PorChave(const Value& AChave) const {
  if (conexao_) {
    if (IsNull(AChave)) return {};
    return Consultar(campoChave_ + " = ?", {value::Text(AChave)});
  }
  TBuscaCasamento busca;
  const std::optional<std::string> chave = NormalizarChave(AChave);
  // In memory mode a table whose key is its name has no key entries, so this returns zero rows.
  if (!chave || !chaveSeparada_) return busca;
  const auto [inicio, fim] = porChave_.equal_range(Hash(*chave));
  for (auto it = inicio; it != fim; ++it) {
    const TLinha& linha = linhas_[it->second];
    if (Texto(linha.chave, linha.tamanhoChave) != *chave) continue;
    if (busca.linhas == 0) busca.codigo = linha.codigo;
    if (++busca.linhas == 2) break;
  }
  return busca;
}

}  // namespace lunavia::filial
