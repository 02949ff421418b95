/*
 * Checks the demo generator, which writes an old database, a new database and an audit database
 * into one folder. The suite writes them once, in SetUpTestSuite, and times that. Each test opens
 * its own connections to the old and new files. The tests count the problem records seeded into
 * the old data, the records shared between the two databases, and the synchronisation artefacts in
 * the new one. They also check that a second run gives the same data, and that both the function
 * and the command-line program refuse to overwrite existing files.
 */
#include "ErpTestSupport.h"

#include "erpdb/Builders.h"
#include "erpdb/SyncArtefacts.h"
#include "erpdb/demo/DemoGenerator.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace lunavia::erpdb::test {
namespace {

namespace fs = std::filesystem;
using demo::DemoFiles;

/// One demo folder written once for the whole suite.
class DemoTest : public ::testing::Test {
protected:
  // Runs once before the first test, so all tests share the same written folder and the recorded
  // duration.
  static void SetUpTestSuite() {
    dir_ = new lunavia::test::TempDir();
    const auto start = std::chrono::steady_clock::now();
    summary_ = new demo::DemoSummary(demo::WriteDemoDatabases(dir_->File("demo"), false));
    ms_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                start)
              .count();
  }
  // Frees the summary before the folder object whose files it describes.
  static void TearDownTestSuite() {
    delete summary_;
    delete dir_;
  }
  // Each test gets fresh connections, closed when the fixture is destroyed, so no open transaction
  // carries over between tests.
  void SetUp() override {
    velho = OpenErpDatabase(summary_->files.velho);
    novo = OpenErpDatabase(summary_->files.novo);
  }

  // These static pointers are the state shared across tests. They are set only in SetUpTestSuite
  // and freed in TearDownTestSuite.
  static lunavia::test::TempDir* dir_;
  static demo::DemoSummary* summary_;
  static long long ms_;
  std::unique_ptr<TConnection> velho, novo;
};

lunavia::test::TempDir* DemoTest::dir_ = nullptr;
demo::DemoSummary* DemoTest::summary_ = nullptr;
long long DemoTest::ms_ = 0;

// The filters of the analysis of customers.
const char* const kWithoutDocument =
    "FROM CLIENTES C WHERE trim(C.CNPJ_CPF) = '' or trim(C.CNPJ_CPF) = '.   .   -' or "
    "trim(C.CNPJ_CPF) = '.   .   /    -' or C.CNPJ_CPF is null";
// Counts customers whose document also belongs to another customer with the same name and a
// different code. Empty documents, the two punctuation-only masks and NULLs are not counted as
// documents, matching kWithoutDocument.
const char* const kRepeatedDocument =
    "FROM CLIENTES C WHERE exists(Select C2.CODIGO From CLIENTES C2 Where C.CNPJ_CPF = "
    "C2.CNPJ_CPF and trim(C.CNPJ_CPF) <> '' and trim(C.CNPJ_CPF) <> '.   .   -' and "
    "trim(C.CNPJ_CPF) <> '.   .   /    -' and C.CNPJ_CPF is not null and C.CODIGO <> C2.CODIGO "
    "and C.NOME = C2.NOME)";

TEST_F(DemoTest, WritesThreeDatabasesInSeconds) {
  ::testing::Test::RecordProperty("demo_ms", static_cast<int>(ms_));
  EXPECT_LT(ms_, 10000);
  for (const std::string& file :
       {summary_->files.novo, summary_->files.velho, summary_->files.auditoria})
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  EXPECT_EQ(summary_->auditoria, (demo::TableCounts{{"AUDITORIA", 3}}));
}

