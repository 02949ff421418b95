// The audit trigger text, generated without a database and compared with texts written out
// by hand from the trigger templates.

#include "ErpAuditFixture.h"
#include "erp/Auditoria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lunavia::analisar::test {
namespace {

/// A text written for readability: LF line ends become CR LF, a "¶" marks the end of a line
/// whose trailing blanks matter, and the first and last line breaks of the literal go.
std::string Crlf(std::string text) {
  // A raw literal starts and ends with the line break that follows `R"SQL(` and precedes `)SQL"`.
  // Dropping both keeps that break out of the compared text.
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In UTF-8, "¶" is two bytes. The `++i` plus the loop's own increment skips both, so "a  ¶\nb"
    // becomes "a  \r\nb" with its two blanks kept.
    if (text.compare(i, 2, "¶") == 0) {
      ++i;
      continue;
    }
    // A CR goes in front of every LF. The templates hold only LF, so each line end becomes CR LF.
    if (text[i] == '\n') out += '\r';
    out += text[i];
  }
  return out;
}

// Variable declarations shared by all three triggers. The leading and trailing line breaks put
// them on their own lines between "AS" and "begin", or before CAMPOALTERADO's declaration in the
// update trigger.
const std::string kCabecalhoComum = R"SQL(
  declare variable OBS BLOB SUB_TYPE 1 SEGMENT SIZE 80;
  declare variable USU VARCHAR(50);
  declare variable EXE VARCHAR(30);
  declare variable CAM VARCHAR(100);
  declare variable VER VARCHAR(20);
  declare variable MIC VARCHAR(50);
  declare variable AUDITORIABANCODADOS varchar(100);
)SQL";

// Reads the session's context variables. When AUDITORIA_OBSERVACAO is non-empty, OBS becomes that
// text followed by a separator line of '=' characters framed by blank lines; otherwise OBS starts
// as ''. The leading line break places it right after "begin", or after CAMPOALTERADO='N' in the
// update trigger.
const std::string kContexto = R"SQL(
     -- pega o usuário logado
     USU=RDB$GET_CONTEXT('USER_SESSION', 'USUARIO_LOGADO');
     -- pega o nome do executavel
     EXE=RDB$GET_CONTEXT('USER_SESSION', 'EXECUTAVEL');
     -- pega o caminho do executavel
     CAM=RDB$GET_CONTEXT('USER_SESSION', 'CAMINHO');
     -- pega a versão do executavel
     VER=RDB$GET_CONTEXT('USER_SESSION', 'VERSAO');
     -- pega o nome do micro
     MIC=RDB$GET_CONTEXT('USER_SESSION', 'MICRO');
     -- pega a observação fornecida pelo sistema
     OBS=RDB$GET_CONTEXT('USER_SESSION', 'AUDITORIA_OBSERVACAO');
     -- verifica se o sistema informou alguma observação
     if ((OBS is null) or (OBS='')) then OBS=''; -- se não há observação do sistema, passa a variável para string nula. Obs.: Coloquei a verificação igual à string nula para não formatar o texto
     else OBS=:OBS||ascii_char(13)||ascii_char(10)||ascii_char(13)||ascii_char(10)||'================================================================================'||ascii_char(13)||ascii_char(10)||ascii_char(13)||ascii_char(10); -- formata a observação
)SQL";

// The before-insert trigger writes a key line labelled CODROTA, taken from CODIGO, then one
// "NAME=value" line per column from new.*, with NULL shown as 'NULL'. It sends the row only when
// AUDITORIA_BANCODADOS is set and not blank after trim. Nulls become '' and single quotes are
// doubled because the values are spliced into the text of the external insert, where
// ascii_char(39) supplies the enclosing quotes.
const std::string kInsertRotas =
    R"SQL(
