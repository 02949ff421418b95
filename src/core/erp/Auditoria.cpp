/*
 * Generates and installs Firebird audit triggers for one table. CriarTriggerAuditoria reads the
 * table's columns, and for updates its primary key columns, from the system catalogue. For insert,
 * update and delete in turn it runs each text GerarPartes returns on the connection stored by
 * Configure and reports it to the optional log. GerarPartes builds each trigger from Cabecalho,
 * the record key lines, one PecaColuna per audited column and Rodape, and starts a new numbered
 * trigger once column text reaches kLimiteParte characters. The generated trigger collects its
 * text in OBS and writes it, with session context values, to the database named by the
 * AUDITORIA_BANCODADOS context variable.
 */
#include "erp/Auditoria.h"

#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "database/DatabaseError.h"
#include "strings/Utf8.h"

#include <cstddef>
#include <map>
#include <set>
#include <utility>

namespace lunavia {

namespace {

// Generated trigger lines are joined with CR LF.
const std::string kCRLF = "\r\n";

/// A part's column text is cut once it reaches this many characters.
constexpr std::size_t kLimiteParte = 55000;

// Set only by Configure and read by CriarTriggerAuditoria, so every later call uses the most
// recent Configure.
TConnection* gConnection = nullptr;
TDatabaseAuditoria::TLog gLog;

/// The record key of a table: the label written before the value and the column it is read
/// from. Table names are compared exactly.
struct TChaveRegistro {
  // The label written into OBS before the key value, for example "CODCLIENTE=".
  std::string rotulo;
  // The column whose new or old value follows the label.
  std::string coluna;
};

const std::map<std::string, TChaveRegistro>& ChavesRegistro() {
  // Built once, on the first call, as a function-local static. Several tables share a label, and
  // most read the CODIGO column.
  static const std::map<std::string, TChaveRegistro> chaves = {
      {"AGENDAMENTOS", {"CODAGENDAMENTO=", "CODIGO"}},
      {"ALIQUOTAS", {"CODALIQUOTA=", "CODIGO"}},
      {"ALTERACAOESTOQUE", {"CODALTERACAOESTOQUE=", "CODIGO"}},
      {"AVALIACAOLUCRO", {"CODAVALIACAOLUCRO=", "CODIGO"}},
      {"BALANCOMENSAL", {"CODBALANCOMENSAL=", "CODIGO"}},
      {"BLOQUETOCOBRANCA", {"CODBLOQUETOCOBRANCA=", "CODIGO"}},
      {"CAIXAS", {"CODCAIXA=", "CODIGO"}},
      {"CAMPOSPERSONALIZADOS", {"CODCAMPOPERSONALIZADO=", "CODIGO"}},
      {"CARTAS", {"CODCARTA=", "CODIGO"}},
      {"CARTOES", {"CODCARTAO=", "CODIGO"}},
      {"CHEQUESEMITIDOS", {"CODCHEQUEEMITIDO=", "CODIGO"}},
      {"CIDADES", {"CODCIDADE=", "CODIGO"}},
      {"CLIENTES", {"CODCLIENTE=", "CODIGO"}},
      {"CLIENTESCLASSIFICACAO", {"CODCLIENTECLASSIFICACAO=", "CODIGO"}},
      {"CLIENTESENDERECOS", {"CODCLIENTE=", "CODIGO"}},
      {"COBRANCA", {"CODCOBRANCA=", "CODIGO"}},
      {"CONTAS", {"CODCONTA=", "CODIGO"}},
      {"CONTASAPAGAR", {"CODCONTASAPAGAR=", "CODIGO"}},
      {"CONTASAPAGARBAIXADO", {"CODIGO=", "CODIGO"}},
      {"CONTASAPAGARCLASSIFICACAO", {"CODCONTASAPAGARCLASSIFICACAO=", "CODIGO"}},
      {"CONVENIOS", {"CODCONVENIO=", "CODIGO"}},
      {"COTACAO", {"CODCOTACAO=", "CODIGO"}},
      {"CRCARTOES", {"CODCRCARTAO=", "CODIGO"}},
      {"CRCHEQUES", {"CODCRCHEQUE=", "CODIGO"}},
      {"CRDUPLICATA", {"CODCRDUPLICATA=", "CODIGO"}},
      {"CRDUPLICATANEG", {"CODCRDUPLICATA=", "CODIGO"}},
      {"CRDUPLICATATEMP", {"CODCRDUPLICATA=", "CODIGO"}},
      {"CRFINANCEIRA", {"CODCRFINANCEIRA=", "CODIGO"}},
      {"CUPOMDESCONTO", {"CODCUPOM=", "CODIGO"}},
      {"DEVOLUCOESMERCADORIAS", {"CODDEVOLUCAOMERCADORIA=", "CODIGO"}},
      {"ENTRADASMERCADORIAS", {"CODENTRADAMERCADORIAS=", "CODIGO"}},
      {"ENTREGAS", {"CODENTREGA=", "CODIGO"}},
      {"EQUIPAMENTOS", {"CODEQUIPAMENTO=", "CODIGO"}},
      {"ETIQUETAS", {"CODETIQUETA=", "CODIGO"}},
      {"EXTRATO", {"CODEXTRATO=", "CODIGO"}},
      {"FARINVENTARIOS", {"CODFARINVENTARIO=", "CODIGO"}},
      {"FATURAMENTOS", {"CODFATURAMENTO=", "CODIGO"}},
      {"FATURAMENTOSCCE", {"CODFATURAMENTOCCE=", "CODIGO"}},
      {"FATURAMENTOSITENSDI", {"CODDI=", "CODIGO"}},
      {"FATURAMENTOSITENSDIADICAO", {"CODADICAO=", "CODIGO"}},
      {"FATURAMENTOSVEICULOS", {"CODFATURAMENTOSITENS=", "CODIGO"}},
      {"FILIAIS", {"CODFILIAL=", "CODIGO"}},
      {"FINANCEIRAS", {"CODFINANCEIRA=", "CODIGO"}},
      {"FORNECEDORES", {"CODFORNECEDOR=", "CODIGO"}},
      {"GRUPOS", {"CODGRUPO=", "CODIGO"}},
      {"GRUPOSBANCO", {"CODGRUPOBANCO=", "CODIGO"}},
      {"GRUPOSMARKUP", {"CODGRUPO=", "CODIGO"}},
      {"HISTORICOS", {"CODHISTORICO=", "CODIGO"}},
      {"HISTORICOSBALANCOMENSAL", {"CODBALANCOMENSAL=", "CODIGO"}},
      {"INVENTARIOS", {"CODINVENTARIO=", "CODIGO"}},
      {"KITS", {"CODKIT=", "CODIGO"}},
      {"LANCAMENTOSVINCULADOS", {"CODLANCAMENTOVINCULADO=", "CODIGO"}},
      {"MESAS", {"CODMESA=", "CODIGO"}},
      {"MONTAGEM", {"CODMONTAGEM=", "CODIGO"}},
      {"NEGATIVADOS", {"CODNEGATIVADO=", "CODIGO"}},
      {"OS", {"CODOS=", "CODIGO"}},
      {"PBM", {"CODPBM=", "CODIGO"}},
      {"PEDIDOS", {"CODPEDIDO=", "CODIGO"}},
      {"PREFERENCIAS", {"CODPREFERENCIA=", "CODIGO"}},
      {"PRODUTOS", {"CODPRODUTO=", "CODIGO"}},
      {"PRODUTOSCLASSIFICACAO", {"CODPRODUTOCLASSIFICACAO=", "CODIGO"}},
      {"PROGRAMACAOPRECOS", {"CODPROGRAMACAOPRECOS=", "CODIGO"}},
      {"REPRESENTANTES", {"CODREPRESENTANTE=", "CODIGO"}},
      {"ROTAS", {"CODROTA=", "CODIGO"}},
      {"SETORES", {"CODSETOR=", "CODIGO"}},
      {"SUBGRUPOS", {"CODSUBGRUPO=", "CODIGO"}},
      {"TABELAPRECOS", {"CODTABELAPRECOS=", "CODIGO"}},
      {"TABELAPROMOCOES", {"CODTABELAPROMOCOES=", "CODIGO"}},
      {"TALAOMANUAL", {"CODTALAOMANUAL=", "CODIGO"}},
      {"TEXTOS", {"CODTEXTO=", "CODIGO"}},
      {"TRANSPORTADORA", {"CODTRANSPORTADORA=", "CODIGO"}},
      {"USUARIOS", {"CODUSUARIO=", "CODIGO"}},
      {"USUARIOSPREFIL", {"CODUSUARIO=", "CODIGO"}},
      {"VENCIMENTOS", {"CODVENCIMENTO=", "CODIGO"}},
      {"VENDASCLASSIFICACAO", {"CODVENDACLASSIFICACAO=", "CODIGO"}},
      {"VENDATEF", {"CODVENDATEF=", "CODIGO"}},
      {"CAMPOSPERSONALIZADOSCLIENTE", {"CODCAMPOPERSONALIZADO=", "CODCAMPOPERSONALIZADO"}},
      {"CAMPOSPERSONALIZADOSFORNECE", {"CODFORNECEDOR=", "CODFORNECEDOR"}},
      {"CAMPOSPERSONALIZADOSPRODUTO", {"CODPRODUTO=", "CODPRODUTO"}},
      {"CARREGAMENTOS", {"NRSAIDA=", "NRSAIDA"}},
      {"CEST", {"NCM=", "NCM"}},
      {"CFOP", {"CFOP=", "CFOP"}},
      {"CODIGOSNOFORNECEDOR", {"CODPRODUTO=", "CODPRODUTO"}},
      {"COMPOSICAO", {"COMCODPRODUTO=", "COMCODPRODUTO"}},
      {"CONTAGEM", {"CODPRODUTO=", "CODPRODUTO"}},
      {"DEPENDENTES", {"CODDEPENDENTE=", "DEPCODIGO"}},
      {"PROFISSIONAIS", {"CODPROFISSIONAL=", "PRFCODIGO"}},
  };
  return chaves;
}

/// Columns never audited, per table (compared exactly).
const std::map<std::string, std::set<std::string>>& ColunasExcluidas() {
  // Built once on first use. A table that is not listed excludes no columns.
  static const std::map<std::string, std::set<std::string>> excluidas = {
      {"DUAL", {"BANCOAUDITORIA"}},
      {"PRODUTOS", {"IMAGEM", "IMAGEMVENDARAPIDA"}},
      {"GRUPOS", {"IMAGEM"}},
      {"USUARIOS", {"FOTO"}},
      {"CLIENTES", {"FOTO"}},
      {"PARAMETROS", {"LOGOIMPRESSAOCABECALHO"}},
      {"PARAMETROS2", {"PERFILSUGESTAOCOMPRA"}},
  };
  return excluidas;
}

// Names are compared exactly, so the caller trims the column name before asking.
bool Excluida(const std::string& ATabela, const std::string& AColuna) {
  const auto it = ColunasExcluidas().find(ATabela);
  return it != ColunasExcluidas().end() && it->second.count(AColuna) > 0;
}

// Removes only spaces, which are the padding left on names read from the catalogue. An all-blank
// name gives an empty string.
std::string Trim(const std::string& AValue) {
  const auto first = AValue.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = AValue.find_last_not_of(' ');
  return AValue.substr(first, last - first + 1);
}

/// An SQL string literal: single quotes around, every inner single quote doubled.
std::string Lit(const std::string& AValue) {
  // Example: O'Brien becomes 'O''Brien', which is safe to splice into a generated statement.
  std::string out = "'";
  for (char ch : AValue) {
    out += ch;
    if (ch == '\'') out += '\'';
  }
  return out + "'";
}

// The quoted word NULL, substituted by coalesce so a null column still appears in the audit text.
const std::string kNL = Lit("NULL");
// An SQL fragment that appends a CR LF line break to the expression before it.
const std::string kQuebra = "||ascii_char(13)||ascii_char(10)";

/// True when the text holds something other than blanks and line breaks.
bool TemConteudo(const std::string& ATexto) {
  // Compares as unsigned char, so UTF-8 bytes above 127 count as content, while text of only
  // blanks and line breaks does not.
  for (unsigned char ch : ATexto)
    if (ch > ' ') return true;
  return false;
}

// Insert and delete triggers fire before the change, and the update trigger fires after it. Every
// trigger reads the user, executable, path, version and machine from USER_SESSION context. Only
// the update trigger declares CAMPOALTERADO, starting at 'N'. A non-empty system observation is
// followed by two breaks, a line of 80 '=' and two more breaks, ahead of the column text.
std::string Cabecalho(const std::string& ANome, const std::string& ATabela,
                      TTypeOperation AOperation) {
  const bool update = AOperation == toAlter;
  std::string s;
  s += "CREATE OR ALTER trigger " + ANome + " for " + ATabela + kCRLF;
  switch (AOperation) {
    case toInsert:
      s += "active before insert position 0" + kCRLF;
      break;
    case toAlter:
      s += "active after  update position 0" + kCRLF;
      break;
    case toDelete:
      s += "active before delete position 0" + kCRLF;
      break;
  }
  s += "AS" + kCRLF;
  s += "  declare variable OBS BLOB SUB_TYPE 1 SEGMENT SIZE 80;" + kCRLF;
  s += "  declare variable USU VARCHAR(50);" + kCRLF;
  s += "  declare variable EXE VARCHAR(30);" + kCRLF;
  s += "  declare variable CAM VARCHAR(100);" + kCRLF;
  s += "  declare variable VER VARCHAR(20);" + kCRLF;
  s += "  declare variable MIC VARCHAR(50);" + kCRLF;
  s += "  declare variable AUDITORIABANCODADOS varchar(100);" + kCRLF;
  if (update) s += "  declare variable CAMPOALTERADO VARCHAR(1);" + kCRLF;
  s += "begin" + kCRLF;
  if (update) s += "     CAMPOALTERADO='N';" + kCRLF;
  s += "     -- pega o usuário logado" + kCRLF;
  s += "     USU=RDB$GET_CONTEXT('USER_SESSION', 'USUARIO_LOGADO');" + kCRLF;
  s += "     -- pega o nome do executavel" + kCRLF;
  s += "     EXE=RDB$GET_CONTEXT('USER_SESSION', 'EXECUTAVEL');" + kCRLF;
  s += "     -- pega o caminho do executavel" + kCRLF;
  s += "     CAM=RDB$GET_CONTEXT('USER_SESSION', 'CAMINHO');" + kCRLF;
  s += "     -- pega a versão do executavel" + kCRLF;
  s += "     VER=RDB$GET_CONTEXT('USER_SESSION', 'VERSAO');" + kCRLF;
  s += "     -- pega o nome do micro" + kCRLF;
  s += "     MIC=RDB$GET_CONTEXT('USER_SESSION', 'MICRO');" + kCRLF;
  s += "     -- pega a observação fornecida pelo sistema" + kCRLF;
  s += "     OBS=RDB$GET_CONTEXT('USER_SESSION', 'AUDITORIA_OBSERVACAO');" + kCRLF;
  s += "     -- verifica se o sistema informou alguma observação" + kCRLF;
  s += "     if ((OBS is null) or (OBS='')) then OBS=''; -- se não há observação do sistema, "
       "passa a variável para string nula. Obs.: Coloquei a verificação igual à string nula "
       "para não formatar o texto" +
       kCRLF;
  s += "     else OBS=:OBS" + kQuebra + kQuebra + "||" + Lit(std::string(80, '=')) + kQuebra +
       kQuebra + "; -- formata a observação" + kCRLF;
  return s;
}

/// The lines that write the audit row, without the update trigger's indentation.
std::vector<std::string> LinhasRodape(const std::string& ATabela, const std::string& AOperacao) {
  // The generated code writes only when AUDITORIA_BANCODADOS is set and not blank. It turns null
  // variables into empty text and doubles their single quotes, because each value is spliced
  // between ascii_char(39) quotes in a dynamic insert run on the external database.
  std::vector<std::string> l;
  l.push_back("     -- insere os dados na tabela de auditoria");
  l.push_back("     AUDITORIABANCODADOS=RDB$GET_CONTEXT('USER_SESSION', 'AUDITORIA_BANCODADOS');");
  l.push_back(
      "     if ((AUDITORIABANCODADOS is not null) and (trim(AUDITORIABANCODADOS)<>'')) then");
  l.push_back("     begin");
  for (const char* v : {"USU", "EXE", "CAM", "VER", "MIC", "OBS"})
    l.push_back(std::string("         if (") + v + " is null) then " + v + "='';");
  l.push_back("         -- corrige as aspas simples");
  for (const char* v : {"USU", "EXE", "CAM", "VER", "MIC", "OBS"})
    l.push_back(std::string("         ") + v + "=replace(" + v + "," + Lit("'") + "," + Lit("''") +
                ");");
  l.push_back("");
  l.push_back("          -- insere os dados no banco de dados de auditoria");
  l.push_back(
      "         execute statement 'insert into AUDITORIA (DATA, HORA, OPERACAO, TABELA, "
      "USUARIOLOGADO, EXECUTAVEL, VERSAO, CAMINHO, MICRO, OBSERVACAO)'||");
  l.push_back("                'values (current_date, current_time,     '||ascii_char(39)||" +
              Lit(AOperacao) + "||ascii_char(39)||','||");
  l.push_back("                ascii_char(39)||" + Lit(ATabela) +
              "||ascii_char(39)|| ', '||ascii_char(39)||:USU||ascii_char(39)||', '||"
              "ascii_char(39)||:EXE||ascii_char(39)||', '");
  l.push_back(
      "                ||ascii_char(39)||:VER||ascii_char(39)      || ', '||"
      "ascii_char(39)||:CAM||ascii_char(39)||', '||ascii_char(39)||:MIC||ascii_char(39)"
      "||', '");
  l.push_back("                ||ascii_char(39)||:OBS||ascii_char(39)      || ')'");
  l.push_back("         on external :AUDITORIABANCODADOS");
  l.push_back("         as user 'SYSDBA'");
  l.push_back("         password 'violetbox'");
  l.push_back("         role 'rdb$admin';");
  l.push_back("");
  l.push_back("     end");
  l.push_back(" end");
  return l;
}

std::string Rodape(const std::string& ATabela, TTypeOperation AOperation) {
  // Indexed by the operation value in the order insert, update, delete, the same order
  // NameTrigger's suffixes use.
  static const char* const operacoes[] = {"INSERIDO", "ALTERADO", "DELETADO"};
  const std::vector<std::string> linhas = LinhasRodape(ATabela, operacoes[AOperation]);
  std::string s;
  if (AOperation != toAlter) {
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      if (i > 0) s += kCRLF;
      s += linhas[i];
    }
    return s;
  }
  // The update trigger writes only when a column changed: the same lines, indented by four
  // blanks (all but the empty line before the closing "end"), inside one more block.
  const std::size_t linhaVazia = linhas.size() - 3;
  // The update trigger writes the audit row only when some PecaColuna block set CAMPOALTERADO to
  // 'S'.
  s += kCRLF + "     if (CAMPOALTERADO='S') then" + kCRLF + "     begin" + kCRLF;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (i > 0) s += kCRLF;
    if (i != linhaVazia) s += "    ";
    s += linhas[i];
  }
  // After indenting, the former " end" closes the CAMPOALTERADO block, and the appended "end;"
  // closes the trigger body.
  s += "    " + kCRLF + "end;";
  return s;
}