TEST_F(DemoTest, OldCustomersHaveEveryKindOfTrouble) {
  EXPECT_EQ(Count(*velho, "FROM CLIENTES"), 178);
  // The 8 include the 2 CPF masks, the 1 CNPJ mask and the 2 NULLs counted below, so 3 are blank
  // after trim.
  EXPECT_EQ(Count(*velho, kWithoutDocument), 8);
  EXPECT_EQ(Count(*velho, kRepeatedDocument), 6);
  EXPECT_EQ(Count(*velho, "FROM CLIENTES WHERE CNPJ_CPF = '.   .   -'"), 2);
  EXPECT_EQ(Count(*velho, "FROM CLIENTES WHERE CNPJ_CPF = '.   .   /    -'"), 1);
  EXPECT_EQ(Count(*velho, "FROM CLIENTES WHERE CNPJ_CPF IS NULL"), 2);
  // The doubled quote is an escaped apostrophe, so this counts names that contain one.
  EXPECT_GT(Count(*velho, "FROM CLIENTES WHERE NOME LIKE '%''%'"), 5);
  EXPECT_GT(Count(*velho, "FROM CLIENTES WHERE NOME LIKE '%Ç%' OR NOME LIKE '%Ã%'"), 5);
  EXPECT_GT(Count(*velho, "FROM CLIENTES WHERE CNPJ_CPF LIKE '__.___.___/____-__'"), 3);
  EXPECT_EQ(Count(*velho, "FROM CLIENTES WHERE CHAR_LENGTH(NOME) = 60"), 1);
  EXPECT_EQ(Count(*novo, kWithoutDocument), 1);
  EXPECT_EQ(Count(*novo, kRepeatedDocument), 0);
}

// Turns each row into one string with '|' after each column. For example ("ANA", NULL) becomes
// "ANA|<null>|", so NULL differs from an empty string. Text requires every column to hold text.
std::set<std::string> Keys(TConnection& c, const std::string& sql) {
  std::set<std::string> keys;
  for (const Row& row : AllRows(c, sql)) {
    std::string key;
    for (const Value& v : row) key += (IsNull(v) ? std::string("<null>") : Text(v)) + "|";
    keys.insert(key);
  }
  return keys;
}

// Counts the keys of a that are also in b. Both are sets, so a repeat within one database counts
// only once.
std::size_t Common(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::size_t n = 0;
  for (const std::string& key : a) n += b.count(key);
  return n;
}

TEST_F(DemoTest, BothDatabasesShareSomeRegistrations) {
  const char* customers = "SELECT NOME, CNPJ_CPF FROM CLIENTES";
  EXPECT_EQ(Common(Keys(*velho, customers), Keys(*novo, customers)), 40u);
  const char* barcodes = "SELECT CODBARRAS FROM PRODUTOS WHERE TRIM(CODBARRAS) <> ''";
  EXPECT_EQ(Common(Keys(*velho, barcodes), Keys(*novo, barcodes)), 50u);
  const char* unlabelled =
      "SELECT DESCRICAO FROM PRODUTOS WHERE CODBARRAS IS NULL OR TRIM(CODBARRAS) = ''";
  EXPECT_EQ(Common(Keys(*velho, unlabelled), Keys(*novo, unlabelled)), 10u);
}

TEST_F(DemoTest, OldProductsCoverEveryCase) {
  EXPECT_EQ(Count(*velho, "FROM PRODUTOS"), 150);
  EXPECT_EQ(Count(*velho, "FROM PRODUTOS WHERE INATIVO = 'S'"), 10);
  EXPECT_EQ(Count(*velho, "FROM PRODUTOS WHERE INATIVO IS NULL"), 2);
  EXPECT_EQ(Count(*velho, "FROM PRODUTOS WHERE CODBARRAS IS NULL OR TRIM(CODBARRAS) = ''"), 33);
  EXPECT_EQ(
      Count(*velho, "FROM PRODUTOS WHERE INATIVO = 'S' AND (CODBARRAS IS NULL OR CODBARRAS = '')"),
      3);
  EXPECT_EQ(Count(*velho, "FROM PRODUTOS WHERE QUANTIDADE IS NULL"), 1);
  EXPECT_GT(Count(*velho, "FROM LOTESVALIDADES"), 30);
  EXPECT_EQ(Count(*velho, "FROM LOTESVALIDADES WHERE VALIDADE IS NULL"), 1);
  EXPECT_EQ(Count(*velho, "FROM LOTESVALIDADES WHERE DTFABRICACAO IS NULL"), 1);
  EXPECT_GT(Count(*velho, "FROM PRODUTOSEAN"), 10);
  // A barcode that appears more than once gives at least two rows, so this shows that at least one
  // barcode is repeated.
  EXPECT_GE(Count(*velho,
                  "FROM PRODUTOSEAN E WHERE (SELECT COUNT(*) FROM PRODUTOSEAN E2 WHERE "
                  "E2.CODBARRAS = E.CODBARRAS) > 1"),
            2);
}