CREATE OR ALTER trigger ROTAS_BI0 for ROTAS
active before insert position 0
AS)SQL" +
    kCabecalhoComum + "begin" + kContexto +
    R"SQL(     OBS=:OBS||'CODROTA='||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10);
     OBS=:OBS||'CODIGO='||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10);
     OBS=:OBS||'NOME='||coalesce(new.NOME,'NULL')||ascii_char(13)||ascii_char(10);
     -- insere os dados na tabela de auditoria
     AUDITORIABANCODADOS=RDB$GET_CONTEXT('USER_SESSION', 'AUDITORIA_BANCODADOS');
     if ((AUDITORIABANCODADOS is not null) and (trim(AUDITORIABANCODADOS)<>'')) then
     begin
         if (USU is null) then USU='';
         if (EXE is null) then EXE='';
         if (CAM is null) then CAM='';
         if (VER is null) then VER='';
         if (MIC is null) then MIC='';
         if (OBS is null) then OBS='';
         -- corrige as aspas simples
         USU=replace(USU,'''','''''');
         EXE=replace(EXE,'''','''''');
         CAM=replace(CAM,'''','''''');
         VER=replace(VER,'''','''''');
         MIC=replace(MIC,'''','''''');
         OBS=replace(OBS,'''','''''');

          -- insere os dados no banco de dados de auditoria
         execute statement 'insert into AUDITORIA (DATA, HORA, OPERACAO, TABELA, USUARIOLOGADO, EXECUTAVEL, VERSAO, CAMINHO, MICRO, OBSERVACAO)'||
                'values (current_date, current_time,     '||ascii_char(39)||'INSERIDO'||ascii_char(39)||','||
                ascii_char(39)||'ROTAS'||ascii_char(39)|| ', '||ascii_char(39)||:USU||ascii_char(39)||', '||ascii_char(39)||:EXE||ascii_char(39)||', '
                ||ascii_char(39)||:VER||ascii_char(39)      || ', '||ascii_char(39)||:CAM||ascii_char(39)||', '||ascii_char(39)||:MIC||ascii_char(39)||', '
                ||ascii_char(39)||:OBS||ascii_char(39)      || ')'
         on external :AUDITORIABANCODADOS
         as user 'SYSDBA'
         password 'violetbox'
         role 'rdb$admin';

     end
 end
)SQL";

// The after-update trigger starts CAMPOALTERADO at 'N'. Any column whose coalesced new and old
// values differ sets it to 'S' and appends a Campo, Valor Anterior and Valor Atual block. The
// audit row is written only when at least one column changed. Its lines end in a double CR LF. The
// two "¶" lines keep trailing blanks exactly, and the text alone ends with "end;".
const std::string kUpdateRotas =
    R"SQL(
CREATE OR ALTER trigger ROTAS_AU0 for ROTAS
active after  update position 0
AS)SQL" +
    kCabecalhoComum + R"SQL(  declare variable CAMPOALTERADO VARCHAR(1);
begin
     CAMPOALTERADO='N';)SQL" +
    kContexto +
    R"SQL(     OBS=:OBS||'CODROTA='||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10)||ascii_char(13)||ascii_char(10);
     OBS=:OBS||'CODIGO='||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10)||ascii_char(13)||ascii_char(10);

     if (coalesce(new.CODIGO, 'NULL') <> coalesce(old.CODIGO,'NULL')) then
     begin
          CAMPOALTERADO='S';
          OBS=:OBS||'Campo.........: CODIGO'||ascii_char(13)||ascii_char(10);
          OBS=:OBS||'Valor Anterior: '||coalesce(old.CODIGO,'NULL')||ascii_char(13)||ascii_char(10);
          OBS=:OBS||'Valor Atual...: '||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10)||ascii_char(13)||ascii_char(10);
     end
     if (coalesce(new.NOME, 'NULL') <> coalesce(old.NOME,'NULL')) then
     begin
          CAMPOALTERADO='S';
          OBS=:OBS||'Campo.........: NOME'||ascii_char(13)||ascii_char(10);
          OBS=:OBS||'Valor Anterior: '||coalesce(old.NOME,'NULL')||ascii_char(13)||ascii_char(10);
          OBS=:OBS||'Valor Atual...: '||coalesce(new.NOME,'NULL')||ascii_char(13)||ascii_char(10)||ascii_char(13)||ascii_char(10);
     end
     if (CAMPOALTERADO='S') then
     begin
         -- insere os dados na tabela de auditoria
         AUDITORIABANCODADOS=RDB$GET_CONTEXT('USER_SESSION', 'AUDITORIA_BANCODADOS');
         if ((AUDITORIABANCODADOS is not null) and (trim(AUDITORIABANCODADOS)<>'')) then
         begin
             if (USU is null) then USU='';
             if (EXE is null) then EXE='';
             if (CAM is null) then CAM='';
             if (VER is null) then VER='';
             if (MIC is null) then MIC='';
             if (OBS is null) then OBS='';
             -- corrige as aspas simples
             USU=replace(USU,'''','''''');
             EXE=replace(EXE,'''','''''');
             CAM=replace(CAM,'''','''''');
             VER=replace(VER,'''','''''');
             MIC=replace(MIC,'''','''''');
             OBS=replace(OBS,'''','''''');
    ¶
              -- insere os dados no banco de dados de auditoria
             execute statement 'insert into AUDITORIA (DATA, HORA, OPERACAO, TABELA, USUARIOLOGADO, EXECUTAVEL, VERSAO, CAMINHO, MICRO, OBSERVACAO)'||
                    'values (current_date, current_time,     '||ascii_char(39)||'ALTERADO'||ascii_char(39)||','||
                    ascii_char(39)||'ROTAS'||ascii_char(39)|| ', '||ascii_char(39)||:USU||ascii_char(39)||', '||ascii_char(39)||:EXE||ascii_char(39)||', '
                    ||ascii_char(39)||:VER||ascii_char(39)      || ', '||ascii_char(39)||:CAM||ascii_char(39)||', '||ascii_char(39)||:MIC||ascii_char(39)||', '
                    ||ascii_char(39)||:OBS||ascii_char(39)      || ')'
             on external :AUDITORIABANCODADOS
             as user 'SYSDBA'
             password 'violetbox'
             role 'rdb$admin';

         end
     end    ¶
end;
)SQL";

// The before-delete trigger takes every value from old.*, since a delete has no new row.
const std::string kDeleteRotas =
    R"SQL(
CREATE OR ALTER trigger ROTAS_BD0 for ROTAS
active before delete position 0
AS)SQL" +
    kCabecalhoComum + "begin" + kContexto +
    R"SQL(     OBS=:OBS||'CODROTA='||coalesce(old.CODIGO,'NULL')||ascii_char(13)||ascii_char(10);
     OBS=:OBS||'CODIGO='||coalesce(old.CODIGO,'NULL')||ascii_char(13)||ascii_char(10);
     OBS=:OBS||'NOME='||coalesce(old.NOME,'NULL')||ascii_char(13)||ascii_char(10);
     -- insere os dados na tabela de auditoria
     AUDITORIABANCODADOS=RDB$GET_CONTEXT('USER_SESSION', 'AUDITORIA_BANCODADOS');
     if ((AUDITORIABANCODADOS is not null) and (trim(AUDITORIABANCODADOS)<>'')) then
     begin
         if (USU is null) then USU='';
         if (EXE is null) then EXE='';
         if (CAM is null) then CAM='';
         if (VER is null) then VER='';
         if (MIC is null) then MIC='';
         if (OBS is null) then OBS='';
         -- corrige as aspas simples
         USU=replace(USU,'''','''''');
         EXE=replace(EXE,'''','''''');
         CAM=replace(CAM,'''','''''');
         VER=replace(VER,'''','''''');
         MIC=replace(MIC,'''','''''');
         OBS=replace(OBS,'''','''''');

          -- insere os dados no banco de dados de auditoria
         execute statement 'insert into AUDITORIA (DATA, HORA, OPERACAO, TABELA, USUARIOLOGADO, EXECUTAVEL, VERSAO, CAMINHO, MICRO, OBSERVACAO)'||
                'values (current_date, current_time,     '||ascii_char(39)||'DELETADO'||ascii_char(39)||','||
                ascii_char(39)||'ROTAS'||ascii_char(39)|| ', '||ascii_char(39)||:USU||ascii_char(39)||', '||ascii_char(39)||:EXE||ascii_char(39)||', '
                ||ascii_char(39)||:VER||ascii_char(39)      || ', '||ascii_char(39)||:CAM||ascii_char(39)||', '||ascii_char(39)||:MIC||ascii_char(39)||', '
                ||ascii_char(39)||:OBS||ascii_char(39)      || ')'
         on external :AUDITORIABANCODADOS
         as user 'SYSDBA'
         password 'violetbox'
         role 'rdb$admin';

     end
 end
)SQL";

// Both CODIGO and NOME are audited. With CODIGO as the key, it appears once in the CODROTA key
// line and once as an ordinary column.
const std::vector<std::string> kColunasRotas = {"CODIGO", "NOME"};
const std::vector<std::string> kChaveRotas = {"CODIGO"};

// Throws unless exactly one part was generated, so a test fails instead of indexing into an empty
// or longer result.
std::string UmaParte(TTypeOperation operation, const std::string& table,
                     const std::vector<std::string>& columns, const std::vector<std::string>& key) {
  const auto parts = TDatabaseAuditoria::GerarPartes(table, operation, columns, key);
  if (parts.size() != 1) throw std::runtime_error("esperava uma parte");
  return parts[0].texto;
}

}  // namespace

/// The expected texts of the table ROTAS, for the test that installs them.
std::string TextoEsperadoRotas(TTypeOperation operation) {
  // toDelete breaks out to the final return, so every path returns a text; any other enumerator
  // value also gets the delete text.
  switch (operation) {
    case toInsert:
      return Crlf(kInsertRotas);
    case toAlter:
      return Crlf(kUpdateRotas);
    case toDelete:
      break;
  }
  return Crlf(kDeleteRotas);
}

// Each operation must give a single part named with index 0, with text equal line by line to the
// hand-written template.
TEST(AuditoriaTexto, SmallTableMatchesTheTemplatesLineByLine) {
  for (TTypeOperation operation : {toInsert, toAlter, toDelete}) {
    SCOPED_TRACE(operation);
    const auto parts =
        TDatabaseAuditoria::GerarPartes("ROTAS", operation, kColunasRotas, kChaveRotas);
    ASSERT_EQ(1u, parts.size());
    EXPECT_EQ(TDatabaseAuditoria::NameTrigger("ROTAS", operation, 0), parts[0].nome);
    ExpectSameLines(TextoEsperadoRotas(operation), parts[0].texto);
  }
}

TEST(AuditoriaTexto, NameTrigger) {
  // The literal has 30 characters; the added "S" makes the 31-character table name checked below.
  const std::string name31 = "TABELA_COM_NOME_DE_31_CARACTER";  // 30: made 31 below
  const std::string table = name31 + "S";
  ASSERT_EQ(31u, table.size());
  // The table name is cut to 27 characters, so adding "_AU2" gives exactly 31 (27 + 4). With index
  // -1, no number is appended and the result has 30 characters.
  EXPECT_EQ("TABELA_COM_NOME_DE_31_CARAC_AU2", TDatabaseAuditoria::NameTrigger(table, toAlter, 2));
  EXPECT_EQ("TABELA_COM_NOME_DE_31_CARAC_AU", TDatabaseAuditoria::NameTrigger(table, toAlter, -1));
  EXPECT_EQ("ROTAS_BI0", TDatabaseAuditoria::NameTrigger("ROTAS", toInsert, 0));
  // A two-digit index is appended in full: ROTAS + "_BD" + "12".
  EXPECT_EQ("ROTAS_BD12", TDatabaseAuditoria::NameTrigger("ROTAS", toDelete, 12));
}

TEST(AuditoriaTexto, ExcludedColumnsAreLeftOutOfEveryOperation) {
  // CLIENTES keeps no FOTO; the exclusion matches the table name exactly.
  for (TTypeOperation operation : {toInsert, toAlter, toDelete}) {
    SCOPED_TRACE(operation);
    EXPECT_EQ(std::string::npos,
              UmaParte(operation, "CLIENTES", {"CODIGO", "FOTO", "NOME"}, {"CODIGO"}).find("FOTO"));
    // The lowercase "clientes" keeps FOTO, so the exclusion compares table names case-sensitively.
    EXPECT_NE(std::string::npos,
              UmaParte(operation, "clientes", {"CODIGO", "FOTO"}, {"CODIGO"}).find("FOTO"));
  }
  // A single search for "IMAGEM" proves that both IMAGEM and IMAGEMVENDARAPIDA were left out.
  EXPECT_EQ(std::string::npos,
            UmaParte(toInsert, "PRODUTOS", {"CODIGO", "IMAGEM", "IMAGEMVENDARAPIDA", "DESCRICAO"},
                     {"CODIGO"})
                .find("IMAGEM"));
}

// BANCOAUDITORIA is excluded, so DUAL has no columns left.
TEST(AuditoriaTexto, TableWithOnlyExcludedColumns) {
  // DUAL has no key line: only the update trigger, whose primary-key line is never empty.
  for (TTypeOperation operation : {toInsert, toDelete})
    EXPECT_TRUE(
        TDatabaseAuditoria::GerarPartes("DUAL", operation, {"BANCOAUDITORIA"}, {"DUAL"}).empty());
  const auto update =
      TDatabaseAuditoria::GerarPartes("DUAL", toAlter, {"BANCOAUDITORIA"}, {"DUAL"});
  ASSERT_EQ(1u, update.size());
  // With no audited column there is no `CAMPOALTERADO='S'` assignment, so the update trigger never
  // writes a row.
  EXPECT_EQ(std::string::npos, update[0].texto.find("CAMPOALTERADO='S';"));

  // CLIENTES has a key line, so all three are installed.
  for (TTypeOperation operation : {toInsert, toAlter, toDelete})
    EXPECT_EQ(1u, TDatabaseAuditoria::GerarPartes("CLIENTES", operation, {"FOTO"}, {}).size());
}

// Without key columns, the key line appends an empty literal, followed by a blank line and the
// first column's change test.
TEST(AuditoriaTexto, TableWithoutPrimaryKeyHasAnEmptyLiteralInItsKeyLine) {
  const std::string text = UmaParte(toAlter, "SEMCHAVE", {"A"}, {});
  EXPECT_NE(std::string::npos,
            text.find("\r\n     OBS=:OBS||''||ascii_char(13)||ascii_char(10);\r\n\r\n     if ("))
      << text;
}

// The key DEPCODIGO is labelled CODDEPENDENTE, and the delete trigger reads it from old.
TEST(AuditoriaTexto, KeyColumnOtherThanCodigo) {
  EXPECT_NE(std::string::npos,
            UmaParte(toDelete, "DEPENDENTES", {"DEPCODIGO"}, {"DEPCODIGO"})
                .find("     OBS=:OBS||'CODDEPENDENTE='||coalesce(old.DEPCODIGO,'NULL')||"
                      "ascii_char(13)||ascii_char(10);\r\n"));
}

// Each name is "COLUNA_" plus five digits, 12 characters. So 550 columns sum to exactly 55,000 and
// stay in one part, while the 551st brings the total to 55,100 and opens part 1. A total equal to
// the limit therefore does not start a new, empty part.
TEST(AuditoriaTexto, ColumnTextReachingTheLimitAtTheLastColumnGivesNoEmptyPart) {
  // An insert piece is 76 characters plus twice the column name's length: with 12-character
  // names, 100. 550 columns make exactly 55,000.
  std::vector<std::string> columns;
  for (int i = 0; i < 551; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "COLUNA_%05d", i);
    columns.push_back(name);
  }
  const std::vector<std::string> exact(columns.begin(), columns.begin() + 550);
  const auto parts = TDatabaseAuditoria::GerarPartes("LARGA", toInsert, exact, {});
  ASSERT_EQ(1u, parts.size());

  const auto more = TDatabaseAuditoria::GerarPartes("LARGA", toInsert, columns, {});
  ASSERT_EQ(2u, more.size());
  // A second part takes index 1 in its name.
  EXPECT_EQ("LARGA_BI1", more[1].nome);
  EXPECT_NE(std::string::npos, more[1].texto.find("'COLUNA_00550='"));
  EXPECT_EQ(std::string::npos, more[1].texto.find("'COLUNA_00549='"));
  // The split falls between columns: COLUNA_00549 stays in part 0, and COLUNA_00550 alone moves to
  // part 1.
  EXPECT_NE(std::string::npos, more[0].texto.find("'COLUNA_00549='"));
}

}  // namespace lunavia::analisar::test
