#pragma once

#include "database/Connection.h"
#include "run/ModeSteps.h"
#include "ui/Interaction.h"

#include <string>

namespace lunavia::filial {

inline constexpr const char* kTituloMesmoBanco = "Mesmo banco de dados";
inline constexpr const char* kTituloDialeto = "Dialeto do banco de dados";
inline constexpr const char* kTituloObjetosAusentes = "Objetos ausentes nos bancos";
inline constexpr const char* kTituloPastaRelatorio = "Pasta do relatório";
inline constexpr const char* kTituloAcertoRepetido = "Acerto já realizado";

/// The checks of a merge before its first write, in this order: the two connections are not
/// attached to the same database (SameDatabase: decided by the engine, not by the paths);
/// each database is of dialect 3; each looks like an ERP database (analisar::VerificarBancoERP);
/// each holds every table, column and sequence that the merge steps need in it (ObjetosAcerto);
/// the output folder APastaSaida, when given, takes a file (one is written and removed).
///
/// Throws TExecucaoRecusada with a message in Portuguese that names the database (NOVO or
/// VELHO, and its path) and each missing object; nothing has been written then. Database
/// errors of the catalogue reads propagate.
void VerificarAntesDeGravar(TConnection& AOld, TConnection& ANew, const std::string& APastaSaida);

/// The protection against merging twice into the same new database. When ANew records an
/// earlier merge (UltimoAcerto), says when and from which old database: rpRecusar refuses
/// (TExecucaoRecusada, mentioning --repetir), rpPerguntar asks the person (a warning with
/// Yes and No; false on No), rpPermitir goes on. Then makes sure the record table exists
/// (CriarTabelaAcertos; a schema change that commits on its own). True when the merge may go
/// on.
bool VerificarRepeticao(TConnection& ANew, IInteraction& AUi, run::TRepeticao ARepeticao);

}  // namespace lunavia::filial
