/*
 * Generates the two ERP databases the merge benchmark reads. Reference rows are written one call
 * at a time and their returned codes kept in a TCodigos. Bulk rows are written by Execute Block
 * statements whose templates Preencher fills, with Escolher and EscolherTexto turning a loop
 * counter into one of those codes or texts. GerarBancos fills NEW and then OLD over overlapping
 * identity ranges so they share natural keys, drops their search indexes and foreign keys, and
 * counts every table in kTabelasContadas. Small helpers scale sizes, place the files, switch
 * forced writes and count rows.
 */
#include "Gerador.h"

#include "database/Connection.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "erpdb/Rows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lunavia::bench {

namespace fs = std::filesystem;
using erpdb::Dec;
using erpdb::Txt;

namespace {

// ----- Reference data, written row by row --------------------------------------------------------

struct TCidade {
  const char* nome;
  const char* uf;
  int ibge;
};
// Indices 0..kCidadesComuns-1 are the cities both databases share. The fixed index 12 in
// EscreverReferencias assumes exactly three entries follow them.
constexpr TCidade kCidades[] = {
    {"NITERÓI", "RJ", 3303302},      {"RIO DE JANEIRO", "RJ", 3304557},
    {"SÃO GONÇALO", "RJ", 3304904},  {"MARICÁ", "RJ", 3302700},
    {"ITABORAÍ", "RJ", 3301900},     {"DUQUE DE CAXIAS", "RJ", 3301702},
    {"NOVA IGUAÇU", "RJ", 3303500},  {"PETRÓPOLIS", "RJ", 3303906},
    {"TERESÓPOLIS", "RJ", 3305802},  {"SÃO JOÃO DE MERITI", "RJ", 3305109},
    {"SÃO PAULO", "SP", 3550308},    {"BELO HORIZONTE", "MG", 3106200},
    {"VOLTA REDONDA", "RJ", 3306305}};
constexpr int kCidadesComuns = 10;

/// Codes written into one database for the reference rows the bulk rows point at.
struct TCodigos {
  // Each list keeps codes in the order they were written. Escolher maps remainder 0 to the first
  // code, so that order decides which code each generated row gets.
  std::vector<int> cidades, rotas, usuarios, convenios, profissionais, fornecedores, grupos,
      subgrupos, aliquotas, referencias, classes;
};

/// An element of ALista chosen by the PSQL integer expression AExpr, spread evenly.
std::string Escolher(const std::vector<int>& ALista, const std::string& AExpr) {
  // A one-element list gives the bare code; the general path would build a decode with a default
  // and no cases.
  if (ALista.size() == 1) return std::to_string(ALista[0]);
  // Example: list {5, 8, 9} with ":i" gives "decode(mod(:i, 3), 0, 5, 1, 8, 9)", so i = 4 picks 8
  // and i = 5 falls to the default 9.
  std::string sql = "decode(mod(" + AExpr + ", " + std::to_string(ALista.size()) + ")";
  for (std::size_t i = 0; i + 1 < ALista.size(); ++i)
    sql += ", " + std::to_string(i) + ", " + std::to_string(ALista[i]);
  return sql + ", " + std::to_string(ALista.back()) + ")";
}

// Doubles each single quote inside an SQL string literal, so D'ÁVILA becomes 'D''ÁVILA'. Other
// bytes, UTF-8 included, are copied unchanged.
std::string Quoted(const std::string& AText) {
  std::string out = "'";
  for (char c : AText) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Same decode layout as Escolher, with every text quoted and no one-element shortcut.
std::string EscolherTexto(const std::vector<std::string>& ALista, const std::string& AExpr) {
  std::string sql = "decode(mod(" + AExpr + ", " + std::to_string(ALista.size()) + ")";
  for (std::size_t i = 0; i + 1 < ALista.size(); ++i)
    sql += ", " + std::to_string(i) + ", " + Quoted(ALista[i]);
  return sql + ", " + Quoted(ALista.back()) + ")";
}

// Pads the seed to 11 digits and punctuates it as ddd.ddd.ddd-dd: seed 70001013 gives 00070001013
// and then 000.700.010-13.
std::string Cpf(int ASemente) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%011d", ASemente);
  const std::string d(digits);
  return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

// Writes the reference rows of one database and returns their codes. OLD gets more of nearly every
// kind. Except for cities, the entries NEW also has are written first in both databases, in the
// same order and with the same names.
TCodigos EscreverReferencias(TConnection& db, bool AVelho) {
  TCodigos k;
  const int cidades = AVelho ? kCidadesComuns + 2 : kCidadesComuns + 1;
  for (int i = 0; i < cidades; ++i) {
    // NEW's own city is the last one; OLD's own cities are the two before it.
    const int indice = !AVelho && i == kCidadesComuns ? 12 : i;
    const TCidade& c = kCidades[indice];
    k.cidades.push_back(erpdb::AddCidade(db, c.nome, c.uf, std::int64_t{c.ibge}));
  }
  const char* const rotas[] = {"ROTA 1 - CENTRO", "ROTA 2 - ICARAÍ", "ROTA 3 - FONSECA",
                               "ROTA 4 - PENDOTIBA"};
  for (int i = 0; i < (AVelho ? 4 : 3); ++i) k.rotas.push_back(erpdb::AddRota(db, rotas[i]));

  k.usuarios.push_back(erpdb::AddUsuario(db, "ADMINISTRADOR", Value(), "001002003004005006007",
                                         {{"CARGO", Txt("GERENTE")}}));
  // User 0 is the administrator. Users 1 to 9 exist in both databases as "USUÁRIO D'ÁVILA n", and
  // users 10 to 14 only in OLD as "BALCONISTA n". Each user's city cycles through the first three.
  for (int i = 1; i < (AVelho ? 15 : 10); ++i) {
    const std::string nome = (i < 10 ? "USUÁRIO D'ÁVILA " : "BALCONISTA ") + std::to_string(i);
    k.usuarios.push_back(erpdb::AddUsuario(
        db, nome, Cpf(70000000 + i * 1013), "001002003010011",
        {{"CARGO", Txt("BALCONISTA")}, {"CODCIDADE", std::int64_t{k.cidades[i % 3]}}}));
  }

  const char* const convenios[] = {"CONVÊNIO PREFEITURA", "SINDICATO DOS COMERCIÁRIOS",
                                   "ASSOCIAÇÃO DOS SERVIDORES", "EMPRESA D'AGUA MINERAL"};
  for (int i = 0; i < (AVelho ? 4 : 3); ++i)
    k.convenios.push_back(erpdb::AddConvenio(db, convenios[i],
                                             Txt("28.521.748/000" + std::to_string(i) + "-59"),
                                             {{"CODCIDADE", std::int64_t{k.cidades[i]}}}));
  for (int i = 0; i < (AVelho ? 7 : 5); ++i)
    k.profissionais.push_back(erpdb::AddProfissional(
        db, "DR. PROFISSIONAL " + std::to_string(i + 1), Txt(Cpf(80000000 + i * 7)),
        {{"PRFCODCIDADE", std::int64_t{k.cidades[i % 2]}}}));
  // The document puts 10 + i after "11.222.3", so the first supplier's is 11.222.310/0001-00, the
  // same text SqlSngpc writes into its entry items.
  for (int i = 0; i < (AVelho ? 15 : 10); ++i)
    k.fornecedores.push_back(
        erpdb::AddFornecedor(db, "DISTRIBUIDORA " + std::to_string(i + 1) + " LTDA",
                             Txt("11.222.3" + std::to_string(10 + i) + "/0001-00"),
                             {{"CODCIDADE", std::int64_t{k.cidades[i % 4]}}}));

  const char* const grupos[] = {"MEDICAMENTOS", "GENÉRICOS",   "PERFUMARIA",  "HIGIENE PESSOAL",
                                "CONVENIÊNCIA", "ORTOPÉDICOS", "VETERINÁRIOS"};
  for (int i = 0; i < (AVelho ? 7 : 6); ++i) k.grupos.push_back(erpdb::AddGrupo(db, grupos[i]));
  const char* const subgrupos[] = {"ANALGÉSICOS", "ANTIBIÓTICOS", "ANTI-INFLAMATÓRIOS",
                                   "CONTROLADOS", "SHAMPOOS",     "FRALDAS",
                                   "SABONETES",   "VITAMINAS",    "RAÇÕES"};
  // Subgroups cycle over the groups written. With NEW's six groups, subgroups 6 and 7 fall to
  // groups 0 and 1. In OLD, subgroup 6 goes to the seventh group instead.
  for (int i = 0; i < (AVelho ? 9 : 8); ++i)
    k.subgrupos.push_back(
        erpdb::AddSubgrupo(db, subgrupos[i], std::int64_t{k.grupos[i % k.grupos.size()]}));
  k.aliquotas.push_back(erpdb::AddAliquota(db, "ISENTO", Dec("0.00")));
  k.aliquotas.push_back(erpdb::AddAliquota(db, "ICMS 18%", Dec("18.00")));
  k.aliquotas.push_back(erpdb::AddAliquota(db, "ICMS 20%", Dec("20.00")));
  if (AVelho) k.aliquotas.push_back(erpdb::AddAliquota(db, "ICMS 12%", Dec("12.00")));
  k.referencias.push_back(erpdb::AddReferencia(db, "LINHA INFANTIL"));
  k.referencias.push_back(erpdb::AddReferencia(db, "LINHA PROFISSIONAL"));
  if (AVelho) k.referencias.push_back(erpdb::AddReferencia(db, "LINHA D'ÁGUA FRESCA"));
  k.classes.push_back(erpdb::AddFarClasse(db, "ANTIMICROBIANOS"));
  k.classes.push_back(erpdb::AddFarClasse(db, "PSICOTRÓPICOS"));
  if (AVelho) k.classes.push_back(erpdb::AddFarClasse(db, "ENTORPECENTES"));

  erpdb::AddParameterRows(db);
  return k;
}

// ----- Bulk rows, written by server-side loops -------------------------------------------------

const std::vector<std::string> kNomes = {"JOSÉ",    "MARIA",     "JOÃO",   "ANA",    "ANTÔNIO",
                                         "LÚCIA",   "SEBASTIÃO", "FÁTIMA", "PEDRO",  "CONCEIÇÃO",
                                         "GONÇALO", "BEATRIZ",   "ANDRÉ",  "MÔNICA", "HELENA"};
// Several surnames carry apostrophes, which EscolherTexto passes through Quoted.
const std::vector<std::string> kSobrenomes = {
    "DA SILVA", "DOS SANTOS", "OLIVEIRA", "D'ÁVILA",   "RODRIGUES", "FERREIRA", "SANT'ANNA",
    "LIMA",     "GUIMARÃES",  "CARVALHO", "MAGALHÃES", "FALCÃO",    "ARAÚJO"};
const std::vector<std::string> kRuas = {"RUA DA CONCEIÇÃO", "AV. AMARAL PEIXOTO",
                                        "RUA MARQUÊS DE PARANÁ", "TRAVESSA D'AJUDA",
                                        "RUA SÃO JOÃO"};
const std::vector<std::string> kBairros = {"CENTRO", "ICARAÍ", "SANTA ROSA", "FONSECA", "INGÁ"};
const std::vector<std::string> kFormas = {"COMP. 500MG C/20", "GOTAS 20ML", "XAROPE 120ML",
                                          "CREME 30G", "CÁPS. 250MG C/14"};

/// ATemplate with every "{name}" replaced by its value in AValores.
std::string Preencher(std::string ATemplate,
                      const std::vector<std::pair<std::string, std::string>>& AValores) {
  for (const auto& [nome, valor] : AValores) {
    const std::string marca = "{" + nome + "}";
    // Markers are replaced name by name in list order. The search resumes after each inserted
    // value, so a value containing its own marker is not expanded again, but a later name's marker
    // inside an earlier value is.
    for (auto pos = ATemplate.find(marca); pos != std::string::npos;
         pos = ATemplate.find(marca, pos + valor.size()))
      ATemplate.replace(pos, marca.size(), valor);
  }
  return ATemplate;
}

/// Customers AFirst..ALast (identity numbers). The identity decides name and document, so the
/// same number in both databases gives the same natural key; one in 250 has no document.
std::string SqlClientes(int AFirst, int ALast, const TCodigos& k) {
  // CODIGO comes from the generator; everything else derives from i. With i = 1, d is 00000100037
  // and the document 000.001.000-37, while multiples of 250 get none. The first name follows
  // mod(i, 15), the surname mod(i / 7, 13), and the name ends with i padded to six digits, so one
  // i gives one name in either database.
  return Preencher(R"(execute block as
  declare i integer = {primeiro};
  declare d varchar(11);
begin
  while (i <= {ultimo}) do
  begin
    d = lpad(i * 37 + 100000, 11, '0');
    insert into CLIENTES (CODIGO, NOME, PESSOA, ENDERECO, CLINUMEROEND, BAIRRO, CODCIDADE, CEP,
      CNPJ_CPF, INSCRICAOESTADUAL_RG, TELEFONE, CELULAR, EMAIL, DTCADASTRO, DTNASCIMENTO,
      DIASBLOQUEIO, BLOQUEADO, VENDADUPLICATA, VENDACHEQUE, VENDACARTAO, VENDAFINANCEIRA, CODROTA,
      OBSERVACAO, LIMITE, CODCONVENIO, CONSUMIDORFINAL, INATIVO, CODUSUARIO, CODVENDEDOREXTERNO,
      MAE)
    values (gen_id(GEN_CLIENTES_CODIGO, 1), {nome} || ' ' || {sobrenome} || ' ' || lpad(:i, 6, '0'),
      'F', {rua}, mod(:i, 2500) + 1, {bairro}, {cidade},
      lpad(mod(:i * 13, 100000), 5, '0') || '-' || lpad(mod(:i, 1000), 3, '0'),
      iif(mod(:i, 250) = 0, null, substring(:d from 1 for 3) || '.' || substring(:d from 4 for 3)
        || '.' || substring(:d from 7 for 3) || '-' || substring(:d from 10 for 2)),
      lpad(mod(:i * 7, 9999999), 9, '0'), '(21) 2' || lpad(mod(:i, 10000000), 7, '0'),
      '(21) 9' || lpad(mod(:i * 3, 100000000), 8, '0'),
      iif(mod(:i, 3) = 0, 'cliente' || :i || '@exemplo.com.br', null),
      dateadd(mod(:i, 4000) day to date '2012-01-01'),
      dateadd(mod(:i * 11, 20000) day to date '1945-01-01'), 30, 'N', 'S', 'S', 'S', 'N', {rota},
      iif(mod(:i, 97) = 0, 'Cliente antigo da loja.' || ascii_char(13) || ascii_char(10)
        || 'Prefere contato pela manhã.', null),
      mod(:i, 2000) * 1.25, iif(mod(:i, 5) = 0, {convenio}, null), 'S',
      iif(mod(:i, 10) = 0, 'S', 'N'), {usuario}, iif(mod(:i, 4) = 0, {vendedor}, null),
      {mae});
    i = i + 1;
  end
end)",
                   {{"primeiro", std::to_string(AFirst)},
                    {"ultimo", std::to_string(ALast)},
                    {"nome", EscolherTexto(kNomes, ":i")},
                    {"sobrenome", EscolherTexto(kSobrenomes, ":i / 7")},
                    {"rua", EscolherTexto(kRuas, ":i")},
                    {"bairro", EscolherTexto(kBairros, ":i / 3")},
                    {"cidade", Escolher(k.cidades, ":i")},
                    {"rota", Escolher(k.rotas, ":i")},
                    {"convenio", Escolher(k.convenios, ":i / 5")},
                    {"usuario", Escolher(k.usuarios, ":i")},
                    {"vendedor", Escolher(k.usuarios, ":i / 4")},
                    {"mae", EscolherTexto(kNomes, ":i / 11") + " || ' ' || " +
                                EscolherTexto(kSobrenomes, ":i / 13")}});
}

/// Products AFirst..ALast with two lots and one extra barcode each. One in fifty has no barcode
/// (matched by description); in OLD, one in twenty is inactive and one in twenty has INATIVO
/// null.
std::string SqlProdutos(int AFirst, int ALast, const TCodigos& k, bool AVelho) {
  // One generator value c keys the product, both of its lots and its extra barcode. The main
  // barcode is 789 plus i in ten digits, null for multiples of 50. The extra one is 780 plus the
  // same digits, so the two never collide. PRECOVENDA, cost and the other prices all derive from
  // the same mod(i * 7, 9000).
  return Preencher(
      R"(execute block as
  declare i integer = {primeiro};
  declare c integer;
begin
  while (i <= {ultimo}) do
  begin
    c = gen_id(GEN_PRODUTOS_CODIGO, 1);
    insert into PRODUTOS (CODIGO, CODBARRAS, CODIGONCM, INATIVO, SERVICO, DESCRICAO, UNIDADE,
      QUANTIDADE, PRECOVENDA, PRECOCUSTO, PRECOMEDIO, PRECOFABRICA, MARGEMLUCRO, CODGRUPO,
      CODSUBGRUPO, CODFORNECEDOR, CODFABRICANTE, DTCADASTRO, CODALIQUOTA, BALANCA,
      CONTROLELOTEVALIDADE, FARCLASSE, CODREFERENCIA, MINIMO, MAXIMO, LOCALIZACAO, OBSERVACAO, PMC)
    values (:c, iif(mod(:i, 50) = 0, null, '789' || lpad(:i, 10, '0')), '30049099', {inativo},
      'N', 'PRODUTO ' || lpad(:i, 6, '0') || ' ' || {forma}, 'UN',
      iif(mod(:i, 9) = 0, null, mod(:i, 200)), (mod(:i * 7, 9000) + 100) / 100.00,
      (mod(:i * 7, 9000) + 100) / 160.00, (mod(:i * 7, 9000) + 100) / 155.00,
      (mod(:i * 7, 9000) + 100) / 140.00, 60, {grupo}, {subgrupo}, {fornecedor}, {fabricante},
      dateadd(mod(:i, 3000) day to date '2015-01-01'), {aliquota}, 'N', 'S',
      iif(mod(:i, 8) = 0, {classe}, null), iif(mod(:i, 6) = 0, {referencia}, null), 5, 50,
      'PRAT. ' || mod(:i, 40),
      iif(mod(:i, 33) = 0, 'Manter refrigerado.' || ascii_char(13) || ascii_char(10)
        || 'Não congelar.', null),
      (mod(:i * 7, 9000) + 100) / 90.00);
    insert into LOTESVALIDADES (CODIGO, CODPRODUTO, NRLOTE, VALIDADE, QUANTIDADE, DTFABRICACAO,
      REGISTROMS)
    values (gen_id(GEN_LOTESVALIDADES_CODIGO, 1), :c, 'L' || :i || 'A',
      dateadd(mod(:i, 700) day to date '2025-01-01'), mod(:i, 30) + 1,
      iif(mod(:i, 5) = 0, null, dateadd(mod(:i, 300) day to date '2023-01-01')),
      '1' || lpad(:i, 12, '0'));
    insert into LOTESVALIDADES (CODIGO, CODPRODUTO, NRLOTE, VALIDADE, QUANTIDADE, DTFABRICACAO,
      REGISTROMS)
    values (gen_id(GEN_LOTESVALIDADES_CODIGO, 1), :c, 'L' || :i || 'B',
      dateadd(mod(:i, 900) day to date '2025-06-01'), mod(:i, 12) + 1, null,
      '1' || lpad(:i, 12, '0'));
    insert into PRODUTOSEAN (CODPRODUTO, CODBARRAS) values (:c, '780' || lpad(:i, 10, '0'));
    i = i + 1;
  end
end)",
      {{"primeiro", std::to_string(AFirst)},
       {"ultimo", std::to_string(ALast)},
       {"inativo", AVelho ? "iif(mod(:i, 20) = 7, 'S', iif(mod(:i, 20) = 8, null, 'N'))" : "'N'"},
       {"forma", EscolherTexto(kFormas, ":i")},
       {"grupo", Escolher(k.grupos, ":i")},
       {"subgrupo", Escolher(k.subgrupos, ":i")},
       {"fornecedor", Escolher(k.fornecedores, ":i")},
       {"fabricante", Escolher(k.fornecedores, ":i / 3")},
       {"aliquota", Escolher(k.aliquotas, ":i")},
       {"classe", Escolher(k.classes, ":i / 8")},
       {"referencia", Escolher(k.referencias, ":i / 6")}});
}