// Uses old for delete because there is no new row. Tables without an entry get no key line. Update
// adds a second break after the key.
std::string LinhaChave(const std::string& ATabela, TTypeOperation AOperation) {
  const auto it = ChavesRegistro().find(ATabela);
  if (it == ChavesRegistro().end()) return {};
  const std::string registro = AOperation == toDelete ? "old" : "new";
  return "     OBS=:OBS||" + Lit(it->second.rotulo) + "||coalesce(" + registro + "." +
         it->second.coluna + ",'NULL')" + kQuebra +
         (AOperation == toAlter ? kQuebra + ";" : std::string(";")) + kCRLF;
}

// Example: key columns CODIGO and FILIAL append "CODIGO=" with new.CODIGO and "FILIAL=" with
// new.FILIAL, each followed by a break, then one more break. An empty key appends '' so the
// statement still has an operand.
std::string LinhaChavePrimaria(const std::vector<std::string>& AChavePrimaria) {
  std::string s = "     OBS=:OBS";
  for (const std::string& coluna : AChavePrimaria) {
    const std::string f = Trim(coluna);
    s += "||" + Lit(f + "=") + "||coalesce(new." + f + ",'NULL')" + kQuebra;
  }
  if (AChavePrimaria.empty()) s += "||" + Lit("");
  return s + kQuebra + ";" + kCRLF;
}

