/*
 * Checks that text the new database cannot store stops each import step with a database error
 * naming where the text came from. TBancos builds a fresh pair of databases: the old one in UTF8,
 * the new one with the fixture's default character set. Each TCaso pairs `preparar`, which writes
 * one offending row into the old database and returns the location the error must name, with
 * `importar`, which runs the step that copies that row. The single test loops over the cases,
 * giving each its own TBancos so no row carries over between them.
 */
#include "MergePair.h"
#include "database/DatabaseError.h"
#include "filial/Cadastros.h"
#include "filial/Financeiro.h"
#include "filial/SNGPC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lunavia::filial::test {
namespace {

/// A character that a UTF8 database holds and a Windows-1252 one cannot.
const std::string kOmega = "Ω";

/// A UTF8 old database merged into a Windows-1252 new one.
struct TBancos {
  // Declared before the connections, so the folder outlives them when a TBancos is destroyed.
  lunavia::test::TempDir dir;
  std::unique_ptr<TConnection> velho;
  std::unique_ptr<TConnection> novo;
  lunavia::test::ScriptedInteraction ui;
  TAcertoBancos estado;

  TBancos() {
    // Only the old database is created as UTF8. The new one takes the default, which the struct's
    // comment treats as Windows-1252.
    erpdb::CreateErpDatabase(dir.File("VELHO.FDB"), "UTF8");
    erpdb::CreateErpDatabase(dir.File("NOVO.FDB"));
    velho = erpdb::OpenErpDatabase(dir.File("VELHO.FDB"));
    novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  }
};

struct TCaso {
  const char* nome;
  /// Writes the offending row into the old database and returns the place the error must name.
  std::function<std::string(TConnection&)> preparar;
  std::function<void(TBancos&)> importar;
};

// Wraps the financial import of one kind, with 0 as its last argument, into the shape `importar`
// needs.
std::function<void(TBancos&)> Financeiro(TTabelaFinanceira AKind) {
  return [AKind](TBancos& b) {
    ImportarTabelaFinanceira(b.estado, *b.velho, *b.novo, b.ui, AKind, 0);
  };
}

// Builds the location text most steps use. For example, Local("CRCHEQUES", 7, "EMITENTE") gives
// "Tabela CRCHEQUES, código antigo 7, coluna EMITENTE".
std::string Local(const std::string& ATabela, int ACodigo, const std::string& AColuna) {
  return "Tabela " + ATabela + ", código antigo " + std::to_string(ACodigo) + ", coluna " + AColuna;
}

// A text that the new database cannot hold stops the step with the table, the row's old code
// and the column named, whichever step copies it.
TEST(TransliteracaoRecusada, NamesTableOldCodeAndColumn) {
  // One due date shared by the cases. The lambdas capture it by reference, which is fine because
  // it lives through the whole loop.
  const Date vencimento{2024, 8, 10};
  const TCaso casos[] = {
      {"receivable",
       [&](TConnection& c) {
         return Local("CRDUPLICATAS",
                      erpdb::AddDuplicata(c, Value{}, Dec("90.00"), vencimento,
                                          {{"OBSERVACAO", Txt("NOTA " + kOmega)}}),
                      "OBSERVACAO");
       },
       Financeiro(tfDuplicatas)},
      {"settlement of a receivable",
       [&](TConnection& c) {
         // The receivable itself holds clean text; only its settlement carries the offending
         // character.
         const int duplicata = erpdb::AddDuplicata(c, Value{}, Dec("90.00"), vencimento);
         erpdb::AddBaixaDuplicata(c, duplicata, Dec("30.00"), {{"OBSERVACAO", Txt(kOmega)}});
         // For a settlement, the error names the parent receivable's old code under CODCRDUPLICATA
         // rather than a code of its own.
         return "Tabela CRDUPLICATASBAIXADO, CODCRDUPLICATA antigo " + std::to_string(duplicata) +
                ", coluna OBSERVACAO";
       },
       Financeiro(tfDuplicatas)},
      {"cheque",
       [&](TConnection& c) {
         return Local("CRCHEQUES",
                      erpdb::AddCheque(c, Value{}, Dec("50.00"), vencimento,
                                       {{"EMITENTE", Txt("JOSÉ " + kOmega)}}),
                      "EMITENTE");
       },
       Financeiro(tfCheques)},
      {"payable",
       [&](TConnection& c) {
         return Local("CONTASAPAGAR",
                      erpdb::AddContaAPagar(c, Value{}, Dec("9.00"), vencimento,
                                            {{"NRTITULO", Txt(kOmega)}}),
                      "NRTITULO");
       },
       Financeiro(tfContasAPagar)},
      {"voucher",
       [&](TConnection& c) {
         return Local("VALECOMPRAS", erpdb::AddValeCompra(c, "ANA " + kOmega, Dec("20.00")),
                      "NOME");
       },
       Financeiro(tfValeCompras)},
      {"coupon",
       [&](TConnection& c) {
         return Local("CUPOMDESCONTO", erpdb::AddCupomDesconto(c, kOmega, Dec("5.00"), 1), "CUPOM");
       },
       Financeiro(tfCupomDesconto)},
      {"lot",
       [&](TConnection& c) {
         // The lot needs a product. The same code, 40, is what the lot import is then given.
         const int produto = erpdb::AddProduto(c, "DIPIRONA", Txt("7891"), {{"CODIGO", I(40)}});
         return Local("LOTESVALIDADES",
                      erpdb::AddLote(c, produto, "L-" + kOmega, Date{2030, 1, 31}, Dec("2.000")),
                      "NRLOTE");
       },
       [](TBancos& b) { ImportarLotesEAN(b.estado, *b.velho, *b.novo, 40); }},
      {"prescriber",
       [&](TConnection& c) {
         erpdb::AddMedico(c, "12345", "DR " + kOmega, 1, "SP", Value{});
         // A prescriber is named by its registration number, not by an old code.
         return std::string("Tabela FARMEDICOS, registro 12345, coluna NOME");
       },
       [](TBancos& b) { ImportarSNGPC(b.estado, *b.velho, *b.novo, b.ui); }},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // A fresh pair per case, so rows from earlier cases are never imported again.
    TBancos bancos;
    const std::string esperado = caso.preparar(*bancos.velho);
    try {
      caso.importar(bancos);
      // Reached only if the import returns without throwing.
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      // Each case must fail with SQLSTATE 22018 and name its location. The full message is
      // streamed so a failure shows it.
      EXPECT_EQ(e.SqlState(), "22018") << e.what();
      EXPECT_NE(std::string(e.what()).find(esperado), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lunavia::filial::test