/// ABoletos boletos of the customers 1..AClientes (STATUS 1, 2 and 3 in turn).
std::string SqlBloquetos(int ABoletos, int AClientes, const TCodigos& k) {
  // Customer mod(i * 7919, clientes) + 1 always lies in 1..clientes. STATUS mod(i, 3) + 1 gives 2,
  // 3 and 1 for i = 1, 2 and 3.
  return Preencher(R"(execute block as
  declare i integer = 1;
begin
  while (i <= {boletos}) do
  begin
    insert into BLOQUETOSCOBRANCA (CODIGO, CODCLIENTE, NOMECLIENTE, CIDADECLIENTE, UFCLIENTE,
      DTVENCIMENTO, VALOR, DOCUMENTO, STATUS, NRBANCO, EMITIDO, DTEMISSAO, NOSSONUMERO, CODCIDADE,
      TAXABOLETO, CNAB)
    values (gen_id(GEN_BLOQUETOSCOBRANCA_CODIGO, 1), mod(:i * 7919, {clientes}) + 1,
      'CLIENTE ' || :i, 'NITERÓI', 'RJ', dateadd(mod(:i, 120) day to date '2024-07-01'),
      (mod(:i * 13, 50000) + 500) / 100.00, 'BOL-' || :i, mod(:i, 3) + 1, '001', 'S',
      date '2024-06-10', lpad(:i, 12, '0'), {cidade}, 3.50, 400);
    i = i + 1;
  end
end)",
                   {{"boletos", std::to_string(ABoletos)},
                    {"clientes", std::to_string(AClientes)},
                    {"cidade", Escolher(k.cidades, ":i")}});
}

