#include "MergePair.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "filial/Relatorio.h"
#include "strings/Win1252.h"

#include <algorithm>
#include <iterator>

namespace lunavia::filial::test {
namespace {

using ImportEngineTest = MergePairTest;

// Old customer 12 (JOSE SILVA, city 7, route 3) lands in the new database as 981 with city 40
// and route 5, both inserted first with their own marked names.
TEST_F(ImportEngineTest, JoseSilvaEndToEnd) {
  erpdb::AddCidade(*velho, "CAMPINAS", "SP", I(3509502), {{"CODIGO", I(7)}});
  erpdb::AddRota(*velho, "ROTA CENTRO", {{"CODIGO", I(3)}});
  erpdb::AddCliente(*velho, "JOSE SILVA", Txt("123.456.789-00"),
                    {{"CODIGO", I(12)},
                     {"CODCIDADE", I(7)},
                     {"CODROTA", I(3)},
                     {"FANTASIA", Txt("ZE D'AGUA")},
                     {"OBSERVACAO", Txt("linha 1\r\nlinha 2")},
                     {"DTNASCIMENTO", Date{1980, 2, 29}},
                     {"HRPROXIMOCONTATOCOBRANCA", Time{14, 30, 5, 0}}});
  // A customer of the same name but another document is no match.
  erpdb::AddCliente(*novo, "JOSE SILVA", Txt("999.999.999-99"));
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 980);
  erpdb::RestartSequence(*novo, "GEN_CIDADES_CODIGO", 39);
  erpdb::RestartSequence(*novo, "GEN_ROTAS_CODIGO", 4);

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 12, tiClientes), 981);

  const Row cliente = One(*novo,
                          "select NOME, CNPJ_CPF, CODCIDADE, CODROTA, FANTASIA, LIMITE, "
                          "OBSERVACAO, DTNASCIMENTO, HRPROXIMOCONTATOCOBRANCA, PESSOA "
                          "from CLIENTES where CODIGO = 981");
  EXPECT_EQ(S(cliente[0]), "*JOSE SILVA");
  EXPECT_EQ(S(cliente[1]), "123.456.789-00");
  EXPECT_EQ(N(cliente[2]), 40);
  EXPECT_EQ(N(cliente[3]), 5);
  EXPECT_EQ(S(cliente[4]), "ZE D'AGUA");
  EXPECT_EQ(std::get<Decimal>(cliente[5]).text, "500.00");
  EXPECT_EQ(S(cliente[6]), "linha 1\r\nlinha 2");
  EXPECT_EQ(std::get<Date>(cliente[7]), (Date{1980, 2, 29}));
  EXPECT_EQ(std::get<Time>(cliente[8]), (Time{14, 30, 5, 0}));
  EXPECT_EQ(S(cliente[9]), "F");

  const Row cidade = One(*novo, "select CIDADE, ESTADO, CODIBGE from CIDADES where CODIGO = 40");
  EXPECT_EQ(S(cidade[0]), "*CAMPINAS");
  EXPECT_EQ(S(cidade[1]), "SP");
  EXPECT_EQ(N(cidade[2]), 3509502);
  EXPECT_EQ(S(One(*novo, "select NOME from ROTAS where CODIGO = 5")[0]), "*ROTA CENTRO");

  EXPECT_EQ(estado.FPKsCliente, (TMapaCodigos{{12, 981}}));
  EXPECT_EQ(estado.FPKsCidade, (TMapaCodigos{{7, 40}}));
  EXPECT_EQ(estado.FPKsRota, (TMapaCodigos{{3, 5}}));
  ASSERT_NE(estado.FPKsClienteRel.Find(981), nullptr);
  EXPECT_EQ(*estado.FPKsClienteRel.Find(981), "*JOSE SILVA");
  EXPECT_EQ(*estado.FPKsCidadeRel.Find(40), "*CAMPINAS");

  const std::vector<std::string> linhas = LinhasRelatorio(estado, ui);
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "0000000981 *JOSE SILVA"), linhas.end());

  // Asked again, the code comes from the map: no database is touched (both are closed now).
  velho->Close();
  novo->Close();
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 12, tiClientes), 981);
}

