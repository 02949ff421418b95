/*
 * Copies master records (users, customers, products) from the old database into the new one after
 * the user confirms each kind. ImportarCadastros reads the old table's codes and hands each one to
 * TAcertoBancos::ImportarRegistro, which gives the new code; a negative code stops the follow-up
 * work for that record. Products take their own path: a product whose barcode already exists in
 * the new database only gets its prices and stock updated, an inactive product that is not found
 * is skipped and counted, and any other product is imported. Each product that is copied then has
 * its lots and extra barcodes copied. TLotesEANVelho reads those child tables and groups their row
 * numbers by product, so no query runs per product.
 */
#include "filial/Cadastros.h"

#include "database/DBFirebird.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "filial/Transliteracao.h"
#include "run/ResultLine.h"
#include "strings/Ascii.h"
#include "strings/LibStr.h"

#include <optional>

namespace lunavia::filial {

namespace {

/// The date of a date column, NULL when the column is null.
Value DataOuNulo(const TField& AField) {
  if (AField.IsNull()) return Value{};
  return AField.AsVariant();
}

/// The text of a text column, NULL when the column is null.
Value TextoOuNulo(const TField& AField) {
  if (AField.IsNull()) return Value{};
  return AField.AsString();
}

/// The value of a number column as read (a NUMERIC keeps every digit).
Value Numero(const TField& AField) {
  return TLibDataFormat::FormatFieldValueParam(AField, dbtFirebird);
}

}  // namespace

std::string RotuloCadastro(TTabelaImportacao AKind) {
  switch (AKind) {
    case tiClientes:
      return "Clientes";
    case tiUsuarios:
      return "Usuários";
    case tiProdutos:
      return "Produtos";
    default:
      break;
  }
  // Every other kind raises UsageError naming its table, so only these three kinds can be imported
  // here.
  throw UsageError("Cadastro sem importação própria: " + ConfigImportacao(AKind).tabela);
}

std::string ImportarCadastros(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                              IInteraction& AUi, TTabelaImportacao AKind) {
  const std::string rotulo = RotuloCadastro(AKind);
  const std::string linha = "Importação de " + TLibStr::LetrasAcentuadasParaMinusculas(rotulo);
  // If the user declines, a false result line is returned and nothing is read or written.
  if (!AUi.Confirm(rotulo + " do sistema", "Deseja importar os " +
                                               TLibStr::LetrasAcentuadasParaMaiusculas(rotulo) +
                                               " do banco velho?"))
    return run::ResultLine(false, linha);

  const bool produtos = AKind == tiProdutos;
  if (produtos) AUi.Execute(kTituloMovirel, kTextoMovirel, tmWarning, {btOk});

  const TConfigImportacao& config = ConfigImportacao(AKind);
  TLibDataSet old(AOld);
  // CODIGO > 0 leaves out zero and negative codes; for products a NULL INATIVO counts as 'N'.
  old.AddField(produtos ? "CODIGO, CODBARRAS, coalesce(INATIVO, 'N') as INATIVO" : "CODIGO")
      .AddTable(config.tabela)
      .AddWhere("CODIGO > 0")
      .ExecuteSelect();

  // Lots and extra barcodes of every old product, read once and grouped by product.
  std::optional<TLotesEANVelho> filhos;
  // Built only for products: it reads every lot and extra barcode once for the whole loop.
  if (produtos) filhos.emplace(AOld);
  AUi.ResetGauge(1);
  const int total = old.RecordCount();
  for (; !old.Eof(); old.Next()) {
    const std::int32_t codigo = old.FieldByName("CODIGO").AsInteger();
    if (!produtos) {
      AEstado.ImportarRegistro(AOld, ANew, codigo, AKind);
    } else {
      const std::string barras = old.FieldByName("CODBARRAS").AsString();
      const bool inativo = old.FieldByName("INATIVO").AsString() == "S";
      // A barcode that is blank after TrimControl never counts as found, so such a product goes to
      // the inactive-or-import branch.
      const bool encontrado =
          !TrimControl(barras).empty() && AEstado.CodigoBarrasNoNovo(ANew, barras);
      bool copiar = true;
      // For example, a product whose barcode exists in the new database gets its prices updated
      // even when it is inactive; an inactive product with a blank barcode is only counted in
      // FIgnorados.
      if (encontrado)
        AtualizarPrecosEstoque(AEstado, AOld, ANew, codigo);
      else if (inativo) {
        copiar = false;
        ++AEstado.FIgnorados;
      } else
        AEstado.ImportarRegistro(AOld, ANew, codigo, tiProdutos);
      // Lots and barcodes are copied for found products and imported ones, but not for skipped
      // ones.
      if (copiar) ImportarLotesEAN(AEstado, AOld, ANew, codigo, *filhos);
    }
    // Progress is shown against the record count read before the loop, using the current record's
    // number.
    AUi.SetGauge(total, old.RecNo());
  }
  return run::ResultLine(true, linha);
}

std::string ImportarUsuarios(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi) {
  return ImportarCadastros(AEstado, AOld, ANew, AUi, tiUsuarios);
}

std::string ImportarClientes(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi) {
  return ImportarCadastros(AEstado, AOld, ANew, AUi, tiClientes);
}

std::string ImportarProdutos(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi) {
  return ImportarCadastros(AEstado, AOld, ANew, AUi, tiProdutos);
}

void AtualizarPrecosEstoque(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                            std::int32_t AOldCode) {
  TLibDataSet old(AOld);
  old.AddField(
         "CODIGO, CODBARRAS, coalesce(PRECOFABRICA, 0) as PRECOFABRICA, coalesce(PRECOCUSTO, 0) "
         "as PRECOCUSTO, coalesce(PRECOMEDIO, 0) as PRECOMEDIO, coalesce(QUANTIDADE, 0) as "
         "QUANTIDADE")
      .AddTable("PRODUTOS")
      .AddWhere("CODIGO = ?")
      .ExecuteSelect({std::int64_t{AOldCode}});
  // A product missing from the old database leaves everything untouched and is not counted.
  if (old.IsEmpty()) return;

  const std::int32_t novoCodigo = AEstado.ImportarRegistro(AOld, ANew, AOldCode, tiProdutos);
  // When no new code comes back, no update runs and FAtualizados is not incremented.
  if (novoCodigo < 0) return;
  // The values are bound as read: exact decimals keep every digit.
  ANew.Execute(
      "Update PRODUTOS Set PRECOFABRICA = ?, PRECOCUSTO = ?, PRECOMEDIO = ?, QUANTIDADE = ? "
      "Where CODIGO = ?",
      {Numero(old.FieldByName("PRECOFABRICA")), Numero(old.FieldByName("PRECOCUSTO")),
       Numero(old.FieldByName("PRECOMEDIO")), Numero(old.FieldByName("QUANTIDADE")),
       std::int64_t{novoCodigo}});
  ++AEstado.FAtualizados;
}

namespace {

const char* const kCamposLotes =
    "CODPRODUTO, NRLOTE, VALIDADE, coalesce(QUANTIDADE, 0) as QUANTIDADE, DTFABRICACAO, "
    "REGISTROMS, CODIGO";

/// Row numbers of AFilhos grouped by the integer value of its first column, in row order.
std::unordered_map<std::int32_t, std::vector<int>> AgruparPorProduto(TLibDataSet& AFilhos) {
  std::unordered_map<std::int32_t, std::vector<int>> grupos;
  for (AFilhos.First(); !AFilhos.Eof(); AFilhos.Next())
    grupos[AFilhos.FieldByIndex(0).AsInteger()].push_back(AFilhos.RecNo());
  return grupos;
}

}  // namespace

TLotesEANVelho::TLotesEANVelho(TConnection& AOld) : lotes_(AOld), eans_(AOld) {
  lotes_.AddField(kCamposLotes).AddTable("LOTESVALIDADES").ExecuteSelect();
  eans_.AddField("CODPRODUTO, CODBARRAS").AddTable("PRODUTOSEAN").ExecuteSelect();
  lotesPorProduto_ = AgruparPorProduto(lotes_);
  eansPorProduto_ = AgruparPorProduto(eans_);
}

// Reads only one product's rows but groups them the same way, so Linhas works the same for both
// constructors.
TLotesEANVelho::TLotesEANVelho(TConnection& AOld, std::int32_t AOldCode)
    : lotes_(AOld), eans_(AOld) {
  const std::vector<Value> codigo{std::int64_t{AOldCode}};
  lotes_.AddField(kCamposLotes)
      .AddTable("LOTESVALIDADES")
      .AddWhere("CODPRODUTO = ?")
      .ExecuteSelect(codigo);
  eans_.AddField("CODPRODUTO, CODBARRAS")
      .AddTable("PRODUTOSEAN")
      .AddWhere("CODPRODUTO = ?")
      .ExecuteSelect(codigo);
  lotesPorProduto_ = AgruparPorProduto(lotes_);
  eansPorProduto_ = AgruparPorProduto(eans_);
}

const std::vector<int>& TLotesEANVelho::Linhas(
    const std::unordered_map<std::int32_t, std::vector<int>>& AGrupos, std::int32_t AOldCode) {
  // A static empty vector lets a product with no rows get a reference that stays valid after the
  // call.
  static const std::vector<int> nenhuma;
  const auto it = AGrupos.find(AOldCode);
  return it == AGrupos.end() ? nenhuma : it->second;
}

void ImportarLotesEAN(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                      std::int32_t AOldCode) {
  const TLotesEANVelho filhos(AOld, AOldCode);
  ImportarLotesEAN(AEstado, AOld, ANew, AOldCode, filhos);
}

void ImportarLotesEAN(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                      std::int32_t AOldCode, const TLotesEANVelho& AFilhos) {
  // The same mapping call supplies the product's new code; a negative result means no children are
  // written.
  const std::int32_t novoCodigo = AEstado.ImportarRegistro(AOld, ANew, AOldCode, tiProdutos);
  if (novoCodigo < 0) return;
  const Value codigo{std::int64_t{novoCodigo}};

  TLibDataSet& lotes = AFilhos.lotes_;
  for (const int linha : AFilhos.LinhasLotes(AOldCode)) {
    // Moves the dataset's cursor onto each recorded row instead of running a query for each lot.
    lotes.SetRecNo(linha);
    const std::vector<Value> valores{codigo,
                                     TextoOuNulo(lotes.FieldByName("NRLOTE")),
                                     DataOuNulo(lotes.FieldByName("VALIDADE")),
                                     Numero(lotes.FieldByName("QUANTIDADE")),
                                     DataOuNulo(lotes.FieldByName("DTFABRICACAO")),
                                     TextoOuNulo(lotes.FieldByName("REGISTROMS"))};
    try {
      // Each lot gets a fresh CODIGO from GEN_LOTESVALIDADES_CODIGO; the old CODIGO is used only
      // in the error text.
      ANew.Execute(
          "Insert into LOTESVALIDADES (CODIGO, CODPRODUTO, NRLOTE, VALIDADE, QUANTIDADE, "
          "DTFABRICACAO, REGISTROMS) values (gen_id(GEN_LOTESVALIDADES_CODIGO, 1), ?, ?, ?, ?, "
          "?, ?)",
          valores);
    } catch (const DatabaseError& error) {
      // The six column names line up with the six bound values, so the error shows each value next
      // to its column.
      throw ComLocal(
          error, "Tabela LOTESVALIDADES, código antigo " + lotes.FieldByName("CODIGO").AsString(),
          {"CODPRODUTO", "NRLOTE", "VALIDADE", "QUANTIDADE", "DTFABRICACAO", "REGISTROMS"},
          valores);
    }
  }

  TLibDataSet& eans = AFilhos.eans_;
  for (const int linha : AFilhos.LinhasEANs(AOldCode)) {
    eans.SetRecNo(linha);
    const std::vector<Value> valores{codigo, eans.FieldByName("CODBARRAS").AsString()};
    try {
      // UPDATE OR INSERT updates a row with the same primary key instead of adding a duplicate.
      ANew.Execute("Update or Insert into PRODUTOSEAN (CODPRODUTO, CODBARRAS) values (?, ?)",
                   valores);
    } catch (const DatabaseError& error) {
      throw ComLocal(error,
                     "Tabela PRODUTOSEAN, produto de código antigo " + std::to_string(AOldCode),
                     {"CODPRODUTO", "CODBARRAS"}, valores);
    }
  }
}

}  // namespace lunavia::filial