/// AQuantidade receivables of the customers 1..AClientes; one in eleven settled (BAIXADO 'S'),
/// one in thirteen with BAIXADO null; receivable i has mod(i, 3) settlements when ABaixas.
/// The first ABoletos receivables point at boleto i.
std::string SqlDuplicatas(int AQuantidade, int AClientes, int ABoletos, bool ABaixas,
                          const TCodigos& k) {
  // Receivable i names boleto code i while i <= ABoletos; NEW passes 0, so none of its receivables
  // names one. The inner loop bound becomes "mod(i, 3)" or "0", so with settlements i = 1, 2, 3
  // get 1, 2 and 0 of them. {usuario} adds :j, so each settlement of one receivable goes to the
  // next user in the list.
  return Preencher(R"(execute block as
  declare i integer = 1;
  declare j integer;
  declare c integer;
begin
  while (i <= {quantidade}) do
  begin
    c = gen_id(GEN_CRDUPLICATAS_CODIGO, 1);
    insert into CRDUPLICATAS (CODIGO, BAIXADO, TIPO, NRTITULO, NRPARCELA, CODCLIENTE, DTEMISSAO,
      HREMISSAO, DTVENCIMENTO, VALOR, OBSERVACAO, CODVENDEDOR, CAIXA, VALORENTRADA,
      CODBLOQUETOCOBRANCA, CODPROFISSIONAL, CODCONVENIO)
    values (:c, iif(mod(:i, 11) = 0, 'S', iif(mod(:i, 13) = 0, null, 'N')), 'D',
      'NF' || (100000 + :i / 3), mod(:i, 3) + 1, mod(:i * 7919, {clientes}) + 1,
      dateadd(mod(:i, 180) day to date '2024-01-01'),
      iif(mod(:i, 17) = 0, time '00:00:00', dateadd(mod(:i, 600) minute to time '08:00:00')),
      dateadd(mod(:i, 180) + 30 day to date '2024-01-01'), (mod(:i * 31, 90000) + 1000) / 100.00,
      iif(mod(:i, 41) = 0, 'Compra parcelada.' || ascii_char(13) || ascii_char(10)
        || 'Cobrar no dia 10 (D''Ávila).', null),
      {vendedor}, 1, 0, iif(:i <= {boletos}, :i, null),
      iif(mod(:i, 7) = 1, {profissional}, null), iif(mod(:i, 9) = 2, {convenio}, null));
    j = 0;
    while (j < {baixas}) do
    begin
      insert into CRDUPLICATASBAIXADO (CODIGO, CODCRDUPLICATA, CODUSUARIO, DTBAIXA, HRBAIXA,
        DESCONTO, JUROS, VALOR, CAIXA, RESTANTEDECONTA, PERCJUROS, PERCDESCONTO)
      values (gen_id(GEN_CRDUPLICATASBAIXADO_CODIGO, 1), :c, {usuario},
        dateadd(mod(:i, 90) + :j * 5 day to date '2024-03-01'), time '16:40:00', 0, 0,
        (mod(:i * 17, 5000) + 500) / 100.00, 1, 'S', 0, 0);
      j = j + 1;
    end
    i = i + 1;
  end
end)",
                   {{"quantidade", std::to_string(AQuantidade)},
                    {"clientes", std::to_string(AClientes)},
                    {"boletos", std::to_string(ABoletos)},
                    {"baixas", ABaixas ? "mod(i, 3)" : "0"},
                    {"vendedor", Escolher(k.usuarios, ":i")},
                    {"profissional", Escolher(k.profissionais, ":i")},
                    {"convenio", Escolher(k.convenios, ":i")},
                    {"usuario", Escolher(k.usuarios, ":i + :j")}});
}