// Insert and delete write one "NAME=value" line from new or old. Update wraps the column in a test
// comparing new and old, both coalesced to 'NULL'. When they differ it marks CAMPOALTERADO and
// writes the column name, the old value and the new value.
std::string PecaColuna(const std::string& F, TTypeOperation AOperation) {
  switch (AOperation) {
    case toInsert:
      return "     OBS=:OBS||" + Lit(F + "=") + "||coalesce(new." + F + "," + kNL + ")" + kQuebra +
             ";" + kCRLF;
    case toDelete:
      return "     OBS=:OBS||" + Lit(F + "=") + "||coalesce(old." + F + "," + kNL + ")" + kQuebra +
             ";" + kCRLF;
    case toAlter:
      break;
  }
  return kCRLF + "     if (coalesce(new." + F + ", " + kNL + ") <> coalesce(old." + F + "," + kNL +
         ")) then" + kCRLF + "     begin" + kCRLF + "          CAMPOALTERADO='S';" + kCRLF +
         "          OBS=:OBS||" + Lit("Campo.........: " + F) + kQuebra + ";" + kCRLF +
         "          OBS=:OBS||" + Lit("Valor Anterior: ") + "||coalesce(old." + F + "," + kNL +
         ")" + kQuebra + ";" + kCRLF + "          OBS=:OBS||" + Lit("Valor Atual...: ") +
         "||coalesce(new." + F + "," + kNL + ")" + kQuebra + kQuebra + ";" + kCRLF + "     end";
}