struct NameCase {
  const char* oldName;
  const char* newName;
  bool matched;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.oldName << " x " << c.newName;
}

class RouteNameTest : public MergePairTest, public ::testing::WithParamInterface<NameCase> {};

// Routes match by name alone, plain or marked, both ways.
TEST_P(RouteNameTest, MatchesPlainOrMarkedName) {
  const NameCase& c = GetParam();
  erpdb::AddRota(*velho, c.oldName, {{"CODIGO", I(3)}});
  const int existing = erpdb::AddRota(*novo, c.newName);
  erpdb::RestartSequence(*novo, "GEN_ROTAS_CODIGO", 50);

  const std::int32_t code = estado.ImportarRegistro(*velho, *novo, 3, tiRotas);
  if (c.matched) {
    EXPECT_EQ(code, existing);
    EXPECT_EQ(Count(*novo, "ROTAS"), 1);
    EXPECT_TRUE(estado.FPKsRotaRel.empty());
  } else {
    EXPECT_EQ(code, 51);
    EXPECT_EQ(S(One(*novo, "select NOME from ROTAS where CODIGO = 51")[0]),
              std::string("*") + c.oldName);
    EXPECT_EQ(estado.FPKsRotaRel.size(), 1u);
  }
  EXPECT_EQ(estado.FPKsRota.at(3), code);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteNameTest,
                         ::testing::Values(NameCase{"ROTA 1", "ROTA 1", true},
                                           NameCase{"*ROTA 1", "*ROTA 1", true},
                                           NameCase{"ROTA 1", "*ROTA 1", true},
                                           NameCase{"ROTA 1", "ROTA 2", false},
                                           NameCase{"ROTA 1", "**ROTA 1", false}));

// Name and document both decide for customers; the document alone or the name alone does not.
TEST_F(ImportEngineTest, CustomerNeedsNameAndDocument) {
  erpdb::AddCliente(*velho, "ANA", Txt("111.111.111-11"), {{"CODIGO", I(1)}});
  erpdb::AddCliente(*velho, "BRUNO", Txt("222.222.222-22"), {{"CODIGO", I(2)}});
  const int ana = erpdb::AddCliente(*novo, "*ANA", Txt("111.111.111-11"));
  erpdb::AddCliente(*novo, "BRUNA", Txt("222.222.222-22"));
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 100);

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiClientes), ana);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 2, tiClientes), 101);
  EXPECT_EQ(S(One(*novo, "select NOME from CLIENTES where CODIGO = 101")[0]), "*BRUNO");
}

// Two records of the new database that both match: a new one is inserted, neither is used.
TEST_F(ImportEngineTest, AmbiguousMatchIsInserted) {
  erpdb::AddCliente(*velho, "CARLA", Txt("333.333.333-33"), {{"CODIGO", I(5)}});
  erpdb::AddCliente(*novo, "CARLA", Txt("333.333.333-33"));
  erpdb::AddCliente(*novo, "*CARLA", Txt("333.333.333-33"));
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 200);

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 5, tiClientes), 201);
  EXPECT_EQ(Count(*novo, "CLIENTES where NOME = '*CARLA'"), 2);
  EXPECT_EQ(*estado.FPKsClienteRel.Find(201), "*CARLA");
}

class EmptyDocumentTest : public MergePairTest, public ::testing::WithParamInterface<Value> {};

// A customer without a document is always inserted, even when one of the same name and the
// same (empty) document exists.
TEST_P(EmptyDocumentTest, AlwaysInserted) {
  erpdb::AddCliente(*velho, "DIEGO", GetParam(), {{"CODIGO", I(8)}});
  erpdb::AddCliente(*novo, "DIEGO", GetParam());
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 300);

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 8, tiClientes), 301);
  EXPECT_EQ(Count(*novo, "CLIENTES"), 2);
}

INSTANTIATE_TEST_SUITE_P(Masks, EmptyDocumentTest,
                         ::testing::Values(Value(std::monostate{}), Txt(""), Txt(".   .   -"),
                                           Txt(".   .   /    -")));

