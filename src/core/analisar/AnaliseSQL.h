#pragma once

#include <string>

namespace lunavia::analisar {

/// Customers (table CLIENTES, alias C) whose CPF/CNPJ is missing: null, blank, or the empty
/// CPF or CNPJ mask.
inline constexpr const char kFiltroSemCPF[] =
    "trim(C.CNPJ_CPF) = '' or trim(C.CNPJ_CPF) = '.   .   -' or "
    "trim(C.CNPJ_CPF) = '.   .   /    -' or C.CNPJ_CPF is null";

/// Customers whose non-blank CPF/CNPJ and name are both those of another customer (a pair
/// counts 2; the same document under different names does not count).
inline constexpr const char kFiltroCPFRepetido[] =
    "exists(Select C2.CODIGO From CLIENTES C2 Where C.CNPJ_CPF = C2.CNPJ_CPF and "
    "trim(C.CNPJ_CPF) <> '' and trim(C.CNPJ_CPF) <> '.   .   -' and "
    "trim(C.CNPJ_CPF) <> '.   .   /    -' and C.CNPJ_CPF is not null and "
    "C.CODIGO <> C2.CODIGO and C.NOME = C2.NOME)";

/// The number of customers that kFiltroCPFRepetido selects, counted by sorting instead of a
/// subquery per customer (which scans CLIENTES once per customer when CNPJ_CPF has no index):
/// the customers with a non-blank document are grouped by document and name, compared as the
/// filter's "=" compares them; every customer of a group holding two or more distinct codes
/// counts. Returns one row with the count in its first column.
inline constexpr const char kContagemCPFRepetido[] =
    "Select coalesce(sum(G.TOTAL), 0) From (Select count(C.CODIGO) as TOTAL From CLIENTES C "
    "Where trim(C.CNPJ_CPF) <> '' and trim(C.CNPJ_CPF) <> '.   .   -' and "
    "trim(C.CNPJ_CPF) <> '.   .   /    -' and C.CNPJ_CPF is not null and C.NOME is not null "
    "Group by C.CNPJ_CPF, C.NOME Having count(distinct C.CODIGO) > 1) G";

/// Rows of the branch-control integration in the integration dictionary.
inline constexpr const char kFiltroCargaInicial[] = "CODINTEGRACAO = 2";

/// The table expression the customer filters are written for.
inline constexpr const char kTabelaClientes[] = "CLIENTES C";
inline constexpr const char kTabelaIntegracoesItens[] = "INTEGRACOESITENS";

/// Statement listing the customers without a document, lines joined by CR LF (no line break
/// after the last).
std::string SQLClientesSemCPF();
/// Statement listing the customers with a repeated document and name, joined the same way.
std::string SQLClientesComCPFRepetido();

}  // namespace lunavia::analisar