/// Every row of a one-column catalogue query, trimmed.
std::vector<std::string> LerColuna(TLibDataSet& ADataSet, const std::string& ACampo) {
  // Runs whatever query the dataset currently holds and returns its column from first row to last,
  // trimmed.
  std::vector<std::string> valores;
  ADataSet.ExecuteSelect();
  for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
    valores.push_back(Trim(ADataSet.FieldByName(ACampo).AsString()));
  return valores;
}

}  // namespace

// Every call returns the same static object and replaces the connection and log used by later
// trigger creation.
const TDatabaseAuditoria& TDatabaseAuditoria::Configure(TConnection& AConnection, TLog ALog) {
  static const TDatabaseAuditoria classe;
  gConnection = &AConnection;
  gLog = std::move(ALog);
  return classe;
}

// Truncates to 27 code points, decoding the UTF-8 first so no character is split, then adds _BI,
// _AU or _BD and the part number when ASeq is not negative. Example: "CLIENTES", update, 0 gives
// "CLIENTES_AU0".
std::string TDatabaseAuditoria::NameTrigger(const std::string& ATableName,
                                            TTypeOperation AOperation, int ASeq) {
  static const char* const sufixos[] = {"_BI", "_AU", "_BD"};
  const std::u32string nome = utf8::Decode(ATableName);
  std::string s = utf8::Encode(nome.substr(0, 27)) + sufixos[AOperation];
  if (ASeq >= 0) s += std::to_string(ASeq);
  return s;
}