// A document that only looks empty is a document: it is matched.
TEST_F(ImportEngineTest, DocumentOfBlanksIsMatched) {
  erpdb::AddCliente(*velho, "EVA", Txt("   "), {{"CODIGO", I(9)}});
  const int eva = erpdb::AddCliente(*novo, "EVA", Txt("   "));
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 9, tiClientes), eva);
}

// Products: barcode first (whatever the description), description alone without barcode.
TEST_F(ImportEngineTest, ProductsByBarcodeThenDescription) {
  erpdb::AddProduto(*velho, "DIPIRONA 500MG", Txt("7891000000011"), {{"CODIGO", I(1)}});
  erpdb::AddProduto(*velho, "ALGODAO 50G", Txt("  "), {{"CODIGO", I(2)}});
  erpdb::AddProduto(*velho, "GAZE", Txt("7891000000099"), {{"CODIGO", I(3)}});
  const int dipirona = erpdb::AddProduto(*novo, "DIPIRONA SODICA 500", Txt("7891000000011"));
  const int algodao = erpdb::AddProduto(*novo, "*ALGODAO 50G", Txt("7890000000000"));
  const int gaze = erpdb::AddProduto(*novo, "GAZE", Value{});

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiProdutos), dipirona);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 2, tiProdutos), algodao);
  // A barcode the new database lacks falls back to the description.
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 3, tiProdutos), gaze);
  EXPECT_EQ(Count(*novo, "PRODUTOS"), 3);
}

// The marked name is cut to the column's declared length (ROTAS.NOME is 40 characters).
TEST_F(ImportEngineTest, MarkedNameCutToColumnLength) {
  const std::string nome = "ROTA DO EXTREMO SUL DA CIDADE DE SAO JOS";  // 40 characters
  ASSERT_EQ(nome.size(), 40u);
  erpdb::AddRota(*velho, nome, {{"CODIGO", I(1)}});
  const std::int32_t code = estado.ImportarRegistro(*velho, *novo, 1, tiRotas);
  const std::string esperado = "*ROTA DO EXTREMO SUL DA CIDADE DE SAO JO";
  EXPECT_EQ(S(One(*novo, "select NOME from ROTAS where CODIGO = " + std::to_string(code))[0]),
            esperado);
  EXPECT_EQ(*estado.FPKsRotaRel.Find(code), esperado);
}

// References: the same city reached through CODCIDADE and PRFCODCIDADE of different tables is
// inserted once; a code the old database does not hold never names a record of the new one.
TEST_F(ImportEngineTest, ReferencesByColumnName) {
  erpdb::AddCidade(*velho, "SOROCABA", "SP", I(3552205), {{"CODIGO", I(7)}});
  erpdb::AddUsuario(*velho, "CAIXA 1", Txt("444.444.444-44"), std::nullopt,
                    {{"CODIGO", I(4)}, {"CODCIDADE", I(7)}});
  erpdb::AddProfissional(*velho, "DR HOUSE", Txt("555.555.555-55"),
                         {{"PRFCODIGO", I(6)}, {"PRFCODCIDADE", I(7)}});
  erpdb::AddFornecedor(*velho, "DISTRIBUIDORA", Txt("12.345.678/0001-90"),
                       {{"CODIGO", I(2)}, {"CODCIDADE", I(0)}});
  erpdb::AddCidade(*novo, "OUTRA CIDADE", "MG", I(3100000), {{"CODIGO", I(0)}});
  erpdb::RestartSequence(*novo, "GEN_CIDADES_CODIGO", 39);

  const std::int32_t usuario = estado.ImportarRegistro(*velho, *novo, 4, tiUsuarios);
  const std::int32_t profissional = estado.ImportarRegistro(*velho, *novo, 6, tiProfissionais);
  const std::int32_t fornecedor = estado.ImportarRegistro(*velho, *novo, 2, tiFornecedores);

  EXPECT_EQ(Count(*novo, "CIDADES"), 2);
  EXPECT_EQ(
      N(One(*novo, "select CODCIDADE from USUARIOS where CODIGO = " + std::to_string(usuario))[0]),
      40);
  EXPECT_EQ(N(One(*novo, "select PRFCODCIDADE, PRFNOME from PROFISSIONAIS where PRFCODIGO = " +
                             std::to_string(profissional))[0]),
            40);
  EXPECT_TRUE(IsNull(One(*novo, "select CODCIDADE from FORNECEDORES where CODIGO = " +
                                    std::to_string(fornecedor))[0]));
  EXPECT_EQ(*estado.FPKsProfissionalRel.Find(profissional), "*DR HOUSE");
  EXPECT_TRUE(estado.FReferenciasNaoResolvidas.empty());
}