// Cheque i belongs to customer mod(i * 31, clientes) + 1. One in four is cleared (BAIXADO 'S'),
// and one in ten has a third-party issuer whose name holds an apostrophe.
std::string SqlCheques(int AQuantidade, int AClientes, const TCodigos& k) {
  return Preencher(R"(execute block as
  declare i integer = 1;
begin
  while (i <= {quantidade}) do
  begin
    insert into CRCHEQUES (CODIGO, BAIXADO, DEVOLVIDO, NUMERO, CONTA, BANCO, AGENCIA, CODCLIENTE,
      EMITENTE, DTEMISSAO, HREMISSAO, DTVENCIMENTO, VALOR, CODDIGITADOR, CODVENDEDOR, CAIXA,
      NEGOCIAR, CUSTODIA)
    values (gen_id(GEN_CRCHEQUES_CODIGO, 1), iif(mod(:i, 4) = 0, 'S', 'N'), 'N',
      lpad(850000 + :i, 6, '0'), '56789-0', '237', '1234', mod(:i * 31, {clientes}) + 1,
      iif(mod(:i, 10) = 0, 'ANTÔNIO D''AGUA', 'O PRÓPRIO CLIENTE'), date '2024-06-12',
      time '11:05:00', dateadd(mod(:i, 90) day to date '2024-07-01'),
      (mod(:i * 13, 90000) + 5000) / 100.00, {digitador}, {vendedor}, 1, 'N', 'N');
    i = i + 1;
  end
end)",
                   {{"quantidade", std::to_string(AQuantidade)},
                    {"clientes", std::to_string(AClientes)},
                    {"digitador", Escolher(k.usuarios, ":i")},
                    {"vendedor", Escolher(k.usuarios, ":i / 2")}});
}

