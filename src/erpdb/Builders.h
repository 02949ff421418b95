#pragma once

#include "erpdb/Rows.h"

#include <optional>
#include <string>

namespace lunavia::erpdb {

// Small builders of ERP rows for tests and the demo. Each writes one row with bound
// parameters, takes the new code from the table's sequence (GEN_<TABLE>_CODIGO, or
// GEN_PROFISSIONAIS_PRFCODIGO) and returns it. The named arguments and a few plausible
// defaults fill the row; `extra` adds columns or overrides any of them (a code column given in
// `extra` replaces the sequence value). Nothing is checked beyond what the database checks.

/// The key with which the ERP scrambles USUARIOS.ACESSOS.
inline constexpr const char* kAcessosKey = "PORTAL";

/// ACESSOS as stored: the plain access codes (three characters each, one after the other)
/// scrambled with kAcessosKey.
std::string ScrambleAcessos(const std::string& plainCodes);

// ----- Registrations -----

int AddCidade(TConnection& c, const std::string& cidade, const std::string& uf, Value codIbge,
              const Fields& extra = {});
int AddRota(TConnection& c, const std::string& nome, const Fields& extra = {});
/// `acessos` holds the plain access codes; std::nullopt leaves ACESSOS NULL.
int AddUsuario(TConnection& c, const std::string& nome, Value cpf,
               const std::optional<std::string>& acessos, const Fields& extra = {});
int AddConvenio(TConnection& c, const std::string& nome, Value cnpj, const Fields& extra = {});
int AddCliente(TConnection& c, const std::string& nome, Value cnpjCpf, const Fields& extra = {});
int AddProfissional(TConnection& c, const std::string& nome, Value cpf, const Fields& extra = {});
int AddFornecedor(TConnection& c, const std::string& razao, Value cnpj, const Fields& extra = {});
int AddGrupo(TConnection& c, const std::string& nome, const Fields& extra = {});
int AddSubgrupo(TConnection& c, const std::string& nome, Value codGrupo, const Fields& extra = {});
int AddAliquota(TConnection& c, const std::string& descricao, Value aliquota,
                const Fields& extra = {});
int AddReferencia(TConnection& c, const std::string& descricao, const Fields& extra = {});
int AddFarClasse(TConnection& c, const std::string& descricao, const Fields& extra = {});
/// An active product (INATIVO "N") with stock 0 unless `extra` says otherwise.
int AddProduto(TConnection& c, const std::string& descricao, Value codBarras,
               const Fields& extra = {});
/// A lot of a product (LOTESVALIDADES).
int AddLote(TConnection& c, int codProduto, const std::string& nrLote, Value validade,
            Value quantidade, const Fields& extra = {});
/// An extra barcode of a product (PRODUTOSEAN); no code of its own.
void AddCodigoBarras(TConnection& c, int codProduto, const std::string& codBarras);
int AddCartao(TConnection& c, const std::string& descricao, const Fields& extra = {});
int AddFilial(TConnection& c, const std::string& nome, const Fields& extra = {});
int AddPagDigital(TConnection& c, const std::string& descricao, const Fields& extra = {});

// ----- Open and settled financial items -----

/// A boleto; STATUS 1 and 2 are open, 3 settled or cancelled.
int AddBloqueto(TConnection& c, Value codCliente, Value valor, int status,
                const Fields& extra = {});
/// A receivable, open (BAIXADO "N") unless `extra` says otherwise.
int AddDuplicata(TConnection& c, Value codCliente, Value valor, Value vencimento,
                 const Fields& extra = {});
/// A settlement of a receivable (CRDUPLICATASBAIXADO).
int AddBaixaDuplicata(TConnection& c, int codDuplicata, Value valor, const Fields& extra = {});
int AddCheque(TConnection& c, Value codCliente, Value valor, Value vencimento,
              const Fields& extra = {});
/// A payable, open unless `extra` says otherwise.
int AddContaAPagar(TConnection& c, Value codFornecedor, Value valor, Value vencimento,
                   const Fields& extra = {});
int AddBaixaContaAPagar(TConnection& c, int codContaAPagar, Value valor, const Fields& extra = {});
/// A purchase voucher, not yet used (DTUTILIZADO NULL) unless `extra` says otherwise.
int AddValeCompra(TConnection& c, const std::string& nome, Value valor, const Fields& extra = {});
/// A discount coupon; SITUACAO 1 is active.
int AddCupomDesconto(TConnection& c, const std::string& cupom, Value valor, int situacao,
                     const Fields& extra = {});

// ----- SNGPC -----

/// A prescriber (FARMEDICOS, keyed by REGISTRO, CONSELHO and UF; no code).
void AddMedico(TConnection& c, const std::string& registro, const std::string& nome, int conselho,
               const std::string& uf, Value dtCadastro);
int AddInventario(TConnection& c, Value codProduto, Value quantidade, const Fields& extra = {});
int AddSngpc(TConnection& c, Value dataInicial, Value dataFinal, const Fields& extra = {});
int AddSngpcItem(TConnection& c, int codSngpc, Value codProduto, int tipoMovimento,
                 Value quantidade, const Fields& extra = {});

// ----- System parameters and integrations -----

/// Sets columns of the single row (key 1) of DUAL, PARAMETROS, PARAMETROS2, PARAMETROSNFE or
/// PARAMETROFILIAL, inserting the row when it is missing; other columns keep their values.
void SetParametros(TConnection& c, const std::string& table, const Fields& fields);

/// The single rows of DUAL, PARAMETROS, PARAMETROS2 and PARAMETROSNFE with plausible values,
/// every reference column NULL.
void AddParameterRows(TConnection& c);

/// An integration (INTEGRACOES), inserted or updated.
void AddIntegracao(TConnection& c, int codigo, const std::string& nome, const std::string& ativo);

/// One dictionary entry (INTEGRACOESITENS); the integration row itself is not touched.
void AddDictionaryEntry(TConnection& c, int codIntegracao, const std::string& tabela, int codTabela,
                        Value id, const std::string& atualizar = "S");

}  // namespace lunavia::erpdb