/// Makes CONVENIOS.CODCLIENTE of a database refuse NULL.
void CodClienteObrigatorio(TConnection& c) {
  c.Execute("alter table CONVENIOS drop CODCLIENTE");
  c.Execute("alter table CONVENIOS add CODCLIENTE integer default 0 not null");
}

class ReferenceCycleTest : public MergePairTest, public ::testing::WithParamInterface<bool> {};

// A customer and an agreement that name each other, both to be inserted, while the new
// database already holds an unrelated customer 1: once the customer is inserted, the agreement
// names its new code, whether the column accepts NULL (false) or not (true).
TEST_P(ReferenceCycleTest, ClosesOnTheNewCode) {
  if (GetParam()) CodClienteObrigatorio(*novo);
  erpdb::AddConvenio(*velho, "CONVENIO FAMILIA", Txt("11.111.111/0001-11"),
                     {{"CODIGO", I(2)}, {"CODCLIENTE", I(1)}});
  erpdb::AddCliente(*velho, "FABIO", Txt("666.666.666-66"),
                    {{"CODIGO", I(1)}, {"CODCONVENIO", I(2)}});
  erpdb::AddCliente(*novo, "OUTRO CLIENTE", Txt("999.999.999-99"), {{"CODIGO", I(1)}});
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 70);
  erpdb::RestartSequence(*novo, "GEN_CONVENIOS_CODIGO", 80);

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiClientes), 71);
  EXPECT_EQ(N(One(*novo, "select CODCONVENIO from CLIENTES where CODIGO = 71")[0]), 81);
  EXPECT_EQ(N(One(*novo, "select CODCLIENTE from CONVENIOS where CODIGO = 81")[0]), 71);
  EXPECT_EQ(estado.FPKsConvenio.at(2), 81);
  EXPECT_EQ(estado.FPKsCliente.at(1), 71);
  EXPECT_TRUE(estado.FReferenciasNaoResolvidas.empty());
}

INSTANTIATE_TEST_SUITE_P(NullAceitoOuNao, ReferenceCycleTest, ::testing::Bool());

// A reference that cannot be resolved (a blank name, a record the old database lacks) is
// written NULL, not as an old code that the new database gives to another record; where the
// column refuses NULL, the old value stays and the report lists it.
TEST_F(ImportEngineTest, UnresolvedReferenceIsNullOrListed) {
  CodClienteObrigatorio(*novo);
  erpdb::AddCliente(*velho, "  ", Txt("101.101.101-10"), {{"CODIGO", I(5)}});
  erpdb::AddConvenio(*velho, "CONVENIO SEM CLIENTE", Txt("22.222.222/0001-22"),
                     {{"CODIGO", I(3)}, {"CODCLIENTE", I(5)}, {"CODCIDADE", I(9)}});
  erpdb::AddCliente(*velho, "GABI", Txt("202.202.202-20"),
                    {{"CODIGO", I(6)}, {"CODCONVENIO", I(4)}, {"CODROTA", I(8)}});
  erpdb::AddRota(*velho, "", {{"CODIGO", I(8)}});
  erpdb::AddCliente(*novo, "OUTRO CLIENTE", Txt("999.999.999-99"), {{"CODIGO", I(5)}});
  erpdb::AddCidade(*novo, "OUTRA CIDADE", "MG", I(3100000), {{"CODIGO", I(9)}});
  erpdb::AddRota(*novo, "OUTRA ROTA", {{"CODIGO", I(8)}});
  erpdb::RestartSequence(*novo, "GEN_CONVENIOS_CODIGO", 30);
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 60);

  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 3, tiConvenios), 31);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 6, tiClientes), 61);

  const Row convenio = One(*novo, "select CODCLIENTE, CODCIDADE from CONVENIOS where CODIGO = 31");
  EXPECT_EQ(N(convenio[0]), 5);
  EXPECT_TRUE(IsNull(convenio[1]));
  const Row cliente = One(*novo, "select CODCONVENIO, CODROTA from CLIENTES where CODIGO = 61");
  EXPECT_TRUE(IsNull(cliente[0]));
  EXPECT_TRUE(IsNull(cliente[1]));
  EXPECT_EQ(estado.FReferenciasNaoResolvidas,
            (std::vector<TReferenciaNaoResolvida>{{"CONVENIOS", 3, 31, "CODCLIENTE", "5"}}));

  const std::vector<std::string> linhas = LinhasRelatorio(estado, ui);
  ASSERT_GE(linhas.size(), 7u);
  const std::vector<std::string> secao(linhas.end() - 7, linhas.end());
  EXPECT_EQ(secao, (std::vector<std::string>{
                       std::string(80, '='), std::string(27, ' ') + "REFERÊNCIAS NÃO RESOLVIDAS",
                       std::string(80, '='),
                       "Registros gravados no banco NOVO com o código antigo: confira e corrija "
                       "cada um.",
                       "Tabela               Codigo     Codigo novo Coluna               Valor",
                       std::string(80, '-'),
                       "CONVENIOS            0000000003 0000000031  CODCLIENTE           5"}));
}

