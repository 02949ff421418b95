#include "MergePair.h"
#include "filial/Cadastros.h"
#include "filial/Financeiro.h"
#include "filial/IndiceCasamento.h"

namespace lunavia::filial::test {
namespace {

using IndiceCasamentoTest = MergePairTest;

const std::string kVerde = "\U0001F7E2 ";

// A record the run inserted is found by the records that follow it, without a new query: an
// old route named *ROTA 1 meets the *ROTA 1 this run has just written for old route 1.
TEST_F(IndiceCasamentoTest, InsertedRouteMatchedLaterInTheSameRun) {
  erpdb::AddRota(*novo, "ROTA SUL");
  erpdb::AddRota(*velho, "ROTA 1", {{"CODIGO", I(1)}});
  erpdb::AddRota(*velho, "*ROTA 1", {{"CODIGO", I(2)}});

  const std::int32_t inserida = estado.ImportarRegistro(*velho, *novo, 1, tiRotas);
  EXPECT_EQ(inserida, 2);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 2, tiRotas), inserida);
  EXPECT_EQ(Count(*novo, "ROTAS"), 2);
  EXPECT_EQ(estado.FPKsRotaRel.size(), 1u);
}

// The same with name and document: the second ANA with the same document is the customer just
// inserted; an ANA with another document is a new customer.
TEST_F(IndiceCasamentoTest, InsertedCustomerMatchedByNameAndDocument) {
  erpdb::AddCliente(*novo, "ANA", Txt("999.999.999-99"));
  erpdb::AddCliente(*velho, "ANA", Txt("111.111.111-11"), {{"CODIGO", I(1)}});
  erpdb::AddCliente(*velho, "ANA", Txt("111.111.111-11"), {{"CODIGO", I(2)}});
  erpdb::AddCliente(*velho, "ANA", Txt("222.222.222-22"), {{"CODIGO", I(3)}});

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiClientes), 2);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 2, tiClientes), 2);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 3, tiClientes), 3);
  EXPECT_EQ(Count(*novo, "CLIENTES where NOME = '*ANA'"), 2);
}

// A product inserted by the run is found by its barcode by a later product, and the product
// step's "barcode already in NOVO" test sees it too.
TEST_F(IndiceCasamentoTest, InsertedProductFoundByBarcode) {
  erpdb::AddProduto(*novo, "GAZE", Txt("7890000000001"));
  erpdb::AddProduto(*velho, "DIPIRONA", Txt("7891000000011"), {{"CODIGO", I(1)}});
  erpdb::AddProduto(*velho, "DIPIRONA GOTAS", Txt("7891000000011"), {{"CODIGO", I(2)}});

  EXPECT_FALSE(estado.CodigoBarrasNoNovo(*novo, "7891000000011"));
  const std::int32_t inserido = estado.ImportarRegistro(*velho, *novo, 1, tiProdutos);
  EXPECT_EQ(inserido, 2);
  EXPECT_TRUE(estado.CodigoBarrasNoNovo(*novo, "7891000000011"));
  EXPECT_TRUE(estado.CodigoBarrasNoNovo(*novo, "7891000000011  "));
  EXPECT_FALSE(estado.CodigoBarrasNoNovo(*novo, " 7891000000011"));
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 2, tiProdutos), inserido);
  EXPECT_EQ(Count(*novo, "PRODUTOS"), 2);
}

// A second run recognises a route the first one inserted with its marked name cut to the
// column (ROTAS.NOME holds 40 characters): nothing is inserted again.
TEST_F(IndiceCasamentoTest, SecondRunFindsTheCutMarkedName) {
  const std::string nome = "ROTA DO EXTREMO SUL DA CIDADE DE SAO JOS";  // 40 characters
  erpdb::AddRota(*velho, nome, {{"CODIGO", I(1)}});
  const int anterior = erpdb::AddRota(*novo, "*ROTA DO EXTREMO SUL DA CIDADE DE SAO JO");

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiRotas), anterior);
  EXPECT_EQ(Count(*novo, "ROTAS"), 1);
  EXPECT_TRUE(estado.FPKsRotaRel.empty());
}

// Values compare as the database's "=" compares them with a quoted text: trailing blanks do
// not count, letter case and leading blanks do, and a numeric key compares as a number.
struct CasoAliquota {
  const char* nomeVelho;
  const char* aliquotaVelha;
  const char* nomeNovo;
  const char* aliquotaNova;
  bool casa;
};

