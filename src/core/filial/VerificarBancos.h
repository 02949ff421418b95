#pragma once

#include "database/Connection.h"
#include "ui/Interaction.h"

#include <functional>
#include <string>

namespace lunavia::filial {

inline constexpr const char* kTituloBackup = "Backup do banco de dados";
inline constexpr const char* kTextoBackup =
    "Antes de prosseguir, faça um backup do banco NOVO.\r\nSe der algum problema durante a "
    "sincronização, o estrago será IRREVERSÍVEL.\r\n\r\nTem certeza que deseja continuar?";
inline constexpr const char* kTituloAnaliseVelho = "Análise do banco de ORIGEM (VELHO)";
inline constexpr const char* kTituloAnaliseNovo = "Análise do banco de DESTINO (NOVO)";
inline constexpr const char* kTituloInconsistencia =
    "Clientes sem documento ou com documento repetido";
inline constexpr const char* kTextoInconsistenciaVelho =
    "Existem clientes sem documento ou com documento repetido no banco de ORIGEM "
    "(VELHO).\r\nSe você continuar, clientes poderão ser duplicados no banco e será necessário "
    "um trabalho no banco após sincronização.\r\n\r\nTem certeza que deseja continuar?";
inline constexpr const char* kTextoInconsistenciaNovo =
    "Existem clientes sem documento ou com documento repetido no banco de DESTINO "
    "(NOVO).\r\nSe você continuar, clientes poderão ser duplicados no banco e será necessário "
    "um trabalho no banco após sincronização.\r\n\r\nTem certeza que deseja continuar?";

/// Shows the analysis of one database (initial-load check switched off) under ATitle and
/// returns when the user has closed it: true when its verdict is an inconsistency (customers
/// without a document or with a repeated one), false for any other verdict.
using TAnalisarBanco = std::function<bool(TConnection& AConnection, const std::string& ATitle)>;

/// An analysis without the panel: counts with the analysis model on the connection and shows
/// the result as text through AUi (information with OK) under the title. AUi must outlive the
/// returned function.
TAnalisarBanco AnaliseEmTexto(IInteraction& AUi);

/// The checks before a merge: the backup warning, then the analysis of the old and of the new
/// database, each followed by a warning when it finds an inconsistency. Every question is a
/// warning with Yes and No; a No makes the result false at once (later checks do not run).
/// True when the merge may go on.
bool VerificarBancos(TConnection& AOld, TConnection& ANew, IInteraction& AUi,
                     const TAnalisarBanco& AAnalisar);

}  // namespace lunavia::filial