// A column refuses NULL when it is declared NOT NULL itself or through its domain; names compare
// in any case.
TEST_F(ImportEngineTest, ColumnsThatRefuseNull) {
  novo->Execute("create domain D_CODIGO_OBRIGATORIO as integer not null");
  novo->Execute("alter table ROTAS add CODPELODOMINIO D_CODIGO_OBRIGATORIO");
  novo->Execute("alter table ROTAS add CODDIRETO integer default 0 not null");
  TColunasObrigatorias colunas;
  EXPECT_TRUE(colunas.Obrigatoria(*novo, "rotas", "codpelodominio"));
  EXPECT_TRUE(colunas.Obrigatoria(*novo, "ROTAS", "CODDIRETO"));
  EXPECT_TRUE(colunas.Obrigatoria(*novo, "ROTAS", "CODIGO"));
  EXPECT_FALSE(colunas.Obrigatoria(*novo, "ROTAS", "NOME"));
  EXPECT_FALSE(colunas.Obrigatoria(*novo, "CLIENTES", "CODROTA"));
}

// Not resolved and not cached: a blank name, a missing record, an always-inserted record the
// old database does not hold.
TEST_F(ImportEngineTest, UnresolvedRecordsAreNotCached) {
  erpdb::AddRota(*velho, " \t ", {{"CODIGO", I(1)}});
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 1, tiRotas), -1);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 99, tiCidades), -1);
  EXPECT_EQ(estado.ImportarRegistro(*velho, *novo, 99, tiFarInventarios), -1);
  EXPECT_EQ(Count(*novo, "ROTAS"), 0);
  EXPECT_EQ(Count(*novo, "FARINVENTARIOS"), 0);
  EXPECT_TRUE(estado.FPKsRota.empty());
  EXPECT_TRUE(estado.FPKsCidade.empty());
  EXPECT_TRUE(estado.FPKsFarInventario.empty());
}

// A sequence that cannot be read stops with an error naming it; nothing is written or mapped.
TEST_F(ImportEngineTest, MissingSequenceStops) {
  erpdb::AddRota(*velho, "ROTA NORTE", {{"CODIGO", I(1)}});
  novo->Execute("drop sequence GEN_ROTAS_CODIGO");
  try {
    estado.ImportarRegistro(*velho, *novo, 1, tiRotas);
    FAIL() << "esperava um erro";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("GEN_ROTAS_CODIGO"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("ROTAS"), std::string::npos);
  }
  EXPECT_EQ(Count(*novo, "ROTAS"), 0);
  EXPECT_TRUE(estado.FPKsRota.empty());
  EXPECT_TRUE(estado.FPKsRotaRel.empty());
}

