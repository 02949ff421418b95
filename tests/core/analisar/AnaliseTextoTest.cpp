// The analysis as plain text for the console.

#include "ErpAuditFixture.h"
#include "analisar/AnaliseTexto.h"
#include "erpdb/Builders.h"

#include <gtest/gtest.h>

namespace lunavia::analisar::test {
namespace {

// Each test gets a newly created ERP database file in its own temporary directory, and TearDown
// closes the connection while that file still exists.
class AnaliseTextoTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.File("ERP.FDB");
    erpdb::CreateErpDatabase(path);
    db = erpdb::OpenErpDatabase(path);
  }
  void TearDown() override { db.reset(); }

  lunavia::test::TempDir dir;
  std::string path;
  std::unique_ptr<TConnection> db;
};

TEST_F(AnaliseTextoTest, PanelAndListingsAsText) {
  // Clients take codes in insertion order. A null CPF and a CPF that is only the mask punctuation
  // both count as "sem CPF", which gives the 2 on the panel.
  erpdb::AddCliente(*db, "BRUNO", Value{});                 // code 1
  erpdb::AddCliente(*db, "ANA", std::string(".   .   -"));  // code 2
  // With this integration-2 dictionary entry, the load row reads Sim and the result is the load
  // verdict, even though two clients lack a CPF.
  erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, std::string("id"));

  TAnaliseBanco analise(*db, true);
  analise.Analisar();
  EXPECT_EQ(
      "Análise de banco\n"
      "  Clientes sem CPF:                 2\n"
      "  Clientes com CPF repetido:        0\n"
      "  Banco com carga inicial efetuada: Sim\n"
      "  Resultado:                        Banco com carga inicial efetuada\n",
      TextoAnalise(analise, "Análise de banco"));

  // The listing is sorted by name. Each column is padded to its widest entry, so NOME is 5 wide
  // because of BRUNO, and two spaces separate the columns.
  EXPECT_EQ(
      "2 clientes sem CPF\n"
      "NOME   CODIGO\n"
      "-----  ------\n"
      "ANA    2\n"
      "BRUNO  1\n",
      TextoListagem(analise, lcSemCPF));
  // An empty listing prints only its count line, with no header.
  EXPECT_EQ("0 clientes com CPF repetido\n", TextoListagem(analise, lcComCPFRepetido));
}

TEST(AnaliseTexto, Verdicts) {
  EXPECT_EQ("Banco sem inconsistências", TextoVeredito(raOK));
  EXPECT_EQ("Banco com inconsistências: clientes sem CPF ou com CPF repetido",
            TextoVeredito(raInconsistencia));
  EXPECT_EQ("Banco com carga inicial efetuada", TextoVeredito(raBancoComCargaInicial));
}

}  // namespace
}  // namespace lunavia::analisar::test