/// Payables of the suppliers; one in four settled; payable i has mod(i, 2) settlements.
std::string SqlContasAPagar(int AQuantidade, const TCodigos& k) {
  // The optional settlement is written right after its payable and reuses the same c, so it always
  // points at the row just inserted.
  return Preencher(R"(execute block as
  declare i integer = 1;
  declare c integer;
begin
  while (i <= {quantidade}) do
  begin
    c = gen_id(GEN_CONTASAPAGAR_CODIGO, 1);
    insert into CONTASAPAGAR (CODIGO, BAIXADO, NRTITULO, CODFORNECEDOR, DTEMISSAO, DTVENCIMENTO,
      VALOR, NRNOTA, OBSERVACAO, MESREFERENCIA, PARCELA)
    values (:c, iif(mod(:i, 4) = 0, 'S', 'N'), 'DUP' || (5000 + :i), {fornecedor},
      date '2024-06-03', dateadd(mod(:i, 120) day to date '2024-07-01'),
      (mod(:i * 29, 300000) + 20000) / 100.00, 77000 + :i, null, '06/2024', '1/1');
    if (mod(i, 2) = 1) then
      insert into CONTASAPAGARBAIXADO (CODIGO, CODCONTASAPAGAR, CODUSUARIO, DTBAIXA, HRBAIXA,
        DESCONTO, JUROS, VALOR, OBSERVACAO)
      values (gen_id(GEN_CONTASAPAGARBAIXADO_CODIGO, 1), :c, {usuario}, date '2024-07-01',
        time '09:30:00', 0, 0, (mod(:i * 7, 10000) + 1000) / 100.00, 'Parcial');
    i = i + 1;
  end
end)",
                   {{"quantidade", std::to_string(AQuantidade)},
                    {"fornecedor", Escolher(k.fornecedores, ":i")},
                    {"usuario", Escolher(k.usuarios, ":i")}});
}