TEST_F(DemoTest, OldFinancialItemsAreOpenAndSettled) {
  const std::vector<std::pair<std::string, long long>> counts = {
      {"FROM BLOQUETOSCOBRANCA WHERE STATUS in (1, 2)", 4},
      {"FROM BLOQUETOSCOBRANCA WHERE STATUS = 3", 2},
      {"FROM CRDUPLICATAS WHERE coalesce(BAIXADO, 'N') <> 'S'", 23},
      {"FROM CRDUPLICATAS WHERE BAIXADO IS NULL", 3},
      {"FROM CRDUPLICATAS WHERE BAIXADO = 'S'", 7},
      {"FROM CRDUPLICATASBAIXADO B JOIN CRDUPLICATAS D ON D.CODIGO = B.CODCRDUPLICATA WHERE "
       "coalesce(D.BAIXADO, 'N') <> 'S'",
       24},
      {"FROM CRDUPLICATAS D JOIN BLOQUETOSCOBRANCA B ON B.CODIGO = D.CODBLOQUETOCOBRANCA WHERE "
       "B.STATUS = 3",
       2},
      {"FROM CRCHEQUES WHERE coalesce(BAIXADO, 'N') <> 'S'", 5},
      {"FROM CONTASAPAGAR WHERE coalesce(BAIXADO, 'N') <> 'S'", 6},
      {"FROM CONTASAPAGARBAIXADO", 4},
      {"FROM VALECOMPRAS WHERE DTUTILIZADO is null", 3},
      {"FROM CUPOMDESCONTO WHERE SITUACAO = 1", 3},
      {"FROM CRDUPLICATAS WHERE HREMISSAO = '00:00:00'", 1}};
  // Streaming the query names the count that failed.
  for (const auto& [where, expected] : counts) EXPECT_EQ(Count(*velho, where), expected) << where;
  // The new database carries no receivables at all.
  EXPECT_EQ(Count(*novo, "FROM CRDUPLICATAS"), 0);
}