void PrintTo(const CasoAliquota& c, std::ostream* os) {
  *os << "'" << c.nomeVelho << "' " << c.aliquotaVelha << " x '" << c.nomeNovo << "' "
      << c.aliquotaNova;
}

class AliquotaTest : public MergePairTest, public ::testing::WithParamInterface<CasoAliquota> {};

TEST_P(AliquotaTest, MatchesAsTheDatabaseCompares) {
  const CasoAliquota& c = GetParam();
  erpdb::AddAliquota(*velho, c.nomeVelho, Dec(c.aliquotaVelha), {{"CODIGO", I(4)}});
  const int existente = erpdb::AddAliquota(*novo, c.nomeNovo, Dec(c.aliquotaNova));

  const std::int32_t codigo = estado.ImportarRegistro(*velho, *novo, 4, tiAliquotas);
  if (c.casa) {
    EXPECT_EQ(codigo, existente);
    EXPECT_EQ(Count(*novo, "ALIQUOTAS"), 1);
  } else {
    EXPECT_NE(codigo, existente);
    EXPECT_EQ(Count(*novo, "ALIQUOTAS"), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AliquotaTest,
    ::testing::Values(CasoAliquota{"ICMS 18", "18.00", "ICMS 18", "18.00", true},
                      CasoAliquota{"ICMS 18  ", "18.00", "ICMS 18", "18.00", true},
                      CasoAliquota{"ICMS 18", "18.00", "*ICMS 18  ", "18.00", true},
                      CasoAliquota{"ICMS 18", "18.00", "icms 18", "18.00", false},
                      CasoAliquota{"ICMS 18", "18.00", " ICMS 18", "18.00", false},
                      CasoAliquota{"ICMS 18", "18.00", "ICMS 18", "18.01", false},
                      CasoAliquota{"ICMS 7", "-0.00", "ICMS 7", "0.00", true}));

// Lots and extra barcodes read in one query each still reach their own product, in their
// order, however the rows of different products are interleaved in the old database.
TEST_F(IndiceCasamentoTest, LotsAndBarcodesGroupedByProduct) {
  erpdb::AddProduto(*velho, "SORO", Txt("781"), {{"CODIGO", I(1)}});
  erpdb::AddProduto(*velho, "GAZE", Txt("782"), {{"CODIGO", I(2)}});
  erpdb::AddProduto(*velho, "ALGODAO", Txt("783"), {{"CODIGO", I(3)}});
  erpdb::AddLote(*velho, 2, "G-1", Date{2030, 1, 1}, Dec("1.000"));
  erpdb::AddLote(*velho, 1, "S-1", Date{2030, 2, 2}, Dec("2.000"));
  erpdb::AddLote(*velho, 2, "G-2", Date{2030, 3, 3}, Dec("3.000"));
  erpdb::AddCodigoBarras(*velho, 1, "EAN-S");
  erpdb::AddCodigoBarras(*velho, 2, "EAN-G");
  const int soro = erpdb::AddProduto(*novo, "SORO", Txt("781"));

  EXPECT_EQ(ImportarProdutos(estado, *velho, *novo, ui), kVerde + "Importação de produtos");

  const int gaze = estado.FPKsProduto.at(2);
  const int algodao = estado.FPKsProduto.at(3);
  EXPECT_EQ(estado.FPKsProduto.at(1), soro);
  const auto lotes = [&](int produto) {
    std::vector<std::string> nomes;
    for (const Row& r : Rows(*novo, "select NRLOTE from LOTESVALIDADES where CODPRODUTO = " +
                                        std::to_string(produto) + " order by CODIGO"))
      nomes.push_back(S(r[0]));
    return nomes;
  };
  EXPECT_EQ(lotes(soro), (std::vector<std::string>{"S-1"}));
  EXPECT_EQ(lotes(gaze), (std::vector<std::string>{"G-1", "G-2"}));
  EXPECT_TRUE(lotes(algodao).empty());
  EXPECT_EQ(S(One(*novo, "select CODBARRAS from PRODUTOSEAN where CODPRODUTO = " +
                             std::to_string(soro))[0]),
            "EAN-S");
  EXPECT_EQ(S(One(*novo, "select CODBARRAS from PRODUTOSEAN where CODPRODUTO = " +
                             std::to_string(gaze))[0]),
            "EAN-G");
  EXPECT_EQ(Count(*novo, "PRODUTOSEAN"), 2);
}

// Settlements read in one query follow their own receivable, in their order; those of a
// settled receivable are not copied.
TEST_F(IndiceCasamentoTest, SettlementsGroupedByReceivable) {
  const Value cliente = I(erpdb::AddCliente(*velho, "RITA", Txt("555.555.555-55")));
  const int d1 = erpdb::AddDuplicata(*velho, cliente, Dec("10.00"), Date{2024, 8, 1},
                                     {{"NRTITULO", Txt("D1")}});
  const int d2 = erpdb::AddDuplicata(*velho, cliente, Dec("20.00"), Date{2024, 8, 2},
                                     {{"NRTITULO", Txt("D2")}});
  const int d3 = erpdb::AddDuplicata(*velho, cliente, Dec("30.00"), Date{2024, 8, 3},
                                     {{"NRTITULO", Txt("D3")}, {"BAIXADO", Txt("S")}});
  erpdb::AddBaixaDuplicata(*velho, d2, Dec("2.00"));
  erpdb::AddBaixaDuplicata(*velho, d3, Dec("3.00"));
  erpdb::AddBaixaDuplicata(*velho, d1, Dec("1.00"));
  erpdb::AddBaixaDuplicata(*velho, d2, Dec("2.50"));

  EXPECT_EQ(ImportarFinanceiro(estado, *velho, *novo, ui),
            kVerde + "Importação do financeiro em aberto");

  const auto valores = [&](const char* titulo) {
    std::vector<std::string> v;
    for (const Row& r :
         Rows(*novo, std::string("select b.VALOR from CRDUPLICATASBAIXADO b join CRDUPLICATAS d "
                                 "on d.CODIGO = b.CODCRDUPLICATA where d.NRTITULO = '") +
                         titulo + "' order by b.CODIGO"))
      v.push_back(std::get<Decimal>(r[0]).text);
    return v;
  };
  EXPECT_EQ(valores("D1"), (std::vector<std::string>{"1.00"}));
  EXPECT_EQ(valores("D2"), (std::vector<std::string>{"2.00", "2.50"}));
  EXPECT_EQ(Count(*novo, "CRDUPLICATAS"), 2);
  EXPECT_EQ(Count(*novo, "CRDUPLICATASBAIXADO"), 3);
}

// A name column with a collation of its own (here case-insensitive) is compared by the
// database itself: "rota 1" is the new database's "ROTA 1", and a record the run inserts is
// found again by the next one.
TEST_F(IndiceCasamentoTest, ColumnWithItsOwnCollationAsksTheDatabase) {
  novo->Execute(
      "create domain NOME_SEM_CAIXA varchar(40) character set WIN1252 collate WIN_PTBR");
  novo->Execute("alter table ROTAS alter NOME type NOME_SEM_CAIXA");
  const int existente = erpdb::AddRota(*novo, "ROTA 1");
  erpdb::AddRota(*velho, "rota 1", {{"CODIGO", I(1)}});
  erpdb::AddRota(*velho, "ROTA NOVA", {{"CODIGO", I(2)}});
  erpdb::AddRota(*velho, "*rota nova", {{"CODIGO", I(3)}});

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiRotas), existente);
  const std::int32_t inserida = estado.ImportarRegistro(*velho, *novo, 2, tiRotas);
  EXPECT_NE(inserida, existente);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 3, tiRotas), inserida);
  EXPECT_EQ(Count(*novo, "ROTAS"), 2);
}

// The comparable forms the index keeps.
TEST(IndiceCasamentoTexto, CanonicalForms) {
  EXPECT_EQ(SemBrancosFinais("ANA  "), "ANA");
  EXPECT_EQ(SemBrancosFinais("  ANA"), "  ANA");
  EXPECT_EQ(SemBrancosFinais("   "), "");
  const std::pair<const char*, const char*> numeros[] = {
      {"18.00", "18"},   {"007", "7"},  {" 18.50 ", "18.5"},   {"-0.00", "0"},
      {"-1.20", "-1.2"}, {".5", "0.5"}, {"3550308", "3550308"}};
  for (const auto& [texto, esperado] : numeros) EXPECT_EQ(NumeroCanonico(texto), esperado) << texto;
  for (const char* texto : {"", " ", "1,5", "12a", "-", "1.2.3"})
    EXPECT_FALSE(NumeroCanonico(texto).has_value()) << texto;
}

}  // namespace
}  // namespace lunavia::filial::test