/// Purchase vouchers (one in four used) and discount coupons (one in five inactive).
std::string SqlValesECupons(int AVales, int ACupons, const TCodigos& k) {
  // A used voucher (i a multiple of 4) gets a use date and user, while VRUTILIZADO stays 0 and
  // VRRESTANTE keeps the full value. Coupons whose i is a multiple of 5 get SITUACAO 2, the others
  // 1.
  return Preencher(R"(execute block as
  declare i integer = 1;
begin
  while (i <= {vales}) do
  begin
    insert into VALECOMPRAS (CODIGO, VALE, DTCADASTRO, HRCADASTRO, USUCADASTRO, NOME, CPF, VRVALE,
      VRUTILIZADO, VRRESTANTE, DTUTILIZADO, USUUTILIZADO)
    values (gen_id(GEN_VALECOMPRAS_CODIGO, 1), 'VC' || (2400 + :i), date '2024-06-20',
      time '14:30:00', {usuario}, 'CLIENTE BALCÃO ' || :i, null, (mod(:i, 70) + 10) * 1.00, 0,
      (mod(:i, 70) + 10) * 1.00, iif(mod(:i, 4) = 0, date '2024-06-25', null),
      iif(mod(:i, 4) = 0, {usuarioUso}, null));
    i = i + 1;
  end
  i = 1;
  while (i <= {cupons}) do
  begin
    insert into CUPOMDESCONTO (CODIGO, CUPOM, SITUACAO, VALOR, CODUSUARIO, DTCADASTRO, HRCADASTRO,
      TIPOVALOR)
    values (gen_id(GEN_CUPOMDESCONTO_CODIGO, 1), 'DESCONTO' || :i, iif(mod(:i, 5) = 0, 2, 1),
      (mod(:i, 15) + 5) * 1.00, {usuario}, date '2024-06-01', time '08:00:00', 'V');
    i = i + 1;
  end
end)",
                   {{"vales", std::to_string(AVales)},
                    {"cupons", std::to_string(ACupons)},
                    {"usuario", Escolher(k.usuarios, ":i")},
                    {"usuarioUso", Escolher(k.usuarios, ":i / 4")}});
}

