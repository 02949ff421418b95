/*
 * Builders that each insert one row into an ERP table from fixed default column values merged with
 * caller-given extra fields. Most go through Insert, which fills CODIGO from the sequence
 * GEN_<table>_CODIGO when extra gives no code, and they return the code written. The int code
 * parameters of other builders take those results, so rows chain as AddProduto then AddLote or
 * AddCodigoBarras, AddDuplicata then AddBaixaDuplicata, AddContaAPagar then AddBaixaContaAPagar,
 * and AddSngpc then AddSngpcItem. A few write through InsertRow or UpdateOrInsertRow directly and
 * return nothing. Shared defaults sit in kNao, kSim, kZero and kCadastro.
 */
#include "erpdb/Builders.h"

#include "crypt/LibCrypt.h"
#include "database/Connection.h"

namespace lunavia::erpdb {

namespace {

// Flag columns take the texts "N" and "S"; kZero is the two-place decimal zero used for
// zero-valued defaults.
const Value kNao = Txt("N");
const Value kSim = Txt("S");
const Value kZero = Dec("0.00");
/// Registration date of rows whose caller gives none.
const Value kCadastro = Date{2023, 5, 2};

/// Inserts `base` merged with `extra` into `table`; `codeColumn` gets the next value of
/// `sequence` unless `extra` gives it. Returns the code written.
int InsertWithCode(TConnection& c, const std::string& table, const std::string& codeColumn,
                   const std::string& sequence, Fields base, const Fields& extra) {
  // The merge happens before the search, so a code given in extra is seen.
  Fields fields = Merge(std::move(base), extra);
  std::int64_t code = 0;
  bool given = false;
  // Scans every field, so if the code column appears more than once, the last value found is the
  // one returned. That value must hold std::int64_t, or std::get throws std::bad_variant_access.
  for (const auto& [name, value] : fields)
    if (name == codeColumn) {
      code = std::get<std::int64_t>(value);
      given = true;
    }
  if (!given) {
    // The sequence is advanced only when no code was given, and the new code goes first in the
    // field list.
    code = NextValue(c, sequence);
    fields.insert(fields.begin(), {codeColumn, code});
  }
  InsertRow(c, table, fields);
  // The code is narrowed to int for the callers.
  return static_cast<int>(code);
}

int Insert(TConnection& c, const std::string& table, Fields base, const Fields& extra) {
  // Example: Insert(c, "ROTAS", ...) draws from GEN_ROTAS_CODIGO into the column CODIGO.
  return InsertWithCode(c, table, "CODIGO", "GEN_" + table + "_CODIGO", std::move(base), extra);
}

// Builds the std::int64_t alternative explicitly, the type that InsertWithCode reads back with
// std::get.
std::int64_t I(int v) {
  return v;
}

}  // namespace

// Turns plain access codes into the form stored in USUARIOS.ACESSOS, through
// TLibCrypt::Criptografar with the key kAcessosKey.
std::string ScrambleAcessos(const std::string& plainCodes) {
  return TLibCrypt::Criptografar(plainCodes, kAcessosKey);
}

int AddCidade(TConnection& c, const std::string& cidade, const std::string& uf, Value codIbge,
              const Fields& extra) {
  // Every city gets the same fixed country code and country name; the IBGE code is taken as a
  // Value, which may be NULL.
  return Insert(c, "CIDADES",
                {{"CIDADE", cidade},
                 {"ESTADO", uf},
                 {"CODIBGE", std::move(codIbge)},
                 {"CODPAIS", I(1058)},
                 {"NOMEPAIS", Txt("BRASIL")}},
                extra);
}

int AddRota(TConnection& c, const std::string& nome, const Fields& extra) {
  // Only NOME is set; anything else comes from extra.
  return Insert(c, "ROTAS", {{"NOME", nome}}, extra);
}

int AddUsuario(TConnection& c, const std::string& nome, Value cpf,
               const std::optional<std::string>& acessos, const Fields& extra) {
  // Without acessos, the ACESSOS column is written as NULL (std::monostate) rather than as
  // scrambled empty text.
  Value scrambled = std::monostate{};
  if (acessos) scrambled = ScrambleAcessos(*acessos);
  return Insert(c, "USUARIOS",
                {{"NOME", nome},
                 {"CPF", std::move(cpf)},
                 {"ACESSOS", std::move(scrambled)},
                 {"COMISSAO", kZero},
                 {"DTCADASTRO", kCadastro},
                 {"TIPOACESSO", I(1)},
                 {"SEMCOMISSAO", kNao},
                 {"DESCONTOMAXIMO", Dec("10.00")},
                 {"INATIVO", kNao}},
                extra);
}

int AddConvenio(TConnection& c, const std::string& nome, Value cnpj, const Fields& extra) {
  // Flags default to "N", DESCONTOVENDA to zero, and the two day counts to 0 and 30.
  return Insert(c, "CONVENIOS",
                {{"NOME", nome},
                 {"CNPJ", std::move(cnpj)},
                 {"ISENTODETAXABOLETO", kNao},
                 {"DESCONTOVENDA", kZero},
                 {"NRDIASCARENCIADUPLICATA", I(0)},
                 {"DIASBLOQUEIO", I(30)},
                 {"INATIVO", kNao}},
                extra);
}

int AddCliente(TConnection& c, const std::string& nome, Value cnpjCpf, const Fields& extra) {
  // PESSOA defaults to "F", and every VENDA* flag is "S" except VENDAFINANCEIRA.
  return Insert(c, "CLIENTES",
                {{"NOME", nome},
                 {"PESSOA", Txt("F")},
                 {"CNPJ_CPF", std::move(cnpjCpf)},
                 {"DTCADASTRO", kCadastro},
                 {"DIASBLOQUEIO", I(30)},
                 {"BLOQUEADO", kNao},
                 {"VENDADUPLICATA", kSim},
                 {"VENDACHEQUE", kSim},
                 {"VENDACARTAO", kSim},
                 {"VENDAFINANCEIRA", kNao},
                 {"LIMITE", Dec("500.00")},
                 {"CONSUMIDORFINAL", kSim},
                 {"INATIVO", kNao}},
                extra);
}

int AddProfissional(TConnection& c, const std::string& nome, Value cpf, const Fields& extra) {
  // PROFISSIONAIS keys on PRFCODIGO, not CODIGO, so it calls InsertWithCode with its own column
  // and sequence names instead of Insert.
  return InsertWithCode(c, "PROFISSIONAIS", "PRFCODIGO", "GEN_PROFISSIONAIS_PRFCODIGO",
                        {{"PRFNOME", nome},
                         {"PRFCPF", std::move(cpf)},
                         {"PRFCOMISSAO", kZero},
                         {"PRFDTCADASTRO", kCadastro},
                         {"PRFSEMCOMISSAO", kNao}},
                        extra);
}

int AddFornecedor(TConnection& c, const std::string& razao, Value cnpj, const Fields& extra) {
  // FANTASIA repeats the razao given, and PESSOA and TIPO are fixed texts.
  return Insert(c, "FORNECEDORES",
                {{"RAZAO", razao},
                 {"FANTASIA", razao},
                 {"PESSOA", Txt("J")},
                 {"TIPO", Txt("F")},
                 {"CNPJ", std::move(cnpj)},
                 {"DTCADASTRO", kCadastro}},
                extra);
}

int AddGrupo(TConnection& c, const std::string& nome, const Fields& extra) {
  // GRUPOS and SUBGRUPOS share the defaults SEMCOMISSAO "N" and COMISSAO zero.
  return Insert(c, "GRUPOS",
                {{"NOME", nome},
                 {"SEMCOMISSAO", kNao},
                 {"COMISSAO", kZero},
                 {"DTCADASTRO", kCadastro},
                 {"MEDICAMENTO", kNao}},
                extra);
}

int AddSubgrupo(TConnection& c, const std::string& nome, Value codGrupo, const Fields& extra) {
  return Insert(c, "SUBGRUPOS",
                {{"NOME", nome},
                 {"CODGRUPO", std::move(codGrupo)},
                 {"SEMCOMISSAO", kNao},
                 {"COMISSAO", kZero},
                 {"DTCADASTRO", kCadastro}},
                extra);
}

int AddAliquota(TConnection& c, const std::string& descricao, Value aliquota, const Fields& extra) {
  // Only the description and the rate vary; TIPOIMPOSTO, both CST texts and both CFOP numbers are
  // fixed.
  return Insert(c, "ALIQUOTAS",
                {{"DESCRICAO", descricao},
                 {"ALIQUOTA", std::move(aliquota)},
                 {"TIPOIMPOSTO", Txt("T")},
                 {"CSTDENTROUF", Txt("000")},
                 {"CSTFORAUF", Txt("000")},
                 {"CFOPVENDADENTROUF", I(5102)},
                 {"CFOPVENDAFORAUF", I(6102)}},
                extra);
}

int AddReferencia(TConnection& c, const std::string& descricao, const Fields& extra) {
  // REFERENCIAS and FARCLASSES take only a description and the shared registration date.
  return Insert(c, "REFERENCIAS", {{"DESCRICAO", descricao}, {"DTCADASTRO", kCadastro}}, extra);
}

int AddFarClasse(TConnection& c, const std::string& descricao, const Fields& extra) {
  return Insert(c, "FARCLASSES", {{"DESCRICAO", descricao}, {"DTCADASTRO", kCadastro}}, extra);
}

int AddProduto(TConnection& c, const std::string& descricao, Value codBarras, const Fields& extra) {
  // New products start with QUANTIDADE zero at three places, PRECOVENDA above PRECOCUSTO, and lot
  // control off. AddCodigoBarras writes other barcodes into PRODUTOSEAN under the product's code.
  return Insert(c, "PRODUTOS",
                {{"CODBARRAS", std::move(codBarras)},
                 {"INATIVO", kNao},
                 {"SERVICO", kNao},
                 {"DESCRICAO", descricao},
                 {"UNIDADE", Txt("UN")},
                 {"QUANTIDADE", Dec("0.000")},
                 {"PRECOVENDA", Dec("10.00")},
                 {"PRECOCUSTO", Dec("6.0000")},
                 {"PRECOMEDIO", Dec("6.0000")},
                 {"PRECOFABRICA", Dec("7.0000")},
                 {"DTCADASTRO", kCadastro},
                 {"BALANCA", kNao},
                 {"CONTROLELOTEVALIDADE", kNao}},
                extra);
}

int AddLote(TConnection& c, int codProduto, const std::string& nrLote, Value validade,
            Value quantidade, const Fields& extra) {
  // Takes the product code as an int widened with I, while validade and quantidade pass through as
  // the Values given.
  return Insert(c, "LOTESVALIDADES",
                {{"CODPRODUTO", I(codProduto)},
                 {"NRLOTE", nrLote},
                 {"VALIDADE", std::move(validade)},
                 {"QUANTIDADE", std::move(quantidade)}},
                extra);
}

void AddCodigoBarras(TConnection& c, int codProduto, const std::string& codBarras) {
  // Writes no code and accepts no extra fields, so the caller gets nothing back to chain on.
  InsertRow(c, "PRODUTOSEAN", {{"CODPRODUTO", I(codProduto)}, {"CODBARRAS", codBarras}});
}

int AddCartao(TConnection& c, const std::string& descricao, const Fields& extra) {
  // Card defaults are TIPO "C", a fixed TAXA and DIASRECEBIMENTO, and INATIVO "N".
  return Insert(c, "CARTOES",
                {{"DESCRICAO", descricao},
                 {"TIPO", Txt("C")},
                 {"TAXA", Dec("2.50")},
                 {"DIASRECEBIMENTO", I(30)},
                 {"INATIVO", kNao}},
                extra);
}

int AddFilial(TConnection& c, const std::string& nome, const Fields& extra) {
  return Insert(c, "FILIAIS", {{"NOME", nome}}, extra);
}

int AddPagDigital(TConnection& c, const std::string& descricao, const Fields& extra) {
  return Insert(c, "PAGDIGITAIS", {{"DESCRICAO", descricao}, {"INATIVO", kNao}}, extra);
}

int AddBloqueto(TConnection& c, Value codCliente, Value valor, int status, const Fields& extra) {
  // Fixed emission and due dates (emission before due), bank number text, emitted flag, fee and
  // CNAB value; only the client, value, status and extra vary.
  return Insert(c, "BLOQUETOSCOBRANCA",
                {{"CODCLIENTE", std::move(codCliente)},
                 {"DTVENCIMENTO", Date{2024, 7, 10}},
                 {"VALOR", std::move(valor)},
                 {"STATUS", I(status)},
                 {"NRBANCO", Txt("001")},
                 {"EMITIDO", kSim},
                 {"DTEMISSAO", Date{2024, 6, 10}},
                 {"TAXABOLETO", Dec("3.50")},
                 {"CNAB", I(400)}},
                extra);
}

int AddDuplicata(TConnection& c, Value codCliente, Value valor, Value vencimento,
                 const Fields& extra) {
  // An open first installment (BAIXADO "N", NRPARCELA 1) with a fixed emission date and time; its
  // returned code is what AddBaixaDuplicata writes into CODCRDUPLICATA.
  return Insert(c, "CRDUPLICATAS",
                {{"BAIXADO", kNao},
                 {"TIPO", Txt("D")},
                 {"NRPARCELA", I(1)},
                 {"CODCLIENTE", std::move(codCliente)},
                 {"DTEMISSAO", Date{2024, 6, 10}},
                 {"HREMISSAO", Time{10, 15, 0, 0}},
                 {"DTVENCIMENTO", std::move(vencimento)},
                 {"VALOR", std::move(valor)},
                 {"CAIXA", I(1)},
                 {"VALORENTRADA", kZero}},
                extra);
}

int AddBaixaDuplicata(TConnection& c, int codDuplicata, Value valor, const Fields& extra) {
  // Only writes a row pointing at codDuplicata; the duplicata's own BAIXADO flag is not touched
  // here.
  return Insert(c, "CRDUPLICATASBAIXADO",
                {{"CODCRDUPLICATA", I(codDuplicata)},
                 {"DTBAIXA", Date{2024, 7, 5}},
                 {"HRBAIXA", Time{16, 40, 0, 0}},
                 {"DESCONTO", kZero},
                 {"JUROS", kZero},
                 {"VALOR", std::move(valor)},
                 {"CAIXA", I(1)},
                 {"RESTANTEDECONTA", kNao}},
                extra);
}

int AddCheque(TConnection& c, Value codCliente, Value valor, Value vencimento,
              const Fields& extra) {
  // Cheque defaults fill the number, bank, branch and account columns with fixed texts, so cheques
  // made without extra share them.
  return Insert(c, "CRCHEQUES",
                {{"BAIXADO", kNao},
                 {"DEVOLVIDO", kNao},
                 {"NUMERO", Txt("000101")},
                 {"BANCO", Txt("237")},
                 {"AGENCIA", Txt("1234")},
                 {"CONTA", Txt("56789-0")},
                 {"CODCLIENTE", std::move(codCliente)},
                 {"DTEMISSAO", Date{2024, 6, 12}},
                 {"HREMISSAO", Time{11, 5, 0, 0}},
                 {"DTVENCIMENTO", std::move(vencimento)},
                 {"VALOR", std::move(valor)},
                 {"CAIXA", I(1)},
                 {"NEGOCIAR", kNao},
                 {"CUSTODIA", kNao}},
                extra);
}

int AddContaAPagar(TConnection& c, Value codFornecedor, Value valor, Value vencimento,
                   const Fields& extra) {
  // PARCELA is the text "1/1", and the row starts with BAIXADO "N".
  return Insert(c, "CONTASAPAGAR",
                {{"BAIXADO", kNao},
                 {"CODFORNECEDOR", std::move(codFornecedor)},
                 {"DTEMISSAO", Date{2024, 6, 3}},
                 {"DTVENCIMENTO", std::move(vencimento)},
                 {"VALOR", std::move(valor)},
                 {"PARCELA", Txt("1/1")}},
                extra);
}

int AddBaixaContaAPagar(TConnection& c, int codContaAPagar, Value valor, const Fields& extra) {
  // Links to the bill through CODCONTASAPAGAR, the code AddContaAPagar returned.
  return Insert(c, "CONTASAPAGARBAIXADO",
                {{"CODCONTASAPAGAR", I(codContaAPagar)},
                 {"DTBAIXA", Date{2024, 7, 1}},
                 {"HRBAIXA", Time{9, 30, 0, 0}},
                 {"DESCONTO", kZero},
                 {"JUROS", kZero},
                 {"VALOR", std::move(valor)}},
                extra);
}

int AddValeCompra(TConnection& c, const std::string& nome, Value valor, const Fields& extra) {
  // The copy is taken before valor is moved into VRVALE, so VRRESTANTE starts equal to VRVALE
  // while VRUTILIZADO is zero; reading valor after the move would not give the amount.
  Value restante = valor;
  return Insert(c, "VALECOMPRAS",
                {{"VALE", Txt("VC0001")},
                 {"DTCADASTRO", Date{2024, 6, 20}},
                 {"HRCADASTRO", Time{14, 30, 0, 0}},
                 {"NOME", nome},
                 {"VRVALE", std::move(valor)},
                 {"VRUTILIZADO", kZero},
                 {"VRRESTANTE", std::move(restante)}},
                extra);
}

int AddCupomDesconto(TConnection& c, const std::string& cupom, Value valor, int situacao,
                     const Fields& extra) {
  // TIPOVALOR is fixed at "V", and situacao is widened to std::int64_t like the other int
  // parameters.
  return Insert(c, "CUPOMDESCONTO",
                {{"CUPOM", cupom},
                 {"SITUACAO", I(situacao)},
                 {"VALOR", std::move(valor)},
                 {"DTCADASTRO", Date{2024, 6, 1}},
                 {"HRCADASTRO", Time{8, 0, 0, 0}},
                 {"TIPOVALOR", Txt("V")}},
                extra);
}

void AddMedico(TConnection& c, const std::string& registro, const std::string& nome, int conselho,
               const std::string& uf, Value dtCadastro) {
  // FARMEDICOS gets no generated code here: the row is written as given and nothing is returned.
  InsertRow(c, "FARMEDICOS",
            {{"REGISTRO", registro},
             {"NOME", nome},
             {"CONSELHO", I(conselho)},
             {"UF", uf},
             {"DTCADASTRO", std::move(dtCadastro)}});
}

int AddInventario(TConnection& c, Value codProduto, Value quantidade, const Fields& extra) {
  // UNIDADE "CX" and the registration date are fixed; the product code and quantity are Values.
  return Insert(c, "FARINVENTARIOS",
                {{"CODPRODUTO", std::move(codProduto)},
                 {"UNIDADE", Txt("CX")},
                 {"QUANTIDADE", std::move(quantidade)},
                 {"DTCADASTRO", Date{2023, 1, 2}}},
                extra);
}

int AddSngpc(TConnection& c, Value dataInicial, Value dataFinal, const Fields& extra) {
  // A period row with STATUS 1 and ACERTOINVENTARIO "N"; its code is what AddSngpcItem takes as
  // codSngpc.
  return Insert(c, "FARSNGPC",
                {{"DATAINICIAL", std::move(dataInicial)},
                 {"DATAFINAL", std::move(dataFinal)},
                 {"STATUS", I(1)},
                 {"ACERTOINVENTARIO", kNao}},
                extra);
}

int AddSngpcItem(TConnection& c, int codSngpc, Value codProduto, int tipoMovimento,
                 Value quantidade, const Fields& extra) {
  // TIPOPRODUTO and TIPOUSO are fixed at 1, and tipoMovimento is chosen by the caller.
  return Insert(c, "FARSNGPCITENS",
                {{"CODSNGPC", I(codSngpc)},
                 {"CODPRODUTO", std::move(codProduto)},
                 {"TIPOPRODUTO", I(1)},
                 {"TIPOMOVIMENTO", I(tipoMovimento)},
                 {"QUANTIDADE", std::move(quantidade)},
                 {"TIPOUSO", I(1)}},
                extra);
}

void SetParametros(TConnection& c, const std::string& table, const Fields& fields) {
  // Each parameter table is written at key 1; DUAL names its key column DUAL and the others use
  // CODIGO. Example: SetParametros(c, "PARAMETROS", f) writes at CODIGO = 1.
  UpdateOrInsertRow(c, table, table == "DUAL" ? "DUAL" : "CODIGO", I(1), fields);
}

// Fills the four parameter tables DUAL, PARAMETROS, PARAMETROS2 and PARAMETROSNFE, each at key 1.
void AddParameterRows(TConnection& c) {
  SetParametros(c, "DUAL",
                {{"VERSAOBANCO", I(2024061)},
                 {"EMPNOME", Txt("DROGARIA EXEMPLO LTDA")},
                 {"EMPFANTASIA", Txt("DROGARIA EXEMPLO")},
                 {"EMPENDERECO", Txt("RUA DA CONCEIÇÃO")},
                 {"EMPNUMERO", Txt("100")},
                 {"EMPBAIRRO", Txt("CENTRO")},
                 {"EMPCIDADE", Txt("NITERÓI")},
                 {"EMPESTADO", Txt("RJ")},
                 {"EMPCEP", Txt("24020-085")},
                 {"EMPCNPJ", Txt("11.222.333/0001-81")},
                 {"EMPINSCRICAOESTADUAL", Txt("ISENTO")},
                 {"EMPCODMUNICIPIOIBGE", Txt("3303302")}});
  SetParametros(c, "PARAMETROS",
                {{"PARCDUPLICATADEFAULT", I(1)},
                 {"INTEGRACAOFILIAIS", kNao},
                 {"JUROSMENSAL", Dec("2.0000")},
                 {"MULTAATRASO", Dec("2.00")},
                 {"DIASCARENCIA", I(5)},
                 {"CASASDECIMAIS", I(2)},
                 {"CONTROLARLOTE", kSim},
                 {"MENSAGEMCUPOM", Txt("Obrigado pela preferência!")},
                 {"HORAFECHAMENTO", Time{22, 0, 0, 0}}});
  SetParametros(c, "PARAMETROS2",
                {{"USARFARMACIAPOPULAR", kSim},
                 {"DIASVALIDADEORCAMENTO", I(7)},
                 {"PERCDESCONTOMAXIMO", Dec("15.00")}});
  SetParametros(c, "PARAMETROSNFE",
                {{"SERIE", Txt("1")},
                 {"AMBIENTE", I(2)},
                 {"VERSAOLAYOUT", Txt("4.00")},
                 {"PROXIMONUMERO", I(1)}});
}

void AddIntegracao(TConnection& c, int codigo, const std::string& nome, const std::string& ativo) {
  // The code is chosen by the caller and used as the key rather than drawn from a sequence; ATIVO
  // is the flag text as given.
  UpdateOrInsertRow(c, "INTEGRACOES", "CODIGO", I(codigo), {{"NOME", nome}, {"ATIVO", ativo}});
}

void AddDictionaryEntry(TConnection& c, int codIntegracao, const std::string& tabela, int codTabela,
                        Value id, const std::string& atualizar) {
  // Records codIntegracao, the table name and code, the ID and ATUALIZAR as one INTEGRACOESITENS
  // row; no code is generated and nothing is returned.
  InsertRow(c, "INTEGRACOESITENS",
            {{"CODINTEGRACAO", I(codIntegracao)},
             {"TABELA", tabela},
             {"CODTABELA", I(codTabela)},
             {"ATUALIZAR", atualizar},
             {"ID", std::move(id)}});
}

}  // namespace lunavia::erpdb