// A failed insert leaves the maps alone, while the references inserted before it stay.
TEST_F(ImportEngineTest, FailedInsertIsNotMapped) {
  erpdb::AddCidade(*velho, "ITU", "SP", I(3523909), {{"CODIGO", I(7)}});
  erpdb::AddCliente(*velho, "GIL", Txt("777.777.777-77"), {{"CODIGO", I(3)}, {"CODCIDADE", I(7)}});
  const int ocupado = erpdb::AddCliente(*novo, "OUTRO", Txt("1"));
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", ocupado - 1);  // next value collides

  EXPECT_THROW(estado.ImportarRegistro(*velho, *novo, 3, tiClientes), DatabaseError);
  EXPECT_TRUE(estado.FPKsCliente.empty());
  EXPECT_TRUE(estado.FPKsClienteRel.empty());
  EXPECT_EQ(estado.FPKsCidade.size(), 1u);
  EXPECT_EQ(Count(*novo, "CIDADES where CIDADE = '*ITU'"), 1);
}

// Texts cross between a Windows-1252 and a UTF8 database without loss; a character the
// destination cannot hold stops the run naming table, old code and column.
TEST(ImportEngineUtf8, TextsCrossCharacterSetsOrTheColumnIsNamed) {
  lunavia::test::TempDir dir;
  erpdb::CreateErpDatabase(dir.File("VELHO.FDB"));
  erpdb::CreateErpDatabase(dir.File("NOVO.FDB"), "UTF8");
  erpdb::CreateErpDatabase(dir.File("VELHOUTF8.FDB"), "UTF8");
  const auto velho = erpdb::OpenErpDatabase(dir.File("VELHO.FDB"));
  const auto novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  const auto velhoUtf8 = erpdb::OpenErpDatabase(dir.File("VELHOUTF8.FDB"));

  // Bytes that Windows-1252 leaves undefined, from a WIN1252 database into a UTF8 one.
  const std::string indefinidos = Win1252::ToUtf8("\x81\x8D\x8F\x90\x9D");
  erpdb::AddCliente(*velho, "ANA", Txt("1"),
                    {{"CODIGO", I(5)}, {"FANTASIA", Txt("LOJA " + indefinidos)}});
  TAcertoBancos estado;
  const std::int32_t novoCodigo = estado.ImportarRegistro(*velho, *novo, 5, tiClientes);
  const auto cursor = novo->OpenCursor("select FANTASIA from CLIENTES where CODIGO = " +
                                       std::to_string(novoCodigo));
  Row row;
  ASSERT_TRUE(cursor->Fetch(row));
  EXPECT_EQ(S(row[0]), "LOJA " + indefinidos);

  // From a UTF8 database, a name beyond Windows-1252 reaches the UTF8 database as it is...
  erpdb::AddCliente(*velhoUtf8, "ΩMEGA 😀", Txt("2"), {{"CODIGO", I(6)}});
  const std::int32_t outro = estado.ImportarRegistro(*velhoUtf8, *novo, 6, tiClientes);
  const auto nome =
      novo->OpenCursor("select NOME from CLIENTES where CODIGO = " + std::to_string(outro));
  ASSERT_TRUE(nome->Fetch(row));
  EXPECT_EQ(S(row[0]), "*ΩMEGA 😀");

  // ... and cannot enter the Windows-1252 one: the error says where it is.
  erpdb::AddCliente(*velhoUtf8, "BETA", Txt("3"), {{"CODIGO", I(7)}, {"FANTASIA", Txt("Ω")}});
  try {
    estado.ImportarRegistro(*velhoUtf8, *velho, 7, tiClientes);
    ADD_FAILURE() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("Tabela CLIENTES, código antigo 7, coluna FANTASIA"),
              std::string::npos)
        << e.what();
  }
}