/// Prescribers, inventories, twelve monthly SNGPC records and their items, for the OLD
/// products 1..AProdutos.
std::string SqlSngpc(const TTamanhos& t, int AProdutos, const TCodigos& k) {
  // Inventories and items point at product mod(i * 17, AProdutos) + 1, inside OLD's product codes
  // 1..AProdutos. The twelve records are consecutive monthly periods, each ending the day before
  // the next begins, and only the twelfth has STATUS 1. Items spread over record codes by mod(i,
  // 12) + 1, which expects those records to hold codes 1..12. Every sixth item is an entry
  // (TIPOMOVIMENTO 1) with invoice data.
  return Preencher(R"(execute block as
  declare i integer = 1;
begin
  while (i <= {medicos}) do
  begin
    insert into FARMEDICOS (REGISTRO, NOME, CONSELHO, UF, DTCADASTRO)
    values ('52-' || lpad(:i, 6, '0'), 'DR. MÉDICO D''ÁVILA ' || :i, mod(:i, 3) + 1,
      iif(mod(:i, 5) = 0, 'SP', 'RJ'), iif(mod(:i, 6) = 0, null, date '2020-03-10'));
    i = i + 1;
  end
  i = 1;
  while (i <= {inventarios}) do
  begin
    insert into FARINVENTARIOS (CODIGO, CPFTRANSMISSOR, CODUSUARIOTRANSMISSOR, CODPRODUTO, UNIDADE,
      DESCRICAO, QUANTIDADE, LOTE, DTCADASTRO, REGISTROMS)
    values (gen_id(GEN_FARINVENTARIOS_CODIGO, 1), '390.533.447-05', {usuario}, {produto}, 'CX',
      'INVENTÁRIO INICIAL', mod(:i, 60) + 5, 'INV' || :i, date '2023-01-02',
      '1' || lpad(:i, 12, '0'));
    i = i + 1;
  end
  i = 1;
  while (i <= 12) do
  begin
    insert into FARSNGPC (CODIGO, DATAINICIAL, DATAFINAL, CPFTRANSMISSOR, CODUSUARIOTRANSMISSOR,
      STATUS, HASH, ACERTOINVENTARIO)
    values (gen_id(GEN_FARSNGPC_CODIGO, 1), dateadd(:i - 1 month to date '2023-07-01'),
      dateadd(-1 day to dateadd(:i month to date '2023-07-01')), '390.533.447-05', {usuario},
      iif(:i < 12, 2, 1), 'A1B2C3D4E5F6' || :i, 'N');
    i = i + 1;
  end
  i = 1;
  while (i <= {itens}) do
  begin
    insert into FARSNGPCITENS (CODIGO, CODSNGPC, CODPRODUTO, TIPOPRODUTO, TIPOMOVIMENTO, CNPJ,
      NRNOTA, DTEMISSAONF, QUANTIDADE, LOTE, DESCRICAO, TIPORECEITA, NRRECEITA, DTRECEITA, DTVENDA,
      NOMECOMPRADOR, TIPODOCCOMPRADOR, NRDOCCOMPRADOR, CODFORNECEDOR, MEDICO, MEDICOUF,
      MEDICOREGISTRO, MEDICOCONSELHO, TIPOUSO, QUANTIDADEPRESCRITA)
    values (gen_id(GEN_FARSNGPCITENS_CODIGO, 1), mod(:i, 12) + 1, {produto}, 1,
      iif(mod(:i, 6) = 0, 1, 2), iif(mod(:i, 6) = 0, '11.222.310/0001-00', null),
      iif(mod(:i, 6) = 0, 450000 + :i, null), iif(mod(:i, 6) = 0, date '2024-05-02', null),
      iif(mod(:i, 6) = 0, 10, 1), 'L' || (10000 + mod(:i * 7, 89999)), 'MOVIMENTO CONTROLADO', 2,
      'RX' || :i, date '2024-05-05', date '2024-05-06', 'JOANA D''ARC PEREIRA', 1,
      lpad(:i, 8, '0'), {fornecedor}, 'DR. MÉDICO D''ÁVILA 1', 'RJ', '52-000001', 1, 1, 1);
    i = i + 1;
  end
end)",
                   {{"medicos", std::to_string(t.medicos)},
                    {"inventarios", std::to_string(t.inventarios)},
                    {"itens", std::to_string(t.itensSngpc)},
                    {"usuario", Escolher(k.usuarios, ":i")},
                    {"produto", "mod(:i * 17, " + std::to_string(AProdutos) + ") + 1"},
                    {"fornecedor", Escolher(k.fornecedores, ":i")}});
}

// MostrarContagens pairs NEW and OLD counts by position, which holds because ContarTabelas walks
// this same list for both.
const char* const kTabelasContadas[] = {
    "CIDADES",           "ROTAS",          "USUARIOS",
    "CONVENIOS",         "CLIENTES",       "PROFISSIONAIS",
    "FORNECEDORES",      "GRUPOS",         "SUBGRUPOS",
    "ALIQUOTAS",         "REFERENCIAS",    "FARCLASSES",
    "PRODUTOS",          "LOTESVALIDADES", "PRODUTOSEAN",
    "BLOQUETOSCOBRANCA", "CRDUPLICATAS",   "CRDUPLICATASBAIXADO",
    "CRCHEQUES",         "CONTASAPAGAR",   "CONTASAPAGARBAIXADO",
    "VALECOMPRAS",       "CUPOMDESCONTO",  "FARMEDICOS",
    "FARINVENTARIOS",    "FARSNGPC",       "FARSNGPCITENS"};

}  // namespace

namespace {

/// Drops the natural-key indexes (name, document, barcode, description) and the foreign-key
/// constraints of the registration, financial and SNGPC tables with their indexes: only primary
/// keys stay indexed there, as in many real databases. The parameter tables keep theirs (the
/// parameter step reads them to know which columns to leave alone).
void SemIndicesDeBusca(TConnection& db) {
  std::vector<std::pair<std::string, std::string>> chaves;
  {
    // All constraint names are read, and the cursor is released at the end of the block, before
    // the first alter table runs.
    const auto cursor = db.OpenCursor(
        "select trim(rdb$relation_name), trim(rdb$constraint_name) from rdb$relation_constraints "
        "where rdb$constraint_type = 'FOREIGN KEY' and rdb$relation_name not starting 'PARAMETRO'");
    Row linha;
    while (cursor->Fetch(linha))
      chaves.emplace_back(std::get<std::string>(linha[0]), std::get<std::string>(linha[1]));
  }
  for (const auto& [tabela, chave] : chaves)
    db.Execute("alter table " + tabela + " drop constraint " + chave);
  // The indexes go after the constraints, and their four names are fixed rather than looked up.
  for (const char* indice : {"IDX_CLIENTES_NOME", "IDX_CLIENTES_CNPJ_CPF", "IDX_PRODUTOS_CODBARRAS",
                             "IDX_PRODUTOS_DESCRICAO"})
    db.Execute(std::string("drop index ") + indice);
}

}  // namespace