std::vector<TTriggerParte> TDatabaseAuditoria::GerarPartes(
    const std::string& NomeTabela, TTypeOperation AOperation,
    const std::vector<std::string>& AColunas, const std::vector<std::string>& AChavePrimaria) {
  // The key lines and footer depend only on the table and operation, so they are built once and
  // shared by every part.
  const std::string chave = LinhaChave(NomeTabela, AOperation);
  const std::string chavePrimaria =
      AOperation == toAlter ? LinhaChavePrimaria(AChavePrimaria) : std::string();
  const std::string rodape = Rodape(NomeTabela, AOperation);

  std::vector<TTriggerParte> partes;
  auto montar = [&](const std::string& ATextoColunas) {
    // The part's index becomes its trigger number, so parts are named _BI0, _BI1 and so on.
    const int numero = static_cast<int>(partes.size());
    TTriggerParte parte;
    parte.nome = NameTrigger(NomeTabela, AOperation, numero);
    parte.texto = Cabecalho(parte.nome, NomeTabela, AOperation);
    // The first part already has the key lines in its accumulated text. Later parts get them here,
    // so every trigger records which row it audited.
    if (numero > 0) parte.texto += chave + chavePrimaria;
    parte.texto += ATextoColunas + rodape;
    partes.push_back(std::move(parte));
  };

  // The first part's text starts with the key lines, so they decide whether it has content;
  // later parts get them when they are assembled.
  std::string texto = chave + chavePrimaria;
  // Counts the code points of column pieces only, not key lines. The limit is checked after each
  // piece is added, so a part can pass kLimiteParte by up to one piece.
  std::size_t caracteres = 0;
  for (const std::string& coluna : AColunas) {
    const std::string f = Trim(coluna);
    if (Excluida(NomeTabela, f)) continue;
    const std::string peca = PecaColuna(f, AOperation);
    texto += peca;
    caracteres += utf8::Length(peca);
    if (caracteres >= kLimiteParte) {
      montar(texto);
      texto.clear();
      caracteres = 0;
    }
  }
  // Text left over after the last split is emitted only if it is not blank. With no key lines and
  // every column excluded, no trigger is produced.
  if (TemConteudo(texto)) montar(texto);
  return partes;
}