TEST(ForeignKeyTable, ByColumnNameInAnyCase) {
  EXPECT_EQ(TabelaChaveEstrangeira("codcidade"), tiCidades);
  EXPECT_EQ(TabelaChaveEstrangeira("PRFCODCIDADE"), tiCidades);
  EXPECT_EQ(TabelaChaveEstrangeira("UsuUtilizado"), tiUsuarios);
  EXPECT_EQ(TabelaChaveEstrangeira("CODFABRICANTE"), tiFornecedores);
  EXPECT_EQ(TabelaChaveEstrangeira("CODSNGPC"), tiFarSNGPC);
  EXPECT_EQ(TabelaChaveEstrangeira("FARCLASSE"), tiFarClasses);
  EXPECT_EQ(TabelaChaveEstrangeira("CODCODIGOSBANCOS"), std::nullopt);
  EXPECT_EQ(TabelaChaveEstrangeira("CODGRADE"), std::nullopt);
  EXPECT_EQ(ConfigImportacao(tiProfissionais).Sequencia(), "GEN_PROFISSIONAIS_PRFCODIGO");
  EXPECT_EQ(ConfigImportacao(tiFarSNGPCItens).Sequencia(), "GEN_FARSNGPCITENS_CODIGO");
  EXPECT_EQ(ConfigImportacao(tiProdutos).colunas.size(), 131u);
  EXPECT_EQ(ConfigImportacao(tiClientes).colunas.size(), 65u);
}

TEST(LimparPKs, EmptiesEveryMap) {
  TAcertoBancos estado;
  estado.FPKsCliente[1] = 2;
  estado.FPKsFarClasseRel.Add(3, "*X");
  estado.FPKsContasAPagar[4] = 5;
  estado.FPKsFarSNGPCItens[6] = 7;
  estado.FReferenciasNaoResolvidas.push_back({"CONVENIOS", 1, 2, "CODCLIENTE", "3"});
  estado.LimparPKs();
  EXPECT_TRUE(estado.FReferenciasNaoResolvidas.empty());
  EXPECT_TRUE(estado.FPKsCliente.empty());
  EXPECT_TRUE(estado.FPKsFarClasseRel.empty());
  EXPECT_TRUE(estado.FPKsContasAPagar.empty());
  EXPECT_TRUE(estado.FPKsFarSNGPCItens.empty());
}

TEST(MapasDoTipo, EachKindHasItsOwnCodeMapAndInclusionMap) {
  TAcertoBancos e;
  const struct {
    TTabelaImportacao kind;
    TMapaCodigos* codigos;
    TMapaInclusao* inclusao;
  } cases[] = {
      {tiClientes, &e.FPKsCliente, &e.FPKsClienteRel},
      {tiUsuarios, &e.FPKsUsuario, &e.FPKsUsuarioRel},
      {tiCidades, &e.FPKsCidade, &e.FPKsCidadeRel},
      {tiConvenios, &e.FPKsConvenio, &e.FPKsConvenioRel},
      {tiRotas, &e.FPKsRota, &e.FPKsRotaRel},
      {tiProfissionais, &e.FPKsProfissional, &e.FPKsProfissionalRel},
      {tiFornecedores, &e.FPKsFornecedor, &e.FPKsFornecedorRel},
      {tiProdutos, &e.FPKsProduto, &e.FPKsProdutoRel},
      {tiGrupos, &e.FPKsGrupo, &e.FPKsGrupoRel},
      {tiSubgrupos, &e.FPKsSubgrupo, &e.FPKsSubgrupoRel},
      {tiAliquotas, &e.FPKsAliquota, &e.FPKsAliquotaRel},
      {tiReferencias, &e.FPKsReferencia, &e.FPKsReferenciaRel},
      {tiFarClasses, &e.FPKsFarClasse, &e.FPKsFarClasseRel},
      {tiFarInventarios, &e.FPKsFarInventario, nullptr},
      {tiFarSNGPC, &e.FPKsFarSNGPC, nullptr},
      {tiFarSNGPCItens, &e.FPKsFarSNGPCItens, nullptr},
  };
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kTabelasImportacao));
  for (const auto& c : cases) {
    EXPECT_EQ(&e.MapaCodigos(c.kind), c.codigos) << int(c.kind);
    EXPECT_EQ(e.MapaInclusao(c.kind), c.inclusao) << int(c.kind);
  }
  EXPECT_THROW(e.MapaCodigos(static_cast<TTabelaImportacao>(kTabelasImportacao)), UsageError);
  EXPECT_THROW(e.MapaInclusao(static_cast<TTabelaImportacao>(kTabelasImportacao)), UsageError);
}

}  // namespace
}  // namespace lunavia::filial::test