TTamanhos TTamanhos::Escala(double AEscala) {
  TTamanhos t;
  // Rounds to the nearest integer but never below 1. For example, 20000 at scale 0.5 gives 10000,
  // and 5000 at scale 0.0001 gives 0.5, which lround rounds up to 1.
  auto escalar = [AEscala](int& n) { n = std::max(1, static_cast<int>(std::lround(n * AEscala))); };
  // Only these counts scale; fatorNovo and any other field keep their default values.
  for (int* n : {&t.clientes, &t.produtos, &t.duplicatas, &t.bloquetos, &t.cheques, &t.contasAPagar,
                 &t.vales, &t.cupons, &t.medicos, &t.inventarios, &t.itensSngpc})
    escalar(*n);
  return t;
}

TArquivosBench ArquivosEm(const std::string& APasta) {
  // Made absolute and normalized, so the pair does not depend on the working directory, and
  // "dados/./b" and "dados/b" give the same files.
  const fs::path base = fs::absolute(APasta).lexically_normal();
  return {(base / "NOVO.FDB").string(), (base / "VELHO.FDB").string()};
}

void GravacoesForcadas(const std::string& AArquivo, bool ALigadas) {
  // Runs gfix through the shell with the path in single quotes. Any non-zero status, including one
  // from a missing gfix, becomes an exception.
  const int rc = std::system(("gfix -user SYSDBA -write " +
                              std::string(ALigadas ? "sync" : "async") + " '" + AArquivo + "'")
                                 .c_str());
  if (rc != 0) throw std::runtime_error("gfix -write falhou para " + AArquivo);
}

TContagens ContarTabelas(const std::string& AArquivo) {
  // Each call opens its own connection and counts with one query per table.
  const auto db = erpdb::OpenErpDatabase(AArquivo);
  TContagens contagens;
  for (const char* tabela : kTabelasContadas)
    contagens.emplace_back(tabela,
                           erpdb::QueryInt(*db, std::string("select count(*) from ") + tabela));
  return contagens;
}

TResumoGeracao GerarBancos(const std::string& APasta, const TTamanhos& t) {
  const auto inicio = std::chrono::steady_clock::now();
  const TArquivosBench arquivos = ArquivosEm(APasta);
  // Both files are removed first, so each run starts from freshly created databases.
  fs::create_directories(APasta);
  for (const std::string& f : {arquivos.novo, arquivos.velho}) fs::remove(f);

  // Identity numbers: NEW holds customers 1..F*C and products 1..F*P (F = fatorNovo); OLD
  // holds F*C-C/2+1..F*C+C/2 and F*P-P/2+1..F*P+P/2, so the top of NEW and the lower half of
  // OLD share their natural keys.
  const auto vezes = [&t](int n) {
    return std::max(1, static_cast<int>(std::lround(n * t.fatorNovo)));
  };
  // Worked numbers: C = 20000, P = 5000 and F = 3 give NEW customers 1..60000 and products
  // 1..15000. OLD gets customers 50001..70000 and products 12501..17500, so 10000 customers and
  // 2500 products are shared.
  const int clientesNovo = vezes(t.clientes), produtosNovo = vezes(t.produtos);
  const int inicioClientes = clientesNovo - t.clientes / 2;
  const int inicioProdutos = produtosNovo - t.produtos / 2;
  {
    erpdb::CreateErpDatabase(arquivos.novo);
    const auto db = erpdb::OpenErpDatabase(arquivos.novo);
    const TCodigos k = EscreverReferencias(*db, false);
    db->Execute(SqlClientes(1, clientesNovo, k));
    db->Execute(SqlProdutos(1, produtosNovo, k, false));
    // NEW's boletos and receivables are F times half the OLD amounts, spread over all its
    // customers, with no boleto link and no settlements.
    db->Execute(SqlBloquetos(vezes(t.bloquetos / 2), clientesNovo, k));
    db->Execute(SqlDuplicatas(vezes(t.duplicatas / 2), clientesNovo, 0, false, k));
    // Indexes and foreign keys stay while the rows are written and are dropped only once the
    // database is full.
    SemIndicesDeBusca(*db);
  }
  {
    erpdb::CreateErpDatabase(arquivos.velho);
    const auto db = erpdb::OpenErpDatabase(arquivos.velho);
    const TCodigos k = EscreverReferencias(*db, true);
    // Codes in OLD are 1..C and 1..P: the tables are empty and filled in identity order.
    db->Execute(SqlClientes(inicioClientes + 1, inicioClientes + t.clientes, k));
    db->Execute(SqlProdutos(inicioProdutos + 1, inicioProdutos + t.produtos, k, true));
    // OLD's boletos, receivables and cheques point at customer codes 1..C, every customer OLD
    // holds. For the receivables, 20000 open wanted means 22000 written; the 2000 whose i is a
    // multiple of 11 come out settled, leaving 20000 not settled, null BAIXADO included.
    db->Execute(SqlBloquetos(t.bloquetos, t.clientes, k));
    // One in eleven comes out settled, so 11/10 of the open count are written.
    db->Execute(SqlDuplicatas(t.duplicatas * 11 / 10, t.clientes, t.bloquetos, true, k));
    db->Execute(SqlCheques(t.cheques, t.clientes, k));
    db->Execute(SqlContasAPagar(t.contasAPagar, k));
    db->Execute(SqlValesECupons(t.vales, t.cupons, k));
    db->Execute(SqlSngpc(t, t.produtos, k));
    SemIndicesDeBusca(*db);
  }
  TResumoGeracao resumo;
  // The time is read before counting, so segundos covers creating and filling only.
  resumo.segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  resumo.novo = ContarTabelas(arquivos.novo);
  resumo.velho = ContarTabelas(arquivos.velho);
  return resumo;
}

}  // namespace lunavia::bench