TEST_F(DemoTest, OldSngpcUsersAndParameters) {
  EXPECT_EQ(Count(*velho, "FROM FARMEDICOS"), 6);
  EXPECT_EQ(Count(*velho, "FROM FARMEDICOS WHERE NOME LIKE '%''%'"), 3);
  EXPECT_EQ(Count(*velho, "FROM FARSNGPC"), 3);
  EXPECT_EQ(Count(*velho, "FROM FARSNGPCITENS I JOIN FARSNGPC S ON S.CODIGO = I.CODSNGPC"), 18);
  EXPECT_EQ(Count(*velho, "FROM FARINVENTARIOS"), 5);
  EXPECT_EQ(Count(*velho, "FROM USUARIOS"), 6);
  EXPECT_EQ(Count(*velho, "FROM USUARIOS WHERE ACESSOS IS NULL"), 1);
  // Scrambled rights unscramble to whole three-digit codes.
  for (const Row& row : AllRows(*velho, "SELECT ACESSOS FROM USUARIOS WHERE ACESSOS IS NOT NULL")) {
    // The scramble maps b to 167 - b, and 167 - (167 - b) is b again, so applying it to stored
    // rights gives back the plain digits.
    const std::string plain = ScrambleAcessos(Text(row[0]));
    EXPECT_EQ(plain.size() % 3, 0u);
    EXPECT_EQ(plain.find_first_not_of("0123456789"), std::string::npos) << plain;
  }
  for (const char* table : {"PARAMETROS", "PARAMETROS2", "PARAMETROSNFE"})
    EXPECT_EQ(Count(*velho, std::string("FROM ") + table + " WHERE CODIGO = 1"), 1);
  EXPECT_EQ(Count(*velho, "FROM INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 0);
  EXPECT_EQ(Count(*velho, "FROM INTEGRACOESITENS WHERE CODINTEGRACAO = 5"), 3);
}

TEST_F(DemoTest, NewDatabaseIsSynchronised) {
  EXPECT_EQ(Count(*novo, "FROM INTEGRACOES WHERE CODIGO = 2 AND NOME = 'Filiais' AND ATIVO = 'S'"),
            1);
  EXPECT_EQ(Count(*novo,
                  "FROM CLIENTES C WHERE NOT EXISTS (SELECT 1 FROM INTEGRACOESITENS I WHERE "
                  "I.CODINTEGRACAO = 2 AND I.TABELA = 'CLIENTES' AND I.CODTABELA = C.CODIGO)"),
            0);
  EXPECT_EQ(Count(*novo,
                  "FROM INTEGRACOESITENS WHERE CODINTEGRACAO = 2 AND TABELA = 'CIDADES' AND "
                  "CODTABELA > 5565"),
            1);
  // There is one CF_ULT_SYNC column for each default synchronised table.
  EXPECT_EQ(Count(*novo, "FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'CF_ULT_SYNC'"),
            static_cast<long long>(SyncArtefacts::DefaultSyncedTables().size()));
  EXPECT_EQ(Count(*novo, "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTES_CF_BIU'"), 1);
  EXPECT_EQ(Count(*novo, "FROM CF_DELETED"), 2);
  EXPECT_EQ(Count(*novo,
                  "FROM PARAMETROFILIAL WHERE CODIGO = 1 AND TIPOSINCRONIZACAOFILIAIS = 1 AND "
                  "LOGIN <> '' AND DTULTIMATRANSACAO IS NOT NULL"),
            1);
  EXPECT_EQ(Count(*novo, "FROM FILIAIS WHERE NOME LIKE '%''%'"), 1);
  EXPECT_GT(Count(*novo, "FROM PRODUTOS WHERE INATIVO = 'S'"), 1);
  EXPECT_EQ(Count(*novo, "FROM CARTOES WHERE INATIVO = 'S'"), 1);
  // The new database points at the audit file by its absolute path.
  EXPECT_EQ(Text(One(*novo, "SELECT BANCOAUDITORIA FROM DUAL")),
            fs::absolute(summary_->files.auditoria).string());
  // The old database gets no synchronisation columns.
  EXPECT_EQ(Count(*velho, "FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'CF_SYNC'"), 0);
}

TEST_F(DemoTest, IsDeterministicAndRefusesToOverwrite) {
  // Cuts the new file's path at its last '/' to get the folder the suite already wrote.
  const std::string folder = summary_->files.novo.substr(0, summary_->files.novo.rfind('/'));
  const auto sizeBefore = fs::file_size(summary_->files.velho);
  EXPECT_THROW(demo::WriteDemoDatabases(folder, false), std::runtime_error);
  // The failed call must not have touched the existing old file.
  EXPECT_EQ(fs::file_size(summary_->files.velho), sizeBefore);

  lunavia::test::TempDir other;
  const demo::DemoSummary second = demo::WriteDemoDatabases(other.File("again"), false);
  // A second run in another folder gives the same table counts and the same customer rows, so the
  // output does not depend on time or randomness.
  EXPECT_EQ(second.velho, summary_->velho);
  EXPECT_EQ(second.novo, summary_->novo);
  const auto again = OpenErpDatabase(second.files.velho);
  const char* dump = "SELECT CODIGO, NOME, CNPJ_CPF, CEP, TELEFONE FROM CLIENTES ORDER BY CODIGO";
  EXPECT_EQ(AllRows(*again, dump), AllRows(*velho, dump));
}

TEST(DemoProgramTest, RefusesExistingFilesUnlessToldToReplaceThem) {
  lunavia::test::TempDir dir;
  const std::string folder = dir.File("demo");
  fs::create_directories(folder);
  { std::ofstream(folder + "/VELHO.FDB") << "antigo"; }
  const std::string exe = LUNAVIA_DEMO_EXE;
  const std::string quiet = " > " + dir.File("out.txt") + " 2>&1";
  EXPECT_NE(std::system((exe + " " + folder + quiet).c_str()), 0);
  // The 6 bytes are "antigo", so the program wrote nothing over the old file and did not create
  // the new one.
  EXPECT_EQ(fs::file_size(folder + "/VELHO.FDB"), 6u);
  EXPECT_FALSE(fs::exists(folder + "/NOVO.FDB"));
  // With --substituir the same folder is accepted and filled with real databases.
  EXPECT_EQ(std::system((exe + " " + folder + " --substituir" + quiet).c_str()), 0);
  const auto db = OpenErpDatabase(folder + "/VELHO.FDB");
  EXPECT_EQ(Count(*db, "FROM CLIENTES"), 178);
  EXPECT_NE(std::system((exe + quiet).c_str()), 0);  // no folder: usage
}

}  // namespace
}  // namespace lunavia::erpdb::test