void TDatabaseAuditoria::CriarTriggerAuditoria(const std::string& NomeTabela) {
  // Configure must have run first, because the connection comes only from the global it sets.
  if (gConnection == nullptr)
    throw UsageError("TDatabaseAuditoria.Configure deve ser chamado antes de criar as triggers.");
  TConnection& connection = *gConnection;

  // Ordered by field position, so the audit text lists columns in table order.
  TLibDataSet catalogo(connection);
  catalogo.AddField("rdb$field_name as Campos")
      .AddTable("rdb$relation_fields")
      .AddWhere("rdb$relation_name = " + Lit(NomeTabela))
      .AddOrderBy("RDB$FIELD_POSITION");
  const std::vector<std::string> colunas = LerColuna(catalogo, "Campos");

  // One pass per operation. The primary key is read only for update, the only operation whose text
  // uses it.
  for (TTypeOperation operacao : {toInsert, toAlter, toDelete}) {
    std::vector<std::string> chavePrimaria;
    if (operacao == toAlter) {
      // Reset lets the same dataset be reused for the second catalogue query.
      catalogo.Reset()
          .AddField("S.RDB$FIELD_NAME as Campos")
          .AddTable("RDB$RELATION_CONSTRAINTS C")
          .AddTable("join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME")
          .AddWhere("C.RDB$CONSTRAINT_TYPE = " + Lit("PRIMARY KEY"))
          .AddWhere("and C.RDB$RELATION_NAME = " + Lit(NomeTabela))
          .AddOrderBy("S.RDB$FIELD_POSITION");
      chavePrimaria = LerColuna(catalogo, "Campos");
    }
    for (const TTriggerParte& parte : GerarPartes(NomeTabela, operacao, colunas, chavePrimaria)) {
      // Each part is its own CREATE OR ALTER statement, so running this again replaces triggers
      // with the same names. The log line follows each successful execution.
      TLibDataSetUtils::ExecuteSQL(connection, parte.texto);
      if (gLog) gLog("Atualizou trigger da tabela " + parte.nome);
    }
  }
}

}  // namespace lunavia
