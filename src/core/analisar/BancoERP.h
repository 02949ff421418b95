#pragma once

#include "database/FirebirdSchema.h"

#include <string>
#include <vector>

namespace lunavia::analisar {

/// The tables every ERP database has; a file without one of them is not taken for an ERP
/// database (an audit database, a database of another system).
const std::vector<std::string>& TabelasBasicasERP();

/// How a database is named in messages: "banco NOVO (caminho)" with a role, "banco (caminho)"
/// without one.
std::string DescricaoBanco(const std::string& ACaminho, const std::string& APapel);

/// Throws TExecucaoRecusada (title "Banco de dados não reconhecido") when ASchema lacks one
/// of TabelasBasicasERP: the message says plainly that the file named by ACaminho (and APapel,
/// "NOVO" or "VELHO", when given) does not look like an ERP database and which of those tables
/// it lacks.
void VerificarBancoERP(const TFirebirdSchema& ASchema, const std::string& ACaminho,
                       const std::string& APapel = {});

}  // namespace lunavia::analisar
